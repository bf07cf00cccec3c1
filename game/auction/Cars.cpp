/*
 * Registers the car's sale record with reflection under the fields' own names.
 */
#include "game/auction/Cars.h"

#include "engine/core/Reflection.h"

namespace game {

ENG_REFLECTION(Cars) {
  t.Field("PurchasingPrice", &Cars::PurchasingPrice).Field("Price", &Cars::Price).Field("playersOwn", &Cars::playersOwn);
}

}  // namespace game
