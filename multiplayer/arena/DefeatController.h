#pragma once
// The respawn dialog of an open room: after the own defeat the server enables the respawn;
// the dialog asks "Do you want to spawn again?", its buttons appear after a second and an
// interstitial advert (at once while the chat keyboard is open), and confirming asks the
// server for a new spawn while going back leaves the room.
//
// The buttons are enabled once per opening, and become unusable at the first choice; a
// respawn that brings no fighter in time opens the dialog again, so the player can always
// choose once more. The own fighter's arrival, also a late one, closes the dialog and ends the
// defeat, so the dialog never stands over a living fighter.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class MessageMenu;

class DefeatController : public engine::Component {
 public:
  static constexpr const char* kQuestion = "Do you want to spawn again?";
  static constexpr const char* kConfirm = "Respaw";
  static constexpr float kButtonDelay = 1;
  static constexpr float kAfterAdvert = 0.25f;
  // Seconds a respawn request waits for the fighter before the dialog opens again.
  static constexpr float kRespawTimeout = 10;

  engine::Ref<MessageMenu> _message;
  bool isDefeatShow = false;

  bool IsDefeatShow() const { return isDefeatShow; }
  void SetIsDefeatShow(bool show) { isDefeatShow = show; }

  // The server enabled the respawn ("SetRespawEnabled").
  void OnPlayerDefeated();
  // The dialog's confirm and back.
  void OnRespaw();
  void LeaveRoom();
  // Makes the dialog's buttons usable and shows them.
  void OnDefeatComplete();
  // The own fighter has been set up.
  void OnFighterArrived();

 private:
  void OpenDialog();
  void EnableFor(int opening);
  void CleanUserName() const;
  engine::Routine ShowButtons(int opening);
  engine::Routine AfterAdvert(int opening);
  engine::Routine WaitForSpawn(int spawns);

  int opening_ = 0;
  bool dialogOpen_ = false;
};
