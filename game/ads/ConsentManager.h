#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The consent status of the ad network's consent service.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

// What gathering consent asks of the platform: update the consent
// information, load the form, show it. Each answer comes back on the main
// thread, once; an empty error is success.
class ConsentProvider {
 public:
  struct Request {
    bool tagForUnderAgeOfConsent = false;
    bool debug = false;               // debug settings attached:
    bool debugGeographyDisabled = true;
    std::string testDevices;          // "SIMULATOR" and one hashed id
  };
  using Done = std::function<void(const std::string& error)>;

  virtual ~ConsentProvider() = default;
  virtual void RequestConsentInfoUpdate(const Request& request, Done done) = 0;
  virtual ConsentStatus Status() const = 0;
  virtual void LoadForm(Done done) = 0;
  virtual void ShowForm(Done dismissed) = 0;
  // Personalised adverts may be asked for (consent obtained with that
  // choice, or not required).
  virtual bool CanPersonalise() const = 0;
};

// The consent flow run before personalised adverts may be shown. One
// gathering at a time: a call while one runs returns at once and its
// onComplete is never called.
class ConsentManager {
 public:
  using OnComplete = std::function<void(ConsentStatus status, const std::string& message)>;
  static inline const std::string kNotRequiredMessage = "Consent has already been gathered or not required.";
  static inline const std::string kShownMessage = "Consent showed successfully";
  static inline const std::string kShowFailedPrefix = "Failed to show consent form with error: ";

  static inline bool IsFetching = false;

  static void GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete);
  // The status has not been determined yet.
  static bool ConsentStillRequired();

  // The provider of this run (the built-in one unless set).
  static ConsentProvider& Provider();
  static void SetProvider(std::unique_ptr<ConsentProvider> provider);
  static void ResetForTests();
  // The monetization logger's lines ("GatherConsent", "isFetching", ...).
  static const std::vector<std::string>& MonetizationLines();
};

}  // namespace game
