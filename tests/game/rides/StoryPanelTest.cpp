// The career story panel: typing time, the success after it, the panel
// closing, and the skip that pays nothing twice.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefs.h"
#include "game/rides/CareerStory.h"
#include "game/rides/Manager.h"
#include "game/rides/TypeWriterEffect.h"
#include "tests/game/rides/RideFixture.h"

namespace {

using game::TypeWriterEffect;

class StoryPanelTest : public ridetest::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    Load("StoryTest", [this](eng::Scene& s) {
      s.CreateObject("Manager")->AddComponent<game::Manager>();
      eng::SceneObject* panel = s.CreateObject("StoryPanel");
      label_ = panel->AddComponent<eng::Text>();
      skip_ = s.CreateObject("Skip", panel);
      story_ = panel->AddComponent<TypeWriterEffect>();
      story_->infoText = label_;
      story_->skipButton = skip_;
      story_->successStory = std::string(40, 'x');
      panel->SetActive(false);
      stories_ = s.CreateObject("Stories")->AddComponent<game::CareerStory>();
      stories_->storyPanel = story_;
      stories_->stories = {"first", "second"};
    });
  }
  static int Rides() { return game::PlayerPrefs::GetInt("CompletedRides"); }

  eng::Text* label_ = nullptr;
  eng::SceneObject* skip_ = nullptr;
  TypeWriterEffect* story_ = nullptr;
  game::CareerStory* stories_ = nullptr;
};

TEST_F(StoryPanelTest, FortyCharactersTypeInFiveSecondsThenSuccessThenThePanelCloses) {
  story_->gameObject().SetActive(true);
  Frames(1);  // frame 0 of the story: the first character at once, one more every 0.125 s
  EXPECT_EQ(label_->text, " x");
  Frames(292);  // 4.87 s
  EXPECT_EQ(label_->text, " " + std::string(39, 'x'));
  Frames(1);  // 4.88 s: the last character; its 0.125 s end the typing at 5 s
  EXPECT_EQ(label_->text, " " + std::string(40, 'x'));
  Frames(358 - 293);
  EXPECT_EQ(Rides(), 0);
  Frames(2);  // 6 s: the level's success
  EXPECT_EQ(Rides(), 1);
  EXPECT_FALSE(skip_->activeSelf());
  Frames(85);
  EXPECT_TRUE(story_->gameObject().activeSelf());
  Frames(8);  // 7.5 s: 1.5 s after the success
  EXPECT_FALSE(story_->gameObject().activeSelf());
}

TEST_F(StoryPanelTest, SkipShowsTheWholeStoryAndSucceedsOnce) {
  story_->gameObject().SetActive(true);
  Frames(30);
  story_->SkipTexrt();
  EXPECT_EQ(label_->text, std::string(40, 'x'));
  EXPECT_EQ(Rides(), 1);
  story_->SkipTexrt();  // pressed again: the panel's close is put off, nothing more is paid
  EXPECT_EQ(Rides(), 1);
  Frames(60 * 8);
  EXPECT_EQ(Rides(), 1);
  EXPECT_FALSE(story_->gameObject().activeSelf());
}

TEST_F(StoryPanelTest, ASkipInTheFrameThePanelComesUpSucceedsOnce) {
  story_->gameObject().SetActive(true);
  story_->SkipTexrt();  // before the panel's first frame
  EXPECT_EQ(Rides(), 1);
  Frames(2);
  EXPECT_FALSE(skip_->activeSelf()) << "the showing is over: no second skip to press";
  EXPECT_EQ(label_->text, std::string(40, 'x'));
  Frames(60 * 8);
  EXPECT_EQ(Rides(), 1);
  EXPECT_FALSE(story_->gameObject().activeSelf());
}

TEST_F(StoryPanelTest, LevelsReuseTheStoriesPastTheLast) {
  EXPECT_EQ(stories_->StoryFor(0), "first");
  EXPECT_EQ(stories_->StoryFor(1), "second");
  EXPECT_EQ(stories_->StoryFor(12), "first");
  EXPECT_TRUE(stories_->Tell(3));
  EXPECT_EQ(story_->successStory, "second");
  EXPECT_TRUE(story_->gameObject().activeSelf());
  stories_->stories.clear();
  EXPECT_FALSE(stories_->Tell(0)) << "nothing to tell: the caller reports the success itself";
}

}  // namespace
