#include <climits>

#include "engine/core/SceneObject.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefsHandler.h"
#include "tests/game/core/GameCoreTestSupport.h"

namespace coregame {
namespace {

using game::MoneyManager;
using game::PlayerPrefsHandler;

class CashTest : public GameCoreTest {
 protected:
  MoneyManager* MakeCash() { return eng::SceneObject::Create("Cash")->AddComponent<MoneyManager>(); }
};

TEST_F(CashTest, BalanceArithmetic) {
  struct Case {
    const char* what;
    int balance;
    bool subtract;
    int amount;
    int expected;
  };
  const Case cases[] = {
      {"spend more than the balance: nothing changes", 499, true, 500, 499},
      {"spend exactly the balance", 500, true, 500, 0},
      {"spend a little", 4250, true, 250, 4000},
      {"add a negative amount down to zero", 10, false, -10, 0},
      {"add a negative amount below zero: no lower bound", 10, false, -25, -15},
      {"add a reward", 250, false, 1000, 1250},
      {"add past the largest balance: clamped, not wrapped", INT_MAX - 5, false, 100, INT_MAX},
  };
  MoneyManager* cash = MakeCash();
  for (const Case& c : cases) {
    Store().SetInt(PlayerPrefsHandler::money, c.balance);
    if (c.subtract) cash->SubtractMoney(c.amount);
    else cash->AddMoney(c.amount);
    EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money), c.expected) << c.what;
  }
}

// Seeding happens on every enable, and only when "Money" is missing.
TEST_F(CashTest, SeedsOnlyAMissingBalance) {
  MoneyManager* cash = MakeCash();
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money, -1), 250);

  Store().SetInt(PlayerPrefsHandler::money, 0);  // spent to nothing: not a new player
  cash->SetEnabled(false);
  cash->SetEnabled(true);
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money, -1), 0);

  Store().DeleteKey(PlayerPrefsHandler::money);
  cash->initialAmount = 1000;
  cash->SetEnabled(false);
  cash->SetEnabled(true);
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money, -1), 1000);
}

// A scene that holds its own cash component, loaded again: the first one
// keeps serving, the copy goes, and the balance is not touched.
TEST_F(CashTest, ReloadingASceneWithACopyLeavesTheFirst) {
  Load("CashScene", [](eng::Scene& s) { s.CreateObject("Cash")->AddComponent<MoneyManager>(); });
  MoneyManager* first = MoneyManager::Instance.get();
  ASSERT_NE(first, nullptr);
  first->AddMoney(50);

  Load("CashScene");
  Frames(1);  // the copy's destroy lands at the end of a frame
  const auto all = eng::SceneObject::FindObjectsOfType<MoneyManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(MoneyManager::Instance.get(), first);
  EXPECT_EQ(first->gameObject().scene(), eng::SceneManager::KeptAlive());
  EXPECT_EQ(Store().GetInt(PlayerPrefsHandler::money), 300);
}

}  // namespace
}  // namespace coregame
