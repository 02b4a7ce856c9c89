// The mask matcher and its validator. Input: a mask, a path and an affix, separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ascii_text.h"
#include "fuzz/fuzz_check.h"
#include "mask_match.h"
#include "name_case.h"

namespace {

struct TMaskInput {
  NativeString Mask;
  NativeString Path;
  NativeString Affix;
};

TMaskInput SplitInput(const std::uint8_t* data, std::size_t size) {
  TMaskInput input;
  NativeString* parts[] = {&input.Mask, &input.Path, &input.Affix};
  std::size_t part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && part < 2) ++part;
    else parts[part]->push_back(static_cast<char>(data[i]));
  }
  return input;
}

NativeString FlipAsciiCase(NativeString text) {
  for (NativeChar& c : text) c = AsciiLower(c) != c ? AsciiLower(c) : AsciiUpper(c);
  return text;
}

bool IsLiteral(const NativeString& mask) { return mask.find_first_of("*?[") == NativeString::npos; }

// Printable ASCII, separators included: joined to a path, it cannot change how the path's own
// bytes decode into characters.
NativeString AsAscii(NativeString affix) {
  for (NativeChar& c : affix) c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5F);
  return affix;
}

bool IsValid(const NativeString& mask) { return !InvalidMaskError(mask).has_value(); }

// A mask the validator accepts never fails in the matcher; one it rejects fails with the same
// message, at a position inside the mask (or just past its end, for a set left open).
bool CheckValidatorAgreesWithMatcher(const NativeString& mask, const NativeString& path) {
  const std::optional<std::string> error = InvalidMaskError(mask);
  try {
    MatchesMask(mask, path);
    Check(!error, "the matcher took a mask the validator rejects");
    return true;
  } catch (const EInvalidMask& fault) {
    Check(error.has_value(), "the matcher rejected a mask the validator accepts");
    Check(*error == fault.what(), "validator and matcher give different messages");
    Check(fault.Position() >= 1 && static_cast<std::size_t>(fault.Position()) <= mask.size() + 1,
          "the fault's position lies outside the mask");
    return false;
  }
}

void CheckCaseFolding(const NativeString& mask, const NativeString& path, bool matches) {
  Check(MatchesMask(mask, FlipAsciiCase(path)) == matches,
        "changing the ASCII case of the path changed the verdict");
  // A literal mask matches exactly the texts the name rule takes for its own.
  if (IsLiteral(mask))
    Check(matches == SameNameText(mask, path), "a literal mask matched other than its own text");
  if (IsLiteral(path))
    Check(MatchesMask(path, path) && MatchesMask(path, FlipAsciiCase(path)),
          "a literal text does not match itself");
}

// "*" takes any run of characters, separators included, and none.
void CheckStars(const NativeString& mask, const NativeString& path, const NativeString& affix,
                bool matches) {
  Check(MatchesMask("*", path), "\"*\" left a path unmatched");
  if (!matches) return;
  const NativeString starFirst = "*" + mask;
  if (IsValid(starFirst))
    Check(MatchesMask(starFirst, affix + path), "a leading \"*\" did not take the text before");
  const NativeString starLast = mask + "*";
  if (IsValid(starLast))
    Check(MatchesMask(starLast, path + affix), "a trailing \"*\" did not take the text after");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TMaskInput input = SplitInput(data, size);
  if (!CheckValidatorAgreesWithMatcher(input.Mask, input.Path)) return 0;
  const bool matches = MatchesMask(input.Mask, input.Path);
  CheckCaseFolding(input.Mask, input.Path, matches);
  CheckStars(input.Mask, input.Path, AsAscii(input.Affix), matches);
  return 0;
}
