#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace coregame {
namespace {

using game::PlayerPrefs;
using game::PlayerPrefsHandler;

TEST_F(GameCoreTest, ComposedKeysAreBaseThenIndexWithoutSeparator) {
  struct Case {
    const std::string& base;
    int index;
    const char* key;
  };
  const Case cases[] = {
      {PlayerPrefsHandler::SpeedCounter, 0, "SpeedCounter0"},
      {PlayerPrefsHandler::SpeedCounter, 1, "SpeedCounter1"},
      {PlayerPrefsHandler::SpeedCounter, 12, "SpeedCounter12"},
      {PlayerPrefsHandler::UnlockVideoCounter, 7, "UnlockVideoCounter7"},
      {PlayerPrefsHandler::CM_Levels, 50, "CM_Levels50"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerPrefsHandler::Composed(c.base, c.index), c.key);

  // Vehicle 1 and vehicle 12 keep their own counters.
  PlayerPrefs::SetInt(PlayerPrefsHandler::Composed(PlayerPrefsHandler::SpeedCounter, 1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::Composed(PlayerPrefsHandler::SpeedCounter, 12)), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey(PlayerPrefsHandler::Composed(PlayerPrefsHandler::SpeedCounter, 12)));
}

TEST_F(GameCoreTest, AbsentKeysReadAsTheirDefaults) {
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::SkillLevel, PlayerPrefsHandler::kSkillLevelDefault), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat(PlayerPrefsHandler::Car_ForSalePrice), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "");
  EXPECT_EQ(PlayerPrefsHandler::Car_ForSalePrice, "SalePrice");  // the one field named apart from its key
}

}  // namespace
}  // namespace coregame
