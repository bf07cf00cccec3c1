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
//
// A change made while the label is on show counts up (or down) to the new
// balance over kCountSeconds of clock time (it counts while the game is
// paused too); only the text is animated: `balance` and the store hold the
// exact figure from the moment of the change, and the count always ends on
// it. A hidden label jumps straight to the balance.
class CashLabel : public eng::Component {
 public:
  static constexpr float kCountSeconds = 0.6f;

  eng::Ref<eng::Text> label;  // the text shown; the object's own Text when empty
  int balance = 0;            // the balance the label ends on
  int shown = 0;              // the figure on the text now
  float counted = kCountSeconds;  // s into the count; kCountSeconds when settled

  // Puts a CashLabel on `text`'s object showing the balance now.
  static CashLabel* On(eng::Text* text);

  // The figure on show `elapsed` seconds into a count from `from` to `to`
  // lasting `seconds`: eased out (fast first, settling on the end), never
  // past either end, exactly `to` once the time is up.
  static int CountValue(int from, int to, float elapsed, float seconds = kCountSeconds);

  CashLabel() = default;
  // A copy (Instantiate) listens for itself once switched on.
  CashLabel(const CashLabel& other) : eng::Component(other), label(other.label) {}

  // Shows the balance at once, ending any count.
  void Refresh();
  bool counting() const { return counted < kCountSeconds; }

  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Listen();
  void Follow();
  void Show(int value);

  std::uint64_t subscription_ = 0;
  int from_ = 0;
};

}  // namespace game
