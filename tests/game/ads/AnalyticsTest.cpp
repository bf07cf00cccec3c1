/*
 * Follows analytics events from the in-memory buffer to the file, one JSON object per line. The
 * fixture points the application's data path at a temporary directory and registers the flusher as
 * an engine system, so pausing and quitting write the buffer while ordinary frames do not. One
 * test calls Flush directly to see what a failed write does.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "game/ads/AnalyticsFlusher.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace adstest {
namespace {

using game::AnalyticsManager;
using game::AnalyticsType;

// Parsing runs without exceptions: a broken line becomes a discarded value and still counts as a
// line. A missing file gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

class AnalyticsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("usedcars-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // dataPath is static and outlives the test, so the old value is kept for TearDown to put back.
    savedDataPath = eng::Application::dataPath;
    eng::Application::dataPath = dir.string();
    eng::Engine::AddSystem(&game::AnalyticsFlusher::Instance());
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&game::AnalyticsFlusher::Instance());
    eng::Application::dataPath = savedDataPath;
    std::filesystem::remove_all(dir);
    AdsTest::TearDown();
  }
  std::filesystem::path dir;
  std::string savedDataPath;
};

TEST_F(AnalyticsTest, EventsAreBufferedAndAppendedOnPauseAndQuit) {
  AnalyticsManager::ReportCustomEvent(AnalyticsType::GameData, {"DayScene_Ride_1_Start"});
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"a \"quoted\" text", "second"});
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(AnalyticsManager::FilePath())) << "frames never write";

  // Pausing flushes at once, with no frame in between, and empties the buffer.
  eng::Engine::Pause(true);
  auto lines = ReadLines(AnalyticsManager::FilePath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "GameData");
  EXPECT_EQ(lines[0]["data"], nlohmann::json::array({"DayScene_Ride_1_Start"}));
  EXPECT_EQ(lines[1]["type"], "Extras");
  EXPECT_EQ(lines[1]["data"][0], "a \"quoted\" text");
  EXPECT_EQ(AnalyticsManager::pendingLines(), 0u);

  // Resuming writes nothing; the next pause (or quit) appends only what is new.
  eng::Engine::Pause(false);
  AnalyticsManager::ReportGameEvent("Parking_Level_2_Complete");
  eng::Engine::Quit();
  lines = ReadLines(AnalyticsManager::FilePath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["data"][0], "Parking_Level_2_Complete");
}

TEST_F(AnalyticsTest, AFailedFlushKeepsTheEventsForTheNextOne) {
  // Neither directory exists, so the file cannot be created.
  eng::Application::dataPath = (dir / "missing" / "deeper").string();
  AnalyticsManager::ReportGameEvent("Racing_Start");
  EXPECT_FALSE(AnalyticsManager::Flush());
  EXPECT_FALSE(AnalyticsManager::Flush());
  // Two failed attempts still leave one line: a failure neither loses the event nor queues it
  // twice.
  EXPECT_EQ(AnalyticsManager::pendingLines(), 1u);
  eng::Application::dataPath = dir.string();
  EXPECT_TRUE(AnalyticsManager::Flush());
  EXPECT_EQ(ReadLines(AnalyticsManager::FilePath()).size(), 1u);
}

}  // namespace
}  // namespace adstest
