// A row of the tables of where a program's reports go: the folder made of a data folder.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"
#include "support/native_text.h"

struct TReportFolderCase {
  const char* Label;
  NativeString (*Folder)(const NativeString&);
  std::string DataFolder;
  std::string Expected;
};

class TReportFolderTest : public ::testing::TestWithParam<TReportFolderCase> {
protected:
  static void ExpectFolder() {
    EXPECT_EQ(GetParam().Folder(Native(GetParam().DataFolder)), Native(GetParam().Expected));
  }
};
