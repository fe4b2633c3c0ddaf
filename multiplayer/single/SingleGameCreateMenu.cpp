/*
 * Leads the player from the map choice through the settings window to the creation request, one
 * window at a time: a step closes its window and opens the next from the close callback. The
 * choices gather in index, selectedMap and roomPassword, which outlive the windows, until Confirm
 * passes them to the matchmaking menu. The callbacks hold Refs and test them, so the chain simply
 * ends if a menu is gone when its turn comes.
 */
#include "multiplayer/single/SingleGameCreateMenu.h"

#include <algorithm>

#include "core/StaticComponents.h"
#include "core/VResources.h"
#include "data/Configuration.h"
#include "engine/render/Sprite.h"
#include "multiplayer/lobby/GameTypeSelection.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"
#include "ui/UiSupport.h"

namespace {

const MapList* SingleMaps() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s && s->configuracaoPelquin ? &s->configuracaoPelquin->mapSingleMode : nullptr;
}

}  // namespace

void SingleGameCreateMenu::OpenCreateOptions(bool direct) {
  // Confirm sends roomPassword whatever the path, so a password left from an earlier private
  // creation would make this public match private. CreatePrivateGame stores its text first and
  // passes false to keep it.
  if (direct) roomPassword.clear();
  OpenMaps();
}

void SingleGameCreateMenu::OpenMaps() {
  SelectionMenu* selection = _selection.Get();
  if (!selection) return;
  selection->OpenSelection(this);
  selection->SetButtonText("Choose");
  ShowMap();
}

void SingleGameCreateMenu::ShowMap() {
  const MapList* maps = SingleMaps();
  SelectionMenu* selection = _selection.Get();
  if (!maps || maps->mapList.empty() || !selection) return;
  // The index survives from the last visit and may exceed the present list: with 3 maps, 5 becomes
  // 2. The empty check above must come first, since std::clamp is undefined when the upper bound
  // is -1.
  index = std::clamp(index, 0, int(maps->mapList.size()) - 1);
  const Map* map = maps->GetMapByIndex(index);
  if (!map) return;
  // A copy, so Confirm sends the id of the map last shown without looking it up again.
  selectedMap = *map;
  selection->SetMoneyInfo(nullptr);
  selection->SetIcon(
      map->SelectionPath.empty() ? nullptr : VResources::Load<engine::Sprite>(map->SelectionPath));
  selection->SetSubTittle(map->tittle);
  selection->SetDescription(map->description);
}

void SingleGameCreateMenu::ChangeEvent(bool right) {
  Hooks().PlayButtonSound();
  const MapList* maps = SingleMaps();
  const int count = maps ? int(maps->mapList.size()) : 0;
  if (count == 0) return;
  index = StepIndex(index, right, count);
  ShowMap();
}

void SingleGameCreateMenu::SelectEvent() {
  Hooks().PlayButtonSound();
  SelectionMenu* selection = _selection.Get();
  if (!selection) return;
  engine::Ref<SingleGameCreateMenu> self(this);
  selection->Close([self] {
    if (self) self->OpenSettings();
  });
}

void SingleGameCreateMenu::BackEvent() {
  Hooks().PlayButtonSound();
  SelectionMenu* selection = _selection.Get();
  if (!selection) return;
  engine::Ref<GameTypeSelection> back = _gameSelection;
  selection->Close([back] {
    if (back) back->OpenCreate();
  });
}

void SingleGameCreateMenu::OpenSettings() {
  MultipleSelectionManager* form = _multipleSelectionManager.Get();
  if (!form) return;
  engine::Ref<SingleGameCreateMenu> self(this);
  engine::Ref<MultipleSelectionManager> f(form);
  SingleMatchSettings::OpenSettings(
      *form, kOwnerCode, "room options",
      [self, f] {
        if (f)
          f->Close([self] {
            // OpenMaps rather than OpenCreateOptions: the index and the password are both kept, so
            // backing out of the settings shows the same map and a private creation stays private.
            if (self) self->OpenMaps();
          });
      },
      [self] {
        if (self) self->Confirm();
      });
}

void SingleGameCreateMenu::Confirm() {
  SingleGameTypeMenu* menu = _singleGameTypeMenu.Get();
  MultipleSelectionManager* form = _multipleSelectionManager.Get();
  if (!menu || !form) return;
  menu->ConfigureCreateMatch(directTransformation, selectedMap.id, roundIndex, roomPassword);
  engine::Ref<SingleGameTypeMenu> m(menu);
  // The request starts only after the form has closed, so the waiting message does not open over
  // the settings window.
  form->Close([m] {
    if (m) m->CreateOrFindMatch(true);
  });
}

void SingleGameCreateMenu::CreatePrivateGame() {
  InputMenu* input = _input.Get();
  if (!input) return;
  engine::Ref<SingleGameCreateMenu> self(this);
  engine::Ref<InputMenu> in(input);
  input->OpenInput(
      0,
      [self, in](const std::string& text) {
        if (!self || !in) return;
        self->roomPassword = text;
        in->Close([self] {
          if (self) self->OpenCreateOptions(false);
        });
      },
      inputSettings,
      [self, in] {
        if (!in) return;
        // Read before the input closes, so the return to the creation list no longer depends on
        // this menu during the closing.
        engine::Ref<GameTypeSelection> back = self ? self->_gameSelection : nullptr;
        in->Close([back] {
          if (back) back->Open();
        });
      });
}
