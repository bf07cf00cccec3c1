/*
 * Checks the scenario language's grammar without an engine: text goes in, and commands,
 * references, expressions or error messages come out. ScenarioParser::Parse works line by line,
 * and a script's result holds both the commands it understood and an error for each bad line.
 * ParseOne and ErrorOf cut that down to a single line, so most tests are tables of a text and its
 * expected outcome. References and expressions have entry points of their own and are tested
 * through those as well. The last test feeds in oversized and random text, where the point is that
 * parsing ends.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/scenario/ScenarioParser.h"

using eng::ScenarioCommand;
using eng::ScenarioExpr;
using eng::ScenarioParser;
using eng::ScenarioRef;
using Kind = ScenarioCommand::Kind;

namespace {

// Failures are recorded without stopping, and an empty command is returned when there is none, so
// the caller's checks run against defaults instead of reading past the end of the list.
ScenarioCommand ParseOne(const std::string& line) {
  auto script = ScenarioParser::Parse(line, "t.scn");
  EXPECT_TRUE(script.ok()) << line << "\n" << (script.errors.empty() ? "" : script.errors[0]);
  EXPECT_EQ(script.commands.size(), 1u) << line;
  return script.commands.empty() ? ScenarioCommand{} : script.commands[0];
}

// Gives the first error alone, or an empty string when the line parsed, which then fails the
// caller's search for a message.
std::string ErrorOf(const std::string& line) {
  auto script = ScenarioParser::Parse(line, "t.scn");
  return script.errors.empty() ? "" : script.errors[0];
}

// Every command form of the language, and what it carries.
struct GoodLine {
  const char* line;
  Kind kind;
  // Usually the first word of the line. The expect forms for ad, event, sound and custom checks
  // carry the second word instead: "expect sound Click" has the verb "sound", while "expect log"
  // keeps "expect".
  const char* verb;
  const char* word;  // c.word, or "" when unused
  // Counts the references the command itself acts on, such as the two of enter. A reference on the
  // right of an equals sign belongs to the value expression and is not counted, so "let taco =
  // Cafeteria.deal3" has 0.
  int refs;
};

// The last two rows show that the words honk and weather do not end in an error: they become
// Custom and CustomExpect. Their arguments stay uninterpreted, which is why "honk @Player 3"
// counts no reference.
const GoodLine kGood[] = {
    {"seed 42", Kind::Seed, "seed", "", 0},
    {"store clear", Kind::StoreClear, "store", "", 0},
    {"store set int Money 500", Kind::StoreSet, "store", "int", 0},
    {"store set float Ratio 0.5", Kind::StoreSet, "store", "float", 0},
    {"store set string Music \"ON\"", Kind::StoreSet, "store", "string", 0},
    {"scene Boot", Kind::Scene, "scene", "Boot", 0},
    {"frames 5", Kind::Frames, "frames", "", 0},
    {"wait 1.5", Kind::Wait, "wait", "", 0},
    {"waitgame 5.6", Kind::WaitGame, "waitgame", "", 0},
    {"until Cafeteria._tryAgainPanel.visible == true max 30", Kind::Until, "until", "", 1},
    {"until Buyer.count >= 2", Kind::Until, "until", "", 1},
    {"until scene Main max 20", Kind::UntilScene, "until", "Main", 0},
    {"click Button#Ok", Kind::Click, "click", "", 1},
    {"type InputField#Name \"Ada Lovelace\"", Kind::Type, "type", "", 1},
    {"key Escape", Kind::Key, "key", "Escape", 0},
    {"enter @Player Cafeteria", Kind::Enter, "enter", "", 2},
    {"leave @Player Cafeteria", Kind::Leave, "leave", "", 2},
    {"drive CarController throttle 1 steer -0.5 for 3", Kind::Drive, "drive", "", 1},
    {"call Main.LoadNextScene", Kind::Call, "call", "LoadNextScene", 1},
    {"call Manager._buyers[0].Buyer.Talk 2 \"hi\" $x", Kind::Call, "call", "Talk", 1},
    {"ads rewarded nofill", Kind::Ads, "ads", "nofill", 0},
    {"let cash = store Money", Kind::LetStore, "let", "cash", 0},
    {"let taco = Cafeteria.deal3", Kind::Let, "let", "taco", 0},
    {"let sum = $a + 2 * $b", Kind::Let, "let", "sum", 0},
    {"expect Cafeteria.deal == 3", Kind::Expect, "expect", "", 1},
    {"expect /Car1.position != (0, 0, 0)", Kind::Expect, "expect", "", 1},
    {"expect visible Cafeteria.DealsInTrayHand[2]", Kind::ExpectVisible, "expect", "", 1},
    {"expect hidden @Popup", Kind::ExpectHidden, "expect", "", 1},
    {"expect store Money == $cash - $taco", Kind::ExpectStore, "expect", "", 0},
    {"expect nostore FirstTime", Kind::ExpectNoStore, "expect", "", 0},
    {"expect log \"Sold the car\"", Kind::ExpectLog, "expect", "", 0},
    {"expect scene CarSaleGameplay", Kind::ExpectScene, "expect", "CarSaleGameplay", 0},
    {"expect ad interstitial \"Order_Taco\"", Kind::ExpectAd, "ad", "interstitial", 0},
    {"expect event \"car_sold\"", Kind::ExpectEvent, "event", "", 0},
    {"expect sound Click", Kind::ExpectSound, "sound", "Click", 0},
    {"expect sound Horn volume 0.5", Kind::ExpectSound, "sound", "Horn", 0},
    {"honk @Player 3", Kind::Custom, "honk", "", 0},
    {"expect weather \"rain\"", Kind::CustomExpect, "weather", "", 0},
};

TEST(ScenarioParser, EveryCommandForm) {
  for (const GoodLine& g : kGood) {
    SCOPED_TRACE(g.line);
    const ScenarioCommand c = ParseOne(g.line);
    EXPECT_EQ(c.kind, g.kind);
    EXPECT_EQ(c.verb, g.verb);
    // An empty word in the table means "not checked", not "must be empty".
    if (*g.word) {
      EXPECT_EQ(c.word, g.word);
    }
    EXPECT_EQ(static_cast<int>(c.refs.size()), g.refs);
    EXPECT_EQ(c.source, g.line);
    EXPECT_EQ(c.line, 1);
  }
}

TEST(ScenarioParser, CommandsCarryTheirValues) {
  const ScenarioCommand until = ParseOne("until Cafeteria._tryAgainPanel.visible == true max 30");
  EXPECT_EQ(until.op, "==");
  // Stops before the optional is read, since dereferencing an empty one is undefined.
  ASSERT_TRUE(until.max.has_value());
  EXPECT_DOUBLE_EQ(*until.max, 30.0);
  EXPECT_EQ(until.value->literal.AsBool(), true);
  // Without max the limit stays absent, so whoever runs the command can tell "not given" from a
  // number.
  EXPECT_FALSE(ParseOne("until scene Main").max.has_value());

  const ScenarioCommand set = ParseOne("store set string Music \"ON AIR\"");
  EXPECT_EQ(set.key, "Music");
  EXPECT_EQ(set.value->literal.AsString(), "ON AIR");

  const ScenarioCommand drive = ParseOne("drive CarController throttle 1 steer -0.5 for 3");
  // The numbers are stored by position without their keywords: throttle, steer, then the seconds
  // after "for".
  EXPECT_EQ(drive.numbers, (std::vector<double>{1.0, -0.5, 3.0}));

  const ScenarioCommand call = ParseOne("call Manager._buyers[0].Buyer.Talk 2 \"hi\" $x");
  ASSERT_EQ(call.args.size(), 3u);
  EXPECT_EQ(call.args[0].literal.AsInt(), 2);
  EXPECT_EQ(call.args[1].literal.AsString(), "hi");
  EXPECT_EQ(call.args[2].kind, ScenarioExpr::Kind::Variable);
  ASSERT_EQ(call.refs[0].steps.size(), 3u);  // _buyers [0] Buyer: the operation is the word
  EXPECT_EQ(call.refs[0].steps.back().name, "Buyer");
  // The reference's text ends before the operation, so messages about the target do not include
  // Talk. The same cut has to work on the next line, where the operation is a quoted name
  // containing a space.
  EXPECT_EQ(call.refs[0].text, "Manager._buyers[0].Buyer");
  EXPECT_EQ(ParseOne("call Anim#Bar.\"Play It\"").refs[0].text, "Anim#Bar");

  const ScenarioCommand sound = ParseOne("expect sound Horn volume 0.5");
  ASSERT_TRUE(sound.volume.has_value());
  EXPECT_DOUBLE_EQ(*sound.volume, 0.5);

  const ScenarioCommand custom = ParseOne("honk @Player \"two words\"");
  // The words of a custom command keep their quotes, so its handler can tell "two words" as text
  // from a bare word.
  EXPECT_EQ(custom.words, (std::vector<std::string>{"@Player", "\"two words\""}));
}

TEST(ScenarioParser, CommentsBlankLinesAndLineNumbers) {
  auto script = ScenarioParser::Parse(
      "# a taco at the food stand\n"
      "\n"
      "seed 42   # fixed\r\n"
      "   \t\n"
      "expect HookProbe#First.log == \"a # b\"  # the # inside quotes and Type#Name are no comment\n",
      "t.scn");
  ASSERT_TRUE(script.ok()) << script.errors[0];
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[0].line, 3);
  // The source text is trimmed of the comment, the blanks before it and the carriage return.
  EXPECT_EQ(script.commands[0].source, "seed 42");
  EXPECT_EQ(script.commands[1].line, 5);
  EXPECT_EQ(script.commands[1].refs[0].objectName, "First");
  // A # inside quotes stays part of the string, just as the one between HookProbe and First stays
  // part of the reference.
  EXPECT_EQ(script.commands[1].value->literal.AsString(), "a # b");
}

// Bad lines: each names the file and line, and what was expected.
struct BadLine {
  const char* line;
  // Part of the expected message. Many of them show the full form of the command, so a script's
  // author can correct the line from the message alone.
  const char* fragment;
};

// Grouped by command, in much the same order as the good lines. Several rows are near misses of a
// good one: "= 2" for "== 2", "during" for "for", or a vector with two parts.
const BadLine kBad[] = {
    {"seed", "expected 'seed N'"},
    {"seed -1", "expected a whole number >= 0, saw '-1'"},
    {"frames 2.5", "expected a whole number >= 0, saw '2.5'"},
    {"frames 1 2", "saw extra '2'"},
    {"wait soon", "expected a number, saw 'soon'"},
    {"waitgame -1", "expected seconds >= 0"},
    {"store", "expected 'store clear' or 'store set'"},
    {"store set bool Flag true", "expected int, float or string"},
    {"store set int Money", "expected 'store set int|float|string KEY VALUE'"},
    {"until Buyer.count", "expected 'until REF OP VALUE [max SECONDS]'"},
    {"until Buyer.count = 2", "expected a comparison (== != < <= > >=), saw '='"},
    {"until Buyer.count == 2 max never", "expected a number, saw 'never'"},
    {"until scene", "expected 'until scene NAME [max SECONDS]'"},
    {"click", "expected 'click REF'"},
    {"click Button#", "expected an object name after '#'"},
    {"key Hyperspace", "expected a key name"},
    {"drive Car throttle 1 steer 0 during 3", "expected 'for'"},
    {"call Main", "saw no operation"},
    {"ads rewarded maybe", "expected grant, close or nofill"},
    {"ads interstitial grant", "expected 'rewarded' after 'ads'"},
    {"let = 3", "expected 'let NAME = REF | store KEY'"},
    {"let 9x = 3", "expected a variable name"},
    {"let x := 3", "expected '=' after 'let x'"},
    {"expect", "expected something to expect"},
    {"expect Cafeteria.deal", "saw nothing after 'Cafeteria.deal'"},
    {"expect Cafeteria.deal is 3", "expected a comparison"},
    {"expect Cafeteria.deal == ", "expected"},
    {"expect Cafeteria.deal == 3 +", "expected a value at the end"},
    {"expect Cafeteria.deal == (1, 2)", "expected (x, y, z) with three parts"},
    {"expect Cafeteria.deal == \"open", "unterminated string"},
    {"expect log Sold", "expected a double-quoted \"TEXT\", saw 'Sold'"},
    {"expect ad banner \"x\"", "expected interstitial or rewarded"},
    {"expect sound Horn loud 2", "expected 'volume' after the clip"},
    {"expect Buyer[x].name == \"a\"", "expected a whole number index"},
    {"expect Buyer..name == \"a\"", "expected a member name after '.'"},
    {"expect 3 == 3", "expected a type name, '@Tag' or '/ObjectName'"},
    {"expect Buyer.name == $", "expected a variable name after '$'"},
};

TEST(ScenarioParser, BadLinesSayWhatWasExpected) {
  for (const BadLine& b : kBad) {
    SCOPED_TRACE(b.line);
    const std::string error = ErrorOf(std::string("frames 1\n") + b.line);
    // rfind with position 0 tests whether the message starts with the file and line.
    EXPECT_EQ(error.rfind("t.scn:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
  }
}

TEST(ScenarioParser, EveryBadLineIsReportedNotJustTheFirst) {
  auto script = ScenarioParser::Parse("frames x\nseed 1\nwait y\n", "t.scn");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0].rfind("t.scn:1:", 0), 0u);
  EXPECT_EQ(script.errors[1].rfind("t.scn:3:", 0), 0u);
}

// --- references ---

TEST(ScenarioParser, ReferenceForms) {
  struct Case {
    const char* text;
    ScenarioRef::Head head;
    const char* name;
    const char* objectName;
    // The [n] directly after the head, or 0 when there is none. Later brackets are steps: Buyer[2]
    // sets the index to 2, whereas _buyers[0] adds a step and leaves the index at 0.
    int index;
    const char* steps;  // members and [i], joined
  };
  // For a head starting with a slash the name is the whole path without that slash, and the first
  // dot ends it: /Canvas/Panel/Ok.text gives "Canvas/Panel/Ok" and one step. Quotes let a name
  // contain spaces and are removed from the stored names.
  const Case cases[] = {
      {"GameConstants.CarPrice", ScenarioRef::Head::Type, "GameConstants", "", 0, ".CarPrice"},
      {"Button#Ok", ScenarioRef::Head::Type, "Button", "Ok", 0, ""},
      {"Buyer[2].Buyer._speed", ScenarioRef::Head::Type, "Buyer", "", 2, ".Buyer._speed"},
      {"SalePurchaseManager._buyers[0].Buyer._buttonConversation", ScenarioRef::Head::Type, "SalePurchaseManager", "", 0,
       "._buyers[0].Buyer._buttonConversation"},
      {"@Player", ScenarioRef::Head::Tag, "Player", "", 0, ""},
      {"@Car[3].position", ScenarioRef::Head::Tag, "Car", "", 3, ".position"},
      {"/Canvas/Panel/Ok.text", ScenarioRef::Head::Object, "Canvas/Panel/Ok", "", 0, ".text"},
      {"/\"Main Camera\".position.y", ScenarioRef::Head::Object, "Main Camera", "", 0, ".position.y"},
      {"/Card[1]", ScenarioRef::Head::Object, "Card", "", 1, ""},
      {"Animator#\"Bar Man\".\"Is Serving\"", ScenarioRef::Head::Type, "Animator", "Bar Man", 0, ".Is Serving"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScenarioRef r;
    std::string error;
    ASSERT_TRUE(ScenarioParser::ParseReference(c.text, r, error)) << error;
    EXPECT_EQ(r.head, c.head);
    EXPECT_EQ(r.name, c.name);
    EXPECT_EQ(r.objectName, c.objectName);
    EXPECT_EQ(r.index, c.index);
    // Joins the parsed steps back into one string, so a row can state them without building a
    // list.
    std::string steps;
    for (const auto& s : r.steps)
      steps += s.kind == ScenarioRef::Step::Kind::Index ? "[" + std::to_string(s.index) + "]" : "." + s.name;
    EXPECT_EQ(steps, c.steps);
    // The text is kept as written, quotes included, even where the parsed names have lost theirs.
    EXPECT_EQ(r.text, c.text);
  }
}

// --- values ---

std::string Shape(const ScenarioExpr& e) {
  // Writes the tree out with explicit parentheses, so that grouping becomes visible in a plain
  // string: "10 - 2 - 3" gives ((10-2)-3). Strings are put in single quotes to tell the text '3'
  // from the number 3.
  switch (e.kind) {
    case ScenarioExpr::Kind::Literal: return e.literal.IsString() ? "'" + e.literal.AsString() + "'" : e.literal.AsString();
    case ScenarioExpr::Kind::Variable: return "$" + e.name;
    case ScenarioExpr::Kind::Reference: return "ref:" + e.ref.text;
    // Relies on a vector having exactly three operands; a row in the bad lines shows two parts
    // being refused.
    case ScenarioExpr::Kind::Vector: return "(" + Shape(e.operands[0]) + "," + Shape(e.operands[1]) + "," + Shape(e.operands[2]) + ")";
    case ScenarioExpr::Kind::Negate: return "neg(" + Shape(e.operands[0]) + ")";
    case ScenarioExpr::Kind::Add: return "(" + Shape(e.operands[0]) + "+" + Shape(e.operands[1]) + ")";
    case ScenarioExpr::Kind::Subtract: return "(" + Shape(e.operands[0]) + "-" + Shape(e.operands[1]) + ")";
    case ScenarioExpr::Kind::Multiply: return "(" + Shape(e.operands[0]) + "*" + Shape(e.operands[1]) + ")";
  }
  // Reached just for a kind the switch does not list. A new expression kind needs a case above, or
  // its rows will show "?".
  return "?";
}

TEST(ScenarioParser, ValuesParseWithPrecedence) {
  // A minus before a number becomes part of the literal (-2.5), while before a variable it is a
  // Negate node that binds tighter than *. Operators need no blanks around them, so $cash-$taco is
  // a subtraction and not one long name. Parentheses group a single value and make a vector when
  // commas appear inside.
  const std::pair<const char*, const char*> cases[] = {
      {"3", "3"},
      {"-2.5", "-2.5"},
      {"\"a \\\"b\\\"\"", "'a \"b\"'"},
      {"true", "true"},
      {"null", "null"},
      {"$cash - $taco", "($cash-$taco)"},
      {"$cash-$taco", "($cash-$taco)"},
      {"1 + 2 * 3", "(1+(2*3))"},
      {"(1 + 2) * 3", "((1+2)*3)"},
      {"10 - 2 - 3", "((10-2)-3)"},
      {"-$x * 2", "(neg($x)*2)"},
      {"GameConstants.CarPrice * 2", "(ref:GameConstants.CarPrice*2)"},
      {"Buyer[1].price+1", "(ref:Buyer[1].price+1)"},
      {"(1, -2, $z)", "(1,-2,$z)"},
  };
  for (const auto& [text, shape] : cases) {
    SCOPED_TRACE(text);
    ScenarioExpr e;
    std::string error;
    // A value that does not parse ends the test here, before Shape walks a half-filled tree.
    ASSERT_TRUE(ScenarioParser::ParseExpression(text, e, error)) << error;
    EXPECT_EQ(Shape(e), shape);
  }
}

// The parser is fed arbitrary input (a fuzz target will follow): it must end,
// quickly, with commands or errors, whatever it gets.
TEST(ScenarioParser, SurvivesHostileInput) {
  // Nesting of 5000 levels in two forms, brackets and minus signs. A parser that calls itself for
  // each level without a limit could run out of stack.
  const std::string deep(5000, '(');
  const std::string negs(5000, '-');
  // Long but not nested: 5000 additions in a row, for which the parser has a limit of its own,
  // checked below.
  std::string chain = "expect A.b == 1";
  for (int i = 0; i < 5000; ++i) chain += " + 1";
  std::string dots = "expect A";
  for (int i = 0; i < 5000; ++i) dots += ".b";
  // The string with a zero byte is given its length of 16, because building it from the literal
  // alone would stop at the zero and leave just "expect ". The index 99999999999999999999 does not
  // fit in 64 bits, so turning it into a number has to cope with overflow.
  const std::string inputs[] = {
      "expect A.b == " + deep + "1",
      "expect A.b == " + negs + "1",
      chain,
      dots + " == 1",
      std::string("expect \0A.b == 1", 16),
      "expect /\"unterminated == 1",
      "expect A[99999999999999999999].b == 1",
      "call A.",
      "\"\"\"\"",
      "let x = ((((1, 2, 3), 2, 3), 2, 3)",
  };
  for (const std::string& in : inputs) {
    auto script = ScenarioParser::Parse(in, "t.scn");
    // Each input is a single line, so it may yield one command or one error at most. Which of the
    // two is left open.
    EXPECT_LE(script.errors.size() + script.commands.size(), 1u);
  }
  const auto tooMany = ScenarioParser::Parse(chain, "t.scn");
  ASSERT_EQ(tooMany.errors.size(), 1u);
  EXPECT_NE(tooMany.errors[0].find("too many operators"), std::string::npos);

  // The seed is fixed and mt19937's sequence is set by the standard, so a text that breaks the
  // parser comes back on each run.
  std::mt19937 rng(7);
  // Mostly the language's own punctuation, which gets further into the grammar than random bytes
  // would. The newline splits some texts into several script lines.
  const std::string alphabet = "ab#@/.[]()\"\\$+-*,=<>! \t\n0123456789";
  for (int round = 0; round < 300; ++round) {
    std::string text;
    // Lengths run from 0 to 199, so the empty text can occur too. Each text is parsed twice, once
    // behind "expect " so that it reaches the reference and value rules, and once bare. The
    // results are dropped: a crash or a hang is what would fail here.
    const int n = static_cast<int>(rng() % 200);
    for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
    (void)ScenarioParser::Parse("expect " + text, "t.scn");
    (void)ScenarioParser::Parse(text, "t.scn");
  }
}

}  // namespace
