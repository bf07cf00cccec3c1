#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}  // namespace eng

namespace game {

// The one builder of people. A person stands on y = 0 at its object's origin,
// facing its forward (-Z). Joints are child objects whose origin is the
// joint's pivot, so rotating one swings the limb:
//   root > "Hips" > "Torso" > "Head" (> "Hair"), "ArmL", "ArmR"
//              Hips > "LegL" > "KneeL", "LegR" > "KneeR"
// The root carries a PersonPose wired to those joints. Meshes are shared by
// everyone; skin, hair and clothes are renderer colours.
class PersonModel {
 public:
  struct Look {
    glm::vec4 skin{0.92f, 0.72f, 0.56f, 1.f};
    glm::vec4 hair{0.3f, 0.2f, 0.1f, 1.f};
    glm::vec4 shirt{0.2f, 0.45f, 0.85f, 1.f};
    glm::vec4 trousers{0.22f, 0.28f, 0.46f, 1.f};
    int hairStyle = 0;  // 0 short, 1 long
  };

  static constexpr float kHipHeight = 0.95f;

  // A varied look from the kit's palette: the same seed, the same look.
  static Look RandomLook(std::uint32_t seed);
  static eng::SceneObject* Build(eng::SceneObject* parent, const Look& look, const glm::vec3& position = glm::vec3(0.f),
                            float yawDegrees = 0.f, const std::string& name = "Person");
};

}  // namespace game
