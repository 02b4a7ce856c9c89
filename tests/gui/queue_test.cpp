// The queue's own rules, on a bare list view: one row per folder whatever its letter case, and
// the folder that a dropped name stands for.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

#include <string>

#include "queue.h"
#include "support/row_name.h"
#include "support/temp_tree.h"
#include "support/test_platform.h"

// Adds folders to an off-screen tree widget through QueueFolder and checks the rows, the return
// values and the positions FindQueuedFolder gives, then puts real paths from a temporary tree
// through DroppedFolderCandidate. The two halves meet at the final separator: the queue compares
// captions as given, while the candidate step strips it. PrintTo makes failed QString comparisons
// readable, and stays outside the unnamed namespace because googletest finds it by
// argument-dependent lookup in QString's own namespace.
static void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

// A new QPixmap holds undefined pixels until filled. The real size makes the icon non-null, which
// the icon check on the appended row relies on.
QIcon SomeIcon() {
  QPixmap picture(16, 16);
  picture.fill(Qt::yellow);
  return QIcon(picture);
}

QStringList Captions(const QTreeWidget& lv) {
  QStringList captions;
  for (int row = 0; row < lv.topLevelItemCount(); ++row)
    captions.append(lv.topLevelItem(row)->text(qcFolder));
  return captions;
}

TEST(QueueFolderTest, AppendsARowThatIsQueuedWithNoCountsYet) {
  QTreeWidget lv;
  lv.setColumnCount(4);
  EXPECT_TRUE(QueueFolder(lv, QStringLiteral("/data/Photos"), SomeIcon()));
  // ASSERT rather than EXPECT: with no row, topLevelItem(0) is null and the lines below would
  // dereference it.
  ASSERT_EQ(lv.topLevelItemCount(), 1);
  const QTreeWidgetItem* row = lv.topLevelItem(0);
  EXPECT_EQ(row->text(qcFolder), QStringLiteral("/data/Photos"));
  EXPECT_EQ(row->text(qcStatus), QStringLiteral("Queued..."));
  EXPECT_EQ(row->text(qcFilesDeleted), QStringLiteral("-"));
  EXPECT_EQ(row->text(qcElapsedTime), QStringLiteral("-"));
  EXPECT_FALSE(row->icon(qcFolder).isNull());
}

TEST(QueueFolderTest, RowsStayInTheOrderAdded) {
  QTreeWidget lv;
  lv.setColumnCount(4);
  // Deliberately unsorted, so a list that sorted itself would give /a, /b, /c and fail.
  for (const char* folder : {"/b", "/a", "/c"})
    QueueFolder(lv, QString::fromLatin1(folder), SomeIcon());
  EXPECT_EQ(Captions(lv),
            (QStringList{QStringLiteral("/b"), QStringLiteral("/a"), QStringLiteral("/c")}));
}

struct TDuplicateCase {
  std::string Label;
  QString Second;
  bool Appended;
};

class QueueDuplicateTest : public ::testing::TestWithParam<TDuplicateCase> {};

// Checks the result and the row count together, so a refusal that still added a row fails too.
TEST_P(QueueDuplicateTest, ComparesWholeCaptionsIgnoringLetterCase) {
  QTreeWidget lv;
  lv.setColumnCount(4);
  QueueFolder(lv, QStringLiteral("/data/Photos"), SomeIcon());
  EXPECT_EQ(QueueFolder(lv, GetParam().Second, SomeIcon()), GetParam().Appended);
  EXPECT_EQ(lv.topLevelItemCount(), GetParam().Appended ? 2 : 1);
}

// "/data/Photos/" counts as a new folder here, since QueueFolder does not trim its caption. The
// labels become part of the test names, so they must be unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Captions, QueueDuplicateTest,
    ::testing::Values(TDuplicateCase{"SamePath", QStringLiteral("/data/Photos"), false},
                      TDuplicateCase{"OtherLetterCase", QStringLiteral("/DATA/photos"), false},
                      TDuplicateCase{"WithFinalSeparator", QStringLiteral("/data/Photos/"), true},
                      TDuplicateCase{"Prefix", QStringLiteral("/data/Photo"), true},
                      TDuplicateCase{"Longer", QStringLiteral("/data/Photos2"), true}),
    TRowLabel());

// Positions count from 0, so "/B" finds "/b" at 1, and a miss needs -1 because 0 is a real row.
TEST(FindQueuedFolderTest, GivesTheRowPositionOrMinusOne) {
  QTreeWidget lv;
  lv.setColumnCount(4);
  QueueFolder(lv, QStringLiteral("/a"), SomeIcon());
  QueueFolder(lv, QStringLiteral("/b"), SomeIcon());
  EXPECT_EQ(FindQueuedFolder(lv, QStringLiteral("/B")), 1);
  EXPECT_EQ(FindQueuedFolder(lv, QStringLiteral("/c")), -1);
}

// googletest builds a new fixture for each test, so no test sees another's files.
class DroppedFolderTest : public ::testing::Test {
protected:
  QString Path(const std::string& relative) const {
    return QString::fromStdString(FTree.Path(relative));
  }
  std::optional<QString> Candidate(const QString& name) const {
    return DroppedFolderCandidate(TestPlatform(), name);
  }
  TTempTree FTree;
};

TEST_F(DroppedFolderTest, AFolderStandsForItself) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos")), Path("photos"));
}

TEST_F(DroppedFolderTest, AFolderLosesItsFinalSeparator) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos") + QLatin1Char('/')), Path("photos"));
}

TEST_F(DroppedFolderTest, AFileStandsForTheFolderThatHoldsIt) {
  FTree.WriteFile("photos/cat.jpg");
  EXPECT_EQ(Candidate(Path("photos/cat.jpg")), Path("photos"));
}

TEST_F(DroppedFolderTest, ANameInAMissingFolderStandsForNothing) {
  EXPECT_EQ(Candidate(Path("gone/cat.jpg")), std::nullopt);
}

// Unlike the missing-folder case, the parent exists here, and falling back to it would queue a
// folder nobody dropped.
TEST_F(DroppedFolderTest, AVanishedNameNeverQueuesTheFolderAroundIt) {
  FTree.MakeFolder("photos");
  EXPECT_EQ(Candidate(Path("photos/gone.jpg")), std::nullopt);
  EXPECT_EQ(Candidate(Path("photos/vanished-folder")), std::nullopt);
}

// Stripping the separator here would leave an empty path.
TEST_F(DroppedFolderTest, TheRootKeepsItsSeparator) {
  EXPECT_EQ(Candidate(QStringLiteral("/")), QStringLiteral("/"));
}

TEST_F(DroppedFolderTest, AFileNameThatIsNotValidTextStillGivesItsFolder) {
  // 0xE9 opens a three-byte UTF-8 sequence, but "." cannot continue it.
  const std::string raw = "photos/caf\xe9.jpg";  // Latin-1 bytes, not UTF-8
  FTree.WriteFile(raw);
  const QString name = QFile::decodeName(QByteArray::fromStdString(FTree.Path(raw)));
  EXPECT_EQ(Candidate(name), Path("photos"));
}

}  // namespace
