// Securely deletes one file with the given pass count.
#include <cstdio>
#include <cstdlib>

#include "secure_delete.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <file> <passes>\n", argv[0]);
    return 2;
  }
  const NativeString path = argv[1];
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, so "a.txt" stays whole, while
  // "/tmp/a.txt" gives "a.txt".
  const NativeString name = path.substr(path.rfind('/') + 1);
  return SecureDeleteFile(DefaultPlatform(), TEntryRef{nullptr, name, path},
                          std::atoi(argv[2]))
             ? 0
             : 1;
}
