/*
 * Checks how a parsed JSON object is written onto a component through its reflection list, with
 * the return value counting the entries left out. One test feeds entries that all fit. The other
 * feeds one bad entry at a time and looks for its log line, while a good entry beside it must
 * still land. The component is registered during static initialisation, before the tests run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/world/JsonFields.h"

namespace {

// A stand-in with one field of each kind content data sets.
class Stall : public eng::Component {
 public:
  int price = 50;
  float speed = 1.5f;
  bool open = true;
  std::string title = "Food";
  glm::vec3 at{0.f};
  std::vector<int> deals{1, 2};
  eng::Ref<eng::SceneObject> counter;
};

ENG_REFLECTION(Stall) {
  t.Field("price", &Stall::price)
      .Field("speed", &Stall::speed)
      .Field("open", &Stall::open)
      .Field("title", &Stall::title)
      .Field("at", &Stall::at)
      .Field("deals", &Stall::deals)
      .Field("counter", &Stall::counter)
      .Property("dealCount", [](Stall& s) { return eng::Value(static_cast<int>(s.deals.size())); });
}
// This program's own types, registered as a folder's list would.
const bool kRegistered = [] {
  Register_Stall();
  return true;
}();

TEST(JsonFields, GoodEntriesApply) {
  eng::Debug::SetEcho(false);
  Stall s;
  // The parser keeps the last value of a repeated key, so price ends at 90 and not 80. The whole
  // number 2 must also fit the float field, while 80.5 for an int is refused in the next test.
  const auto j = nlohmann::json::parse(
      R"({"price": 80, "speed": 2, "open": false, "title": "Tacos", "at": [1, 2.5, -3], "deals": [30, 50, 80], "price": 90})");
  EXPECT_EQ(game::JsonFields::Apply(s, j, "stall.json"), 0);
  EXPECT_EQ(s.price, 90);
  EXPECT_FLOAT_EQ(s.speed, 2.f);
  EXPECT_FALSE(s.open);
  EXPECT_EQ(s.title, "Tacos");
  EXPECT_EQ(s.at, glm::vec3(1.f, 2.5f, -3.f));
  EXPECT_EQ(s.deals, (std::vector<int>{30, 50, 80}));
}

TEST(JsonFields, EachBadEntryIsLeftOutWithALineNamingIt) {
  eng::Debug::SetEcho(false);
  struct Case {
    const char* entry;
    const char* line;  // a fragment of the one log line
  };
  for (const Case& c : std::vector<Case>{
           {R"({"prize": 80})", "stall.json: Stall.prize is no field"},
           {R"({"price": "80"})", "stall.json: Stall.price does not take \"80\""},
           {R"({"price": 80.5})", "Stall.price does not take 80.5"},
           {R"({"open": 1})", "Stall.open does not take 1"},
           {R"({"at": [1, 2]})", "Stall.at does not take [1,2]"},
           {R"({"deals": [30, "x"]})", "Stall.deals does not take"},
           {R"({"counter": 3})", "Stall.counter does not take 3"},
           {R"({"dealCount": 3})", "Stall.dealCount is read-only"},
           {R"({"speed": null})", "Stall.speed does not take null"},
       }) {
    SCOPED_TRACE(c.entry);
    // Otherwise a line captured in an earlier case could satisfy this one.
    eng::Debug::ClearCaptured();
    Stall s;
    const Stall before = s;
    auto j = nlohmann::json::parse(c.entry);
    // nlohmann::json sorts object keys, and title sorts after each bad key in the table, so a walk
    // in key order meets the bad entry first and must carry on past it.
    j["title"] = "Still applied";
    EXPECT_EQ(game::JsonFields::Apply(s, j, "stall.json"), 1);
    EXPECT_TRUE(eng::Debug::EngineLogContains(c.line));
    EXPECT_EQ(s.title, "Still applied");  // the good entry beside it still counts
    EXPECT_EQ(s.price, before.price);
    EXPECT_EQ(s.open, before.open);
    EXPECT_EQ(s.at, before.at);
    // A list is taken whole or not at all: [30, "x"] must leave {1, 2}, not {30}.
    EXPECT_EQ(s.deals, before.deals);
  }
  Stall s;
  EXPECT_EQ(game::JsonFields::Apply(s, nlohmann::json::array({1, 2}), "stall.json"), 1);
  EXPECT_TRUE(eng::Debug::EngineLogContains("stall.json: Stall needs an object of fields"));
}

}  // namespace
