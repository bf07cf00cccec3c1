/*
 * Prepares a label for drawing and measuring: Runs applies the label's own style to its text, and
 * TextLayout breaks those runs into lines. Nothing is cached, so each call parses and lays out the
 * text again.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REFLECTION(Text) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("italic", &Text::italic)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Property("preferredWidth", [](Text& x) { return Value(x.preferredWidth()); })
      .Property("preferredHeight", [](Text& x) { return Value(x.preferredHeight()); });
}

std::vector<TextRun> Text::Runs() const {
  std::vector<TextRun> runs;
  if (richText) {
    runs = RichText::Parse(text, fontSize);
  } else if (!text.empty()) {
    TextRun plain;
    plain.text = text;
    runs.push_back(plain);
  }
  for (TextRun& r : runs) {
    // The label's flags add to the tags: in a bold label a run is bold with or without <b>.
    r.bold = r.bold || bold;
    r.italic = r.italic || italic;
  }
  // Gives layout a style to work from even when there is no text.
  if (runs.empty()) {
    TextRun empty;
    empty.bold = bold;
    runs.push_back(empty);
  }
  return runs;
}

std::vector<TextLine> Text::Lines(float width) const {
  return TextLayout::Break(Runs(), fontSize, wrap && width > 0.f ? width : 0.f, lineSpacing);
}

// Width 0 turns wrapping off, so lines end just at '\n'.
float Text::preferredWidth() const { return TextLayout::Width(Lines(0.f)); }

float Text::PreferredHeightFor(float width) const {
  return TextLayout::Height(TextLayout::Break(Runs(), fontSize, wrap && width > 0.f ? width : 0.f, lineSpacing));
}

float Text::preferredHeight() const {
  const RectTransform* r = RectTransform::Of(gameObject());
  // Without a rect the width is 0, so the height is that of unwrapped lines.
  return PreferredHeightFor(r ? r->GetWorldRect().width : 0.f);
}

std::string Text::visibleText() const { return richText ? RichText::Strip(text) : text; }

}  // namespace eng
