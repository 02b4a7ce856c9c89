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
  void WriteStandardOutput(const NativeString& text) override { Out += text; }
  void WriteStandardError(const NativeString& text) override { Err += text; }

  NativeString Out;
  NativeString Err;
};

const std::vector<TSwitchInfo>& Switches() {
  static const std::vector<TSwitchInfo> switches = KnownSwitches();
  return switches;
}

// What `print` writes on standard output.
NativeString Printed(void (*print)(TPlatform&)) {
  TFuzzPlatform os;
  print(os);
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

// The first switch whose number does not fit its field, or null. A switch at the end reads "".
const TSwitchInfo* FirstNumberOutOfRange(const std::vector<NativeString>& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const TSwitchInfo* option = FindSwitch(parameters[i]);
    if (option == nullptr || option->Largest == 0) continue;
    const std::optional<std::uint64_t> number =
        ReadNumber(i + 1 < parameters.size() ? parameters[i + 1] : NativeString());
    if (!number || *number > option->Largest) return option;
  }
  return nullptr;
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
  return true;
}

// The last number given to each switch (the one that counts) arrived in its field uncut.
void CheckFieldsHoldTheNumbers(const std::vector<NativeString>& parameters,
                               const TConsoleSettings& settings) {
  for (const TSwitchInfo& option : Switches()) {
    if (option.Largest == 0) continue;
    for (std::size_t i = parameters.size(); i-- > 0;) {
      if (AsciiLowerText(parameters[i]) != option.Name) continue;
      const NativeString argument = i + 1 < parameters.size() ? parameters[i + 1] : NativeString();
      Check(FieldHolds(option.Name, settings, ReadNumber(argument).value_or(0)),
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
  // The folder is judged first, on its own; after a good one only a number can be refused.
  const auto folderEnd = parameters.begin() + std::min<std::ptrdiff_t>(2, parameters.size());
  TFuzzPlatform folderOnly;
  TConsoleSettings settings;
  if (!ParseCommandLine(folderOnly, {parameters.begin(), folderEnd}, settings).Proceed) {
    Check(os.Out == folderOnly.Out, "the folder's error changed with the switches after it");
    return;
  }
  const TSwitchInfo* outOfRange = FirstNumberOutOfRange(parameters);
  Check(outOfRange != nullptr && os.Out.find(outOfRange->Name) != NativeString::npos,
        "a good folder was refused, yet no number fell outside its field");
}

void CheckAccepted(const TFuzzPlatform& os, const std::vector<NativeString>& parameters,
                   const TConsoleSettings& settings) {
  Check(os.Out.empty(), "an accepted command line printed something");
  Check(FirstNumberOutOfRange(parameters) == nullptr, "a number beyond its field was accepted");
  const NativeString& root = settings.Walk.RootFolder;
  Check(!root.empty() && root.back() == '/' && TFuzzPlatform().FolderExists(root) &&
            TFuzzPlatform().CheckFileSystemRoot(root) == rcOther,
        "the folder accepted is no folder, or the root");
  CheckFieldsHoldTheNumbers(parameters, settings);
}

// A stop without an error prints the usage screen or the version for their spellings (the fuzz
// build is Linux's, with the GNU ones), and nothing otherwise.
void CheckStopped(const TFuzzPlatform& os, const std::vector<NativeString>& parameters) {
  const NativeString first = parameters.empty() ? NativeString() : AsciiLowerText(parameters[0]);
  const bool usage = first == "/?" || first == "/help" || first == "--help" || first == "-h";
  const bool version = first == "/version" || first == "--version";
  Check(os.Out == (usage ? UsageText() : version ? VersionText() : NativeString()),
        "a stop without an error printed other than the usage screen or the version");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<NativeString> parameters = SplitParameters(data, size);
  TFuzzPlatform os;
  TConsoleSettings settings;
  const TParseResult result = ParseCommandLine(os, parameters, settings);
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
