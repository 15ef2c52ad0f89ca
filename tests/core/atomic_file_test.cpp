#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/packet_writer.h"
#include "support/fixtures.h"

using namespace zup;

namespace {

std::size_t Entries(const fixture::TempDir& d) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(d.path()),
                                                std::filesystem::directory_iterator()));
}

#ifdef _WIN32
// Windows limits no process's file size: nothing stands in for a full disk.
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() GTEST_SKIP() << "no file size limit on Windows"
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t) {}
};
#else
#define SKIP_WITHOUT_FILE_SIZE_LIMIT() static_cast<void>(0)
// Files larger than `bytes` cannot be written while it lives: a write past
// the limit fails with EFBIG, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int);
};
#endif

// An append as a writer makes it: under the packet's lock.
Status Append(const std::string& packetPath, std::string_view bytes, std::string_view entry,
              std::uint64_t* before = nullptr) {
  Result<PacketChange> change = PacketChange::Begin(packetPath);
  if (!change) return change.failure();
  return AppendToPacket(*change, bytes, entry, before);
}

}  // namespace

TEST(AtomicFile, ReplacesTheTargetWholeAndKeepsItsPermissions) {
  fixture::TempDir d;
  const std::string p = d.Write("f", "old");
#ifndef _WIN32  // no POSIX permissions there
  ::chmod(p.c_str(), 0640);
#endif
  ASSERT_TRUE(WriteFileAtomically(p, "new bytes").ok());
  EXPECT_EQ(d.Read("f"), "new bytes");
#ifndef _WIN32
  struct stat st {};
  ::stat(p.c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
#endif
  EXPECT_EQ(Entries(d), 1u);

  const Status bad = WriteFileAtomically(d.At("no/such/folder/f"), "x");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.failure().detail.find("No such file or directory"), std::string::npos);
}

TEST(AtomicFile, AFailedWriteOfTheTargetLeavesItsOldBytesAndNoScratchFile) {
  SKIP_WITHOUT_FILE_SIZE_LIMIT();
  fixture::TempDir d;
  const std::string p = d.Write("f", "the old bytes");
  const std::string big(1 << 21, 'n');  // beyond the limit, in two of the file's blocks
  Status written = Ok();
  {
    const FileSizeLimit limit(4096);
    written = WriteFileAtomically(p, big);
  }
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.failure().message, "Cannot access file \"" + p + "\". File too large.");
  EXPECT_NE(written.failure().detail.find("write"), std::string::npos);
  EXPECT_EQ(d.Read("f"), "the old bytes");
  EXPECT_EQ(Entries(d), 1u);

  // Gathered small writes fail at the commit's flush the same way.
  AtomicFile f;
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(f.Open(p).ok());
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(f.Write(std::string(100, 's')).ok());
    written = f.Commit();
  }
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(d.Read("f"), "the old bytes");
  EXPECT_EQ(Entries(d), 1u);
}

TEST(AtomicFile, FinishingWritesEverythingButTheRename) {
  fixture::TempDir d;
  const std::string p = d.Write("f", "old");
  AtomicFile f;
  ASSERT_TRUE(f.Open(p).ok());
  ASSERT_TRUE(f.Write("new bytes").ok());
  ASSERT_TRUE(f.Finish(DiskSync::Leave).ok());
  EXPECT_EQ(d.Read("f"), "old");  // two files finished can go into place together
  EXPECT_EQ(d.Read(std::filesystem::path(f.scratch_path()).filename().string()), "new bytes");
  ASSERT_TRUE(f.Commit().ok());
  EXPECT_EQ(d.Read("f"), "new bytes");
  EXPECT_EQ(Entries(d), 1u);
  EXPECT_FALSE(f.Commit().ok());  // once only

  // A finish that fails leaves the target and no scratch file.
  SKIP_WITHOUT_FILE_SIZE_LIMIT();
  Status finished = Ok();
  {
    const FileSizeLimit limit(4096);
    ASSERT_TRUE(f.Open(p).ok());
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(f.Write(std::string(100, 's')).ok());
    finished = f.Finish();
  }
  EXPECT_FALSE(finished.ok());
  EXPECT_FALSE(f.Commit().ok());
  EXPECT_EQ(d.Read("f"), "new bytes");
  EXPECT_EQ(Entries(d), 1u);
}

TEST(AtomicFile, AFifoInTheTargetsPlaceIsWrittenNotReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "no FIFOs in a Windows folder";
#else
  fixture::TempDir d;
  const std::string p = d.At("pipe");
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  std::string got;
  std::thread reader([&] {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    got = s.str();
  });
  const Status s = WriteFileAtomically(p, "through the pipe");
  reader.join();
  ASSERT_TRUE(s.ok());
  EXPECT_EQ(got, "through the pipe");
  struct stat st {};
  ::lstat(p.c_str(), &st);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(Entries(d), 1u);
#endif
}

TEST(AppendToPacket, PacketBytesFirstAndBothCutBackWhenTheIndexCannotBeWritten) {
  fixture::TempDir d;
  std::uint64_t before = 99;
  ASSERT_TRUE(Append(d.At("P.ZUP"), "HEADER+BODY", "ENTRY", &before).ok());
  EXPECT_EQ(before, 0u);
  ASSERT_TRUE(Append(d.At("P.ZUP"), "MORE", "E2", &before).ok());
  EXPECT_EQ(before, 11u);
  EXPECT_EQ(d.Read("P.ZUP"), "HEADER+BODYMORE");
  EXPECT_EQ(d.Read("P.IDX"), "ENTRYE2");

  // An index that cannot be opened: the packet is cut back to its old size.
  d.Mkdir("Q.IDX");
  d.Write("Q.ZUP", "old");
  EXPECT_FALSE(Append(d.At("Q.ZUP"), "new", "e").ok());
  EXPECT_EQ(d.Read("Q.ZUP"), "old");

  // An index write that fails: both files as they were.
  SKIP_WITHOUT_FILE_SIZE_LIMIT();
  d.Write("R.ZUP", "old");
  d.Write("R.IDX", "idx");
  Status s = Ok();
  {
    const FileSizeLimit limit(4096);
    s = Append(d.At("R.ZUP"), "small", std::string(8192, 'e'));
  }
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(d.Read("R.ZUP"), "old");
  EXPECT_EQ(d.Read("R.IDX"), "idx");
}
