/*
 * Collects what a search needs, either the settings or a password, stores it in the matchmaking
 * menu and starts the request once the window has closed. The two paths share that menu's
 * searchRoomDirectly flag, which decides what is sent, so each path sets it before starting.
 */
#include "multiplayer/single/SingleGameSearchMenu.h"

#include "multiplayer/lobby/RoomListSelection.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/UiSupport.h"

void SingleGameSearchMenu::BackToList() {
  if (RoomListSelection* list = _roomSelection.Get()) list->OpenFindMatch();
}

void SingleGameSearchMenu::SearchPublicMatch() {
  MultipleSelectionManager* form = _multipleSelectionManager.Get();
  if (!form) return;
  // Resets what an earlier private search left behind; with the flag still true, SearchMatch would
  // send the old password instead of these settings.
  if (SingleGameTypeMenu* menu = _singleGameTypeMenu.Get()) menu->SearchRoomDirectly(false);
  engine::Ref<SingleGameSearchMenu> self(this);
  engine::Ref<MultipleSelectionManager> f(form);
  OpenSettings(
      *form, kOwnerCode, "Search Options",
      [self, f] {
        if (f)
          f->Close([self] {
            if (self) self->BackToList();
          });
      },
      [self, f] {
        if (!self || !f) return;
        // The settings are read at the confirm, not when the form opens, so they include the
        // player's changes.
        if (SingleGameTypeMenu* menu = self->_singleGameTypeMenu.Get())
          menu->ConfigureSearchMatch(self->directTransformation, self->roundIndex);
        f->Close([self] {
          if (self && self->_singleGameTypeMenu)
            self->_singleGameTypeMenu->CreateOrFindMatch(false);
        });
      });
}

void SingleGameSearchMenu::SearchPrivateMatch() {
  InputMenu* input = _input.Get();
  if (!input) return;
  engine::Ref<SingleGameSearchMenu> self(this);
  engine::Ref<InputMenu> in(input);
  input->OpenInput(
      0,
      [self, in](const std::string& text) {
        if (!self || !in) return;
        if (SingleGameTypeMenu* menu = self->_singleGameTypeMenu.Get())
          menu->SearchRoomDirectly(true);
        // The text is captured by value because the reference belongs to the input's call and may
        // be gone when the closing ends.
        in->Close([self, text] {
          if (!self || !self->_singleGameTypeMenu) return;
          self->_singleGameTypeMenu->ConfigureSearchMatch(text);
          self->_singleGameTypeMenu->CreateOrFindMatch(false);
        });
      },
      inputSettings,
      [self, in] {
        if (in)
          in->Close([self] {
            if (self) self->BackToList();
          });
      });
}
