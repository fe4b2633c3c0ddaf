/*
 * Plays without a person when an environment setting asks for it: it connects from the menu, joins
 * a room or searches a duel, fights for `arenaSeconds` and leaves by the pause question. Update
 * chooses the menu or arena part by the active scene's name. `step_` carries the progress from one
 * scene to the other, and `cooldown_` leaves time between presses. A step whose button or dialog
 * is not ready changes nothing and is tried again at a later update.
 */
#include "multiplayer/lobby/LobbyAutoplay.h"

#include <cstdlib>

#include "core/StaticComponents.h"
#include "core/startup/Patcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "fighter/Proxy.h"
#include "fighter/movement/InputController.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/single/SingleGameSearchMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"

namespace lg = engine::log;

namespace {

NetworkClient* Client() {
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

bool Shown(engine::GameObject* o) {
  return o && o->activeInHierarchy();
}

}  // namespace

void LobbyAutoplay::AddIfEnabled(engine::World& world) {
  const char* setting = std::getenv(PatcherAutoplay::kSetting);
  // An unset or empty setting adds nothing, and an instance that already exists prevents a second
  // one.
  if (!setting || !*setting || world.FindObjectOfType<LobbyAutoplay>(true)) return;
  engine::GameObject* o = world.CreateObject("LobbyAutoplay");
  // The progress must outlast the change from the menu scene to the arena and back.
  world.DontDestroyOnLoad(o);
  auto* autoplay = o->AddComponent<LobbyAutoplay>();
  const char* duel = std::getenv(kDuelSetting);
  // Any text that is not empty chooses the duel, even "0".
  autoplay->duel = duel && *duel;
  // Started in the menu directly (a developer scene), nobody has signed in: play under the
  // setting's nickname.
  StaticComponents* s = StaticComponents::instance.Get();
  if (SocialManager* social = s ? s->socialManager.Get() : nullptr)
    if (social->userName.empty()) social->SetNickname(setting);
}

bool LobbyAutoplay::Press(const char* objectName) {
  engine::GameObject* o = gameObject()->world().Find(objectName);
  auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
  // False tells the caller to keep its step, so the same button is looked for again later.
  if (!button || !Shown(o) || !button->interactable()) return false;
  lg::Info(lg::Cat("autoplay: ", objectName));
  button->Press();
  cooldown_ = 15;
  return true;
}

void LobbyAutoplay::Update() {
  // Counts updates, not seconds: after a press sets 15, fourteen updates are skipped and the
  // fifteenth acts.
  if (cooldown_ > 0 && --cooldown_ > 0) return;
  const std::string& scene = gameObject()->world().scenes().activeSceneName();
  if (scene == "Game") InMenu();
  if (scene == "Multiplayer") InArena();
}

void LobbyAutoplay::InMenu() {
  NetworkClient* client = Client();
  if (!client) return;
  auto* message = gameObject()->world().FindObjectOfType<MessageMenu>(true);
  const bool messageShown = message && Shown(message->animationParams.canvasObject());
  switch (step_) {
    case Step::Connect:
      // A client that is already connected skips the button; otherwise it is pressed only while no
      // message is up.
      if (client->isConnected) {
        step_ = Step::OpenRooms;
      } else if (!messageShown && Press("Connect")) {
        step_ = Step::WaitConnected;
      }
      break;
    case Step::WaitConnected:
      // Being connected is not enough, as the message may still be up over the menu.
      if (client->isConnected && !messageShown) step_ = Step::OpenRooms;
      // A failed attempt leaves its message open: try again a few times, then give up.
      if (messageShown && message->_ui && message->_ui->confirmButton &&
          message->_ui->confirmButton->interactable()) {
        // Counted before the test: 1 to 3 press the button again, 4 gives up.
        if (++attempts_ > 3) {
          lg::Warning("autoplay: the game server cannot be reached; staying in the menu");
          step_ = Step::Done;
          return;
        }
        message->_ui->confirmButton->Press();
        // Gives the message time to close, so that the same failure is not counted again at the
        // next update.
        cooldown_ = 30;
      }
      break;
    case Step::OpenRooms:
      // The step moves on only after a successful press, and the setting decides which button and
      // which step belong together.
      if (duel ? Press("FindDuel") : Press("Rooms"))
        step_ = duel ? Step::ChooseDuel : Step::ChooseRoom;
      break;
    case Step::ChooseDuel: {
      // The find-match list opens on the public search.
      auto* search = gameObject()->world().FindObjectOfType<SingleGameSearchMenu>(true);
      SelectionMenu* selection = search ? search->_selection.Get() : nullptr;
      if (!selection || !Shown(selection->animationParams.canvasObject())) break;
      lg::Info("autoplay: searching a duel");
      selection->_ui->confirmButton->Press();
      step_ = Step::DuelOptions;
      cooldown_ = 30;
      break;
    }
    case Step::DuelOptions: {
      auto* search = gameObject()->world().FindObjectOfType<SingleGameSearchMenu>(true);
      MultipleSelectionManager* form = search ? search->_multipleSelectionManager.Get() : nullptr;
      // The form may open late or with its confirm button disabled; the step then stays and the
      // form is tested again at the next update.
      if (!form || !Shown(form->animationParams.canvasObject()) ||
          !form->_ui->confirmButton->interactable())
        break;
      form->_ui->confirmButton->Press();
      step_ = Step::WaitDuel;
      cooldown_ = 30;
      break;
    }
    case Step::WaitDuel:  // until the match's arena loads
      break;
    case Step::ChooseRoom: {
      auto* menu = gameObject()->world().FindObjectOfType<RoomMenu>();
      RoomMenuUI* ui = menu && menu->_roomManager ? menu->_roomManager->_ui.Get() : nullptr;
      if (!ui || !Shown(menu->animationParams.canvasObject())) break;
      // Takes the first room that fits, in button order. If none does, the step stays and the
      // buttons are looked through again, so a room listed later can still be joined.
      for (auto& ref : ui->roomButton) {
        ButtonConnectRoom* room = ref.Get();
        if (!room || !Shown(room->gameObject()) || !room->button || !room->button->interactable())
          continue;
        // Rooms with a password and beast rooms are passed over, and the search goes on with the
        // next button.
        if (room->roomProperty.HasPassword() || room->roomProperty.IsBeastRoom()) continue;
        lg::Info(lg::Cat("autoplay: joining ", room->roomProperty.roomName));
        room->button->Press();
        step_ = Step::Confirm;
        cooldown_ = 30;
        return;
      }
      break;
    }
    case Step::Confirm:
      if (messageShown && message->_ui && message->_ui->confirmButton &&
          message->_ui->confirmButton->interactable()) {
        message->_ui->confirmButton->Press();
        // Set while the menu scene is still active. A menu update in this step is read as the
        // return from the arena, so the cooldown has to cover the scene change.
        step_ = Step::InArena;
        cooldown_ = 30;
      }
      break;
    case Step::InArena:
      // Back from the arena.
      lg::Info("autoplay: back in the menu");
      arenaTime_ = 0;
      othersSaid_ = -1;
      leaving_ = false;
      step_ = Step::Done;
      break;
    case Step::Done:
      break;
  }
}

void LobbyAutoplay::InArena() {
  // The duel path has no confirm step, so the loaded arena is what ends its wait; the room path
  // arrives with InArena already set.
  if (step_ == Step::WaitDuel) step_ = Step::InArena;
  if (step_ != Step::InArena) return;
  engine::World& world = gameObject()->world();
  const float dt = world.time().deltaTime;
  // Updates skipped by the cooldown do not reach this line, so their time is not counted and the
  // stay lasts somewhat longer than `arenaSeconds`.
  arenaTime_ += dt;
  // The respawn dialog after a defeat: spawn again.
  ArenaComponents* arena = ArenaComponents::Get();
  DefeatController* defeat = arena ? arena->defeatController.Get() : nullptr;
  MessageMenu* dialog = defeat ? defeat->_message.Get() : nullptr;
  // The same dialog asks the pause question: once asked, its confirm leaves.
  if (dialog && dialog->_ui && dialog->_ui->confirmButton &&
      dialog->_ui->confirmButton->isActiveAndEnabled() &&
      dialog->_ui->confirmButton->interactable()) {
    // `leaving_` changes only the log text here; the press is the same for the respawn and the
    // leave question.
    lg::Info(leaving_ ? "autoplay: leave" : "autoplay: respawn");
    dialog->_ui->confirmButton->Press();
    cooldown_ = 30;
    return;
  }
  // A press ends this update, so walking starts again only after the cooldown.
  if (Press("Respawn")) return;
  InputController* input = arena ? arena->_input.Get() : nullptr;
  // Walk uses the input controller without testing it, so it may be called only inside this check.
  if (input && input->Player()) {
    // Said again whenever it changes: the others may spawn after this fighter.
    const int others = int(world.FindObjectsOfType<Proxy>().size());
    if (others != othersSaid_) {
      lg::Info(lg::Cat("autoplay: fighting with ", others, " other fighters in the room"));
      othersSaid_ = others;
    }
    Walk(dt);
  }
  // Press stands last because it acts: it is not reached before the time is up, nor again once
  // leaving has begun.
  if (!leaving_ && arenaTime_ >= arenaSeconds && Press("Pause")) {
    // Walk keeps a direction held between turns, so both are released before the question is
    // answered.
    if (input) input->StopRightInput(), input->StopLeftInput();
    leaving_ = true;
  }
}

// Walks one way, then the other, with a jump at each turn.
void LobbyAutoplay::Walk(float dt) {
  InputController* input = ArenaComponents::Get()->_input.Get();
  walkTime_ += dt;
  // A turn comes after 1.5 seconds of counted time; until then the direction started last stays
  // held.
  if (walkTime_ < 1.5f) return;
  walkTime_ = 0;
  walkingRight_ = !walkingRight_;
  // The old direction is released before the new one starts, so the two are not held together.
  if (walkingRight_) {
    input->StopLeftInput();
    input->DoRightInput();
  } else {
    input->StopRightInput();
    input->DoLeftInput();
  }
  input->Jump();
  // The jump is released in the same update, so it does not stay held until the next turn.
  input->StopJump();
  input->Combat();
}
