/*
 * Forwards each call unchanged to the engine's one persistent store. It keeps no values of its
 * own, so a write made directly to that store is seen by the next read here.
 */
#include "game/core/PlayerPrefs.h"

#include "engine/store/PersistentStore.h"

namespace game {
namespace {
eng::PersistentStore& Store() { return eng::PersistentStore::Instance(); }
}  // namespace

// A result equal to the default does not tell a missing key from a stored one; code that must
// know, such as the cash seeding, asks HasKey.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void PlayerPrefs::Save() { Store().Save(); }

}  // namespace game
