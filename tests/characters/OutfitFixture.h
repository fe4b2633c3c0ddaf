#pragma once
// A headless world with the outfit pool, a colour list of four schemes (red, green, blue,
// yellow: channel 1 the colour, channel 2 a darker one), pieces built in code and a host
// standing for the fighter, whose form level and look the tests set.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/outfit/CharacterOutfit.h"
#include "characters/outfit/Database.h"
#include "characters/outfit/OutfitDatabase.h"
#include "characters/outfit/OutfitPooling.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace outfit_test {

inline const ColorValue kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1},
    kYellow{1, 1, 0, 1}, kWhite{1, 1, 1, 1};

class Host : public engine::Component, public IOutfitHost {
 public:
  int level = 0;
  std::shared_ptr<const TransformationDatabase> looks;
  const Transformation* look = nullptr;
  bool aura = true, auraOverrided = false;
  int CurrentTransformation() const override { return level; }
  const TransformationSettings* CurrentSettings() const override {
    return look ? look->GetTransformationSettings(level) : nullptr;
  }
  bool AuraEnabled() const override { return aura; }
  bool IsAuraOverrided() const override { return auraOverrided; }
};

// A fragment of colour type `type` on colour channel `channel`, colour slot `slot`.
inline OutfitFragment Fragment(OverrideColorType type, int layer = 0,
                               OutfitLayer channel = OutfitLayer::layer1, int slot = 0) {
  OutfitFragment f;
  f.colorType = type;
  f.layer = layer;
  f.rendererLayer = channel;
  f.colorSlotIndex = slot;
  f.icon = "Outfit/Test/Fragment" + std::to_string(layer);
  return f;
}

// A piece with one form per level, each of the given fragments (a form per entry).
inline std::shared_ptr<MultipleOutfit> Piece(int id, OutfitType type,
                                             std::vector<std::vector<OutfitFragment>> forms,
                                             OutfitLayer layer = OutfitLayer::layer1) {
  auto p = std::make_shared<MultipleOutfit>();
  p->id = id;
  p->name = "piece" + std::to_string(id);
  p->outfitType = type;
  p->outfitLayer = layer;
  for (auto& fragments : forms) {
    OutfitPiece form;
    form.data = std::move(fragments);
    p->piece.push_back(form);
  }
  return p;
}

inline OutfitColor Scheme(ColorValue c) {
  OutfitColor scheme;
  scheme.data = {{OutfitLayer::layer1, c},
                 {OutfitLayer::layer2, ColorValue{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1}}};
  return scheme;
}

inline engine::Color C(ColorValue v) {
  return v.ToColor();
}

class OutfitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterOutfitTemplates(world);
    engine::World::BuildScope scope(world);
    pool = world.CreateObject("Pool")->AddComponent<OutfitPooling>();
    auto* locator = world.CreateObject("Locator");
    colors = locator->AddComponent<Database>();
    colors->colorDatabase = {Scheme(kRed), Scheme(kGreen), Scheme(kBlue), Scheme(kYellow)};
    outfits = locator->AddComponent<OutfitDatabase>();
    fighter = world.CreateObject("Fighter");
    host = fighter->AddComponent<Host>();
    outfit = fighter->AddComponent<CharacterOutfit>();
    outfit->host = host;
    outfit->colors = colors;
    outfit->outfits = outfits;
  }

  // Gives the host and the compositor a look of these level settings.
  void Look(std::vector<TransformationSettings> levels) {
    auto db = std::make_shared<TransformationDatabase>();
    Transformation t;
    t.settings = std::move(levels);
    db->database.push_back(t);
    looks = db;
    host->look = &db->database[0];
    outfit->looks = db;
  }

  // The drawn slots as "type:id" in drawing-list order.
  std::vector<std::string> Drawn() const {
    std::vector<std::string> out;
    for (auto& c : outfit->outfitComponent)
      out.push_back(OutfitTypeName(c->outfitType) + ":" + std::to_string(c->ItemId));
    return out;
  }
  engine::Color ChildColor(OutfitType type, size_t child = 0) const {
    OutfitComponent* c = outfit->FindOutfitComponent(type, OutfitLayer::layer1);
    return c && child < c->componentData.size() ? c->componentData[child]->spriteRenderer->color()
                                                : engine::Color{-1, -1, -1, -1};
  }

  engine::World world;
  OutfitPooling* pool = nullptr;
  Database* colors = nullptr;
  OutfitDatabase* outfits = nullptr;
  engine::GameObject* fighter = nullptr;
  Host* host = nullptr;
  CharacterOutfit* outfit = nullptr;
  std::shared_ptr<const TransformationDatabase> looks;
};

}  // namespace outfit_test
