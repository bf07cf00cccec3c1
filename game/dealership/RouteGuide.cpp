/*
 * Points the route line and the minimap by writing their ends and target, then switching their
 * objects on. Lead and MapOn hold the shared steps and skip missing pieces. ToBuyer changes the
 * line's ends alone.
 */
#include "game/dealership/RouteGuide.h"

#include "engine/core/SceneObject.h"
#include "game/world/GpsHandler.h"
#include "game/world/MapLookAtCamera.h"

namespace game {

namespace {

eng::Transform* Character(const RouteGuide::Parts& p) { return p.driver ? &p.driver->transform() : nullptr; }

void Lead(const RouteGuide::Parts& p, eng::Transform* from, const eng::Ref<eng::Transform>& to) {
  if (!p.line) return;
  p.line->From = from;
  p.line->Target = to;
  p.line->gameObject().SetActive(true);
}

}  // namespace

void RouteGuide::OnFoot(const Parts& p, bool listed) {
  Lead(p, Character(p), p.busStop);
  MapOn(p, Character(p));
  // While a car is listed the stop's object is hidden, though it stays the line's target.
  if (p.busStop) p.busStop->gameObject().SetActive(!listed);
}

void RouteGuide::CarHome(const Parts& p, eng::Transform* car) {
  Lead(p, car, p.home);
  MapOn(p, car);
  if (p.home) p.home->gameObject().SetActive(true);
}

void RouteGuide::MapOnDriver(const Parts& p) { MapOn(p, Character(p)); }

void RouteGuide::MapOn(const Parts& p, eng::Transform* target) {
  if (p.map) p.map->target = target;
  if (p.mapCamera) p.mapCamera->SetActive(true);
}

void RouteGuide::ToBuyer(const Parts& p) {
  // The line's object keeps its shown state here, unlike in Lead.
  if (!p.line) return;
  p.line->From = Character(p);
  p.line->Target = p.buyerSpot;
}

}  // namespace game
