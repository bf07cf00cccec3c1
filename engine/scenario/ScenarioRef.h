#pragma once
#include <string>
#include <vector>

namespace eng {

// A parsed reference of a scenario line: where to start (a component type, a
// tag, an object by name) and the chain of members and indices after it.
//   Type            Type#ObjectName   Type[i]
//   @Tag            @Tag[i]
//   /ObjectName     /Parent/Child     /ObjectName[i]
// followed by any of `.field`, `.Type`, `[index]`. How a reference finds its
// target in the loaded scenes is ReferenceResolver's business.
struct ScenarioRef {
  enum class Head { Type, Tag, Object };
  struct Step {
    enum class Kind { Member, Index };
    Kind kind = Kind::Member;
    std::string name;  // Member: a field, a built-in property or a component type
    int index = 0;     // Index
  };

  Head head = Head::Type;
  std::string name;        // the type, the tag, or the object's path ("A/B")
  std::string objectName;  // Type#ObjectName: the object the component sits on
  int index = 0;           // Type[i], @Tag[i], /Name[i]: the i-th match
  std::vector<Step> steps;
  std::string text;        // as written
};

}  // namespace eng
