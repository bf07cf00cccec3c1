/*
 * Draws the game's own adverts as UI built in code: a full-screen card for rewarded adverts and
 * interstitials, a banner strip, and a short notice. Attach must come first, since the host's
 * object parents these screens and the host runs the timed routines. Each screen is built on first
 * use, then hidden and shown again. For a rewarded advert, pending_ holds the caller's callback
 * until Finish takes it, either with Granted when the countdown ends or with Closed when the card
 * is closed early or the provider destroyed.
 */
#include "game/ads/HouseAdProvider.h"
#include "game/core/GameTitle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ReadableColour.h"
#include "game/core/UiBuilder.h"

namespace game {
namespace {

const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kInk = UiBuilder::Color(0x1B2430);

// Used when the configuration lists no adverts, so ShowCard never takes a remainder by zero and
// ShowBanner never reads the front of an empty list.
const HouseAdvert& Fallback() {
  static const HouseAdvert ad{"Sell more cars!", "Every car on your lot is a deal waiting to happen.", "Open the lot"};
  return ad;
}

// Moves each channel towards white by the given share and keeps alpha: 0.5 with 0.25 gives 0.625.
glm::vec4 Lighter(glm::vec4 c, float amount) { return {glm::mix(glm::vec3(c), glm::vec3(1.f), amount), c.a}; }
glm::vec4 Darker(glm::vec4 c, float amount) { return {glm::vec3(c) * (1.f - amount), c.a}; }

}  // namespace

HouseAdProvider::HouseAdProvider(AdConfig config) : config_(std::move(config)) {}

// Clears the alive flag first, so a tap on the close button from here on does nothing. The
// routines stop next, because they use this object's members, and a reward still waiting is
// answered with Closed so that its caller is not left hanging.
HouseAdProvider::~HouseAdProvider() {
  *alive_ = false;
  if (eng::Component* host = host_.get()) {
    host->StopRoutine(running_);
    host->StopRoutine(noticeRoutine_);
  }
  Finish(AdOutcome::Closed);
  for (eng::SceneObject* o : {screen_.get(), banner_.get(), notice_.get()})
    if (o) eng::SceneObject::Destroy(o);
}

void HouseAdProvider::Attach(eng::Component& host) { host_ = &host; }

// Builds the full-screen advert once and leaves it hidden; later calls return true straight away.
// Returns false without a host, and the callers then turn the request down. The texts and colours
// that depend on the advert are placeholders until ShowCard fills them.
bool HouseAdProvider::Build() {
  if (screen_) return true;
  eng::Component* host = host_.get();
  if (!host) return false;
  eng::SceneObject* root = &host->gameObject();

  // The full-screen advert: a dimmed backdrop that takes every tap, the card on it.
  eng::SceneObject* screen = UiBuilder::Canvas("HouseAdvert", kAdvertSortOrder, root);
  screen_ = screen;
  UiBuilder::Stretch("Backdrop", screen)->AddComponent<eng::Image>()->color = UiBuilder::Color(0x0B1320, 0.92f);

  eng::Image* card = UiBuilder::Panel("Card", screen, {0.5f, 0.5f}, {0.f, 30.f}, {1280.f, 760.f}, kWhite, 40.f);
  card->shadowColor = {0.f, 0.f, 0.f, 0.45f};
  card->shadowOffset = {0.f, -14.f};
  card_ = card;
  eng::SceneObject* c = &card->gameObject();

  eng::Image* stripe = UiBuilder::Panel("Stripe", c, {0.5f, 1.f}, {0.f, -30.f}, {1220.f, 100.f}, {0.f, 0.f, 0.f, 0.18f}, 30.f);
  eng::SceneObject* s = &stripe->gameObject();
  UiBuilder::Panel("AdTag", s, {0.f, 0.5f}, {24.f, 0.f}, {90.f, 56.f}, {1.f, 1.f, 1.f, 0.9f}, 0.f, "pill");
  UiBuilder::Label("AdTagText", s, {0.f, 0.5f}, {24.f, 0.f}, {90.f, 56.f}, "AD", 30.f, kInk, eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("Brand", s, {0.f, 0.5f}, {140.f, 0.f}, {700.f, 60.f}, kGameTitle, 38.f, kWhite,
                   eng::TextAnchor::MiddleLeft, true);

  headline_ = UiBuilder::Label("Headline", c, {0.f, 1.f}, {60.f, -160.f}, {700.f, 170.f}, "", 72.f, kWhite,
                               eng::TextAnchor::MiddleLeft, true);
  body_ = UiBuilder::Label("Body", c, {0.f, 1.f}, {60.f, -340.f}, {660.f, 200.f}, "", 40.f, kWhite, eng::TextAnchor::UpperLeft);
  actionPill_ = UiBuilder::Panel("Action", c, {0.f, 0.f}, {60.f, 60.f}, {460.f, 100.f}, kWhite, 0.f, "pill");
  action_ = UiBuilder::Label("ActionText", &actionPill_->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {440.f, 90.f}, "", 40.f, kInk,
                             eng::TextAnchor::MiddleCenter, true);

  // The art: a car on the lot under a sunny sky, with its sale tag.
  eng::SceneObject* sky = &UiBuilder::Panel("Art", c, {1.f, 0.5f}, {-60.f, -80.f}, {480.f, 400.f}, {1.f, 1.f, 1.f, 0.16f}, 30.f)
                               ->gameObject();
  UiBuilder::Panel("Sun", sky, {1.f, 1.f}, {-36.f, -36.f}, {90.f, 90.f}, UiBuilder::Color(0xFFE08A), 0.f, "circle");
  UiBuilder::Panel("Ground", sky, {0.5f, 0.f}, {0.f, 0.f}, {480.f, 90.f}, {0.f, 0.f, 0.f, 0.16f}, 30.f);
  eng::SceneObject* car = UiBuilder::Car("Car", sky, {0.5f, 0.f}, {0.f, 46.f}, kWhite);
  // Relies on UiBuilder::Car giving its object children named Cabin and Body; ShowCard colours
  // their images from the advert's accent.
  carCabin_ = car->transform().Find("Cabin")->gameObject().GetComponent<eng::Image>();
  carBody_ = car->transform().Find("Body")->gameObject().GetComponent<eng::Image>();
  eng::SceneObject* tag =
      &UiBuilder::Panel("SaleTag", sky, {0.5f, 1.f}, {0.f, -26.f}, {220.f, 72.f}, UiBuilder::Color(0xFFD54A), 0.f, "pill")->gameObject();
  UiBuilder::Label("SaleTagText", tag, {0.5f, 0.5f}, {0.f, 0.f}, {220.f, 72.f}, "SOLD!", 40.f, kInk, eng::TextAnchor::MiddleCenter, true);

  // Rewarded adverts: the countdown ring in the stripe and a line under the card.
  eng::SceneObject* timer = UiBuilder::Rect("Timer", s, {1.f, 0.5f}, {-110.f, 0.f}, {84.f, 84.f});
  timer_ = timer;
  UiBuilder::Panel("Track", timer, {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f}, {0.f, 0.f, 0.f, 0.3f}, 0.f, "circle");
  eng::Image* ring = UiBuilder::Panel("Ring", timer, {0.5f, 0.5f}, {0.f, 0.f}, {84.f, 84.f}, kWhite, 0.f, "circle");
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring_ = ring;
  // A 64-unit disc over the 84-unit ring leaves a visible band 10 units wide.
  UiBuilder::Panel("Hole", timer, {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, UiBuilder::Color(0x1B2430, 0.85f), 0.f, "circle");
  countdown_ = UiBuilder::Label("Countdown", timer, {0.5f, 0.5f}, {0.f, 0.f}, {64.f, 64.f}, "", 36.f, kWhite,
                                eng::TextAnchor::MiddleCenter, true);
  status_ = UiBuilder::Label("Status", screen, {0.5f, 0.5f}, {0.f, -440.f}, {1400.f, 60.f}, "", 36.f, kWhite,
                             eng::TextAnchor::MiddleCenter);

  // The close button, sitting on the card's corner.
  eng::Image* closeImage =
      UiBuilder::Panel("Close", c, {1.f, 1.f}, {40.f, 40.f}, {110.f, 110.f}, UiBuilder::Color(0x1B2430, 0.95f), 0.f, "circle");
  closeImage->outlineColor = kWhite;
  closeImage->outlineWidth = 4.f;
  UiBuilder::Panel("Cross", &closeImage->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {48.f, 48.f}, kWhite, 0.f, "close")->raycastTarget = false;
  eng::Button* close = closeImage->gameObject().AddComponent<eng::Button>();
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);  // the back key closes an advert once it may be closed
  // The button belongs to a scene object, not to the provider, so its listener may outlive this.
  // The weak pointer and the flag are both checked before this is touched.
  std::weak_ptr<bool> alive = alive_;
  close->onClick.AddListener([this, alive] {
    if (auto a = alive.lock(); a && *a) Close();
  });
  close_ = close;

  screen->SetActive(false);
  return true;
}

void HouseAdProvider::ShowCard(bool rewarded) {
  // Rewarded adverts and interstitials share one rotation: with three adverts, a next_ of 4 picks
  // index 1.
  const HouseAdvert& ad = config_.houseAdverts.empty()
                              ? Fallback()
                              : config_.houseAdverts[static_cast<std::size_t>(next_) % config_.houseAdverts.size()];
  ++next_;
  // The card under white text and the accent word on the white pill, each
  // darkened where the data's colour is too light to read against white.
  card_->color = ReadableColour::DarkenedFor(ad.color, kWhite);
  headline_->text = ad.headline;
  body_->text = ad.body;
  action_->text = ad.action;
  // Darkened twice: by a tenth first, then as far as reading on white needs. The car body below
  // uses the plain accent.
  action_->color = ReadableColour::DarkenedFor(Darker(ad.accent, 0.1f), kWhite);
  carBody_->color = ad.accent;
  carCabin_->color = Lighter(ad.accent, 0.25f);
  timer_->SetActive(rewarded);
  status_->gameObject().SetActive(rewarded);
  // A rewarded advert can be closed from its first moment, at the price of the reward.
  close_->gameObject().SetActive(rewarded);  // an interstitial's appears after its delay
  screen_->SetActive(true);
}

void HouseAdProvider::Run(eng::Routine routine) {
  if (eng::Component* host = host_.get()) {
    // Only one advert routine runs at a time, so an earlier advert's timer cannot act on the card
    // of a later one.
    host->StopRoutine(running_);
    running_ = host->StartRoutine(std::move(routine));
  }
}

void HouseAdProvider::ShowRewarded(const std::string& /*placement*/, RewardedDone done) {
  if (IsShowing() || !Build()) {
    // IsShowing tells the two refusals apart: a card already up is Busy, a failed Build is NoFill.
    if (done) done(IsShowing() ? AdOutcome::Busy : AdOutcome::NoFill);
    return;
  }
  // Stored before the routine starts, because the routine ends by taking it.
  pending_ = std::move(done);
  ShowCard(true);
  Run(Rewarded());
}

bool HouseAdProvider::ShowInterstitial(const std::string& /*placement*/) {
  if (IsShowing() || !Build()) return false;
  ShowCard(false);
  Run(Interstitial());
  return true;
}

eng::Routine HouseAdProvider::Interstitial() {
  // Real seconds, so the delay also passes while the time scale is 0.
  co_await eng::RealSeconds(config_.interstitialCloseDelay);
  close_->gameObject().SetActive(true);
}

eng::Routine HouseAdProvider::Rewarded() {
  // A negative setting counts as 0. The loop still waits one frame then, so the reward never runs
  // inside the ShowRewarded call.
  const float length = std::max(config_.rewardedSeconds, 0.f);
  const float start = eng::Time::realtimeSinceStartup;
  status_->text = "Watch to the end to earn your reward";
  float left = length;
  do {
    // Rounded up, so with 5 seconds in all and 3.2 left the text reads 4 and the ring is 0.64
    // full.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(left)));
    ring_->fillAmount = length > 0.f ? left / length : 0.f;
    co_await eng::NextFrame();
    left = length - (eng::Time::realtimeSinceStartup - start);
  } while (left > 0.f);
  countdown_->text = "0";
  ring_->fillAmount = 0.f;
  status_->text = "Reward earned! Close the advert to carry on.";
  Finish(AdOutcome::Granted);
}

void HouseAdProvider::Close() {
  if (eng::Component* host = host_.get()) host->StopRoutine(running_);
  running_ = {};
  // Hidden before Finish, so a callback that asks for another advert does not find this one
  // showing.
  if (screen_) screen_->SetActive(false);
  Finish(AdOutcome::Closed);  // nothing once the reward was granted
}

void HouseAdProvider::Finish(AdOutcome outcome) {
  // pending_ is emptied before the call, so each callback runs once and may itself start an advert
  // that sets pending_ anew.
  RewardedDone done = std::move(pending_);
  pending_ = nullptr;
  if (done) done(outcome);
}

bool HouseAdProvider::IsShowing() const { return screen_ && screen_->activeSelf(); }

void HouseAdProvider::ShowBanner() {
  eng::Component* host = host_.get();
  if (!host) return;
  if (!banner_) {
    eng::SceneObject* canvas = UiBuilder::Canvas("HouseBanner", kBannerSortOrder, &host->gameObject());
    eng::SceneObject* strip = eng::SceneObject::Create("Strip", canvas);
    eng::RectTransform* r = strip->AddComponent<eng::RectTransform>();
    // The anchors span the full width of the bottom edge, so a sizeDelta width of 0 adds nothing
    // to it and only the height is given.
    r->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    r->pivot = {0.5f, 0.f};
    r->anchoredPosition = {0.f, 0.f};
    r->sizeDelta = {0.f, kBannerHeight};
    strip->AddComponent<eng::Image>()->color = UiBuilder::Color(0x14202E, 0.96f);
    UiBuilder::Panel("AdTag", strip, {0.f, 0.5f}, {24.f, 0.f}, {80.f, 50.f}, UiBuilder::Color(0xFFD54A), 0.f, "pill");
    UiBuilder::Label("AdTagText", strip, {0.f, 0.5f}, {24.f, 0.f}, {80.f, 50.f}, "AD", 28.f, kInk, eng::TextAnchor::MiddleCenter, true);
    bannerText_ = UiBuilder::Label("Text", strip, {0.5f, 0.5f}, {0.f, 0.f}, {1500.f, 80.f}, "", 38.f, kWhite,
                                   eng::TextAnchor::MiddleCenter, true);
    UiBuilder::PassTapsThrough(*canvas);
    banner_ = canvas;
  }
  // Always the first advert; the banner neither follows nor advances the card rotation. The text
  // is set again on each call.
  const HouseAdvert& ad = config_.houseAdverts.empty() ? Fallback() : config_.houseAdverts.front();
  bannerText_->text = kGameTitle + ": " + ad.headline + "  " + ad.action + " >";
  banner_->SetActive(true);
}

void HouseAdProvider::HideBanner() {
  if (banner_) banner_->SetActive(false);
}

bool HouseAdProvider::IsBannerShown() const { return banner_ && banner_->activeSelf(); }

void HouseAdProvider::NoFillNotice() {
  eng::Component* host = host_.get();
  if (!host) return;
  if (!notice_) {
    eng::SceneObject* canvas = UiBuilder::Canvas("HouseAdNotice", kAdvertSortOrder + 1, &host->gameObject());
    eng::SceneObject* pill =
        &UiBuilder::Panel("Notice", canvas, {0.5f, 0.f}, {0.f, 170.f}, {960.f, 96.f}, UiBuilder::Color(0x14202E, 0.94f), 0.f, "pill")
             ->gameObject();
    UiBuilder::Label("Text", pill, {0.5f, 0.5f}, {0.f, 0.f}, {920.f, 80.f}, "No advert available right now. Try again soon.", 36.f,
                     kWhite, eng::TextAnchor::MiddleCenter);
    UiBuilder::PassTapsThrough(*canvas);
    notice_ = canvas;
  }
  notice_->SetActive(true);
  // Restarts the timer: otherwise, with a 3-second notice, one shown again at 2 seconds would
  // vanish at 3 rather than 5.
  host->StopRoutine(noticeRoutine_);
  noticeRoutine_ = host->StartRoutine(Notice());
}

eng::Routine HouseAdProvider::Notice() {
  co_await eng::RealSeconds(kNoticeSeconds);
  if (notice_) notice_->SetActive(false);
}

}  // namespace game
