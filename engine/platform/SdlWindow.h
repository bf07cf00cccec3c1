#pragma once
#include <memory>
#include <string>

#include <glm/vec2.hpp>

namespace eng {

// The game's window and its OpenGL ES 3.0 context. Event handling stays with
// the frame loop, which polls SDL itself; this class only opens, presents,
// resizes and captures.
class SdlWindow {
 public:
  struct Settings {
    std::string title = "Tyrekick Town";
    int width = 1280;   // window size in screen coordinates
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // for tools that only draw off screen
  };

  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window and makes its context current. False (with one engine log
  // line saying why) when there is no display or no GLES 3 context.
  bool Open(const Settings& settings);
  bool Open() { return Open(Settings{}); }
  void Close();
  bool IsOpen() const;

  void SwapBuffers();
  // False when the driver refused (then frames are not paced by the display).
  bool SetVsync(bool on);
  bool vsync() const;
  void SetFullscreen(bool on);
  bool IsFullscreen() const;
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  void SetTitle(const std::string& title);
  // Minimised or hidden: nothing drawn would be seen.
  bool IsMinimised() const;

  glm::ivec2 DrawableSize() const;  // pixels (larger than WindowSize on high-DPI screens)
  glm::ivec2 WindowSize() const;    // screen coordinates

  // Writes what has been drawn into the back buffer (call after drawing, before
  // SwapBuffers) as a PNG file.
  bool SaveScreenshot(const std::string& path) const;

  void* NativeHandle() const;  // the SDL_Window*, for the frame loop and the UI backend
  void* GlContext() const;     // the SDL_GLContext

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
