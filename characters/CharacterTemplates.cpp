/*
 * Builds the character screens' widgets in code. Register ties the three builders here to their
 * resource paths, along with the outfit templates, and AddCharacterStrip and
 * AddConfigurationScreens then assemble page parts partly by instantiating such templates. A
 * builder returns an object without a parent, its component fields already pointing at the images,
 * texts and buttons made for it. Click listeners hold a Ref to their component and test it before
 * use. The row size constants are shared between the builders and the scroll window, so both sides
 * agree on how much room a row takes.
 */
#include "characters/CharacterTemplates.h"

#include "characters/Inventory.h"
#include "characters/PlayerInfo.h"
#include "characters/customise/AuraMenu.h"
#include "characters/customise/CharacterConfiguration.h"
#include "characters/customise/NicknameColorMenu.h"
#include "characters/customise/TemplateAura.h"
#include "characters/customise/TemplateColor.h"
#include "characters/outfit/OutfitDatabase.h"
#include "characters/outfit/OutfitPooling.h"
#include "characters/outfit/OutfitUIPooling.h"
#include "characters/selection/CharacterBox.h"
#include "characters/selection/CharacterListControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace charactertemplates {
namespace {

// A small plain-coloured sprite (the button looks of the aura rows).
std::shared_ptr<Sprite> Swatch(Color32 c) {
  // Every call makes its own texture, so each aura row built carries two of them, one for each
  // lock state.
  auto texture = std::make_shared<Texture2D>(4, 4);
  texture->Fill(c);
  return Sprite::Create(texture, {0, 0, 4, 4});
}

// The row's width is fixed for the layout by equal minimum and preferred values, and the height is
// left open. The root image is the white frame, and the panel, icon, texts and button are laid
// over it.
GameObject* BuildAuraRow(World&) {
  RectTransform* r = CreateUiObject("AuraRow", nullptr);
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->minWidthValue = le->preferredWidthValue = kAuraRowWidth;
  auto* row = r->gameObject()->AddComponent<TemplateAura>();
  row->horizontal = true;
  row->background_image = r->gameObject()->AddComponent<Image>();
  row->background_image->color = Color::White();
  Image* inner = uibuild::Stretch("Panel", r)->gameObject()->AddComponent<Image>();
  inner->color = Color{0.16f, 0.18f, 0.26f, 1};
  // Six units smaller than the row both ways, so the white background stays visible around the
  // panel as a border.
  inner->rectTransform()->SetSizeDelta({-6, -6});
  inner->raycastTarget = false;
  row->icon_image = uibuild::Picture("Icon", r, {72, 72}, {0, 40});
  row->icon_image->raycastTarget = false;
  row->name_text = uibuild::Label("Name", r, {110, 22}, {0, -14}, 14);
  Text* caption = nullptr;
  // The price icon and the button side by side inside the row's frame.
  Button* b = uibuild::CaptionButton("Button", r, {80, 30}, {14, -52}, &caption);
  caption->fontSize = 13;
  row->button = b;
  row->button_currency_text = caption;
  row->button_currency_image = uibuild::Picture("Currency", r, {22, 22}, {-40, -52});
  row->button_currency_image->raycastTarget = false;
  row->unlockedIcon = Swatch({60, 170, 90, 255});
  row->lockedIcon = Swatch({110, 110, 125, 255});
  Ref<TemplateAura> self(row);
  b->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

// The opposite of the aura row: here the height is fixed and the width left open. The whole row is
// the button, with the background as its target graphic, so the label stretched over it must not
// take the pointer.
GameObject* BuildColorRow(World&) {
  RectTransform* r = CreateUiObject("ColorRow", nullptr);
  auto* le = r->gameObject()->AddComponent<LayoutElement>();
  le->minHeightValue = le->preferredHeightValue = kColorRowHeight;
  auto* row = r->gameObject()->AddComponent<TemplateColor>();
  Image* bg = r->gameObject()->AddComponent<Image>();
  bg->color = Color{0.16f, 0.18f, 0.26f, 1};
  Button* b = r->gameObject()->AddComponent<Button>();
  b->targetGraphic = bg;
  Text* t = uibuild::Stretch("Text", r)->gameObject()->AddComponent<Text>();
  t->alignment = TextAnchor::MiddleCenter;
  t->fontSize = 16;
  t->raycastTarget = false;
  t->SetText("Nickname");
  row->color_Text = t;
  Ref<TemplateColor> self(row);
  b->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  return r->gameObject();
}

// Has a fixed size and no layout element. The button gets no listener here, unlike those of the
// two rows; AddCharacterStrip handles portrait clicks through the strip's onBoxClick.
GameObject* BuildCharacterBox(World&) {
  RectTransform* r = CreateUiObject("CharacterBox", nullptr);
  r->SetSizeDelta({84, 96});
  auto* box = r->gameObject()->AddComponent<CharacterBox>();
  box->background_image = r->gameObject()->AddComponent<Image>();
  box->background_image->color = Color{1, 1, 1, 1};
  Button* b = r->gameObject()->AddComponent<Button>();
  b->targetGraphic = box->background_image;
  box->image_content = uibuild::Picture("Face", r, {64, 64}, {0, 10});
  box->image_content->raycastTarget = false;
  box->content_text = uibuild::Label("Name", r, {84, 18}, {0, -38}, 13);
  box->content_text->color = Color{0.1f, 0.1f, 0.15f, 1};
  return r->gameObject();
}

}  // namespace

// Must run before AddCharacterStrip, which skips the name sizing of a box that could not be
// instantiated. The scroll window's template that AddConfigurationScreens asks for is not among
// those registered by name here.
void Register(World& world) {
  Templates& t = world.templates();
  t.Register(kAuraRow, &BuildAuraRow);
  t.Register(kColorRow, &BuildColorRow);
  t.Register(kCharacterBox, &BuildCharacterBox);
  RegisterOutfitTemplates(world);
  RegisterOutfitPreviewTemplates(world);
}

// Both buttons must exist, as they are used unchecked. Each call adds listeners to them, so a
// button passed for two strips would step both.
CharacterListControl* AddCharacterStrip(World& world, RectTransform* parent, Vector2 size,
                                        Vector2 pos, Button* back, Button* next, float scale) {
  RectTransform* rect = uibuild::Rect("Strip", parent, size, pos);
  rect->transform()->SetLocalScale({scale, scale, 1});
  auto* strip = rect->gameObject()->AddComponent<CharacterListControl>();
  strip->direction = Direction::Horizontal;
  strip->controlMode = ControlMode::Button;
  strip->boxGapFactor = 5.2f;
  for (int i = 0; i < 5; ++i) {
    GameObject* box = world.templates().Instantiate(kCharacterBox, rect->transform());
    // The names keep the size they were made at, however small the strip is drawn.
    Text* name = box ? box->GetComponent<CharacterBox>()->content_text.Get() : nullptr;
    // Only a scale between 0 and 1 needs correcting, and leaving out 0 also avoids a division by
    // it. At scale 0.5 the name's font size 13 becomes 26 and its 84 by 18 box 168 by 36, which
    // the strip's own scale brings back to 13 and 84 by 18 on screen. At larger scales the names
    // grow with the strip.
    if (!name || scale <= 0 || scale >= 1) continue;
    name->fontSize /= scale;
    name->rectTransform()->SetSizeDelta(name->rectTransform()->sizeDelta() / scale);
  }
  Ref<CharacterListControl> self(strip);
  // The arrows step as the page's arrows do: ">" brings the next character, "<" the previous.
  back->onClick.AddPersistentListener([self] {
    if (self) self->MoveOneUnitUp();
  });
  next->onClick.AddPersistentListener([self] {
    if (self) self->MoveOneUnitDown();
  });
  // A portrait clicked slides to the centre, and the page shows its character.
  strip->onBoxClick.AddListener([self](int contentID) {
    if (self) self->CentreOn(contentID);
  });
  strip->controlButtons = {back, next};
  return strip;
}

// Puts both windows and the grid's configuration on one object, and the two windows share a single
// scroll window. When that cannot be instantiated, the rest is still built, with a null scroll in
// the windows and in the result.
ConfigurationScreens AddConfigurationScreens(World& world, Transform* parent,
                                             MultipleSquareWindow* grid, Component* store,
                                             const ConfigurationServices& services) {
  ConfigurationScreens screens;
  GameObject* scrollObject =
      world.templates().Instantiate(uitemplates::kDynamicScrollWindow, parent);
  auto* scroll = screens.scroll =
      scrollObject ? scrollObject->GetComponent<DynamicScrollWindow>() : nullptr;
  if (scroll) {
    // The size given is the one along which the rows follow each other: the width for aura rows,
    // which are horizontal, and the height for colour rows. It must match the builder's layout
    // element, hence the shared constants.
    scroll->AddTemplate<TemplateAura>(kAuraRow, kAuraRowWidth);
    scroll->AddTemplate<TemplateColor>(kColorRow, kColorRowHeight);
  }
  GameObject* object = world.CreateObject("CharacterConfiguration", parent);
  auto* aura = screens.aura = object->AddComponent<AuraMenu>();
  aura->dynamicScrollWindow = scroll;
  aura->windowWidth = 230;
  aura->store = store;
  aura->outfits = services.outfits;
  aura->inventory = services.inventory;
  aura->configuration = services.configuration;
  auto* colours = screens.colours = object->AddComponent<NicknameColorMenu>();
  colours->dynamicScrollWindow = scroll;
  colours->windowWidth = 260;
  colours->playerInfo = services.playerInfo;
  colours->others = services.others;
  colours->message = services.message;
  auto* configuration = screens.configuration = object->AddComponent<CharacterConfiguration>();
  configuration->_auraMenu = aura;
  configuration->_nicknameColor = colours;
  configuration->iconGrid = grid;
  // The grid's cells, each inside a clear margin so that neighbours read apart.
  auto cell = std::make_shared<Texture2D>(32, 16);
  cell->Fill({255, 255, 255, 255});
  // Clears the top and bottom pixel rows, then the left and right columns, leaving 30 by 14 opaque
  // white pixels of the 32 by 16. The corners are cleared twice, which changes nothing.
  for (int x = 0; x < 32; ++x)
    for (int y : {0, 15}) cell->SetPixel(x, y, {0, 0, 0, 0});
  for (int y = 0; y < 16; ++y)
    for (int x : {0, 31}) cell->SetPixel(x, y, {0, 0, 0, 0});
  configuration->backgroundIcon = Sprite::Create(cell, {0, 0, 32, 16});
  return screens;
}

}  // namespace charactertemplates
