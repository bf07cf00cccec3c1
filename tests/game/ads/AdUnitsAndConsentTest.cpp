// The ad unit identifiers (built-in, stored, remote) and the consent flow.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AdsTestSupport.h"
#include "engine/core/Application.h"
#include "game/ads/AdmobAdUnits.h"
#include "game/ads/ConsentManager.h"
#include "game/ads/FetchAdmobAdUnits.h"
#include "game/ads/LocalConsentProvider.h"
#include "game/ads/RemoteConfig.h"
#include "game/core/PlayerPrefs.h"

namespace {

using game::AdmobAdUnits;
using game::ConsentManager;
using game::ConsentStatus;
using game::FetchAdmobAdUnits;

// A complete record whose five identifiers all differ, so a value that lands in the wrong member
// shows up.
const std::string kFull =
    R"({"BannerID":"ca-app-pub-1/1","MrecID":"ca-app-pub-1/2","InterstitialID":"ca-app-pub-1/3","RewardedID":"ca-app-pub-1/4","AppOpenID":"ca-app-pub-1/5"})";

TEST(AdmobAdUnitsRead, BuiltInDefaultsAreInTheUnitIdForm) {
  const AdmobAdUnits d;
  for (const std::string* id : {&d.BannerID, &d.MrecID, &d.InterstitialID, &d.RewardedID, &d.AppOpenID}) {
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(id->rfind("ca-app-pub-", 0), 0u) << *id;
    EXPECT_NE(id->find('/'), std::string::npos) << *id;
  }
  std::string error;
  const auto back = AdmobAdUnits::Parse(d.ToJson(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, d);
  // Position 1 is right behind the opening brace, so this also rules out white space before the
  // first member.
  EXPECT_EQ(d.ToJson().find("\"BannerID\""), 1u) << "members in their order";
  EXPECT_LT(d.ToJson().find("MrecID"), d.ToJson().find("AppOpenID"));
}

// Two outcomes are kept apart. Text that is a JSON object is read member by member, and a member
// that is absent or of the wrong type ends up empty; anything else gives no record at all and an
// error text.
TEST(AdmobAdUnitsRead, BadTextIsRefusedWholeOrReadMemberByMember) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
    // An absent BannerID is expected as "", not as the built-in default: Parse does not fill gaps
    // from the defaults.
    std::string banner;  // when read
  };
  const Case cases[] = {
      {"full", kFull, true, "ca-app-pub-1/1"},
      {"empty object", "{}", true, ""},
      {"unknown members", R"({"BannerID":"b","Extra":[1,2]})", true, "b"},
      {"wrong types", R"({"BannerID":7,"MrecID":null,"RewardedID":["x"],"AppOpenID":"a"})", true, ""},
      {"malformed", R"({"BannerID":"b")", false, ""},
      {"not an object", R"(["ca-app-pub-1/1"])", false, ""},
      {"a number", "42", false, ""},
      {"empty", "", false, ""},
      {"invalid UTF-8", "{\"BannerID\":\"\xff\xfe\"}", false, ""},
      {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), false, ""},
      {"huge", "{\"BannerID\":\"" + std::string(2 * 1024 * 1024, 'x') + "\"}", false, ""},
  };
  for (const Case& c : cases) {
    std::string error, note;
    const auto units = AdmobAdUnits::Parse(c.text, error, &note);
    EXPECT_EQ(units.has_value(), c.read) << c.what << ": " << error;
    if (units) EXPECT_EQ(units->BannerID, c.banner) << c.what;
    else EXPECT_FALSE(error.empty()) << c.what;
  }
  // A skipped member is no failure: the record is still returned, the members around it are read,
  // and the note names the one left out.
  std::string error, note;
  const auto typed = AdmobAdUnits::Parse(R"({"BannerID":7,"AppOpenID":"a"})", error, &note);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->AppOpenID, "a");
  EXPECT_NE(note.find("BannerID"), std::string::npos);
}

// A remote service the test answers by hand.
class ScriptedRemote : public game::RemoteConfig {
 public:
  std::map<std::string, std::string> values;
  void Fetch() override {}
  void Poll() override {}
  // The fallback is used only for a key that is absent. A key set to "" returns "", which lets a
  // test tell an empty answer from no answer.
  std::string GetJson(const std::string& key, const std::string& fallback) const override {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
  }
};

// Puts a ScriptedRemote in place of the global remote service. Its Fetch and Poll do nothing, so
// an answer arrives only when a test fills in values and calls OnFetchCompleted itself.
class AdUnitsTest : public adstest::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    auto remote = std::make_unique<ScriptedRemote>();
    // Taken before the move, which leaves the unique_ptr empty. RemoteConfig owns the object from
    // then on; remote_ only borrows it and must not be used once TearDown has cleared the
    // instance.
    remote_ = remote.get();
    game::RemoteConfig::SetInstance(std::move(remote));
  }
  void TearDown() override {
    game::RemoteConfig::SetInstance(nullptr);
    AdsTest::TearDown();
  }
  // The component sits on the ad service's own object, so running frames drives it.
  FetchAdmobAdUnits* Fetcher() { return ads->gameObject().AddComponent<FetchAdmobAdUnits>(); }
  ScriptedRemote* remote_ = nullptr;
};

// At 60 frames a second the three waits are 57, 9 and 12 frames. The store must be written between
// 0.95 s and 1.1 s, and the service must have the identifiers by 1.3 s but not yet at 1.1 s.
TEST_F(AdUnitsTest, AFreshInstallHasTheDefaultsInTheServiceAndTheStoreAfterAboutASecond) {
  Fetcher();
  RealSeconds(0.95f);
  EXPECT_FALSE(game::PlayerPrefs::HasKey(FetchAdmobAdUnits::AdUnitsKey)) << "not before a second";
  RealSeconds(0.15f);
  EXPECT_TRUE(game::PlayerPrefs::HasKey(FetchAdmobAdUnits::AdUnitsKey)) << "stored at the load";
  EXPECT_EQ(ads->BannerIDs[0], "") << "in the service 0.2 s later";
  RealSeconds(0.2f);
  const AdmobAdUnits d;
  EXPECT_EQ(game::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), d.ToJson());
  EXPECT_EQ(ads->BannerIDs[0], d.BannerID);
  EXPECT_EQ(ads->RewardedIDs[0], d.RewardedID);
  EXPECT_EQ(ads->AppOpenIDs[0], d.AppOpenID);
}

TEST_F(AdUnitsTest, ARemoteRecordReplacesMemoryStoreAndServiceAndIsKeptForTheNextStart) {
  FetchAdmobAdUnits* f = Fetcher();
  // 78 frames, enough for the defaults to have reached both the store and the service.
  RealSeconds(1.3f);
  const std::string before = game::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey);

  // Failed, "{}", short and bad answers leave everything as it was.
  remote_->values[FetchAdmobAdUnits::AdUnitsKey] = kFull;
  // The record on offer is complete here, so the failed flag alone must keep it out.
  f->OnFetchCompleted({false});
  for (const char* v : {"{}", "", "x", "{\"BannerID\":", "[1,2,3]"}) {
    remote_->values[FetchAdmobAdUnits::AdUnitsKey] = v;
    // Cleared for each answer, so the limit of one log line holds per answer and not for the whole
    // loop.
    eng::Debug::ClearCaptured();
    f->OnFetchCompleted({true});
    EXPECT_EQ(game::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), before) << v;
    EXPECT_LE(eng::Debug::EngineLines().size(), 1u) << v;
  }
  EXPECT_EQ(ads->BannerIDs[0], AdmobAdUnits().BannerID);

  // The same record that was ignored with a failed fetch is now taken over. Memory, service and
  // store are checked in turn.
  remote_->values[FetchAdmobAdUnits::AdUnitsKey] = kFull;
  f->OnFetchCompleted({true});
  std::string error;
  EXPECT_EQ(f->RemoteAdUnits.MrecID, "ca-app-pub-1/2");
  EXPECT_EQ(ads->InterstitialIDs[0], "ca-app-pub-1/3");
  // The store holds the record as ToJson writes it, not the text that was received, so the
  // expected value goes through Parse and ToJson too.
  EXPECT_EQ(game::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), AdmobAdUnits::Parse(kFull, error)->ToJson());

  // The next start reads the stored record, not the defaults.
  FetchAdmobAdUnits next;
  // This object is in no scene and no frame runs for it; calling Load directly leaves the store as
  // its source for the new identifiers.
  next.Load();
  EXPECT_EQ(next.RemoteAdUnits.AppOpenID, "ca-app-pub-1/5");
}

TEST_F(AdUnitsTest, AnUnreadableStoredRecordIsReplacedWholeByTheDefaults) {
  game::PlayerPrefs::SetString(FetchAdmobAdUnits::AdUnitsKey, "{\"BannerID\": [[[");
  FetchAdmobAdUnits f;
  eng::Debug::ClearCaptured();
  // Load repairs the store as well as memory: the broken text is overwritten with the defaults,
  // and exactly one log line tells of it.
  f.Load();
  EXPECT_EQ(f.RemoteAdUnits, AdmobAdUnits());
  EXPECT_EQ(game::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), AdmobAdUnits().ToJson());
  EXPECT_EQ(eng::Debug::EngineLines().size(), 1u);
}

TEST(FileRemoteConfigTest, ReadsOffTheMainThreadAndDeliversOnPoll) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "usedcars_remote_test";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    std::string text;
    bool success;
  };
  // The second case wraps the record in a JSON string, so its quotes are escaped once more inside
  // the file. The huge one is 300 KiB of blanks before a valid {}, so its syntax gives no reason
  // to refuse it.
  const Case cases[] = {{"object", R"({"AdmobSettings":)" + kFull + "}", true},
                        {"string value", R"({"AdmobSettings":")" + std::string("{\\\"BannerID\\\":\\\"s\\\"}") + "\"}", true},
                        {"malformed", "{\"AdmobSettings\":", false},
                        {"huge", std::string(300 * 1024, ' ') + "{}", false},
                        {"deep", std::string(100, '[') + std::string(100, ']'), false},
                        {"invalid UTF-8", "{\"a\":\"\xc3\x28\"}", false}};
  for (const Case& c : cases) {
    const auto path = dir / (std::string(c.what) + ".json");
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before Fetch starts.
    std::ofstream(path, std::ios::binary) << c.text;
    game::FileRemoteConfig remote(path.string());
    int calls = 0;
    bool success = false;
    remote.FetchCompleted.Add([&](const game::RemoteConfig::Response& r) {
      ++calls;
      success = r.success;
    });
    eng::Debug::ClearCaptured();
    remote.Fetch();
    // Fetch does not deliver the answer itself; Poll does. The loop ends at the first answer and
    // gives up after 500 sleeps of 2 ms, about a second, which then shows as calls == 0.
    for (int i = 0; i < 500 && calls == 0; ++i) {
      remote.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, 1) << c.what;
    EXPECT_EQ(success, c.success) << c.what;
    EXPECT_EQ(eng::Debug::EngineLines().size(), c.success ? 0u : 1u) << c.what;
    // The fallback "{}" has 2 characters, so 3 or more means the value came from the file.
    if (c.success) EXPECT_GE(remote.GetJson("AdmobSettings", "{}").size(), 3u) << c.what;
    else EXPECT_EQ(remote.GetJson("AdmobSettings", "{}"), "{}") << c.what;
  }
  // No file: a failed fetch and no line.
  game::FileRemoteConfig none((dir / "missing.json").string());
  bool answered = false;
  // Set only by a failed response; a success would leave it false and let the loop run out.
  none.FetchCompleted.Add([&](const game::RemoteConfig::Response& r) { answered = !r.success; });
  eng::Debug::ClearCaptured();
  none.Fetch();
  for (int i = 0; i < 500 && !answered; ++i) {
    none.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(answered);
  EXPECT_TRUE(eng::Debug::EngineLines().empty());
  std::filesystem::remove_all(dir);
}

// --- consent -------------------------------------------------------------------

class ConsentTest : public adstest::AdsTest {
 protected:
  // ConsentManager keeps its state in statics, so it is reset before the new provider goes in. The
  // manager owns that provider, and local is a borrowed pointer for steering it.
  void SetUp() override {
    AdsTest::SetUp();
    ConsentManager::ResetForTests();
    auto provider = std::make_unique<game::LocalConsentProvider>();
    local = provider.get();
    ConsentManager::SetProvider(std::move(provider));
    eng::Time::timeScale = 1.f;
  }
  void TearDown() override {
    ConsentManager::ResetForTests();
    // A test that stops while the form is open would otherwise leave the time scale at 0 for the
    // next one.
    eng::Time::timeScale = 1.f;
    AdsTest::TearDown();
  }
  game::LocalConsentProvider* local = nullptr;
};

TEST_F(ConsentTest, NotRequiredCompletesWithItsMessageAndClearsTheFlag) {
  local->region = "";
  EXPECT_TRUE(ConsentManager::ConsentStillRequired());
  int calls = 0;
  std::string message;
  // No frame runs before the checks below, so the callback must come inside this call. IsFetching
  // is still true within it and false once GatherConsent has returned.
  ConsentManager::GatherConsent(false, false, [&](ConsentStatus s, const std::string& m) {
    ++calls;
    message = m;
    EXPECT_EQ(s, ConsentStatus::NotRequired);
    EXPECT_TRUE(ConsentManager::IsFetching) << "cleared after the caller's reaction";
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(message, ConsentManager::kNotRequiredMessage);
  EXPECT_FALSE(ConsentManager::IsFetching);
  EXPECT_FALSE(ConsentManager::ConsentStillRequired());
  EXPECT_TRUE(local->CanPersonalise());
  EXPECT_EQ(ConsentManager::MonetizationLines().front(), "GatherConsent");
}

TEST_F(ConsentTest, TheFormHoldsTheGameAtTimeScaleZeroAndASecondGatheringIsDropped) {
  local->region = "EEA";
  int calls = 0, dropped = 0;
  std::string message;
  ConsentManager::GatherConsent(true, false, [&](ConsentStatus s, const std::string& m) {
    ++calls;
    message = m;
    EXPECT_EQ(s, ConsentStatus::Obtained);
  });
  ASSERT_TRUE(local->formShown());
  EXPECT_EQ(eng::Time::timeScale, 0.f);
  EXPECT_TRUE(ConsentManager::IsFetching);
  // Dropped means never answered: this callback must not run now, nor when the first gathering
  // completes below.
  ConsentManager::GatherConsent(false, false, [&](ConsentStatus, const std::string&) { ++dropped; });
  Frames(3);
  EXPECT_EQ(calls, 0);

  local->ShowDetails(true);
  // The answer completes the first gathering at once: its callback runs and the time scale goes
  // from 0 back to 1.
  local->Answer(false);  // "Not personalised"
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(message, ConsentManager::kShownMessage);
  EXPECT_EQ(eng::Time::timeScale, 1.f);
  EXPECT_FALSE(ConsentManager::IsFetching);
  EXPECT_FALSE(local->CanPersonalise());

  // Once per installation: the next start finds the answer.
  game::LocalConsentProvider next;
  next.region = "EEA";
  std::string again;
  // This provider is built afresh, so an Obtained status with no form answered must come from what
  // was kept outside the earlier one.
  ConsentManager::SetProvider(std::make_unique<game::LocalConsentProvider>(next));
  static_cast<game::LocalConsentProvider&>(ConsentManager::Provider()).region = "EEA";
  ConsentManager::GatherConsent(false, false, [&](ConsentStatus s, const std::string& m) {
    again = m;
    EXPECT_EQ(s, ConsentStatus::Obtained);
  });
  // The status is Obtained as before, but the message is the one for a form that was not needed.
  EXPECT_EQ(again, ConsentManager::kNotRequiredMessage);
}

}  // namespace
