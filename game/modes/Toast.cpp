/*
 * Shows short messages on one pill, in a plain and a reward style that differ in colour, height
 * and sound. Show and ShowReward both go through Put, which sets the text and restarts the
 * countdown; Update runs it down and hides the pill. Reward works without a toast at hand, since
 * it finds one or builds one.
 */
#include "game/modes/Toast.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameAudios.h"
#include "game/core/SoundBase.h"
#include "game/core/UiBuilder.h"

namespace game {

ENG_REFLECTION(Toast) {
  t.Field("label", &Toast::label).Field("shown", &Toast::shown).Field("left", &Toast::left).Field("reward", &Toast::reward);
  t.Op("Show", &Toast::Show);
}

Toast* Toast::Build(eng::SceneObject* parent) {
  eng::SceneObject* canvas = UiBuilder::Canvas("ToastCanvas", 40, parent);
  auto* toast = canvas->AddComponent<Toast>();
  eng::Image* pill = UiBuilder::Panel("Toast", canvas, {0.5f, 1.f}, {0.f, -260.f}, {900.f, 96.f},
                                      UiBuilder::Color(0x1E8449, 0.92f), 48.f, "pill");
  UiBuilder::PassTapsThrough(pill->gameObject());
  toast->label = eng::Ref<eng::Text>(UiBuilder::Label("ToastText", &pill->gameObject(), {0.5f, 0.5f}, {0.f, 0.f},
                                                      {860.f, 80.f}, "", 42.f, UiBuilder::Color(0xFFFFFF),
                                                      eng::TextAnchor::MiddleCenter, true));
  pill->gameObject().SetActive(false);
  return toast;
}

namespace {
// The same green the pill is built with; Put sets the colour on each message because both styles
// share the pill.
const glm::vec4 kAnswer = UiBuilder::Color(0x1E8449, 0.92f);
const glm::vec4 kReward = UiBuilder::Color(0xB7791F, 0.95f);
}  // namespace

void Toast::Reward(const std::string& text) {
  Toast* toast = eng::SceneObject::FindObjectOfType<Toast>();
  // Built without a parent, as the caller has no scene object to offer; later calls can then find
  // this toast.
  if (!toast) toast = Build(nullptr);
  if (toast) toast->ShowReward(text);
}

// Zero counts as a gain: 500 reads "+500" and 0 reads "+0".
std::string Toast::Signed(int amount) { return (amount >= 0 ? "+" : "") + eng::Format::Plain(amount); }

// There is no queue: a new message replaces the one on show and gets the full time, even if the
// old one was about to end.
void Toast::Put(const std::string& text, bool isReward) {
  shown = text;
  left = kSeconds;
  reward = isReward;
  if (!label) return;
  label->text = text;
  if (eng::Transform* pill = label->transform().parent()) {
    // An empty text hides the pill at once, and Update then has nothing to count down.
    pill->gameObject().SetActive(!text.empty());
    if (auto* image = pill->gameObject().GetComponent<eng::Image>()) image->color = isReward ? kReward : kAnswer;
    // A reward comes with its panel (complete, free cash), whose title and
    // numbers sit from a fifth of the way down: the gold toast goes over
    // them, at the top edge (the menu's banner keeps the bottom edge).
    if (auto* rect = pill->gameObject().GetComponent<eng::RectTransform>())
      rect->anchoredPosition = isReward ? glm::vec2(0.f, -70.f) : glm::vec2(0.f, -260.f);
  }
}

void Toast::Show(const std::string& text) {
  Put(text, false);
  if (SoundBase* s = SoundBase::_instance.get()) {
    GameAudios* bank = GameAudios::Instance.get();
    // Without an audio bank, or with no clip in its Complete slot, the click sound stands in.
    s->PlayOne(bank && bank->Complete ? bank->Complete : s->Click, kVolume);
  }
}

void Toast::ShowReward(const std::string& text) {
  Put(text, true);
  if (SoundBase* s = SoundBase::_instance.get()) {
    auto bonus = eng::AudioSystem::Clip("Bonus");
    s->PlayOne(bonus ? bonus : s->Click, kVolume);
  }
}

void Toast::Update() {
  if (shown.empty()) return;
  // Unscaled time keeps the countdown going while the game is paused with a time scale of 0.
  left -= eng::Time::unscaledDeltaTime;
  if (left > 0.f) return;
  // The empty text marks the toast as idle, so later frames return at the first test until Put
  // sets a new one.
  shown.clear();
  if (label)
    if (eng::Transform* pill = label->transform().parent()) pill->gameObject().SetActive(false);
}

}  // namespace game
