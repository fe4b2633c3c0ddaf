/*
 * Fills button, text, toggle, image and icon containers from settings, one element per data item.
 * Each Configure creates or fetches the elements, passes on their items and finishes with Use().
 * The grids set up their columns first, then ask a pool for elements, giving it the grid
 * component's transform or their own when there is none.
 */
#include "ui/FlexibleContainers.h"

#include <algorithm>

void FlexibleHorizontalGroup::Configure(const FlexibleButtonGroupSettings& gs) {
  groupSettings = gs;
  enabled = true;
  if (layoutElement) layoutElement->preferredHeightValue = gs.height;
  for (auto& item : groupSettings.data) {
    // A null entry becomes default settings and still yields a button.
    if (!item) item = std::make_shared<FlexibleButton::Settings>();
    item->Configure(gs.horizontal, gs.height);
    FlexibleButton* b = CreateElement(item);
    item->Component = b;
  }
  Use();
}

void FlexibleTextGroup::Configure(const FlexibleTextGroupSettings& gs) {
  groupSettings = gs;
  enabled = true;
  for (auto& item : groupSettings.data) CreateElement(item);
  Use();
}

void FlexibleToggleGroup::Configure(const FlexibleToggleGroupSettings& gs) {
  groupSettings = gs;
  enabled = true;
  for (auto& item : groupSettings.data) CreateElement(item);
  Use();
}

void ConfigureGrid(engine::GridLayoutGroup* grid, engine::Vector2 cell, int cellCount) {
  if (!grid) return;
  grid->cellSize = cell;
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // A count of 0 or less becomes one column.
  grid->constraintCount = std::max(cellCount, 1);
}

void FlexibleGrid::Configure(const FlexibleGridSettings& s, const std::string& templatePath) {
  pool.templatePath = templatePath;
  settings = s;
  ConfigureGrid(gridComponent.Get(), {s.width, s.height}, s.cellCount);
  for (auto& item : settings.data) {
    if (!item) item = std::make_shared<FlexibleGridButton::Settings>();
    // Grid-wide values replace the item's own; text settings do so only when given.
    if (s.textSettings) item->textSettings = *s.textSettings;
    item->interactable = s.interactable;
    FlexibleGridButton* b =
        pool.GetElement(gridComponent ? gridComponent->transform() : transform());
    // Getting no element ends the loop: the remaining items are left out, but Use still runs.
    if (!b) break;
    b->Configure(item);
    item->Component = b;
  }
  Use();
}

// Indexes the pool's elements rather than settings.data; a position outside them gives null.
FlexibleGridButton* FlexibleGrid::GetElement(int index) const {
  if (index < 0 || size_t(index) >= pool.elementData.size()) return nullptr;
  return pool.elementData[size_t(index)].Get();
}

void FlexibleImageGrid::Configure(const FlexibleImageGridSettings& s) {
  // Only the width comes from the settings; the grid's current cell height is kept.
  float cellHeight = gridComponent ? gridComponent->cellSize.y : 0;
  ConfigureGrid(gridComponent.Get(), {s.width, cellHeight}, s.cellCount);
  for (auto& item : s.Data) {
    FlexibleImage* e = pool.GetElement(gridComponent ? gridComponent->transform() : transform());
    if (!e) break;
    e->Configure(item);
    e->ConfigureText(s.textSettings);
  }
  Use();
}

void FlexibleMultipleChoice::Configure(const MultipleChoiceData& d) {
  ConfigureGrid(gridComponent.Get(), {d.cellSizeX, d.cellSizeY}, d.cellCount);
  // A null elementData still configures the grid, but adds no elements.
  if (d.elementData) {
    for (auto& item : *d.elementData) {
      FlexibleIcon* e = pool.GetElement(gridComponent ? gridComponent->transform() : transform());
      if (!e) break;
      e->Configure(item);
      e->ConfigureText(d.textSettings);
    }
  }
  data = d;
  Use();
}
