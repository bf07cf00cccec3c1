#pragma once
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scenario/ScenarioRef.h"

namespace eng {

class Component;
class SceneObject;
struct TypeInfo;
struct OpInfo;

// Finds what a scenario reference means in the loaded scenes, now.
//
// Where the head looks (every form includes inactive objects, skips objects
// already destroyed this frame, and walks the loaded scenes in their order:
// the kept-alive objects first, then the active scene, each in creation order):
// - `Type`: the first component of that type (or of a type derived from it);
//   `Type[i]` the i-th; `Type#Name` the first one on an object named Name.
//   A static record (`GameConstants`, `Time`) names itself: `Time.timeScale`.
// - `@Tag`, `@Tag[i]`: the first / i-th object with that tag.
// - `/Name`, `/Name[i]`: the first / i-th object with that name;
//   `/Parent/Child` a child below it by path.
// What a member `.name` reads, in order:
// - on a component: its reflected field; its type's dynamic field (an
//   animator's parameter); a built-in (`active` = the object's own flag,
//   `visible` = active in the hierarchy, `enabled`, `position` (world), `name`,
//   `tag`, `layer`, `gameObject`); another component of that type on the same
//   object (`.Buyer`); else a field of that name on another component of the
//   object, so `/Car1.speed` and `Button#Ok.text` read naturally.
// - on an object: the built-ins above but `enabled`; a component of that type;
//   a field of that name on one of its components.
// - `text`, `fillAmount` and `interactable`, when the object itself has no
//   such field, are looked up in its children too (a button's label).
// - on a list: `count`; on a vector: `x`, `y`, `z`. `[i]` indexes a list.
// Registered names always win over built-ins.
class ReferenceResolver {
 public:
  struct Result {
    Value value;
    const TypeInfo* staticType = nullptr;  // the reference names a static record itself
    std::string error;                     // empty when it resolved
    bool permanent = false;                // waiting cannot help: an unknown type, field or form
    bool ok() const { return error.empty(); }
  };
  static Result Resolve(const ScenarioRef& ref);

  // The target of `call REF.Operation`: the operation and what it runs on
  // (a component, or nothing for a static record's operation).
  struct Operation {
    const OpInfo* op = nullptr;
    void* self = nullptr;
    std::string owner;  // for messages
    std::string error;
    bool permanent = false;
    bool ok() const { return error.empty(); }
  };
  static Operation FindOperation(const ScenarioRef& target, const std::string& name);

  // Components of a type (or derived from it), in lookup order.
  static std::vector<Component*> Instances(const std::string& typeName);
};

}  // namespace eng
