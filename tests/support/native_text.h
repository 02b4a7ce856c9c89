// ASCII test text as the platform's native strings.
#pragma once

#include <string>

#include "platform/platform.h"

inline NativeString N(const std::string& text) { return NativeString(text.begin(), text.end()); }
