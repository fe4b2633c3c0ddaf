/*
 * Fills the option rows from the callers' configurations and recycles them. Each Create call takes
 * a row from the pool of its kind through FreeRow, and the row's Configure marks it in use;
 * ResetAll marks all rows free again and hides them. The button list is also kept in _data, from
 * which ShowPage builds one page at a time. Since ShowPage resets the pools of every kind,
 * toggles, values and inputs have to be created after ConfigureData, not before it.
 */
#include "ui/MultipleSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/UiSupport.h"

void SelectRow::OnCreate(engine::GameObject* o) {
  obj = o;
}

// The flag, not the object's visibility, decides whether FreeRow may hand the row out. Without obj
// the row's own object is shown or hidden.
void SelectRow::Active(bool on) {
  enable_ = on;
  SetShown(obj ? obj.Get() : gameObject(), on);
}

// Replaces the previous owner's action even when the new one is empty; a click then only writes a
// log line.
void SelectButton::Configure(const SelectButtonConfiguration& data) {
  Active(true);
  onClickEvent = data.onClickEvent;
  if (tittleText) {
    tittleText->SetText(Hooks().Translate(data.tittle));
    tittleText->color = data.color;
  }
}

void SelectButton::OnClick() {
  if (!onClickEvent) {
    engine::log::Info("option row without an action");
    return;
  }
  onClickEvent();
}

void SelectToggle::Configure(const SelectToggleConfig& config, bool firstState) {
  Active(true);
  if (toggle) {
    toggle->onValueChanged.RemoveAllListeners();
    toggle->SetIsOnWithoutNotify(firstState);
    if (config.toggleEvent) toggle->onValueChanged.AddListener(config.toggleEvent);
  }
  if (tittleText) tittleText->SetText(Hooks().Translate(config.tittle));
}

// The title is translated but the value is shown as given. The row keeps no value of its own: the
// two events have to work out the new one and pass it to UpdateValue.
void SelectValue::Configure(const SelectValueConfig& config) {
  Active(true);
  if (tittleText) tittleText->SetText(Hooks().Translate(config.tittle));
  UpdateValue(config.defaultValue);
  // Pooled buttons still hold the last owner's listeners, so they are cleared before the new
  // events are wired.
  ResetButtons();
  WireButton(rightButton.Get(), config.rightEvent);
  WireButton(leftButton.Get(), config.leftEvent);
}

void SelectValue::UpdateValue(const std::string& text) {
  if (valueText) valueText->SetText(text);
}

void SelectValue::ResetButtons() {
  if (rightButton) rightButton->onClick.RemoveAllListeners();
  if (leftButton) leftButton->onClick.RemoveAllListeners();
}

void SelectInput::Configure(const SelectInputProperty& property) {
  Active(true);
  if (tittleText) tittleText->SetText(Hooks().Translate(property.tittle));
  // A pooled row starts empty: the text its previous owner typed is not offered to the next.
  if (input) input->SetTextWithoutNotify("");
  onInputFinish = property.onInputEvent;
}

void SelectInput::OnFinishInput() {
  if (!onInputFinish) {
    engine::log::Warning("input row without an action");
    return;
  }
  // Without an input field the action still runs, with an empty text.
  onInputFinish(input ? input->text() : std::string());
}

void MultipleSelectionUI::Configure(const MultipleSelectionConfiguration& config) {
  if (tittleText) tittleText->SetText(Hooks().Translate(config.tittle));
  // Clearing first keeps repeated calls from stacking listeners, so one press runs one action. An
  // empty event leaves its button without a listener.
  ResetButtons();
  if (backButton && config.backEvent) backButton->onClick.AddListener(config.backEvent);
  if (confirmButton && config.confirmEvent) confirmButton->onClick.AddListener(config.confirmEvent);
}

void MultipleSelectionUI::EnableConfirmButton(bool b) {
  if (confirmButton) confirmButton->SetInteractable(b);
}

void MultipleSelectionUI::EnableChangeButton(bool b) {
  if (changeButton) changeButton->SetInteractable(b);
}

// The change button is left out, so listeners attached to it survive a new configuration.
void MultipleSelectionUI::ResetButtons() {
  if (confirmButton) confirmButton->onClick.RemoveAllListeners();
  if (backButton) backButton->onClick.RemoveAllListeners();
}

// ---- manager

void MultipleSelectionManager::Open(Action onOpenEvent) {
  OpenScreen(0, std::move(onOpenEvent));
}

void MultipleSelectionManager::Close(Action onCloseEvent) {
  CloseScreen(std::move(onCloseEvent));
}

void MultipleSelectionManager::ConfigureUI(const MultipleSelectionConfiguration& config) {
  if (_ui) _ui->Configure(config);
}

// Rows stay in their pools for reuse. The change button goes off too, and ShowPage turns it back
// on when there is more than one page.
void MultipleSelectionManager::ResetAll() {
  for (auto& r : toggleConfigList)
    if (r) r->Active(false);
  for (auto& r : valueConfigList)
    if (r) r->Active(false);
  for (auto& r : inputList)
    if (r) r->Active(false);
  for (auto& r : buttonList)
    if (r) r->Active(false);
  if (_ui) _ui->EnableChangeButton(false);
}

// More than a test: a new code is stored and all rows are hidden, so the caller must build them
// again on true. With code 0, a call with 3 returns true and a second one with 3 returns false,
// leaving the rows as they are.
bool MultipleSelectionManager::IsValidParam(int nCode) {
  if (nCode == code) return false;
  code = nCode;
  ResetAll();
  return true;
}

void MultipleSelectionManager::EnableConfirmButton(bool b) {
  if (_ui) _ui->EnableConfirmButton(b);
}

void MultipleSelectionManager::ConfigureData(std::vector<SelectButtonConfiguration> data) {
  _data = std::move(data);
  // The page stays; a list too short for it shows its last page instead of no rows.
  if (maxIndex > 0) {
    // With 4 rows a page, 5 entries give (5 - 1) / 4 = 1, so page 2 of an earlier, longer list
    // becomes page 1. An empty list gives page 0.
    int lastPage = std::max(0, (int(_data.size()) - 1) / maxIndex);
    dataIndex = std::clamp(dataIndex, 0, lastPage);
  }
  ShowPage();
}

void MultipleSelectionManager::ChangeData() {
  if (maxIndex <= 0) return;
  // Moves on only if the next page has an entry, else wraps to the first. With 9 entries and 4 a
  // page the pages go 0, 1, 2, 0; with 8 entries, 8 < 8 fails on page 1, so no blank page appears.
  dataIndex = maxIndex * (dataIndex + 1) < int(_data.size()) ? dataIndex + 1 : 0;
  ShowPage();
}

void MultipleSelectionManager::ShowPage() {
  // Frees the current rows first, so that the loop below reuses them instead of instantiating
  // more.
  ResetAll();
  if (maxIndex <= 0) return;
  if (_ui) _ui->EnableChangeButton(maxIndex < int(_data.size()));
  int n = int(_data.size());
  // The second bound cuts a partial last page: page 2 of 9 entries shows index 8 alone.
  for (int i = maxIndex * dataIndex; i < maxIndex * (dataIndex + 1) && i < n; ++i)
    CreateButton(_data[size_t(i)]);
}

template <class R>
R* MultipleSelectionManager::FreeRow(std::vector<engine::Ref<R>>& pool, const std::string& path) {
  // The row is not claimed here; until its Configure runs, another call would return the same one.
  for (auto& r : pool)
    if (r && !r->Enable()) return r.Get();
  engine::GameObject* made = gameObject()->world().templates().Instantiate(
      path, scrollParent ? scrollParent->transform() : transform());
  R* row = made ? made->GetComponent<R>() : nullptr;
  if (!row) {
    engine::log::Error(engine::log::Cat("option row template '", path, "' is missing"));
    return nullptr;
  }
  row->obj = made;
  // A new row starts free and hidden like a recycled one.
  row->Active(false);
  pool.emplace_back(row);
  return row;
}

// Returns null when the row template cannot be made, so callers must check before using the row.
SelectButton* MultipleSelectionManager::CreateButton(const SelectButtonConfiguration& data) {
  SelectButton* row = FreeRow(buttonList, selectButton);
  if (row) row->Configure(data);
  return row;
}

void MultipleSelectionManager::CreateToggle(const SelectToggleConfig& config, bool firstState) {
  if (SelectToggle* row = FreeRow(toggleConfigList, selectToggle))
    row->Configure(config, firstState);
}

SelectValue* MultipleSelectionManager::CreateValue(const SelectValueConfig& config) {
  SelectValue* row = FreeRow(valueConfigList, selectValue);
  if (row) row->Configure(config);
  return row;
}

SelectInput* MultipleSelectionManager::CreateInput(const SelectInputProperty& property) {
  SelectInput* row = FreeRow(inputList, selectInput);
  if (row) row->Configure(property);
  return row;
}
