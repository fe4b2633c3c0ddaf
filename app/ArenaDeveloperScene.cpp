/*
 * Signs a player in, logs in to the backend, connects to the first configured host and asks the
 * lobby for a room, showing progress and failures on one status label. The join component made by
 * BuildScene moves forward by callbacks: Start leads to LogIn, which leads to Connect, or through
 * Register back to LogIn for a player without an account. step_ numbers the timed stages and
 * givenUp_ marks a final failure, so an expired timer or a late sign-in or backend answer does not
 * disturb what has followed.
 */
#include "app/ArenaDeveloperScene.h"

#include <cstdlib>
#include <string>

#include "core/StaticComponents.h"
#include "core/backend/AuthController.h"
#include "core/startup/Patcher.h"
#include "core/startup/StartupSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RichText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/HostSetting.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace {

// The server's first open room.
constexpr int kRoomGroup = 1;
// The longest wait for one answer of the sign-in or the backend.
constexpr float kAnswerSeconds = 15;
// Guest nicknames tried when the one before is taken.
constexpr int kGuestTries = 3;

// Step starts AnswerLimit from inside the class, while the routine's body calls a method of the
// complete class, so both names are declared ahead.
class ArenaDeveloperJoin;
Routine AnswerLimit(Ref<ArenaDeveloperJoin> join, int step);

// Signs the player in as the start-up does (the platform sign-in, the backend login; a data
// folder without an account registers a guest nickname first), then connects and asks for the
// room; the lobby channel loads the arena on its answer.
class ArenaDeveloperJoin : public Component {
 public:
  Ref<Text> status;
  Ref<AuthController> auth;
  Ref<PatcherGooglePlay> signIn;

  void Start() override {
    StaticComponents* statics = StaticComponents::instance.Get();
    NetworkClient* client = statics ? statics->networkClient.Get() : nullptr;
    auto hosts = GameServerHosts(statics ? statics->configuracaoPelquin.get() : nullptr);
    // Only the first host of the first group is used; when that group is empty, later groups are
    // not searched.
    if (!client || hosts.empty() || hosts[0].hostList.empty()) {
      Show("No game server is configured.");
      return;
    }
    if (!signIn) return Show("No platform sign-in in this scene.");
    host_ = hosts[0].hostList[0];
    Ref<ArenaDeveloperJoin> self(this);
    Step("Signing in ...");
    signIn->LogIn(
        [self](LoginStats) {
          if (self && !self->givenUp_) self->LogIn();
        },
        [self] {
          if (self && !self->givenUp_)
            self->Fail("The platform sign-in failed; is its service running (GAME_SIGNIN_URL)?");
        });
  }

  // The time for the step under way is up: say so, and take no later answer.
  void GiveUpStep(int step) {
    // A timer started for an earlier step finds step_ moved on and returns. The sign-in is step 1
    // and the first login step 2, so the sign-in's timer running out during the login changes
    // nothing.
    if (step != step_ || givenUp_) return;
    Fail("No answer in " + std::to_string(int(kAnswerSeconds)) + " s while: " + stepText_);
  }

 private:
  // Runs after the sign-in and again after a registration. A nickname error leads to Register only
  // while guestTries_ is 0, so a second login refused for the same reason fails instead of
  // registering in a loop.
  void LogIn() {
    Step("Logging in to the backend ...");
    Ref<ArenaDeveloperJoin> self(this);
    startup::LoginWithFreshCode(
        *this, auth.Get(),
        [self](const DBUser* user) {
          if (!self || self->givenUp_) return;
          startup::AdoptAccount(self->gameObject()->world(), user);
          self->Connect();
        },
        [self](const DBRequestError& e) {
          if (!self || self->givenUp_) return;
          // A player without an account registers first, as at the start-up.
          if (e.HasError("nickname") && self->guestTries_ == 0) return self->Register();
          self->Fail(Unanswered(e) ? "The backend did not answer the login (GAME_BACKEND_URL)."
                                   : "The backend refused the login (" + Why(e) + ").");
        });
  }

  // The count goes up before the request, and the error callback retries while it is below
  // kGuestTries: taken nicknames lead to tries 1, 2 and 3, then to Fail. With the autoplay setting
  // present in the environment there is no second try.
  void Register() {
    ++guestTries_;
    std::string nickname = GuestNickname();
    Step("Registering the guest " + nickname + " ...");
    Ref<ArenaDeveloperJoin> self(this);
    startup::RegisterWithFreshCode(
        *this, auth.Get(), nickname,
        [self](const DBUser*) {
          if (self && !self->givenUp_) self->LogIn();
        },
        [self, nickname](const DBRequestError& e) {
          if (!self || self->givenUp_) return;
          // Taken: another guest nickname.
          if (e.HasError("nickname") && self->guestTries_ < kGuestTries &&
              std::getenv(PatcherAutoplay::kSetting) == nullptr)
            return self->Register();
          self->Fail(Unanswered(e)
                         ? "The backend did not answer the registration."
                         : "The backend refused to register " + nickname + " (" + Why(e) + ").");
        });
  }

  // The headless autoplay's nickname when it is set, else a generated one.
  static std::string GuestNickname() {
    if (const char* nick = std::getenv(PatcherAutoplay::kSetting); nick && *nick) return nick;
    return "Guest" + std::to_string(Random::Range(1000, 10000));
  }

  // A network status of -1 together with code 0 is taken as no answer; any other pair counts as a
  // refusal, which Why puts into words.
  static bool Unanswered(const DBRequestError& e) { return e.networkStatus == -1 && e.code == 0; }
  static std::string Why(const DBRequestError& e) {
    // The network status is shown unless it is -1, and then the error's own code. Status -1, code
    // 7 and a nickname error 2 read "code 7, nickname 2".
    std::string why = "code " + std::to_string(e.networkStatus == -1 ? e.code : e.networkStatus);
    for (const auto& p : e.errors) why += ", " + p.field + " " + std::to_string(p.code);
    return why;
  }

  void Connect() {
    StaticComponents* statics = StaticComponents::instance.Get();
    NetworkClient* client = statics ? statics->networkClient.Get() : nullptr;
    if (!client) return Fail("No game server is configured.");
    // The connection has its own time limit.
    ++step_;
    Show("Connecting to " + host_.ipToConnect + ":" + std::to_string(host_.port) + " ...");
    Ref<ArenaDeveloperJoin> self(this);
    client->ConnectServer(
        host_,
        [self] {
          MenuServer* lobby = MenuServer::instance.Get();
          if (!self || !lobby) return;
          self->Show("Entering the room ...");
          lobby->ConnectRoom(kRoomGroup, [self](const FeedbackData&) {
            if (self) self->Show("The room did not take the player; see the log.");
          });
        },
        [self](int code) {
          if (self)
            self->Show("No game server answered (code " + std::to_string(code) +
                       "); start one with scripts/run.");
        });
  }

  // A step that waits for an answer, under the time limit.
  void Step(const std::string& text) {
    stepText_ = text;
    Show(text);
    // Earlier timers are not stopped; raising step_ here is what makes them return without effect.
    StartRoutine(AnswerLimit(Ref<ArenaDeveloperJoin>(this), ++step_), "AnswerLimit");
  }

  // Nothing resets givenUp_, so the join stays stopped until the scene is built again.
  void Fail(const std::string& text) {
    givenUp_ = true;
    Show(text);
  }

  void Show(const std::string& text) {
    log::Info("arena: " + text);
    // The text can hold a nickname, a host or field names from the backend, so it is escaped to
    // show markup characters as they are.
    if (Text* t = status.Get()) t->SetText(EscapeRichText(text));
  }

  Host host_;
  std::string stepText_;
  int step_ = 0;
  int guestTries_ = 0;
  bool givenUp_ = false;
};

Routine AnswerLimit(Ref<ArenaDeveloperJoin> join, int step) {
  co_await WaitForSecondsRealtime{kAnswerSeconds};
  if (ArenaDeveloperJoin* j = join.Get()) j->GiveUpStep(step);
}

void BuildScene(World& world) {
  StaticComponents::Instance();
  EnsureBackendClients(world);
  if (!MenuServer::instance) world.CreateObject("MenuServer")->AddComponent<MenuServer>();
  Canvas* canvas = world.CreateObject("ArenaJoinCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  Text* status = uibuild::Label("Status", EnsureRect(canvas->gameObject()), {900, 40}, {}, 22);
  status->color = Color::White();
  GameObject* o = world.CreateObject("ArenaJoin");
  auto* join = o->AddComponent<ArenaDeveloperJoin>();
  // Start reads signIn and LogIn reads auth, so these fields must be filled before the component
  // starts.
  join->status = status;
  join->signIn = o->AddComponent<PatcherGooglePlay>();
  join->auth = o->AddComponent<AuthController>();
  join->auth->_authController = o->AddComponent<DBAuthController>();
}

}  // namespace

void RegisterArenaDeveloperScene(World& world) {
  world.scenes().Register(kArenaDeveloperScene, 92, &BuildScene);
}
