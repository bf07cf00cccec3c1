#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace eng {

class Component;
class SceneObject;
class Scene;

// The engine's bookkeeping of component hooks: who gets creation, enable,
// start and frame hooks, and when. Engine modules use it; game code does not.
class Lifecycle {
 public:
  // A component was attached to `o`: register it, and deliver its creation
  // hooks now if its object is active in a live scene.
  static void Attached(Component* c);
  // The object's active-in-hierarchy state changed (already updated).
  static void Activated(SceneObject* o);    // preorder: the object, then children
  static void Deactivated(SceneObject* o);
  static void ComponentEnabledChanged(Component* c);
  // A scene went live: creation and enable hooks of its active objects, in order.
  static void SceneWentLive(Scene& s);

  static void QueueDestroy(SceneObject* o);
  static void QueueDestroy(Component* c);
  // Tears down a subtree now (scene unload, end of frame).
  static void DestroyNow(SceneObject* o);

  // Frame phases.
  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void ProcessDestroys();
  static void BroadcastPause(bool paused);
  static void BroadcastQuit();

  // Calls `fn` on every component of `o` (physics contacts reach every component
  // of an active object, enabled or not, as the engine contract says).
  static void ForEachComponent(SceneObject& o, const std::function<void(Component&)>& fn);

  static bool Started(const Component* c);
  static std::size_t UpdateListSize();
  static void Reset();

 private:
  static void Unlist(Component* c);
};

}  // namespace eng
