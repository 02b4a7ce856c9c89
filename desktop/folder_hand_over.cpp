#include "folder_hand_over.h"

#include <cstdint>
#include <type_traits>

namespace {

constexpr std::string_view kMagic = "QXHO";
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kUnitBytes = sizeof(NativeChar);
using TUnit = std::make_unsigned_t<NativeChar>;

void AppendLength(std::string& bytes, std::uint32_t length) {
  for (std::size_t i = 0; i < kLengthBytes; ++i) bytes += static_cast<char>((length >> (8 * i)) & 0xFF);
}

// Read at `at`, which the caller has checked holds four bytes.
std::uint32_t LengthAt(std::string_view bytes, std::size_t at) {
  std::uint32_t length = 0;
  for (std::size_t i = 0; i < kLengthBytes; ++i)
    length |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return length;
}

void AppendUnit(std::string& bytes, NativeChar unit) {
  const auto value = static_cast<TUnit>(unit);
  for (std::size_t i = 0; i < kUnitBytes; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

NativeChar UnitAt(std::string_view bytes, std::size_t at) {
  unsigned value = 0;
  for (std::size_t i = 0; i < kUnitBytes; ++i)
    value |= unsigned{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return static_cast<NativeChar>(static_cast<TUnit>(value));
}

// The folders of a payload whose length is known to be whole; false when its lengths do not add
// up to exactly its size.
bool ReadFolders(std::string_view payload, std::vector<NativeString>& folders) {
  std::size_t at = 0;
  while (at < payload.size()) {
    if (payload.size() - at < kLengthBytes) return false;
    const std::uint64_t units = LengthAt(payload, at);
    at += kLengthBytes;
    if (units * kUnitBytes > payload.size() - at) return false;
    NativeString folder;
    folder.reserve(static_cast<std::size_t>(units));
    for (std::uint64_t unit = 0; unit < units; ++unit, at += kUnitBytes) folder += UnitAt(payload, at);
    folders.push_back(std::move(folder));
  }
  return true;
}

}  // namespace

std::vector<NativeString> StartFolders(TPlatform& os, const std::vector<NativeString>& parameters) {
  std::vector<NativeString> folders;
  for (const NativeString& parameter : parameters) {
    if (parameter.empty()) continue;  // made absolute, it would name the current folder
    NativeString absolute = os.AbsolutePath(parameter);
    if (!absolute.empty()) folders.push_back(std::move(absolute));
  }
  return folders;
}

std::string FolderHandOverMessage(const std::vector<NativeString>& folders) {
  std::string payload;
  for (const NativeString& folder : folders) {
    AppendLength(payload, static_cast<std::uint32_t>(folder.size()));
    for (NativeChar unit : folder) AppendUnit(payload, unit);
  }
  std::string message(kMagic);
  AppendLength(message, static_cast<std::uint32_t>(payload.size()));
  return message + payload;
}

TFolderHandOver ReadFolderHandOver(std::string_view bytes) {
  const std::size_t head = kMagic.size() + kLengthBytes;
  const std::string_view magic = bytes.substr(0, kMagic.size());
  if (magic != kMagic.substr(0, magic.size())) return {hrInvalid, {}};
  if (bytes.size() < head) return {hrIncomplete, {}};
  const std::size_t length = LengthAt(bytes, kMagic.size());
  if (length > kMaxHandOverBytes - head) return {hrInvalid, {}};
  if (bytes.size() < head + length) return {hrIncomplete, {}};
  TFolderHandOver handOver{hrComplete, {}};
  if (bytes.size() > head + length || !ReadFolders(bytes.substr(head, length), handOver.Folders))
    return {hrInvalid, {}};
  return handOver;
}

NativeString HandOverRefusal() {
  return NTEXT("Quellix is emptying folders now, so the folders were not added to its list. Add "
               "them again once it has finished.");
}
