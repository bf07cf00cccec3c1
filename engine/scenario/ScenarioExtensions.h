#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"

namespace eng {

// Commands and expectation kinds that other modules add to the scenario
// language: `enter`/`leave` (physics), `drive` (vehicles), `ads` and
// `expect ad|event` (the game's advert service), or new ones of their own.
//
// A handler gets the parsed line and returns "" when it held, else what was
// expected and what was seen (the runner adds the file and line):
//   static const bool kDrive = ScenarioExtensions::AddCommand("drive",
//       [](ScenarioContext& s, const ScenarioCommand& c) -> std::string { ... });
// Header-only on purpose: registering from a static initialiser needs no link
// dependency on the scenario module. A later registration of a name replaces
// the earlier one.
class ScenarioExtensions {
 public:
  using Handler = std::function<std::string(ScenarioContext&, const ScenarioCommand&)>;

  // `verb`: the command's first word ("enter", "drive", "ads", ...).
  static bool AddCommand(const std::string& verb, Handler handler) {
    Commands()[verb] = std::move(handler);
    return true;
  }
  // `kind`: the word after `expect` ("ad", "event", "sound", ...).
  static bool AddExpectation(const std::string& kind, Handler handler) {
    Expectations()[kind] = std::move(handler);
    return true;
  }
  static const Handler* FindCommand(const std::string& verb) { return Find(Commands(), verb); }
  static const Handler* FindExpectation(const std::string& kind) { return Find(Expectations(), kind); }
  static void RemoveCommand(const std::string& verb) { Commands().erase(verb); }
  static void RemoveExpectation(const std::string& kind) { Expectations().erase(kind); }

 private:
  using Table = std::map<std::string, Handler>;
  static Table& Commands() {
    static Table t;
    return t;
  }
  static Table& Expectations() {
    static Table t;
    return t;
  }
  static const Handler* Find(const Table& t, const std::string& name) {
    auto it = t.find(name);
    return it == t.end() || !it->second ? nullptr : &it->second;
  }
};

}  // namespace eng
