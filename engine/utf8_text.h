// Text between the engine's NativeString and UTF-8, the encoding of the files the programs write
// for themselves. On POSIX both are the bytes as stored, passed through untouched.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

// Windows: a byte that does not belong to a valid sequence becomes U+FFFD.
NativeString NativeFromUtf8(std::string_view bytes);
// Windows: a lone surrogate becomes U+FFFD.
std::string Utf8FromNative(const NativeString& text);
// Appends one code point in the native encoding.
void AppendCodePoint(NativeString& out, char32_t code);
