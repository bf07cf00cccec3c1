// The built dealership played along the road of one sale: on foot into a
// seller's trigger, buy, drive to the parking spot, list at the computer, a
// buyer walks in, sell. Contacts are real: objects are moved into the
// triggers and the physics reports them.
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/dealership/Buyer.h"
#include "game/dealership/ConversationBubbles.h"
#include "game/world/CarsForSale.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/DealershipScene.h"
#include "game/dealership/CheckForFinalScene.h"
#include "game/dealership/Hurdles.h"
#include "game/dealership/SchoolBus.h"
#include "tests/game/dealership/ControllerTestSupport.h"

namespace {

using dealertest::DealerTest;
using game::SalePurchaseManager;

const std::string kSceneUnderTest = "DealershipSceneTest";

class DealershipSceneTest : public DealerTest {
 protected:
  static void SetUpTestSuite() {
    DealerTest::SetUpTestSuite();
    eng::SceneManager::Register(kSceneUnderTest, game::DealershipScene::Build);
  }
  void SetUp() override {
    DealerTest::SetUp();
    ui.SetScreenSize({1920, 1080});
    eng::Engine::AddSystem(&eng::PhysicsSystem::Instance());
    eng::Engine::AddSystem(&eng::AnimationSystem::Instance());
    eng::Engine::AddSystem(&ui);
  }
  void TearDown() override {
    eng::Engine::RemoveSystem(&ui);
    eng::Engine::RemoveSystem(&eng::AnimationSystem::Instance());
    eng::Engine::RemoveSystem(&eng::PhysicsSystem::Instance());
    DealerTest::TearDown();
  }
  ::testing::AssertionResult Tap(const std::string& name) {
    ui.PrepareFrame();
    for (eng::Button* b : eng::SceneObject::FindObjectsOfType<eng::Button>(true))
      if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) {
        const eng::ClickResult r = ui.TryClick(*b);
        if (!r) return ::testing::AssertionFailure() << name << ": " << r.why;
        Frames(1);
        return ::testing::AssertionSuccess();
      }
    return ::testing::AssertionFailure() << "no active button " << name;
  }
  static void Type(eng::InputField& field, const std::string& text) {
    field.ActivateInputField();
    field.TypeText(text);
    field.DeactivateInputField();
  }
  static void WalkTo(SalePurchaseManager& m, glm::vec3 at) {
    m.driver->GetComponent<eng::CharacterMotor>()->Teleport(at);
    Frames(6);
  }
  // The scene started with `cash`; the controller.
  SalePurchaseManager& Start(int cash) {
    Store().SetInt(game::PlayerPrefsHandler::money, cash);
    Store().SetInt(game::PlayerPrefsHandler::isFirstTime, 1);
    eng::SceneManager::LoadScene(kSceneUnderTest);
    Frames(3);
    EXPECT_TRUE(SalePurchaseManager::Instance);
    return *SalePurchaseManager::Instance;
  }
  // On foot to the first seller, talk, buy at the asked price. Returns it.
  int BuyFromFirstSeller(SalePurchaseManager& m) {
    auto* seller = eng::SceneObject::Find("Seller0")->GetComponent<game::ConversationManager>();
    EXPECT_TRUE(seller);
    if (!seller) return 0;
    const int price = static_cast<int>(seller->_vehiclePrice);
    WalkTo(m, seller->transform().position());
    EXPECT_TRUE(Tap("TalkToSeller"));
    Seconds(game::ConversationBubbles::TotalSeconds(seller->_conversations.size(), game::ConversationManager::kFirstWait,
                                                    game::ConversationManager::kStep) + 0.2f);
    EXPECT_TRUE(Tap("Buy"));
    return price;
  }
  eng::UiSystem ui;
};

TEST_F(DealershipSceneTest, RoadOfOneSale) {
  SalePurchaseManager& m = Start(10000);
  EXPECT_TRUE(Active(m.driverCanvasControls));
  EXPECT_FALSE(Active(m.drivingControls));

  // A seller: talk and buy at the asked price.
  const int price = BuyFromFirstSeller(m);
  EXPECT_EQ(Cash(), 10000 - price);
  ASSERT_EQ(m.vehiclesInHand.size(), 1u);
  EXPECT_TRUE(Active(m.drivingControls));
  EXPECT_TRUE(Active(m.drivingCamera));
  EXPECT_FALSE(Active(m.driver));
  ASSERT_TRUE(m._homePosition && m._homePosition->gameObject().activeSelf());
  EXPECT_TRUE(m._footPathMeshCollider->enabled());  // the footpath as the car meets it
  EXPECT_FALSE(m._footPathBoxCollider->enabled());

  // Ten seconds after the purchase the stunt challenge is offered, the game
  // standing still until the player answers; the test drive goes on.
  Seconds(10.5f);
  ASSERT_TRUE(Active(m._challengePanel));
  ASSERT_TRUE(Tap("Decline"));
  EXPECT_FLOAT_EQ(eng::Time::timeScale, 1.f);

  // Drive it in: the parking spot parks it and the player is on foot again.
  eng::SceneObject* car = m.vehiclesInHand.front().get();
  car->transform().SetPosition(m._homePosition->position() + glm::vec3(0.f, 0.5f, 0.f));
  Frames(6);
  EXPECT_TRUE(Active(m.driver));
  EXPECT_TRUE(Active(m.driverCanvasControls));
  EXPECT_FALSE(Active(m.drivingControls));
  EXPECT_TRUE(m._footPathBoxCollider->enabled());  // on foot again
  EXPECT_FALSE(m._footPathMeshCollider->enabled());

  // The computer: list with a title and a price.
  WalkTo(m, eng::SceneObject::Find("PC")->transform().position());
  ASSERT_TRUE(Active(m._mainPage));
  ASSERT_TRUE(Tap("UpdatePageBtn"));
  Seconds(1.2f);
  ASSERT_TRUE(Active(m._updatePage));
  Type(*m._postTitleInputField, "Clean family car");
  Type(*m._priceInputField, std::to_string(price + 500));
  ASSERT_TRUE(Tap("PutOnSaleBtn"));
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::Car_Sell, 0), 1);
  Seconds(1.5f);

  // A buyer walks to the dealership and stops; talk and sell at the offer.
  ASSERT_FALSE(m._buyers.empty());
  eng::SceneObject* buyer = m._buyers[0].get();
  ASSERT_TRUE(buyer && buyer->activeSelf());
  const glm::vec3 spot = m._buyerPosition->position();
  for (int i = 0; i < 60 * 30 && glm::distance(buyer->transform().position(), spot) > 2.f; ++i) Frames(1);
  EXPECT_LT(glm::distance(buyer->transform().position(), spot), 3.f);
  Frames(10);
  EXPECT_FALSE(buyer->GetComponent<eng::NavMeshAgent>()->enabled());  // stopped at the spot
  WalkTo(m, spot + glm::vec3(1.2f, 0.f, 0.f));
  ASSERT_TRUE(Tap("TalkToBuyer"));
  Seconds(3.f);
  const int before = Cash();
  ASSERT_TRUE(Tap("Sell"));
  EXPECT_GT(Cash(), before);
  EXPECT_EQ(Store().GetInt(game::PlayerPrefsHandler::Car_Sell, 0), 0);
}

TEST_F(DealershipSceneTest, AcceptedChallengeTakesTheCarToTheCourse) {
  SalePurchaseManager& m = Start(10000);
  BuyFromFirstSeller(m);
  ASSERT_EQ(m.vehiclesInHand.size(), 1u);
  eng::SceneObject* car = m.vehiclesInHand.front().get();
  Seconds(10.5f);
  ASSERT_TRUE(Active(m._challengePanel));
  ASSERT_TRUE(Tap("Accept"));
  Seconds(1.2f);
  ASSERT_EQ(m._stuntModeObjects.size(), 1u);
  EXPECT_TRUE(Active(m._stuntModeObjects[0]));
  EXPECT_LT(glm::distance(car->transform().position(), m._startPosition->position()), 2.f);
  EXPECT_TRUE(car->GetComponent<eng::CarController>()->canControl);
  EXPECT_TRUE(Active(m.drivingControls));
  EXPECT_NE(Active(m._busesStunt), Active(m._spikesStunt));  // one set-piece, taken in turn
}

// The buses are knocked over, not run into: a car reaching one wrecks it and
// counts it for the finish's bigger reward, and no obstacle's payment comes.
TEST_F(DealershipSceneTest, ACarKnocksTheStuntBusesOver) {
  SalePurchaseManager& m = Start(10000);
  const int paid = BuyFromFirstSeller(m);
  ASSERT_EQ(m.vehiclesInHand.size(), 1u);
  ASSERT_TRUE(m._busesStunt);
  for (const auto& course : m._stuntModeObjects) course->SetActive(true);
  m._busesStunt->SetActive(true);
  std::vector<game::SchoolBus*> buses;
  for (eng::Transform* t : m._busesStunt->transform().children())
    if (auto* bus = t->gameObject().GetComponent<game::SchoolBus>()) buses.push_back(bus);
  ASSERT_EQ(buses.size(), 2u);
  EXPECT_TRUE(m._busesStunt->GetComponentsInChildren<game::Hurdles>(true).empty());
  for (game::SchoolBus* bus : buses) {
    ASSERT_TRUE(bus->_destroyedBus);
    EXPECT_FALSE(bus->_destroyedBus->activeSelf());
  }
  eng::SceneObject* car = m.vehiclesInHand.front().get();
  ASSERT_EQ(car->tag(), "Vehicle");
  const int before = game::CheckForFinalScene::CollisionCount;
  car->transform().SetPosition(buses[0]->transform().position() + glm::vec3(0.f, 0.5f, 0.f));
  Frames(6);
  EXPECT_EQ(game::CheckForFinalScene::CollisionCount, before + 1);
  EXPECT_FALSE(buses[0]->gameObject().activeSelf());
  EXPECT_TRUE(buses[0]->_destroyedBus->activeSelf());
  EXPECT_TRUE(buses[1]->gameObject().activeSelf());
  Seconds(3.f);
  EXPECT_EQ(Cash(), 10000 - paid);
}

TEST_F(DealershipSceneTest, FiveSellersOfferTheFirstFiveCarsOfTheDataAndFiveBuyersWaitApart) {
  SalePurchaseManager& m = Start(1000);
  const auto& cars = game::CarsForSale::Default();
  ASSERT_GE(cars.size(), static_cast<std::size_t>(game::DealershipScene::kSellers));
  std::set<float> prices;
  for (int i = 0; i < game::DealershipScene::kSellers; ++i) {
    const std::string n = std::to_string(i);
    eng::SceneObject* person = eng::SceneObject::Find("Seller" + n);
    ASSERT_TRUE(person) << "Seller" << n;
    auto* seller = person->GetComponent<game::ConversationManager>();
    ASSERT_TRUE(seller && seller->_vehicleController) << "Seller" << n;
    const auto& car = cars[static_cast<std::size_t>(i)];
    // Named for the listing editor, which shows the name of the car in hand.
    EXPECT_EQ(seller->_vehicleController->gameObject().name(), car.brand + " " + car.model);
    EXPECT_EQ(seller->_brand + " " + seller->_model, car.brand + " " + car.model) << "Seller" << n;
    EXPECT_EQ(seller->_year, car.year);
    EXPECT_EQ(seller->_km, car.km);
    EXPECT_FLOAT_EQ(seller->_vehiclePrice, car.price);
    prices.insert(car.price);
  }
  EXPECT_EQ(prices.size(), static_cast<std::size_t>(game::DealershipScene::kSellers));  // five different cars

  ASSERT_EQ(m._buyers.size(), static_cast<std::size_t>(game::DealershipScene::kBuyers));
  for (std::size_t a = 0; a < m._buyers.size(); ++a)
    for (std::size_t b = a + 1; b < m._buyers.size(); ++b)
      EXPECT_GT(glm::distance(m._buyers[a]->transform().position(), m._buyers[b]->transform().position()), 2.f)
          << "Buyer" << a << " and Buyer" << b;
}

// On foot over the showroom's footpath (the box collider on, the mesh off):
// up its kerb to the computer, along it, and down to the buyers' spot and
// the parking bay.
TEST_F(DealershipSceneTest, TheCharacterWalksOverTheFootPathToThePlaces) {
  SalePurchaseManager& m = Start(1000);
  ASSERT_TRUE(m._footPathBoxCollider && m._footPathMeshCollider);
  EXPECT_TRUE(m._footPathBoxCollider->enabled());
  EXPECT_FALSE(m._footPathMeshCollider->enabled());
  auto* motor = m.driver->GetComponent<eng::CharacterMotor>();
  motor->camera = nullptr;  // the stick walks along the world's axes
  const glm::vec3 forecourt = m._buyers[2]->transform().position();
  const glm::vec3 onFootPath = eng::SceneObject::Find("DriverHomePosition")->transform().position();
  const glm::vec3 pc = eng::SceneObject::Find("PC")->transform().position();
  struct Case { const char* what; glm::vec3 from, goal; };
  const Case cases[] = {{"forecourt to the computer", forecourt, pc},
                        {"footpath to the computer", onFootPath, pc},
                        {"footpath to the buyers' spot", onFootPath, m._buyerPosition->position()},
                        {"forecourt to the parking bay", forecourt, m._homePosition->position()}};
  for (const Case& c : cases) {
    WalkTo(m, c.from);
    const glm::vec3 goal = c.goal;
    auto flat = [](glm::vec3 v) { return glm::vec2(v.x, v.z); };
    for (int i = 0; i < 60 * 20 && glm::distance(flat(m.driver->transform().position()), flat(goal)) > 0.4f; ++i) {
      const glm::vec2 d = glm::normalize(flat(goal) - flat(m.driver->transform().position()));
      motor->SetJoystick({d.x, -d.y});
      Frames(1);
    }
    motor->SetJoystick({0.f, 0.f});
    EXPECT_LT(glm::distance(flat(m.driver->transform().position()), flat(goal)), 0.5f) << c.what;
    m.HideMainPage();
  }
}

}  // namespace
