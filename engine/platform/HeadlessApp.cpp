/*
 * Runs the game without a window, each frame advancing the clock by the fixed length the options
 * give. Run picks a data directory, starts the shared set-up, loads the first scene, and then
 * either hands control to the driver or steps frames itself until the frame limit or a quit
 * request. The scene dump walks the loaded scenes through reflection and has to happen before the
 * shutdown, which unloads them.
 */
#include "engine/platform/HeadlessApp.h"
#include "engine/platform/StartupTiming.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppSetup.h"

namespace eng {
namespace {

using json = nlohmann::ordered_json;

// A float as the shortest decimal that reads back as it (0.1f shows as 0.1).
json FloatJson(float f) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  // Widening 0.1f straight to double would show as 0.10000000149011612. Going through the shortest
  // text, "0.1", gives the double that prints the same way.
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

// Tries each type the value may hold and gives null for one it does not know. Lists nest up to a
// limit: one reached at depth 8 comes out empty, which also ends a runaway nesting.
json ToJson(const Value& v, int depth = 0) {
  if (auto* b = std::get_if<bool>(&v.v)) return *b;
  if (auto* i = std::get_if<int>(&v.v)) return *i;
  if (auto* f = std::get_if<float>(&v.v)) return FloatJson(*f);
  if (auto* s = std::get_if<std::string>(&v.v)) return *s;
  if (auto* p = std::get_if<glm::vec3>(&v.v)) return json::array({FloatJson(p->x), FloatJson(p->y), FloatJson(p->z)});
  // Objects and components are written as a short reference, not in full, so two that point at
  // each other cannot make the dump recurse forever.
  if (auto* o = std::get_if<SceneObject*>(&v.v)) return *o ? json("/" + (*o)->name()) : json(nullptr);
  if (auto* c = std::get_if<Component*>(&v.v)) return *c ? json((*c)->TypeName() + " on /" + (*c)->name()) : json(nullptr);
  if (v.IsList()) {
    json out = json::array();
    if (depth < 8)
      for (const Value& e : v.AsList()) out.push_back(ToJson(e, depth + 1));
    return out;
  }
  return nullptr;
}

json ComponentJson(Component& c) {
  json fields = json::object();
  // Base fields first, as they are declared; a name shadowed by a derived type shows once.
  std::vector<const TypeInfo*> chain;
  // The walk goes from the derived type to its bases, so inserting at the front puts the base
  // first. Writing a shadowed name again keeps its place but takes the derived type's value. At
  // most 16 types are followed.
  for (const TypeInfo* t = c.typeInfo(); t && chain.size() < 16; t = t->Base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const FieldInfo& f : t->fields) fields[f.name] = ToJson(f.get(static_cast<void*>(&c)));
  return json{{"type", c.TypeName()}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

json ObjectJson(SceneObject& o) {
  json components = json::array();
  // The transform is left out of the list because its position and children have entries of their
  // own.
  for (Component* c : o.GetComponents<Component>())
    if (c != &o.transform()) components.push_back(ComponentJson(*c));
  json children = json::array();
  for (Transform* child : o.transform().children()) children.push_back(ObjectJson(child->gameObject()));
  const glm::vec3 p = o.transform().position();
  return json{{"name", o.name()},
              {"tag", o.tag()},
              {"layer", o.layer()},
              {"active", o.activeSelf()},
              {"visible", o.activeInHierarchy()},
              {"position", json::array({FloatJson(p.x), FloatJson(p.y), FloatJson(p.z)})},
              {"components", std::move(components)},
              {"children", std::move(children)}};
}

}  // namespace

HeadlessApp::HeadlessApp(AppOptions options) : options_(std::move(options)) {}

HeadlessApp::~HeadlessApp() {
  // Only a directory made by this run is deleted; one given with --data-dir stays. The error code
  // form keeps a failed removal from throwing out of the destructor.
  if (temporaryDir_) {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
}

void HeadlessApp::SetDriver(Driver driver) { driver_ = std::move(driver); }

bool HeadlessApp::PrepareDataDirectory() {
  if (!options_.dataDir.empty()) {
    dataDir_ = options_.dataDir;
    return true;
  }
  // Headless runs never touch the player's own data.
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "usedcars-XXXXXX").string();
  if (ec) pattern = "/tmp/usedcars-XXXXXX";
  // mkdtemp replaces the six X characters in place, so on success the pattern holds the path of
  // the new directory.
  if (!mkdtemp(pattern.data())) {
    std::fprintf(stderr, "usedcars: cannot make a temporary data directory (%s); give one with --data-dir\n", pattern.c_str());
    return false;
  }
  dataDir_ = pattern;
  temporaryDir_ = true;
  return true;
}

// Does not begin the input frame, unlike StepFrame. At 60 fps each call adds 1/60 s of game time,
// however long it really takes.
void HeadlessApp::RunEngineFrame() {
  Engine::RunFrame(options_.frameSeconds());
  StartupTiming::FrameDone(SceneManager::ActiveSceneName());
}

void HeadlessApp::StepFrame() {
  Input::BeginFrame();
  RunEngineFrame();
}

int HeadlessApp::Run() {
  if (!PrepareDataDirectory()) return AppOptions::kExitUsage;
  AppSetup::Start(options_, dataDir_, true);
  SceneManager::SetDeterministicLoads(true);

  int code = AppOptions::kExitOk;
  // A scene named in the options wins. Without one, a driver starts with no scene loaded and a
  // plain run starts in the boot scene.
  const std::string first = !options_.scene.empty() ? options_.scene : (driver_ ? std::string() : std::string(AppOptions::kBootScene));
  // An unknown scene skips the frames and the dump but still reaches the shutdown below, since the
  // set-up has already run.
  if (!first.empty() && !SceneManager::IsRegistered(first)) {
    std::string names;
    for (const auto& n : SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "usedcars: no scene is registered as \"%s\" (registered: %s)\n", first.c_str(), names.empty() ? "none" : names.c_str());
    code = AppOptions::kExitUsage;
  } else {
    if (!first.empty()) SceneManager::LoadScene(first);
    if (driver_) {
      // The driver runs its own frames and its result becomes the exit code; the frame limit is
      // not applied here.
      code = driver_(*this);
    } else if (options_.frames >= 0) {
      // With --frames 0 no frame runs, but a requested dump is still printed. A quit request ends
      // the loop early.
      for (int i = 0; i < options_.frames && !Application::quitRequested(); ++i) StepFrame();
    } else {
      while (!Application::quitRequested()) StepFrame();
    }
    // Names are the game's, but a bad byte must not end the run: replace it.
    if (options_.dump) std::cout << DumpScenes().dump(2, ' ', false, json::error_handler_t::replace) << std::endl;
  }
  AppSetup::Shutdown();
  return code;
}

// Roots already marked for destruction are left out, though they are still in the scene's list.
nlohmann::ordered_json HeadlessApp::DumpScenes() {
  json scenes = json::array();
  for (Scene* s : SceneManager::LoadedScenes()) {
    json objects = json::array();
    for (SceneObject* root : s->GetRootGameObjects())
      if (!root->destroyPending()) objects.push_back(ObjectJson(*root));
    scenes.push_back(json{{"name", s->name()}, {"objects", std::move(objects)}});
  }
  return json{{"activeScene", SceneManager::ActiveSceneName()},
              {"frame", Time::frameCount},
              {"time", FloatJson(Time::time)},
              {"scenes", std::move(scenes)}};
}

}  // namespace eng
