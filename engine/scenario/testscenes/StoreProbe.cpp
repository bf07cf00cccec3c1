/*
 * Counts visits in the persistent store and lets scenarios change stored values.
 */
#include "engine/scenario/testscenes/StoreProbe.h"

#include "engine/core/Reflection.h"
#include "engine/store/PersistentStore.h"

namespace eng {

ENG_REFLECTION(StoreProbe) {
  t.Field("visitsAtStart", &StoreProbe::visitsAtStart).Op("Add", &StoreProbe::Add).Op("SetName", &StoreProbe::SetName);
}

void StoreProbe::Awake() {
  PersistentStore& store = PersistentStore::Instance();
  // Read before the write, so a first visit shows 0 while the store then holds 1.
  visitsAtStart = store.GetInt(kVisits, 0);
  store.SetInt(kVisits, visitsAtStart + 1);
}

// Starts from the stored count, since visitsAtStart lacks this visit.
void StoreProbe::Add(int n) { PersistentStore::Instance().SetInt(kVisits, PersistentStore::Instance().GetInt(kVisits, 0) + n); }

void StoreProbe::SetName(std::string name) { PersistentStore::Instance().SetString("Name", name); }

}  // namespace eng
