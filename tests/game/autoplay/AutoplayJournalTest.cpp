#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/PersistentStore.h"
#include "game/autoplay/AutoplayJournal.h"

using game::AutoplayJournal;

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class JournalTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("journal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(JournalTest, PrepareLineHoldsEveryKeyWithItsTypeOnOneLine) {
  eng::PersistentStore store;  // memory only
  store.SetInt("Money", 7600);
  store.SetFloat("SalePrice", 0.1f);
  store.SetString("Post_Title", "Clean \"family\"\ncar");
  const std::string line = AutoplayJournal::PrepareLine(42, store);
  ASSERT_EQ(line.rfind("P 42 ", 0), 0u) << line;
  ASSERT_EQ(line.back(), '\n');
  EXPECT_EQ(line.find('\n'), line.size() - 1) << "a value's newline must not break the line";
  const auto j = nlohmann::json::parse(line.substr(5));
  EXPECT_EQ(j.at("Money"), 7600);
  EXPECT_TRUE(j.at("Money").is_number_integer());
  EXPECT_EQ(line.find("0.100000"), std::string::npos) << "floats print as the shortest decimal: " << line;
  EXPECT_FLOAT_EQ(j.at("SalePrice").get<float>(), 0.1f);
  EXPECT_EQ(j.at("Post_Title"), "Clean \"family\"\ncar");
  EXPECT_EQ(AutoplayJournal::CommitLine(42), "C 42\n");
  EXPECT_EQ(AutoplayJournal::StartLine(1234), "S 1234\n");
}

TEST_F(JournalTest, EachCommitIsFramedByPAndCAndAReopenedFileIsAppendedTo) {
  const std::string path = (dir / "journal.txt").string();
  {
    eng::PersistentStore store;
    ASSERT_TRUE(store.Open((dir / "store.db").string()));
    AutoplayJournal journal;
    std::string error;
    ASSERT_TRUE(journal.Open(path, error)) << error;
    journal.Attach(store);
    store.EndFrame();  // nothing changed: no commit, no lines
    store.SetInt("Money", 250);
    store.EndFrame();
    store.SetInt("Money", 300);
    store.DeleteKey("Money");
    store.SetInt("SkillLevel", 2);
    store.EndFrame();
    journal.Close();
    store.SetInt("Money", 1);
    store.EndFrame();  // after Close: not journaled
  }
  {
    AutoplayJournal again;
    std::string error;
    ASSERT_TRUE(again.Open(path, error)) << error;
  }
  const std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].rfind("S ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("P ", 0), 0u);
  EXPECT_NE(lines[1].find("{\"Money\":250}"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("C ", 0), 0u);
  EXPECT_NE(lines[3].find("{\"SkillLevel\":2}"), std::string::npos) << "a deleted key is gone: " << lines[3];
  EXPECT_EQ(lines[4].rfind("C ", 0), 0u);
  EXPECT_EQ(lines[5].rfind("S ", 0), 0u) << "a second run appends its start line";
}

TEST_F(JournalTest, AJournalThatCannotBeOpenedSaysWhy) {
  AutoplayJournal journal;
  std::string error;
  EXPECT_FALSE(journal.Open((dir / "no" / "such" / "dir" / "j.txt").string(), error));
  EXPECT_NE(error.find("cannot open the journal"), std::string::npos) << error;
}

}  // namespace
