// Look-ups by type go through the type index instead of walking the scenes;
// they must answer exactly as the walk did, through everything that happens to
// objects: a derived type found as its base, scene order (kept-alive scene
// first), inactive and pending objects, destroyed components, copies, moves
// between scenes, a scene being loaded and a load cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"

using namespace eng;
using coretest::Fresh;
using coretest::Frames;

namespace {

struct Marker : Component {
  int id = 0;
};
struct Special : Marker {};
struct Other : Component {};

// The walk the index replaced: the loaded scenes, objects in creation order.
std::vector<Marker*> Walk(bool includeInactive) {
  std::vector<Marker*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& o : s->objects())
      if (!o->destroyPending() && (includeInactive || o->activeInHierarchy()))
        for (Marker* m : o->GetComponents<Marker>()) out.push_back(m);
  return out;
}

// The same walk by registered type name, as the scenario tools look types up.
std::vector<Component*> WalkByName(const std::string& typeName) {
  std::vector<Component*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& o : s->objects())
      if (!o->destroyPending())
        for (Component* c : o->GetComponents<Component>())
          if (c->typeInfo() && c->typeInfo()->IsA(typeName)) out.push_back(c);
  return out;
}

void ExpectSameAsWalk(const char* step) {
  SCOPED_TRACE(step);
  for (bool inactive : {false, true}) {
    const std::vector<Marker*> walk = Walk(inactive);
    EXPECT_EQ(SceneObject::FindObjectsOfType<Marker>(inactive), walk);
    EXPECT_EQ(SceneObject::FindObjectOfType<Marker>(inactive), walk.empty() ? nullptr : walk.front());
  }
  for (const char* name : {"Marker", "Special", "Transform"})
    EXPECT_EQ(SceneObject::FindComponentsOfTypeName(name), WalkByName(name)) << name;
}

Marker* Add(SceneObject* o, int id, bool special = false) {
  Marker* m = special ? o->AddComponent<Special>() : o->AddComponent<Marker>();
  m->id = id;
  return m;
}

}  // namespace

ENG_REFLECTION(Marker) { t.Field("id", &Marker::id); }
ENG_REFLECTION(Special) { t.Base<Marker>(); }
// Registered as a folder's list would, so the look-up by type name knows them.
const bool kRegistered = [] {
  Register_Marker();
  Register_Special();
  return true;
}();

TEST(TypeIndex, AnswersAsTheWalkOfTheScenesWould) {
  Fresh f;
  SceneObject* a = SceneObject::Create("a");
  Add(a, 1);
  a->AddComponent<Other>();
  Add(a, 2, true);  // a derived type, second on its object
  SceneObject* b = SceneObject::Create("b");
  Add(b, 3, true);
  SceneObject* c = SceneObject::Create("c", b);
  Add(c, 4);
  ExpectSameAsWalk("built");
  ASSERT_EQ(SceneObject::FindObjectsOfType<Marker>().size(), 4u);
  EXPECT_EQ(SceneObject::FindObjectsOfType<Special>().size(), 2u);

  b->SetActive(false);
  ExpectSameAsWalk("subtree switched off");
  a->GetComponent<Marker>()->SetEnabled(false);  // a disabled component is still found
  ExpectSameAsWalk("component disabled");
  b->SetActive(true);

  // Re-parenting does not change scene order; a copy is created last.
  a->transform().SetParent(&c->transform(), false);
  SceneObject::Instantiate(*b);
  ExpectSameAsWalk("re-parented and copied");

  SceneObject::Destroy(c->GetComponent<Marker>());
  ExpectSameAsWalk("component destroy queued");
  Frames(1);
  ExpectSameAsWalk("component destroyed");
  SceneObject::Destroy(b);
  ExpectSameAsWalk("object destroy queued");
  Frames(1);
  ExpectSameAsWalk("object destroyed");

  // Kept alive: that scene comes first.
  SceneObject* keeper = SceneObject::Create("keeper");
  Add(keeper, 5);
  SceneObject::DontDestroyOnLoad(keeper);
  Add(SceneObject::Create("late"), 6);
  ExpectSameAsWalk("one kept alive");
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>()->id, 5);
}

TEST(TypeIndex, ScenesLoadingOrCancelledAreNotSeen) {
  Fresh f;
  SceneManager::Register("TypeIndexA", [](Scene& s) { Add(s.CreateObject("inA"), 10); });
  SceneManager::Register("TypeIndexB", [](Scene& s) { Add(s.CreateObject("inB"), 20); });
  Add(SceneObject::Create("here"), 1);
  SceneManager::SetDeterministicLoads(true);
  auto op = SceneManager::LoadSceneAsync("TypeIndexA");
  Frames(1);  // the new scene is built, not yet live
  ExpectSameAsWalk("while loading");
  EXPECT_EQ(SceneObject::FindObjectsOfType<Marker>().size(), 1u);

  SceneManager::LoadScene("TypeIndexB");  // cancels the load: its scene is freed without hooks
  Frames(1);
  ExpectSameAsWalk("load cancelled, another scene live");
  ASSERT_EQ(SceneObject::FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(SceneObject::FindObjectOfType<Marker>()->id, 20);
  SceneManager::SetDeterministicLoads(false);
}

namespace {
// The name and tag walks the index replaced.
SceneObject* WalkFind(bool byTag, const std::string& key) {
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& o : s->objects())
      if (o->activeInHierarchy() && !o->destroyPending() && (byTag ? o->tag() : o->name()) == key) return o.get();
  return nullptr;
}
std::vector<SceneObject*> WalkTagged(const std::string& tag, bool includeInactive = false) {
  std::vector<SceneObject*> out;
  for (Scene* s : SceneManager::LoadedScenes())
    for (const auto& o : s->objects())
      if ((includeInactive || o->activeInHierarchy()) && !o->destroyPending() && o->tag() == tag) out.push_back(o.get());
  return out;
}
void ExpectNamesAsWalk(const char* step) {
  SCOPED_TRACE(step);
  for (const char* key : {"x", "y", "Player", "Untagged"}) {
    EXPECT_EQ(SceneObject::Find(key), WalkFind(false, key)) << key;
    EXPECT_EQ(SceneObject::FindWithTag(key), WalkFind(true, key)) << key;
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag(key), WalkTagged(key)) << key;
    EXPECT_EQ(SceneObject::FindAllTagged(key), WalkTagged(key, true)) << key;
  }
}
}  // namespace

TEST(NameIndex, FindByNameAndTagAnswerAsTheWalkWould) {
  Fresh f;
  SceneObject* x1 = SceneObject::Create("x");
  SceneObject* x2 = SceneObject::Create("x");
  SceneObject* y = SceneObject::Create("y", x2);
  y->SetTag("Player");
  x1->SetTag("Player");
  ExpectNamesAsWalk("built");
  EXPECT_EQ(SceneObject::Find("x"), x1);

  x1->SetActive(false);
  ExpectNamesAsWalk("first switched off");
  x1->SetActive(true);
  x1->SetName("y");  // renamed: no longer an x, now the first y
  x2->SetTag("Untagged");
  ExpectNamesAsWalk("renamed and re-tagged");
  EXPECT_EQ(SceneObject::Find("y"), x1);

  SceneObject::Instantiate(*x2);  // "x(Clone)", its child a second tagged y
  SceneObject::Destroy(x1);
  ExpectNamesAsWalk("copied, one pending");
  Frames(1);
  ExpectNamesAsWalk("destroyed");

  SceneObject* kept = SceneObject::Create("x");
  kept->SetTag("Player");
  SceneObject::DontDestroyOnLoad(kept);
  ExpectNamesAsWalk("one kept alive");
  EXPECT_EQ(SceneObject::Find("x"), kept);
  EXPECT_EQ(SceneObject::FindGameObjectsWithTag("Player").front(), kept);
}
