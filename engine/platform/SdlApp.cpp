#include "engine/platform/SdlApp.h"
#include "engine/platform/StartupTiming.h"

#include <SDL.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppSetup.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/testscenes/RenderTestScene.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiUiRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

constexpr float kMaxFrameSeconds = 0.1f;   // a longer frame (a hitch, a debugger stop) counts as this
constexpr double kUnpacedFps = 120.0;      // frame cap when the display does not pace us (no vsync)
constexpr Uint32 kMinimisedWaitMs = 100;   // how long a minimised window sleeps between looks at its events

}  // namespace

struct SdlApp::Impl {
  AppOptions options;
  SdlWindow window;
  std::unique_ptr<SdlInput> input;
  std::unique_ptr<ImGuiUiRenderer> uiRenderer;
  int uiOverlay = 0;
  bool started = false;  // AppSetup::Start ran
  bool stopped = false;
  SdlApp::Driver driver;
  std::string captureNext;
  bool captureOk = false;
  bool closed = false;

  int Loop();
  void Stop();
};

SdlApp::SdlApp(AppOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

SdlApp::~SdlApp() { impl_->Stop(); }

int SdlApp::Run() {
  const AppOptions& o = impl_->options;
  if (!o.scenario.empty() && !impl_->driver) {
    std::fprintf(stderr, "usedcars: this build plays scenarios headless only: add --headless\n");
    return AppOptions::kExitUsage;
  }
  RenderTestScene::Register();
  const std::string first = o.scene.empty() ? std::string(AppOptions::kBootScene) : o.scene;
  if (!impl_->driver && !SceneManager::IsRegistered(first)) {
    std::string names;
    for (const auto& n : SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "usedcars: no scene is registered as \"%s\" (registered: %s)\n", first.c_str(),
                 names.empty() ? "none" : names.c_str());
    return AppOptions::kExitUsage;
  }

  // First the store and the log, so that what goes wrong with the window is
  // in the log file too.
  const std::string dataDir = o.dataDir.empty() ? AppOptions::DefaultDataDirectory() : o.dataDir;
  AppSetup::Start(o, dataDir, false);  // store, log, seed, audio (SDL_mixer, else silent), systems
  impl_->started = true;

  // The phone's back key arrives as a key (Escape), not as "quit".
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // Desktop compositors keep running while the game is windowed.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SdlWindow::Settings ws;  // 1280x720, resizable, high-DPI, vsync
  if (!impl_->window.Open(ws)) {
    std::fprintf(stderr, "usedcars: no window could be opened (see above); --headless runs without one\n");
    impl_->Stop();
    return AppOptions::kExitFailed;
  }
  auto gl = std::make_unique<GlesRenderer>();
  if (gl->Initialise()) {
    RenderSystem::Instance().SetRenderer(std::move(gl));
  } else {
    Debug::EngineLog("window: the GL renderer did not start; the window stays empty");
    RenderSystem::Instance().SetRenderer(std::make_unique<NullRenderer>());
  }
  impl_->input = std::make_unique<SdlInput>();

  // The UI is drawn by Dear ImGui over the 3D passes: an overlay of the render
  // system, so it comes after every camera and before the screenshot and the
  // swap. It reads its input (F3: the inspector) from Input.
  if (UiSystem* ui = UiSystem::Current()) {
    impl_->uiRenderer = std::make_unique<ImGuiUiRenderer>(*ui);
    if (impl_->uiRenderer->Init()) {
      ImGuiUiRenderer* r = impl_->uiRenderer.get();
      impl_->uiOverlay = RenderSystem::Instance().AddOverlay([r] { r->Render(); });
    } else {
      impl_->uiRenderer.reset();  // it logged why; the game runs without drawn UI
    }
  }

  Application::SetUrlOpener(&SdlApp::OpenInBrowser);
  int code = AppOptions::kExitOk;
  if (impl_->driver) {
    code = impl_->driver(*this);
  } else {
    SceneManager::LoadScene(first);
    code = impl_->Loop();
  }
  impl_->Stop();
  return code;
}

void SdlApp::SetDriver(Driver driver) { impl_->driver = std::move(driver); }

void SdlApp::CaptureNextFrame(const std::string& path) { impl_->captureNext = path; }

bool SdlApp::lastCaptureOk() const { return impl_->captureOk; }

bool SdlApp::StepFrame(float seconds, bool startInput) {
  Impl& m = *impl_;
  if (m.closed || !m.window.IsOpen()) return false;
  if (startInput) Input::BeginFrame();
  const SdlInput::Events ev = m.input->Poll(m.window.WindowSize(), m.window.DrawableSize());
  if (ev.quit) {
    m.closed = true;
    return false;
  }
  if (ev.toggleFullscreen) m.window.ToggleFullscreen();
  const glm::ivec2 drawable = m.window.DrawableSize();
  RenderSystem::Instance().SetDrawableSize(drawable);
  if (m.uiRenderer) m.uiRenderer->SetViewport(drawable, drawable);
  else if (UiSystem* ui = UiSystem::Current()) ui->SetScreenSize(drawable);
  Engine::RunFrame(seconds);
  if (!m.captureNext.empty()) {
    m.captureOk = m.window.SaveScreenshot(m.captureNext);
    m.captureNext.clear();
  }
  m.window.SwapBuffers();
  StartupTiming::FrameDone(SceneManager::ActiveSceneName());
  if (Application::quitRequested()) m.closed = true;
  return !m.closed;
}

int SdlApp::Impl::Loop() {
  const AppOptions& o = options;
  const bool capture = !o.screenshot.empty();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  int frames = 0;
#ifdef __ANDROID__
  // Phones: controls keep a finger's size (the canvas touch floor) and number fields get the on-screen pad.
  if (float dpi = 0.f; SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Canvas::SetScreenDpi(dpi);
  if (UiSystem* ui = UiSystem::Current()) ui->touchTextEntry = true;
#endif
  for (;;) {
    if (o.frames >= 0 && frames >= o.frames) return AppOptions::kExitOk;
    Input::BeginFrame();
    const SdlInput::Events ev = input->Poll(window.WindowSize(), window.DrawableSize());
    if (ev.quit) return AppOptions::kExitOk;
    if (ev.toggleFullscreen) window.ToggleFullscreen();
    if (!capture) {
      if (ev.focusLost) Engine::Pause(true);
      if (ev.focusGained) Engine::Pause(false);
      if (window.IsMinimised()) {
        // Nothing would be seen: no frames until the window comes back.
        SDL_WaitEventTimeout(nullptr, kMinimisedWaitMs);
        last = SDL_GetPerformanceCounter();
        continue;
      }
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>(static_cast<double>(now - last) / freq), kMaxFrameSeconds);
    last = now;
    const glm::ivec2 drawable = window.DrawableSize();
    RenderSystem::Instance().SetDrawableSize(drawable);
    // Pointer positions are drawable pixels (SdlInput), so the UI's screen is the drawable too.
    if (uiRenderer) uiRenderer->SetViewport(drawable, drawable);
    else if (UiSystem* ui = UiSystem::Current()) ui->SetScreenSize(drawable);

    Engine::RunFrame(dt);
    ++frames;
    // The system keyboard, unless the UI's own number pad is up.
    const UiSystem* ui = UiSystem::Current();
    input->SetTextInput(InputField::Focused() != nullptr && !(ui && ui->keypadOpen()));

    if (capture && static_cast<double>(now - start) / freq >= static_cast<double>(o.screenshotAfter))
      return window.SaveScreenshot(o.screenshot) ? AppOptions::kExitOk : AppOptions::kExitFailed;
    window.SwapBuffers();
    StartupTiming::FrameDone(SceneManager::ActiveSceneName());
    if (Application::quitRequested()) return AppOptions::kExitOk;

    if (!window.vsync()) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < 1.0 / kUnpacedFps) SDL_Delay(static_cast<Uint32>((1.0 / kUnpacedFps - spent) * 1000.0));
    }
  }
}

void SdlApp::Impl::Stop() {
  if (stopped) return;
  stopped = true;
  // The UI renderer first: it needs the GL context and refers to the UI system.
  if (uiOverlay) RenderSystem::Instance().RemoveOverlay(uiOverlay);
  uiOverlay = 0;
  uiRenderer.reset();
  if (started) {
    AppSetup::Shutdown();  // quit hooks, scenes unloaded (their meshes freed on the GL renderer), store flushed
    Application::SetUrlOpener(nullptr);
    started = false;
  }
  // The GL renderer goes while its context is still current.
  if (window.IsOpen()) RenderSystem::Instance().SetRenderer(nullptr);
  input.reset();
  window.Close();
  SDL_Quit();
}

bool SdlApp::OpenInBrowser(const std::string& url) {
  // xdg-open would read a leading '-' as an option of its own.
  if (url.empty() || url[0] == '-') return false;
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  return SpawnDetached({"xdg-open", url});
}

bool SdlApp::SpawnDetached(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return false;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // Its own session (a terminal's Ctrl-C that ends the game leaves the
  // browser alone), no signals blocked, default handlers.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argv[0], &files, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  posix_spawnattr_destroy(&attr);
  if (err != 0) return false;
  // Reap it whenever it ends, so it never lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

int RunWindowed(const AppOptions& options) {
  SdlApp app(options);
  return app.Run();
}

}  // namespace eng
