/*
 * Shows one map of the configuration at a time and passes the chosen map's id, not its position,
 * to the room form. OpenSelection fetches the list, and Current turns `index` into a map for both
 * display and choice, so the map handed over is the one on show. Both ways out wait for the dialog
 * to close before the next step opens.
 */
#include "multiplayer/lobby/GlobalMapSelection.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Configuration.h"
#include "engine/render/Sprite.h"
#include "multiplayer/lobby/CreateRoomGameTypeSelection.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

void GlobalMapSelection::OpenSelection() {
  StaticComponents* s = StaticComponents::instance.Get();
  // The pointer aims at the `map` member but shares ownership of the whole configuration, so the
  // list stays valid while this picker holds it, even if the configuration is replaced elsewhere.
  // Each opening fetches it again.
  if (s && s->configuracaoPelquin)
    mapDatabase =
        std::shared_ptr<const MapList>(s->configuracaoPelquin, &s->configuracaoPelquin->map);
  if (!_selection) return;
  _selection->OpenSelection(this);
  _selection->SetButtonText("Choose");
  UpdateInterface();
}

const Map* GlobalMapSelection::Current() const {
  if (!mapDatabase || mapDatabase->mapList.empty()) return nullptr;
  // A kept position may exceed a shorter list: index 7 with 4 maps gives 3. The empty list has
  // returned above, since the bounds would cross.
  return mapDatabase->GetMapByIndex(std::clamp(index, 0, int(mapDatabase->mapList.size()) - 1));
}

void GlobalMapSelection::UpdateInterface() {
  SelectionMenu* selection = _selection.Get();
  const Map* map = Current();
  if (!selection || !map) return;
  selection->SetMoneyInfo(nullptr);
  // A map without a picture path sets a null icon, which replaces the previous map's picture.
  selection->SetIcon(
      map->SelectionPath.empty() ? nullptr : VResources::Load<engine::Sprite>(map->SelectionPath));
  selection->SetSubTittle(map->tittle);
  selection->SetDescription(map->description);
}

void GlobalMapSelection::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  // No list counts as no maps, and the return below keeps StepIndex from being called with a count
  // of 0.
  const int count = mapDatabase ? int(mapDatabase->mapList.size()) : 0;
  if (count == 0) return;
  index = StepIndex(index, right, count);
  UpdateInterface();
}

void GlobalMapSelection::SelectEvent() {
  Hooks().PlayButtonSound();
  SelectionMenu* selection = _selection.Get();
  const Map* map = Current();
  if (!selection || !map) return;
  // The id is copied so that the callback does not depend on the map pointer still being valid
  // after the closing.
  const int mapId = map->id;
  engine::Ref<GlobalMapSelection> self(this);
  selection->Close([self, mapId] {
    if (self && self->_createRoom) self->_createRoom->OnSelectMap(mapId);
  });
}

void GlobalMapSelection::BackEvent() {
  Hooks().PlayButtonSound();
  SelectionMenu* selection = _selection.Get();
  if (!selection) return;
  engine::Ref<GlobalMapSelection> self(this);
  selection->Close([self] {
    if (self && self->_gameTypeSelection) self->_gameTypeSelection->OpenSelection();
  });
}
