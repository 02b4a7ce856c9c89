#include "mask_match.h"

#include <cstddef>

#include "ascii_text.h"
#include "characters.h"
#include "utf8_text.h"

namespace {

constexpr int kMaxStarRuns = 30;
constexpr std::size_t kNoFault = NativeString::npos;

char32_t Next(const NativeString& text, std::size_t& i) { return DecodeChar(text, i); }

char32_t OtherCase(char32_t c) {
  const char32_t lower = AsciiLower(c);
  return lower != c ? lower : AsciiUpper(c);
}

enum TSetFault { sfNone, sfUnclosed, sfEmpty, sfNoRangeStart };

struct TSetScan {
  TSetFault Fault = sfNone;
  std::size_t At = 0;  // past the "]"; on a fault, the unit where it was found
  bool Hit = false;    // `c` (in either case) belongs to the set
};

// Reads the set whose "[" is at `start` and tests `c` against it. The same scan validates and
// matches, so the two can never disagree about what a set is.
TSetScan ScanSet(const NativeString& mask, std::size_t start, char32_t c) {
  const char32_t other = OtherCase(c);
  std::size_t i = start + 1;
  const bool negated = i < mask.size() && mask[i] == NTEXT('!');
  if (negated) ++i;
  bool found = false;
  for (int members = 0;; ++members) {
    if (i >= mask.size()) return {sfUnclosed, i, false};
    const std::size_t at = i;
    const char32_t first = Next(mask, i);
    char32_t last = first;
    if (first == U']') {
      if (members == 0) return {sfEmpty, at, false};
      break;
    }
    if (first == U'-') {
      const bool lastInSet = i >= mask.size() || mask[i] == NTEXT(']');
      if (members == 0 || !lastInSet) return {sfNoRangeStart, at, false};
    } else if (i + 1 < mask.size() && mask[i] == NTEXT('-') && mask[i + 1] != NTEXT(']')) {
      ++i;
      last = Next(mask, i);
    }
    found = found || (c >= first && c <= last) || (other >= first && other <= last);
  }
  return {sfNone, i, found != negated};
}

// Past a run of "*" and the one "?" directly after it, which adds nothing.
std::size_t SkipStars(const NativeString& mask, std::size_t i) {
  while (i < mask.size() && mask[i] == NTEXT('*')) ++i;
  if (i < mask.size() && mask[i] == NTEXT('?')) ++i;
  return i;
}

// The unit at which the mask is found faulty, or kNoFault. Units of a multi-unit character are
// never "*" or "[", so stepping unit by unit between elements is safe.
std::size_t FindFault(const NativeString& mask) {
  int runs = 0;
  for (std::size_t i = 0; i < mask.size();) {
    if (mask[i] == NTEXT('*')) {
      if (++runs > kMaxStarRuns) return i;
      while (i < mask.size() && mask[i] == NTEXT('*')) ++i;
    } else if (mask[i] == NTEXT('[')) {
      const TSetScan scan = ScanSet(mask, i, 0);
      if (scan.Fault != sfNone) return scan.At;
      i = scan.At;
    } else {
      ++i;
    }
  }
  return kNoFault;
}

int CharPosition(const NativeString& mask, std::size_t unit) {
  int position = 1;
  for (std::size_t i = 0; i < unit; ++position) Next(mask, i);
  return position;
}

// Appended piece by piece: GCC 12 at -O3 takes `"'" + string&&` for an overlapping copy (-Wrestrict).
std::string InvalidMaskMessage(const NativeString& mask, int position) {
  std::string message = "'";
  message += Utf8FromNative(mask);
  message += "' is an invalid mask at (" + std::to_string(position) + ")";
  return message;
}

// Whether the element at `m` (anything but "*") takes `c`; `m` moves past the element.
bool TakesChar(const NativeString& mask, std::size_t& m, char32_t c) {
  if (mask[m] == NTEXT('?')) {
    ++m;
    return true;
  }
  if (mask[m] == NTEXT('[')) {
    const TSetScan scan = ScanSet(mask, m, c);
    m = scan.At;
    return scan.Hit;
  }
  return AsciiLower(Next(mask, m)) == AsciiLower(c);
}

// Greedy match that, on a mismatch, lets the last "*" swallow one more character and resumes
// after it. Earlier stars never need revisiting, so the cost is at most mask x path steps.
bool MatchesValidMask(const NativeString& mask, const NativeString& path) {
  std::size_t m = 0;
  std::size_t s = 0;
  std::size_t starM = kNoFault;
  std::size_t starS = 0;
  for (;;) {
    if (m < mask.size() && mask[m] == NTEXT('*')) {
      m = starM = SkipStars(mask, m);
      starS = s;
      continue;
    }
    if (s == path.size()) return m == mask.size();
    std::size_t next = s;
    const char32_t c = Next(path, next);
    if (m < mask.size() && TakesChar(mask, m, c)) {
      s = next;
      continue;
    }
    if (starM == kNoFault) return false;
    Next(path, starS);
    m = starM;
    s = starS;
  }
}

}  // namespace

EInvalidMask::EInvalidMask(const NativeString& mask, int position)
    : std::runtime_error(InvalidMaskMessage(mask, position)), FPosition(position) {}

std::optional<std::string> InvalidMaskError(const NativeString& mask) {
  const std::size_t fault = FindFault(mask);
  if (fault == kNoFault) return std::nullopt;
  return InvalidMaskMessage(mask, CharPosition(mask, fault));
}

bool MatchesMask(const NativeString& mask, const NativeString& path) {
  const std::size_t fault = FindFault(mask);
  if (fault != kNoFault) throw EInvalidMask(mask, CharPosition(mask, fault));
  return MatchesValidMask(mask, path);
}
