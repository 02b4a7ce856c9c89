#include "mask_match.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "characters.h"
#include "name_case.h"
#include "printable_path.h"
#include "utf8_text.h"

namespace {

constexpr int kMaxStarRuns = 30;
constexpr std::size_t kNoFault = NativeString::npos;

char32_t Next(const NativeString& text, std::size_t& i) { return DecodeChar(text, i); }

// Every code unit that the name rule upcases to another one, as (upper, unit), sorted: what a set
// needs to find the other cases of a character. Built once from the rule itself.
using TFold = std::pair<char32_t, char32_t>;

const std::vector<TFold>& FoldsToOthers() {
  static const std::vector<TFold> folds = [] {
    using TUnit = std::make_unsigned_t<NativeChar>;
    std::vector<TFold> all;
    for (char32_t unit = 0; unit <= std::numeric_limits<TUnit>::max(); ++unit) {
      const char32_t upper = UpcaseNameChar(unit);
      if (upper != unit) all.emplace_back(upper, unit);
    }
    std::sort(all.begin(), all.end());
    return all;
  }();
  return folds;
}

// The characters the name rule takes for one: those with the same upper case.
struct TCaseForms {
  char32_t Upper = 0;
  bool UpperIsOne = false;  // the upper case is its own upper case
  const TFold* OthersBegin = nullptr;
  const TFold* OthersEnd = nullptr;
};

TCaseForms CaseForms(char32_t c) {
  const std::vector<TFold>& folds = FoldsToOthers();
  TCaseForms forms;
  forms.Upper = UpcaseNameChar(c);
  forms.UpperIsOne = UpcaseNameChar(forms.Upper) == forms.Upper;
  const auto [begin, end] = std::equal_range(
      folds.begin(), folds.end(), TFold{forms.Upper, 0},
      [](const TFold& a, const TFold& b) { return a.first < b.first; });
  forms.OthersBegin = folds.data() + (begin - folds.begin());
  forms.OthersEnd = folds.data() + (end - folds.begin());
  return forms;
}

bool AnyFormIn(const TCaseForms& forms, char32_t first, char32_t last) {
  if (forms.UpperIsOne && forms.Upper >= first && forms.Upper <= last) return true;
  return std::any_of(forms.OthersBegin, forms.OthersEnd, [first, last](const TFold& fold) {
    return fold.second >= first && fold.second <= last;
  });
}

enum TSetFault { sfNone, sfUnclosed, sfEmpty, sfNoRangeStart };

struct TSetScan {
  TSetFault Fault = sfNone;
  std::size_t At = 0;  // past the "]"; on a fault, the unit where it was found
  bool Hit = false;    // one of the forms belongs to the set
};

// Reads the set whose "[" is at `start` and tests the forms of a character against it. The same
// scan validates and matches, so the two can never disagree about what a set is.
TSetScan ScanSet(const NativeString& mask, std::size_t start, const TCaseForms& forms) {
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
    found = found || AnyFormIn(forms, first, last);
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
      const TSetScan scan = ScanSet(mask, i, TCaseForms());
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
// The mask is escaped as printed paths are: a pattern file's bytes never reach a terminal raw.
std::string InvalidMaskMessage(const NativeString& mask, int position) {
  std::string message = "'";
  message += Utf8FromNative(PrintablePath(mask));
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
    const TSetScan scan = ScanSet(mask, m, CaseForms(c));
    m = scan.At;
    return scan.Hit;
  }
  return UpcaseNameChar(Next(mask, m)) == UpcaseNameChar(c);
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
