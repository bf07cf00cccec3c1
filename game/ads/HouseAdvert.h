#pragma once
#include <string>

#include <glm/glm.hpp>

namespace game {

// One of our own adverts for the game, as the house provider draws it.
struct HouseAdvert {
  std::string headline;  // "Sell more cars!"
  std::string body;
  std::string action;    // the call to action on the pill
  glm::vec4 color{0.91f, 0.51f, 0.23f, 1.f};   // the card
  glm::vec4 accent{0.18f, 0.37f, 0.55f, 1.f};  // the car and the pill's text
};

}  // namespace game
