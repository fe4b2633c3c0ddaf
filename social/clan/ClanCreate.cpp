/*
 * Runs the form that creates a clan. ClanCreate keeps the chosen badge and colour and ClanCreateUI
 * displays them. TryCreateClan checks VIP status and name, locks the form and posts the request;
 * OnResult unlocks it and reports the outcome through the menu. After a success, confirming the
 * message leads to OnCreateClan, which has the clan manager download the clan's data.
 */
#include "social/clan/ClanCreate.h"

#include "core/StaticComponents.h"
#include "core/TextChecks.h"
#include "core/backend/FormRequests.h"
#include "core/backend/PHPManager.h"
#include "economy/money/Vip.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMenu.h"
#include "social/clan/ClanRecords.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/UiSupport.h"

namespace {

// Null when the catalogue is not there; callers then change no text or step through a count of 0.
const std::vector<ColorProps>* ClanColours() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s && s->others ? &s->others->clanColor : nullptr;
}

}  // namespace

void ClanCreateUI::ConfigureButton(bool on) {
  if (nameInput) nameInput->SetInteractable(on);
  for (auto& b : buttons)
    if (b) b->SetInteractable(on);
}

void ClanCreateUI::ChangeColor(int index) {
  const auto* colours = ClanColours();
  // An index outside the list leaves the previous colour name and tint on screen.
  if (!colorText || !colours || index < 0 || size_t(index) >= colours->size()) return;
  const ColorProps& c = (*colours)[size_t(index)];
  colorText->SetText(c.name);
  colorText->color = c.color.ToColor();
}

void ClanCreateUI::ChangeBadge(int index) {
  if (badgeImage && _art) badgeImage->SetSprite(_art->Badge(index));
}

void ClanCreateUI::EnableCreateButton(bool on) {
  if (create_button) create_button->SetInteractable(on);
}

void ClanCreate::ChangeBadge(bool increase) {
  Hooks().PlayButtonSound();
  selectedBadge = StepIndex(selectedBadge, increase, _art ? int(_art->clanBadge.size()) : 0);
  if (_ui) _ui->ChangeBadge(selectedBadge);
}

void ClanCreate::ChangeColor(bool increase) {
  Hooks().PlayButtonSound();
  const auto* colours = ClanColours();
  selectedColor = StepIndex(selectedColor, increase, colours ? int(colours->size()) : 0);
  if (_ui) _ui->ChangeColor(selectedColor);
}

void ClanCreate::FinishInput() {
  const std::string name = _ui && _ui->NameInput() ? _ui->NameInput()->text() : std::string();
  // A first gate by length only: "a" keeps the button off and "ab" enables it. TryCreateClan still
  // checks the letters.
  if (_ui) _ui->EnableCreateButton(name.size() > 1);
}

void ClanCreate::Back() {
  Hooks().PlayButtonSound();
  if (_menu) _menu->ChangeMenu(0);
}

void ClanCreate::TryCreateClan() {
  Hooks().PlayButtonSound();
  StaticComponents* s = StaticComponents::instance.Get();
  const bool vip = s && s->vip && s->vip->isVip;
  if (!vip) {
    if (_menu) _menu->TriggerMessage(kNotVip, "error", false);
    return;
  }
  const std::string name = _ui && _ui->NameInput() ? _ui->NameInput()->text() : std::string();
  // A result of 0 means the name is accepted; anything else stops before the request is sent.
  if (GameUtils::Others::Validate::Letters(name, 2) != 0) {
    if (_menu) _menu->TriggerMessage(kBadName, "error", false);
    return;
  }
  // Locked only after both checks, since their early returns would leave the form disabled.
  // OnResult is what unlocks it, so a second request cannot be started from these buttons
  // meanwhile.
  if (_ui) _ui->ConfigureButton(false);
  // The reply comes later, so the callback holds a Ref and tests it in case the form is gone by
  // then.
  engine::Ref<ClanCreate> self(this);
  auto done = [self](const std::string& reply) {
    if (self) self->OnResult(reply);
  };
  social::Post(*this, _php, form,
               {{"userId", social::UserId()},
                {"clanName", name},
                {"clanBadge", std::to_string(selectedBadge)},
                {"clanColor", std::to_string(selectedColor)},
                {"gameId", social::GameIdText()}},
               done);
}

void ClanCreate::OnResult(const std::string& reply) {
  // Done before any return, so the form is usable again whatever the reply holds, even without a
  // menu.
  if (_ui) _ui->ConfigureButton(true);
  if (!_menu) return;
  auto response = PHPResponse::Read(reply);
  // A reply that cannot be read is reported apart from one that carries an error.
  if (!response) return _menu->TriggerMessage(kNoReply, "error", false);
  if (response->IsSucess()) {
    engine::Ref<ClanCreate> self(this);
    engine::Ref<ClanMenu> menu = _menu;
    // The follow-up is handed to CloseMessage instead of being called directly, and both Refs are
    // tested again because the player may confirm much later.
    return _menu->ConfigureMessage(kCreated, "sucess", nullptr,
                                   MessageConfiguration(
                                       [self, menu] {
                                         if (menu)
                                           menu->CloseMessage([self] {
                                             if (self) self->OnCreateClan();
                                           });
                                       },
                                       nullptr),
                                   false);
  }
  if (response->IsError()) _menu->TriggerMessage(kNameInUse, "error", false);
}

void ClanCreate::OnCreateClan() {
  Hooks().PlayButtonSound();
  // The new clan is not filled in from the form; its data comes from the manager's download.
  if (_manager) _manager->DownloadClanInfo();
}
