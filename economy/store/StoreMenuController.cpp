/*
 * Takes snapshots of the saved selection and of the store's confirmed character, for the header to
 * compare. OnOpenStore takes both; OnChangeAbility overwrites the first, so a change must be
 * tested before calling it. Without a store the last snapshot stays.
 */
#include "economy/store/StoreMenuController.h"

#include "characters/PlayerInfo.h"
#include "core/StaticComponents.h"
#include "economy/LojaComponents.h"
#include "economy/store/Store.h"

namespace {

Store* CharacterStore() {
  LojaComponents* loja = LojaComponents::Get();
  return loja ? loja->store.Get() : nullptr;
}

}  // namespace

void StoreMenuController::OnOpenStore() {
  if (StaticComponents* s = StaticComponents::instance.Get(); s && s->playerAttributes)
    selectedCharacter = s->playerAttributes->GetSelectCharacter();
  GetCharacterStore();
}

void StoreMenuController::GetCharacterStore() {
  if (Store* store = CharacterStore()) selectedStoreCharacter = store->GetSelectCharacter();
}

void StoreMenuController::OnChangeAbility() {
  if (Store* store = CharacterStore()) selectedCharacter = store->GetSelectCharacter();
}
