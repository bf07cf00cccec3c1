#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

// The two things a mode controller does most with the scene pieces it holds:
// shows or hides one, sets a label's text. A piece the scene left unset is
// skipped, so a controller works in a scene that lacks some of its pieces.
inline void SetShown(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

inline void SetShown(const std::vector<eng::Ref<eng::SceneObject>>& list, bool on) {
  for (const auto& o : list) SetShown(o, on);
}

inline void SetLabel(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

}  // namespace game
