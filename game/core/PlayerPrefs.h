#pragma once
#include <string>

namespace game {

// The game's view of the persistent store (eng::PersistentStore::Instance()):
// the handful of operations the game uses, under short names. Key names come
// from PlayerPrefsHandler.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  // Commits now (the settings panel, stored ad units); otherwise the frame's
  // changes are committed at its end anyway.
  static void Save();
};

}  // namespace game
