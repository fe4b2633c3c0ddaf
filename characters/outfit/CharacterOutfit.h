#pragma once
// The outfit of one fighter: the skin's outfit asset and its transformation look turned into
// pieces drawn by components of the outfit pool, rebuilt at every change of form level.
// Pieces that follow the level are drawn again for the new level, slots the level empties
// are cleared (a removal spares the piece ids it lists, now and on every redraw), pieces the
// level adds are put on and its forced colours applied. A skin without an outfit asset is a
// single-sprite fighter drawn by one component with an animation override; until the spawn
// completes every piece is translucent. The aura piece is drawn apart, in the character's
// essence colours (CharacterOutfitAura.cpp).
//
// Set-up order (the fighter's): Configure(layer); for a layered skin Configure(asset),
// Initialize(alignment, personality), Configure(); for a single-sprite skin
// ConfigureSingle(animation, false) and Initialize(...); last InitializeCustomOutfit. A level
// change calls OnTransformation() (layered) or ConfigureSingle(animation, true), then
// ConfigureAura(true).
//
// Invariant: a component is in at most one of outfitComponent and poolComponents; each of
// those is also in enabledComponent; a component given back to the pool is in none.

#include <memory>
#include <string>
#include <vector>

#include "characters/outfit/IOutfitHost.h"
#include "characters/outfit/OutfitComponent.h"
#include "data/Outfit.h"
#include "engine/core/Component.h"

class Database;
class OutfitDatabase;
class OutfitPooling;

// The aura as worn: piece, drawing component, current form and colour record.
struct CustomOutfitComponent {
  OutfitPieceRef BaseOutfitPiece;
  engine::Ref<::OutfitComponent> OutfitComponent;
  const ::OutfitPiece* OutfitPiece = nullptr;
  OutfitData OutfitParam;
  CustomOutfitComponent() = default;
  CustomOutfitComponent(::OutfitComponent* component, OutfitPieceRef piece,
                        const ::OutfitPiece* form, OutfitData param)
      : BaseOutfitPiece(std::move(piece)),
        OutfitComponent(component),
        OutfitPiece(form),
        OutfitParam(std::move(param)) {}
};

class CharacterOutfit : public engine::Component {
 public:
  using Components = std::vector<engine::Ref<OutfitComponent>>;

  engine::Ref<engine::Component> host;     // implements IOutfitHost
  engine::Ref<engine::GameObject> parent;  // where drawn pieces are attached
  engine::Ref<OutfitPooling> pool;         // empty: the scene's pool
  engine::Ref<Database> colors;            // the outfit colour list
  engine::Ref<OutfitDatabase> outfits;     // the piece database (auras)
  std::shared_ptr<const TransformationDatabase> looks;

  std::vector<OutfitData> characterOutfit;
  std::shared_ptr<const OutfitDataObject> outfitObject;
  std::vector<OutfitData> updateOutfits;
  std::vector<OutfitParams> removedOutfits;
  std::vector<OutfitData> insertedOutfits;
  Components outfitComponent, enabledComponent, poolComponents;
  const Transformation* transformation = nullptr;
  bool OnStart = true;
  bool forceRebuild = false;
  bool UsingLayer = false;
  int BaseLayer = 0, NetworkLayer = 0;

  // Aura.
  engine::Ref<::OutfitComponent> auraComponent;
  OutfitPieceRef auraProperty;
  std::vector<int> characterEssence;
  std::vector<CustomOutfitComponent> customComponents;

  const Components& EnabledComponent() const { return enabledComponent; }
  IOutfitHost* Host() const;

  void Configure(int layer);
  // Records the asset and collects the pieces redrawn at every level (from an empty list).
  void Configure(std::shared_ptr<const OutfitDataObject> asset);
  void Initialize(Alignment aligment, CharacterPersonality personality);
  void Configure();
  void ConfigureSingle(const std::string& animation, bool onTransformation);
  void OnTransformation();
  void OnCompleteSpawn();
  void Disable();

  ::OutfitComponent* FindOutfitComponent(OutfitType type, OutfitLayer layer) const;
  bool AlreadyEquipped(OutfitType type, OutfitLayer layer) const;
  const OutfitData* GetInsertedOutfit(OutfitType type, OutfitLayer layer) const;
  void CheckForRemoveOutfit(const std::vector<RemoveOutfit>& removeOutfitData);
  static bool AvoidRemove(const std::vector<int>& idsToIgnore, int id);

  void InitializeCustomOutfit(std::vector<int> essence, int auraId);
  void ConfigureAura(bool onTransformation);
  void OverrideCustomComponentColor(bool enable, const std::vector<int>& colorDatabase);
  CustomOutfitComponent* GetCustomComponent(OutfitType type);
  void EnableAura(bool arg);
  void ConfigureAuraSize(engine::Vector3 scale);

  // Gives back every component it holds to the pool, the aura included.
  void ReleaseAll();
  void OnDestroy() override { ReleaseAll(); }

 private:
  int Level() const;
  const TransformationSettings* Settings() const;
  OutfitPooling* Pool() const;
  engine::Transform* ParentTransform() const;
  // True when the level's rules empty the slot for this piece (its id not spared).
  bool RemovesPiece(const BaseOutfitPiece& piece) const;
  ::OutfitComponent* GetOutfitComponent(int childCount);
  void Release(::OutfitComponent* c);
  void ConfigureElement(bool forceUserChoiceOnFirstForm, const OutfitPiece& form,
                        ::OutfitComponent& component, const OutfitData& param);
  void OverrideColor(const OutfitPiece& form, ::OutfitComponent& component,
                     const std::vector<int>& colorDatabase);
  void RemovePreviousOutfit(OutfitType type, OutfitLayer layer);
  void ConfigureTransformationElement(const OutfitData& data);
  void RemoveTransformationOutfit();
  void InsertTranformationOutfit();
  void ConfigureOverrideColor();
  void DisablePoolOutfits();
  void ConfigureCustomComponentRenderer();
};
