/*
 * Draws a tree of the loaded scenes, where a click sets selection_, and a second window with
 * editors for the selected object's reflected fields. Values are read through the field getters on
 * each draw and written back only when a widget reports a change, so no copy has to be kept in
 * step.
 */
#include "engine/ui/UiInspector.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace eng {
namespace {

// The name must match too, since four numbers alone could mean something else. "olor" accepts both
// "color" and "normalColor".
bool LooksLikeColor(const std::string& field, const Value& v) {
  if (!v.IsList() || v.AsList().size() != 4) return false;
  for (const Value& e : v.AsList())
    if (!e.IsNumber()) return false;
  return field.find("olor") != std::string::npos;
}

std::string Describe(const Value& v) {
  if (v.IsObject()) return v.AsObject() ? "\"" + v.AsObject()->name() + "\"" : "none";
  if (v.IsComponent()) {
    Component* c = v.AsComponent();
    return c ? c->TypeName() + " on \"" + c->gameObject().name() + "\"" : "none";
  }
  return v.AsString();
}

// One reflected field: an editor for the simple types, text for the rest.
void DrawField(const FieldInfo& f, Component& c) {
  const Value v = f.get(&c);
  const char* label = f.name.c_str();
  // A field without a setter is read-only and shown greyed out.
  if (!f.set) {
    ImGui::TextDisabled("%s: %s", label, Describe(v).c_str());
    return;
  }
  // The editor follows the type the value holds now and writes the same type back, so an int never
  // turns into a float by being edited.
  if (const bool* b = std::get_if<bool>(&v.v)) {
    bool x = *b;
    if (ImGui::Checkbox(label, &x)) f.set(&c, Value(x));
  } else if (const int* i = std::get_if<int>(&v.v)) {
    int x = *i;
    if (ImGui::InputInt(label, &x)) f.set(&c, Value(x));
  } else if (const float* fl = std::get_if<float>(&v.v)) {
    float x = *fl;
    if (ImGui::DragFloat(label, &x, 0.05f)) f.set(&c, Value(x));
  } else if (const std::string* s = std::get_if<std::string>(&v.v)) {
    std::string x = *s;
    if (ImGui::InputText(label, &x)) f.set(&c, Value(x));
  } else if (const glm::vec3* p = std::get_if<glm::vec3>(&v.v)) {
    glm::vec3 x = *p;
    if (ImGui::DragFloat3(label, &x.x, 0.5f)) f.set(&c, Value(x));
  } else if (LooksLikeColor(f.name, v)) {
    const auto& l = v.AsList();
    float col[4] = {l[0].AsFloat(), l[1].AsFloat(), l[2].AsFloat(), l[3].AsFloat()};
    if (ImGui::ColorEdit4(label, col))
      f.set(&c, Value(Value::List{Value(col[0]), Value(col[1]), Value(col[2]), Value(col[3])}));
  } else {
    ImGui::Text("%s: %s", label, Describe(v).c_str());
  }
}

}  // namespace

void UiInspector::Draw() {
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(320, 520), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    for (Scene* s : SceneManager::LoadedScenes()) {
      // The scene's address is the ImGui id, so scenes of equal name stay apart. A closed node
      // pushes nothing, hence no TreePop on that path.
      if (!ImGui::TreeNodeEx(s, ImGuiTreeNodeFlags_DefaultOpen, "%s", s->name().c_str())) continue;
      for (SceneObject* r : s->GetRootGameObjects()) DrawTree(*r);
      ImGui::TreePop();
    }
  }
  // ImGui wants End for each Begin, even when Begin returns false for a collapsed window.
  ImGui::End();

  // Read after the tree is drawn, so a click there shows in the inspector in the same frame.
  SceneObject* o = selection_.get();
  if (!o) return;
  ImGui::SetNextWindowPos(ImVec2(340, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 520), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) DrawComponents(*o);
  ImGui::End();
}

void UiInspector::DrawTree(SceneObject& o) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selection_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyle().Colors[ImGuiCol_TextDisabled]);
  const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
  // Popped before the children are drawn: each object sets its own colour, and the push above
  // stays balanced even if the node is closed.
  if (!o.activeInHierarchy()) ImGui::PopStyleColor();
  if (ImGui::IsItemClicked()) selection_ = &o;
  if (!open) return;
  for (Transform* c : o.transform().children()) DrawTree(c->gameObject());
  ImGui::TreePop();
}

void UiInspector::DrawComponents(SceneObject& o) {
  bool active = o.activeSelf();
  if (ImGui::Checkbox("##active", &active)) o.SetActive(active);
  ImGui::SameLine();
  ImGui::Text("%s   tag %s   layer %d", o.name().c_str(), o.tag().c_str(), o.layer());
  int n = 0;
  for (const auto& up : o.components()) {
    Component& c = *up;
    // An object may hold several components of one type; the running number keeps their equal
    // labels from sharing an ImGui id.
    ImGui::PushID(n++);
    if (ImGui::CollapsingHeader(c.TypeName().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      // The transform gets no enabled switch, unlike the other components.
      if (&c != &o.transform()) {
        bool on = c.enabled();
        if (ImGui::Checkbox("enabled", &on)) c.SetEnabled(on);
      }
      // Goes from the component's own type up through its bases, so inherited fields come after
      // its own.
      for (const TypeInfo* t = c.typeInfo(); t; t = t->Base())
        for (const FieldInfo& f : t->fields) {
          // The field's address tells apart fields of the same name in a type and its base.
          ImGui::PushID(&f);
          DrawField(f, c);
          ImGui::PopID();
        }
    }
    ImGui::PopID();
  }
}

}  // namespace eng
