#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

// Shows the stored cash as a plain whole number on a text, and follows every
// change MoneyManager reports: no screen refreshes its cash by hand. Put it
// on the text's object with On() (or set `label`). It follows from its
// creation to its destruction, hidden or not, so a page shown later already
// shows the balance, and it reads the balance afresh whenever switched on.
class CashLabel : public eng::Component {
 public:
  eng::Ref<eng::Text> label;  // the text shown; the object's own Text when empty

  // Puts a CashLabel on `text`'s object showing the balance now.
  static CashLabel* On(eng::Text* text);

  CashLabel() = default;
  // A copy (Instantiate) listens for itself once switched on.
  CashLabel(const CashLabel& other) : eng::Component(other), label(other.label) {}

  void Refresh();

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Listen();

  std::uint64_t subscription_ = 0;
};

}  // namespace game
