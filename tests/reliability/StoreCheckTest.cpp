// The store checker against real store files, written by the engine's store
// the way the game writes them, with a journal written the way the autoplay
// bot writes it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Debug.h"
#include "engine/store/PersistentStore.h"
#include "tests/reliability/StoreCheck.h"

namespace {

using reliability::StoreCheck;
using reliability::StoreSnapshot;

// A fresh directory for one test, removed with its contents at scope end. Declare it before the
// stores that live in it, so that they close first. The path stays empty if mkdtemp fails.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-check-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// Plays frames on a real store and journals them as the bot does: P with every
// key, the commit, C. `Crash` stops between P and the commit.
class FakeGame {
 public:
  // The journal is opened for appending, so a second game in the same directory continues the file
  // with a new S line.
  explicit FakeGame(const std::string& dir) : dir_(dir), journal_(dir + "/journal.txt", std::ios::app) {
    eng::Debug::SetEcho(false);
    store_.Open(dir + "/" + StoreCheck::kStoreFile);
    // Not flushed here: the S line may reach the file only with the first Frame or Raw.
    journal_ << "S " << getpid() << "\n";
  }
  // P is flushed before the commit and C only after it, so wherever the game dies, the journal
  // already shows what the store may hold. With commit false the change stays pending in the
  // store, and a later EndFrame can still write it.
  void Frame(const std::function<void(eng::PersistentStore&)>& change, bool commit = true) {
    change(store_);
    journal_ << "P " << ++frame_ << " " << Snapshot().ToJson().dump() << "\n" << std::flush;
    if (!commit) return;
    store_.EndFrame();
    journal_ << "C " << frame_ << "\n" << std::flush;
  }
  // Writes the text as it stands; without a final newline it becomes a torn line.
  void Raw(const std::string& text) { journal_ << text << std::flush; }
  StoreSnapshot Snapshot() const {
    StoreSnapshot s;
    for (const std::string& k : store_.Keys()) {
      // The getter decides which alternative the snapshot holds, and the checker reads a key's
      // type from that.
      switch (store_.Type(k)) {
        case eng::PersistentStore::ValueType::Int: s.values[k] = store_.GetInt(k); break;
        case eng::PersistentStore::ValueType::Float: s.values[k] = store_.GetFloat(k); break;
        default: s.values[k] = store_.GetString(k);
      }
    }
    return s;
  }
  eng::PersistentStore& store() { return store_; }

 private:
  std::string dir_;
  std::ofstream journal_;
  eng::PersistentStore store_;
  // Incremented before use, so each game's first frame is 1.
  long long frame_ = 0;
};

// With journal false the path stays empty, which turns the journal check off.
StoreCheck::Report Check(const std::string& dir, const StoreSnapshot* previous = nullptr, bool journal = true) {
  StoreCheck::Options o;
  o.dataDir = dir;
  if (journal) o.journal = dir + "/journal.txt";
  o.previous = previous;
  return StoreCheck::Run(o);
}

// Plays in a child process that then dies as if killed: no close, no flush.
void KilledAfter(const std::string& dir, const std::function<void(FakeGame&)>& play) {
  const pid_t child = fork();
  if (child == 0) {
    // Never deleted: its destructor would close the store and flush the journal. _exit runs no
    // destructors or exit handlers either, so only what was already written out survives.
    FakeGame* game = new FakeGame(dir);
    play(*game);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A crash inside play ends the child by a signal and fails here, so it cannot pass for the
  // planned kill.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Empty when the check passed, so comparing with "" prints the whole report on a failure.
std::string Failures(const StoreCheck::Report& r) { return r.ok() ? "" : r.Text(); }

void Cash(eng::PersistentStore& s, int money) { s.SetInt("Money", money); }

TEST(StoreCheckJournal, TheStoreMustHoldTheLastConfirmedFrameOrALaterOne) {
  struct Case {
    const char* name;
    std::function<void(FakeGame&)> play;
    bool ok;
  };
  const Case cases[] = {
      {"killed after a confirmed commit", [](FakeGame& g) { g.Frame([](auto& s) { Cash(s, 10); }); }, true},
      {"killed between P and the commit: the last confirmed frame stands",
       [](FakeGame& g) {
         g.Frame([](auto& s) { Cash(s, 10); });
         g.Frame([](auto& s) { Cash(s, 20); }, false);
       },
       true},
      {"killed after the commit, before its C: the later frame stands",
       [](FakeGame& g) {
         g.Frame([](auto& s) { Cash(s, 10); });
         g.Frame([](auto& s) { Cash(s, 20); }, false);
         // Commits directly, so no C is written: the store holds 20 while the last confirmed frame
         // holds 10, and the match is found one frame later.
         g.store().EndFrame();
       },
       true},
      {"a torn last line is no confirmation",
       [](FakeGame& g) {
         g.Frame([](auto& s) { Cash(s, 10); });
         g.Raw("C 1");
       },
       true},
      {"killed before any commit", [](FakeGame& g) { g.Frame([](auto& s) { Cash(s, 10); }, false); }, true},
      {"a confirmed frame lost: the store went back",
       [](FakeGame& g) {
         g.Frame([](auto& s) { Cash(s, 10); });
         // Journals a confirmed frame 2 that the store never saw. The search starts at that frame,
         // so the store's 10, which matches only frame 1, is a failure.
         g.Raw("P 2 {\"Money\":20}\nC 2\n");
       },
       false},
      {"a confirmed delete lost",
       [](FakeGame& g) {
         g.Frame([](auto& s) { s.SetInt("Car_Sell", 1); });
         // An empty object means that no key is left, yet the store still has Car_Sell.
         g.Raw("P 2 {}\nC 2\n");
       },
       false},
      {"a float confirmed with another value",
       [](FakeGame& g) {
         g.Frame([](auto& s) { s.SetFloat("SalePrice", 0.1f); });
         g.Raw("P 2 {\"SalePrice\":0.2}\nC 2\n");
       },
       false},
      {"a C for a frame never journaled",
       [](FakeGame& g) {
         g.Frame([](auto& s) { Cash(s, 10); });
         // The store matches frame 1, but the stray C is a journal problem, and that alone fails
         // the check.
         g.Raw("C 7\n");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    KilledAfter(dir.path, c.play);
    const StoreCheck::Report r = Check(dir.path);
    EXPECT_EQ(r.ok(), c.ok) << r.Text();
  }
}

TEST(StoreCheckJournal, AcrossRestartsTheNewRunsFramesCount) {
  TempDir dir;
  StoreSnapshot first;
  {
    FakeGame game(dir.path);
    game.Frame([](auto& s) { Cash(s, 10); });
    first = game.Snapshot();
  }
  std::filesystem::remove(dir.path + "/journal.txt");  // the driver starts a journal per run
  FakeGame again(dir.path);
  // The new run has no confirmed frame yet, so the store has to equal the previous snapshot.
  EXPECT_EQ(Failures(Check(dir.path, &first)), "") << "killed before the new run committed";
  again.Frame([](auto& s) { Cash(s, 30); });
  EXPECT_EQ(Failures(Check(dir.path, &first)), "");
}

TEST(StoreCheckKeys, TypesValuesAndUnknownKeys) {
  struct Case {
    const char* name;
    std::function<void(eng::PersistentStore&)> write;
    bool ok;
  };
  const Case cases[] = {
      {"the game's keys", [](auto& s) {
         s.SetInt("Money", 5);
         s.SetString("Sound", "OFF");
         s.SetFloat("SalePrice", 1.5f);
         s.SetInt("SpeedCounter12", 3);
         // The bare name is the counter of levels reached; with an index it is a flag of its own
         // that may hold only 1.
         s.SetInt("CM_Levels", 4);
         s.SetInt("CM_Levels4", 1);
         s.SetInt("PointFinger", 1);
         s.SetString("Garage_MinettaSpark", "true");
         s.SetString("Garage_CorvanaCab", "false");
       }, true},
      {"a garage vehicle neither true nor false", [](auto& s) { s.SetString("Garage_MinettaSpark", "yes"); }, false},
      {"a garage vehicle's state as int", [](auto& s) { s.SetInt("Garage_MinettaSpark", 1); }, false},
      {"the garage prefix alone", [](auto& s) { s.SetString("Garage_", "true"); }, false},
      {"money as text", [](auto& s) { s.SetString("Money", "5"); }, false},
      {"a price as int", [](auto& s) { s.SetInt("SalePrice", 5); }, false},
      {"a setting neither ON nor OFF", [](auto& s) { s.SetString("Music", "on"); }, false},
      {"a listing state of 2", [](auto& s) { s.SetInt("Car_Sell", 2); }, false},
      {"an advert-opened level other than 1", [](auto& s) { s.SetInt("CM_Levels7", 2); }, false},
      {"an index with a leading zero", [](auto& s) { s.SetInt("SpeedCounter01", 1); }, false},
      {"a per-vehicle base without index", [](auto& s) { s.SetInt("GripCounter", 1); }, false},
      {"a key the game never writes", [](auto& s) { s.SetInt("Visits", 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      eng::PersistentStore s;
      s.Open(dir.path + "/" + StoreCheck::kStoreFile);
      c.write(s);
      // Saved and closed at the end of this block, before the checker reads the file.
      s.Save();
    }
    // No journal here, so nothing can turn an unknown key into a mere note.
    const StoreCheck::Report r = Check(dir.path, nullptr, false);
    EXPECT_EQ(r.ok(), c.ok) << r.Text();
  }
}

// The P line lists NewModeScore, which moves it from the failures to the notes; the text must
// still name it.
TEST(StoreCheckKeys, AKeyOutsideTheTableIsOnlyNotedWhenTheGameJournalsIt) {
  TempDir dir;
  FakeGame game(dir.path);
  game.Frame([](auto& s) { s.SetInt("NewModeScore", 1); });
  const StoreCheck::Report r = Check(dir.path);
  EXPECT_EQ(Failures(r), "");
  EXPECT_NE(r.Text().find("NewModeScore"), std::string::npos);
}

TEST(StoreCheckCounters, NoCounterGoesDown) {
  struct Case {
    const char* name;
    StoreSnapshot::Value before;  // the counter's value at the previous check
    const char* key;
    std::function<void(eng::PersistentStore&)> now;
    bool ok;
  };
  // The two SkillLevel cases pin the default from both sides: an absent key passes against 1 and
  // fails against 2, so it reads as 1.
  const Case cases[] = {
      {"rides up", 3, "CompletedRides", [](auto& s) { s.SetInt("CompletedRides", 4); }, true},
      {"rides down", 3, "CompletedRides", [](auto& s) { s.SetInt("CompletedRides", 2); }, false},
      {"rides gone", 3, "CompletedRides", [](auto&) {}, false},
      {"skill level gone reads as its default", 1, "SkillLevel", [](auto&) {}, true},
      {"skill level gone below what was bought", 2, "SkillLevel", [](auto&) {}, false},
      {"career levels down", 5, "CM_Levels", [](auto& s) { s.SetInt("CM_Levels", 4); }, false},
      {"money may go down", 900, "Money", [](auto& s) { s.SetInt("Money", 10); }, true},
      {"a sale resets the listing", 1, "Car_Sell", [](auto& s) { s.SetInt("Car_Sell", 0); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      eng::PersistentStore s;
      s.Open(dir.path + "/" + StoreCheck::kStoreFile);
      c.now(s);
      s.Save();
    }
    // Holds just the key under test; the other counters are absent on both sides and compare
    // equal.
    StoreSnapshot previous;
    previous.values[c.key] = c.before;
    const StoreCheck::Report r = Check(dir.path, &previous, false);
    EXPECT_EQ(r.ok(), c.ok) << r.Text();
  }
}

TEST(StoreCheckFile, BrokenOrMovedAsideFilesFail) {
  TempDir dir;
  const std::string file = dir.path + "/" + StoreCheck::kStoreFile;
  {
    eng::PersistentStore s;
    s.Open(file);
    s.SetString("Post_Title", std::string(20000, 'x'));  // a few pages
    s.Save();
  }
  // The intact file must pass first, so that the failures below come from the damage.
  EXPECT_EQ(Failures(Check(dir.path, nullptr, false)), "");
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  EXPECT_FALSE(Check(dir.path, nullptr, false).ok()) << "truncated";

  // The temporary stream closes at the end of the statement, so the garbage is on disk before the
  // check.
  std::ofstream(file, std::ios::trunc) << std::string(8192, 'g');
  EXPECT_FALSE(Check(dir.path, nullptr, false).ok()) << "garbage";

  // The store moves it aside and starts fresh: fine only where that is expected.
  {
    eng::PersistentStore s;
    s.Open(file);
  }
  StoreCheck::Options o;
  o.dataDir = dir.path;
  // The fresh store itself is fine; the moved-aside file alone fails this run, and with
  // allowMovedAside the same finding becomes a note.
  EXPECT_FALSE(StoreCheck::Run(o).ok());
  o.allowMovedAside = true;
  EXPECT_TRUE(StoreCheck::Run(o).ok()) << StoreCheck::Run(o).Text();
}

}  // namespace
