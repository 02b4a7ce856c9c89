// The console's command line. Input: the parameters, separated by NUL bytes. A parameter that is
// byte 1 and one more byte names the parser's switch of that number, so that every switch in the
// parser's table, a new one too, is reached without a dictionary.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ascii_text.h"
#include "command_line.h"
#include "fuzz/fuzz_check.h"
#include "printable_path.h"
#include "secure_delete.h"
#include "support/forwarding_platform.h"

namespace {

// A machine with a few folders and a root, the console's output captured: the parser meets found,
// missing and root folders without a disk.
class TFuzzPlatform : public TForwardingPlatform {
public:
  TFuzzPlatform() : TForwardingPlatform(DefaultPlatform()) {}

  bool FolderExists(const NativeString& path) override {
    const NativeString folder = path.substr(0, path.find_last_not_of('/') + 1);
    return folder.empty() || folder == "/data" || folder == "/data " || folder == "/a b";
  }
  bool IsExistingFolder(const NativeString& path) override { return FolderExists(path); }
  TRootCheck CheckFileSystemRoot(const NativeString& path) override {
    if (path.empty()) return rcUnknown;
    return path.find_first_not_of('/') == NativeString::npos ? rcRoot : rcOther;
  }
  TStatus WriteStandardOutput(const NativeString& text) override {
    Out += text;
    return TStatus::Ok();
  }
  TStatus WriteStandardError(const NativeString& text) override {
    Err += text;
    return TStatus::Ok();
  }

  NativeString Out;
  NativeString Err;
};

const std::vector<TSwitchInfo>& Switches() {
  static const std::vector<TSwitchInfo> switches = KnownSwitches();
  return switches;
}

// What `print` writes on standard output.
NativeString Printed(void (*print)(TStandardStreams&)) {
  TFuzzPlatform os;
  TStandardStreams streams(os);
  print(streams);
  return os.Out;
}

const NativeString& UsageText() {
  static const NativeString usage = Printed(PrintUsage);
  return usage;
}

const NativeString& VersionText() {
  static const NativeString version = Printed(PrintVersion);
  return version;
}

NativeString InCapitals(NativeString text) {
  for (NativeChar& c : text) c = AsciiUpper(c);
  return text;
}

std::vector<NativeString> SplitParameters(const std::uint8_t* data, std::size_t size) {
  std::vector<NativeString> parameters;
  if (size == 0) return parameters;
  NativeString current;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != 0) {
      current.push_back(static_cast<char>(data[i]));
      continue;
    }
    if (current.size() == 2 && current[0] == '\x01') {
      const auto pick = static_cast<unsigned char>(current[1]);
      current = Switches()[pick % Switches().size()].Name;
      if (pick & 0x80) current = InCapitals(current);
    }
    parameters.push_back(current);
    current.clear();
  }
  parameters.shrink_to_fit();  // a read past the last parameter leaves the allocation
  return parameters;
}

const TSwitchInfo* FindSwitch(const NativeString& parameter) {
  for (const TSwitchInfo& option : Switches())
    if (AsciiLowerText(parameter) == option.Name) return &option;
  return nullptr;
}

// Where the switches stand: after "/path" and its folder (from the first parameter on without
// them), skipping the value that follows each number switch.
std::vector<std::size_t> SwitchPositions(const std::vector<NativeString>& parameters) {
  std::vector<std::size_t> positions;
  std::size_t i = !parameters.empty() && AsciiLowerText(parameters[0]) == "/path" ? 2 : 0;
  for (; i < parameters.size(); ++i) {
    positions.push_back(i);
    const TSwitchInfo* option = FindSwitch(parameters[i]);
    if (option != nullptr && option->Largest != 0) ++i;
  }
  return positions;
}

NativeString ValueAfter(const std::vector<NativeString>& parameters, std::size_t i) {
  return i + 1 < parameters.size() ? parameters[i + 1] : NativeString();
}

// What the first answering switch prints (the fuzz build is Linux's, with the GNU spellings), or
// nothing when none stands where a switch may.
NativeString Answer(const std::vector<NativeString>& parameters) {
  for (const std::size_t i : SwitchPositions(parameters)) {
    const NativeString word = AsciiLowerText(parameters[i]);
    if (word == "/?" || word == "/help" || word == "--help" || word == "-h") return UsageText();
    if (word == "/version" || word == "--version") return VersionText();
  }
  return NativeString();
}

// What the first switch not understood must name: the parameter itself, escaped, when it is no
// switch; the switch when its number is missing, more than digits or outside its range. Empty:
// every switch is understood.
NativeString FirstFault(const std::vector<NativeString>& parameters) {
  for (const std::size_t i : SwitchPositions(parameters)) {
    const TSwitchInfo* option = FindSwitch(parameters[i]);
    if (option == nullptr) return "\"" + PrintablePath(parameters[i]) + "\"";
    if (option->Largest == 0) continue;
    const std::optional<std::uint64_t> number = ReadNumber(ValueAfter(parameters, i));
    if (!number || *number < option->Smallest || *number > option->Largest) return option->Name;
  }
  return NativeString();
}

// Whether the field of a number switch holds `number` uncut. The fields of today's switches are
// known here; a switch added later still meets every other check, which read the parser's table.
bool FieldHolds(const NativeString& name, const TConsoleSettings& settings, std::uint64_t number) {
  const TConsoleFilters& f = settings.Filters;
  if (name == "/secdel") return settings.Walk.Passes == PassesForLevel(static_cast<int>(number));
  if (name == "/ageday") return f.AgeDays >= 0 && static_cast<std::uint64_t>(f.AgeDays) == number;
  if (name == "/agehour") return f.AgeHours == number;
  if (name == "/lastmodify") return f.UnmodifiedDays == number;
  if (name == "/sizebig") return f.LargerThan == number;
  if (name == "/sizesmall") return f.SmallerThan == number;
  if (name == "/threads") return settings.Threads == number;
  return true;
}

// The last number given to each switch (the one that counts) arrived in its field uncut.
void CheckFieldsHoldTheNumbers(const std::vector<NativeString>& parameters,
                               const TConsoleSettings& settings) {
  const std::vector<std::size_t> positions = SwitchPositions(parameters);
  for (const TSwitchInfo& option : Switches()) {
    if (option.Largest == 0) continue;
    for (auto i = positions.rbegin(); i != positions.rend(); ++i) {
      if (AsciiLowerText(parameters[*i]) != option.Name) continue;
      Check(FieldHolds(option.Name, settings, ReadNumber(ValueAfter(parameters, *i)).value()),
            "a number did not arrive uncut in its field");
      break;
    }
  }
}

// An error is exit code 2, an empty line and one error line, and nothing else.
void CheckError(const TFuzzPlatform& os, const std::vector<NativeString>& parameters) {
  Check(os.Out.size() > 2 && os.Out.front() == '\n' && os.Out.back() == '\n' &&
            os.Out.find('\n', 1) == os.Out.size() - 1 && os.Out.compare(1, 7, "Error: ") == 0,
        "an error printed more or less than an empty line and one error line");
  Check(Answer(parameters).empty(), "an answering switch was refused");
  // The folder is judged first, on its own; after a good one only a switch not understood.
  const auto folderEnd = parameters.begin() + std::min<std::ptrdiff_t>(2, parameters.size());
  TFuzzPlatform folderOnly;
  TStandardStreams folderOnlyStreams(folderOnly);
  TConsoleSettings settings;
  if (!ParseCommandLine(folderOnly, folderOnlyStreams, {parameters.begin(), folderEnd}, settings)
           .Proceed) {
    Check(os.Out == folderOnly.Out, "the folder's error changed with the switches after it");
    return;
  }
  const NativeString fault = FirstFault(parameters);
  Check(!fault.empty() && os.Out.find(fault) != NativeString::npos,
        "a good folder was refused, yet not for the first switch not understood");
}

void CheckAccepted(const TFuzzPlatform& os, const std::vector<NativeString>& parameters,
                   const TConsoleSettings& settings) {
  Check(os.Out.empty(), "an accepted command line printed something");
  Check(Answer(parameters).empty(), "an answering switch let the run go on");
  Check(FirstFault(parameters).empty(), "a switch not understood was accepted");
  const NativeString& root = settings.Walk.RootFolder;
  Check(!root.empty() && root.back() == '/' && TFuzzPlatform().FolderExists(root) &&
            TFuzzPlatform().CheckFileSystemRoot(root) == rcOther,
        "the folder accepted is no folder, or the root");
  CheckFieldsHoldTheNumbers(parameters, settings);
}

// A stop without an error prints what the first answering switch prints, and nothing without one
// (no parameters at all).
void CheckStopped(const TFuzzPlatform& os, const std::vector<NativeString>& parameters) {
  const NativeString answer = Answer(parameters);
  Check(os.Out == answer && (!answer.empty() || parameters.empty()),
        "a stop without an error printed other than the first answer asked for");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<NativeString> parameters = SplitParameters(data, size);
  TFuzzPlatform os;
  TStandardStreams streams(os);
  TConsoleSettings settings;
  const TParseResult result = ParseCommandLine(os, streams, parameters, settings);
  Check(os.Err.empty(), "the command line wrote to standard error");
  if (result.Proceed) {
    Check(result.ExitCode == ecSuccess, "an accepted command line has an error code");
    CheckAccepted(os, parameters, settings);
  } else if (result.ExitCode == ecUsageError) {
    CheckError(os, parameters);
  } else {
    Check(result.ExitCode == ecSuccess, "the command line ended with a code other than 0 or 2");
    CheckStopped(os, parameters);
  }
  return 0;
}
