#include "core/byte_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <string>

#include "core/file_handle.h"
#include "core/files.h"
#include "support/fixtures.h"

using namespace zup;

#ifdef _WIN32
// Never mapped there: a mapping would keep a writer from replacing the file.
constexpr bool kMaps = false;
#else
constexpr bool kMaps = true;
#endif

TEST(ByteSource, MappedAndBufferedFilesGiveTheSameViews) {
  fixture::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 3'000'000; ++i) bytes += static_cast<char>(i * 7);
  const std::string p = dir.Write("f", bytes);
  // A buffer of the default megabyte, of one byte, and of a page and a bit:
  // its windows start on page boundaries before the views they hold.
  for (std::size_t window : {std::size_t{0}, std::size_t{1}, std::size_t{4097}}) {
    for (bool mapped : {true, false}) {
      Result<std::unique_ptr<ByteSource>> s = OpenFileSource(p, {}, mapped);
      ASSERT_TRUE(s.ok());
      ByteSource& src = **s;
      if (window) src.SetWindow(window);
      EXPECT_EQ(src.Size(), bytes.size());
      EXPECT_EQ(src.Whole() != nullptr, mapped && kMaps);
      // Rising, falling, straddling the buffer's end, long, and past the end.
      for (std::uint64_t pos :
           {0u, 10u, 1048570u, 150u, 4095u, 4096u, 2999990u, 3000000u, 3u, 6000000u}) {
        for (std::size_t count : {std::size_t{165}, std::size_t{2} << 20}) {
          const Result<std::string_view> got = src.View(pos, count);
          ASSERT_TRUE(got.ok()) << mapped << " " << pos;
          const std::string want = pos < bytes.size() ? bytes.substr(pos, count) : std::string();
          EXPECT_EQ(*got, want) << window << " " << mapped << " " << pos << " " << count;
        }
      }
    }
  }
}

TEST(ByteSource, ABufferedFileCutShortReadsAsChangedNeverAsShortViews) {
  fixture::TempDir dir;
  const std::string bytes(20000, 'b');
  const std::string p = dir.Write("f", bytes);
  Result<std::unique_ptr<ByteSource>> s = OpenFileSource(p, {}, false);
  ASSERT_TRUE(s.ok());
  ByteSource& src = **s;
  src.SetWindow(4096);
  ASSERT_EQ(src.View(9000, 100)->size(), 100u);
  dir.Write("f", bytes.substr(0, 10000));
  // Bytes before the cut read as they were; a view across it fails.
  EXPECT_EQ(*src.View(5000, 4000), bytes.substr(5000, 4000));
  EXPECT_FALSE(src.Changed());
  const Result<std::string_view> across = src.View(9990, 100);
  ASSERT_FALSE(across.ok());
  EXPECT_EQ(across.failure().cause, FailureCause::ChangedElsewhere);
  EXPECT_TRUE(src.Changed());
  EXPECT_FALSE(src.Unchanged().ok());
}

TEST(ByteSource, AFileRewrittenInPlaceWithItsSizeReadsAsChangedAGrownOneDoesNot) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows readers compare no time of last write yet";
#else
  const std::string bytes(20000, 'b');
  for (const bool mapped : {true, false}) {
    struct Case {
      const char* name;
      bool changed;
      void (*change)(int fd);
    } cases[] = {
        {"the same size rewritten", true,
         [](int fd) { ASSERT_EQ(::pwrite(fd, "XYZ", 3, 100), 3); }},
        {"bytes added at the end", false,
         [](int fd) { ASSERT_EQ(::pwrite(fd, "XYZ", 3, 20000), 3); }},
        {"read alone", false, [](int) {}},
    };
    for (const Case& c : cases) {
      fixture::TempDir dir;
      const std::string p = dir.Write("f", bytes);
      // Written long ago: a write now gets another time even on a clock of
      // coarse ticks.
      const timespec old[2] = {{946684800, 0}, {946684800, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), old, 0), 0);
      Result<std::unique_ptr<ByteSource>> s = OpenFileSource(p, {}, mapped);
      ASSERT_TRUE(s.ok());
      ASSERT_EQ((*s)->View(0, 10)->size(), 10u);
      const FileHandle w(::open(p.c_str(), O_WRONLY | O_CLOEXEC));
      c.change(w.get());
      const Status unchanged = (*s)->Unchanged();
      EXPECT_EQ(!unchanged.ok(), c.changed) << c.name << (mapped ? ", mapped" : ", buffered");
      if (!unchanged.ok()) {
        EXPECT_EQ(unchanged.failure().message, "f changed while it was being read.");
      }
    }
  }
#endif
}

TEST(ByteSource, OnlyRegularFilesAreOpenedAndFailuresNameTheCause) {
  fixture::TempDir dir;
  dir.Mkdir("folder");
#ifndef _WIN32
  ASSERT_EQ(::mkfifo(dir.At("fifo").c_str(), 0600), 0);
#endif
  dir.Write("empty", "");
  struct Case {
    const char* what;
    std::string path;
    const char* cause;
  } cases[] = {
      {"a folder", dir.At("folder"), "Is a directory"},
#ifdef _WIN32
      {"a device", "NUL", "not a regular file"},
#else
      {"a FIFO, refused without waiting for a writer", dir.At("fifo"), "not a regular file"},
      {"a device", "/dev/zero", "not a regular file"},
#endif
      {"a missing file", dir.At("none"), "No such file or directory"},
      {"a name too long", dir.At(std::string(300, 'n')), "File name too long"},
  };
  for (const Case& c : cases) {
    const Result<std::unique_ptr<ByteSource>> s = OpenFileSource(c.path);
    ASSERT_FALSE(s.ok()) << c.what;
    EXPECT_EQ(s.failure().detail, c.path + ": " + c.cause) << c.what;
    EXPECT_EQ(s.failure().message, "Cannot access file \"" + c.path + "\". " + c.cause + ".")
        << c.what;
  }
  const Result<std::unique_ptr<ByteSource>> given = OpenFileSource(dir.At("none"), "Own words");
  EXPECT_EQ(given.failure().message, "Own words");
  const Result<std::unique_ptr<ByteSource>> empty = OpenFileSource(dir.At("empty"));
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ((*empty)->Size(), 0u);
  EXPECT_TRUE((*empty)->View(0, 10)->empty());
#ifndef _WIN32
  EXPECT_EQ(ReadWholeFile(dir.At("fifo")).failure().detail,
            dir.At("fifo") + ": not a regular file");
#endif
}

namespace {
#ifdef _WIN32
constexpr const char* kNull = "NUL";
bool IsOpen(int fd) {
  return ::_get_osfhandle(fd) != -1;
}
#else
constexpr const char* kNull = "/dev/null";
bool IsOpen(int fd) {
  return ::fcntl(fd, F_GETFD) >= 0;
}
#endif
}  // namespace

TEST(FileHandle, ClosesOnEveryPathAndOnceOnly) {
  const int fd = ::open(kNull, O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    FileHandle a(fd);
    FileHandle b(std::move(a));
    EXPECT_FALSE(a.is_open());
    EXPECT_EQ(b.get(), fd);
    EXPECT_TRUE(IsOpen(fd));
  }
  EXPECT_FALSE(IsOpen(fd));  // closed when its owner went
  FileHandle c(::open(kNull, O_RDONLY));
  EXPECT_EQ(c.Close(), 0);
  EXPECT_FALSE(c.is_open());
  EXPECT_EQ(c.Close(), 0);
}
