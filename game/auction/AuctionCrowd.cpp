/*
 * Puts the people into the auction hall: each is a PersonModel at a place given by AuctionHall,
 * with an Animator whose bool parameters describe what the person is doing. The manager and the
 * guests get their animator states here, while a bidder gets parameters only, along with a cheer
 * sound, a paddle and a Bidder component holding the entry's data. The crowd is drawn from a small
 * random generator kept inside the call, so it depends on nothing but the arguments.
 */
#include "game/auction/AuctionCrowd.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "game/auction/AuctionClips.h"
#include "game/auction/AuctionHall.h"
#include "game/auction/Bidder.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PersonPose.h"

namespace game {
namespace {

using eng::Animator;
using eng::AnimatorParameterType;
using eng::SceneObject;

// A bidding paddle held at the end of the arm: a handle and a white card
// with a red number band.
SceneObject* Paddle(SceneObject* hand) {
  const auto mesh = KitMeshes::Get("Auction/Paddle", [] {
    eng::MeshBuilder b;
    KitShapes::AddBox(b, {0.f, -0.12f, 0.f}, {0.04f, 0.3f, 0.04f}, KitPalette::kWood);
    KitShapes::AddBox(b, {0.f, -0.42f, 0.f}, {0.34f, 0.3f, 0.03f}, KitPalette::kFrame);
    // The red band is added twice, at z 0.02 and -0.02, so that it shows on both faces of the
    // card.
    KitShapes::AddBox(b, {0.f, -0.42f, 0.02f}, {0.34f, 0.1f, 0.01f}, KitPalette::kAuctionRed);
    KitShapes::AddBox(b, {0.f, -0.42f, -0.02f}, {0.34f, 0.1f, 0.01f}, KitPalette::kAuctionRed);
    return b.Build();
  });
  SceneObject* paddle = KitMeshes::Part(hand, "Paddle", mesh, glm::vec4(1.f), {0.f, -0.62f, 0.f}, 0.f, false);
  // The paddle starts hidden, since a bidder begins seated and not bidding.
  paddle->SetActive(false);
  return paddle;
}

// Animator parameters take a float as their starting value, so true is passed as 1 and false as 0.
void AddBools(Animator& a, std::initializer_list<std::pair<const char*, bool>> bools) {
  for (const auto& [name, value] : bools) a.AddParameter(name, AnimatorParameterType::Bool, value ? 1.f : 0.f);
}

}  // namespace

SceneObject* AuctionCrowd::Manager(SceneObject* parent, const AuctionData::Hall& h) {
  PersonModel::Look look;
  look.shirt = {0.12f, 0.14f, 0.22f, 1.f};  // a dark suit
  look.trousers = {0.12f, 0.14f, 0.22f, 1.f};
  look.hair = {0.55f, 0.55f, 0.58f, 1.f};
  // The half turn makes the manager face the seats; bidders and guests are built with angle 0 and
  // face the stage.
  SceneObject* manager = PersonModel::Build(parent, look, AuctionHall::Lectern(h), 180.f, "AuctionManagerFigure");
  auto* a = manager->AddComponent<Animator>();
  AddBools(*a, {{"IsClapping", false}});
  a->AddState("Idle");
  a->AddState("Clapping", AuctionClips::ManagerClap());
  // The two transitions test the same bool in opposite senses, so the manager claps for as long as
  // it is set and goes back to idle once it is cleared.
  a->AddTransition({"Idle", "Clapping", {{"IsClapping", eng::AnimatorConditionMode::If}}});
  a->AddTransition({"Clapping", "Idle", {{"IsClapping", eng::AnimatorConditionMode::IfNot}}});
  return manager;
}

Bidder* AuctionCrowd::SeatBidder(SceneObject* parent, const AuctionData::Hall& h, const AuctionData::BidderEntry& entry,
                                 std::uint32_t look) {
  SceneObject* person = PersonModel::Build(parent, PersonModel::RandomLook(look),
                                                AuctionHall::Seat(h, entry.row, entry.seat), 0.f, entry.object);
  auto* a = person->AddComponent<Animator>();
  AddBools(*a, {{"IsBidding", false}, {"IsSitting", true}, {"HasWon", false}});
  auto* cheer = person->AddComponent<eng::AudioSource>();
  cheer->playOnAwake = false;
  cheer->clip = eng::AudioSystem::Clip("Cheer");
  cheer->volume = 0.7f;

  auto* bidder = person->AddComponent<Bidder>();
  bidder->bidderName = entry.name;
  bidder->bidIncrement = entry.increment;
  // Relies on PersonModel::Build having added a PersonPose. If the pose has no right arm,
  // biddingFlag stays unset.
  if (eng::Transform* hand = person->GetComponent<PersonPose>()->armR.get())
    bidder->biddingFlag = Paddle(&hand->gameObject());
  return bidder;
}

std::vector<Animator*> AuctionCrowd::Crowd(SceneObject* parent, const AuctionData::Hall& h,
                                           const std::vector<glm::ivec2>& taken, int seed) {
  std::vector<Animator*> crowd;
  const auto clap = AuctionClips::SittingClap();
  // The multiplication spreads neighbouring seeds far apart, and the added 1 gives seed 0 a
  // non-zero start. Unsigned arithmetic wraps, so the same seed gives the same sequence on every
  // platform.
  std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat quickly: the bottom two have a cycle of four.
    // Without the shift, roll % 4 would leave every fourth seat empty in a fixed pattern.
    return state >> 8;
  };
  for (int r = 0; r < h.rows; ++r)
    for (int s = 0; s < h.seatsPerRow; ++s) {
      // Drawn before the seat is tested, so each seat uses up one number whether or not it is
      // filled. Adding a bidder to the taken seats therefore leaves the other guests as they were.
      // Changing seatsPerRow does shift the numbers of the later rows.
      const std::uint32_t roll = next();
      if (std::find(taken.begin(), taken.end(), glm::ivec2(r, s)) != taken.end() || roll % 4 == 0) continue;
      SceneObject* person = PersonModel::Build(parent, PersonModel::RandomLook(roll), AuctionHall::Seat(h, r, s),
                                                    0.f, "Guest " + std::to_string(r + 1) + "-" + std::to_string(s + 1));
      auto* a = person->AddComponent<Animator>();
      AddBools(*a, {{"IsSitting", true}});
      a->AddState("Sitting");
      a->AddState("Sitting Clap", clap);
      // It has no condition and an exit time of 1, so the clap plays through once and the guest
      // sits on without anyone resetting a parameter.
      a->AddTransition({"Sitting Clap", "Sitting", {}, 1.f});
      crowd.push_back(a);
    }
  return crowd;
}

}  // namespace game
