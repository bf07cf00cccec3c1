#pragma once
#include <functional>
#include <map>
#include <string>

namespace eng {

class ScenarioContext;
struct ScenarioCommand;

// Commands and expectation kinds that other modules add to the scenario
// language: `enter`/`leave` (physics), `drive` (vehicles), `ads` and
// `expect ad|event` (the game's advert service), or new ones of their own.
// A module adds them from its registration function (RegisterVehicle,
// game::RegisterAds); the handlers' own types (ScenarioContext,
// ScenarioCommand) are header-only, in engine/scenario.
//
// A handler gets the parsed line and returns "" when it held, else what was
// expected and what was seen (the runner adds the file and line):
//   ScenarioExtensions::AddCommand("drive",
//       [](ScenarioContext& s, const ScenarioCommand& c) -> std::string { ... });
// A later registration of a name replaces the earlier one. The adders return
// nothing on purpose: `static const bool k = AddCommand(...)` in a static
// initialiser does not compile, because an object file nothing references is
// left out of the link and its command would silently go.
class ScenarioExtensions {
 public:
  using Handler = std::function<std::string(ScenarioContext&, const ScenarioCommand&)>;

  // `verb`: the command's first word ("enter", "drive", "ads", ...).
  static void AddCommand(const std::string& verb, Handler handler);
  // `kind`: the word after `expect` ("ad", "event", "sound", ...).
  static void AddExpectation(const std::string& kind, Handler handler);
  static const Handler* FindCommand(const std::string& verb);
  static const Handler* FindExpectation(const std::string& kind);
  static void RemoveCommand(const std::string& verb);
  static void RemoveExpectation(const std::string& kind);

 private:
  using Table = std::map<std::string, Handler>;
  static Table& Commands();
  static Table& Expectations();
};

}  // namespace eng
