#include "pattern_files.h"

#include "mask_match.h"

namespace {

// Far beyond any list of patterns a person writes; a larger file is refused, not read.
constexpr std::uint64_t kMaxPatternFileBytes = 64ULL << 20;

void AppendCodePoint(NativeString& out, char32_t code) {
  if constexpr (sizeof(NativeChar) == 2) {
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<NativeChar>(0xD800 + (code >> 10));
      out += static_cast<NativeChar>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<NativeChar>(code);
    }
  } else if (code < 0x80) {
    out += static_cast<NativeChar>(code);
  } else if (code < 0x800) {
    out += static_cast<NativeChar>(0xC0 | (code >> 6));
    out += static_cast<NativeChar>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<NativeChar>(0xE0 | (code >> 12));
    out += static_cast<NativeChar>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<NativeChar>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<NativeChar>(0xF0 | (code >> 18));
    out += static_cast<NativeChar>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<NativeChar>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<NativeChar>(0x80 | (code & 0x3F));
  }
}

NativeString FromUtf16(const std::string& bytes, std::size_t start, bool bigEndian) {
  NativeString out;
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
    const auto lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
    char32_t unit = static_cast<char32_t>((hi << 8) | lo);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const auto hi2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 0 : 1)]);
      const auto lo2 = static_cast<unsigned char>(bytes[i + 2 + (bigEndian ? 1 : 0)]);
      const char32_t low = static_cast<char32_t>((hi2 << 8) | lo2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendCodePoint(out, unit);
  }
  return out;
}

// UTF-8 as stored on POSIX; decoded to UTF-16 on Windows (a bad byte becomes U+FFFD).
NativeString FromUtf8(const std::string& bytes, std::size_t start) {
  if constexpr (sizeof(NativeChar) == 1) {
    return NativeString(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  } else {
    NativeString out;
    for (std::size_t i = start; i < bytes.size();) {
      const auto lead = static_cast<unsigned char>(bytes[i]);
      const std::size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
      bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
      for (std::size_t k = 1; valid && k <= extra; ++k) {
        valid = i + k < bytes.size() && (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80;
        if (valid) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      }
      AppendCodePoint(out, valid ? code : 0xFFFD);
      i += valid ? extra + 1 : 1;
    }
    return out;
  }
}

NativeString DecodeText(TPlatform& os, const std::string& bytes) {
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return FromUtf8(bytes, 3);
  if (bytes.rfind("\xFF\xFE", 0) == 0) return FromUtf16(bytes, 2, false);
  if (bytes.rfind("\xFE\xFF", 0) == 0) return FromUtf16(bytes, 2, true);
  return os.FromAnsiText(bytes);
}

}  // namespace

std::vector<NativeString> DecodeLines(TPlatform& os, const std::string& bytes) {
  const NativeString text = DecodeText(os, bytes);
  std::vector<NativeString> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != NTEXT('\r') && text[i] != NTEXT('\n')) continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == NTEXT('\r') && i + 1 < text.size() && text[i + 1] == NTEXT('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<NativeString> LoadPatternFile(TPlatform& os, const NativeString& name) {
  // A folder of that name is no missing file: it is a pattern file that cannot be read.
  if (!os.FileExists(TEntryRef{nullptr, name, name}) && !os.IsExistingFolder(name)) return {};
  std::string bytes;
  if (!os.ReadWholeFile(name, kMaxPatternFileBytes, bytes))
    throw EPatternFileError("Cannot read the pattern file \"" + os.ToAnsiText(name) +
                            "\" (error " + std::to_string(os.LastError()) + ")");
  return DecodeLines(os, bytes);
}

std::string FirstInvalidEntry(TPlatform& os, const NativeString& name,
                              const std::vector<NativeString>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (const std::optional<std::string> error = InvalidMaskError(entries[i]))
      return os.ToAnsiText(name) + " line " + std::to_string(i + 1) + ": " + *error;
  }
  return std::string();
}
