#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// How a typewriter walks through a label's text. Each step reveals one
// visible character (a whole UTF-8 sequence) or one whole rich-text tag, so
// "<color=yellow>" never shows on screen as "<col": a tag is revealed in one
// step together with nothing else. A '<' that starts no tag the labels know,
// and everything inside <noparse>..</noparse>, are plain characters.
//
// Shown(k) is what the label shows after k steps: the first k steps with the
// closing tags of every tag still open appended, so a half-typed
// "<b>Deal</b>" reads "<b>De</b>" and draws in bold, never as raw brackets.
class TypewriterSteps {
 public:
  explicit TypewriterSteps(std::string_view text);

  // The steps in order; joined they give the text back exactly.
  const std::vector<std::string>& steps() const { return steps_; }
  std::size_t size() const { return steps_.size(); }
  // Steps that reveal a visible character (tags excluded).
  std::size_t visibleCount() const;

  // The label's text after `count` steps (clamped to the whole text).
  std::string Shown(std::size_t count) const;

  // Whether a step is a tag (it shows no character of its own).
  bool IsTag(std::size_t step) const { return step < isTag_.size() && isTag_[step]; }

 private:
  struct Open {
    std::string name;
    std::size_t step;  // the step that opened it
  };
  std::vector<std::string> steps_;
  std::vector<bool> isTag_;
  // For each step count k, the tags still open after k steps (innermost last).
  std::vector<std::vector<Open>> open_;
  std::vector<std::size_t> neverClosed_;  // opening steps the text never closes
};

}  // namespace game
