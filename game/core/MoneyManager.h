#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// The one way cash is seeded, added and spent. The balance lives only in the
// store ("Money"): every operation reads it afresh, so a direct write by a
// success panel is seen at once.
//
// One for the whole run: the first one created keeps itself across scene
// loads; a copy in a scene loaded later destroys its own object (after its
// one enable, which seeds nothing since "Money" exists by then). Never
// created on demand: the boot scene holds it.
class MoneyManager : public eng::Component {
 public:
  static constexpr int kDefaultInitialAmount = 250;

  // The live instance; empty until the first one is created.
  static inline eng::Ref<MoneyManager> Instance;

  int initialAmount = kDefaultInitialAmount;  // balance of a player who has no "Money" yet

  // Raised after each change of the balance made here (the seeding too),
  // with the balance before and after (ModeCash raises it too for a scene
  // tried without this service). Cash labels (CashLabel) follow it; so does
  // the autoplay checker. Listeners never change cash.
  static inline eng::Event<int, int> Changed;

  // Balance + amount (which may be negative; no lower bound: spenders check first).
  void AddMoney(int amount);
  // Balance − amount when the balance covers it; otherwise nothing changes.
  void SubtractMoney(int amount);

  void Awake() override;
  void OnEnable() override;

 private:
  // Writes initialAmount to "Money" when the key does not exist (a balance of 0 stays).
  void InitialMoney();
};

}  // namespace game
