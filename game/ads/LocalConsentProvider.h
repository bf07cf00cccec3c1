#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ads/ConsentManager.h"

namespace eng {
class SceneObject;
}

namespace game {

// The built-in consent provider: consent is required in the regions listed
// in data/admob.json ("regionsRequiringConsent") for the region of the
// install ("region"; headless and scripted runs count as outside them unless
// `region` is set), once per installation: the answer is kept in the store
// ("ConsentStatus", "ConsentPersonalised"). The form is drawn by the game on
// a canvas of its own that lives across scene loads, in real time, so it
// works while the game waits behind it at time scale 0: accept, manage
// (personalised or not), reject, and the privacy policy link.
class LocalConsentProvider : public ConsentProvider {
 public:
  static inline const std::string kStatusKey = "ConsentStatus";            // "obtained" once answered
  static inline const std::string kPersonalisedKey = "ConsentPersonalised";  // "true" / "false"
  static constexpr int kFormSortOrder = 950;  // over the scenes, under the house adverts

  LocalConsentProvider();
  ~LocalConsentProvider() override;

  std::string region;                         // the install's region code
  std::vector<std::string> regionsRequiring;  // where consent must be asked

  void RequestConsentInfoUpdate(const Request& request, Done done) override;
  ConsentStatus Status() const override { return status_; }
  void LoadForm(Done done) override;
  void ShowForm(Done dismissed) override;
  bool CanPersonalise() const override;

  // The form's answers (its buttons call these).
  void Answer(bool personalised);
  void ShowDetails(bool on);
  bool formShown() const;

 private:
  void Build();
  bool RegionRequires() const;

  ConsentStatus status_ = ConsentStatus::Unknown;
  bool loaded_ = false;
  Done dismissed_;
  eng::Ref<eng::SceneObject> form_, main_, details_;
};

}  // namespace game
