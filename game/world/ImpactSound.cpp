#include "game/world/ImpactSound.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/core/GameConstants.h"
#include "game/core/SoundBase.h"

namespace game {

ENG_REFLECTION(ImpactSound) { t.Field("impactSound", &ImpactSound::impactSound).Static("Landed", &ImpactSound::Landed); }

void ImpactSound::OnTriggerEnter(eng::Collider& other) {
  if (other.isTrigger) return;  // only bodies land
  // With music off nothing happens, Landed included: a later landing with
  // music on still thuds.
  if (!GameConstants::Music || Landed) return;
  Landed = true;
  if (SoundBase* sound = SoundBase::_instance.get()) sound->PlayOne(impactSound, 1.f);
}

}  // namespace game
