#include "multiplayer/arena/MapTemplates.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "fighter/FighterEnums.h"

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

namespace {

struct Block {
  const char* sprite;  // after the map's name, under "Maps/"
  Rect area;           // world units, lower-left corner
};

struct Scenery {
  const char* name;
  std::vector<Block> blocks;
};

// The lower-left corner and size of every piece; the ground's top is at y = 0. The walls stand
// at x = ±15; the ground reaches past them as far as the camera sees from its limits.
const Scenery kMaps[] = {
    {"Plains",
     {{"Ground", {-20, -3, 40, 3}},
      {"Platform", {-7, 1.6f, 4, 0.35f}},
      {"Platform", {3, 1.6f, 4, 0.35f}},
      {"Platform", {-2, 3.2f, 4, 0.35f}}}},
    {"Ruins",
     {{"Ground", {-20, -3, 40, 3}},
      {"Pillar", {-9, 0, 1, 2.4f}},
      {"Pillar", {8, 0, 1, 2.4f}},
      {"Platform", {-5, 2, 3, 0.35f}},
      {"Platform", {2, 2, 3, 0.35f}}}},
};

constexpr int kSceneryOrder = -10;

// A solid piece of scenery on the ground layer, its picture stretched over area.
GameObject* Piece(engine::World& world, GameObject* root, const std::string& sprite, Rect area) {
  GameObject* piece = world.CreateObject(sprite, root->transform());
  piece->transform()->SetLocalPosition({area.x + area.width / 2, area.y + area.height / 2, 0});
  auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
  renderer->SetSortingOrder(kSceneryOrder);
  if (auto image = world.resources().Load<engine::Sprite>(sprite)) {
    renderer->SetSprite(image);
    Vector2 size = image->size();
    if (size.x > 0 && size.y > 0)
      piece->transform()->SetLocalScale({area.width / size.x, area.height / size.y, 1});
  }
  piece->SetLayer(FighterLayer::kGround);
  piece->SetTag("Ground");
  auto* box = piece->AddComponent<engine::BoxCollider2D>();
  const engine::Vector3 scale = piece->transform()->localScale();
  box->SetSize({area.width / scale.x, area.height / scale.y});
  return piece;
}

// An invisible solid area on a layer.
void Zone(engine::World& world, GameObject* root, const char* name, Rect area, int layer) {
  GameObject* zone = world.CreateObject(name, root->transform());
  zone->SetLayer(layer);
  zone->transform()->SetLocalPosition({area.x + area.width / 2, area.y + area.height / 2, 0});
  zone->AddComponent<engine::BoxCollider2D>()->SetSize({area.width, area.height});
}

GameObject* Build(engine::World& world, const Scenery& map) {
  const std::string prefix = std::string("Maps/") + map.name;
  GameObject* root = world.CreateObject(std::string("Map ") + map.name);
  for (const Block& b : map.blocks) Piece(world, root, prefix + b.sprite, b.area);
  Zone(world, root, "Wall", {-16, 0, 1, 14}, FighterLayer::kGround);
  Zone(world, root, "Wall", {15, 0, 1, 14}, FighterLayer::kGround);
  Zone(world, root, "Death zone", {-40, -12, 80, 2}, FighterLayer::kDeathZone);
  return root;
}

}  // namespace

void RegisterMapTemplates(engine::World& world) {
  for (const Scenery& map : kMaps)
    world.templates().Register(std::string("Maps/") + map.name,
                               [&map](engine::World& w) { return Build(w, map); });
}
