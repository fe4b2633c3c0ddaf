/*
 * Fills a shared browse screen and routes its buttons to whoever opened it. An opening method
 * starts the screen change first, then enables the buttons, writes the titles and replaces the
 * handlers; the caller supplies icon, texts and price through the setters. SelectionMenu picks the
 * text for the current language and hands plain strings to SelectionMenuUI, which translates them
 * and writes them to the widgets. Missing widgets are skipped one by one, so a screen may leave
 * some out.
 */
#include "ui/SelectionMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/UiSupport.h"

using engine::Button;

void SelectionMenuUI::ManageButtons(bool interactable) {
  for (Button* b : {rightButton.Get(), leftButton.Get(), closeButton.Get(), confirmButton.Get()})
    if (b) b->SetInteractable(interactable);
}

void SelectionMenuUI::UpdateInfo(const TittleParam* param) {
  if (tittle) tittle->SetText(Hooks().Translate(param ? param->tittle : ""));
  if (subTittle) subTittle->SetText(Hooks().Translate(param ? param->description : ""));
}

void SelectionMenuUI::ConfigureChangeButtons(std::function<void(bool)> change) {
  for (bool right : {true, false}) {
    Button* b = right ? rightButton.Get() : leftButton.Get();
    if (!b) continue;
    // AddListener adds to what is there, so without this a press would run the earlier handler as
    // well. An empty change leaves the arrow with no handler.
    b->onClick.RemoveAllListeners();
    if (change) b->onClick.AddListener([change, right] { change(right); });
  }
}

void SelectionMenuUI::ConfigureConfirmButton(Action confirm) {
  if (!confirmButton) return;
  confirmButton->onClick.RemoveAllListeners();
  if (confirm) confirmButton->onClick.AddListener(std::move(confirm));
}

void SelectionMenuUI::ConfigureCloseButton(Action close) {
  if (!closeButton) return;
  closeButton->onClick.RemoveAllListeners();
  if (close) closeButton->onClick.AddListener(std::move(close));
}

// Shares the coin text and image with SetShopProperty, so the later call of the two decides what
// they show. Null hides both.
void SelectionMenuUI::SetMoneyInfo(const MoneyInfo* info) {
  SetShown(coinText.Get(), info != nullptr);
  SetShown(coinImg.Get(), info != nullptr);
  if (!info) return;
  if (coinText) coinText->SetText(std::to_string(info->value));
  if (coinImg) SetSprite(coinImg.Get(), info->icon);
}

void SelectionMenuUI::SetShopProperty(const ShopProperty* property, SpritePtr icon) {
  SetShown(coinText.Get(), property != nullptr);
  SetShown(coinImg.Get(), property != nullptr);
  if (!property) return;
  if (coinText) coinText->SetText(std::to_string(property->value));
  if (coinImg) SetSprite(coinImg.Get(), std::move(icon));
}

void SelectionMenuUI::SetValue(const std::string* message) {
  SetShown(valueText.Get(), message != nullptr);
  if (message && valueText) valueText->SetText(*message);
}

void SelectionMenuUI::UpdateSubTittle(const std::string& t) {
  if (subTittle) subTittle->SetText(Hooks().Translate(t));
}

void SelectionMenuUI::UpdateDescription(const std::string& t) {
  if (description) description->SetText(Hooks().Translate(t));
}

void SelectionMenuUI::ChangeIcon(SpritePtr icon) {
  if (iconImg) SetSprite(iconImg.Get(), std::move(icon));
}

void SelectionMenuUI::UpdateConfirmButtonText(const std::string& t) {
  if (confirmButtonText) confirmButtonText->SetText(Hooks().Translate(t));
}

void SelectionMenuUI::UpdateColor(engine::Color c) {
  if (iconImg) iconImg->color = c;
}

// ManageButtons sets this button too, and opening the screen enables all four, so a caller that
// wants confirm disabled has to call this afterwards.
void SelectionMenuUI::InteractableConfirmButton(bool b) {
  if (confirmButton) confirmButton->SetInteractable(b);
}

// ---- screen

int SelectionMenu::LanguageId() const {
  return Hooks().LanguageIndex();
}

// An entry has no price or optional value, so moneyInfo and optionalValue keep their defaults. The
// sprite is looked up again on each call.
SelectionObject SelectionEntry::ToObject() const {
  SelectionObject o;
  o.id = id;
  o.tittle = tittle;
  o.description = description;
  o.icon = LoadSprite(icon);
  return o;
}

void SelectionMenu::ShowTittles(const TittleOptions& options) {
  if (!_ui) return;
  int lang = LanguageId();
  const TittleParam* p = options.GetParam(lang);
  // Titles that lack the current language are logged and shown in language 0. If that is missing
  // too, UpdateInfo receives null and uses empty texts.
  if (!p) {
    engine::log::Warning(engine::log::Cat("selection titles have no language ", lang, " (",
                                          options.param.size(), " given)"));
    p = options.GetParam(0);
  }
  _ui->UpdateInfo(p);
}

void SelectionMenu::Configure(ISelection* selection) {
  if (!selection || !_ui) return;
  _ui->ManageButtons(true);
  ShowTittles(selection->Options());
  // The handlers check that the caller still lives when it is a world object.
  engine::Ref<engine::Object> alive(dynamic_cast<engine::Object*>(selection));
  // The cast gives null for a selection that is not a world object. tracked remembers this,
  // because an empty Ref alone would look the same as a caller that has been destroyed. An
  // untracked selection is called without a check, so it has to outlive the handlers.
  bool tracked = static_cast<bool>(alive);
  auto live = [alive, tracked] { return !tracked || static_cast<bool>(alive); };
  _ui->ConfigureChangeButtons([selection, live](bool right) {
    if (live()) selection->ChangeEvent(right);
  });
  _ui->ConfigureConfirmButton([selection, live] {
    if (live()) selection->SelectEvent();
  });
  _ui->ConfigureCloseButton([selection, live] {
    if (live()) selection->BackEvent();
  });
  lastSelectId = selection->Id();
}

void SelectionMenu::OpenSelection(ISelection* selection) {
  OpenScreen(0, nullptr);
  Configure(selection);
}

void SelectionMenu::ChangeFromSelection(ISelection* selection, MenuAnimationParams fromMenu) {
  ChangeFromScreen(std::move(fromMenu), 0);
  Configure(selection);
}

void SelectionMenu::ChangeToSelection(ISelection* selection, MenuAnimationParams fromMenu) {
  ChangeToScreen(std::move(fromMenu), 0);
  Configure(selection);
}

// For callers without an ISelection. The handlers are stored as given, with no test that their
// owner still lives, so they have to guard whatever they capture. A set fromMenu makes this a
// change from that menu; otherwise the screen opens directly.
void SelectionMenu::OpenAndClose(int selectId, Action confirmEvent,
                                 std::function<void(bool)> changeEvent,
                                 const TittleOptions& options, Action backEvent,
                                 MenuAnimationParams fromMenu) {
  if (fromMenu.IsSet())
    ChangeFromScreen(std::move(fromMenu), 0);
  else
    OpenScreen(0, nullptr);
  if (!_ui) return;
  _ui->ManageButtons(true);
  ShowTittles(options);
  _ui->ConfigureChangeButtons(std::move(changeEvent));
  _ui->ConfigureConfirmButton(std::move(confirmEvent));
  _ui->ConfigureCloseButton(std::move(backEvent));
  lastSelectId = selectId;
}

void SelectionMenu::CloseAndOpen(MenuAnimationParams fromMenu, int fromMenuIndex) {
  ChangeToScreen(std::move(fromMenu), fromMenuIndex);
}

void SelectionMenu::Close(Action closeEvent) {
  CloseScreen(std::move(closeEvent));
}

// Leaves price, value text and icon tint alone; a caller whose items differ in these has to set or
// hide them for each item.
void SelectionMenu::UpdateInterface(const ISelectionObject& o) {
  SetIcon(o.Icon());
  SetSubTittle(o.Tittle());
  SetDescription(o.Description());
}

void SelectionMenu::SetIcon(SpritePtr sprite) {
  if (_ui) _ui->ChangeIcon(std::move(sprite));
}

void SelectionMenu::SetColor(engine::Color color) {
  if (_ui) _ui->UpdateColor(color);
}

// The overloads for language records reduce them to one string and end in the string overload, the
// one that reaches _ui. The language is read on each call, so a switch of language shows only when
// the text is set again.
void SelectionMenu::SetSubTittle(const LanguageOptions& options) {
  SetSubTittle(options.GetDescription(LanguageId()));
}

void SelectionMenu::SetSubTittle(const std::string& text) {
  if (_ui) _ui->UpdateSubTittle(text);
}

void SelectionMenu::SetDescription(const LanguageOptions& options) {
  SetDescription(options.GetDescription(LanguageId()));
}

void SelectionMenu::SetDescription(const MultipleString& text) {
  SetDescription(text.GetDescription(LanguageId()));
}

void SelectionMenu::SetDescription(const std::string& text) {
  if (_ui) _ui->UpdateDescription(text);
}

void SelectionMenu::SetMoneyInfo(const MoneyInfo* info) {
  if (_ui) _ui->SetMoneyInfo(info);
}

void SelectionMenu::SetShopProperty(const ShopProperty* property, SpritePtr icon) {
  if (_ui) _ui->SetShopProperty(property, std::move(icon));
}

void SelectionMenu::SetValue(const std::string* message) {
  if (_ui) _ui->SetValue(message);
}

void SelectionMenu::SetButtonText(const std::string& message) {
  if (_ui) _ui->UpdateConfirmButtonText(message);
}

// The argument runs against the name: true enables the four buttons, false blocks them.
void SelectionMenu::BlockButtons(bool interactable) {
  if (_ui) _ui->ManageButtons(interactable);
}

void SelectionMenu::InteractableConfirmButton(bool interactable) {
  if (_ui) _ui->InteractableConfirmButton(interactable);
}

// ---- tab group

void SubMenuGroup::OnSelect() {
  // A blocked tab ignores both OnSelect and Reset, so it keeps its sprite and its button state.
  if (blockButton) return;
  if (buttonImage && sprites.size() > 1) SetSprite(buttonImage.Get(), sprites[1]);
  // The chosen tab cannot be pressed again until Reset enables it, so whoever owns the tabs has to
  // reset the old one when another is selected.
  if (button) button->SetInteractable(false);
}

void SubMenuGroup::Reset() {
  if (blockButton) return;
  if (buttonImage && !sprites.empty()) SetSprite(buttonImage.Get(), sprites[0]);
  if (button) button->SetInteractable(true);
}
