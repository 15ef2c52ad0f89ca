// The storage layer: writers on threads take turns, a writer that waits in
// vain writes nothing, and a change of what the caller showed is refused.
#include "core/packet_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/packet_writer.h"
#include "core/snippet_append.h"
#include "ops/authoring/delete_snippet.h"
#include "ops/authoring/edit_header.h"
#include "ops/authoring/move_snippet.h"
#include "ops/packet_check.h"
#include "support/fixtures.h"

using namespace zup;
using fixture::Snip;

namespace {

std::map<std::string, std::string> Files(const fixture::TempDir& d) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(d.path()))
    out[e.path().filename().string()] = d.Read(e.path().filename().string());
  return out;
}

std::vector<Snip> Some(int n) {
  std::vector<Snip> s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) s[static_cast<std::size_t>(i)].subject = "S" + std::to_string(i + 1);
  return s;
}

NewSnippet Added(int i) {
  NewSnippet s;
  s.author = "Thread";
  s.subject = "Added " + std::to_string(i);
  s.extractName = "X.BAS";
  return s;
}

void ExpectWhole(const fixture::TempDir& d, const std::string& packet, std::size_t entries) {
  const std::string stem = packet.substr(0, packet.size() - 4);
  EXPECT_EQ(d.Read(stem + ".IDX").size(), entries * 78) << packet;
  for (const PacketDefect& defect : CheckPacket(packet, d.path()))
    ADD_FAILURE() << packet << ": " << defect.text;
}

// The wait limit of a test, restored after it.
struct ShortWait {
  explicit ShortWait(int ms) { SetPacketWaitLimit(std::chrono::milliseconds(ms)); }
  ~ShortWait() {
    SetPacketWaitLimit(std::chrono::milliseconds(10000));
    SetPacketWaitNotice({});
  }
};

}  // namespace

TEST(PacketStore, WritersOnThreadsTakeTurns) {
  fixture::TempDir d;
  fixture::WritePacket(d, "OLD.ZUP", Some(12));
  std::atomic<int> failed{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 30; ++i)
    threads.emplace_back([&, i] {
      if (!AppendSnippet(d.At("NEW.ZUP"), Added(i), {"PRINT 1"}).ok()) ++failed;
    });
  for (int i = 0; i < 10; ++i) {
    threads.emplace_back([&, i] {
      if (!AppendSnippet(d.At("OLD.ZUP"), Added(i), {"PRINT 2"}).ok()) ++failed;
    });
    threads.emplace_back([&] {
      if (!authoring::DeleteSnippet({d.path(), "OLD.ZUP", 1, ""}).ok()) ++failed;
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failed.load(), 0);
  ExpectWhole(d, "NEW.ZUP", 30);
  ExpectWhole(d, "OLD.ZUP", 12);
  EXPECT_EQ(Files(d).size(), 4u) << "a file was left behind";
}

TEST(PacketStore, AWriterThatWaitsInVainSaysSoAndWritesNothing) {
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Some(3));
  const ShortWait wait(150);
  std::vector<std::string> waitedFor;
  SetPacketWaitNotice([&](const std::string& name) { waitedFor.push_back(name); });
  Result<PacketLock> held = PacketLock::Acquire(d.At("MISC.ZUP"));
  ASSERT_TRUE(held.ok());
  const auto before = Files(d);

  const auto deleted = authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""});
  ASSERT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.failure().cause, FailureCause::InUse);
  EXPECT_EQ(deleted.failure().message, PacketInUseText("MISC.ZUP"));
  EXPECT_EQ(waitedFor, std::vector<std::string>{"MISC.ZUP"});
  const auto added = AppendSnippet(d.At("misc.zup"), Added(1), {"END"});  // any case of the name
  ASSERT_FALSE(added.ok());
  EXPECT_EQ(added.failure().cause, FailureCause::InUse);
  EXPECT_EQ(Files(d), before);

  // Its turn comes as soon as the other lets go.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    held.value().Release();
  });
  EXPECT_TRUE(authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""}).ok());
  release.join();
  ExpectWhole(d, "MISC.ZUP", 2);
  EXPECT_EQ(Files(d).size(), 2u);
}

TEST(PacketStore, AFifoUnderTheLocksNameRefusesTheChangeAtOnce) {
#ifdef _WIN32
  GTEST_SKIP() << "no FIFOs in a Windows folder";
#else
  fixture::TempDir d;
  const auto old = fixture::WritePacket(d, "MISC.ZUP", Some(3));
  const std::string fifo = d.At("MISC.ZUP.$templck");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto deleted = std::async(std::launch::async, [&] {
    return authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""});
  });
  if (deleted.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // An open that waits for a writer of the FIFO: let it go, then fail.
    const int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    deleted.wait();
    if (w >= 0) ::close(w);
    FAIL() << "the writer waited on the FIFO";
  }
  const auto done = deleted.get();
  ASSERT_FALSE(done.ok());
  EXPECT_EQ(done.failure().cause, FailureCause::Leftover);
  EXPECT_EQ(done.failure().message,
            "MISC.ZUP cannot be changed while MISC.ZUP.$templck lies beside it: no change of this "
            "packet wrote it.\nMove it elsewhere or delete it, then try again; nothing was "
            "changed.");
  EXPECT_EQ(d.Read("MISC.ZUP"), old.zup);
  EXPECT_EQ(d.Read("MISC.IDX"), old.idx);
  struct stat st {};
  EXPECT_TRUE(::lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the FIFO is gone";
#endif
}

TEST(PacketStore, AReaderOpensThePairAgainWhenAChangeRenamesAFileMeanwhile) {
#ifdef _WIN32
  // The rename there (MoveFileEx) cannot replace a file held open.
  GTEST_SKIP() << "Windows renames over no file held open";
#endif
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Some(3));
  const std::string shorter = fixture::Build(Some(2)).idx;
  // A replacement renaming its new index into place between the reader's
  // opens: `renames` of them, one per open.
  for (const int renames : {1, 1000}) {
    int calls = 0;
    std::uint64_t size = 0;
    const Status s = OpenReadablePair(d.At("MISC.ZUP"), [&](const PairForReading& p) -> Status {
      Result<std::unique_ptr<ByteSource>> index = OpenIndexForReading(p);
      if (!index) return index.failure();
      size = (*index)->Size();
      if (calls++ < renames) {
        d.Write("NEW.IDX", shorter);
        std::filesystem::rename(d.At("NEW.IDX"), d.At("MISC.IDX"));
      }
      return Ok();
    });
    if (renames == 1) {
      ASSERT_TRUE(s.ok()) << s.failure().detail;
      EXPECT_EQ(calls, 2);
      EXPECT_EQ(size, shorter.size());
    } else {
      ASSERT_FALSE(s.ok());  // and it ended
      EXPECT_EQ(s.failure().message, "MISC.ZUP changed while it was being read.");
      EXPECT_LT(calls, 100);
    }
  }
}

TEST(PacketStore, ChangesOfWhatTheCallerNoLongerSeesAreRefused) {
  const auto shown = fixture::Build(Some(3));
  const std::string first = shown.idx.substr(0, 78), second = shown.idx.substr(78, 78);
  std::string marked = second;
  marked[0] = static_cast<char>(251);  // the mark aside: still the same snippet
  const std::string changed = "MISC.ZUP was changed by another program; the list is shown again";
  struct Case {
    const char* name;
    std::function<Status(const fixture::TempDir&)> run;
    bool refused;
  };
  auto del = [](std::uint64_t k, std::string entry) {
    return [k, entry](const fixture::TempDir& d) -> Status {
      authoring::DeleteRequest r{d.path(), "MISC.ZUP", k, ""};
      r.shownEntry = entry;
      auto done = authoring::DeleteSnippet(r);
      return done ? Status(Ok()) : Status(done.failure());
    };
  };
  auto move = [](std::uint64_t k, std::string entry) {
    return [k, entry](const fixture::TempDir& d) -> Status {
      authoring::MoveRequest r{d.path(), "MISC.ZUP", k, "DEST", ""};
      r.shownEntry = entry;
      auto done = authoring::MoveSnippet(r);
      return done ? Status(Ok()) : Status(done.failure());
    };
  };
  auto edit = [](std::uint64_t k, std::string entry, std::optional<std::int64_t> pos) {
    return [k, entry, pos](const fixture::TempDir& d) -> Status {
      authoring::EditRequest r{d.path(), "MISC.ZUP", pos, k, {"New", "Subject", "", "", ""}};
      r.shownEntry = entry;
      return authoring::EditHeader(r);
    };
  };
  const std::int64_t secondPos = shown.headerPos[1] - 1;
  const Case cases[] = {
      {"delete of an entry now elsewhere", del(1, second), true},
      {"delete past the end", del(4, second), true},
      {"delete of the entry shown", del(2, marked), false},
      {"move of an entry now elsewhere", move(2, first), true},
      {"move of the entry shown", move(2, second), false},
      {"edit of an entry now elsewhere", edit(1, second, std::nullopt), true},
      {"edit at a header position no longer its", edit(2, second, secondPos + 1), true},
      {"edit of the entry shown", edit(2, second, secondPos), false},
  };
  for (const Case& c : cases) {
    fixture::TempDir d;
    fixture::WritePacket(d, "MISC.ZUP", Some(3));
    const auto before = Files(d);
    const Status s = c.run(d);
    if (c.refused) {
      ASSERT_FALSE(s.ok()) << c.name;
      EXPECT_EQ(s.failure().cause, FailureCause::ChangedElsewhere) << c.name;
      EXPECT_EQ(s.failure().message, changed) << c.name;
      EXPECT_EQ(Files(d), before) << c.name;
    } else {
      EXPECT_TRUE(s.ok()) << c.name << ": " << s.failure().detail;
      EXPECT_NE(Files(d), before) << c.name;
    }
  }
}

TEST(PacketStore, AnEditOfSomeFieldsKeepsTheOthersAsTheyAreUnderTheLock) {
  // Snippet 1 is deleted by another program while the edit waits its turn:
  // the edit changes the snippet that is number 1 then, keeping its subject.
  fixture::TempDir d;
  fixture::WritePacket(d, "MISC.ZUP", Some(3));
  Result<PacketLock> other = PacketLock::Acquire(d.At("MISC.ZUP"));
  ASSERT_TRUE(other.ok());
  const ShortWait wait(10000);
  std::promise<void> waiting;
  SetPacketWaitNotice([&](const std::string&) { waiting.set_value(); });
  authoring::EditRequest r{d.path(), "MISC.ZUP", std::nullopt, 1, {}};
  r.only.emplace();
  r.only->author = "Editor";
  auto edited = std::async(std::launch::async, [&] { return authoring::EditHeader(r); });
  waiting.get_future().wait();
  std::vector<Snip> left = Some(3);
  left.erase(left.begin());
  fixture::WritePacket(d, "MISC.ZUP", left);
  other.value().Release();
  const Status s = edited.get();
  ASSERT_TRUE(s.ok()) << s.failure().detail;
  left[0].author = "Editor";
  const auto want = fixture::Build(left);
  EXPECT_EQ(d.Read("MISC.ZUP"), want.zup);
  EXPECT_EQ(d.Read("MISC.IDX"), want.idx);
}

TEST(PacketStore, AJournalKilledBeforeItsFirstByteIsDroppedByTheNextChange) {
  for (const char* journal : {"MISC.ZUP.$tempadd", "MISC.ZUP.$tempjnl"}) {
    fixture::TempDir d;
    const auto old = fixture::WritePacket(d, "MISC.ZUP", Some(2));
    d.Write(journal, "");
    EXPECT_EQ(DescribeLeftovers(d.At("MISC.ZUP")).size(), 1u);
    ASSERT_TRUE(authoring::DeleteSnippet({d.path(), "MISC.ZUP", 1, ""}).ok()) << journal;
    EXPECT_EQ(Files(d).size(), 2u) << journal;
  }
}

TEST(PacketStore, CheckTellsAChangeUnderWayFromOneCutShort) {
  fixture::TempDir d;
  const auto old = fixture::WritePacket(d, "MISC.ZUP", Some(2));
  {
    Result<PacketChange> change = PacketChange::Begin(d.At("MISC.ZUP"));
    ASSERT_TRUE(change.ok());
    const FaultPlan plan = [](ReplaceStep s) {
      return s == ReplaceStep::AppendIndex ? FaultAction::Crash : FaultAction::None;
    };
    ASSERT_FALSE(
        AppendToPacket(*change, std::string(200, 'x'), std::string(78, 'e'), nullptr, &plan).ok());
  }
  auto notes = [&] {
    std::vector<std::string> out;
    for (const PacketDefect& defect : CheckPacket("MISC.ZUP", d.path())) {
      EXPECT_FALSE(defect.damage) << defect.text;  // no bytes that belong to no snippet
      out.push_back(defect.text);
    }
    return out;
  };
  Result<PacketLock> writer = PacketLock::Acquire(d.At("MISC.ZUP"));  // as if it went on
  ASSERT_TRUE(writer.ok());
  EXPECT_EQ(notes(), std::vector<std::string>{
                         "MISC.ZUP.$tempadd: an append of another program is under way"});
  EXPECT_EQ(ReadableEntryCount(d.At("MISC.ZUP")), 2u);
  writer.value().Release();
  EXPECT_EQ(notes(), std::vector<std::string>{"MISC.ZUP.$tempadd: a change cut short, which the "
                                              "next change of this packet completes"});
  ASSERT_TRUE(RecoverPacket(d.At("MISC.ZUP")).ok());
  EXPECT_EQ(Files(d),
            (std::map<std::string, std::string>{{"MISC.ZUP", old.zup}, {"MISC.IDX", old.idx}}));
}
