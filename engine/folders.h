// Path and folder helpers that both programs share.
#pragma once

#include "platform/platform.h"

// The path with one separator appended unless it is empty or already ends in one.
NativeString AddTrailingBackslash(const NativeString& path);
// The exact string the walk uses for the folder the user named: the folder the system reads for
// it now (TPlatform::FullPath: Windows drops the trailing blanks and dots of a plain path's last
// name, "C:" is drive C's current folder, never its root), ending in the separator. The
// existence and root checks run on this string, so the folder checked is the folder walked.
// Empty when the path cannot be made full.
NativeString FolderToWalk(TPlatform& os, const NativeString& named);
// Everything up to and including the last separator (on Windows also a drive's colon).
NativeString ExtractFilePath(const NativeString& path);
// The part after ExtractFilePath.
NativeString ExtractFileName(const NativeString& path);
// The folder of the running program file, ending in the separator.
NativeString ProgramFolder(TPlatform& os);
bool FolderExists(TPlatform& os, const NativeString& path);
bool IsExistingFolder(TPlatform& os, const NativeString& path);
// Creates the folder and every missing folder above it, top down. Ok when the folder is there at
// the end; else the code of why it could not be made.
TStatus ForceFolder(TPlatform& os, const NativeString& path);
// Decimal digits of `value` as native text.
NativeString NativeNumber(std::uint64_t value);
