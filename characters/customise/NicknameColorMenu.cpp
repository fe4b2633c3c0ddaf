/*
 * Opens the colour list and records the tapped row as the player's nickname colour. Request fills
 * the list, then lays the window out in the callback of its opening; a tap goes through the
 * message dialog, if there is one, to Choose, which saves the colour and asks for the video. The
 * saved number is the row's position in colorDatabase, so reordering the catalogue changes what a
 * saved choice means.
 */
#include "characters/customise/NicknameColorMenu.h"

#include "characters/CharacterHooks.h"
#include "characters/PlayerInfo.h"
#include "data/Configuration.h"
#include "engine/core/World.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

void NicknameColorMenu::Request() {
  // Without this flag each opening would append the whole catalogue to the list again.
  if (!Initialized) {
    if (others)
      for (const ColorProperty& c : others->colorDatabase)
        colorDatabase.emplace_back(c.color.ToColor());
    Initialized = true;
  }
  DynamicScrollWindow* window = dynamicScrollWindow.Get();
  if (!window) return;
  window->SetVertical();
  engine::Ref<NicknameColorMenu> self(this);
  window->ExternalOpen([self] {
    // Tested again here because the callback can run after this component or its window is gone.
    if (!self || !self->dynamicScrollWindow) return;
    DynamicScrollWindow* w = self->dynamicScrollWindow.Get();
    CharacterHooks& hooks = self->gameObject()->world().Service<CharacterHooks>();
    w->OverrideLimit(Limit::Size, 240);
    w->ConfigureBackButton([self] {
      if (!self || !self->dynamicScrollWindow) return;
      self->dynamicScrollWindow->ExternalClose(nullptr);
      // Hidden where it was shown: a banner hidden at the top would stay at the bottom.
      self->gameObject()->world().Service<CharacterHooks>().RequestBanner(false, true);
    });
    w->ui.SetTittle("Nickname color");
    w->OverrideOffset(0, 30);
    w->RequestWindow(self->windowWidth, false);
    w->RequestWindow<TemplateColorManager, TemplateColor, NicknameColor>(
        self->colorDatabase, [self](const NicknameColor& element, int index) {
          if (self) self->OnSelectNicknameColor(element, index);
        });
    w->Centralize();
    hooks.RequestBanner(true, true);
  });
}

void NicknameColorMenu::OnSelectNicknameColor(const NicknameColor&, int index) {
  engine::Ref<MessageMenu> dialog = message;
  if (!dialog) return Choose(index);
  engine::Ref<NicknameColorMenu> self(this);
  dialog->Configure(Hooks().Translate(kVideoNotice), MessageConfiguration(
                                                         [self, dialog, index] {
                                                           if (dialog) dialog->Close(nullptr);
                                                           if (self) self->Choose(index);
                                                         },
                                                         [dialog] {
                                                           if (dialog) dialog->Close(nullptr);
                                                         }));
  dialog->ConfigureButtonTittle(Hooks().Translate("Watch"));
  dialog->Open(nullptr);
}

void NicknameColorMenu::Choose(int index) {
  if (!playerInfo) return;
  // Each choice takes its own number. Tapping row 2 and then row 5 gives choices 1 and 2; when the
  // video for row 2 completes, 1 differs from choice_, now 2, so row 5 stays selected.
  const int choice = ++choice_;
  playerInfo->PlayerProperties.selectedColorID = index;
  // Saved before the video is asked for, so the colour holds even if no completion comes.
  playerInfo->SaveProperties();
  engine::Ref<NicknameColorMenu> self(this);
  gameObject()->world().Service<CharacterHooks>().RequestRewarded([self, choice, index] {
    if (!self || !self->playerInfo || choice != self->choice_) return;
    self->playerInfo->PlayerProperties.selectedColorID = index;
    self->playerInfo->SaveProperties();
  });
}
