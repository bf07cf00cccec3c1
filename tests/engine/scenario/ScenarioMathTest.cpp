/*
 * Checks the arithmetic, comparison and printing that scenario scripts apply to values of mixed
 * types. ScenarioMath's functions return whether the operation made sense at all and put the
 * answer in an out parameter, so "false" and "cannot be done" stay apart. Two tables cover plain
 * values, using Compare itself to check the arithmetic results; the last test covers engine
 * objects and therefore needs a clean engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/scenario/ScenarioMath.h"

using eng::ScenarioMath;
using eng::Value;

namespace {

enum class Op { Add, Sub, Mul };

// One calculation and its answer. The type of want matters as well as its number: 500 - 30 must
// give an int, 500 - 29.5 a float.
struct Arith {
  Value a;
  Op op;
  Value b;
  Value want;  // null: the operation must fail
};

TEST(ScenarioMath, Arithmetic) {
  // Text counts as a number when it reads as one, so "500" + 1 is 501, while "ab" + 1 fails. The
  // sum 2147483647 + 1 no longer fits an int, so the result has to change type to hold 2147483648.
  // A vector can be multiplied by a number but not added to one.
  const Arith cases[] = {
      {500, Op::Sub, 30, 470},                                  // int stays int
      {500, Op::Sub, 29.5f, 470.5f},                            // float spreads
      {2, Op::Mul, 3, 6},
      {Value("500"), Op::Add, 1, 501},                          // a label's text next to a number
      {Value("2.5"), Op::Mul, 2, 5.f},
      {Value("ab"), Op::Add, Value("cd"), Value("abcd")},       // two strings join
      {true, Op::Add, 1, 2},
      {2147483647, Op::Add, 1, 2147483648.0},                   // no wrap-around
      {glm::vec3(1, 2, 3), Op::Add, glm::vec3(1, 1, 1), glm::vec3(2, 3, 4)},
      {glm::vec3(1, 2, 3), Op::Mul, 2, glm::vec3(2, 4, 6)},
      {Value("ab"), Op::Sub, 1, Value()},
      {Value("ab"), Op::Add, 1, Value()},
      {glm::vec3(1, 2, 3), Op::Add, 1, Value()},
      {Value(), Op::Add, 1, Value()},
  };
  for (const Arith& c : cases) {
    SCOPED_TRACE(ScenarioMath::Describe(c.a) + " op " + ScenarioMath::Describe(c.b));
    Value out;
    std::string error;
    const bool ok = c.op == Op::Add   ? ScenarioMath::Add(c.a, c.b, out, error)
                    : c.op == Op::Sub ? ScenarioMath::Subtract(c.a, c.b, out, error)
                                      : ScenarioMath::Multiply(c.a, c.b, out, error);
    // Null is free to mark failure because no successful row yields it.
    if (c.want.IsNull()) {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("cannot"), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    // Compare alone would miss a wrong type, since it holds an int and a float of the same value
    // equal (3 == 3.f in the table below), so the type name is checked separately.
    EXPECT_EQ(out.TypeName(), c.want.TypeName());
    bool same = false;
    // Goes through Compare so that float results get its rounding allowance instead of an exact
    // match.
    ASSERT_TRUE(ScenarioMath::Compare(out, "==", c.want, same, error)) << error;
    EXPECT_TRUE(same) << ScenarioMath::Describe(out);
  }
}

struct Cmp {
  Value a;
  const char* op;
  Value b;
  int want;  // 1 holds, 0 does not, -1 cannot be compared
};

TEST(ScenarioMath, Comparison) {
  // The rounding allowance applies to ordering too. As a double 0.3f is about 0.300000012,
  // slightly above 0.3, so an exact <= would fail; here <= holds and < does not. Bools, vectors
  // and lists can be tested for equality, but ordering two bools or two vectors is an error.
  const Cmp cases[] = {
      {3, "==", 3, 1},
      {3, "==", 3.f, 1},
      {0.1f, "==", 0.1, 1},                    // the float a field holds equals the 0.1 written
      {1000000, "==", 1000001, 0},             // ints compare exactly, however large
      {1000000.f, "==", 1000001, 0},           // within one part in a million is still apart here
      {0.3f, "<=", 0.3, 1},
      {0.3f, "<", 0.3, 0},
      {2, "<", 3, 1},
      {2, ">=", 3, 0},
      {Value("500"), "==", 500, 1},
      {Value("500$"), "==", 500, -1},          // not a number: an error, not a silent false
      {Value("abc"), "<", Value("abd"), 1},
      {Value("abc"), "==", Value("abc"), 1},
      {true, "==", true, 1},
      {true, "!=", false, 1},
      {true, "==", 1, 1},
      {true, "<", false, -1},
      {glm::vec3(1, 2, 3), "==", glm::vec3(1, 2, 3.0000001f), 1},
      {glm::vec3(1, 2, 3), "!=", glm::vec3(1, 2, 4), 1},
      {glm::vec3(1, 2, 3), "<", glm::vec3(1, 2, 4), -1},
      {Value(), "==", Value(), 1},
      {Value(), "==", Value(static_cast<eng::SceneObject*>(nullptr)), 1},
      {Value(), "==", 0, -1},
      {Value(Value::List{1, 2}), "==", Value(Value::List{1, 2}), 1},
      {Value(Value::List{1, 2}), "==", Value(Value::List{1}), 0},
      {Value(Value::List{1, 2}), "==", 2, -1},
      {Value("x"), "==", 3, -1},
  };
  for (const Cmp& c : cases) {
    SCOPED_TRACE(ScenarioMath::Describe(c.a) + " " + c.op + " " + ScenarioMath::Describe(c.b));
    bool holds = false;
    std::string error;
    const bool ok = ScenarioMath::Compare(c.a, c.op, c.b, holds, error);
    // For rows that cannot be compared the return value is what counts; holds is left unchecked,
    // because a script must get a message there and not a quiet "no".
    if (c.want < 0) {
      EXPECT_FALSE(ok);
      EXPECT_FALSE(error.empty());
    } else {
      ASSERT_TRUE(ok) << error;
      EXPECT_EQ(holds, c.want == 1);
    }
  }
}

TEST(ScenarioMath, ObjectsCompareByIdentityOrName) {
  // Starts from an engine without objects from earlier tests, and the reset at the end clears the
  // two cars for later ones.
  eng::Engine::Reset();
  eng::SceneObject* car = eng::SceneObject::Create("Car1");
  eng::SceneObject* other = eng::SceneObject::Create("Car2");
  // The transform serves as the component here because an object has one without anything being
  // added.
  eng::Component* body = &car->transform();
  bool holds = false;
  std::string error;
  ASSERT_TRUE(ScenarioMath::Compare(Value(car), "==", Value(body), holds, error));
  EXPECT_TRUE(holds);  // a component equals its own object
  ASSERT_TRUE(ScenarioMath::Compare(Value(car), "==", Value(other), holds, error));
  EXPECT_FALSE(holds);
  // Comparing with text uses the object's bare name, reached through the component. Describe,
  // checked below, prints the path form "/Car1" instead.
  ASSERT_TRUE(ScenarioMath::Compare(Value(body), "==", Value("Car1"), holds, error));
  EXPECT_TRUE(holds);
  ASSERT_TRUE(ScenarioMath::Compare(Value(car), "!=", Value(), holds, error));
  EXPECT_TRUE(holds);
  // Objects have no order, so this fails as an operation and holds carries no answer.
  EXPECT_FALSE(ScenarioMath::Compare(Value(car), "<", Value(other), holds, error));
  EXPECT_EQ(ScenarioMath::Describe(Value(car)), "/Car1");
  eng::Engine::Reset();
}

}  // namespace
