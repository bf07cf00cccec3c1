/*
 * Polls the step source once per frame, points the world marker at the step's target and, when the
 * text has changed, rewrites the goal lines. Each line is a label inside a pill that starts
 * hidden, so the update reaches the pill to switch as the label's parent.
 */
#include "game/modes/GoalLine.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/world/WorldMarker.h"

namespace game {

ENG_REFLECTION(GoalLine) {
  t.Field("lines", &GoalLine::lines).Field("marker", &GoalLine::marker).Field("text", &GoalLine::text);
}

eng::Text* GoalLine::AddLine(eng::SceneObject* overlay, glm::vec2 at) {
  eng::Image* pill = UiBuilder::Panel("GoalLine", overlay, {0.5f, 1.f}, at, {760.f, 76.f},
                                      UiBuilder::Color(0x14232E, 0.82f), 38.f, "pill");
  UiBuilder::PassTapsThrough(pill->gameObject());
  eng::Text* label = UiBuilder::Label("GoalText", &pill->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {720.f, 64.f}, "",
                                      36.f, UiBuilder::Color(0xFFD23F), eng::TextAnchor::MiddleCenter, true);
  pill->gameObject().SetActive(false);
  lines.emplace_back(label);
  return label;
}

void GoalLine::Update() {
  const Step step = source ? source() : Step{};
  if (marker) marker->target = step.target;
  // The marker is moved before this test because the target can change under the same text. A line
  // added while a text is showing stays hidden until the text next changes.
  if (step.text == text) return;
  text = step.text;
  for (const eng::Ref<eng::Text>& line : lines) {
    if (!line) continue;
    line->text = text;
    if (eng::Transform* pill = line->transform().parent()) pill->gameObject().SetActive(!text.empty());
  }
}

}  // namespace game
