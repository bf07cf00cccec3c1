/*
 * Changes the cash balance by reading the store, writing the new value and only then raising
 * Changed, so a listener that reads the store already finds the new balance. Awake settles which
 * component stays, and enabling seeds the balance if there is none.
 */
#include "game/core/MoneyManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"

namespace game {

ENG_REFLECTION(MoneyManager) {
  t.Static("Instance", &MoneyManager::Instance)
      .Field("initialAmount", &MoneyManager::initialAmount)
      .Op("AddMoney", &MoneyManager::AddMoney)
      .Op("SubtractMoney", &MoneyManager::SubtractMoney);
}

void MoneyManager::AddMoney(int amount) {
  // Summed wide and clamped, so no amount can wrap the balance around.
  const int before = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  // Widening one operand makes the whole sum 64-bit: 2147483600 + 100 gives 2147483700, which is
  // then clamped to 2147483647. Listeners get the clamped figure.
  const long long sum = static_cast<long long>(before) + amount;
  const int after = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, after);
  Changed.Raise(before, after);
}

void MoneyManager::SubtractMoney(int amount) {
  const int balance = PlayerPrefs::GetInt(PlayerPrefsHandler::money);
  // With 100 in hand, spending 100 leaves 0, while spending 101 writes nothing and raises no
  // event.
  if (balance < amount) return;
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, balance - amount);
  Changed.Raise(balance, balance - amount);
}

void MoneyManager::Awake() {
  if (!Instance) {
    Instance = this;
    eng::SceneObject::DontDestroyOnLoad(&transform().root()->gameObject());
  } else if (Instance.get() != this) {
    // A scene holding its own copy was loaded again: the first one keeps serving.
    eng::SceneObject::Destroy(&gameObject());
  }
}

void MoneyManager::OnEnable() { InitialMoney(); }

void MoneyManager::InitialMoney() {
  if (PlayerPrefs::HasKey(PlayerPrefsHandler::money)) return;
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, initialAmount);
  Changed.Raise(0, initialAmount);
}

}  // namespace game
