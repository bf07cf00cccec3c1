/*
 * Opens one SDL2 window with an OpenGL ES 3.0 context and passes requests on to SDL while it
 * exists. Open sets the context attributes, then creates the window, then the context, and undoes
 * whatever it had done through Close when one of the steps fails. Close leaves the object ready
 * for another Open. Methods that hand the window to SDL check it for null first, so before Open
 * they do nothing or return zero or false.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <GLES3/gl3.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/Screenshot.h"

namespace eng {

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool ownsVideo = false;  // we initialised SDL's video subsystem, we shut it down
  bool vsync = false;
};

SdlWindow::SdlWindow() : impl_(std::make_unique<Impl>()) {}
SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(const Settings& s) {
  // A second Open keeps the existing window and ignores the new settings.
  if (impl_->window) return true;
  // If other code has already started video, ownsVideo stays false and Close leaves the subsystem
  // running.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Debug::EngineLog(std::string("window: no video device (") + SDL_GetError() + ")");
      return false;
    }
    impl_->ownsVideo = true;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   s.width, s.height, flags);
  if (!impl_->window) {
    Debug::EngineLog(std::string("window: cannot open the window (") + SDL_GetError() + ")");
    // Logged before this call, because the SDL calls in Close may replace the error text.
    Close();
    return false;
  }
  impl_->context = SDL_GL_CreateContext(impl_->window);
  if (!impl_->context) {
    Debug::EngineLog(std::string("window: no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SetVsync(s.vsync);
  return true;
}

// Goes in reverse order of Open: context, window, video subsystem. Clearing the fields makes a
// second call, such as the destructor's, do nothing.
void SdlWindow::Close() {
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  impl_->context = nullptr;
  impl_->window = nullptr;
  if (impl_->ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  impl_->ownsVideo = false;
}

bool SdlWindow::IsOpen() const { return impl_->window != nullptr; }

void SdlWindow::SwapBuffers() {
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

bool SdlWindow::SetVsync(bool on) {
  if (!impl_->context) return false;
  const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  if (!ok && on) Debug::EngineLog(std::string("window: vsync not available (") + SDL_GetError() + ")");
  // Holds what was granted, so a refused request for vsync reads back as false.
  impl_->vsync = on && ok;
  return ok;
}

bool SdlWindow::vsync() const { return impl_->vsync; }

bool SdlWindow::IsMinimised() const {
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::SetFullscreen(bool on) {
  if (!impl_->window || on == IsFullscreen()) return;
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Debug::EngineLog(std::string("window: fullscreen switch failed (") + SDL_GetError() + ")");
}

bool SdlWindow::IsFullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also catches the mode
  // SetFullscreen uses.
  return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetTitle(const std::string& title) {
  if (impl_->window) SDL_SetWindowTitle(impl_->window, title.c_str());
}

glm::ivec2 SdlWindow::DrawableSize() const {
  glm::ivec2 s(0);
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &s.x, &s.y);
  return s;
}

glm::ivec2 SdlWindow::WindowSize() const {
  glm::ivec2 s(0);
  if (impl_->window) SDL_GetWindowSize(impl_->window, &s.x, &s.y);
  return s;
}

bool SdlWindow::SaveScreenshot(const std::string& path) const {
  if (!impl_->window) {
    Debug::EngineLog("window: screenshot requested with no window open");
    return false;
  }
  // Another framebuffer may still be bound for reading; 0 is the window's own.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glm::ivec2 size = DrawableSize();
  return Screenshot::CaptureToPng(path, size.x, size.y);
}

void* SdlWindow::NativeHandle() const { return impl_->window; }
void* SdlWindow::GlContext() const { return impl_->context; }

}  // namespace eng
