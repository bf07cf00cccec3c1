#pragma once

namespace game {

// Cash changes made by the mode scenes. Everything goes through
// MoneyManager; a scene tried out without it (no boot scene) changes the
// stored balance directly, held to the int range, and still raises
// MoneyManager::Changed so cash labels follow.
class ModeCash {
 public:
  // The stored balance ("Money").
  static int Balance();
  // Balance + amount (negative to spend; callers check first with CanSpend).
  static void Add(int amount);
  static bool CanSpend(int amount) { return amount <= Balance(); }
};

}  // namespace game
