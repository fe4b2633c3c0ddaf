/*
 * Rebuilds a menu preview from an outfit list and a form level. Configure hides the old pictures,
 * adds the level's inserted pieces to a copy of the list, and gives each fragment a pooled picture
 * with its colour. Only then does it apply the removal rules, the drawing order and the forced
 * colours, which all work on the finished pictures. A picture's Initialized flag marks it as
 * taken, and hidden pictures stay in componentData for the next request.
 */
#include "characters/outfit/OutfitUIPooling.h"

#include <algorithm>

#include "characters/outfit/Database.h"
#include "characters/outfit/OutfitColors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lg = engine::log;

void RegisterOutfitPreviewTemplates(engine::World& world) {
  world.templates().Register(kOutfitPreviewImage, [](engine::World& w) {
    engine::RectTransform* r = engine::CreateUiObject("OutfitPreviewImage", nullptr);
    auto* ui = r->gameObject()->AddComponent<OutfitComponentUI>();
    ui->rect = r;
    ui->icon_image = r->gameObject()->AddComponent<engine::Image>();
    // The pictures are for show only and must not catch pointer input meant for other controls.
    ui->icon_image->raycastTarget = false;
    (void)w;
    return r->gameObject();
  });
}

void OutfitUIPooling::Configure(const std::vector<OutfitData>& characterOutfit, Alignment aligment,
                                int currentTransformation, CharacterPersonality personality) {
  const int level = currentTransformation;
  transformation = looks ? looks->GetTransformation(aligment, personality) : nullptr;
  const TransformationSettings* s =
      transformation ? transformation->GetTransformationSettings(level) : nullptr;
  // Frees the pictures of the previous request so that Pool can hand them out again from the first
  // one on.
  if (Initialized) ResetComponent();
  if (!s) {
    lg::Warning(lg::Cat("outfit preview: no look for alignment ", int(aligment),
                        " and personality ", int(personality), "; nothing is shown"));
    ResetComponent();
    Initialized = false;
    return;
  }
  Initialized = true;
  // Inserted pieces go into this copy, so the caller's outfit stays unchanged.
  std::vector<OutfitData> list = characterOutfit;
  InsertTransformationOutfit(*s, list);
  engine::Transform* parent = targetParent ? targetParent->transform() : transform();
  for (const OutfitData& d : list) {
    const BaseOutfitPiece* p = d.Piece();
    const OutfitPiece* form = p ? p->Get(level) : nullptr;
    // An entry without a piece, or whose piece has no form for this level, adds no picture.
    if (!form) continue;
    for (const OutfitFragment& f : form->data) {
      OutfitComponentUI* image = Pool();
      if (!image) return;
      // Marks the picture as taken before the next Pool call, which would otherwise return the
      // same one.
      image->EnableComponent(true);
      image->ConfigureRect(f.rectData);
      image->SetParent(parent);
      // At level 0 a piece with forceUserChoiceOnFirstForm keeps the player's colour even on
      // Transformation fragments; at other levels the flag has no effect.
      bool levelColour = (level != 0 || !p->forceUserChoiceOnFirstForm) &&
                         f.colorType == OverrideColorType::Transformation;
      ColorValue c =
          levelColour ? LevelColor(f, d, *s, colors.Get()) : UserColor(f, d, colors.Get());
      image->Configure(p->id, f, c.ToColor(), p->outfitType, p->outfitLayer, f.rendererLayer);
    }
  }
  // Removal runs after the inserted pieces are drawn, so a rule can hide those as well as worn
  // ones.
  RemoveTransformationOutfit(*s);
  OrderData();
  // Comes last because Configure on each picture has already written its normal colour, which this
  // must replace.
  ConfigureOverrideColor(s->overrideColorData);
}

void OutfitUIPooling::Enable(bool arg) {
  // Showing again needs a new Configure call, since hiding releases the pictures.
  if (arg) return;
  Initialized = false;
  ResetComponent();
}

void OutfitUIPooling::ResetComponent() {
  for (auto& image : componentData)
    if (image) image->EnableComponent(false);
}

OutfitComponentUI* OutfitUIPooling::Pool() {
  for (auto& image : componentData)
    if (image && !image->Initialized) return image.Get();
  return Create();
}

OutfitComponentUI* OutfitUIPooling::Create() {
  engine::GameObject* made = gameObject()->world().templates().Instantiate(
      templatePath, targetParent ? targetParent->transform() : transform());
  OutfitComponentUI* image = made ? made->GetComponent<OutfitComponentUI>() : nullptr;
  if (!image) {
    lg::Error(lg::Cat("outfit preview: template '", templatePath, "' is missing"));
    if (made) gameObject()->world().Destroy(made);
    return nullptr;
  }
  // The new picture is not yet marked as taken; the caller does that with EnableComponent.
  componentData.emplace_back(image);
  return image;
}

void OutfitUIPooling::InsertTransformationOutfit(const TransformationSettings& settings,
                                                 std::vector<OutfitData>& targetData) const {
  for (const InsertOutfit& rule : settings.insertOutfitData)
    targetData.emplace_back(rule.piece, rule.colorDatabase);
}

void OutfitUIPooling::RemoveTransformationOutfit(const TransformationSettings& settings) {
  for (size_t r = settings.removeOutfitData.size(); r-- > 0;) {
    const RemoveOutfit& rule = settings.removeOutfitData[r];
    for (size_t i = componentData.size(); i-- > 0;) {
      OutfitComponentUI* image = componentData[i].Get();
      // A picture is hidden only when type and layer both match and its piece id is not on the
      // rule's ignore list.
      if (image && image->Initialized && image->Type == rule.outfitType &&
          image->Layer == rule.outfitLayer && !AvoidRemove(rule.ignoreId, image->Id))
        image->EnableComponent(false);
    }
  }
}

void OutfitUIPooling::OrderData() {
  referenceData.clear();
  for (auto& image : componentData)
    if (image) referenceData.push_back(image);
  // Stability keeps equal keys in creation order: keys 15, 1015, 15 come out as first, third,
  // second. Hidden pictures are sorted along with the rest.
  std::stable_sort(referenceData.begin(), referenceData.end(),
                   [](const auto& a, const auto& b) { return a->Relevance < b->Relevance; });
  // Each call moves one picture to the end, so walking upwards leaves the highest key as the last
  // sibling.
  for (auto& image : referenceData) image->transform()->SetAsLastSibling();
}

void OutfitUIPooling::ConfigureOverrideColor(const std::vector<TransformationOverrideColor>& data) {
  // If two entries name the same type, layer and channel, the later one wins. Hidden pictures may
  // be tinted too, but Configure sets their colour again on reuse.
  for (const TransformationOverrideColor& o : data)
    for (auto& image : componentData)
      if (image && image->Type == o.Type && image->Layer == o.Layer &&
          image->RendererLayer == o.RendererLayer)
        image->OverrideColor(o.Color.ToColor());
}

bool OutfitUIPooling::AvoidRemove(const std::vector<int>& idsToIgnore, int id) {
  return std::find(idsToIgnore.begin(), idsToIgnore.end(), id) != idsToIgnore.end();
}
