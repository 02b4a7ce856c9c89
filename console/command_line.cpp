#include "command_line.h"

#include <functional>

#include "ascii_text.h"
#include "folders.h"
#include "secure_delete.h"

namespace {

constexpr const NativeChar* kUsage[] = {
    NTEXT(""),
    NTEXT("====================================="),
    NTEXT("Quellix Commandline Usage:"),
    NTEXT("====================================="),
    NTEXT(""),
    NTEXT("/? - displays this message"),
    NTEXT("/q - quiet mode (non-verbose). Verbose mode is set to default"),
    NTEXT("/r - recurse child directories during file deletion"),
    NTEXT("/path - full path of folder to initiate deletion"),
    NTEXT("/secdel <n> - securely deletes a file by overwriting it by N level"),
    NTEXT("/shutdown - powers off the computer when the program has finished"),
    NTEXT("/skiproot - don't delete files in the main/root directory"),
    NTEXT("/bootdel - files are only deleted on reboot"),
    NTEXT("/ageday <n> - filter option to ONLY delete files older than N Days"),
    NTEXT("/agehour <n> - filter option to ONLY delete files older than N Hours"),
    NTEXT("/lastmodify <n> - filter option to ONLY delete files NOT modified within the last N Days"),
    NTEXT("/sizebig <n> - filter option to ONLY delete files larger than N Bytes in size"),
    NTEXT("/sizesmall <n> - filter option to ONLY delete files smaller than N Bytes in size"),
    NTEXT("/logfail - log unsuccessful file deletions to a log file"),
    NTEXT(""),
};

void PrintLine(TPlatform& os, const NativeString& text) {
  os.WriteStandardOutput(text + kLineBreak);
}

TParseResult Stop(TExitCode code) { return TParseResult{false, code}; }

NativeString TrimBlanksAndControls(const NativeString& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] <= NTEXT(' ')) ++first;
  while (last > first && text[last - 1] <= NTEXT(' ')) --last;
  return text.substr(first, last - first);
}

int DigitValue(NativeChar c, unsigned base) {
  int value = -1;
  if (c >= NTEXT('0') && c <= NTEXT('9')) value = c - NTEXT('0');
  else if (base == 16 && AsciiLower(c) >= NTEXT('a') && AsciiLower(c) <= NTEXT('f'))
    value = AsciiLower(c) - NTEXT('a') + 10;
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

struct TParseState {
  bool AtReboot = false;
  bool Secure = false;
};

using TSwitchAction = std::function<void(TDeleteSettings&, TParseState&, const NativeString&)>;

struct TSwitch {
  const NativeChar* Name;
  TSwitchAction Apply;
};

// Tested in this order; the first match applies.
const std::vector<TSwitch>& Switches() {
  static const std::vector<TSwitch> switches = {
      {NTEXT("/q"), [](TDeleteSettings& s, TParseState&, const NativeString&) { s.Verbose = false; }},
      {NTEXT("/r"), [](TDeleteSettings& s, TParseState&, const NativeString&) { s.Recurse = true; }},
      {NTEXT("/logfail"),
       [](TDeleteSettings& s, TParseState&, const NativeString&) { s.LogFailures = true; }},
      {NTEXT("/skiproot"),
       [](TDeleteSettings& s, TParseState&, const NativeString&) { s.SkipRoot = true; }},
      {NTEXT("/bootdel"),
       [](TDeleteSettings&, TParseState& p, const NativeString&) { p.AtReboot = true; }},
      {NTEXT("/secdel"),
       [](TDeleteSettings& s, TParseState& p, const NativeString& arg) {
         p.Secure = true;
         s.Passes = PassesForLevel(static_cast<std::int32_t>(ReadNumber(arg)));
       }},
      {NTEXT("/shutdown"),
       [](TDeleteSettings& s, TParseState&, const NativeString&) { s.PowerOff = true; }},
      {NTEXT("/ageday"),
       [](TDeleteSettings& s, TParseState&, const NativeString& arg) {
         s.AgeDaysFilter = true;
         s.AgeDays = static_cast<std::int32_t>(ReadNumber(arg));
       }},
      {NTEXT("/sizebig"),
       [](TDeleteSettings& s, TParseState&, const NativeString& arg) {
         s.SizeFilter = true;
         s.LargerThan = ReadNumber(arg);
       }},
      {NTEXT("/sizesmall"),
       [](TDeleteSettings& s, TParseState&, const NativeString& arg) {
         s.SizeFilter = true;
         s.SmallerThan = ReadNumber(arg);
       }},
      {NTEXT("/lastmodify"),
       [](TDeleteSettings& s, TParseState&, const NativeString& arg) {
         s.UnmodifiedFilter = true;
         s.UnmodifiedDays = ReadNumber(arg);
       }},
      {NTEXT("/agehour"),
       [](TDeleteSettings& s, TParseState&, const NativeString& arg) {
         s.AgeHoursFilter = true;
         s.AgeHours = ReadNumber(arg);
       }},
  };
  return switches;
}

// The first parameter must be "/path" and a folder that exists (or a request for the usage).
TParseResult ReadRootFolder(TPlatform& os, const std::vector<NativeString>& parameters,
                            TDeleteSettings& settings) {
  const NativeString first = AsciiLowerText(parameters.front());
  if (first == NTEXT("/?") || first == NTEXT("/help")) {
    PrintUsage(os);
    return Stop(ecSuccess);
  }
  if (first != NTEXT("/path")) {
    PrintLine(os, NTEXT(""));
    PrintLine(os, NTEXT("Error: /path <folder> is Expected as the First Parameter!"));
    return Stop(ecUsageError);
  }
  settings.RootFolder = TrimBlanksAndControls(parameters.size() > 1 ? parameters[1] : NTEXT(""));
  if (settings.RootFolder.empty() || !FolderExists(os, settings.RootFolder)) {
    PrintLine(os, NTEXT(""));
    PrintLine(os, NTEXT("Error: Directory not Found!"));
    return Stop(ecUsageError);
  }
  settings.RootFolder = AddTrailingBackslash(settings.RootFolder);
  return TParseResult{true, ecSuccess};
}

}  // namespace

void PrintUsage(TPlatform& os) {
  for (const NativeChar* line : kUsage) PrintLine(os, line);
}

std::uint32_t ReadNumber(const NativeString& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == NTEXT(' ')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == NTEXT('+') || text[i] == NTEXT('-'))) negative = text[i++] == NTEXT('-');
  unsigned base = 10;
  if (i < text.size() && (text[i] == NTEXT('$') || AsciiLower(text[i]) == NTEXT('x'))) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == NTEXT('0') && AsciiLower(text[i + 1]) == NTEXT('x')) {
    base = 16;
    i += 2;
  }
  std::uint32_t value = 0;  // wraps: the field keeps the low 32 bits
  for (int digit; i < text.size() && (digit = DigitValue(text[i], base)) >= 0; ++i)
    value = value * base + static_cast<std::uint32_t>(digit);
  return negative ? 0u - value : value;
}

TParseResult ParseCommandLine(TPlatform& os, const std::vector<NativeString>& parameters,
                              TDeleteSettings& settings) {
  if (parameters.empty()) return Stop(ecSuccess);
  if (const TParseResult root = ReadRootFolder(os, parameters, settings); !root.Proceed) return root;
  TParseState state;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const NativeString parameter = AsciiLowerText(parameters[i]);
    const NativeString argument = i + 1 < parameters.size() ? parameters[i + 1] : NativeString();
    for (const TSwitch& option : Switches()) {
      if (parameter != option.Name) continue;
      option.Apply(settings, state, argument);
      break;
    }
  }
  settings.Method = state.AtReboot ? dmAtReboot : state.Secure ? dmSecure : dmStandard;
  settings.WalkStyle = wkConsole;
  return TParseResult{true, ecSuccess};
}
