/*
 * Tags a button's object with the role a key plays for it, reusing a KeyTarget already there, so
 * marking twice only changes the role.
 */
#include "engine/ui/KeyTarget.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace eng {

ENG_REFLECTION(KeyTarget) { t.Field("role", &KeyTarget::role); }

KeyTarget* KeyTarget::Mark(Button* b, KeyRole role) {
  if (!b) return nullptr;
  KeyTarget* k = b->gameObject().GetComponent<KeyTarget>();
  if (!k) k = b->gameObject().AddComponent<KeyTarget>();
  k->role = role;
  return k;
}

KeyTarget* KeyTarget::Mark(SceneObject* buttonObject, KeyRole role) {
  // An object without a Button ends in the null check above.
  return buttonObject ? Mark(buttonObject->GetComponent<Button>(), role) : nullptr;
}

}  // namespace eng
