#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SceneObject;

// Work a scene asks for while it loads (geometry, nav-mesh bake). It runs on
// the loader's worker thread during an asynchronous load and reports 0..1.
using LoadJob = std::function<void(const std::function<void(float)>& progress)>;

// A loaded scene: owns its scene objects, in creation order.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  std::vector<SceneObject*> GetRootGameObjects() const;
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
  bool isLive() const { return live_; }

  // Builders add load work; a job runs before the scene goes live. A job may
  // not touch scene objects: it prepares data the builder's `onReady` applies.
  void AddLoadJob(LoadJob job, std::function<void()> onReady = nullptr);

  // Moves an object and its descendants into another scene.
  static void MoveSubtree(SceneObject* root, Scene* to);

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Lifecycle;
  std::unique_ptr<SceneObject> Take(SceneObject* o);
  void Adopt(std::unique_ptr<SceneObject> o);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  bool live_ = false;
  struct Job {
    LoadJob run;
    std::function<void()> onReady;
  };
  std::vector<Job> jobs_;

 public:
  const std::vector<Job>& jobs() const { return jobs_; }
  void ClearJobs() { jobs_.clear(); }
};

}  // namespace eng
