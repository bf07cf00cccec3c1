#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class SceneObject;
}

namespace game {

class LevelManager;
class typewriterUI_v2;

// How a career level plays its LevelManager sequence. Where the level would
// put out its one passenger point, the sequence starts instead (Begin): each
// pickup checkpoint gets a passenger of its own waiting, each drop the
// passenger of the pickup before it, and the route line leads to the first
// checkpoint. Only the checkpoint driven to takes the car (the others keep
// their volumes and rings off, so one passed on the way does nothing). When
// the car has reached it (the point switches itself off as the passenger
// boards or leaves) the route moves on once, and a pickup types its
// passenger's line into the bubble. Each checkpoint completes a task of the
// level and pays as one, except the last: its drop-off ends the level as the
// other career levels end, story and all.
//
// A checkpoint pays once. The store keeps how many checkpoints of the
// unfinished level have been paid ("ScriptedStopsPaid" + level), written the
// moment the ride controller pays; a reload (restart, leaving and coming
// back, an advert's restart) goes on from the first checkpoint not paid,
// with the passenger of a drop already aboard. The level's end clears it,
// so a level played again later starts from its beginning.
class ScriptedLevel : public eng::Component {
 public:
  static inline eng::Ref<ScriptedLevel> Instance;
  static constexpr float kLineSeconds = 6.f;  // s a pickup line stays up once typed

  eng::Ref<LevelManager> levelManager;
  eng::Ref<eng::SceneObject> bubble;       // the pickup line's bubble
  eng::Ref<typewriterUI_v2> bubbleTyping;  // types into the bubble's label
  std::vector<eng::Ref<eng::SceneObject>> passengersFemale;  // waiting at the pickups, in turn with
  std::vector<eng::Ref<eng::SceneObject>> passengersMale;    // ... these
  int level = 0;          // the career level index the sequence belongs to
  int target = -1;        // the checkpoint driven to now; -1 none
  int awaitingPay = -1;   // the checkpoint reached whose payout has not come yet; -1 none
  bool running = false;

  // The hooks of the ride's own flow; each does nothing (false) without a sequence.
  // The level's passenger point is due: starts the sequence instead.
  static bool Begin();
  // The ride controller has just paid a task or the level.
  static void StepPaid();
  // A passenger reached their drop position: true when that was a stop
  // before the last (a task of the level, completed here), false when the
  // level ends as usual.
  static bool DropOff();

  // The store key of `level`'s progress.
  static std::string PaidKey(int level);
  // Where a sequence of `count` checkpoints goes on with `paid` of them paid
  // (a record out of range starts afresh).
  static int ResumeAt(int paid, int count) { return paid > 0 && paid < count ? paid : 0; }

  // Starts the sequence where the store says the level stands.
  void Run();
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Cast(int from);
  void Seat(eng::SceneObject* passenger);
  void Arm(int index, bool on);
  void Reached(int index);
  void RouteOn();
  void Say(const std::string& line);
  eng::RoutineHandle lineOff_;
};

}  // namespace game
