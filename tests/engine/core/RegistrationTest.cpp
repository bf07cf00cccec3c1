// What the registration lists guard against: a component nobody listed is
// an engine fault line (once per type), and a list registered twice is one
// list, not two.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CoreTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"

using namespace coretest;

namespace {

class Unlisted : public eng::Component {};

class Listed : public eng::Component {
 public:
  int speed = 0;
};

long FaultsNaming(const std::string& type) {
  const auto& lines = eng::Debug::EngineLines();
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(type) != std::string::npos && l.find("is not registered") != std::string::npos;
  });
}

}  // namespace

ENG_REFLECTION(Listed) { t.Field("speed", &Listed::speed); }

TEST(Registration, AnUnregisteredComponentIsOneFaultLinePerType) {
  Fresh f;
  eng::Debug::SetEcho(false);
  eng::Debug::ClearCaptured();
  Register_Listed();
  LoadBuilt("RegistrationProbe", [](eng::Scene& s) {
    s.CreateObject("a")->AddComponent<Unlisted>();
    s.CreateObject("b")->AddComponent<Unlisted>();
    s.CreateObject("c")->AddComponent<Listed>();
  });
  EXPECT_EQ(FaultsNaming("::Unlisted"), 1);
  EXPECT_EQ(FaultsNaming("::Listed"), 0);
  EXPECT_EQ(FaultsNaming("Transform"), 0);
}

TEST(Registration, RegisteringAgainReplacesTheList) {
  Register_Listed();
  Register_Listed();
  const eng::TypeInfo* info = eng::TypeRegistry::FindByName("Listed");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->fields.size(), 1u);
  EXPECT_EQ(info, eng::TypeRegistry::Of<Listed>());
}
