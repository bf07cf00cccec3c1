// The store under hostile conditions: killed mid-frame, unable to write.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/store/PersistentStore.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace {

using eng::PersistentStore;
using storetest::EngineLinesWith;

class StoreFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    eng::Debug::ClearCaptured();
  }
  storetest::TempDir dir;
  std::string file = dir.File("save.db");
};

std::string IntegrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return result;
}

// ---- the kill test --------------------------------------------------------------

// Everything one frame of the counter child writes; a frame is either all in the
// file or not at all.
constexpr int kCounters = 8;

void WriteFrame(PersistentStore& s, int frame) {
  s.SetInt("frame", frame);
  for (int k = 0; k < kCounters; ++k) s.SetInt("counter" + std::to_string(k), frame * kCounters + k);
  s.SetFloat("time", static_cast<float>(frame) / 60.f);
  s.SetString("note", std::string(frame * 37 % 5000, static_cast<char>('a' + frame % 26)));
  if (frame % 2)
    s.SetInt("odd", frame);
  else
    s.DeleteKey("odd");
}

void ExpectFrame(const PersistentStore& s, int frame) {
  ASSERT_EQ(s.GetInt("frame"), frame);
  for (int k = 0; k < kCounters; ++k)
    EXPECT_EQ(s.GetInt("counter" + std::to_string(k)), frame * kCounters + k) << k;
  EXPECT_EQ(s.GetFloat("time"), static_cast<float>(frame) / 60.f);
  EXPECT_EQ(s.GetString("note"), std::string(frame * 37 % 5000, static_cast<char>('a' + frame % 26)));
  EXPECT_EQ(s.HasKey("odd"), frame % 2 == 1);
}

// Resumes from the frame in the file and commits frame after frame, reporting
// each committed frame number on `out`, until it is killed.
[[noreturn]] void CounterChild(const std::string& path, int out) {
  eng::Debug::SetEcho(false);
  PersistentStore store;
  if (!store.Open(path)) _exit(2);
  for (int frame = store.GetInt("frame") + 1; frame < 10'000'000; ++frame) {
    WriteFrame(store, frame);
    store.EndFrame();
    if (store.HasUnsavedChanges()) _exit(3);
    if (write(out, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
  _exit(5);
}

TEST_F(StoreFailureTest, KilledAtRandomMomentsLosesNoCommittedFrame) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(200, 20'000);

  int framesSeen = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CounterChild(file, fds[1]);
    }
    close(fds[1]);
    int reported = framesSeen, frame = 0;  // the last round's frame, if none reported now
    // Most rounds let the child commit once before the random delay starts, so
    // a loaded machine (a slow fork, a slow open) still kills it mid-commit
    // rather than always before its first frame; every fourth round may land
    // anywhere, opening included.
    if (round % 4 != 0) {
      pollfd first{fds[0], POLLIN, 0};
      if (poll(&first, 1, 10'000) == 1 && read(fds[0], &frame, sizeof frame) == sizeof frame)
        reported = std::max(reported, frame);
    }
    usleep(delayUs(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = std::max(reported, frame);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, code " << WEXITSTATUS(status);

    if (!std::filesystem::exists(file)) {
      // Killed before the store made its file: nothing can have been committed.
      EXPECT_EQ(reported, framesSeen) << "frames reported without a file";
      continue;
    }
    ASSERT_EQ(IntegrityOf(file), "ok");
    PersistentStore s;
    ASSERT_TRUE(s.Open(file));
    const int stored = s.GetInt("frame");
    // The child may have committed one more frame than it managed to report.
    EXPECT_GE(stored, reported);
    EXPECT_LE(stored, reported + 1);
    if (stored > 0) ExpectFrame(s, stored);
    framesSeen = std::max(framesSeen, stored);
  }
  EXPECT_EQ(EngineLinesWith("not a usable store"), 0);
  EXPECT_GT(framesSeen, 20) << "the kills all landed before the first commits";
}

// ---- write failures ---------------------------------------------------------------

// Runs `body` in a child process (for process-wide settings such as resource
// limits) and returns what it reported: empty when all went well.
std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    close(fds[0]);
    eng::Debug::SetEcho(false);
    eng::Debug::ClearCaptured();
    const std::string problem = body();
    if (write(fds[1], problem.data(), problem.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  std::string problem;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) problem.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) problem += " (child died)";
  return problem;
}

// Something that makes commits fail, and its undoing.
struct Obstacle {
  const char* name;
  std::function<void(const std::string& path)> raise;
  std::function<void()> lift;
};

// Another connection holding the write lock.
Obstacle LockHeldElsewhere() {
  auto holder = std::make_shared<sqlite3*>(nullptr);
  return {"file locked by another connection",
          [holder](const std::string& path) {
            sqlite3_open(path.c_str(), holder.get());
            sqlite3_exec(*holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
          },
          [holder] {
            sqlite3_exec(*holder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(*holder);
          }};
}

// A file size limit at the files' current size: every write that grows them
// fails, as on a full disk, part way into the transaction.
Obstacle DiskFull() {
  auto saved = std::make_shared<rlimit>();
  return {"disk full",
          [saved](const std::string& path) {
            signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, saved.get());
            rlimit tight = *saved;
            tight.rlim_cur = std::max(std::filesystem::file_size(path),
                                      std::filesystem::file_size(path + "-wal"));
            setrlimit(RLIMIT_FSIZE, &tight);
          },
          [saved] { setrlimit(RLIMIT_FSIZE, saved.get()); }};
}

// The frame loop meeting a failing disk: progress stays readable, one line when
// it starts, retries spaced out, one line when it ends, nothing lost.
std::string FailAndRecover(const std::string& path, const Obstacle& obstacle) {
  const int retry = PersistentStore::kRetryFrames;
  const std::string big(60'000, 'b');
  PersistentStore s;
  if (!s.Open(path)) return "open failed";
  s.SetInt("cash", 1);
  if (!s.Save()) return "first save failed";

  obstacle.raise(path);
  s.SetString("big", big);
  s.SetInt("cash", 2);
  s.EndFrame();
  if (!s.HasUnsavedChanges()) return "the obstacle did not stop the commit";
  for (int frame = 0; frame < retry; ++frame) {
    s.SetInt("frame", frame);
    s.EndFrame();
  }
  if (s.GetInt("cash") != 2 || s.GetString("big") != big) return "reads lost the progress";
  if (EngineLinesWith("retrying") != 1) return "expected one line when writing fails";

  obstacle.lift();
  int frames = 0;
  while (s.HasUnsavedChanges() && frames <= retry) {
    s.EndFrame();
    ++frames;
  }
  if (s.HasUnsavedChanges()) return "did not recover";
  if (frames < 2) return "retried on the very next frame: no back-off";
  if (EngineLinesWith("again") != 1) return "expected one line on recovery";
  if (eng::Debug::EngineLines().size() != 2) return "unexpected log: " + eng::Debug::EngineLines().back();
  return "";
}

TEST_F(StoreFailureTest, FailingCommitsKeepProgressAndRecover) {
  for (const Obstacle& obstacle : {LockHeldElsewhere(), DiskFull()}) {
    SCOPED_TRACE(obstacle.name);
    std::filesystem::remove(file);
    EXPECT_EQ(RunInChild([&] { return FailAndRecover(file, obstacle); }), "");

    PersistentStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("cash"), 2);
    EXPECT_EQ(s.GetString("big").size(), 60'000u);
    EXPECT_EQ(s.GetInt("frame", -1), PersistentStore::kRetryFrames - 1);
    s.Close();
    EXPECT_EQ(IntegrityOf(file), "ok");
  }
}

TEST_F(StoreFailureTest, SaveRetriesAtOnceWhileFrameCommitsBackOff) {
  Obstacle lock = LockHeldElsewhere();
  PersistentStore s;
  ASSERT_TRUE(s.Open(file));
  lock.raise(file);
  s.SetInt("cash", 3);
  EXPECT_FALSE(s.Save());
  lock.lift();
  EXPECT_TRUE(s.Save());
  EXPECT_FALSE(s.HasUnsavedChanges());
  EXPECT_EQ(EngineLinesWith("retrying"), 1);
  EXPECT_EQ(EngineLinesWith("again"), 1);
}

// chmod cannot stop root from writing, so this one only runs as another user.
TEST_F(StoreFailureTest, ReadOnlyDirectoryKeepsProgressUntilItIsWritable) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  const std::string probe = dir.File("probe");
  if (std::ofstream(probe).good()) {
    std::filesystem::remove(probe);
    GTEST_SKIP() << "a read-only directory is still writable here (running as root)";
  }

  PersistentStore s;
  EXPECT_FALSE(s.Open(file));
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.Path(), file);
  s.SetInt("cash", 5);
  for (int frame = 0; frame < 3 * PersistentStore::kRetryFrames; ++frame) s.EndFrame();
  EXPECT_EQ(s.GetInt("cash"), 5);
  EXPECT_TRUE(s.HasUnsavedChanges());
  EXPECT_EQ(EngineLinesWith("retrying"), 1);

  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  for (int frame = 0; frame <= PersistentStore::kRetryFrames && s.HasUnsavedChanges(); ++frame)
    s.EndFrame();
  EXPECT_FALSE(s.HasUnsavedChanges());
  EXPECT_TRUE(s.IsOpen());
  EXPECT_EQ(EngineLinesWith("again"), 1);
  s.Close();
  ASSERT_TRUE(s.Open(file));
  EXPECT_EQ(s.GetInt("cash"), 5);
}

}  // namespace
