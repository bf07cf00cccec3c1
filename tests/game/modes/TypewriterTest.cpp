// Typing a label out: the steps through rich text, and the general
// typewriter's cursor, delays and contact ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/modes/TypewriterSteps.h"
#include "game/modes/typewriterUI_v2.h"

namespace {

using game::TypewriterSteps;
using game::typewriterUI_v2;

TEST(TypewriterSteps, TagsGoOutWholeAndHalfTypedTextStaysWellFormed) {
  struct Case {
    const char* text;
    std::size_t after;
    const char* shown;
  };
  const Case cases[] = {
      {"ab", 1, "a"},
      {"<b>Deal</b>!", 1, "<b></b>"},           // the tag alone: nothing visible yet, no raw bracket
      {"<b>Deal</b>!", 3, "<b>De</b>"},
      {"<b>Deal</b>!", 6, "<b>Deal</b>"},
      {"<b><color=yellow>5$</color></b>", 3, "<b><color=yellow>5</color></b>"},
      {"a < b", 3, "a <"},                        // a '<' that opens no tag is a character
      {"<u>x</u>", 2, "<u"},                      // an unknown tag too
      {"<b>open", 3, "<b>op"},                    // never closed: plain text when finished, so no closer
      {"<noparse><b></noparse>", 2, "<noparse><</noparse>"},  // escaped player text stays literal
      {"caf\xC3\xA9!", 4, "caf\xC3\xA9"},         // a two-byte letter is one step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TypewriterSteps steps(c.text);
    EXPECT_EQ(steps.Shown(c.after), c.shown);
    std::string joined;
    for (const auto& s : steps.steps()) joined += s;
    EXPECT_EQ(joined, c.text);
    EXPECT_EQ(steps.Shown(steps.size()), c.text);
  }
  // Every prefix of a rich line shows only what the finished line would show, in order.
  const std::string line = "Price: <b><color=yellow>2400$</color></b> today";
  const TypewriterSteps steps(line);
  const std::string visible = eng::RichText::Strip(line);
  EXPECT_EQ(steps.visibleCount(), visible.size());
  for (std::size_t k = 0; k <= steps.size(); ++k) {
    const std::string shown = eng::RichText::Strip(steps.Shown(k));
    EXPECT_EQ(visible.compare(0, shown.size(), shown), 0) << k << ": " << steps.Shown(k);
  }
}

class TypewriterTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;
  void SetUp() override {
    eng::Debug::SetEcho(false);
    eng::Engine::Reset();
    eng::SceneManager::SetDeterministicLoads(true);
  }
  void TearDown() override { eng::Engine::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
  }
  // A label holding `initial` with a typewriter on it (set up by `configure`), in a live scene.
  void Build(const std::string& initial, std::function<void(typewriterUI_v2&)> configure, bool withLabel = true) {
    eng::SceneManager::Register("TypeTest", [=, this](eng::Scene& s) {
      eng::SceneObject* o = s.CreateObject("Line");
      if (withLabel) {
        label_ = o->AddComponent<eng::Text>();
        label_->text = initial;
      }
      writer_ = o->AddComponent<typewriterUI_v2>();
      if (withLabel) writer_->text = label_;
      configure(*writer_);
      box_ = o->AddComponent<eng::BoxCollider>();
    });
    eng::SceneManager::LoadScene("TypeTest");
    Frames(1);
  }
  // The label's text at each frame for `frames` frames.
  std::vector<std::string> Record(int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (seen.empty() || seen.back() != label_->text) seen.push_back(label_->text);
    }
    return seen;
  }

  eng::Text* label_ = nullptr;
  typewriterUI_v2* writer_ = nullptr;
  eng::BoxCollider* box_ = nullptr;
};

TEST_F(TypewriterTest, UnderscoreCursorRunsAheadOfATwoLetterText) {
  Build("ab", [](typewriterUI_v2& t) {
    t.leadingChar = "_";
    t.startOnEnable = true;
  });
  EXPECT_EQ(writer_->writer, "ab");
  EXPECT_EQ(label_->text, "");  // emptied on enabling; the first letter after the (zero) delay
  const std::vector<std::string> seen = Record(30);
  EXPECT_EQ(seen, (std::vector<std::string>{"a_", "ab_", "ab"}));
  EXPECT_FALSE(writer_->typing);
}

TEST_F(TypewriterTest, EmptyCursorAndEmptyWriter) {
  Build("hey", [](typewriterUI_v2& t) { t.startOnEnable = true; });
  EXPECT_EQ(Record(40), (std::vector<std::string>{"h", "he", "hey"}));

  // Nothing to type: the cursor alone while it waits, then nothing.
  writer_->leadingChar = "|";
  writer_->leadingCharBeforeDelay = true;
  writer_->delayBeforeStart = 0.5f;
  writer_->Type("");
  EXPECT_EQ(label_->text, "|");
  Frames(29);
  EXPECT_EQ(label_->text, "|");
  Frames(2);
  EXPECT_EQ(label_->text, "");
  EXPECT_FALSE(writer_->typing);
}

TEST_F(TypewriterTest, AContactEndClearsOrCompletesAndStopsTyping) {
  Build("a longer line", [](typewriterUI_v2& t) { t.startOnCollision = true; });
  EXPECT_EQ(label_->text, "a longer line");  // not started by enabling
  writer_->OnTriggerEnter(*box_);
  Frames(12);
  EXPECT_TRUE(writer_->typing);
  writer_->OnTriggerExit(*box_);
  EXPECT_EQ(label_->text, "");
  Frames(60);
  EXPECT_EQ(label_->text, "") << "typing stopped with the contact";

  writer_->collisionExitOptions = typewriterUI_v2::options::complete;
  writer_->OnTriggerEnter(*box_);
  Frames(5);
  writer_->OnTriggerExit(*box_);
  EXPECT_EQ(label_->text, "a longer line");
  Frames(30);
  EXPECT_EQ(label_->text, "a longer line");
}

TEST_F(TypewriterTest, WithoutALabelNothingIsTypedAndAHiddenOneShowsWhole) {
  Build("", [](typewriterUI_v2& t) { t.startOnEnable = true; }, false);
  writer_->Type("hello");
  Frames(10);
  EXPECT_FALSE(writer_->typing);

  Build("", [](typewriterUI_v2&) {});
  writer_->gameObject().SetActive(false);
  writer_->Type("<b>Sold!</b>");
  EXPECT_EQ(label_->text, "<b>Sold!</b>");
}

}  // namespace
