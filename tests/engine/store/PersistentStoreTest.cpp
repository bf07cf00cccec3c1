/*
 * Exercises the key-value store both in memory and on a SQLite file: typed reads with defaults,
 * the moment at which changes reach the file, the size limit for strings, and recovery when the
 * file cannot be used. Each test works in its own temporary directory and starts with an empty
 * captured log, as several checks count the engine's log lines. Tables drive the two largest
 * tests: one row is an action with the state it must leave, or a function that builds one kind of
 * broken file. Persistence is checked by closing or destroying a store and opening the path again,
 * or by opening a second store beside the first.
 */
#include "engine/store/PersistentStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "tests/engine/store/StoreTestSupport.h"

namespace {

using eng::PersistentStore;
using ValueType = PersistentStore::ValueType;
using storetest::EngineLinesWith;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    eng::Debug::ClearCaptured();
  }
  storetest::TempDir dir;
  // Built from dir, so it must stay declared after it: members are initialised in the order of
  // declaration.
  std::string file = dir.File("save.db");
};

// ---- typed values ---------------------------------------------------------------

// What each case leaves under key "k", read back with the defaults 7 / 1.5f / "d".
struct TypedCase {
  const char* name;
  std::function<void(PersistentStore&)> act;
  ValueType type;
  // These initial values are the defaults that ExpectHolds passes to the getters, so a row names
  // only the value it really stores and the other getters must fall back. Change them in both
  // places together.
  int asInt = 7;
  float asFloat = 1.5f;
  std::string asString = "d";
};

// Asks for the one key through all three getters. A stored string must not come back as a number
// even if it looks like one: after "3" is stored, GetInt still gives 7.
void ExpectHolds(const PersistentStore& s, const TypedCase& c) {
  EXPECT_EQ(s.Type("k"), c.type);
  EXPECT_EQ(s.HasKey("k"), c.type != ValueType::None);
  EXPECT_EQ(s.GetInt("k", 7), c.asInt);
  EXPECT_EQ(s.GetFloat("k", 1.5f), c.asFloat);
  EXPECT_EQ(s.GetString("k", "d"), c.asString);
}

// The zero-byte row passes a length of 3 because a std::string built from the bare literal would
// end at the first zero byte and test only "a".
const TypedCase kTypedCases[] = {
    {"never set", [](PersistentStore&) {}, ValueType::None},
    {"int", [](PersistentStore& s) { s.SetInt("k", 42); }, ValueType::Int, 42},
    {"int extremes", [](PersistentStore& s) { s.SetInt("k", INT_MIN); }, ValueType::Int, INT_MIN},
    {"zero is a value, not the default", [](PersistentStore& s) { s.SetInt("k", 0); },
     ValueType::Int, 0},
    {"float", [](PersistentStore& s) { s.SetFloat("k", -0.1f); }, ValueType::Float, 7, -0.1f},
    {"string", [](PersistentStore& s) { s.SetString("k", "Rusty Sedan"); }, ValueType::String, 7,
     1.5f, "Rusty Sedan"},
    {"empty string is a value", [](PersistentStore& s) { s.SetString("k", ""); },
     ValueType::String, 7, 1.5f, ""},
    {"string with zero bytes", [](PersistentStore& s) { s.SetString("k", std::string("a\0b", 3)); },
     ValueType::String, 7, 1.5f, std::string("a\0b", 3)},
    {"int replaced by string",
     [](PersistentStore& s) {
       s.SetInt("k", 3);
       // Ends the frame so that the int is committed first and the string has to replace a saved
       // value; the next row makes both changes within one frame.
       s.EndFrame();
       s.SetString("k", "3");
     },
     ValueType::String, 7, 1.5f, "3"},
    {"string replaced by float",
     [](PersistentStore& s) {
       s.SetString("k", "x");
       s.SetFloat("k", 2.f);
     },
     ValueType::Float, 7, 2.f},
    {"deleted after it was saved",
     [](PersistentStore& s) {
       s.SetInt("k", 1);
       // Saved first, so the delete has to remove a key that is already in the file and not just a
       // pending change.
       s.Save();
       s.DeleteKey("k");
     },
     ValueType::None},
    {"set again after delete",
     [](PersistentStore& s) {
       s.SetFloat("k", 1.f);
       s.DeleteKey("k");
       s.SetInt("k", 5);
     },
     ValueType::Int, 5},
    {"delete all, then set",
     [](PersistentStore& s) {
       s.SetInt("k", 1);
       // A second key that DeleteAll has to clear as well. ExpectHolds looks only at "k", so the
       // key count after the reopen is what would reveal it.
       s.SetInt("other", 2);
       s.Save();
       s.DeleteAll();
       s.SetInt("k", 9);
     },
     ValueType::Int, 9},
};

TEST_F(StoreTest, TypedValuesInMemoryAndAfterReopen) {
  for (const TypedCase& c : kTypedCases) {
    SCOPED_TRACE(c.name);
    {
      PersistentStore memory;  // never opened: memory only
      c.act(memory);
      memory.EndFrame();
      ExpectHolds(memory, c);
      // Ending the frame settles the changes even when there is no file to write them to.
      EXPECT_FALSE(memory.HasUnsavedChanges());
      EXPECT_EQ(memory.Path(), "");
    }
    // Each row starts without a file, or the keys of the row before would still be there.
    std::filesystem::remove(file);
    PersistentStore s;
    ASSERT_TRUE(s.Open(file));
    c.act(s);
    s.EndFrame();
    s.Close();
    ExpectHolds(s, c);  // values stay readable after Close
    // The second check reads what the file kept, after the first has read what stayed in memory.
    ASSERT_TRUE(s.Open(file));
    ExpectHolds(s, c);
    EXPECT_EQ(s.Keys().size(), c.type == ValueType::None ? 0u : 1u) << "delete all left keys";
  }
  // Covers all rows at once: ordinary use, including a store that was never opened, logs nothing.
  EXPECT_EQ(eng::Debug::EngineLines().size(), 0u);
}

TEST_F(StoreTest, FloatsSurviveExactlyIncludingInfinityAndNaN) {
  // A value with no exact binary form, the lowest finite float, the smallest normal one, and the
  // two special values.
  const float values[] = {0.1f, -3.4028235e38f, 1.17549435e-38f, INFINITY, NAN};
  {
    PersistentStore s;
    ASSERT_TRUE(s.Open(file));
    for (int i = 0; i < 5; ++i) s.SetFloat("f" + std::to_string(i), values[i]);
  }  // the destructor commits
  PersistentStore s;
  ASSERT_TRUE(s.Open(file));
  // Stops before the NaN, which is not equal even to itself; f4 is checked through its type and
  // isnan instead.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.GetFloat("f" + std::to_string(i)), values[i]) << i;
  EXPECT_EQ(s.Type("f4"), ValueType::Float);
  EXPECT_TRUE(std::isnan(s.GetFloat("f4")));
}

// A change reaches the file at the end of its frame, not before; another reader
// of the same file sees it without the writer closing.
TEST_F(StoreTest, ChangesReachTheFileAtTheEndOfTheFrame) {
  PersistentStore writer;
  ASSERT_TRUE(writer.Open(file));
  writer.SetInt("cash", 1500);
  writer.SetString("gone", "soon");
  writer.EndFrame();
  writer.SetInt("cash", 900);
  writer.DeleteKey("gone");
  EXPECT_TRUE(writer.HasUnsavedChanges());
  EXPECT_EQ(writer.GetInt("cash"), 900);  // reads see the cache at once

  // Opens a second store on the same file for each question, while the writer stays open, so the
  // answer comes from the file and not from the writer's cache. The pair holds the value, or -1 if
  // the key is missing, and whether "gone" is still there.
  auto fileSays = [&](const char* key) {
    PersistentStore reader;
    EXPECT_TRUE(reader.Open(file));
    return std::make_pair(reader.GetInt(key, -1), reader.HasKey("gone"));
  };
  // The new values are pending, so the file still has the state of the first EndFrame.
  EXPECT_EQ(fileSays("cash"), std::make_pair(1500, true));
  writer.EndFrame();
  EXPECT_FALSE(writer.HasUnsavedChanges());
  EXPECT_EQ(fileSays("cash"), std::make_pair(900, false));
}

TEST_F(StoreTest, KeysAreSortedAndTyped) {
  PersistentStore s;
  s.SetString("b", "x");
  s.SetInt("a", 1);
  s.SetFloat("c", 1.f);
  EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(s.Type("a"), ValueType::Int);
  EXPECT_EQ(s.Type("b"), ValueType::String);
  EXPECT_EQ(s.Type("c"), ValueType::Float);
}

// ---- value size limit --------------------------------------------------------

TEST_F(StoreTest, StringsUpTo64KiBAreStoredLongerOnesRefused) {
  // The limit itself is allowed: this length must be stored, and one byte more must be refused.
  const std::string largest(PersistentStore::kMaxValueBytes, 'x');
  PersistentStore s;
  ASSERT_TRUE(s.Open(file));
  EXPECT_TRUE(s.SetString("k", largest));
  s.EndFrame();
  EXPECT_FALSE(s.SetString("k", largest + "y"));
  EXPECT_EQ(EngineLinesWith("limit; not stored"), 1);
  EXPECT_EQ(s.GetString("k"), largest);
  // A refused string leaves nothing pending, and the earlier value stays readable.
  EXPECT_FALSE(s.HasUnsavedChanges());

  EXPECT_FALSE(s.SetString("new", largest + "y"));
  EXPECT_FALSE(s.HasKey("new"));

  s.SetInt("n", 1);  // a refused string does not replace a value of another type
  EXPECT_FALSE(s.SetString("n", largest + "y"));
  EXPECT_EQ(s.Type("n"), ValueType::Int);

  s.Close();
  ASSERT_TRUE(s.Open(file));
  EXPECT_EQ(s.GetString("k"), largest);
}

// ---- recovery from files that are not a usable store ---------------------------

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the bytes are in
  // the file when the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void MakeRandomBytes(const std::string& path) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string bytes(8192, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  WriteBytes(path, bytes);
}

void MakeTruncatedStore(const std::string& path) {
  {
    PersistentStore s;
    ASSERT_TRUE(s.Open(path));
    // 300 values of 900 bytes are 270,000 bytes of text, enough to spread over many database
    // pages, so that cutting the file in half loses real content. The block around it closes the
    // store before the cut.
    for (int i = 0; i < 300; ++i) s.SetString("car" + std::to_string(i), std::string(900, 'a' + i % 26));
  }
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

// The file is sound as far as SQLite is concerned, so only a check of its tables can tell that it
// is not a store.
void MakeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE cars(id INTEGER PRIMARY KEY, model TEXT);"
                             "INSERT INTO cars(model) VALUES('coupe');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

void MakeStoreWithAlteredTable(const std::string& path) {
  { PersistentStore s; ASSERT_TRUE(s.Open(path)); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The table kv is still there but its column value is not, so looking for the table name alone
  // would not be enough to recognise this file.
  EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE kv RENAME COLUMN value TO data;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Another program's database in WAL mode, killed with its write-ahead log still
// next to it: the log goes aside too, or it would be replayed into the fresh file.
void MakeForeignDatabaseWithLog(const std::string& path) {
  // The database is written in a child process so that it can end without closing it, while the
  // test itself lives on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE cars(model TEXT);"
                     "INSERT INTO cars VALUES('coupe');", nullptr, nullptr, nullptr);
    // SIGKILL skips all cleanup. A normal close would copy the log into the database and delete
    // it, and there would be no leftover log to test.
    kill(getpid(), SIGKILL);
  }
  // Waits until the child is gone, so that its writes are finished and its locks released.
  waitpid(child, nullptr, 0);
  ASSERT_GT(std::filesystem::file_size(path + "-wal"), 0u);
}

struct BrokenFileCase {
  const char* name;
  void (*make)(const std::string& path);
};

const BrokenFileCase kBrokenFiles[] = {
    {"random bytes", MakeRandomBytes},
    {"truncated store", MakeTruncatedStore},
    {"valid SQLite file of another program", MakeForeignDatabase},
    {"store whose table was altered", MakeStoreWithAlteredTable},
    {"other program's database with its log left behind", MakeForeignDatabaseWithLog},
};

TEST_F(StoreTest, BrokenFileIsMovedAsideAndAFreshStoreStarts) {
  for (const BrokenFileCase& c : kBrokenFiles) {
    SCOPED_TRACE(c.name);
    // Empties the whole directory and not just the file: an earlier .corrupt-1 would push this
    // row's copy to another number, and a leftover log could be taken for part of the new file.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directory(dir.path());
    c.make(file);
    // An ASSERT inside a make function returns only from that function, so a failed preparation
    // has to be caught here.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Measured before Open, which moves the file away from this path.
    const auto brokenSize = std::filesystem::file_size(file);
    eng::Debug::ClearCaptured();

    PersistentStore s;
    EXPECT_TRUE(s.Open(file));
    EXPECT_TRUE(s.IsOpen());
    EXPECT_EQ(eng::Debug::EngineLines().size(), 1u);
    EXPECT_EQ(EngineLinesWith("moved it to " + file + ".corrupt-1"), 1);
    ASSERT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
    // (Closing a database checkpoints its log into it: the copy may grow.)
    EXPECT_GE(std::filesystem::file_size(file + ".corrupt-1"), brokenSize);
    EXPECT_TRUE(s.Keys().empty());

    s.SetInt("cash", 10);  // the fresh store works and persists
    s.Close();
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("cash"), 10);
    // Still one line: the reopen accepted the fresh file and did not start another recovery.
    EXPECT_EQ(eng::Debug::EngineLines().size(), 1u);
  }
}

TEST_F(StoreTest, EachRecoveryKeepsEarlierBrokenFiles) {
  for (int n = 1; n <= 2; ++n) {
    // Overwrites whatever is at the path, which in the second round is the fresh store from the
    // first. That store was closed when s went out of scope.
    MakeRandomBytes(file);
    PersistentStore s;
    EXPECT_TRUE(s.Open(file));
  }
  EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-1"));
  EXPECT_TRUE(std::filesystem::exists(file + ".corrupt-2"));
  EXPECT_EQ(EngineLinesWith("not a usable store"), 2);
}

}  // namespace
