// A folder open as the walk holds one: the named folder opened by its path, then each folder
// below it through its parent's listing, so that its entries are reached as the walk reaches them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/platform.h"
#include "support/temp_tree.h"

class TListedFolder {
public:
  // `named`: the named folder's path, ending in the separator; `below`: the names of the folders
  // from there down to the one listed (none: the named folder itself).
  TListedFolder(TPlatform& os, const NativeString& named, const std::vector<NativeString>& below)
      : FPath(named) {
    TListingOutcome result;
    FLevels.push_back(os.OpenListing(RefTo(named), result));
    for (const NativeString& name : below) {
      if (!FLevels.back()) break;
      const NativeString above = FPath;
      FLevels.push_back(os.OpenListing(TEntryRef::InFolder(Last(), name, above), result));
      FPath += name + kPathSeparator;
    }
    EXPECT_TRUE(FLevels.back()) << "the folder cannot be listed";
  }

  // An entry of the folder, listed as a file.
  TEntryRef File(const NativeString& name) const {
    return TEntryRef::InFolder(Last(), name, FPath, true);
  }
  // The folder's entries that are no folders.
  std::vector<NativeString> FileNames() {
    std::vector<NativeString> names;
    for (TEntry entry; FLevels.back() && FLevels.back()->Next(entry);)
      if (!entry.IsFolder) names.push_back(entry.Name);
    return names;
  }

private:
  const TListing* Last() const { return FLevels.back().get(); }

  NativeString FPath;
  std::vector<std::unique_ptr<TListing>> FLevels;
};
