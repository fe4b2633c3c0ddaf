/*
 * Runs two independent choosers: an icon grid inside the scene's shared flexible window, and a
 * list of reward rows. A grid request builds its cells from the settings in force, then gives the
 * window a callback that composes the content when the open goes through. A touched cell and the
 * close button both end in Finish, which closes the window and passes on the answer. The request
 * number and the answered flag tie these late callbacks to the request that made them. Reward rows
 * are kept in a list that only grows, and surplus rows are hidden for reuse.
 */
#include "ui/IconChooser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "ui/UiSupport.h"

namespace {
struct SquareWindowRegistry : engine::WorldService {
  explicit SquareWindowRegistry(engine::World&) {}
  engine::Ref<MultipleSquareWindow> instance;
};
}  // namespace

// The found component is kept per world. The search is repeated while the kept reference is empty,
// so callers must be ready for null.
MultipleSquareWindow* MultipleSquareWindow::instance() {
  engine::World* w = engine::World::CurrentOrNull();
  if (!w) return nullptr;
  auto& reg = w->Service<SquareWindowRegistry>();
  if (!reg.instance) reg.instance = w->FindObjectOfType<MultipleSquareWindow>(true);
  return reg.instance.Get();
}

void MultipleSquareWindow::ConfigureUI(const std::string& tittle) {
  if (FlexibleWindow* w = FlexibleWindow::instance()) w->ConfigureTittle(tittle);
}

// A null icon keeps the background already in use, while the cell count and both sizes are
// replaced whatever their values.
void MultipleSquareWindow::OverrideSettings(int cellCount, float x, float y, SpritePtr icon) {
  maxCellCount = cellCount;
  elementSizeX = x;
  elementSizeY = y;
  if (icon) backgroundIcon = std::move(icon);
  isOverrided = true;
}

void MultipleSquareWindow::OverrideTextSettings(const TextSettings& settings) {
  textSettings = settings;
  isOverrided = true;
}

void MultipleSquareWindow::ResetComponent() {
  isOverrided = false;
  maxCellCount = DEFAULT_MAX_CELL_COUNT;
  elementSizeX = elementSizeY = DEFAULT_ELEMENT_SIZE;
  backgroundIcon = DEFAULT_BACKGROUND_ICON;
  textSettings.reset();
}

void MultipleSquareWindow::RequestWindow(const std::vector<const IData*>& data,
                                         std::function<void(int)> nOnSelect, Action onCloseEvent) {
  FlexibleWindow* window = FlexibleWindow::instance();
  if (!window) {
    engine::log::Error("icon grid: the scene has no flexible window");
    return;
  }
  onSelect = std::move(nOnSelect);
  // A new number makes the callbacks of earlier grids stale: a cell made under request 1 is
  // ignored by Finish once request_ is 2.
  int request = ++request_;
  answered_ = false;
  engine::Ref<MultipleSquareWindow> self(this);
  std::vector<FlexibleIconData> cells;
  for (size_t i = 0; i < data.size(); ++i) {
    int index = int(i);
    const IData* item = data[i];
    // A null item still gets a cell, without text or icon, so that each index matches the caller's
    // list: in {a, null, b}, touching b reports 2.
    cells.emplace_back(item ? Hooks().Translate(item->Name()) : std::string(),
                       item ? item->Icon() : nullptr, backgroundIcon, [self, request, index] {
                         if (!self) return;
                         self->Finish(request, [self, index] {
                           if (self && self->onSelect) self->onSelect(index);
                         });
                       });
  }
  // The grid is no wider than its items and has at least one column, even for empty data. With the
  // defaults, 5 items give 3 columns and a width of 20 + 60 * 3 = 200, and 2 items give 140.
  int columns = std::max(1, std::min(int(data.size()), maxCellCount));
  windowWidth = baseWidth + elementSizeX * float(columns);
  reference = MultipleChoiceData(columns, elementSizeX, elementSizeY);
  reference.InsertData(std::move(cells));
  reference.OverrideTextSettings(textSettings && textSettings->initialized ? *textSettings
                                                                           : DEFAULT_TEXT_SETTINGS);
  // The settings of this request are taken; an override never reaches the next one.
  if (isOverrided) ResetComponent();

  window->Clear();
  window->OverrideLimit(true, 250);
  window->backgroundOffset = {0, 20};
  engine::Ref<FlexibleWindow> win(window);
  // The callback may run later, when another request has already overwritten these members, so it
  // works on its own copies.
  MultipleChoiceData ref = reference;
  float width = windowWidth;
  window->ExternalOpen([self, win, ref, width, request, onCloseEvent] {
    if (!self || !win) return;
    // Queued behind an animation, another composition may have come first: start clean.
    win->Clear();
    win->OverrideLimit(true, 250);
    win->backgroundOffset = {0, 20};
    win->RequestElement<FlexibleMultipleChoice>(ref);
    win->Configure(width);
    // The close button answers under the same request number as the cells, so only the first of
    // them takes effect.
    win->ConfigureCloseButton([self, request, onCloseEvent] {
      if (self) self->Finish(request, onCloseEvent);
    });
  });
}

void MultipleSquareWindow::Finish(int request, std::function<void()> then) {
  // Only the first answer of the current request counts: cells stay on screen while the
  // window closes.
  if (request != request_ || answered_) return;
  // Set before the close starts, so a second touch during the animation returns above.
  answered_ = true;
  FlexibleWindow* window = FlexibleWindow::instance();
  // Without a window there is nothing to close, but the caller still gets its answer.
  if (!window) {
    if (then) then();
    return;
  }
  window->ExternalClose([then] {
    if (then) then();
  });
}

// ---- rewards popup

void MultipleImageUIObject::Configure(SpritePtr icon, const std::string& text) {
  // Reset picks the object in the same way, so a row hidden there is shown again here.
  SetShown(thisObject ? thisObject.Get() : gameObject(), true);
  if (iconImage) {
    // A reward without a picture shows no white block.
    iconImage->color = icon ? engine::Color::White() : engine::Color{1, 1, 1, 0};
    SetSprite(iconImage.Get(), std::move(icon));
  }
  if (descriptionText) descriptionText->SetText(Hooks().Translate(text));
}

void MultipleImageUIObject::Reset() {
  SetShown(thisObject ? thisObject.Get() : gameObject(), false);
}

void MultipleImageUI::SetFeedback(const std::vector<const ISlot*>& data) {
  engine::World& w = gameObject()->world();
  while (objectList.size() < data.size()) {
    engine::GameObject* made =
        w.templates().Instantiate(objectReference, parent ? parent->transform() : transform());
    auto* row = made ? made->GetComponent<MultipleImageUIObject>() : nullptr;
    if (!row) {
      engine::log::Error(
          engine::log::Cat("reward row template '", objectReference, "' is missing"));
      // The list did not grow, so going on would loop forever. The rows made so far are still
      // filled below.
      break;
    }
    objectList.emplace_back(row);
  }
  for (size_t i = 0; i < objectList.size(); ++i) {
    MultipleImageUIObject* row = objectList[i].Get();
    if (!row) continue;
    // A null slot hides its row without moving the later ones, and empty data hides the whole
    // list.
    if (i < data.size() && data[i])
      row->Configure(data[i]->Icon(), data[i]->Description());
    else
      row->Reset();
  }
}

void MultipleImageUI::ConfigureButton(Action onBackEvent) {
  if (!backButton) return;
  // Earlier listeners go first, so configuring again replaces the action instead of adding a
  // second one. An empty action leaves the button without any.
  backButton->onClick.RemoveAllListeners();
  if (onBackEvent) backButton->onClick.AddListener(std::move(onBackEvent));
}

void MultipleImageUI::UpdateDescription(const std::string& text) {
  if (description) description->SetText(Hooks().Translate(text));
}

void MultipleImageMenu::Configure(const std::string& /*tittle*/, const std::string& nDescription,
                                  Action backEvent) {
  if (!_ui) return;
  _ui->UpdateDescription(nDescription);
  _ui->ConfigureButton(std::move(backEvent));
}

void MultipleImageMenu::Configure(const FeedbackParam& param, Action backEvent) {
  Configure("", CatalogueText(param), std::move(backEvent));
}
