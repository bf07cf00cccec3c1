/*
 * Builds the parts of a ride scene that come on top of the basic ride: walkers that can be hit,
 * the offers board, the career story and scripted checkpoint levels. Each builder creates its
 * interface hidden where it should wait, then hands the pieces to the component that will drive
 * them, such as RideSelectionManager, TypeWriterEffect or ScriptedLevel. Buttons are bound by
 * component and method name, so those strings have to match what the components register. Texts,
 * fares and level scripts come from the RideExtrasData document, and entries of the wrong kind in
 * its lists are left out.
 */
#include "game/rides/RideExtras.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/UiBuilder.h"
#include "game/modes/typewriterUI_v2.h"
#include "game/modes/ModePanels.h"
#include "game/rides/CareerStory.h"
#include "game/rides/LevelManager.h"
#include "game/rides/PassengerManager.h"
#include "game/rides/PassengersPosition.h"
#include "game/rides/RideTown.h"
#include "game/rides/RideTownPlan.h"
#include "game/rides/ScriptedLevel.h"
#include "game/rides/CrashNotice.h"
#include "game/rides/Dead.h"
#include "game/rides/DragHandler.h"
#include "game/rides/PassengerPortraits.h"
#include "game/rides/RideBoardBinding.h"
#include "game/rides/RideSelectionManager.h"
#include "game/rides/Manager.h"
#include "game/rides/RideExtrasData.h"
#include "game/rides/TypeWriterEffect.h"
#include "game/world/JsonFields.h"
#include "game/world/Movement.h"
#include "game/world/kit/KitPalette.h"

namespace game {

namespace {

using eng::SceneObject;
constexpr glm::vec2 kCentre = ModePalette::kCentre;
constexpr glm::vec4 kCard = Rgb(0x101820, 0.94f);
constexpr glm::vec4 kOffer = Rgb(0xF4F1E8);
constexpr glm::vec2 kCardSize{1000.f, 150.f};
// The studio of the passengers' faces: far out of town, past every camera's far plane.
constexpr glm::vec3 kPortraitStudio{4000.f, 0.f, 4000.f};

eng::Text* Label(SceneObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 const std::string& text, float fontSize, glm::vec4 colour,
                 eng::TextAnchor align = eng::TextAnchor::MiddleLeft) {
  return UiBuilder::Label(name, parent, anchor, pos, size, text, fontSize, colour, align);
}

// One offer card `i`: a face and a name for each of its two passengers (the
// one of the card's ride type shows), the fare, accept and cancel, and the
// countdown bar along its foot. Parked hidden under the board.
SceneObject* OfferCard(RideSelectionManager& b, RideBoardBinding& binding, SceneObject* board, int i) {
  const std::string n = std::to_string(i);
  eng::Image* card = UiBuilder::Panel("RideCard" + n, board, {0.5f, 1.f}, {0.f, 0.f}, kCardSize, kOffer, 20.f, "rounded");
  SceneObject* c = &card->gameObject();
  const bool woman = RideBoardBinding::RideTypeOf(i) == 0;
  // Both passengers are built on each card, even though one is hidden, so that entry i of the
  // women's and of the men's lists belongs to card i. Building only the matching one would shift
  // those indices.
  for (int g = 0; g < 2; ++g) {
    const bool female = g == 0;
    SceneObject* who = UiBuilder::Rect(female ? "Woman" : "Man", c, {0.f, 0.5f}, {0.f, 0.f}, {520.f, 150.f});
    UiBuilder::Panel("FaceFrame", who, {0.f, 0.5f}, {20.f, 6.f}, {116.f, 116.f}, Rgb(0x2F6FB5), 58.f, "circle");
    SceneObject* face = UiBuilder::Rect("Face", who, {0.f, 0.5f}, {28.f, 6.f}, {100.f, 100.f});
    auto* picture = face->AddComponent<eng::RawImage>();
    // The name starts empty; the label is handed to the board's list, as the picture is, to be
    // filled from there.
    eng::Text* name = Label(who, "Name", {0.f, 0.5f}, {160.f, 24.f}, {340.f, 60.f}, "", 44.f, ModePalette::kInk);
    Label(who, "Wants", {0.f, 0.5f}, {160.f, -26.f}, {340.f, 40.f}, female ? "needs a ride" : "needs a lift", 28.f,
          Rgb(0x5A6470));
    (female ? b.rideIconsFemales : b.rideIconsMales).emplace_back(picture);
    (female ? b.rideNamesFemale : b.rideNamesMale).emplace_back(name);
    who->SetActive(female == woman);
  }
  Label(c, "FareSign", kCentre, {60.f, 6.f}, {60.f, 70.f}, "$", 44.f, ModePalette::kGreen, eng::TextAnchor::MiddleRight);
  b.ridesFareText.emplace_back(Label(c, "Fare", kCentre, {150.f, 6.f}, {120.f, 70.f}, "0", 52.f, ModePalette::kGreen));
  eng::Button* accept = UiBuilder::Button("AcceptRide" + n, c, {1.f, 0.5f}, {-150.f, 6.f}, {190.f, 96.f}, "Accept",
                                          ModePalette::kGreen, ModePalette::kWhite);
  // The card's index travels with the binding as its argument, so this one method serves all
  // cards. It has to equal the card's place in allRides.
  accept->onClick.AddBinding(&binding.gameObject(), "RideBoardBinding", "Accept", eng::Value(i));
  b.rideAcceptButtons.emplace_back(accept);
  b.rideCanelButtons.emplace_back(UiBuilder::Button("CancelRide" + n, c, {1.f, 0.5f}, {-30.f, 6.f}, {90.f, 96.f}, "X",
                                                    ModePalette::kRed, ModePalette::kWhite));
  UiBuilder::Panel("TimeTrack", c, {0.5f, 0.f}, {0.f, 8.f}, {kCardSize.x - 40.f, 12.f}, Rgb(0xD8D2C2), 6.f, "rounded");
  eng::Image* bar = UiBuilder::Panel("TimeBar", c, {0.5f, 0.f}, {0.f, 8.f}, {kCardSize.x - 40.f, 12.f}, ModePalette::kAmber,
                                     6.f, "rounded");
  // The bar starts empty and fills as the offer runs out, as the hint text tells the player. It
  // covers the same area as the track below it.
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->fillAmount = 0.f;
  b.ridesTimeBars.emplace_back(bar);
  c->SetActive(false);
  return c;
}


// The data's entry of career level `level` in "scriptedLevels", or null.
const nlohmann::json* ScriptOf(int level) {
  const nlohmann::json& data = RideExtrasData::Json();
  if (!data.contains("scriptedLevels") || !data["scriptedLevels"].is_array()) return nullptr;
  for (const auto& entry : data["scriptedLevels"])
    if (entry.is_object() && entry.value("level", -1) == level) return &entry;
  return nullptr;
}

// A spot of the town's plan named "<list><index>.<pickup|drop>": the list one
// of northHigh, northLow, southHigh, southLow ("southLow2.drop").
bool SpotNamed(const RideTownPlan& plan, const std::string& name, RideTownPlan::Spot& out) {
  const std::pair<const char*, const std::vector<RideTownPlan::Ride>*> lists[] = {
      {"northHigh", &plan.northHighFare}, {"northLow", &plan.northLowFare},
      {"southHigh", &plan.southHighFare}, {"southLow", &plan.southLowFare}};
  // Splits the name at its first dot. For "southLow2.drop" the end is "drop", the prefix
  // "southLow" leaves the digits "2", and the result is the drop-off of the third ride in that
  // list.
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) return false;
  const std::string end = name.substr(dot + 1);
  if (end != "pickup" && end != "drop") return false;
  for (const auto& [prefix, rides] : lists) {
    const std::string p(prefix);
    // A prefix directly followed by the dot has no index and is passed over. The digits below are
    // therefore not empty.
    if (name.compare(0, p.size(), p) != 0 || dot == p.size()) continue;
    const std::string digits = name.substr(p.size(), dot - p.size());
    // Accepting nothing but digits, and three at most, keeps std::stoi from throwing on text or on
    // a number too large.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) return false;
    const std::size_t i = static_cast<std::size_t>(std::stoi(digits));
    // An index past the end of the list fails like an unknown name; `out` is written only on
    // success, so a caller's spot keeps its value otherwise.
    if (i >= rides->size()) return false;
    out = end == "pickup" ? (*rides)[i].pickup : (*rides)[i].drop;
    return true;
  }
  return false;
}

void ScriptLog(const std::string& what) {
  eng::Debug::EngineLog(std::string(RideExtrasData::kSource) + " scriptedLevels: " + what);
}

}  // namespace

// The story and the offers board exclude each other: a career day has set tasks and no choice of
// rides. The hazards belong to both.
void RideExtras::Build(eng::Scene& scene, Manager& m, bool career) {
  if (career) StoryPanel(m);
  else OffersBoard(m);
  Hazards(scene, m);
}

void RideExtras::Hazards(eng::Scene& scene, Manager& m) {
  // The town's walkers can be knocked down: a trigger capsule a car runs
  // into, a pose that lies down, and the state that takes the penalty.
  for (SceneObject* root : scene.GetRootGameObjects()) {
    // Walkers are found by the name of their root object, so renaming that root would leave them
    // without tag, capsule and Dead component.
    if (root->name() != "Pedestrians") continue;
    for (Movement* walker : root->GetComponentsInChildren<Movement>(true)) {
      SceneObject& person = walker->gameObject();
      person.SetTag(Dead::kTag);
      // A kinematic body, so the volume follows the walker as they walk.
      auto* body = person.AddComponent<eng::Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
      auto* capsule = person.AddComponent<eng::CapsuleCollider>();
      // As a trigger the capsule reports the contact to Player::OnTriggerEnter without pushing the
      // car back.
      capsule->isTrigger = true;
      capsule->radius = 0.35f;
      capsule->height = 1.8f;
      // The centre at half the height lets the capsule reach from the walker's origin, at the
      // feet, up to 1.8 m.
      capsule->center = {0.f, 0.9f, 0.f};
      person.AddComponent<eng::Animator>()->AddParameter("Dead", eng::AnimatorParameterType::Bool);
      // The component is added switched off, since an enabled one marks a walker who is already
      // down; RideAutopilot relies on that to leave such walkers out of its braking.
      person.AddComponent<Dead>()->SetEnabled(false);
    }
  }

  // The notice of a hit, replayed by each one, and the second speed label.
  SceneObject* canvas = UiBuilder::Canvas("RideHazardsCanvas", 3);
  eng::Image* toast = UiBuilder::Panel("CrashToast", canvas, {0.5f, 1.f}, {0.f, -330.f}, {760.f, 100.f},
                                       Rgb(0xC0392B, 0.95f), 50.f, "pill");
  Label(&toast->gameObject(), "CrashText", kCentre, {0.f, 0.f}, {720.f, 90.f}, "<b>-20</b>   Watch out for people!", 42.f,
        ModePalette::kWhite, eng::TextAnchor::MiddleCenter);
  // The toast covers part of the driving view, so taps go through it to whatever lies below.
  UiBuilder::PassTapsThrough(toast->gameObject());
  toast->gameObject().AddComponent<CrashNotice>();
  toast->gameObject().SetActive(false);
  // The Manager gets the hidden object itself, and with it the means to bring the notice up.
  m.crashToast = &toast->gameObject();
  // Beside the ride's own speed pill (bottom centre), clear of the engine
  // button above it and of the pedals further right.
  eng::Image* gauge = UiBuilder::Panel("DragGauge", canvas, {0.5f, 0.f}, {270.f, 48.f}, {220.f, 70.f},
                                       Rgb(0x101820, 0.7f), 35.f, "pill");
  UiBuilder::PassTapsThrough(gauge->gameObject());
  Label(&gauge->gameObject(), "DragUnit", {1.f, 0.5f}, {-20.f, 0.f}, {90.f, 60.f}, "km/h", 28.f, ModePalette::kWhite,
        eng::TextAnchor::MiddleRight);
  auto* drag = gauge->gameObject().AddComponent<DragHandler>();
  drag->textSpeed = Label(&gauge->gameObject(), "DragSpeed", {0.f, 0.5f}, {20.f, 0.f}, {100.f, 60.f}, "0", 40.f,
                          ModePalette::kAmber);
}

void RideExtras::OffersBoard(Manager& m) {
  SceneObject* canvas = UiBuilder::Canvas("RideBoardCanvas", 4);
  eng::Image* panel = UiBuilder::Panel("RideOffersBoard", canvas, kCentre, {0.f, 0.f}, {1100.f, 1000.f}, kCard, 30.f, "rounded");
  SceneObject* board = &panel->gameObject();
  // The owner hangs under the canvas and not under the board, so the selection and its binding
  // stay active while the board is hidden.
  SceneObject* owner = SceneObject::Create("RideSelectionManager", canvas);
  auto* b = owner->AddComponent<RideSelectionManager>();
  auto* binding = owner->AddComponent<RideBoardBinding>();
  binding->board = b;
  b->ridesPanel = board;
  b->portraits = PassengerPortraits::Build(&m.gameObject(), kPortraitStudio, 3100u);
  // Portrait numbers run through both groups without a gap: women take 0 to kPerGender - 1 and men
  // the next kPerGender. The order has to agree with the one in which PassengerPortraits lays them
  // out.
  for (int i = 0; i < PassengerPortraits::kPerGender; ++i) {
    b->iconSpritesFemale.push_back(i);
    b->iconSpritesMales.push_back(PassengerPortraits::kPerGender + i);
  }
  Label(board, "Title", {0.5f, 1.f}, {0.f, -60.f}, {520.f, 90.f}, "<b>Ride offers</b>", 60.f, ModePalette::kAmber,
        eng::TextAnchor::MiddleCenter);
  UiBuilder::Button("CloseRideBoard", board, {1.f, 1.f}, {-120.f, -60.f}, {180.f, 84.f}, "Close", ModePalette::kBlue,
                    ModePalette::kWhite)
      ->onClick.AddBinding(owner, "RideBoardBinding", "Close");

  // The scrolling list of cards; the blocker over it while a card leaves.
  SceneObject* list = UiBuilder::Rect("RideOffersList", board, {0.5f, 0.f}, {0.f, 30.f}, {1040.f, 820.f});
  SceneObject* content = UiBuilder::Rect("RideOffersContent", list, {0.5f, 1.f}, {0.f, 0.f}, {1040.f, 820.f});
  auto* column = content->AddComponent<eng::VerticalLayoutGroup>();
  column->spacing = 14.f;
  // Cards keep their own height of 150. With a spacing of 14, five cards take 5 * 150 + 4 * 14 =
  // 806 and fit the 820 of the list; a sixth makes it 970 and needs scrolling.
  column->childControlHeight = false;
  auto* scroll = list->AddComponent<eng::ScrollRect>();
  scroll->content = content->GetComponent<eng::RectTransform>();
  b->parentObject = &content->transform();
  b->ridesContentPanel = content->GetComponent<eng::RectTransform>();
  b->scrollbarPanel = scroll;
  // Cards are made in index order, which fixes their ride types and their entries in the per-card
  // lists. They start under the board; the scrolling content is passed on separately as
  // parentObject.
  for (int i = 0; i < kCards; ++i) b->allRides.emplace_back(OfferCard(*b, *binding, board, i));
  // Fully transparent and with the same place and size as the list, so a change to the list's
  // rectangle has to be made here too.
  eng::Image* blocker = UiBuilder::Panel("RideBoardBlocker", board, {0.5f, 0.f}, {0.f, 30.f}, {1040.f, 820.f},
                                         Rgb(0x000000, 0.f));
  blocker->gameObject().SetActive(false);
  b->blocker = &blocker->gameObject();

  // The one-time hint, over the list.
  eng::Image* hint = UiBuilder::Panel("RideTutorialPanel", board, kCentre, {0.f, -60.f}, {900.f, 440.f}, Rgb(0x2F6FB5, 0.97f),
                                      26.f, "rounded");
  Label(&hint->gameObject(), "HintText", kCentre, {0.f, 80.f}, {800.f, 200.f},
        "Pick a passenger and tap <b>Accept</b>. The top offer runs out when its bar fills up.", 40.f,
        ModePalette::kWhite, eng::TextAnchor::MiddleCenter);
  eng::Button* take = UiBuilder::Button("AcceptHintBtn", &hint->gameObject(), kCentre, {0.f, -120.f}, {460.f, 100.f},
                                        "Take the top offer", ModePalette::kGreen, ModePalette::kWhite);
  // AcceptHint takes card 0, so the promise of the top offer holds as long as card 0 is at the top
  // when the hint shows.
  take->onClick.AddBinding(owner, "RideBoardBinding", "AcceptHint");
  hint->gameObject().SetActive(false);
  b->tutorialPanel = &hint->gameObject();
  b->tutorialAcceptBtn = take;

  // The fares, and names enough for every card, come from the data file (a
  // plain fare each until then, so the list knows its kind).
  b->ridesFare.assign(kCards, m.rideReward);
  const nlohmann::json& data = RideExtrasData::Json();
  // Applied after the plain fares are in place, so a document without a "board" section leaves a
  // fare on each card.
  if (data.contains("board")) JsonFields::Apply(*b, data["board"], std::string(RideExtrasData::kSource) + " board");
  // Hidden last, once all is built; RideBoardBinding::Offer is what brings it up.
  board->SetActive(false);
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
  // An opaque cover of exactly the card's size, given to the typing effect as its fade image. If
  // the card is resized, this has to follow.
  eng::Image* cover = UiBuilder::Panel("StoryCover", c, ModePalette::kCentre, {0.f, 0.f}, {1300.f, 640.f},
                                       Rgb(0x000000), 30.f, "rounded");
  auto* typing = panel->AddComponent<TypeWriterEffect>();
  typing->infoText = story;
  typing->skipButton = &skip->gameObject();
  typing->fadeImg = &cover->gameObject();
  // The method is looked up by this string, so its spelling must stay equal to the name
  // TypeWriterEffect registers.
  skip->onClick.AddBinding(panel, "TypeWriterEffect", "SkipTexrt");
  panel->SetActive(false);

  // Added to the Manager's object and not to the panel, which is switched off just above, so the
  // stories don't depend on the panel being active.
  auto* stories = m.gameObject().AddComponent<CareerStory>();
  stories->storyPanel = typing;
  const nlohmann::json& data = RideExtrasData::Json();
  // An entry that isn't a string is skipped and the later ones move up: "a", 5, "b" leaves "b" at
  // index 1.
  if (data.contains("stories") && data["stories"].is_array())
    for (const auto& s : data["stories"])
      if (s.is_string()) stories->stories.push_back(s.get<std::string>());
}


// Turns the script of the selected level into checkpoints with the components that run them. The
// passenger lists are taken over during this call, so the PassengerManager must have them filled
// before. A level without a script, or with no usable spot, adds nothing to the scene.
void RideExtras::CheckpointLevel(eng::Scene& scene, PassengerManager& passengers, const RideTownPlan& plan) {
  const int level = GameConstants::SelectedLevel;
  const nlohmann::json* script = ScriptOf(level);
  if (!script) return;
  // Any text other than "Drop", and a missing entry too, means that the sequence opens with a
  // pickup.
  const GameScenario drive = script->value("scenarioToDrive", std::string("Pick")) == "Drop" ? GameScenario::Drop
                                                                                             : GameScenario::Pick;
  std::vector<RideTownPlan::Spot> spots;
  if (script->contains("checkPoints") && (*script)["checkPoints"].is_array())
    for (const auto& name : (*script)["checkPoints"]) {
      RideTownPlan::Spot spot;
      // What a spot is for follows from its position in the sequence, so a name that is left out
      // moves the later ones up a place before their roles are worked out.
      if (name.is_string() && SpotNamed(plan, name.get<std::string>(), spot)) spots.push_back(spot);
      else ScriptLog("level " + std::to_string(level) + ": no spot " + name.dump() + ", left out");
    }
  // A sequence must end on a drop-off, or its last passenger would never get out.
  if (!spots.empty() && LevelManager::ScenarioOf(drive, static_cast<int>(spots.size()) - 1) == GameScenario::Pick) {
    ScriptLog("level " + std::to_string(level) + ": ends on a pickup, the last checkpoint is left out");
    spots.pop_back();
  }
  // Nothing has been created up to here, so leaving now needs no cleaning up.
  if (spots.empty()) return;

  SceneObject* root = scene.CreateObject("ScriptedCheckPoints");
  auto* lm = root->AddComponent<LevelManager>();
  lm->scenarioToDrive = drive;
  // The order of checkPoints is the order of the script. All points get the look of a drop-off,
  // whatever their turn in the sequence; the role comes from LevelManager::ScenarioOf.
  for (std::size_t i = 0; i < spots.size(); ++i)
    lm->checkPoints.emplace_back(
        &RideTown::Point(root, "CheckPoint" + std::to_string(i), spots[i], GameScenario::Drop, KitPalette::kGoal)->gameObject());
  const nlohmann::json& data = RideExtrasData::Json();
  if (data.contains("pickupDialogue") && data["pickupDialogue"].is_array())
    for (const auto& line : data["pickupDialogue"])
      if (line.is_string()) lm->pickupDialogue.push_back(line.get<std::string>());

  // The runner shares its object with the LevelManager and receives the same level index that
  // chose the script, so both work on one sequence.
  auto* run = root->AddComponent<ScriptedLevel>();
  run->levelManager = lm;
  run->level = level;
  run->passengersFemale = passengers.passengersFemale;
  run->passengersMale = passengers.passengersMale;

  // The passenger's line, typed into a bubble over the ride; the sequence's own fade.
  SceneObject* canvas = UiBuilder::Canvas("ScriptedLevelCanvas", 5);
  eng::Image* bubble = UiBuilder::Panel("PickupBubble", canvas, {0.5f, 0.f}, {0.f, 270.f}, {1000.f, 140.f},
                                        Rgb(0xFFFFFF, 0.96f), 40.f, "rounded");
  // The bubble lies over the lower part of the driving view and must not swallow taps meant for
  // the controls.
  UiBuilder::PassTapsThrough(bubble->gameObject());
  Label(&bubble->gameObject(), "PickupSpeaker", {0.f, 1.f}, {40.f, -26.f}, {500.f, 40.f}, "<b>Your passenger</b>", 28.f,
        Rgb(0x2F6FB5));
  eng::Text* line = Label(&bubble->gameObject(), "PickupLine", {0.5f, 0.5f}, {0.f, -16.f}, {920.f, 80.f}, "", 40.f,
                          ModePalette::kInk);
  auto* typing = line->gameObject().AddComponent<typewriterUI_v2>();
  typing->text = line;
  typing->timeBtwChars = 0.04f;
  typing->leadingChar = "_";
  // Switched off until a line is spoken; the runner holds both the bubble and its typing
  // component, to show the one and start the other.
  bubble->gameObject().SetActive(false);
  run->bubble = &bubble->gameObject();
  run->bubbleTyping = typing;
  eng::Image* fade = UiBuilder::Panel("ScriptFade", canvas, kCentre, {0.f, 0.f}, {1920.f, 1080.f}, glm::vec4(0.f, 0.f, 0.f, 1.f));
  UiBuilder::PassTapsThrough(fade->gameObject());
  // The image is opaque black, so left active it would hide the view from the start; the
  // LevelManager receives it switched off.
  fade->gameObject().SetActive(false);
  lm->fadeImage = fade;
}

}  // namespace game
