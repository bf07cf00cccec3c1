/*
 * Builds a number pad out of ordinary UI objects and types its keys into one target field. Create
 * makes the pad once and leaves it inactive; Open sets the target, shows the pad, and lays out the
 * keys before placing the panel, since the slide needs the panel height that Arrange works out.
 * While active, Update repeats both steps to follow canvas width, field type and time. Press hands
 * each key to the field's own editing methods, so the pad keeps no text itself.
 */
#include "engine/ui/OnScreenKeypad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

ENG_REFLECTION(OnScreenKeypad) {
  t.Field("keyWidth", &OnScreenKeypad::keyWidth)
      .Field("keyHeight", &OnScreenKeypad::keyHeight)
      .Field("spacing", &OnScreenKeypad::spacing)
      .Field("slideSeconds", &OnScreenKeypad::slideSeconds)
      .Property("isOpen", [](OnScreenKeypad& k) { return Value(k.isOpen()); })
      .Op("Close", &OnScreenKeypad::Close);
}

namespace {
const glm::vec4 kPanelColor{0.16f, 0.17f, 0.2f, 1.f};
const glm::vec4 kKeyColor{0.93f, 0.94f, 0.96f, 1.f};
const glm::vec4 kOkColor{0.22f, 0.6f, 0.32f, 1.f};
}  // namespace

OnScreenKeypad* OnScreenKeypad::Create() {
  SceneObject* root = SceneObject::Create("OnScreenKeypad");
  SceneObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  root->AddComponent<RectTransform>();
  OnScreenKeypad* pad = root->AddComponent<OnScreenKeypad>();
  pad->Build();
  // Switched off only once built, so the keys already exist when Open first shows the pad.
  root->SetActive(false);
  return pad;
}

void OnScreenKeypad::Build() {
  SceneObject* panel = SceneObject::Create("Panel", &gameObject());
  RectTransform* rt = panel->AddComponent<RectTransform>();
  rt->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  rt->pivot = {0.5f, 0.f};
  panel->AddComponent<Image>()->color = kPanelColor;  // a raycast target: taps on it stay in the pad
  panel_ = rt;

  const struct {
    const char* label;
    char code;
  } layout[] = {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'},
                {"8", '8'}, {"9", '9'}, {"0", '0'}, {".", '.'}, {"Del", '\b'}, {"OK", '\n'}};
  // Click handlers hold this reference and look the pad up on each click, so they do nothing once
  // it yields null.
  Ref<OnScreenKeypad> self(this);
  for (const auto& k : layout) {
    SceneObject* o = SceneObject::Create("Key " + std::string(k.label), panel);
    o->AddComponent<RectTransform>();
    Image* bg = o->AddComponent<Image>();
    bg->color = k.code == '\n' ? kOkColor : kKeyColor;
    bg->cornerRadius = 12.f;
    Button* b = o->AddComponent<Button>();
    // Copied for the handler, because the layout table is local and gone when Build returns.
    const char code = k.code;
    b->onClick.AddListener([self, code] {
      if (OnScreenKeypad* p = self.get()) p->Press(code);
    });
    SceneObject* lo = SceneObject::Create("Label", o);
    lo->AddComponent<RectTransform>()->StretchToParent();
    Text* label = lo->AddComponent<Text>();
    label->text = k.label;
    label->richText = false;
    label->wrap = false;
    label->fontSize = 56.f;
    label->bold = true;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    if (code == '\n') label->color = glm::vec4(1.f);
    keys_.push_back({k.label, k.code, Ref<Button>(b)});
  }
}

// Keys flow left to right in rows as wide as the canvas allows (up to 7
// across, at least 4), centred; OK takes two places.
void OnScreenKeypad::Arrange() {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  RectTransform* panel = panel_.get();
  if (!canvas || !panel) return;
  const float width = canvas->size().x;
  const bool dot = target() && target()->contentType == ContentType::DecimalNumber;
  // Update comes here each frame, so work is done only when the width or the need for "." changes.
  // A new keyWidth, keyHeight or spacing alone does not trigger a fresh layout.
  if (width == arrangedWidth_ && dot == arrangedDot_) return;
  arrangedWidth_ = width;
  arrangedDot_ = dot;

  const float pitch = keyWidth + spacing;
  // With the default sizes the pitch is 164, so a canvas 1080 wide gives 1066 / 164, cut to 6
  // columns.
  const int cols = std::clamp(static_cast<int>((width - spacing) / pitch), 4, 7);
  std::vector<std::pair<Key*, int>> flow;  // key, places taken
  for (Key& k : keys_) {
    Button* b = k.button.get();
    if (!b) continue;
    const bool show = k.code != '.' || dot;
    b->gameObject().SetActive(show);
    if (show) flow.push_back({&k, k.code == '\n' ? 2 : 1});
  }
  // Rows first, so the bottom row can be placed at the bottom.
  std::vector<std::vector<std::pair<Key*, int>>> rows(1);
  int used = 0;
  for (const auto& f : flow) {
    // A key that doesn't fit whole starts a new row. With 6 columns and no ".", 7 to Del fill five
    // places of row two, so OK, needing two, goes to a third.
    if (used + f.second > cols) {
      rows.emplace_back();
      used = 0;
    }
    rows.back().push_back(f);
    used += f.second;
  }
  const float rowsWidth = cols * keyWidth + (cols - 1) * spacing;
  const float left = std::max(spacing, (width - rowsWidth) * 0.5f);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // y counts up from the panel's bottom, so the last row sits at `spacing` and earlier rows
    // above it.
    const float y = spacing + static_cast<float>(rows.size() - 1 - r) * (keyHeight + spacing);
    float x = left;
    for (const auto& [key, places] : rows[r]) {
      // OK also covers the gap between its two places: 2 * 150 + 14 = 314, which keeps it in line
      // with the columns.
      const float w = places * keyWidth + (places - 1) * spacing;
      if (RectTransform* kr = RectTransform::Of(key->button.get()->gameObject())) kr->Place({0.f, 0.f}, {x, y}, {w, keyHeight});
      x += w + spacing;
    }
  }
  panelHeight_ = static_cast<float>(rows.size()) * (keyHeight + spacing) + spacing;
  // The anchors span the canvas width, so 0 here means full width. Three rows make the height 3 *
  // 144 + 14 = 446.
  panel->sizeDelta = {0.f, panelHeight_};
}

void OnScreenKeypad::Open(InputField& field) {
  target_ = &field;
  // A pad already up keeps its progress, so moving to another field does not slide it in again.
  if (!gameObject().activeSelf()) {
    shown_ = 0.f;
    gameObject().SetActive(true);
  }
  Arrange();
  // No time passes, but the panel is put at its starting place at once instead of waiting for the
  // next Update.
  Slide(0.f);
}

void OnScreenKeypad::Close() {
  target_ = nullptr;
  shown_ = 0.f;
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

bool OnScreenKeypad::isOpen() const { return gameObject().activeSelf() && target_; }

void OnScreenKeypad::Press(char key) {
  InputField* f = target();
  if (!f || !f->isFocused()) return;
  switch (key) {
    case '\b': f->Backspace(); break;
    case '\n': f->DeactivateInputField(); break;  // end-edit fires; the UI system hides the pad
    default: f->TypeText(std::string(1, key)); break;
  }
}

Button* OnScreenKeypad::KeyButton(const std::string& label) const {
  // Finds a key even while it is hidden, as "." is for whole-number fields.
  for (const Key& k : keys_)
    if (k.label == label) return k.button.get();
  return nullptr;
}

bool OnScreenKeypad::Contains(const SceneObject& o) const {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &gameObject()) return true;
  return false;
}

void OnScreenKeypad::Update() {
  Arrange();
  Slide(Time::unscaledDeltaTime);
}

void OnScreenKeypad::Slide(float dt) {
  // Unscaled time drives this, so it also slides while the game is paused. A slideSeconds of 0 or
  // less shows the pad at once.
  shown_ = slideSeconds > 0.f ? std::min(1.f, shown_ + std::max(dt, 0.f) / slideSeconds) : 1.f;
  const float ease = 1.f - (1.f - shown_) * (1.f - shown_);  // quick start, soft landing
  // Halfway through, ease is 0.75, so a panel 302 high still sits 75.5 below its place.
  if (RectTransform* p = panel_.get()) p->anchoredPosition = {0.f, -(1.f - ease) * panelHeight_};
}

}  // namespace eng
