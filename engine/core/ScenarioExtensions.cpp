/*
 * Holds two separate tables of handlers, commands and expectations, each keyed by a word. The
 * adders insert or overwrite, and the finders return a pointer into the table, which stays valid
 * until that name is removed.
 */
#include "engine/core/ScenarioExtensions.h"

namespace eng {
namespace {

// An entry with an empty handler reads as not found, so a caller can invoke a non-null result
// without testing it.
const ScenarioExtensions::Handler* Find(const std::map<std::string, ScenarioExtensions::Handler>& t,
                                        const std::string& name) {
  auto it = t.find(name);
  return it == t.end() || !it->second ? nullptr : &it->second;
}

}  // namespace

// Built on first use, so it exists however early a registration function runs.
ScenarioExtensions::Table& ScenarioExtensions::Commands() {
  static Table t;
  return t;
}

ScenarioExtensions::Table& ScenarioExtensions::Expectations() {
  static Table t;
  return t;
}

void ScenarioExtensions::AddCommand(const std::string& verb, Handler handler) { Commands()[verb] = std::move(handler); }
void ScenarioExtensions::AddExpectation(const std::string& kind, Handler handler) {
  Expectations()[kind] = std::move(handler);
}
const ScenarioExtensions::Handler* ScenarioExtensions::FindCommand(const std::string& verb) {
  return Find(Commands(), verb);
}
const ScenarioExtensions::Handler* ScenarioExtensions::FindExpectation(const std::string& kind) {
  return Find(Expectations(), kind);
}
void ScenarioExtensions::RemoveCommand(const std::string& verb) { Commands().erase(verb); }
void ScenarioExtensions::RemoveExpectation(const std::string& kind) { Expectations().erase(kind); }

}  // namespace eng
