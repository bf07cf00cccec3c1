/*
 * Subscribes to MoneyManager's change event and turns each report into an immediate redraw or a
 * count. For a count, Follow records the start figure, the new balance and a zeroed clock; Update
 * then advances the clock and draws the eased figure until kCountSeconds is reached. All drawing
 * goes through Show, which also records the figure in `shown`.
 */
#include "game/modes/CashLabel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/MoneyManager.h"
#include "game/modes/ModeCash.h"

namespace game {

ENG_REFLECTION(CashLabel) {
  t.Field("label", &CashLabel::label).Field("balance", &CashLabel::balance).Field("shown", &CashLabel::shown);
  t.Op("Refresh", &CashLabel::Refresh);
}

CashLabel* CashLabel::On(eng::Text* text) {
  if (!text) return nullptr;
  auto* cash = text->gameObject().AddComponent<CashLabel>();
  cash->label = text;
  cash->Listen();
  cash->Refresh();
  return cash;
}

int CashLabel::CountValue(int from, int to, float elapsed, float seconds) {
  // Written as a negated test so that a NaN `elapsed` also gives the end value.
  if (!(elapsed < seconds) || seconds <= 0.f) return to;
  const double t = std::clamp(static_cast<double>(elapsed) / seconds, 0.0, 1.0);
  // Cubic ease-out: from 0 to 100, half the time gives 1 - 0.125 = 0.875, shown as 88.
  const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
  const double value = static_cast<double>(from) + (static_cast<double>(to) - from) * eased;
  const double lo = std::min(from, to), hi = std::max(from, to);
  return static_cast<int>(std::clamp(std::round(value), lo, hi));
}

void CashLabel::Show(int value) {
  shown = value;
  if (!label) label = gameObject().GetComponent<eng::Text>();
  if (label) label->text = eng::Format::Plain(value);
}

void CashLabel::Refresh() {
  balance = ModeCash::Balance();
  counted = kCountSeconds;
  Show(balance);
}

// A change: counted from the figure on show when the label is in sight,
// straight to the balance otherwise.
void CashLabel::Follow() {
  const int now = ModeCash::Balance();
  if (!isActiveAndEnabled() || now == shown) {
    Refresh();
    return;
  }
  // Starting from `shown`, not the previous balance, keeps the text from jumping when another
  // change lands in mid-count.
  from_ = shown;
  balance = now;
  counted = 0.f;
}

void CashLabel::Update() {
  if (!counting()) return;
  counted = std::min(kCountSeconds, counted + eng::Time::unscaledDeltaTime);
  Show(CountValue(from_, balance, counted));
}

void CashLabel::Listen() {
  // On and OnEnable both call this; the stored id keeps it to one subscription.
  if (subscription_ != 0) return;
  // A label freed without its destroy hook (never woken) takes its listener with it.
  eng::Ref<CashLabel> self(this);
  // The listener needs its own id to remove itself, but Add returns that id only after taking the
  // lambda, so both share a cell filled in afterwards.
  auto id = std::make_shared<std::uint64_t>(0);
  *id = MoneyManager::Changed.Add([self, id](int, int) {
    if (self) self->Follow();
    else MoneyManager::Changed.Remove(*id);
  });
  subscription_ = *id;
}

void CashLabel::OnEnable() {
  Listen();
  Refresh();
}

void CashLabel::OnDestroy() {
  if (subscription_ != 0) MoneyManager::Changed.Remove(subscription_);
  subscription_ = 0;
}

}  // namespace game
