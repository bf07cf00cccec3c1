#pragma once
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

// The debug inspector's windows: the loaded scenes' object trees, and the
// selected object's components with their reflected fields, read and edited
// live. Drawn by the UI renderer inside its ImGui frame.
class UiInspector {
 public:
  void Draw();
  SceneObject* selection() const { return selection_.get(); }
  void Select(SceneObject* o) { selection_ = o; }

 private:
  void DrawTree(SceneObject& o);
  void DrawComponents(SceneObject& o);
  Ref<SceneObject> selection_;
};

}  // namespace eng
