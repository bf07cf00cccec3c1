/*
 * Holds the kit's colours as compile-time RGBA constants with channels from 0 to 1: single values
 * for fixed things, arrays where pieces vary and an entry is picked by index. Alpha is 1
 * throughout except in kShowroomGlass. Static constexpr members are implicitly inline, so many
 * files can include this header without duplicate definitions.
 */
#pragma once
#include <array>

#include <glm/vec4.hpp>

namespace game {

// The town's colours: warm, friendly and clearly apart on a small screen.
// Every kit builder takes its colours from here.
struct KitPalette {
  // Ground and roads.
  static constexpr glm::vec4 kGrass{0.50f, 0.72f, 0.34f, 1.f};
  // kGrass with every channel lowered, from 0.50, 0.72, 0.34 to 0.40, 0.62, 0.30, so both read as
  // shades of one green.
  static constexpr glm::vec4 kGrassDark{0.40f, 0.62f, 0.30f, 1.f};
  static constexpr glm::vec4 kAsphalt{0.33f, 0.34f, 0.38f, 1.f};
  static constexpr glm::vec4 kLaneWhite{0.96f, 0.96f, 0.92f, 1.f};
  static constexpr glm::vec4 kLaneYellow{0.98f, 0.80f, 0.22f, 1.f};
  static constexpr glm::vec4 kKerb{0.86f, 0.84f, 0.80f, 1.f};
  static constexpr glm::vec4 kPavement{0.82f, 0.75f, 0.66f, 1.f};
  static constexpr glm::vec4 kPaved{0.70f, 0.69f, 0.66f, 1.f};
  // Lighter than kAsphalt by 0.08 to 0.09 a channel, which keeps the two surfaces apart where they
  // meet.
  static constexpr glm::vec4 kForecourt{0.42f, 0.43f, 0.46f, 1.f};
  static constexpr glm::vec4 kSoil{0.55f, 0.40f, 0.28f, 1.f};

  // Buildings.
  static constexpr std::array<glm::vec4, 8> kWalls{{
      {0.97f, 0.90f, 0.75f, 1.f},  // cream
      {0.98f, 0.74f, 0.60f, 1.f},  // peach
      {0.68f, 0.87f, 0.76f, 1.f},  // mint
      {0.64f, 0.79f, 0.93f, 1.f},  // sky
      {0.99f, 0.86f, 0.50f, 1.f},  // butter
      {0.94f, 0.66f, 0.70f, 1.f},  // rose
      {0.95f, 0.95f, 0.93f, 1.f},  // white
      {0.82f, 0.47f, 0.36f, 1.f},  // brick
  }};
  // The size is part of the type: a fifth entry does not compile until the 4 is raised, while a
  // missing one compiles and leaves a zero colour with alpha 0. The outer braces are for
  // std::array, the inner ones for the plain array inside it.
  static constexpr std::array<glm::vec4, 4> kRoofs{{
      {0.78f, 0.34f, 0.25f, 1.f},  // terracotta
      {0.36f, 0.42f, 0.54f, 1.f},  // slate
      {0.38f, 0.55f, 0.38f, 1.f},  // moss
      {0.52f, 0.33f, 0.26f, 1.f},  // chocolate
  }};
  // In order: red, blue, green, orange. Reordering changes the colour of whatever picks by index.
  static constexpr std::array<glm::vec4, 4> kAwnings{{
      {0.88f, 0.22f, 0.22f, 1.f},
      {0.16f, 0.52f, 0.80f, 1.f},
      {0.20f, 0.62f, 0.36f, 1.f},
      {0.96f, 0.62f, 0.12f, 1.f},
  }};
  static constexpr glm::vec4 kGlass{0.32f, 0.50f, 0.64f, 1.f};
  // The one see-through colour: where the renderer blends, alpha 0.35 lets about two thirds of
  // what lies behind show.
  static constexpr glm::vec4 kShowroomGlass{0.62f, 0.82f, 0.95f, 0.35f};
  static constexpr glm::vec4 kFrame{0.96f, 0.96f, 0.96f, 1.f};
  static constexpr glm::vec4 kDoor{0.55f, 0.34f, 0.22f, 1.f};
  static constexpr glm::vec4 kConcrete{0.78f, 0.78f, 0.76f, 1.f};
  static constexpr glm::vec4 kMetal{0.62f, 0.65f, 0.70f, 1.f};
  static constexpr glm::vec4 kDarkMetal{0.26f, 0.28f, 0.32f, 1.f};
  static constexpr glm::vec4 kWood{0.66f, 0.46f, 0.28f, 1.f};
  static constexpr glm::vec4 kDealerBlue{0.12f, 0.38f, 0.78f, 1.f};
  static constexpr glm::vec4 kDealerOrange{0.99f, 0.56f, 0.10f, 1.f};
  static constexpr glm::vec4 kAuctionRed{0.72f, 0.16f, 0.20f, 1.f};
  static constexpr glm::vec4 kGarageGreen{0.18f, 0.50f, 0.40f, 1.f};
  static constexpr glm::vec4 kFuelRed{0.90f, 0.18f, 0.16f, 1.f};

  // Plants.
  static constexpr glm::vec4 kTrunk{0.50f, 0.34f, 0.22f, 1.f};
  static constexpr std::array<glm::vec4, 3> kLeaves{{
      {0.30f, 0.62f, 0.28f, 1.f},
      {0.22f, 0.50f, 0.30f, 1.f},
      {0.58f, 0.72f, 0.26f, 1.f},
  }};
  static constexpr glm::vec4 kFlowerPink{0.96f, 0.50f, 0.64f, 1.f};

  // Cars.
  static constexpr std::array<glm::vec4, 9> kPaints{{
      {0.86f, 0.18f, 0.16f, 1.f},  // red
      {0.16f, 0.40f, 0.82f, 1.f},  // blue
      {0.98f, 0.80f, 0.16f, 1.f},  // yellow
      {0.22f, 0.62f, 0.34f, 1.f},  // green
      {0.95f, 0.95f, 0.95f, 1.f},  // white
      {0.20f, 0.21f, 0.24f, 1.f},  // black
      {0.98f, 0.52f, 0.14f, 1.f},  // orange
      {0.12f, 0.62f, 0.66f, 1.f},  // teal
      {0.72f, 0.74f, 0.78f, 1.f},  // silver
  }};
  static constexpr glm::vec4 kTaxiYellow{0.99f, 0.78f, 0.10f, 1.f};
  // Green drops from kTaxiYellow's 0.78 to 0.70, which pushes this yellow towards orange and keeps
  // the two apart.
  static constexpr glm::vec4 kSchoolBusYellow{0.99f, 0.70f, 0.06f, 1.f};
  static constexpr glm::vec4 kCarGlass{0.20f, 0.27f, 0.36f, 1.f};
  // About half as bright as the black in kPaints (0.20, 0.21, 0.24), so tyres still show on a
  // black car.
  static constexpr glm::vec4 kTyre{0.10f, 0.10f, 0.11f, 1.f};
  static constexpr glm::vec4 kHub{0.80f, 0.81f, 0.84f, 1.f};
  static constexpr glm::vec4 kBumper{0.22f, 0.23f, 0.26f, 1.f};

  // Goals and lights.
  static constexpr glm::vec4 kGoal{1.00f, 0.82f, 0.12f, 1.f};
  static constexpr glm::vec4 kGoalRing{0.20f, 0.90f, 0.50f, 1.f};
  static constexpr glm::vec4 kLampBulb{1.00f, 0.93f, 0.70f, 1.f};

  // People.
  static constexpr std::array<glm::vec4, 5> kSkins{{
      {0.98f, 0.84f, 0.72f, 1.f},
      {0.92f, 0.72f, 0.56f, 1.f},
      {0.78f, 0.56f, 0.40f, 1.f},
      {0.58f, 0.40f, 0.28f, 1.f},
      {0.40f, 0.27f, 0.20f, 1.f},
  }};
  static constexpr std::array<glm::vec4, 5> kHair{{
      {0.16f, 0.12f, 0.10f, 1.f},
      {0.42f, 0.26f, 0.14f, 1.f},
      {0.86f, 0.70f, 0.36f, 1.f},
      {0.70f, 0.30f, 0.14f, 1.f},
      {0.80f, 0.80f, 0.80f, 1.f},
  }};
  static constexpr std::array<glm::vec4, 8> kClothes{{
      {0.90f, 0.28f, 0.26f, 1.f},
      {0.22f, 0.46f, 0.84f, 1.f},
      {0.98f, 0.78f, 0.22f, 1.f},
      {0.30f, 0.66f, 0.40f, 1.f},
      {0.96f, 0.96f, 0.94f, 1.f},
      {0.60f, 0.36f, 0.70f, 1.f},
      {0.98f, 0.56f, 0.24f, 1.f},
      {0.20f, 0.66f, 0.70f, 1.f},
  }};
  // The strongest channel here is 0.52, below the strongest channel of every kClothes entry (0.66
  // at the lowest), so trousers stay darker than the clothes.
  static constexpr std::array<glm::vec4, 4> kTrousers{{
      {0.22f, 0.28f, 0.46f, 1.f},
      {0.30f, 0.30f, 0.32f, 1.f},
      {0.52f, 0.42f, 0.30f, 1.f},
      {0.16f, 0.18f, 0.22f, 1.f},
  }};
};

}  // namespace game
