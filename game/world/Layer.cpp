/*
 * Finds or claims the "Line" layer and moves the object onto it at each enable. LineLayer enters
 * the name in the shared layer table, so later calls find the same layer by name instead of
 * claiming another.
 */
#include "game/world/Layer.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Layers.h"

namespace game {

ENG_REFLECTION(Layer) {}

int Layer::LineLayer() {
  const int named = eng::Layers::Index(kLineLayer);
  if (named >= 0) return named;
  // Layers below 8 are never claimed, even when unnamed.
  for (int i = 8; i < eng::Layers::kCount; ++i)
    if (eng::Layers::Name(i).empty()) {
      eng::Layers::Define(i, kLineLayer);
      return i;
    }
  return -1;
}

void Layer::OnEnable() {
  const int line = LineLayer();
  if (line < 0) {
    // Shared by all Layer components, so the message is logged once however many fail.
    static bool reported = false;
    if (!reported) eng::Debug::EngineLog("Layer: every layer is named and none \"Line\"; the route line stays on its own layer");
    reported = true;
    return;
  }
  gameObject().SetLayer(line);
}

}  // namespace game
