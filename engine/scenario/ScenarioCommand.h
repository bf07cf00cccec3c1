#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/scenario/ScenarioExpr.h"
#include "engine/scenario/ScenarioRef.h"

namespace eng {

// One parsed line of a scenario. Which members a command fills:
//   Seed           number
//   StoreClear     -
//   StoreSet       word (int|float|string), key, value
//   Scene          word (scene name)
//   Frames         number (whole)             Wait / WaitGame  number (seconds)
//   Until          refs[0], op, value, max    UntilScene       word, max
//   Click          refs[0]                    Type             refs[0], value (the text)
//   Key            word (key name)
//   Enter / Leave  refs[0] (body), refs[1] (trigger)
//   Drive          refs[0], numbers {throttle, steer, seconds}
//   Call           refs[0] (the target), word (the operation), args
//   Ads            word (grant|close|nofill)
//   Let            word (variable), value     LetStore         word (variable), key
//   Expect         refs[0], op, value
//   ExpectVisible / ExpectHidden              refs[0]
//   ExpectStore    key, op, value             ExpectNoStore    key
//   ExpectLog      text                       ExpectScene      word
//   ExpectAd       word (interstitial|rewarded), text (placement)
//   ExpectEvent    text                       ExpectSound      word (clip), volume
//   Custom         verb, words (a command some module registers)
//   CustomExpect   verb (the kind), words    (an expectation some module registers)
struct ScenarioCommand {
  enum class Kind {
    Seed, StoreClear, StoreSet, Scene, Frames, Wait, WaitGame, Until, UntilScene,
    Click, Type, Key, Enter, Leave, Drive, Call, Ads, Let, LetStore,
    Expect, ExpectVisible, ExpectHidden, ExpectStore, ExpectNoStore, ExpectLog, ExpectScene,
    ExpectAd, ExpectEvent, ExpectSound, Custom, CustomExpect
  };

  Kind kind = Kind::Frames;
  int line = 0;
  std::string source;  // the line as written, without its comment
  // The command's name as the extension registry knows it: "enter", "drive",
  // "ads", and for expectations the kind: "ad", "event", "sound".
  std::string verb;

  std::vector<ScenarioRef> refs;
  std::string op;  // == != < <= > >=
  std::optional<ScenarioExpr> value;
  std::vector<ScenarioExpr> args;
  std::vector<double> numbers;
  std::string word;
  std::string key;
  std::string text;
  double number = 0.0;
  std::optional<double> max;     // until ... max SECONDS
  std::optional<double> volume;  // expect sound CLIP volume V
  std::vector<std::string> words;  // the tokens after the verb, quotes kept (Custom, CustomExpect)
};

}  // namespace eng
