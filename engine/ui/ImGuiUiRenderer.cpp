/*
 * Turns the items of UiSystem::PrepareFrame into Dear ImGui draw commands and sends them to OpenGL
 * ES. Render runs the frame: input goes in, then world labels, UI items, the focus ring and the
 * inspector are recorded in that order, and the backend draws the result. Everything is placed in
 * window coordinates with y down, while canvas rects have y up, so rects pass through ToScreen
 * first. Init must succeed before Render draws anything, and labels queued with AddWorldLabel last
 * until the next Render.
 */
#include "engine/ui/ImGuiUiRenderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInspector.h"
#include "engine/ui/UiSystem.h"

// The fonts, compiled into the binary (cmake/EmbedFile.cmake).
extern "C" const unsigned char font_dejavu_sans[];
extern "C" const unsigned long font_dejavu_sans_size;
extern "C" const unsigned char font_dejavu_sans_bold[];
extern "C" const unsigned long font_dejavu_sans_bold_size;

namespace eng {
namespace {

// Sizes (pixels) each font is baked at; text is drawn from the nearest one up.
constexpr std::array<float, 3> kBakedSizes = {20.f, 36.f, 64.f};
constexpr float kInspectorFontSize = 16.f;
constexpr float kPi = 3.14159265358979f;

// Latin-1 plus the dashes, quotes, bullet, ellipsis and euro sign labels use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201F, 0x2022, 0x2022,
                                0x2026, 0x2026, 0x20AC, 0x20AC, 0};

ImU32 Col(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 V(glm::vec2 p) { return ImVec2(p.x, p.y); }

// A label waiting for the next Render. It is already projected: `screen` is the window point its
// text is centred on.
struct WorldLabel {
  glm::vec2 screen;
  std::string text;
  float fontSize;
  glm::vec4 color;
  bool bold;
};

// A canvas rect in window coordinates (top-left origin).
struct ScreenRect {
  glm::vec2 min, max;
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
};

// Canvas y grows upward and window y downward, so the canvas's yMax edge becomes the window's top
// edge. The min and max keep the corners ordered.
ScreenRect ToScreen(const Canvas& c, const UiRect& r) {
  const glm::vec2 a = c.CanvasToScreen({r.x, r.yMax()});
  const glm::vec2 b = c.CanvasToScreen({r.xMax(), r.y});
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

// Holds the ImGui context, the fonts and the queued labels. The font pointers belong to the
// context's atlas and are valid only as long as that context lives.
struct ImGuiUiRenderer::Impl {
  UiSystem& ui;
  ImGuiContext* context = nullptr;
  bool backendUp = false;
  glm::ivec2 window{1280, 720};
  glm::ivec2 drawable{1280, 720};
  ImFont* regular[kBakedSizes.size()] = {};
  ImFont* bold[kBakedSizes.size()] = {};
  ImFont* inspectorFont = nullptr;
  std::vector<WorldLabel> labels;
  UiInspector inspector;
  bool inspectorVisible = false;
  bool reportedGlError = false;

  explicit Impl(UiSystem& u) : ui(u) {}

  // Pixels per window unit, taken from the widths: a 2560 pixel drawable in a 1280 wide window
  // gives 2.
  float fbScale() const { return window.x > 0 ? static_cast<float>(drawable.x) / static_cast<float>(window.x) : 1.f; }

  // Picks by size in real pixels, so text is scaled down rather than up where possible. Size 24 at
  // scale 1 uses the 36 bake, at scale 2 it wants 48 and uses 64; anything above 64 is enlarged
  // from the 64 bake.
  ImFont* FontFor(float sizePx, bool isBold) const {
    const float want = sizePx * fbScale();
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i)
      if (kBakedSizes[i] >= want) return isBold ? bold[i] : regular[i];
    return isBold ? bold[kBakedSizes.size() - 1] : regular[kBakedSizes.size() - 1];
  }

  // Needs the new context to be current, and runs before the first frame, when the atlas is built
  // and uploaded. The glyph range table must outlive that build, because ImGui keeps only a
  // pointer to it.
  void LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig cfg;
    cfg.FontDataOwnedByAtlas = false;  // static data in the binary
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    auto add = [&](const unsigned char* data, unsigned long size, float px) {
      return io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(data), static_cast<int>(size), px, &cfg,
                                            kGlyphRanges);
    };
    inspectorFont = add(font_dejavu_sans, font_dejavu_sans_size, kInspectorFontSize);
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
      regular[i] = add(font_dejavu_sans, font_dejavu_sans_size, kBakedSizes[i]);
      bold[i] = add(font_dejavu_sans_bold, font_dejavu_sans_bold_size, kBakedSizes[i]);
    }
    io.FontDefault = inspectorFont;
  }

  // The inspector's input comes from the engine's input state.
  void FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(window.x), static_cast<float>(window.y));
    io.DisplayFramebufferScale = ImVec2(fbScale(), window.y > 0 ? static_cast<float>(drawable.y) / static_cast<float>(window.y) : 1.f);
    // ImGui wants a delta time above zero, which a first or paused frame may not have.
    io.DeltaTime = std::max(Time::unscaledDeltaTime, 1e-4f);
    const glm::vec2 m = Input::mousePosition();
    io.MousePos = ImVec2(m.x, m.y);
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = Input::GetMouseButton(b);
    io.MouseWheel = Input::mouseScrollDelta().y;
    io.MouseWheelH = Input::mouseScrollDelta().x;
    // Typed text reaches ImGui only while the inspector shows, so what a player types into the
    // game's own fields does not end up there.
    if (inspectorVisible) {
      const std::string typed = Input::inputString();
      if (!typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
    }
    // KeyCode values index KeysDown directly, matching the KeyMap filled in Init. With the
    // inspector hidden every key here reads as up, so none stays held from when it was closed.
    for (KeyCode k : {KeyCode::Tab, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                      KeyCode::Delete, KeyCode::Backspace, KeyCode::Space, KeyCode::Return, KeyCode::Escape})
      io.KeysDown[static_cast<int>(k)] = inspectorVisible && Input::GetKey(k);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift);
  }

  // --- shapes ---

  void FillShape(ImDrawList* dl, const std::string& sprite, ScreenRect r, float rounding, ImU32 col) {
    // Tries the circle first, then the rounded shapes, then the icons. A sprite name that DrawIcon
    // does not know falls through to the rectangle at the end.
    const glm::vec2 size = r.size();
    if (sprite == "circle") {
      const glm::vec2 c = r.center(), rad = size * 0.5f;
      std::vector<ImVec2> pts;
      // More segments for bigger circles: a radius of 100 gives 60, and the clamp keeps tiny ones
      // round and huge ones cheap.
      const int n = std::clamp(static_cast<int>(std::max(rad.x, rad.y) * 0.6f), 16, 96);
      for (int i = 0; i < n; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back(V(c + rad * glm::vec2(std::cos(a), std::sin(a))));
      }
      dl->AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), col);
      return;
    }
    // A pill's radius is half its shorter side, so 200 x 40 gets 20. "rounded" takes a quarter of
    // it, here 10, but only when the image sets no radius of its own.
    if (sprite == "pill") rounding = std::min(size.x, size.y) * 0.5f;
    else if (sprite == "rounded" && rounding <= 0.f) rounding = std::min(size.x, size.y) * 0.25f;
    if (!sprite.empty() && sprite != "rounded" && sprite != "pill" && DrawIcon(dl, sprite, r, col)) return;
    dl->AddRectFilled(V(r.min), V(r.max), col, std::min(rounding, std::min(size.x, size.y) * 0.5f));
  }

  // Generated icons: drawn as strokes or polygons inside the rect.
  bool DrawIcon(ImDrawList* dl, const std::string& name, ScreenRect r, ImU32 col) {
    // Half the shorter side is the unit for every icon, so icons keep their proportions and stay
    // centred in a rect that is not square. Strokes scale with it but never get thinner than 1.5.
    // Returns false, with nothing drawn, for an unknown name.
    const glm::vec2 c = r.center();
    const float h = std::min(r.size().x, r.size().y) * 0.5f;
    const float w = std::max(1.5f, h * 0.22f);
    auto P = [&](float x, float y) { return V(c + glm::vec2(x, y) * h); };  // y down, -1..1
    if (name == "arrow_left" || name == "arrow_right" || name == "arrow_up" || name == "arrow_down" || name == "play") {
      ImVec2 a, b, d;
      if (name == "arrow_left") a = P(-0.8f, 0), b = P(0.6f, -0.8f), d = P(0.6f, 0.8f);
      else if (name == "arrow_up") a = P(0, -0.8f), b = P(0.8f, 0.6f), d = P(-0.8f, 0.6f);
      else if (name == "arrow_down") a = P(0, 0.8f), b = P(-0.8f, -0.6f), d = P(0.8f, -0.6f);
      else a = P(0.8f, 0), b = P(-0.6f, 0.8f), d = P(-0.6f, -0.8f);
      dl->AddTriangleFilled(a, b, d, col);
    } else if (name == "close") {
      dl->AddLine(P(-0.7f, -0.7f), P(0.7f, 0.7f), col, w);
      dl->AddLine(P(-0.7f, 0.7f), P(0.7f, -0.7f), col, w);
    } else if (name == "check") {
      const ImVec2 pts[] = {P(-0.75f, 0.05f), P(-0.25f, 0.55f), P(0.75f, -0.55f)};
      dl->AddPolyline(pts, 3, col, ImDrawFlags_None, w);
    } else if (name == "plus" || name == "minus") {
      dl->AddLine(P(-0.7f, 0), P(0.7f, 0), col, w);
      if (name == "plus") dl->AddLine(P(0, -0.7f), P(0, 0.7f), col, w);
    } else if (name == "menu") {
      for (float y : {-0.55f, 0.f, 0.55f}) dl->AddLine(P(-0.75f, y), P(0.75f, y), col, w);
    } else if (name == "star") {
      ImVec2 pts[10];
      for (int i = 0; i < 10; ++i) {
        // Ten points 36° apart, starting at -90°, which is straight up with y down. Even ones are
        // the tips at 0.95, odd ones the notches at 0.4.
        const float a = -kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
        const float rad = (i % 2 == 0) ? 0.95f : 0.4f;
        pts[i] = P(rad * std::cos(a), rad * std::sin(a));
      }
      // A concave star: a fan of triangles from the centre.
      for (int i = 0; i < 10; ++i) dl->AddTriangleFilled(V(c), pts[i], pts[(i + 1) % 10], col);
    } else {
      return false;
    }
    return true;
  }

  // A pie of the rect (or the ellipse of a circle sprite) from `origin`.
  void FillRadial(ImDrawList* dl, const Image& img, ScreenRect r, ImU32 col) {
    const float amount = img.fillAmount;
    if (amount <= 0.f) return;
    const glm::vec2 c = r.center(), half = r.size() * 0.5f;
    const bool ellipse = img.sprite == "circle";
    // Screen angles (y down): bottom +90°, right 0°, top -90°, left 180°.
    static constexpr float kStart[4] = {kPi / 2.f, 0.f, -kPi / 2.f, kPi};
    // The double modulo brings any origin into 0..3, negative ones too: -1 gives (-1 + 4) % 4 = 3,
    // the left side.
    const float start = kStart[((img.fillOrigin % 4) + 4) % 4];
    // With y down, a growing angle turns clockwise on screen.
    const float sweep = 2.f * kPi * amount * (img.fillClockwise ? 1.f : -1.f);
    // The point where a ray from the centre at angle `a` leaves the shape. For a rect, tx and ty
    // are the distances to the vertical and horizontal sides, and the nearer one is the exit. A
    // ray parallel to a side gets a huge distance instead of a division by zero.
    auto boundary = [&](float a) {
      const glm::vec2 d(std::cos(a), std::sin(a));
      if (ellipse) return c + d * half;
      const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
      const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
      return c + d * std::min(tx, ty);
    };
    // A full turn takes 96 steps and a quarter 24; small fills still get 4.
    const int steps = std::max(4, static_cast<int>(std::abs(sweep) / (2.f * kPi) * 96.f));
    const ImDrawListFlags saved = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;  // no seams between the fan's triangles
    glm::vec2 prev = boundary(start);
    std::vector<ImVec2> edge{V(prev)};
    for (int i = 1; i <= steps; ++i) {
      const float a0 = start + sweep * static_cast<float>(i - 1) / static_cast<float>(steps);
      const float a1 = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
      // Keep the rect's corners: a step that passes one goes through it.
      if (!ellipse) {
        for (int k = 0; k < 4; ++k) {
          const glm::vec2 corner = c + half * glm::vec2(k == 0 || k == 3 ? 1.f : -1.f, k < 2 ? 1.f : -1.f);
          const float ca = std::atan2(corner.y - c.y, corner.x - c.x);
          // atan2 answers within -180°..180°, but the sweep can run past that: from the left side
          // clockwise it covers 180° to 540°. Trying each corner one turn lower and higher finds
          // it there as well.
          for (float wrap : {-2.f * kPi, 0.f, 2.f * kPi}) {
            const float cc = ca + wrap;
            // The product is negative only when the corner lies strictly between the step's two
            // angles. A corner exactly on a step's end needs no extra triangle, as boundary()
            // already lands on it.
            if ((cc - a0) * (cc - a1) < 0.f) {
              dl->AddTriangleFilled(V(c), V(prev), V(corner), col);
              prev = corner;
            }
          }
        }
      }
      const glm::vec2 next = boundary(a1);
      dl->AddTriangleFilled(V(c), V(prev), V(next), col);
      prev = next;
      edge.push_back(V(next));
    }
    dl->Flags = saved;
    // A thin anti-aliased line along the curved edge smooths it.
    if (ellipse) dl->AddPolyline(edge.data(), static_cast<int>(edge.size()), col, ImDrawFlags_None, 1.f);
  }

  void DrawImage(ImDrawList* dl, const Image& img, const Canvas& canvas, ScreenRect r) {
    const float s = canvas.scaleFactor();
    const float rounding = img.cornerRadius * s;
    if (img.shadowColor.a > 0.f) {
      // Offsets are in canvas units with y up, hence the minus: the default (0, -6) at scale 2
      // puts the shadow 12 lower on screen. The shadow has the whole shape, whatever the fill
      // amount.
      const glm::vec2 off(img.shadowOffset.x * s, -img.shadowOffset.y * s);
      FillShape(dl, img.sprite, {r.min + off, r.max + off}, rounding, Col(img.shadowColor));
    }
    const glm::vec4 color = img.drawColor();
    if (color.a > 0.f) {
      const ImU32 col = Col(color);
      const float amount = img.fillAmount;
      switch (img.fillMethod) {
        case FillMethod::None: FillShape(dl, img.sprite, r, rounding, col); break;
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
          if (amount <= 0.f) break;
          // Clip the whole shape to the filled part, so rounded ends stay round.
          ScreenRect part = r;
          if (img.fillMethod == FillMethod::Horizontal) {
            // A 200 wide bar at 0.25 shows 50: the left 50 for origin 0, the right 50 for origin
            // 1.
            const float w = r.size().x * amount;
            if (img.fillOrigin == 1) part.min.x = r.max.x - w;
            else part.max.x = r.min.x + w;
          } else {
            const float h = r.size().y * amount;
            if (img.fillOrigin == 1) part.max.y = r.min.y + h;  // from the top
            else part.min.y = r.max.y - h;                      // from the bottom
          }
          // `true` intersects with the clip already in force, so a bar inside a scroll view stays
          // within that view.
          dl->PushClipRect(V(part.min), V(part.max), true);
          FillShape(dl, img.sprite, r, rounding, col);
          dl->PopClipRect();
          break;
        }
        case FillMethod::Radial360: FillRadial(dl, img, r, col); break;
      }
    }
    if (img.outlineWidth > 0.f && img.outlineColor.a > 0.f) {
      const float t = img.outlineWidth * s;
      // ImGui centres a stroke on its path. Moving the path in by half the width keeps the outline
      // inside the rect, and the corner radius below shrinks by the same half to stay concentric.
      const ScreenRect in{r.min + t * 0.5f, r.max - t * 0.5f};
      if (img.sprite == "circle") {
        const glm::vec2 rad = in.size() * 0.5f;
        dl->AddCircle(V(in.center()), std::min(rad.x, rad.y), Col(img.outlineColor), 0, t);
      } else {
        float round = rounding;
        if (img.sprite == "pill") round = std::min(r.size().x, r.size().y) * 0.5f;
        else if (img.sprite == "rounded" && round <= 0.f) round = std::min(r.size().x, r.size().y) * 0.25f;
        dl->AddRect(V(in.min), V(in.max), Col(img.outlineColor), std::max(0.f, round - t * 0.5f), 0, t);
      }
    }
  }

  // The keyboard / gamepad focus: an amber ring with a dark edge round the
  // focused control, readable on light and dark screens alike.
  void DrawFocusRing(ImDrawList* dl) {
    const UiDrawItem* it = ui.focusRingItem();
    if (!it || !it->canvas) return;
    const ScreenRect r = ToScreen(*it->canvas, it->drawn);
    // The floor keeps the ring visible on a canvas that is scaled down very far.
    const float s = std::max(it->canvas->scaleFactor(), 0.25f);
    const float pad = 10.f * s, t = 7.f * s;
    const glm::vec2 size = r.size() + 2.f * pad;
    const float round = std::min(18.f * s + pad, std::min(size.x, size.y) * 0.5f);
    const ImVec2 a = V(r.min - pad), b = V(r.max + pad);
    // The dark stroke goes first and is 6 units wider, so 3 units of it show on either side of the
    // amber one drawn over it.
    dl->AddRect(a, b, IM_COL32(16, 24, 32, 220), round, 0, t + 6.f * s);
    dl->AddRect(a, b, IM_COL32(255, 196, 40, 255), round, 0, t);
  }

  // --- text ---

  void DrawRuns(ImDrawList* dl, const std::vector<TextLine>& lines, glm::vec4 base, float scale, ScreenRect r,
                TextAnchor align, const InputField* editing, float lineSpacing) {
    // Lines are measured in layout units, and `scale` takes them to window units here. The block's
    // total height is needed first, to align it vertically before any line is drawn.
    float total = 0.f;
    for (const TextLine& l : lines) total += l.height * scale;
    // AnchorY counts from the bottom, so 1 leaves no gap above the text and 0 puts all the free
    // height there.
    float y = r.min.y + (r.size().y - total) * (1.f - AnchorY(align));
    for (const TextLine& l : lines) {
      const float x0 = r.min.x + (r.size().x - l.width * scale) * AnchorX(align);
      // Takes the line spacing back out of the height, so the selection box, glyphs and caret
      // follow the font's own line and not the gap after it. The max avoids dividing by zero.
      const float fontLine = l.height * scale / std::max(lineSpacing, 1e-3f);
      if (editing && editing->allSelected() && !editing->text.empty() && l.width > 0.f)
        dl->AddRectFilled(V({x0, y}), V({x0 + l.width * scale, y + fontLine}), Col({0.25f, 0.5f, 1.f, 0.35f}));
      for (const TextPiece& p : l.pieces) {
        const float px = p.size * scale;
        // A rich-text colour keeps the label's own transparency (fades).
        glm::vec4 col = base;
        if (p.color) col = glm::vec4(glm::vec3(*p.color), p.color->a * base.a);
        const std::string& t = p.text;
        // Remembers where this piece's vertices begin, so that the italic lean moves only its own
        // glyphs.
        const int firstVertex = dl->VtxBuffer.Size;
        // The top is set back from the line's bottom by the piece's own size, so pieces of
        // different sizes in one line share a bottom edge.
        dl->AddText(FontFor(px, p.bold), px, V({x0 + p.x * scale, y + fontLine - px}), Col(col), t.data(),
                    t.data() + t.size());
        if (p.italic) {
          // No italic face is embedded: lean the glyphs over their baseline.
          const float baseline = y + fontLine - px * 0.2f;
          // A vertex 10 above the baseline moves 2 to the right, one on it stays, and one below
          // moves left.
          for (int v = firstVertex; v < dl->VtxBuffer.Size; ++v)
            dl->VtxBuffer[v].pos.x += (baseline - dl->VtxBuffer[v].pos.y) * 0.2f;
        }
      }
      if (editing && editing->caretVisible() && !editing->allSelected()) {
        const std::size_t caret = editing->caretPosition();
        if (caret >= l.start && caret <= l.end) {
          std::string line;
          for (const TextPiece& p : l.pieces) line += p.text;
          // Caret and line start count code points, while `i` is a byte offset into the line. Each
          // step moves `i` past one whole character, so the substring measured below never cuts a
          // multi-byte character in two.
          std::size_t i = 0;
          for (std::size_t n = l.start; n < caret && i < line.size(); ++n) TextLayout::NextCodePoint(line, i);
          const float size = l.pieces.empty() ? fontLine : l.pieces.front().size * scale;
          const bool bold = !l.pieces.empty() && l.pieces.front().bold;
          const float cx = x0 + TextLayout::Measure(std::string_view(line).substr(0, i), size, bold);
          dl->AddLine(V({cx, y + fontLine * 0.1f}), V({cx, y + fontLine * 0.95f}), Col(base), std::max(1.f, size * 0.06f));
          // A caret at a wrap can match both the end of one line and the start of the next.
          // Clearing the pointer keeps the first match.
          editing = nullptr;  // one caret
        }
      }
      y += l.height * scale;
    }
  }

  void DrawText(ImDrawList* dl, const Text& text, const Canvas& canvas, ScreenRect r, const UiRect& units) {
    const InputField* editing = nullptr;
    // Only the text that belongs to the focused input field gets a caret or selection.
    if (const InputField* f = InputField::Focused(); f && f->textComponent.get() == &text) editing = f;
    // Wrapping uses the width in canvas units, before scaling, so line breaks do not depend on the
    // canvas's scale factor.
    const std::vector<TextLine> lines = text.Lines(units.width);
    DrawRuns(dl, lines, text.drawColor(), canvas.scaleFactor(), r, text.alignment, editing, text.lineSpacing);
  }

  void DrawItem(ImDrawList* dl, const UiDrawItem& it) {
    const Graphic* g = it.graphic;
    // Items without a graphic or with an empty rect are left before any clip is pushed, which
    // keeps the push and pop below in pairs.
    if (!g || it.drawn.empty()) return;
    const ScreenRect r = ToScreen(*it.canvas, it.drawn);
    if (it.clipped) {
      const ScreenRect c = ToScreen(*it.canvas, it.clip);
      dl->PushClipRect(V(c.min), V(c.max), true);
    }
    if (const auto* img = dynamic_cast<const Image*>(g)) DrawImage(dl, *img, *it.canvas, r);
    else if (const auto* txt = dynamic_cast<const Text*>(g)) DrawText(dl, *txt, *it.canvas, r, it.drawn);
    else if (const auto* raw = dynamic_cast<const RawImage*>(g); raw && raw->texture != 0) {
      const glm::vec4 uv = raw->uvRect;  // GL texture space: y up
      // ImGui takes the texture coordinates of the top-left corner first. With y up in the
      // texture, that corner has the larger v: a uvRect of (0, 0, 1, 1) passes (0, 1) and then (1,
      // 0).
      dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(raw->texture)), V(r.min), V(r.max),
                   ImVec2(uv.x, uv.y + uv.w), ImVec2(uv.x + uv.z, uv.y), Col(raw->drawColor()));
    }
    if (it.clipped) dl->PopClipRect();
  }

  void DrawLabels(ImDrawList* dl) {
    // The smaller of the two ratios, so labels fit in both directions: 1280 x 720 gives 0.667, and
    // a label of size 32 is drawn at about 21.
    const float scale = std::min(static_cast<float>(window.x) / 1920.f, static_cast<float>(window.y) / 1080.f);
    for (const WorldLabel& l : labels) {
      // A temporary Text, attached to no object, lends its rich text layout. Wrapping is off, so
      // the width of 0 passed to Lines sets no limit.
      Text t;
      t.text = l.text;
      t.fontSize = l.fontSize;
      t.bold = l.bold;
      t.wrap = false;
      const std::vector<TextLine> lines = t.Lines(0.f);
      const glm::vec2 size = glm::vec2(TextLayout::Width(lines), TextLayout::Height(lines)) * scale;
      DrawRuns(dl, lines, l.color, scale, {l.screen - size * 0.5f, l.screen + size * 0.5f}, TextAnchor::MiddleCenter,
               nullptr, 1.f);
    }
    labels.clear();
  }
};

ImGuiUiRenderer::ImGuiUiRenderer(UiSystem& ui) : impl_(std::make_unique<Impl>(ui)) {}
// Defined here because unique_ptr needs the complete Impl to delete it. Shutdown does nothing if
// there is no context, so an explicit call beforehand is fine.
ImGuiUiRenderer::~ImGuiUiRenderer() { Shutdown(); }

// A repeated call returns true at once and keeps the running context. After a failure the context
// is gone again, so Init can be called anew.
bool ImGuiUiRenderer::Init() {
  if (impl_->backendUp) return true;
  IMGUI_CHECKVERSION();
  impl_->context = ImGui::CreateContext();
  ImGui::SetCurrentContext(impl_->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini next to the game
  io.LogFilename = nullptr;
  // Tells ImGui which KeysDown slot holds each key it needs. A key added here must also be added
  // to the list in FeedInput, or its slot is never set.
  io.KeyMap[ImGuiKey_Tab] = static_cast<int>(KeyCode::Tab);
  io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
  io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
  io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::UpArrow);
  io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::DownArrow);
  io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
  io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
  io.KeyMap[ImGuiKey_Space] = static_cast<int>(KeyCode::Space);
  io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
  io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
  ImGui::StyleColorsDark();
  impl_->LoadFonts();
  if (!ImGui_ImplOpenGL3_Init("#version 300 es")) {
    Debug::EngineLog("UI renderer: the OpenGL ES 3 backend of Dear ImGui did not start");
    ImGui::DestroyContext(impl_->context);
    impl_->context = nullptr;
    return false;
  }
  impl_->backendUp = true;
  // Each glGetError call returns and clears one recorded error, so the loop runs until none from
  // the start-up is left.
  while (glGetError() != GL_NO_ERROR) {}
  return true;
}

void ImGuiUiRenderer::Shutdown() {
  if (!impl_->context) return;
  // The backend shuts down through the current context, so this one is made current first and
  // destroyed only after the backend has let go of its GL objects.
  ImGui::SetCurrentContext(impl_->context);
  if (impl_->backendUp) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(impl_->context);
  impl_->context = nullptr;
  impl_->backendUp = false;
}

bool ImGuiUiRenderer::initialised() const { return impl_->backendUp; }

void ImGuiUiRenderer::SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  impl_->window = windowSize;
  impl_->drawable = drawableSize;
  // The UI gets the window size and not the pixel size, because pointer positions are in window
  // units too.
  impl_->ui.SetScreenSize(windowSize);
}

void ImGuiUiRenderer::Render() {
  Impl& m = *impl_;
  if (!m.backendUp || m.window.x <= 0 || m.window.y <= 0) {
    // Labels are dropped even when nothing can be drawn; otherwise they would pile up and all
    // appear at once later.
    m.labels.clear();
    return;
  }
  ImGui::SetCurrentContext(m.context);
  // Toggled before FeedInput, so keys and typed text follow the new state in the same frame.
  if (Input::GetKeyDown(KeyCode::F3)) m.inspectorVisible = !m.inspectorVisible;
  m.ui.SetScreenSize(m.window);
  m.FeedInput();
  ImGui_ImplOpenGL3_NewFrame();
  // Once the font atlas is on the GPU its CPU copies (about 10 MB at three
  // sizes) are not needed; ImGui rebuilds them should the texture be made again.
  if (ImFontAtlas* atlas = ImGui::GetIO().Fonts; atlas->TexID && (atlas->TexPixelsAlpha8 || atlas->TexPixelsRGBA32))
    atlas->ClearTexData();
  ImGui::NewFrame();

  // The background list lies beneath all ImGui windows, so the inspector stays on top. Within the
  // list later commands cover earlier ones: labels are under the UI, and the focus ring is over
  // it.
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  m.DrawLabels(dl);
  for (const UiDrawItem& it : m.ui.PrepareFrame()) m.DrawItem(dl, it);
  m.DrawFocusRing(dl);
  if (m.inspectorVisible) m.inspector.Draw();
  // Keeps the pointer from the game's UI while it is over the inspector. It is set every frame, so
  // closing the inspector releases it.
  m.ui.SetPointerBlocked(m.inspectorVisible && ImGui::GetIO().WantCaptureMouse);

  // Closes the frame's draw lists; GetDrawData has this frame's data only after it.
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The backend leaves a harmless GL_INVALID_ENUM behind on GLES; clear what it left.
  while (glGetError() != GL_NO_ERROR) {}
}

// Projects at once with the window size known now, so call SetViewport first when the size
// changed. A point behind the camera adds no label.
void ImGuiUiRenderer::AddWorldLabel(glm::vec3 worldPoint, const glm::mat4& viewProjection, const std::string& text,
                                    float fontSize, glm::vec4 color, bool bold) {
  glm::vec2 at;
  if (!WorldToScreen(worldPoint, viewProjection, impl_->window, at)) return;
  impl_->labels.push_back({at, text, fontSize, color, bold});
}

bool ImGuiUiRenderer::WorldToScreen(glm::vec3 p, const glm::mat4& viewProjection, glm::ivec2 windowSize,
                                    glm::vec2& out) {
  const glm::vec4 clip = viewProjection * glm::vec4(p, 1.f);
  // At or behind the camera w is zero or negative, and dividing by it would blow up or mirror the
  // point. `out` is then left untouched.
  if (clip.w <= 1e-6f) return false;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Maps -1..1 to the window with y flipped: (0.5, 0.5) in 1280 x 720 gives (960, 180). Points
  // beyond the edges still return true, with coordinates outside the window.
  out = {(ndc.x * 0.5f + 0.5f) * static_cast<float>(windowSize.x), (0.5f - ndc.y * 0.5f) * static_cast<float>(windowSize.y)};
  return true;
}

void ImGuiUiRenderer::SetInspectorVisible(bool on) { impl_->inspectorVisible = on; }
bool ImGuiUiRenderer::inspectorVisible() const { return impl_->inspectorVisible; }
// Only changes the selection; it does not make the inspector visible.
void ImGuiUiRenderer::Inspect(SceneObject* o) { impl_->inspector.Select(o); }

}  // namespace eng
