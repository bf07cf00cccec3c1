/*
 * Reads and changes the stored cash, through the money manager when there is one and directly
 * otherwise.
 */
#include "game/modes/ModeCash.h"

#include <algorithm>
#include <limits>

#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"

namespace game {

int ModeCash::Balance() { return PlayerPrefs::GetInt(PlayerPrefsHandler::money); }

void ModeCash::Add(int amount) {
  if (MoneyManager* m = MoneyManager::Instance.get()) {
    m->AddMoney(amount);
    return;
  }
  const int before = Balance();
  // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 plus 1000 stays
  // 2147483647.
  const long long sum = static_cast<long long>(before) + amount;
  const int after = static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, after);
  MoneyManager::Changed.Raise(before, after);
}

}  // namespace game
