#include "game/rides/RideExtras.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/modes/ModePanels.h"
#include "game/rides/CareerStory.h"
#include "game/rides/Manager.h"
#include "game/rides/RideExtrasData.h"
#include "game/rides/TypeWriterEffect.h"

namespace game {

namespace {
using eng::SceneObject;
}  // namespace

void RideExtras::Build(eng::Scene& /*scene*/, Manager& m, bool career) {
  if (career) StoryPanel(m);
}

void RideExtras::StoryPanel(Manager& m) {
  SceneObject* canvas = UiBuilder::Canvas("StoryCanvas", 6);
  SceneObject* panel = ModePanels::Page("StoryPanel", canvas, ModePalette::kShade);
  eng::Image* card = UiBuilder::Panel("StoryCard", panel, ModePalette::kCentre, {0.f, 20.f}, {1300.f, 640.f},
                                      Rgb(0xF4EEDC), 30.f, "rounded");
  SceneObject* c = &card->gameObject();
  UiBuilder::Label("StoryTitle", c, {0.5f, 1.f}, {0.f, -70.f}, {1200.f, 90.f}, "<b>A day to remember</b>", 56.f,
                   Rgb(0x8A5A14));
  eng::Text* story = UiBuilder::Label("StoryText", c, {0.5f, 0.5f}, {0.f, -60.f}, {1160.f, 400.f}, "", 44.f,
                                      ModePalette::kInk, eng::TextAnchor::UpperLeft);
  eng::Button* skip = UiBuilder::Button("SkipStoryBtn", panel, {0.5f, 0.f}, {0.f, 120.f}, {340.f, 110.f}, "Skip",
                                        ModePalette::kBlue, ModePalette::kWhite);
  eng::Image* cover = UiBuilder::Panel("StoryCover", c, ModePalette::kCentre, {0.f, 0.f}, {1300.f, 640.f},
                                       Rgb(0x000000), 30.f, "rounded");
  auto* typing = panel->AddComponent<TypeWriterEffect>();
  typing->infoText = story;
  typing->skipButton = &skip->gameObject();
  typing->fadeImg = &cover->gameObject();
  skip->onClick.AddBinding(panel, "TypeWriterEffect", "SkipTexrt");
  panel->SetActive(false);

  auto* stories = m.gameObject().AddComponent<CareerStory>();
  stories->storyPanel = typing;
  const nlohmann::json& data = RideExtrasData::Json();
  if (data.contains("stories") && data["stories"].is_array())
    for (const auto& s : data["stories"])
      if (s.is_string()) stories->stories.push_back(s.get<std::string>());
}

}  // namespace game
