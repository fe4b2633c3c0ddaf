#pragma once
// The layered preview of a skin in menus: one picture per outfit fragment, built from the
// skin's outfit and the transformation look of a chosen form level, from scratch on every
// request, reusing hidden pictures in creation order.
//
// It differs from the fighter's compositor on purpose: an inserted piece is drawn beside a
// base piece of its slot (the fighter only recolours the base piece); fragments of colour
// type None and OptionalColor show the player's colour; forced colours match the fragment's
// colour channel as well as the slot. A skin whose look is missing shows an empty preview.

#include <memory>
#include <string>
#include <vector>

#include "characters/outfit/OutfitComponentUI.h"
#include "data/Outfit.h"
#include "engine/core/Component.h"

class Database;

namespace engine {
class RectTransform;
}

inline constexpr const char* kOutfitPreviewImage = "UI/Outfit/PreviewImage";

class OutfitUIPooling : public engine::Component {
 public:
  std::vector<engine::Ref<OutfitComponentUI>> componentData;  // every picture made
  std::string templatePath = kOutfitPreviewImage;
  engine::Ref<engine::RectTransform> targetParent;
  const Transformation* transformation = nullptr;
  bool Initialized = false;
  std::vector<engine::Ref<OutfitComponentUI>> referenceData;  // in drawing order
  engine::Ref<Database> colors;
  std::shared_ptr<const TransformationDatabase> looks;

  void Configure(const std::vector<OutfitData>& characterOutfit, Alignment aligment,
                 int currentTransformation, CharacterPersonality personality);
  // false: not initialised and every picture hidden; true: nothing.
  void Enable(bool arg);
  void ResetComponent();
  OutfitComponentUI* Pool();
  OutfitComponentUI* Create();
  void InsertTransformationOutfit(const TransformationSettings& settings,
                                  std::vector<OutfitData>& targetData) const;
  void RemoveTransformationOutfit(const TransformationSettings& settings);
  void OrderData();
  void ConfigureOverrideColor(const std::vector<TransformationOverrideColor>& data);
  static bool AvoidRemove(const std::vector<int>& idsToIgnore, int id);
};

// Registers the preview picture template (again is harmless).
void RegisterOutfitPreviewTemplates(engine::World& world);
