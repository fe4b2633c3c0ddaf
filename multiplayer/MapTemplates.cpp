/*
 * Registers a builder function for each sample map under its resource path. The builders share one
 * layout, a floor and two walls below a root object, and pass in only the root's name and the
 * ground picture. The measurements are relative to the root, so moving it moves the whole map.
 */
#include "multiplayer/MapTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/FighterEnums.h"

namespace {

// The layout of a sample map, in world units around the map object.
constexpr float kGroundWidth = 28;
constexpr float kWallHeight = 30;

engine::GameObject* BuildMap(engine::World& world, const char* name, const char* ground) {
  engine::GameObject* root = world.CreateObject(name);
  engine::GameObject* floor = world.CreateObject("Ground", root->transform());
  floor->SetLayer(FighterLayer::kGround);
  // The floor is 1 unit high and centred half a unit down, which puts its top surface at the
  // root's height, y = 0.
  floor->transform()->SetLocalPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({kGroundWidth, 1});
  auto* picture = floor->AddComponent<engine::SpriteRenderer>();
  picture->SetSprite(world.resources().Load<engine::Sprite>(ground));
  picture->SetSortingOrder(-50);
  for (float side : {-1.f, 1.f}) {
    engine::GameObject* wall = world.CreateObject("Wall", root->transform());
    wall->SetLayer(FighterLayer::kGround);
    // A wall is 1 unit wide, so the extra half unit sets its inner face flush with the floor's
    // end: 28 / 2 + 0.5 = 14.5 for the centre, 14 for the face. Half the height as y makes it rise
    // from 0 to 30.
    wall->transform()->SetLocalPosition({side * (kGroundWidth / 2 + 0.5f), kWallHeight / 2, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({1, kWallHeight});
  }
  return root;
}

}  // namespace

void RegisterMapTemplates(engine::World& world) {
  world.templates().Register(
      "Maps/Plains", [](engine::World& w) { return BuildMap(w, "Plains", "Maps/PlainsGround"); });
  world.templates().Register(
      "Maps/Ruins", [](engine::World& w) { return BuildMap(w, "Ruins", "Maps/RuinsGround"); });
}
