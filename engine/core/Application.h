#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();

  // Opens a fixed address in the system browser (no shell is involved).
  static void OpenURL(const std::string& url);
  // The platform sets how to open an address; headless runs only record it.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  static const std::vector<std::string>& OpenedUrls();

  // Asks the engine to release assets no longer in use; counted for tests.
  static void ReleaseUnusedAssets();
  static int releaseCount();

  static inline bool isHeadless = true;
  // A script drives the game (a scenario, also one played in the window):
  // services that would wait for a person answer as they do headless.
  static inline bool isScripted = false;
  static inline std::string dataPath;
  // A remote configuration file named on the command line (empty: none).
  static inline std::string remoteConfigPath;
  static inline std::string version = "0.1.0";
};

}  // namespace eng
