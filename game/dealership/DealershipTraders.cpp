/*
 * Populates the dealership with the people the player trades with: sellers standing by the cars
 * they offer, and buyers who wait switched off. Sellers and Buyers each loop over a count from the
 * plan, build one figure per turn with its camera and data, then hand the gathered list to the
 * matching conversation screen and keep that screen's container on the controller. Each seller
 * copies label references from the controller while it is built, so the controller's label and
 * record fields must be filled before Sellers runs. Buyers are listed in the same order on the
 * controller, in the screen and at the talk spot.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/dealership/BargainManager.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/BuyerTalkSpot.h"
#include "game/world/CarsForSale.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/ConversationPanels.h"
#include "game/dealership/DealershipBuilders.h"
#include "game/dealership/DealershipPlan.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/world/CameraSettings.h"
#include "game/world/SceneCameras.h"
#include "game/world/ScenePlaces.h"
#include "game/world/kit/PersonModel.h"

namespace game {
namespace {

using eng::SceneObject;
using B = DealershipBuilders;

// A two-shot of the seller beside the car for sale, taken from the side the
// seller faces, square to the line between them.
SceneObject* SellerShot(SceneObject* person, const TownLayout::Anchor& stand, const TownLayout::Anchor& spot) {
  // Height is dropped so the line to the car is level. If the two places lie within 1 cm of each
  // other there is no direction to normalize, and a quarter turn from the seller's facing stands
  // in for it.
  glm::vec3 toCar = spot.position - stand.position;
  toCar.y = 0.f;
  toCar = glm::length(toCar) > 0.01f ? glm::normalize(toCar) : ScenePlaces::Ahead(stand.yaw + 90.f, 1.f);
  // Crossing up with the level line gives a level perpendicular, which may point behind the
  // seller; the dot product finds that case and flips it. With the seller at the origin facing +z
  // and the car at (5, 0, 0), the cross gives (0, 0, -1), which is flipped to (0, 0, 1).
  glm::vec3 side = glm::cross(glm::vec3(0.f, 1.f, 0.f), toCar);
  if (glm::dot(side, ScenePlaces::Ahead(stand.yaw, 1.f)) < 0.f) side = -side;
  // The framing centre lies 40% of the way to the car, nearer the person than the vehicle. In the
  // same example it is (2, 0, 0), so the camera stands at (2, 2.1, 6) and looks at (2, 1.2, 0).
  const glm::vec3 mid = glm::mix(stand.position, spot.position, 0.4f);
  return SceneCameras::CloseUp(person, "SellerCamera", mid + side * 6.f + glm::vec3(0.f, 2.1f, 0.f),
                               mid + glm::vec3(0.f, 1.2f, 0.f));
}

// Seller `i` by its car: the car's details and the controller's listing
// labels the purchase fills.
ConversationManager* Seller(SceneObject* sellersRoot, SceneObject* carsRoot, int i, const CarsForSale::Car& offer,
                            const TownLayout::Anchor& spot, const TownLayout::Anchor& stand,
                            SalePurchaseManager& m) {
  // The car's name is what the listing editor shows for the car in hand.
  eng::CarController* car = B::HeldCar(carsRoot, offer.brand + " " + offer.model, offer.style, i * 3 + 2, spot.position, spot.yaw);
  // Sellers pass 200 + i and buyers 300 + i, so the two groups share no look number while there
  // are fewer than 100 sellers.
  SceneObject* person = PersonModel::Build(sellersRoot, PersonModel::RandomLook(200u + static_cast<std::uint32_t>(i)),
                                                stand.position, stand.yaw, "Seller" + std::to_string(i));
  ScenePlaces::TriggerBox(person, {3.f, 2.f, 3.f});
  auto* seller = person->AddComponent<ConversationManager>();
  seller->_vehicleController = car;
  seller->_cameraSettings = car->gameObject().GetComponent<CameraSettings>();
  seller->_vehiclePrice = offer.price;
  seller->_brand = offer.brand;
  seller->_model = offer.model;
  seller->_year = offer.year;
  seller->_km = offer.km;
  // These labels belong to the controller and are the same for every seller. Only the references
  // are copied here, so a label assigned to the controller later would not reach sellers already
  // built.
  seller->_brandTitle = m._brandTitle;
  seller->_modelNumber = m._modelNumber;
  seller->_yearNumber = m._yearNumber;
  seller->_driven = m._driven;
  seller->_yearRecordNumber = B::RecordLabel(m._record.get(), "RecordYear");
  seller->_drivenOnRecord = B::RecordLabel(m._record.get(), "RecordDriven");
  seller->_priceOnRecord = B::RecordLabel(m._record.get(), "RecordPrice");
  seller->_dealer = person;
  seller->_dealerCamera = SellerShot(person, stand, spot);
  return seller;
}

// Buyer `i`, waiting (switched off) at `at` until called.
Buyer* WalkIn(SceneObject* buyersRoot, int i, glm::vec3 at, float dealerYaw, glm::vec3 face) {
  // The half turn sets the buyer facing against the dealer's direction, so the two look at each
  // other when they meet.
  SceneObject* person = PersonModel::Build(buyersRoot, PersonModel::RandomLook(300u + static_cast<std::uint32_t>(i)),
                                                at, dealerYaw + 180.f, "Buyer" + std::to_string(i));
  // The walking body (what the stop spot sees) is a kinematic child; the
  // talk trigger stays on the figure, a ghost the character walks into.
  SceneObject* walker = SceneObject::Create("Body", person);
  walker->SetTag("Buyer");
  auto* body = walker->AddComponent<eng::Rigidbody>();
  // Kinematic and without gravity, the body follows the figure that carries it instead of falling
  // or being pushed away from it.
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = walker->AddComponent<eng::CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  // The centre is half the height, so the capsule runs from the figure's feet at 0 to 1.8 m.
  capsule->center = {0.f, 0.9f, 0.f};
  auto* agent = person->AddComponent<eng::NavMeshAgent>();
  agent->speed = 1.6f;
  // The agent starts disabled, so the buyer stays at its waiting place until something enables it.
  agent->SetEnabled(false);
  person->AddComponent<eng::Animator>()->AddParameter("Move", eng::AnimatorParameterType::Bool);
  auto* buyer = person->AddComponent<Buyer>();
  // The camera hangs on the buyers' root, not on the person, so it stays fixed on the meeting
  // place while the buyer walks. It stands 3 m from the face, on the side the buyer looks towards,
  // and 0.2 m above it.
  buyer->_dealerCamera = SceneCameras::CloseUp(buyersRoot, "BuyerCamera" + std::to_string(i),
                                               face + ScenePlaces::Ahead(dealerYaw, -3.f) + glm::vec3(0.f, 0.2f, 0.f), face);
  buyer->_dealer = person;
  // The home marker is also a child of the root. Under the person it would move along with the
  // buyer and no longer mark where to return to.
  buyer->_dealerResetPosition =
      &ScenePlaces::Marker(buyersRoot, "BuyerHome" + std::to_string(i), at, dealerYaw + 180.f)->transform();
  // Switched off last, once every component and reference is in place.
  person->SetActive(false);
  return buyer;
}

}  // namespace

void DealershipBuilders::Sellers(eng::Scene& scene, const Site& site, SalePurchaseManager& m, SceneObject* canvas) {
  SceneObject* sellersRoot = scene.CreateObject("Sellers");
  SceneObject* carsRoot = scene.CreateObject("CarsForSale");
  std::vector<ConversationManager*> sellers;
  const std::vector<CarsForSale::Car>& offers = CarsForSale::Default();
  for (int i = 0; i < site.plan.sellers; ++i) {
    const TownLayout::Anchor* spot = site.town.FindAnchor("SellerSpot" + std::to_string(i));
    const TownLayout::Anchor* stand = site.town.FindAnchor("SellerStand" + std::to_string(i));
    // One index ties together the parking spot, the standing place and the offer. The first one
    // missing ends the loop, so with five sellers planned but a gap at index 3, sellers 0 to 2 are
    // built and index 4 is not tried.
    if (!spot || !stand || i >= static_cast<int>(offers.size())) break;
    sellers.push_back(Seller(sellersRoot, carsRoot, i, offers[static_cast<std::size_t>(i)], *spot, *stand, m));
  }
  auto* bargain = scene.CreateObject("BargainManager")->AddComponent<BargainManager>();
  // The screen is built after the loop because it takes the complete list of sellers.
  m.conversationsToBuyParent = ConversationPanels::SellerConversation(canvas, sellers, *bargain).container;
}

void DealershipBuilders::Buyers(eng::Scene& scene, const Site& site, SalePurchaseManager& m, SceneObject* canvas,
                                SceneObject* buyerSpot) {
  SceneObject* buyersRoot = scene.CreateObject("Buyers");
  // Eye level above the stop place, shared by all the buyers' cameras because each buyer is met at
  // this same spot.
  const glm::vec3 face = buyerSpot->transform().position() + glm::vec3(0.f, 1.6f, 0.f);
  std::vector<Buyer*> buyers;
  // Each buyer needs a waiting place of its own, so the shorter of the two limits wins: 5 buyers
  // with 3 places gives 3 buyers and a log line. Spare places are left unused without a message.
  const int count = std::min(site.plan.buyers, static_cast<int>(site.plan.buyerWaits.size()));
  if (count < site.plan.buyers)
    eng::Debug::EngineLog(DealershipPlan::kSource + ": " + std::to_string(site.plan.buyers) + " buyers but " +
                          std::to_string(site.plan.buyerWaits.size()) + " buyerWaits; only " + std::to_string(count) +
                          " buyers come");
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at = TownLayout::LotPoint(site.lot, site.plan.buyerWaits[static_cast<std::size_t>(i)]);
    buyers.push_back(WalkIn(buyersRoot, i, at, site.yaw, face));
    m._buyers.emplace_back(&buyers.back()->gameObject());
  }
  const ConversationPanels::BuyerSide buyerScreen = ConversationPanels::BuyerConversation(canvas, buyers);
  m.conversationsToSellParent = buyerScreen.container;
  auto* talkSpot = buyerSpot->AddComponent<BuyerTalkSpot>();
  // The talk spot gets the Buyer components, while the controller's list holds their scene
  // objects; both keep the order of the waiting places.
  for (Buyer* b : buyers) talkSpot->buyers.emplace_back(b);
  m._priceOnConversationPage = buyerScreen.pitch;
}

}  // namespace game
