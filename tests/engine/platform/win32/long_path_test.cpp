// Windows only: the `\\?\` form every file call is handed, and the plain form the shell gets.
#include "platform/win32/long_path.h"

#include <gtest/gtest.h>

#include "support/row_name.h"

namespace {

// Fixed anchors, so that the rows do not depend on the current folders of this process.
NativeString FixedAnchor(const NativeString& anchor) {
  // "sub\a." is resolved against the answer to ".", giving "\\?\D:\work\now\sub\a.".
  if (anchor == L".") return L"D:\\work\\now";
  if (anchor == L"\\") return L"D:\\";
  // A drive without a backslash stands for that drive's own current folder. It differs from the
  // "." answer, so "E:sub\f " resolved against the wrong one would fail its row.
  if (anchor == L"E:") return L"E:\\elsewhere";
  // A drive's folder may lie on a share: "F:f" must then come out under "\\?\UNC\", with the two
  // leading backslashes replaced by that prefix.
  if (anchor == L"F:") return L"\\\\server\\share\\mapped";
  // Empty means that the anchor cannot be resolved, as for "G:f", whose expected result is empty
  // too.
  return NativeString();
}

NativeString NoAnchor(const NativeString&) { return NativeString(); }

struct TLongCase {
  const char* Label;
  NativeString Path;
  NativeString Expected;
};

class LongPathTest : public ::testing::TestWithParam<TLongCase> {};

TEST_P(LongPathTest, GivesTheFullPrefixedFormKeepingEveryName) {
  EXPECT_EQ(LongPath(GetParam().Path, FixedAnchor), GetParam().Expected);
}

// With "C:\" this makes 303 characters, beyond the 260 of MAX_PATH. A single name of 300 is also
// more than NTFS can store, so the row tests text alone and needs no such file.
const NativeString kDeepName(300, L'n');

// Windows does not normalise a path behind "\\?\", so slashes, "." and ".." must be settled before
// the prefix goes on: "C:\data\.\sub\..\f" loses ".", then ".." takes "sub" away, leaving
// "C:\data\f". Extra ".." stop at the drive root, or at the share of a UNC path. Input that
// already has a prefix comes back unchanged, even with ".." in it. In the OtherScripts row a hex
// escape runs on over any hex digit, so the character after it must not be one.
INSTANTIATE_TEST_SUITE_P(Forms, LongPathTest, ::testing::Values(
    TLongCase{"DriveAbsolute", L"C:\\data\\f.txt", L"\\\\?\\C:\\data\\f.txt"},
    TLongCase{"DriveRoot", L"C:\\", L"\\\\?\\C:\\"},
    TLongCase{"TrailingSeparatorKept", L"C:\\data\\", L"\\\\?\\C:\\data\\"},
    TLongCase{"TrailingDotKept", L"C:\\data\\a.", L"\\\\?\\C:\\data\\a."},
    TLongCase{"TrailingBlankKept", L"C:\\data\\a ", L"\\\\?\\C:\\data\\a "},
    TLongCase{"DottedFolderKept", L"C:\\x.\\y \\f", L"\\\\?\\C:\\x.\\y \\f"},
    TLongCase{"ThreeDotsIsAName", L"C:\\data\\...", L"\\\\?\\C:\\data\\..."},
    TLongCase{"DeviceNameKept", L"C:\\data\\nul", L"\\\\?\\C:\\data\\nul"},
    TLongCase{"OtherScripts", L"C:\\\x0434\\caf\x00e9 ", L"\\\\?\\C:\\\x0434\\caf\x00e9 "},
    TLongCase{"LongerThanMaxPath", L"C:\\" + kDeepName, L"\\\\?\\C:\\" + kDeepName},
    TLongCase{"SlashesAndRunsMadeOne", L"C:/data//sub\\\\f", L"\\\\?\\C:\\data\\sub\\f"},
    TLongCase{"DotAndDotDotApplied", L"C:\\data\\.\\sub\\..\\f", L"\\\\?\\C:\\data\\f"},
    TLongCase{"DotDotStopsAtTheRoot", L"C:\\..\\..\\f", L"\\\\?\\C:\\f"},
    TLongCase{"Unc", L"\\\\server\\share\\dir\\f.", L"\\\\?\\UNC\\server\\share\\dir\\f."},
    TLongCase{"UncDotDotStopsAtShare", L"\\\\srv\\sh\\..\\f", L"\\\\?\\UNC\\srv\\sh\\f"},
    TLongCase{"Relative", L"sub\\a.", L"\\\\?\\D:\\work\\now\\sub\\a."},
    TLongCase{"RelativeDot", L".", L"\\\\?\\D:\\work\\now"},
    TLongCase{"RelativeParent", L"..\\b ", L"\\\\?\\D:\\work\\b "},
    TLongCase{"DriveRelative", L"E:sub\\f ", L"\\\\?\\E:\\elsewhere\\sub\\f "},
    TLongCase{"DriveRelativeOnUnc", L"F:f", L"\\\\?\\UNC\\server\\share\\mapped\\f"},
    TLongCase{"Rooted", L"\\top\\f", L"\\\\?\\D:\\top\\f"},
    TLongCase{"UnresolvedAnchor", L"G:f", L""},
    TLongCase{"Empty", L"", L""},
    TLongCase{"AlreadyLong", L"\\\\?\\C:\\x\\..\\a.", L"\\\\?\\C:\\x\\..\\a."},
    TLongCase{"AlreadyUnc", L"\\\\?\\UNC\\s\\sh\\f", L"\\\\?\\UNC\\s\\sh\\f"},
    TLongCase{"Device", L"\\\\.\\C:", L"\\\\.\\C:"},
    TLongCase{"NtForm", L"\\??\\C:\\f", L"\\??\\C:\\f"}),
    TRowLabel());

// Without a folder to start from, the result must be empty rather than a prefixed "sub\f", which
// Windows would not resolve against the current folder.
TEST(LongPathAnchorTest, ARelativePathWithoutAnchorIsEmpty) {
  EXPECT_EQ(LongPath(L"sub\\f", NoAnchor), L"");
}

TEST(LongPathAnchorTest, TheSystemAnchorIsTheCurrentFolder) {
  const NativeString current = SystemFullPath(L".");
  ASSERT_FALSE(current.empty());
  // LongPath gets no anchor argument here, so its default is what is tested. The final dot must
  // survive, which it would not if the joined path went through the system's own normalisation.
  // The expected text presumes a current folder that does not end in a backslash.
  EXPECT_EQ(PlainPath(LongPath(L"sub\\a.")), current + L"\\sub\\a.");
}

struct TReadCase {
  const char* Label;
  NativeString Path;
  // Empty where nothing is left of the last name.
  NativeString Read;
};

class PathAsReadTest : public ::testing::TestWithParam<TReadCase> {};

TEST_P(PathAsReadTest, DropsOnlyTheEndOfAPlainPathsLastName) {
  EXPECT_EQ(PathAsRead(GetParam().Path), GetParam().Read);
}

// Dots and blanks are cut from the end until another character is met: "tree. . " becomes "tree".
// If that uses up the whole name the result is empty, since "C:\data\..." would otherwise shrink
// to "C:\data\" and mean the folder itself. An exact "." or ".." is kept, but ".. " is not. After
// a final separator there is no last name to cut, so "tree \" keeps its blank.
INSTANTIATE_TEST_SUITE_P(Forms, PathAsReadTest, ::testing::Values(
    TReadCase{"Plain", L"C:\\data\\tree", L"C:\\data\\tree"},
    TReadCase{"TrailingBlank", L"C:\\data\\tree ", L"C:\\data\\tree"},
    TReadCase{"TrailingDotsAndBlanks", L"C:\\data\\tree. . ", L"C:\\data\\tree"},
    TReadCase{"LeadingBlankKept", L" lead", L" lead"},
    TReadCase{"LeadingBlankOfTheLastNameKept", L"C:\\data\\ lead ", L"C:\\data\\ lead"},
    TReadCase{"ControlCharactersKept", L"\ttree\r", L"\ttree\r"},
    TReadCase{"FinalSeparatorKeepsTheBlank", L"C:\\data\\tree \\", L"C:\\data\\tree \\"},
    TReadCase{"FinalSlashKeepsTheDot", L"C:/data/tree./", L"C:/data/tree./"},
    TReadCase{"EarlierNamesKept", L"C:\\x \\y.\\z", L"C:\\x \\y.\\z"},
    TReadCase{"DotKept", L"C:\\data\\.", L"C:\\data\\."},
    TReadCase{"DotDotKept", L"..", L".."},
    TReadCase{"DriveRelative", L"C:tree .", L"C:tree"},
    TReadCase{"DriveAlone", L"C:", L"C:"},
    TReadCase{"Unc", L"\\\\server\\share\\tree ", L"\\\\server\\share\\tree"},
    TReadCase{"StreamColonIsNoDrive", L"C:\\data\\f:s ", L"C:\\data\\f:s"},
    TReadCase{"BlanksOnly", L"C:\\data\\ ", L""},
    TReadCase{"DotsOnly", L"C:\\data\\...", L""},
    TReadCase{"DotDotAndBlank", L"C:\\data\\.. ", L""},
    TReadCase{"DriveAndBlank", L"C: ", L""},
    TReadCase{"Empty", L"", L""},
    TReadCase{"LongKeepsEverything", L"\\\\?\\C:\\data\\tree .", L"\\\\?\\C:\\data\\tree ."},
    TReadCase{"NtFormKeepsEverything", L"\\??\\C:\\tree ", L"\\??\\C:\\tree "},
    TReadCase{"DeviceKeepsEverything", L"\\\\.\\C:\\tree ", L"\\\\.\\C:\\tree "}),
    TRowLabel());

struct TPlainCase {
  const char* Label;
  NativeString LongForm;
  NativeString Expected;
};

class PlainPathTest : public ::testing::TestWithParam<TPlainCase> {};

TEST_P(PlainPathTest, DropsThePrefix) {
  EXPECT_EQ(PlainPath(GetParam().LongForm), GetParam().Expected);
}

// For a share, "\\?\UNC\" turns back into two backslashes. The dot of "a." stays, as the prefix
// alone is removed. Device and NT forms have no plain equivalent here and give an empty path.
INSTANTIATE_TEST_SUITE_P(Forms, PlainPathTest, ::testing::Values(
    TPlainCase{"Drive", L"\\\\?\\C:\\data\\a.", L"C:\\data\\a."},
    TPlainCase{"Unc", L"\\\\?\\UNC\\server\\share\\f", L"\\\\server\\share\\f"},
    TPlainCase{"Device", L"\\\\.\\C:", L""},
    TPlainCase{"NtForm", L"\\??\\C:\\f", L""}),
    TRowLabel());

}  // namespace
