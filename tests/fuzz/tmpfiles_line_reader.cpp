#include "fuzz/tmpfiles_line_reader.h"

#include <cstddef>
#include <vector>

namespace {

// Longer paths tmpfiles refuses as too long (PATH_MAX - 1, after specifiers are expanded).
constexpr std::size_t kLongestPath = 4095;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Fields as tmpfiles splits them: at blanks outside quotes; a single or double quote opens a
// quoted stretch anywhere in a field, and the same quote closes it. Nothing for an escape (not
// modelled) or a quote left open (tmpfiles refuses the line).
std::optional<std::vector<std::string>> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  for (std::size_t i = 0;;) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return fields;
    std::string field;
    char quote = 0;
    for (; i < text.size() && (quote != 0 || !IsBlank(text[i])); ++i) {
      const char c = text[i];
      if (c == '\\') return std::nullopt;
      if (quote != 0 && c == quote) quote = 0;
      else if (quote == 0 && (c == '"' || c == '\'')) quote = c;
      else field += c;
    }
    if (quote != 0) return std::nullopt;
    fields.push_back(field);
  }
}

// "%%" is "%"; any other specifier would be replaced by something of the system's.
std::optional<std::string> ExpandSpecifiers(const std::string& field) {
  std::string path;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '%' && (i + 1 == field.size() || field[++i] != '%')) return std::nullopt;
    path += field[i];
  }
  return path;
}

// Removal lines go through glob(3) with brace expansion: these make a pattern of a path.
bool IsPattern(const std::string& path) {
  return path.find_first_of("*?[{\\") != std::string::npos;
}

}  // namespace

std::optional<std::string> ReadBootRemovalPath(const std::string& line) {
  // tmpfiles ends a line at LF, CR or NUL.
  if (line.empty() || line.back() != '\n' ||
      line.find_first_of(std::string("\n\r\0", 3)) != line.size() - 1)
    return std::nullopt;
  const std::size_t first = line.find_first_not_of(" \t\n");
  if (first == std::string::npos || line[first] == '#') return std::nullopt;
  const std::optional<std::vector<std::string>> fields = SplitFields(line);
  if (!fields || fields->size() != 2 || (*fields)[0] != "r!") return std::nullopt;
  const std::optional<std::string> path = ExpandSpecifiers((*fields)[1]);
  if (!path || path->empty() || path->front() != '/' || path->size() > kLongestPath ||
      IsPattern(*path))
    return std::nullopt;
  return path;
}
