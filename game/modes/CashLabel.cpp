#include "game/modes/CashLabel.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/MoneyManager.h"
#include "game/modes/ModeCash.h"

namespace game {

ENG_REFLECTION(CashLabel) { t.Field("label", &CashLabel::label).Op("Refresh", &CashLabel::Refresh); }

CashLabel* CashLabel::On(eng::Text* text) {
  if (!text) return nullptr;
  auto* cash = text->gameObject().AddComponent<CashLabel>();
  cash->label = text;
  cash->Listen();
  cash->Refresh();
  return cash;
}

void CashLabel::Refresh() {
  if (!label) label = gameObject().GetComponent<eng::Text>();
  if (label) label->text = eng::Format::Plain(ModeCash::Balance());
}

void CashLabel::Listen() {
  if (subscription_ != 0) return;
  // A label freed without its destroy hook (never woken) takes its listener with it.
  eng::Ref<CashLabel> self(this);
  auto id = std::make_shared<std::uint64_t>(0);
  *id = MoneyManager::Changed.Add([self, id](int, int) {
    if (self) self->Refresh();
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
