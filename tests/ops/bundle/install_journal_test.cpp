/*
 * Exercises the small record an install keeps about its progress on disk: it is written, read
 * back, overwritten and removed inside a temporary folder. The record pairs a bundle identity with
 * three numbers, and a reader must get either the whole record or none. The last test fixes what
 * makes two identities differ, so that a record can be matched to its bundle.
 */
#include "ops/bundle/install_journal.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

using namespace zup;

namespace {

BundleTable TwoLines() {
  BundleTable t;
  UpdateEntry a, b;
  a.text = "A              2             650";
  b.text = "B              1             320";
  t.entries = {a, b};
  return t;
}

}  // namespace

TEST(InstallJournal, EachWriteReplacesTheLastAndReadsBackWhole) {
  fixture::TempDir d;
  // The target's own folder is dropped: its base name, with a dot before and .install after it, is
  // placed in the given directory.
  const std::string path = InstallJournalPath(d.path(), "/some/where/DIST.CDE");
  EXPECT_EQ(path, d.At(".DIST.CDE.install"));
  EXPECT_FALSE(ReadInstallJournal(path));
  const InstallJournal first{BundleIdentity(970, TwoLines(), "entries"), 0, 0, 0};
  // 123456789012 does not fit in 32 bits, so a narrower field on the way to disk or back would
  // show.
  const InstallJournal second{first.bundle, 1, 123456789012ull, 78};
  {
    InstallJournalFile j(path);
    ASSERT_TRUE(j.Write(first).ok());
    // Read through the path while j is still open, so a write must be visible before the object is
    // destroyed.
    EXPECT_EQ(ReadInstallJournal(path), first);
    ASSERT_TRUE(j.Write(second).ok());
    EXPECT_EQ(ReadInstallJournal(path), second);
  }
  // A later try writes over it in place; anything else there is replaced.
  {
    InstallJournalFile j(path);
    const InstallJournal third{first.bundle, 2, 5, 6};
    ASSERT_TRUE(j.Write(third).ok());
    EXPECT_EQ(ReadInstallJournal(path), third);
  }
  d.Write(".DIST.CDE.install", std::string(300, 'x'));
  {
    InstallJournalFile j(path);
    ASSERT_TRUE(j.Write(second).ok());
    EXPECT_EQ(ReadInstallJournal(path), second);
    ASSERT_TRUE(j.Remove().ok());
  }
  EXPECT_FALSE(d.Exists(".DIST.CDE.install"));
}

TEST(InstallJournal, AnythingButAWholeJournalIsNone) {
  fixture::TempDir d;
  const std::string path = d.At(".DIST.CDE.install");
  {
    InstallJournalFile j(path);
    ASSERT_TRUE(j.Write({BundleIdentity(970, TwoLines(), "entries"), 1, 650, 156}).ok());
  }
  const std::string whole = d.Read(".DIST.CDE.install");
  ASSERT_TRUE(ReadInstallJournal(path));
  // Stops one short of the full length, because the full text is the one that does read. Cut 0 is
  // an empty file.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    d.Write(".DIST.CDE.install", whole.substr(0, cut));
    EXPECT_FALSE(ReadInstallJournal(path)) << cut;
  }
  for (const std::size_t at :
       {std::size_t{0}, whole.size() - 30, whole.size() - 3, whole.size() - 1}) {
    std::string damaged = whole;
    damaged[at] = '#';
    d.Write(".DIST.CDE.install", damaged);
    EXPECT_FALSE(ReadInstallJournal(path)) << at;
  }
  d.Write(".DIST.CDE.install", whole + std::string(5000, ' '));
  EXPECT_FALSE(ReadInstallJournal(path));
  d.Mkdir("folder.install");
  EXPECT_FALSE(ReadInstallJournal(d.At("folder.install")));
}

TEST(InstallJournal, TheIdentityTellsBundlesApartByTheirSizeLinesAndEntries) {
  const std::string base = BundleIdentity(970, TwoLines(), "entries");
  EXPECT_EQ(BundleIdentity(970, TwoLines(), "entries"), base);
  EXPECT_NE(BundleIdentity(971, TwoLines(), "entries"), base);
  EXPECT_NE(BundleIdentity(970, TwoLines(), "entrieS"), base);
  BundleTable other = TwoLines();
  other.entries[1].text[0] = 'C';
  EXPECT_NE(BundleIdentity(970, other, "entries"), base);
  other = TwoLines();
  std::swap(other.entries[0], other.entries[1]);
  EXPECT_NE(BundleIdentity(970, other, "entries"), base);
}
