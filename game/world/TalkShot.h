#pragma once
#include <functional>

#include <glm/glm.hpp>

namespace eng {
class SceneObject;
}

namespace game {

// How a two-person conversation is staged: the player on a mark a step in
// front of the other figure, the two turned to each other, and a camera from
// the side that sees both faces with nothing in between (no car roof, no
// wall, neither figure in front of the other's face).
class TalkShot {
 public:
  static constexpr float kStep = 1.2f;        // m between the two figures
  static constexpr float kFaceHeight = 1.6f;  // m above the feet
  static constexpr float kDistance = 3.2f;    // m from the faces to the camera, when the way is clear
  static constexpr float kShortest = 1.3f;    // m: nearer than this a camera is never put

  struct Stage {
    glm::vec3 playerMark{0.f};
    float playerYaw = 0.f;  // degrees, facing the other figure
    float otherYaw = 0.f;   // degrees, facing the player
    glm::vec3 eye{0.f};     // the camera
    glm::vec3 look{0.f};    // what it looks at: between the faces
    float clearance = 0.f;  // m of clear sight from the faces the chosen place has
  };
  // How far a sight line from `from` towards `to` is clear, m.
  using FreeLength = std::function<float(const glm::vec3& from, const glm::vec3& to)>;

  // The stage for `other` (standing at its feet, facing `otherYaw`) and the
  // player at `player`: the mark is on the player's side of the other figure
  // (in front of it when the two stand on one spot), turned round it until
  // the mark itself is clear; the camera takes the side place that sees both
  // faces best.
  static Stage Plan(const glm::vec3& other, float otherYaw, const glm::vec3& player, const FreeLength& free);

  // Puts `player` and `other` on the stage and `camera` on its place, the
  // sight lines measured against the world with a camera boom that sees cars
  // and people too. Null figures or camera: nothing happens.
  static void Apply(eng::SceneObject* player, eng::SceneObject* other, eng::SceneObject* camera);
};

}  // namespace game
