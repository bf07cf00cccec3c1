/*
 * Keeps the application's process-wide state in one function-local static that the static methods
 * share. Quit and ReleaseUnusedAssets only record a request here; code that polls the flag or the
 * count sees it.
 */
#include "engine/core/Application.h"

#include "engine/core/Debug.h"

namespace eng {
namespace {
struct AppState {
  bool quit = false;
  std::function<bool(const std::string&)> opener;
  std::vector<std::string> opened;
  int releases = 0;
};
AppState& A() {
  static AppState a;
  return a;
}
}  // namespace

void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::ClearQuit() { A().quit = false; }

void Application::OpenURL(const std::string& url) {
  A().opened.push_back(url);
  // The address is already recorded, so it stays listed when no opener is set or the opener
  // returns false.
  if (A().opener && !A().opener(url)) Debug::EngineLog("could not open the address in the system browser");
}
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { A().opener = std::move(opener); }
const std::vector<std::string>& Application::OpenedUrls() { return A().opened; }

void Application::ReleaseUnusedAssets() { ++A().releases; }
int Application::releaseCount() { return A().releases; }

}  // namespace eng
