/*
 * Fills lists and grids of slots from entries and turns a clicked slot back into an index into
 * those entries. The assortment list makes slots from a template as it needs them and reuses them
 * later, while the choice grid draws one page at a time into a fixed set of cells. Both count
 * pages from 1, so an entry's index is the slot's index plus the slots of the pages before. The
 * menus add a title, opening and closing animations and callbacks, and most widget references may
 * be left empty.
 */
#include "ui/ChoiceMenus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/platform/PageOpener.h"
#include "engine/render/Sprite.h"
#include "ui/UiSupport.h"

namespace {
// The picture of an entry: one sprite, or the sprite at value of a sheet; null when the
// picture cannot be read (a placeholder counts as unreadable here).
SpritePtr LoadSingle(const ResourcePath& p) {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w || p.path.empty()) return nullptr;
  SpritePtr s;
  if (p.multipleData) {
    auto sheet = w->resources().Load<engine::SpriteSheet>(p.path);
    s = sheet ? sheet->At(p.value) : nullptr;
  } else {
    s = w->resources().Load<engine::Sprite>(p.path);
  }
  if (s && s->isPlaceholder()) s = nullptr;
  if (!s)
    engine::log::Warning(engine::log::Cat("assortment picture '", p.path, "' could not be loaded"));
  return s;
}
}  // namespace

// ---- assortment

void AssortmentSlot::Configure(const IAssortmentData& d, SpritePtr icon, bool enableButton) {
  if (_ui.Description_text) _ui.Description_text->SetText(Hooks().Translate(d.Name()));
  if (_ui.Icon_image) {
    // The colour is chosen before the icon is moved away on the next line; alpha 0 hides the image
    // when there is no picture.
    _ui.Icon_image->color = icon ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    SetSprite(_ui.Icon_image.Get(), std::move(icon));
  }
  // The flag shows or hides the whole slot, not just its button.
  SetShown(gameObject(), enableButton);
}

void AssortmentSlot::Reset() {
  if (_ui.Description_text) _ui.Description_text->SetText("");
  if (_ui.Icon_image) {
    SetSprite(_ui.Icon_image.Get(), nullptr);
    _ui.Icon_image->color = engine::Color{1, 1, 1, 0};
  }
  SetShown(gameObject(), false);
}

void AssortmentSlot::OnButtonEvent() {
  if (!onClickEvent) {
    engine::log::Info("null Event");
    return;
  }
  onClickEvent(index);
}

// Slots are added until there is one per entry and are never removed; surplus ones are reset and
// hidden. A slot keeps the handler it was made with. When called through BaseAssortment that
// handler still reaches the newest callback, because SelectSlot reads onSelectEvent at the time of
// the click.
void BaseAssortmentUI::Configure(const std::vector<const IAssortmentData*>& data,
                                 std::function<void(int)> click) {
  engine::World& w = gameObject()->world();
  while (slotData.size() < data.size()) {
    engine::GameObject* made =
        w.templates().Instantiate(scrollElement, parent ? parent->transform() : transform());
    auto* slot = made ? made->GetComponent<AssortmentSlot>() : nullptr;
    if (!slot) {
      engine::log::Error(
          engine::log::Cat("assortment slot template '", scrollElement, "' is missing"));
      // Without a new slot the list would not grow and the loop would never end; the slots made so
      // far are still filled below.
      break;
    }
    slot->onClickEvent = click;
    slot->index = int(slotData.size());
    slotData.emplace_back(slot);
  }
  for (size_t i = 0; i < slotData.size(); ++i) {
    AssortmentSlot* slot = slotData[i].Get();
    if (!slot) continue;
    if (i < data.size() && data[i])
      slot->Configure(*data[i], LoadSingle(data[i]->GetResourcePath()), EnableButton);
    else
      slot->Reset();
  }
}

void BaseAssortment::Configure(std::vector<const IAssortmentData*> nData,
                               std::function<void(int)> nOnSelect) {
  data = std::move(nData);
  onSelectEvent = std::move(nOnSelect);
  totalDataCount = int(data.size());
  if (!_ui) return;
  // Without a select callback the slots stay hidden, since the view passes this flag to each slot
  // it fills.
  _ui->EnableButton = static_cast<bool>(onSelectEvent);
  // The handler is stored in the slots and may run after this component is gone, so it tests a Ref
  // instead of holding a bare pointer.
  engine::Ref<BaseAssortment> self(this);
  _ui->Configure(data, [self](int id) {
    if (self) self->SelectSlot(id);
  });
}

void BaseAssortment::SelectSlot(int id) {
  int slots = _ui ? int(_ui->slotData.size()) : 0;
  // With 6 slots on page 2, slot 1 reports 1 + 6 * 1 = 7; on page 1 nothing is added.
  if (onSelectEvent) onSelectEvent(id + slots * (index - 1));
}

void AssortmentMenu::Configure(const std::string& tittle, Action nOnClose) {
  OverrideTittle(tittle);
  onCloseEvent = std::move(nOnClose);
}

void AssortmentMenu::OverrideTittle(const std::string& tittle) {
  if (tittle_text) tittle_text->SetText(Hooks().Translate(tittle));
}

// The callback is handed to the animation; without one it is dropped and never called.
void AssortmentMenu::Open(Action onEvent) {
  if (_animation) _animation->ExternalOpen(animationParam, std::move(onEvent));
}

void AssortmentMenu::Close(Action onEvent) {
  if (_animation) _animation->ExternalClose(animationParam, std::move(onEvent));
}

void AssortmentMenu::InputClose() {
  if (onCloseEvent) onCloseEvent();
}

// ---- choice grid

void ChoiceSlot::Init(const ISlot& item) {
  UpdateIcon(item.Icon());
  UpdateDescription(item.Description());
}

void ChoiceSlot::UpdateIcon(SpritePtr sprite) {
  if (icon) SetSprite(icon.Get(), std::move(sprite));
}

void ChoiceSlot::UpdateDescription(const std::string& text) {
  if (description) description->SetText(Hooks().Translate(text));
}

void ChoiceSlot::Enable(SpritePtr backgroundIcon) {
  // A slot already in use returns here, so drawing a page again does not switch back on a button
  // that EnableButtons(false) turned off. Clear or Disable lets the full set-up run again.
  if (initialized) return;
  if (icon) icon->color = engine::Color::White();
  if (!ignoreBackground && background) SetSprite(background.Get(), std::move(backgroundIcon));
  if (button) button->SetInteractable(true);
  initialized = true;
}

void ChoiceSlot::Disable(SpritePtr backgroundIcon) {
  if (icon) icon->color = engine::Color{1, 1, 1, 0};
  if (!ignoreBackground && background) SetSprite(background.Get(), std::move(backgroundIcon));
  if (button) button->SetInteractable(false);
  UpdateDescription("");
  initialized = false;
}

void ChoiceSlot::Enable(bool flag) {
  // A cell without an entry stays off even when the whole grid is switched on.
  if (button) button->SetInteractable(flag && initialized);
}

// Clearing the used slots first lets DrawPage enable them afresh. The page number is kept, so a
// caller wanting the first page calls ResetIndex beforehand.
void ChoiceMotor::Configure(std::vector<const ISlot*> nData, std::function<void(int)> nOnSelect) {
  if (initialized) {
    for (auto& s : ui.slotData)
      if (s && s->initialized) s->Clear();
  }
  initialized = true;
  data = std::move(nData);
  onSelect = std::move(nOnSelect);
  dataCount = int(data.size());
  // With 6 cells, 6 entries leave the button off and 7 turn it on.
  if (ui.changeButton) ui.changeButton->SetInteractable(CellCount() < dataCount);
  engine::Ref<ChoiceMotor> self(this);
  onUpdateUI = [self] {
    if (self) self->DrawPage();
  };
  onUpdateUI();
}

void ChoiceMotor::DrawPage() {
  int cells = CellCount();
  std::vector<const ISlot*> page;
  for (int i = 0; i < cells; ++i) {
    // With 6 cells, page 2 and 8 entries, k runs from 6 to 11; entries 6 and 7 fill the first two
    // cells and the other four are disabled.
    int k = i + cells * (dataIndex - 1);
    if (k >= 0 && k < dataCount) page.push_back(data[size_t(k)]);
  }
  for (int i = 0; i < cells; ++i) {
    ChoiceSlot* s = ui.slotData[size_t(i)].Get();
    if (!s) continue;
    // Null entries keep their place in the page, so a cell's index still matches its entry.
    if (i < int(page.size()) && page[size_t(i)]) {
      const ISlot& item = *page[size_t(i)];
      if (item.Icon()) {
        s->Init(item);
      } else {
        // An entry without a picture of its own shows the common enabled picture.
        s->UpdateIcon(ui.enableIcon);
        s->UpdateDescription(item.Description());
      }
      s->Enable(ui.enableIcon);
    } else {
      s->Disable(ui.disableIcon);
    }
  }
}

void ChoiceMotor::SelectSlot(int id) {
  if (onSelect) onSelect(id + CellCount() * (dataIndex - 1));
}

void ChoiceMotor::ChangeSlot(bool) {
  // With 8 entries in 6 cells, page 1 goes to 2 (6 < 8) and page 2 back to 1. Exactly 12 entries
  // also wrap after page 2, so no empty page appears.
  dataIndex = dataIndex * CellCount() < dataCount ? dataIndex + 1 : 1;
  DrawPage();
}

void ChoiceMotor::EnableButtons(bool flag) {
  if (ui.changeButton) ui.changeButton->SetInteractable(flag && dataCount > CellCount());
  for (auto& s : ui.slotData)
    if (s) s->Enable(flag);
}

void ChoiceMotor::UpdateSingle(const ISlot& item, int index) {
  int cells = CellCount();
  if (cells == 0) return;
  // Turns an index over all entries into a cell: with 6 cells, 8 gives 2 and -1 gives 5. The check
  // above keeps the modulo from dividing by zero.
  int i = ((index % cells) + cells) % cells;
  if (ChoiceSlot* s = ui.slotData[size_t(i)].Get()) s->Init(item);
}

void ChoiceMotor::Apply() {
  if (onApply) onApply();
}

void ChoiceMotor::Close() {
  if (onClose) onClose();
}

void ChoiceMenu::Configure(const IChoiceMenuData& d) {
  menuOnApply = d.OnApply();
  menuOnClose = d.OnClose();
  // A button can be pressed only when its action exists. OverrideApplyEvent leaves this state
  // alone, so EnableApplyButton must follow when it should change.
  if (_ui.applyButton) _ui.applyButton->SetInteractable(static_cast<bool>(menuOnApply));
  if (_ui.closeButton) _ui.closeButton->SetInteractable(static_cast<bool>(menuOnClose));
}

void ChoiceMenu::OverrideApplyEvent(Action action) {
  menuOnApply = std::move(action);
}

void ChoiceMenu::ConfigureTittle(const std::string& tittle) {
  if (_ui.tittle_text) _ui.tittle_text->SetText(Hooks().Translate(tittle));
}

void ChoiceMenu::EnableApplyButton(bool b) {
  if (_ui.applyButton) _ui.applyButton->SetInteractable(b);
}

void ChoiceMenu::Open(Action onOpen) {
  if (_animation) _animation->ExternalOpen(windowParam, std::move(onOpen));
}

void ChoiceMenu::Close(Action onCloseAction) {
  if (_animation) _animation->ExternalClose(windowParam, std::move(onCloseAction));
}

// Runs the menu's own action, not the motor's onApply. The method is not virtual, so a call
// through a ChoiceMotor reference reaches the other one.
void ChoiceMenu::Apply() {
  if (menuOnApply) menuOnApply();
}

void ChoiceMenu::Close() {
  if (menuOnClose) menuOnClose();
}

// ---- widgets

void BasicButton::Configure(const std::string& message, Action clickEvent) {
  if (buttonText) buttonText->SetText(Hooks().Translate(message));
  if (!button) return;
  if (clickEvent) {
    // Removing the old listeners makes a second Configure replace the action; otherwise one click
    // would run both.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(clickEvent));
    button->SetInteractable(true);
  } else {
    button->SetInteractable(false);
  }
}

void BasicButton::Enable(bool b) {
  if (button) button->SetInteractable(b);
}

bool LinkManager::OpenUrl(const std::string& url) {
  return gameObject()->world().Service<engine::PageOpener>().OpenURL(url);
}

// The value reaches the mask as given, with no clamping here.
void SliderComponent::UpdateValue(float value) {
  if (mask) mask->SetFillAmount(value);
}
