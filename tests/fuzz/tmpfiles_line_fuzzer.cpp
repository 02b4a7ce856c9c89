// The builder of restart-deletion lines. Input: a path, tried as it is and, when it is relative,
// with a "/" before it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/tmpfiles_line_reader.h"
#include "platform/posix/tmpfiles_schedule.h"

namespace {

// The builder refuses the path, or gives one line that tmpfiles reads back as exactly this path.
void CheckRemovalLine(const std::string& path) {
  const std::optional<std::string> line = TmpfilesRemovalLine(path);
  if (!line) return;
  Check(ReadBootRemovalPath(*line) == path, "tmpfiles would read the line as another path");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);
  CheckRemovalLine(path);
  if (path.empty() || path.front() != '/') CheckRemovalLine("/" + path);
  return 0;
}
