#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// A label. With `richText` on, the text is read through the rich-text subset
// (<b>, <i>, <color=..>, <size=..>) when laid out and drawn; text a player
// typed must go through RichText::Escape before it is put in such a label.
class Text : public Graphic {
 public:
  Text() { color = glm::vec4(0.196f, 0.196f, 0.196f, 1.f); }

  std::string text;
  float fontSize = 32.f;  // canvas units: the line height of the font
  bool bold = false;
  bool italic = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;        // break lines at the rect's width; else one line per '\n'
  float lineSpacing = 1.f;

  // The styled runs to draw (one plain run when richText is off).
  std::vector<TextRun> Runs() const;
  // Lines as laid out in a rect `width` wide (wrapping when `wrap` is on).
  std::vector<TextLine> Lines(float width) const;
  // Width of the longest line without wrapping; height of the lines wrapped
  // at this label's current width.
  float preferredWidth() const;
  float preferredHeight() const;
  float PreferredHeightFor(float width) const;
  // The text as shown, tags removed.
  std::string visibleText() const;
};

}  // namespace eng
