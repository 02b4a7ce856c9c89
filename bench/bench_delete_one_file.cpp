// Deletes every file directly in a folder, one DeleteOneFile call per file, standard method.
#include <cstdio>

#include "delete_one_file.h"
#include "folders.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  TPlatform& os = DefaultPlatform();
  const NativeString folder = AddTrailingBackslash(argv[1]);
  TListingOpen opened = loFailed;
  std::unique_ptr<TListing> listing = os.OpenListing(TEntryRef{nullptr, folder, folder}, opened);
  if (!listing) return 1;
  unsigned deleted = 0;
  unsigned failed = 0;
  for (TEntry entry; listing->Next(entry);) {
    if (entry.IsFolder) continue;
    const TEntryRef file{listing.get(), entry.Name, folder + entry.Name, true};
    const TDeleteResult result = DeleteOneFile(os, file, TDeleteWay{}).Result;
    if (result == drDeleted) ++deleted;
    else if (result == drFailed) ++failed;
  }
  std::printf("deleted %u, failed %u\n", deleted, failed);
  return failed == 0 ? 0 : 3;
}
