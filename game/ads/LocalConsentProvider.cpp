/*
 * Decides whether the player must be asked about adverts, draws the question and stores the
 * answer. The constructor takes the region and the list of regions from the embedded JSON, and
 * RequestConsentInfoUpdate sets status_ from them and from the stored answer. LoadForm has to come
 * before ShowForm, which keeps the caller's callback in dismissed_ and builds the canvas. The
 * callback then waits until a button reaches Answer, which writes the store, updates the status,
 * takes the form down and runs it.
 */
#include "game/ads/LocalConsentProvider.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdmobAdUnits.h"
#include "game/ads/PrivacyPolicyBtn.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/UiBuilder.h"

namespace game {

namespace {

constexpr glm::vec4 kInk{0.08f, 0.12f, 0.22f, 1.f};
constexpr glm::vec4 kDim{0.30f, 0.35f, 0.45f, 1.f};
constexpr glm::vec4 kCard{0.97f, 0.97f, 0.98f, 1.f};
constexpr glm::vec4 kGreen{0.13f, 0.55f, 0.35f, 1.f};
constexpr glm::vec4 kSlate{0.22f, 0.26f, 0.34f, 1.f};
constexpr glm::vec4 kBlue{0.16f, 0.42f, 0.85f, 1.f};

// `at` is measured from the middle of the parent's bottom edge. The caption is white, so `color`
// has to be dark enough to read it on.
eng::Button* FormButton(const std::string& name, eng::SceneObject* parent, glm::vec2 at, glm::vec2 size, const std::string& caption,
                        glm::vec4 color) {
  eng::Button* b = UiBuilder::Button(name, parent, {0.5f, 0.f}, at, size, caption, color, {1.f, 1.f, 1.f, 1.f});
  return b;
}

}  // namespace

LocalConsentProvider::LocalConsentProvider() {
  // Parsed with exceptions off: malformed text gives a discarded value, which fails is_object(),
  // so the region and the list stay empty and consent counts as not required.
  const nlohmann::json j = nlohmann::json::parse(AdmobAdUnits::EmbeddedJson(), nullptr, false);
  if (j.is_object() && j.contains("consent") && j["consent"].is_object()) {
    const nlohmann::json& c = j["consent"];
    // Entries that are not strings are skipped; the rest of the list still counts.
    if (c.contains("regionsRequiringConsent") && c["regionsRequiringConsent"].is_array())
      for (const auto& r : c["regionsRequiringConsent"])
        if (r.is_string()) regionsRequiring.push_back(r.get<std::string>());
    // Runs driven by a script or without a window have no one to answer a form.
    if (c.contains("region") && c["region"].is_string() && !eng::Application::isHeadless && !eng::Application::isScripted)
      region = c["region"].get<std::string>();
  }
}

// The canvas survives scene loads and its buttons capture `this`, so it must not outlast the
// provider.
LocalConsentProvider::~LocalConsentProvider() {
  if (form_) eng::SceneObject::Destroy(form_.get());
}

// The codes must match exactly, including case.
bool LocalConsentProvider::RegionRequires() const {
  return std::find(regionsRequiring.begin(), regionsRequiring.end(), region) != regionsRequiring.end();
}

// Worked out afresh on each call, so a change to `region` takes effect at the next one. A missing
// stored status, or one other than "obtained", means the question is still owed. `done` runs
// before this returns.
void LocalConsentProvider::RequestConsentInfoUpdate(const Request&, Done done) {
  if (!RegionRequires()) status_ = ConsentStatus::NotRequired;
  else status_ = PlayerPrefs::GetString(kStatusKey) == "obtained" ? ConsentStatus::Obtained : ConsentStatus::Required;
  if (done) done("");
}

// Unknown and Required both give false, so nothing is personalised before there is an answer.
bool LocalConsentProvider::CanPersonalise() const {
  if (status_ == ConsentStatus::NotRequired) return true;
  return status_ == ConsentStatus::Obtained && PlayerPrefs::GetString(kPersonalisedKey) == "true";
}

// There is nothing to fetch, so this only sets the flag that ShowForm checks. The flag is never
// cleared: one load serves later showings too.
void LocalConsentProvider::LoadForm(Done done) {
  loaded_ = true;
  if (done) done("");
}

void LocalConsentProvider::ShowForm(Done dismissed) {
  if (!loaded_) {
    // The failure goes back through the same callback, at once, and no form is built.
    if (dismissed) dismissed("the form was not loaded");
    return;
  }
  dismissed_ = std::move(dismissed);
  Build();
}

bool LocalConsentProvider::formShown() const { return form_ && form_->activeInHierarchy(); }

// Any answer, even a refusal, makes the status Obtained; the choice itself is kept under the
// second key. After Reject the store holds "obtained" and "false", so the question is not asked
// again and CanPersonalise() returns false.
void LocalConsentProvider::Answer(bool personalised) {
  PlayerPrefs::SetString(kStatusKey, "obtained");
  PlayerPrefs::SetString(kPersonalisedKey, personalised ? "true" : "false");
  PlayerPrefs::Save();
  status_ = ConsentStatus::Obtained;
  if (form_) eng::SceneObject::Destroy(form_.get());
  form_ = nullptr;
  // The callback is moved out and the member cleared before the call, so a callback that shows the
  // form again does not have its new callback wiped afterwards.
  Done done = std::move(dismissed_);
  dismissed_ = nullptr;
  if (done) done("");
}

void LocalConsentProvider::ShowDetails(bool on) {
  if (main_) main_->SetActive(!on);
  if (details_) details_->SetActive(on);
}

void LocalConsentProvider::Build() {
  // A form still on screen is replaced, so two canvases never stack up.
  if (form_) eng::SceneObject::Destroy(form_.get());
  eng::SceneObject* canvas = UiBuilder::Canvas("ConsentForm", kFormSortOrder);
  eng::SceneObject::DontDestroyOnLoad(canvas);
  form_ = canvas;
  UiBuilder::Stretch("Backdrop", canvas)->AddComponent<eng::Image>()->color = UiBuilder::Color(0x0B1320, 0.94f);
  eng::Image* card = UiBuilder::Panel("Card", canvas, {0.5f, 0.5f}, {0.f, 0.f}, {1240.f, 820.f}, kCard, 36.f);
  eng::SceneObject* c = &card->gameObject();
  UiBuilder::Label("Title", c, {0.5f, 1.f}, {0.f, -80.f}, {1100.f, 90.f}, "Your privacy", 64.f, kInk, eng::TextAnchor::MiddleCenter, true);

  // The first page: what is asked, and the three answers.
  eng::SceneObject* page = UiBuilder::Rect("Main", c, {0.5f, 0.5f}, {0.f, -40.f}, {1240.f, 700.f});
  main_ = page;
  UiBuilder::Label("Text", page, {0.5f, 1.f}, {0.f, -120.f}, {1120.f, 300.f},
                   "We show adverts to keep this game free. With your consent, our advertising partners may use data "
                   "from this device to choose adverts that suit you. You can say no: you will still see adverts, "
                   "just not personalised ones. Our own house adverts are the same whatever you choose.",
                   34.f, kInk, eng::TextAnchor::MiddleCenter, false);
  eng::Button* privacy = UiBuilder::Button("PrivacyLink", page, {0.5f, 1.f}, {0.f, -425.f}, {560.f, 70.f}, "Read the privacy policy",
                                           kCard, kBlue);
  privacy->gameObject().AddComponent<PrivacyPolicyBtn>();
  // The listener holds the button through a Ref and checks it, as well as the component, before
  // use.
  privacy->onClick.AddListener([b = eng::Ref<eng::Button>(privacy)] {
    if (b)
      if (auto* link = b->gameObject().GetComponent<PrivacyPolicyBtn>()) link->VisitWebsite();
  });
  // The three buttons are 380 wide with centres 405 apart, which leaves gaps of 25. The row runs
  // from -595 to 595, 25 short of each side of the 1240 page; a wider button needs new offsets
  // here and on the second page.
  eng::Button* reject = FormButton("Reject", page, {-405.f, 50.f}, {380.f, 110.f}, "Reject", kSlate);
  eng::Button* manage = FormButton("Manage", page, {0.f, 50.f}, {380.f, 110.f}, "Manage", kBlue);
  eng::Button* accept = FormButton("Accept", page, {405.f, 50.f}, {380.f, 110.f}, "Accept", kGreen);
  reject->onClick.AddListener([this] { Answer(false); });
  manage->onClick.AddListener([this] { ShowDetails(true); });
  accept->onClick.AddListener([this] { Answer(true); });

  // Manage: the one choice there is, in plain words.
  eng::SceneObject* details = UiBuilder::Rect("Details", c, {0.5f, 0.5f}, {0.f, -40.f}, {1240.f, 700.f});
  details_ = details;
  UiBuilder::Label("Text", details, {0.5f, 1.f}, {0.f, -120.f}, {1120.f, 300.f},
                   "Personalised adverts: partners use data from this device (such as an advertising identifier) to "
                   "choose adverts. Without them, adverts are chosen from the game alone. Either way no data leaves "
                   "the game for anything but adverts.",
                   34.f, kInk, eng::TextAnchor::MiddleCenter, false);
  UiBuilder::Label("Hint", details, {0.5f, 1.f}, {0.f, -425.f}, {1100.f, 60.f}, "You can change this later in the settings.", 30.f,
                   kDim, eng::TextAnchor::MiddleCenter, false);
  eng::Button* back = FormButton("DetailsBack", details, {-405.f, 50.f}, {380.f, 110.f}, "Back", kSlate);
  eng::KeyTarget::Mark(back, eng::KeyRole::Close);  // the back key returns to the first page (a choice is still owed)
  eng::Button* plain = FormButton("NotPersonalised", details, {0.f, 50.f}, {380.f, 110.f}, "Not personalised", kBlue);
  eng::Button* personal = FormButton("Personalised", details, {405.f, 50.f}, {380.f, 110.f}, "Personalised", kGreen);
  back->onClick.AddListener([this] { ShowDetails(false); });
  plain->onClick.AddListener([this] { Answer(false); });
  personal->onClick.AddListener([this] { Answer(true); });
  // Both pages are built up front and this one starts hidden, so ShowDetails only has to switch
  // between them.
  details->SetActive(false);
}

}  // namespace game
