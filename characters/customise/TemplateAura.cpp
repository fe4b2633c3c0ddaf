/*
 * Paints one row of the aura list and reports taps on it. Setup copies the record at its placement
 * and draws one of two states, unlocked with a select label or locked with its price; OnClick
 * passes that same copy on. A row can be set up again for another aura, so each state resets what
 * the other may have left.
 */
#include "characters/customise/TemplateAura.h"

#include "characters/CharacterHooks.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/UiSupport.h"

namespace {
std::shared_ptr<engine::Sprite> Load(engine::World& world, const std::string& path) {
  return path.empty() ? nullptr : world.resources().Load<engine::Sprite>(path);
}
}  // namespace

void TemplateAura::Setup(int nPlacement, const std::vector<EquipmentObject>& allData) {
  if (nPlacement < 0 || size_t(nPlacement) >= allData.size()) return;
  placement = nPlacement;
  data = allData[size_t(nPlacement)];
  // The progress keys come from the list; a row outside a TemplateAuraManager keeps those it has.
  if (auto* list = GetComponentInParent<TemplateAuraManager>()) keys = list->keys;
  engine::World& world = gameObject()->world();
  const BaseOutfitPiece* piece = data.Equipment.Get();
  if (!piece) return;
  if (name_text) name_text->SetText(engine::EscapeRichText(Hooks().Translate(piece->name)));
  if (icon_image) icon_image->SetSprite(Load(world, piece->icon));
  // Undoes the tint left by an equipped aura shown here before; a background this row never tinted
  // keeps its own colour.
  if (colorChanged && background_image) background_image->color = engine::Color::White();
  colorChanged = false;
  if (data.Unlocked) {
    if (button_currency_image) button_currency_image->color.a = 0;
    if (button_currency_text) button_currency_text->SetText(Hooks().Translate("select"));
    if (button && button->targetGraphic)
      if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get()))
        image->SetSprite(unlockedIcon);
    if (data.Equipped && background_image) {
      background_image->color = engine::Color{0.35f, 0.55f, 1, 1};
      colorChanged = true;
    }
    return;
  }
  const PurchaseSettings& price = piece->purchaseSettings;
  if (button_currency_image) {
    button_currency_image->SetSprite(
        Load(world, world.Service<CharacterHooks>().MoneyIcon(price.moneyType)));
    button_currency_image->color.a = 1;
  }
  if (button && button->targetGraphic)
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.Get()))
      image->SetSprite(lockedIcon);
  std::string text = std::to_string(price.value);
  // An aura priced at 5 adverts with 2 watched reads 2/5; other prices show the number alone, as
  // does an advert price without keys.
  if (price.moneyType == DinheiroType::Advertsing && keys)
    text = std::to_string(keys->ReadStep(piece->id, data.CharacterId)) + "/" + text;
  if (button_currency_text) button_currency_text->SetText(text);
}

void TemplateAura::OnClick() {
  if (onClickEvent) {
    // Run from a copy, so that a handler that sets up this row again and replaces onClickEvent
    // does not destroy the function being run.
    Click run = onClickEvent;
    run(data, placement);
  }
}

void TemplateAuraManager::Update() {
  if (Hooks().developerKeys &&
      gameObject()->world().Service<engine::Input>().GetKeyDown(engine::KeyCode::Space))
    Init();
}
