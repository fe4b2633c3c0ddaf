#pragma once
// The records of layered outfits: pieces (hair, clothes, aura ...) made of sprite fragments,
// the outfit of a skin, the colour schemes, and the transformation looks that say, for every
// form level of an alignment and personality, which pieces are removed, which are inserted
// and which colours are forced. Read-only at run time.
//
// A piece fills a slot named by its (type, layer) pair; `OutfitLayer` also names the colour
// channels inside a piece. Pieces are assets of their own, referred to by resource path, so
// the database, the skins and the looks share one copy of each. Its kinds (SingleOutfit,
// MultipleOutfit) are registered for JSON by RegisterDataKinds.

#include <memory>
#include <string>
#include <vector>

#include "data/CharacterStyle.h"
#include "data/Money.h"
#include "data/Values.h"
#include "engine/core/AssetRef.h"

enum class OutfitType {
  body = 1,
  hair,
  cloth,
  legs,
  boots,
  arm_band_right,
  belt,
  eye,
  arm_band_left,
  gloves,
  aura,
  fur,
  tail,
  horn,
  head,
  mask,
  swordCover
};
enum class OutfitLayer { layer1 = 1, layer2, layer3, layer4, layer5, layer6 };
enum class OverrideColorType {
  None = 0,
  UserChoice = 1,
  Transformation = 2,
  OtherIndex = 4,
  Ignore = 5,
  OptionalColor = 6
};
enum class TransformationOutfitOptions { ForceUserChoice = 0, AlternativeIndex = 1 };

// The member name of a type as saved keys write it ("aura"); the number for a value that is
// no member.
std::string OutfitTypeName(OutfitType type);

struct OutfitColorParam {
  OutfitLayer rendererLayer = OutfitLayer::layer1;
  ColorValue color;
  template <class V>
  void Fields(V& v) {
    v("rendererLayer", rendererLayer);
    v("color", color);
  }
};

// A colour scheme: one colour per colour channel.
struct OutfitColor {
  std::vector<OutfitColorParam> data;
  // The colour of the first entry of that channel; opaque white when there is none.
  ColorValue GetColorByIndex(OutfitLayer layer) const;
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

// One drawn part of a piece.
struct OutfitFragment {
  std::string icon;   // sprite path: the picture in menu previews
  int layer = 0;      // order within its band
  int baseIndex = 0;  // drawing band: sprite order = layer + baseIndex * 1000
  Vec2Value offset;
  OverrideColorType colorType = OverrideColorType::None;
  CustomRectData rectData;  // placement of the preview picture
  int colorSlotIndex = 0;   // which colour index of the owner applies
  bool useCustomRendererOrder = false;
  OutfitLayer rendererLayer = OutfitLayer::layer1;  // colour channel
  template <class V>
  void Fields(V& v) {
    v("icon", icon);
    v("layer", layer);
    v("baseIndex", baseIndex);
    v("offset", offset);
    v("colorType", colorType);
    v("rectData", rectData);
    v("colorSlotIndex", colorSlotIndex);
    v("useCustomRendererOrder", useCustomRendererOrder);
    v("rendererLayer", rendererLayer);
  }
};

// What a piece draws at one form level.
struct OutfitPiece {
  std::vector<OutfitFragment> data;
  std::string animator;  // controller path: animates the fragments
  float alpha = 0.4f;    // opacity while the fighter is still in its spawn look
  const std::vector<OutfitFragment>& FragmentData() const { return data; }
  template <class V>
  void Fields(V& v) {
    v("data", data);
    v("animator", animator);
    v("alpha", alpha);
  }
};

// A piece of outfit; its kinds say what it draws at each form level.
struct BaseOutfitPiece {
  int id = 0;  // within its type
  std::string name;
  std::string icon;  // sprite path
  int colorSlot = 0;
  OutfitType outfitType = OutfitType::body;
  OutfitLayer outfitLayer = OutfitLayer::layer1;
  bool forceUserChoiceOnFirstForm = false;
  bool updateOnTransformation = false;
  ::PurchaseSettings purchaseSettings;
  OutfitColor optionalColor;

  virtual ~BaseOutfitPiece() = default;
  // The form drawn at a level; null (logged) when the piece has none for it.
  virtual const OutfitPiece* Get(int level) const;
  OutfitType Type() const { return outfitType; }
  OutfitLayer Layer() const { return outfitLayer; }
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("icon", icon);
    v("colorSlot", colorSlot);
    v("outfitType", outfitType);
    v("outfitLayer", outfitLayer);
    v("forceUserChoiceOnFirstForm", forceUserChoiceOnFirstForm);
    v("updateOnTransformation", updateOnTransformation);
    v("purchaseSettings", purchaseSettings);
    v("optionalColor", optionalColor);
  }
};

// The same form at every level.
struct SingleOutfit : BaseOutfitPiece {
  OutfitPiece piece;
  const OutfitPiece* Get(int) const override { return &piece; }
  template <class V>
  void Fields(V& v) {
    BaseOutfitPiece::Fields(v);
    v("piece", piece);
  }
};

// One form per level, unclamped.
struct MultipleOutfit : BaseOutfitPiece {
  std::vector<OutfitPiece> piece;
  const OutfitPiece* Get(int level) const override;
  template <class V>
  void Fields(V& v) {
    BaseOutfitPiece::Fields(v);
    v("piece", piece);
  }
};

using OutfitPieceRef = engine::AssetRef<BaseOutfitPiece>;

// One worn piece with its colour indices (one per colour slot, into the colour list).
struct OutfitData {
  OutfitPieceRef piece;
  std::vector<int> colorDatabase;
  OutfitData() = default;
  OutfitData(OutfitPieceRef nPiece, std::vector<int> colors)
      : piece(std::move(nPiece)), colorDatabase(std::move(colors)) {}
  const BaseOutfitPiece* Piece() const { return piece.Get(); }
  // The colour index of a slot; -1 (logged) outside the list.
  int GetColorIndex(int index) const;
  // The piece's form at a level; null without a piece or a form.
  const OutfitPiece* GetOufit(int level) const;
  template <class V>
  void Fields(V& v) {
    v("piece", piece);
    v("colorDatabase", colorDatabase);
  }
};

// The outfit of a skin.
struct OutfitDataObject {
  std::vector<OutfitData> data;
  // The first entry whose piece has both that type and that layer, or null.
  const OutfitData* GetOufit(OutfitType type, OutfitLayer layer) const;
  template <class V>
  void Fields(V& v) {
    v("data", data);
  }
};

// A slot emptied by a removal rule.
struct OutfitParams {
  OutfitLayer outfitLayer = OutfitLayer::layer1;
  OutfitType outfitType = OutfitType::body;
  OutfitParams() = default;
  OutfitParams(OutfitLayer layer, OutfitType type) : outfitLayer(layer), outfitType(type) {}
};

struct TransformationOutfitSettings {
  OutfitType type = OutfitType::body;
  bool forceUserChoice = false;
  TransformationOutfitOptions options = TransformationOutfitOptions::ForceUserChoice;
  int index = 0;  // colour-list index used with AlternativeIndex
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("forceUserChoice", forceUserChoice);
    v("options", options);
    v("index", index);
  }
};

struct RemoveOutfit {
  OutfitLayer outfitLayer = OutfitLayer::layer1;
  OutfitType outfitType = OutfitType::body;
  std::vector<int> ignoreId;  // piece ids the rule spares
  template <class V>
  void Fields(V& v) {
    v("outfitLayer", outfitLayer);
    v("outfitType", outfitType);
    v("ignoreId", ignoreId);
  }
};

// A piece put on at a level; its type and layer are expected to equal the piece's.
struct InsertOutfit {
  OutfitLayer outfitLayer = OutfitLayer::layer1;
  OutfitType outfitType = OutfitType::body;
  std::vector<int> colorDatabase;
  OutfitPieceRef piece;
  template <class V>
  void Fields(V& v) {
    v("outfitLayer", outfitLayer);
    v("outfitType", outfitType);
    v("colorDatabase", colorDatabase);
    v("piece", piece);
  }
};

struct TransformationOverrideColor {
  OutfitType Type = OutfitType::body;
  OutfitLayer Layer = OutfitLayer::layer1;
  OutfitLayer RendererLayer = OutfitLayer::layer1;
  ColorValue Color;
  template <class V>
  void Fields(V& v) {
    v("Type", Type);
    v("Layer", Layer);
    v("RendererLayer", RendererLayer);
    v("Color", Color);
  }
};

// The rules of one form level.
struct TransformationSettings {
  OutfitColor color;  // the level's colours for fragments of colour type Transformation
  std::vector<TransformationOutfitSettings> outfitSettings;
  std::vector<RemoveOutfit> removeOutfitData;
  std::vector<InsertOutfit> insertOutfitData;
  std::vector<TransformationOverrideColor> overrideColorData;

  bool WillRemoveOufit(OutfitType outfitType, OutfitLayer outfitLayer) const;
  bool WillInsertOutfit(OutfitType outfitType, OutfitLayer outfitLayer) const;
  const TransformationOutfitSettings* GetSettings(OutfitType type) const;
  bool ForceUserChoice(OutfitType type) const;
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("outfitSettings", outfitSettings);
    v("removeOutfitData", removeOutfitData);
    v("insertOutfitData", insertOutfitData);
    v("overrideColorData", overrideColorData);
  }
};

// The look of one alignment and personality: element i of settings is form level i.
struct Transformation {
  ::Alignment alignment = ::Alignment::Good;
  CharacterPersonality personality = CharacterPersonality::Blue;
  std::vector<TransformationSettings> settings;
  // The settings of a level; level 0's past the end; null (logged) for a negative level or
  // a look without levels.
  const TransformationSettings* GetTransformationSettings(int index) const;
  template <class V>
  void Fields(V& v) {
    v("alignment", alignment);
    v("personality", personality);
    v("settings", settings);
  }
};

// Every look, found by alignment and personality.
struct TransformationDatabase {
  std::vector<Transformation> database;
  // The first look with both, or null.
  const Transformation* GetTransformation(::Alignment alignment,
                                          CharacterPersonality personality) const;
  template <class V>
  void Fields(V& v) {
    v("database", database);
  }
};

// The pieces of one type (the nested record `Database` of the piece database).
struct OutfitGroup {
  OutfitType type = OutfitType::body;
  std::vector<OutfitPieceRef> data;
  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("data", data);
  }
};
