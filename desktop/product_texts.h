// The product's name, version and web address as its windows spell them.
#pragma once

#include "platform/platform.h"

// TForm1's caption: the maker's and the product's name, "v", and the version's major.minor.
NativeString MainWindowCaption();
// The About box's Label1, the maker's and the product's name, and its Label2, "Version " and
// major.minor.patch.0.
NativeString AboutBoxProductName();
NativeString AboutBoxVersion();

// The maker's web page, as the build gives it.
NativeString WebAddress();
// An address as a link shows it (Label9, the About box's Label3): without its scheme and its
// final "/".
NativeString WebAddressText(const NativeString& webAddress);
// The pages the About box's two pictures open: under `webAddress`, beside its last part, as a
// browser resolves a relative address.
NativeString LikePageAddress(const NativeString& webAddress);
NativeString SharePageAddress(const NativeString& webAddress);

// The tray icon's hint: the product's name, then the running folder's counts text when given.
NativeString TrayIconHint(const NativeString& countsText = {});
