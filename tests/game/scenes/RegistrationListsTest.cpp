// Every type with a reflection list is named by a registration function, and
// every name a list gives is a registered type once RegisterGame ran. A type
// left out of its folder's list would otherwise only show when a scene adds
// it (an engine fault line) or a scenario names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Reflection.h"

namespace {

// The names in `pattern`'s first group over every .cpp under engine/ and game/.
std::set<std::string> NamesInSources(const std::regex& pattern) {
  std::set<std::string> names;
  for (const char* top : {"engine", "game"})
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(USEDCARS_SOURCE_DIR) + "/" + top)) {
      if (e.path().extension() != ".cpp") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), pattern), end; it != end; ++it) names.insert((*it)[1]);
    }
  return names;
}

}  // namespace

TEST(RegistrationLists, EveryReflectedTypeIsListedAndRegistered) {
  const std::set<std::string> reflected = NamesInSources(std::regex(R"(\nENG_REFLECTION\((\w+)\))"));
  const std::set<std::string> listed = NamesInSources(std::regex(R"(ENG_REGISTER\((\w+)\);)"));
  ASSERT_GT(reflected.size(), 100u) << "the sources were not found under " << USEDCARS_SOURCE_DIR;
  for (const std::string& t : reflected)
    EXPECT_TRUE(listed.count(t)) << t << " has a reflection list but no ENG_REGISTER in its folder's registration function";
  for (const std::string& t : listed)
    EXPECT_NE(eng::TypeRegistry::FindByName(t), nullptr) << t << " is listed but not registered after RegisterGame";
}
