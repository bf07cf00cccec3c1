/*
 * Runs one consent gathering as a chain of provider callbacks: update the information, then, if
 * the status is Required, load the form and show it. Each step either ends the chain through the
 * shared complete function or starts the next step. IsFetching stays true from the first step to
 * the end, which keeps a second gathering out. The provider is created on first use and must stay
 * in place while a gathering runs, because the callbacks hold a reference to it.
 */
#include "game/ads/ConsentManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/ads/AdmobAdUnits.h"
#include "game/ads/LocalConsentProvider.h"

namespace game {

ENG_REFLECTION(ConsentManager) { t.Static("IsFetching", &ConsentManager::IsFetching); }

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: break;
  }
  return "Obtained";
}

namespace {

std::unique_ptr<ConsentProvider>& Slot() {
  static std::unique_ptr<ConsentProvider> slot;
  return slot;
}

std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

// The monetization logger: a trace of its own (the latest 100 lines), kept
// out of the engine log, which is for faults.
void MonetizationLog(const std::string& line) {
  if (Lines().size() >= 100) Lines().erase(Lines().begin());
  Lines().push_back(line);
}

std::string DebugTestDevice() {
  // With exceptions off, bad JSON gives a discarded value that is_object rejects. Each level is
  // checked before it is indexed, because indexing a const object by a missing key is undefined in
  // this library.
  const nlohmann::json j = nlohmann::json::parse(AdmobAdUnits::EmbeddedJson(), nullptr, false);
  if (j.is_object() && j.contains("consent") && j["consent"].is_object() && j["consent"].contains("debugTestDevice") &&
      j["consent"]["debugTestDevice"].is_string())
    return j["consent"]["debugTestDevice"].get<std::string>();
  return "";
}

}  // namespace

ConsentProvider& ConsentManager::Provider() {
  if (!Slot()) Slot() = std::make_unique<LocalConsentProvider>();
  return *Slot();
}

void ConsentManager::SetProvider(std::unique_ptr<ConsentProvider> provider) { Slot() = std::move(provider); }

const std::vector<std::string>& ConsentManager::MonetizationLines() { return Lines(); }

void ConsentManager::ResetForTests() {
  IsFetching = false;
  Lines().clear();
  Slot().reset();
}

bool ConsentManager::ConsentStillRequired() { return Provider().Status() == ConsentStatus::Unknown; }

void ConsentManager::GatherConsent(bool debugConsent, bool targetUnderAge, OnComplete onComplete) {
  MonetizationLog("GatherConsent");
  if (IsFetching) return;
  IsFetching = true;
  // Every completion below also clears the flag, after the caller's reaction.
  auto complete = std::make_shared<OnComplete>([onComplete = std::move(onComplete)](ConsentStatus s, const std::string& m) {
    // The flag is still set during this call, so a GatherConsent made from inside it returns at
    // once.
    if (onComplete) onComplete(s, m);
    IsFetching = false;
  });
  MonetizationLog("isFetching");

  ConsentProvider::Request request;
  request.tagForUnderAgeOfConsent = targetUnderAge;
  if (debugConsent) {
    request.debug = true;
    request.debugGeographyDisabled = true;
    request.testDevices = "SIMULATOR," + DebugTestDevice();
  }
  ConsentProvider& provider = Provider();
  provider.RequestConsentInfoUpdate(request, [complete, &provider](const std::string& error) {
    if (!error.empty()) {
      (*complete)(provider.Status(), error);
      return;
    }
    // Obtained and Unknown also end here, with the same message as NotRequired.
    if (provider.Status() != ConsentStatus::Required) {
      (*complete)(provider.Status(), kNotRequiredMessage);
      return;
    }
    provider.LoadForm([complete, &provider](const std::string& loadError) {
      if (!loadError.empty()) {
        (*complete)(provider.Status(), loadError);
        return;
      }
      // Stopped only once the form has loaded, so a load failure leaves the clock running.
      eng::Time::timeScale = 0.f;  // the game waits behind the form
      provider.ShowForm([complete, &provider](const std::string& showError) {
        // Set before the caller hears of the result, and after a failed show too.
        eng::Time::timeScale = 1.f;
        (*complete)(provider.Status(), showError.empty() ? kShownMessage : kShowFailedPrefix + showError);
      });
    });
  });
}

}  // namespace game
