#include "command_line.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>

#include "ascii_text.h"
#include "folders.h"
#include "walk.h"
#include "printable_path.h"
#include "product.h"
#include "secure_delete.h"
#include "utf8_text.h"

namespace {

constexpr const NativeChar* kUsage[] = {
    NTEXT(""),
    NTEXT("====================================="),
    NTEXT("Quellix Commandline Usage:"),
    NTEXT("====================================="),
    NTEXT(""),
    NTEXT("/? - displays this message"),
#if !defined(_WIN32)
    NTEXT("--help, -h - displays this message"),
    NTEXT("/version, --version - displays the program's name and version"),
#else
    NTEXT("/version - displays the program's name and version"),
#endif
    NTEXT("/q - quiet mode (non-verbose). Verbose mode is set to default"),
    NTEXT("/r - recurse child directories during file deletion"),
    NTEXT("/path - full path of folder to initiate deletion"),
    NTEXT("/secdel <n> - securely deletes a file by overwriting it by N level (1 to 4)"),
    NTEXT("/shutdown - powers off the computer when the program has finished"),
    NTEXT("/skiproot - don't delete files in the main/root directory"),
    NTEXT("/bootdel - files are only deleted on reboot"),
    NTEXT("/ageday <n> - filter option to ONLY delete files older than N Days"),
    NTEXT("/agehour <n> - filter option to ONLY delete files older than N Hours"),
    NTEXT("/lastmodify <n> - filter option to ONLY delete files NOT modified within the last N Days"),
    NTEXT("/sizebig <n> - filter option to ONLY delete files larger than N Bytes in size"),
    NTEXT("/sizesmall <n> - filter option to ONLY delete files smaller than N Bytes in size"),
    NTEXT("/logfail - log unsuccessful file deletions to a log file"),
    NTEXT("/threads <n> - deletes with N threads at once (default: one per core it may use;")
    NTEXT(" 32 on a network share; more while they wait)"),
    NTEXT("/simulate - lists the files that would be deleted, one per line, and deletes nothing"),
    NTEXT(""),
};

void PrintLine(TStandardStreams& out, const NativeString& text) {
  out.WriteOutput(text + kLineBreak);
}

// The switches outside Switches(): "/path", which only the first parameter may be, and the ones
// that answer wherever they stand. Linux users also type the GNU spellings.
constexpr const NativeChar* kPathSwitch = NTEXT("/path");
#if !defined(_WIN32)
// Entries must be in lower case: ReadRootFolder lowers the first parameter before comparing, so
// "/HELP" matches, but an entry with a capital letter never would.
constexpr const NativeChar* kUsageSwitches[] = {NTEXT("/?"), NTEXT("/help"), NTEXT("--help"),
                                                NTEXT("-h")};
constexpr const NativeChar* kVersionSwitches[] = {NTEXT("/version"), NTEXT("--version")};
constexpr const NativeChar* kProgramName = NTEXT("quellixcmd");
#else
constexpr const NativeChar* kUsageSwitches[] = {NTEXT("/?"), NTEXT("/help")};
constexpr const NativeChar* kVersionSwitches[] = {NTEXT("/version")};
constexpr const NativeChar* kProgramName = NTEXT("QuellixCmd");
#endif

// Count is deduced from the array, so lists of different lengths share this code. Each comparison
// has a NativeString on one side and therefore compares the text, not the pointers.
template <std::size_t Count>
bool IsOneOf(const NativeString& word, const NativeChar* const (&names)[Count]) {
  return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

// Proceed is false even when the code is ecSuccess: showing the usage is a success, yet no
// deletion may follow it. Callers have to test Proceed, not the code.
TParseResult Stop(TExitCode code) { return TParseResult{false, code}; }

// An empty line and the error; nothing has been deleted.
TParseResult Refuse(TStandardStreams& out, const NativeString& error) {
  PrintLine(out, NTEXT(""));
  PrintLine(out, error);
  return Stop(ecUsageError);
}

// 16 after "$", "x" or "0x" (any case), which `i` is moved past; else 10.
unsigned ReadBase(const NativeString& text, std::size_t& i) {
  // Only the prefix is consumed, and no digit has to follow it. A leading zero alone does not
  // change the base, so "010" is ten.
  if (i < text.size() && (text[i] == NTEXT('$') || AsciiLower(text[i]) == NTEXT('x'))) {
    ++i;
    return 16;
  }
  if (i + 1 < text.size() && text[i] == NTEXT('0') && AsciiLower(text[i + 1]) == NTEXT('x')) {
    i += 2;
    return 16;
  }
  return 10;
}

// The -1 for a character that is no digit in this base is what ends the loop in ReadNumber. 'f'
// gives 15 in base 16 and -1 in base 10.
int DigitValue(NativeChar c, unsigned base) {
  int value = -1;
  if (c >= NTEXT('0') && c <= NTEXT('9')) value = c - NTEXT('0');
  else if (base == 16 && AsciiLower(c) >= NTEXT('a') && AsciiLower(c) <= NTEXT('f'))
    value = AsciiLower(c) - NTEXT('a') + 10;
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// Choices that cannot go straight into the settings: /bootdel and /secdel both bear on the one
// Method field, which ParseCommandLine sets after the last word.
struct TParseState {
  bool AtReboot = false;
  bool Secure = false;
};

// `number` is the switch's argument read as a number, within the switch's Smallest to Largest.
using TSwitchAction = std::function<void(TConsoleSettings&, TParseState&, std::uint64_t number)>;

struct TSwitch {
  const NativeChar* Name;
  std::uint64_t Smallest;  // the smallest number it takes
  std::uint64_t Largest;   // the largest number it takes (most: what its field holds); 0: none
  TSwitchAction Apply;
};

// Taking the limit from the field's own type keeps the two in step: if a field is widened or
// narrowed, the accepted range follows, and the casts in the actions stay lossless.
template <typename TField>
constexpr std::uint64_t LargestOf() {
  return static_cast<std::uint64_t>(std::numeric_limits<TField>::max());
}

// Tested in this order; the first match applies.
const std::vector<TSwitch>& Switches() {
  using S = TConsoleSettings;
  using F = TConsoleFilters;
  using P = TParseState;
  static const std::vector<TSwitch> switches = {
      {NTEXT("/q"), 0, 0, [](S& s, P&, std::uint64_t) { s.Verbose = false; }},
      {NTEXT("/r"), 0, 0, [](S& s, P&, std::uint64_t) { s.Walk.Recurse = true; }},
      {NTEXT("/logfail"), 0, 0, [](S& s, P&, std::uint64_t) { s.LogFailures = true; }},
      {NTEXT("/skiproot"), 0, 0, [](S& s, P&, std::uint64_t) { s.Walk.SkipRoot = true; }},
      {NTEXT("/bootdel"), 0, 0, [](S&, P& p, std::uint64_t) { p.AtReboot = true; }},
      {NTEXT("/secdel"), 1, kMostSecureLevel,
       [](S& s, P& p, std::uint64_t level) {
         p.Secure = true;
         s.Walk.Passes = PassesForLevel(static_cast<int>(level));
       }},
      {NTEXT("/shutdown"), 0, 0, [](S& s, P&, std::uint64_t) { s.PowerOff = true; }},
      {NTEXT("/ageday"), 0, LargestOf<decltype(F::AgeDays)>(),
       [](S& s, P&, std::uint64_t n) {
         s.Filters.AgeDaysFilter = true;
         s.Filters.AgeDays = static_cast<decltype(F::AgeDays)>(n);
       }},
      {NTEXT("/sizebig"), 0, LargestOf<decltype(F::LargerThan)>(),
       [](S& s, P&, std::uint64_t n) {
         s.Filters.SizeFilter = true;
         s.Filters.LargerThan = n;
       }},
      {NTEXT("/sizesmall"), 0, LargestOf<decltype(F::SmallerThan)>(),
       [](S& s, P&, std::uint64_t n) {
         s.Filters.SizeFilter = true;
         s.Filters.SmallerThan = n;
       }},
      {NTEXT("/lastmodify"), 0, LargestOf<decltype(F::UnmodifiedDays)>(),
       [](S& s, P&, std::uint64_t n) {
         s.Filters.UnmodifiedFilter = true;
         s.Filters.UnmodifiedDays = static_cast<decltype(F::UnmodifiedDays)>(n);
       }},
      {NTEXT("/agehour"), 0, LargestOf<decltype(F::AgeHours)>(),
       [](S& s, P&, std::uint64_t n) {
         s.Filters.AgeHoursFilter = true;
         s.Filters.AgeHours = static_cast<decltype(F::AgeHours)>(n);
       }},
      {NTEXT("/threads"), 0, kMostWalkThreads,
       [](S& s, P&, std::uint64_t n) { s.Threads = static_cast<decltype(S::Threads)>(n); }},
      {NTEXT("/simulate"), 0, 0, [](S& s, P&, std::uint64_t) { s.Simulate = true; }},
  };
  return switches;
}

// Matches whole words only, and expects the caller to have lowered the word, since the names in
// the table are in lower case.
const TSwitch* FindSwitch(const NativeString& lowerCased) {
  for (const TSwitch& option : Switches())
    if (lowerCased == option.Name) return &option;
  return nullptr;
}

// A number that is missing, has more than digits or would not fit the field the switch sets is
// refused before anything is deleted: read in part or cut to fit, it would select files the user
// never meant ("/sizebig 10M" is no 10 bytes).
TParseResult RefuseNumber(TStandardStreams& out, const TSwitch& option) {
  return Refuse(out, NTEXT("Error: ") + NativeString(option.Name) +
                        NTEXT(" <n> must be a Number from ") + NativeNumber(option.Smallest) +
                        NTEXT(" to ") + NativeNumber(option.Largest) + NTEXT("!"));
}

// Printed escaped, so that a parameter cannot write to the terminal; quoted, so that blanks and an
// empty one show.
TParseResult RefuseUnknown(TStandardStreams& out, const NativeString& parameter) {
  return Refuse(out, NTEXT("Error: Unknown Switch \"") + PrintablePath(parameter) +
                        NTEXT("\" (/? shows the Usage)!"));
}

// Where the switches stand: every parameter after "/path" and its folder (from the first on when
// the line does not start with "/path"), but the one after a number switch, which is its value.
// Neither the folder nor a value is ever read as a switch: a folder may be named "-h" or "/r".
std::vector<std::size_t> SwitchPositions(const std::vector<NativeString>& parameters) {
  std::vector<std::size_t> positions;
  std::size_t i = AsciiLowerText(parameters.front()) == kPathSwitch ? 2 : 0;
  for (; i < parameters.size(); ++i) {
    positions.push_back(i);
    const TSwitch* option = FindSwitch(AsciiLowerText(parameters[i]));
    if (option != nullptr && option->Largest != 0) ++i;
  }
  return positions;
}

// Prints the usage screen or the version if `parameter` asks for one.
bool Answered(TStandardStreams& out, const NativeString& parameter) {
  const NativeString word = AsciiLowerText(parameter);
  if (IsOneOf(word, kUsageSwitches)) PrintUsage(out);
  else if (IsOneOf(word, kVersionSwitches)) PrintVersion(out);
  else return false;
  return true;
}

// The first parameter must be "/path" and a folder that exists and is not the root of the file
// system.
TParseResult ReadRootFolder(TPlatform& os, TStandardStreams& out,
                            const std::vector<NativeString>& parameters, TDeleteSettings& settings) {
  if (AsciiLowerText(parameters.front()) != kPathSwitch)
    return Refuse(out, NTEXT("Error: /path <folder> is Expected as the First Parameter!"));
  // Taken as typed, blanks and control characters at its ends too: the folder is the one the
  // system reads for it, never a guess at what was meant.
  settings.RootFolder = parameters.size() > 1 ? FolderToWalk(os, parameters[1]) : NativeString();
  if (settings.RootFolder.empty() || !FolderExists(os, settings.RootFolder))
    return Refuse(out, NTEXT("Error: Directory not Found!"));
  // Emptying it would take the whole system with it, whatever the user meant.
  switch (os.CheckFileSystemRoot(settings.RootFolder)) {
    case rcOther:
      return TParseResult{true, ecSuccess};
    case rcRoot:
      return Refuse(out, NTEXT("Error: The Root of the File System is never Emptied!"));
    case rcUnknown:
      break;
  }
  return Refuse(out, NTEXT("Error: Directory cannot be Opened to be Checked!"));
}

}  // namespace

std::vector<NativeString> AnsweringSwitches() {
  std::vector<NativeString> names(std::begin(kUsageSwitches), std::end(kUsageSwitches));
  names.insert(names.end(), std::begin(kVersionSwitches), std::end(kVersionSwitches));
  return names;
}

void PrintUsage(TStandardStreams& out) {
  for (const NativeChar* line : kUsage) PrintLine(out, line);
}

void PrintVersion(TStandardStreams& out) {
  NativeString line = kProgramName;
  line.append(NTEXT(" (")).append(NativeFromUtf8(kProductName)).append(NTEXT(") "));
  line.append(NativeFromUtf8(kProductVersionQuad));
  PrintLine(out, line);
}

std::vector<TSwitchInfo> KnownSwitches() {
  std::vector<TSwitchInfo> known;
  for (const TSwitch& option : Switches())
    known.push_back({option.Name, option.Smallest, option.Largest});
  return known;
}

std::optional<std::uint64_t> ReadNumber(const NativeString& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == NTEXT(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == NTEXT('+') || text[i] == NTEXT('-'))) negative = text[i++] == NTEXT('-');
  const unsigned base = ReadBase(text, i);
  const std::size_t digitsStart = i;
  std::uint64_t value = 0;
  for (int digit; i < text.size() && (digit = DigitValue(text[i], base)) >= 0; ++i) {
    const auto unit = static_cast<std::uint64_t>(digit);
    if (value > (std::numeric_limits<std::uint64_t>::max() - unit) / base) return std::nullopt;
    value = value * base + unit;
  }
  if (i == digitsStart || i != text.size() || (negative && value != 0)) return std::nullopt;
  return value;
}

TParseResult ParseCommandLine(TPlatform& os, TStandardStreams& out,
                              const std::vector<NativeString>& parameters,
                              TConsoleSettings& settings) {
  if (parameters.empty()) return Stop(ecSuccess);
  const std::vector<std::size_t> positions = SwitchPositions(parameters);
  // Asked for anywhere, the usage screen or the version is all the run does.
  for (const std::size_t i : positions)
    if (Answered(out, parameters[i])) return Stop(ecSuccess);
  if (const TParseResult root = ReadRootFolder(os, out, parameters, settings.Walk); !root.Proceed)
    return root;
  TParseState state;
  for (const std::size_t i : positions) {
    const TSwitch* option = FindSwitch(AsciiLowerText(parameters[i]));
    if (option == nullptr) return RefuseUnknown(out, parameters[i]);
    const NativeString argument = i + 1 < parameters.size() ? parameters[i + 1] : NativeString();
    const std::optional<std::uint64_t> number =
        option->Largest == 0 ? std::uint64_t{0} : ReadNumber(argument);
    if (!number || *number < option->Smallest || *number > option->Largest)
      return RefuseNumber(out, *option);
    option->Apply(settings, state, *number);
  }
  settings.Walk.Method = state.AtReboot ? dmAtReboot : state.Secure ? dmSecure : dmStandard;
  return TParseResult{true, ecSuccess};
}
