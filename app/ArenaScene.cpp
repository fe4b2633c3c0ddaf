#include "app/ArenaScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/StaticComponents.h"
#include "core/localisation/IdiomaConfig.h"
#include "data/Pictures.h"
#include "economy/EconomyTemplates.h"
#include "economy/items/ItemIngameManager.h"
#include "economy/items/ItemManager.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/wheels/FortuneWheelDial.h"
#include "economy/wheels/FortuneWheelMotor.h"
#include "economy/wheels/FortuneWheelUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkView.h"
#include "engine/net/SceneViews.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "fighter/Player.h"
#include "fighter/effects/PlayerEffect.h"
#include "fighter/look/PlayerCamera.h"
#include "fighter/movement/FightControls.h"
#include "fighter/movement/InputController.h"
#include "fighter/setup/PlayerItemTarget.h"
#include "multiplayer/arena/ArenaBuilder.h"
#include "multiplayer/arena/ArenaComponents.h"
#include "multiplayer/arena/ArenaConfig.h"
#include "multiplayer/arena/DefeatController.h"
#include "multiplayer/arena/DefeatEnemyController.h"
#include "multiplayer/arena/PlayerInspector.h"
#include "multiplayer/arena/Room.h"
#include "multiplayer/arena/RoomConfiguration.h"
#include "multiplayer/arena/SpectatorIngameMenu.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/hud/ArenaChat.h"
#include "multiplayer/hud/ArenaHudBuilder.h"
#include "multiplayer/hud/ArenaMainUI.h"
#include "multiplayer/hud/FlightHint.h"
#include "multiplayer/hud/HUD.h"
#include "multiplayer/hud/PauseArena.h"
#include "multiplayer/hud/PauseMenu.h"
#include "multiplayer/lobby/LobbyAutoplay.h"
#include "multiplayer/lobby/LobbyData.h"
#include "multiplayer/single/FortuneWheelIngameManager.h"
#include "multiplayer/single/IngameScreenManager.h"
#include "multiplayer/single/MessageIngameManager.h"
#include "multiplayer/single/SingleMatchData.h"
#include "social/Experience.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/ModalStack.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// The layout numbers of the arena's screens, in reference pixels of a 1280 × 720 canvas.
constexpr Vector2 kReference{1280, 720};
constexpr Vector2 kRespawButton{320, 64};
constexpr Vector2 kLeaveButton{140, 44};
constexpr Vector2 kFeedLine{620, 28};
constexpr float kFeedTop = -16;
constexpr Vector2 kScore{90, 44};
constexpr Vector2 kItemButton{72, 72};
constexpr Vector2 kSwitchButton{40, 40};
// The use button's lower right corner, from the screen's lower right: over the Form pad (the
// pads' top row ends 344 units up) and centred on its column.
constexpr Vector2 kItemSlot{-36, 360};
constexpr Vector2 kBanner{560, 220};
constexpr Vector2 kWheelPanel{640, 600};
constexpr Vector2 kWheelSlot{150, 44};
constexpr float kWheelRadius = 190;
// The fighter's effect that marks a level gained in a match.
constexpr int kLevelUpEffect = 7;

RectTransform* Corner(RectTransform* r, Vector2 anchor, Vector2 pos) {
  r->SetAnchors(anchor, anchor);
  r->SetPivot(anchor);
  r->SetAnchoredPosition(pos);
  return r;
}

// The dark band behind a feed or chat line placed at the top-left corner at at; hidden until
// the line shows something.
Image* LineBacking(RectTransform* parent, Vector2 at) {
  Image* band =
      uibuild::Picture("Backing", parent, {0, kFeedLine.y - 2}, {}, Color{0, 0, 0, 0.55f});
  band->raycastTarget = false;
  Corner(band->rectTransform(), {0, 1}, {at.x - ArenaChat::kBackingMargin, at.y - 1});
  band->gameObject()->SetActive(false);
  return band;
}

// One screen group: a stretched panel with its canvas group, hidden until the group shows.
MenuGroup Group(const char* name, RectTransform* parent, RectTransform** panel, bool interactable) {
  RectTransform* r = uibuild::Stretch(name, parent);
  auto* canvas = r->gameObject()->AddComponent<CanvasGroup>();
  r->gameObject()->SetActive(false);
  *panel = r;
  MenuGroup g;
  g.data.push_back(MenuGroupCanvas{interactable, canvas});
  return g;
}

// The single match's banner screen (screen 0) and the reward screen with the fortune wheel
// (screen 1), the end-of-match message and the wheel's reward window.
void BuildSingleMatchScreens(World& world, RectTransform* root, ArenaComponents& arena,
                             MessageMenu* message) {
  auto data = LoadSingleMatchData(world);
  uibuild::Scaffold s = uibuild::MakeScaffold("IngameScreenManager", kBanner);
  s.object->transform()->SetParent(root->transform(), false);
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 0;
  auto* banners = uibuild::AddScreen<IngameScreenManager>(s);
  banners->roundImage = uibuild::Picture("Banner", s.panel, kBanner);
  for (const RoundIcon& r : data->roundData)
    banners->roundData.push_back({r.roundType, LoadSprite(r.roundIcon)});
  banners->fightIcon = LoadSprite(data->fightIcon);
  banners->readyIcon = LoadSprite(data->readyIcon);
  banners->winIcon = LoadSprite(data->winIcon);
  banners->loseIcon = LoadSprite(data->loseIcon);
  arena._ingameScreenManager = banners;

  auto* end = s.object->AddComponent<MessageIngameManager>();
  end->_messageMenu = message;
  end->feedbackObject = data->arenaFeedback;
  banners->_messageIngameManager = end;
  arena._messageIngameManager = end;

  // The reward screen: the wheel of prize captions about its centre, the pointer on top and
  // the spin button.
  Image* wheelPanel =
      uibuild::Picture("Screen1", s.params.canvasObject()->GetComponent<RectTransform>(),
                       kWheelPanel, {}, Color{0.12f, 0.14f, 0.2f, 1});
  wheelPanel->gameObject()->SetActive(false);
  s.params.AddScreen(wheelPanel->gameObject());
  RectTransform* panel = wheelPanel->rectTransform();
  uibuild::Label("Tittle", panel, {500, 40}, {0, 276}, 26)
      ->SetText(Hooks().Translate("Fortune wheel"));
  uibuild::Picture("Disc", panel, {2 * kWheelRadius + 120, 2 * kWheelRadius + 120}, {0, 10})
      ->SetSprite(LoadSprite(pictures::kWheel));
  uibuild::Picture("Pointer", panel, {44, 44}, {0, kWheelRadius + 78})
      ->SetSprite(LoadSprite(pictures::kWheelPointer));
  RectTransform* wheelRect =
      uibuild::Rect("Wheel", panel, {2 * kWheelRadius, 2 * kWheelRadius}, {0, 10});
  auto* picture = wheelRect->gameObject()->AddComponent<FortuneWheelDial>();
  picture->radius = kWheelRadius;
  auto* ui = s.object->AddComponent<FortuneWheelUI>();
  auto wheel = world.resources().Load<FortuneWheelObject>(data->wheel);
  const size_t slots = wheel ? wheel->WheelItem().size() : 0;
  for (size_t i = 0; i < slots; ++i) {
    Image* back = uibuild::Picture("Slot", wheelRect, kWheelSlot, {}, Color{1, 1, 1, 0.12f});
    auto* slot = back->gameObject()->AddComponent<FortuneWheelUIOBject>();
    slot->description = uibuild::Label("Text", back->rectTransform(), kWheelSlot, {}, 15);
    ui->uiObjectList.push_back(slot);
    picture->slots.push_back(back->rectTransform());
  }
  if (wheel) ui->Configure(wheel->WheelItem());
  picture->Place();
  Text* caption = nullptr;
  Button* spin = uibuild::CaptionButton("Spin", panel, {200, 56}, {0, -250}, &caption);
  caption->SetText(Hooks().Translate("spin"));
  caption->fontSize = 22;
  ui->spinButton = spin;
  ui->wheelButtons = {spin};

  auto* motor = s.object->AddComponent<FortuneWheelMotor>();
  motor->wheelTransform = wheelRect->gameObject();
  auto* fortune = s.object->AddComponent<FortuneWheelIngameManager>();
  fortune->_motor = motor;
  fortune->wheel = wheel;
  fortune->_ui = ui;
  fortune->_message = message;
  fortune->_ingameScreenManager = banners;
  fortune->feedbackObject = data->arenaFeedback;
  economytemplates::Register(world);
  GameObject* reward =
      world.templates().Instantiate(economytemplates::kRewardWindow, root->transform());
  fortune->_reward = reward ? reward->GetComponent<RewardWindow>() : nullptr;
  banners->_fortuneWheel = fortune;
  Ref<FortuneWheelIngameManager> f(fortune);
  spin->onClick.AddPersistentListener([f] {
    if (f) f->Spin();
  });
}

}  // namespace

void BuildArenaScene(World& world) {
  uitemplates::Register(world);
  StaticComponents* locator = StaticComponents::Instance();
  NetworkClient* client = locator ? locator->networkClient.Get() : nullptr;

  // Objects: the arena's standing objects and its channel.
  ArenaComponents* arena = BuildArenaObjects(world, nullptr);
  ArenaConfig* config = arena->arenaConfig.Get();
  GameObject* arenaObject = arena->gameObject();
  GameObject* roomObject = world.CreateObject("Room");
  roomObject->AddComponent<NetworkView>(sceneviews::kRoom);
  roomObject->AddComponent<Room>();
  auto* texts = arenaObject->AddComponent<IdiomaConfig>();
  if (auto data = world.resources().Load<ArenaTexts>("Config/ArenaTexts"))
    texts->traducaoFeedback = data->traducaoFeedback;
  texts->idioma = Hooks().LanguageIndex();
  arena->idiomaConfig = texts;
  arena->pauseArena = arenaObject->AddComponent<PauseArena>();
  auto* keyboard = arenaObject->AddComponent<CustomKeyboard>();
  arena->arenaChat->_keyboard = keyboard;

  // The background follows the camera, behind everything.
  if (PlayerCamera* camera = arena->playerCamera.Get()) {
    GameObject* back = world.CreateObject("Background", camera->transform());
    back->transform()->SetLocalPosition({0, 0, 20});
    auto* picture = back->AddComponent<SpriteRenderer>();
    picture->SetSortingOrder(-100);
    config->rendererBackgroung = picture;
  }

  // The screens.
  Canvas* canvas = world.CreateObject("ArenaCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = kReference;
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* root = EnsureRect(canvas->gameObject());
  // The pre-spawn, head-up and spectator screens and the round banners are the fight's own
  // screens, not dialogs over it: they never block the pads under them.
  world.Service<ModalStack>().OptOut("ArenaScreens");
  world.Service<ModalStack>().OptOut("IngameScreenManager");
  RectTransform* menu = uibuild::Stretch("ArenaScreens", root);
  menu->gameObject()->SetActive(false);
  ArenaMainUI* mainUI = arena->_mainUI.Get();
  mainUI->menuObject = menu->gameObject();

  RectTransform *preSpawn = nullptr, *hud = nullptr, *spectator = nullptr;
  mainUI->menuData = {Group("PreSpawn", menu, &preSpawn, true), Group("Hud", menu, &hud, true),
                      Group("Spectator", menu, &spectator, true)};
  config->telasIngame = mainUI->menuData;
  // The main screen a single match opens and closes between its rounds: the pre-spawn group.
  mainUI->animationController = uibuild::ScreenController(root);
  mainUI->animationParams.SetCanvasObject(menu->gameObject());
  mainUI->animationParams.AddScreen(preSpawn->gameObject());

  Text* roomName = uibuild::Label("RoomName", preSpawn, {800, 50}, {0, 140}, 30);
  if (client && client->roomType == RoomType::Single)
    roomName->SetText(Hooks().Translate("Duel"));
  else
    roomName->SetText(client ? EscapeRichText(client->roomInfo.roomName) : std::string());
  Text* playCaption = nullptr;
  Button* play = uibuild::CaptionButton("Respawn", preSpawn, kRespawButton, {0, -60}, &playCaption);
  playCaption->fontSize = 22;
  playCaption->SetText(Hooks().Translate(ArenaConfig::kLoading));
  play->SetInteractable(false);
  config->PlayButton = play;
  config->buttonPlayText = playCaption;
  Ref<ArenaConfig> c(config);
  play->onClick.AddPersistentListener([c] {
    Hooks().PlayButtonSound();
    if (c) c->RespawPlayer();
  });
  // The way out before the fight or the spawn, a single match's or an open room's: the pause's
  // question, which the back key (Escape) asks too.
  {
    Text* leaveCaption = nullptr;
    Button* leave =
        uibuild::CaptionButton("LeaveMatch", preSpawn, kLeaveButton, {0, -150}, &leaveCaption);
    leaveCaption->SetText(Hooks().Translate("leave"));
    leave->backKey = true;
    Ref<PauseArena> pause = arena->pauseArena;
    leave->onClick.AddPersistentListener([pause] {
      Hooks().PlayButtonSound();
      if (pause) pause->DoPause();
    });
  }

  // The fight screen: the spectator count and the pause, the way out of the room.
  Text* pauseCaption = nullptr;
  Button* pauseButton = uibuild::CaptionButton("Pause", hud, kLeaveButton, {}, &pauseCaption);
  Corner(pauseButton->GetComponent<RectTransform>(), {1, 1}, {-16, -16});
  pauseCaption->SetText(Hooks().Translate("pause"));
  pauseButton->backKey = true;  // Escape pauses the fight
  // Light, as the fight buttons: it takes the same transparency.
  pauseCaption->color = Color{0.08f, 0.1f, 0.16f, 1};
  pauseButton->GetComponent<Image>()->color = Color{1, 1, 1, 0.8f};
  Ref<PauseArena> pause = arena->pauseArena;
  pauseButton->onClick.AddPersistentListener([pause] {
    Hooks().PlayButtonSound();
    if (pause) pause->DoPause();
  });
  Text* chatCaption = nullptr;
  Button* chatButton = uibuild::CaptionButton("OpenChat", hud, kLeaveButton, {}, &chatCaption);
  Corner(chatButton->GetComponent<RectTransform>(), {1, 1}, {-32 - kLeaveButton.x, -16});
  chatCaption->SetText(Hooks().Translate("chat"));
  chatCaption->color = Color{0.08f, 0.1f, 0.16f, 1};
  chatButton->GetComponent<Image>()->color = Color{1, 1, 1, 0.8f};
  Ref<ArenaChat> chat = arena->arenaChat;
  chatButton->onClick.AddPersistentListener([chat] {
    Hooks().PlayButtonSound();
    if (chat) chat->OpenChat();
  });
  BuildFightControls(hud, *arena);
  BuildArenaHud(hud, *arena);
  std::vector<Button*> fightButtons = {chatButton};
  Text* spectators = uibuild::Label("Spectators", hud, {160, 30}, {}, 16);
  Corner(spectators->rectTransform(), {1, 1}, {-16, -70});
  arena->hud->spectatorCountTxt = spectators;
  // The spectator screen: the next fighter to follow and the way out.
  Text* watchingLabel = uibuild::Label("Watching", spectator, {400, 40}, {}, 22);
  watchingLabel->SetText(Hooks().Translate("Spectating"));
  Corner(watchingLabel->rectTransform(), {0.5f, 1}, {0, -70});
  auto* watching = arenaObject->AddComponent<SpectatorIngameMenu>();
  arena->_spectatorMenu = watching;
  Text* nextCaption = nullptr;
  Button* nextView =
      uibuild::CaptionButton("NextFighter", spectator, kLeaveButton, {}, &nextCaption);
  Corner(nextView->GetComponent<RectTransform>(), {0.5f, 0}, {-kLeaveButton.x / 2 - 8, 24});
  nextCaption->SetText(Hooks().Translate("next"));
  Ref<InspectorManager> inspector = arena->_inspectorManager;
  nextView->onClick.AddPersistentListener([inspector] {
    Hooks().PlayButtonSound();
    if (inspector) inspector->ChangeView();
  });
  Text* leaveCaption = nullptr;
  Button* leaveView =
      uibuild::CaptionButton("LeaveSpectator", spectator, kLeaveButton, {}, &leaveCaption);
  Corner(leaveView->GetComponent<RectTransform>(), {0.5f, 0}, {kLeaveButton.x / 2 + 8, 24});
  leaveCaption->SetText(Hooks().Translate("leave"));
  Ref<SpectatorIngameMenu> w(watching);
  leaveView->onClick.AddPersistentListener([w] {
    Hooks().PlayButtonSound();
    if (w) w->LeaveSpectator();
  });

  // The team scores, shown in team matches.
  RectTransform* scores = Corner(uibuild::Rect("TeamScores", root, {220, 50}), {0.5f, 1}, {0, -12});
  config->placarTeam1Text = uibuild::Label("Team1", scores, kScore, {-55, 0}, 28);
  config->placarTeam2Text = uibuild::Label("Team2", scores, kScore, {55, 0}, 28);
  config->placarTeam1Text->color = Color{0.4f, 0.6f, 1, 1};
  config->placarTeam2Text->color = Color{1, 0.45f, 0.35f, 1};
  config->UpdateTeamScore(0, 0);
  scores->gameObject()->SetActive(false);
  config->teamHUD = scores->gameObject();

  // The kill feed, top left, with the chat under it: one panel, which a spectator's banner
  // advert pushes down.
  RectTransform* feed = uibuild::Stretch("Feed", root);
  watching->feed = feed;
  for (int i = 0; i < int(ArenaChat::kFeedLines); ++i) {
    const Vector2 at{16, kFeedTop - kFeedLine.y * float(i)};
    arena->arenaChat->messageBackingList.push_back(LineBacking(feed, at));
    Text* line = uibuild::Label("Feed", feed, kFeedLine, {}, 16);
    line->alignment = TextAnchor::MiddleLeft;
    Corner(line->rectTransform(), {0, 1}, at);
    arena->arenaChat->messageUIList.push_back(line);
  }
  // The chat under it, and the line being typed.
  const float chatTop = kFeedTop - kFeedLine.y * float(ArenaChat::kFeedLines) - 12;
  for (int i = 0; i < int(ArenaChat::kChatLines); ++i) {
    const Vector2 at{16, chatTop - kFeedLine.y * float(i)};
    arena->arenaChat->messageChatBackingList.push_back(LineBacking(feed, at));
    Text* line = uibuild::Label("Chat", feed, kFeedLine, {}, 16);
    line->alignment = TextAnchor::MiddleLeft;
    Corner(line->rectTransform(), {0, 1}, at);
    arena->arenaChat->messageChatUIList.push_back(line);
  }
  Text* typing = uibuild::Label("ChatInput", feed, kFeedLine, {}, 16);
  typing->alignment = TextAnchor::MiddleLeft;
  typing->richText = false;
  Corner(typing->rectTransform(), {0, 1},
         {16, chatTop - kFeedLine.y * float(ArenaChat::kChatLines) - 6});
  arena->arenaChat->inputText = typing;

  // The kill banner and its rewards.
  DefeatEnemyController* rewards = BuildKillBanner(world, root, locator);
  arena->defeatEnemyController = rewards;
  Ref<ArenaComponents> a(arena);
  auto ownPlayer = [a]() -> Player* {
    InputController* input = a ? a->_input.Get() : nullptr;
    return input ? input->Player() : nullptr;
  };
  rewards->ownCharacter = [a] {
    return a && a->arenaConfig ? a->arenaConfig->currentCharacter : nullptr;
  };
  rewards->ownFighterAlive = [ownPlayer] {
    Player* p = ownPlayer();
    return p && !p->isDead;
  };
  rewards->playOwnEffect = [ownPlayer](const EffectProperty& effect) {
    if (Player* p = ownPlayer())
      if (PlayerEffect* e = p->GetComponent<PlayerEffect>()) e->DoEffectWithProperty(effect);
  };
  rewards->rankingScore = arena->rankingScore;

  // How to fly, over the pads, until the player first flies.
  Text* tip = uibuild::Label("FlightHint", hud, {760, 30}, {}, 18);
  Corner(tip->rectTransform(), {0.5f, 0}, {0, 150});
  tip->SetText(Hooks().Translate("Tip: jump twice, then hold jump to fly."));
  tip->gameObject()->SetActive(false);
  auto* hint = arenaObject->AddComponent<FlightHint>();
  hint->text = tip;
  hint->ownPlayer = ownPlayer;

  // A level gained in the match: the level-up effect on the own fighter while it lives, and a
  // line in the log. The experience manager outlives the arena; the weak references do not.
  ExperienceComponents* experience = locator ? locator->experienceComponents.Get() : nullptr;
  if (ExperienceManager* manager = experience ? experience->expericeManager.Get() : nullptr) {
    Ref<ArenaChat> chat(arena->arenaChat.Get());
    manager->onArenaLevelUp = [ownPlayer, chat](int level) {
      if (Player* p = ownPlayer(); p && !p->isDead)
        if (PlayerEffect* e = p->GetComponent<PlayerEffect>()) e->DoEffectByIndex(kLevelUpEffect);
      if (chat) chat->UpdateLog("Level Up! LV." + std::to_string(level));
    };
  }

  // The item slot on the fight screen, over the pads' right column: the use button above the
  // Form pad and, at its left foot, the switch button; both keep clear of the pads at any
  // window size, as they are placed from the same corner. The effects act on the own fighter
  // while it lives.
  if (ItemIngameManager* items = arena->_itemManager.Get()) {
    Button* use = uibuild::CaptionButton("UseItem", hud, kItemButton, {});
    Corner(use->GetComponent<RectTransform>(), {1, 0}, kItemSlot);
    Button* next = uibuild::CaptionButton("SwitchItem", hud, kSwitchButton, {});
    Corner(next->GetComponent<RectTransform>(), {1, 0},
           {kItemSlot.x - kItemButton.x - 12, kItemSlot.y});
    items->_ui.useButton = use;
    items->_ui.switchButton = next;
    items->_ui.useButtonImage = use->GetComponent<Image>();
    items->_ui.switchButtonImage = next->GetComponent<Image>();
    items->_ui.defaultIcon = LoadSprite(pictures::kItemSlotEmpty);
    items->_ui.switchIcon = LoadSprite(pictures::kItemSwitch);
    items->itemManager = locator ? locator->itemManager.Get() : nullptr;
    auto target = std::make_shared<std::optional<PlayerItemTarget>>();
    items->localFighter = [ownPlayer, target]() -> ItemEffectTarget* {
      Player* p = ownPlayer();
      if (!p || p->isDead) return nullptr;
      target->emplace(p);
      return &**target;
    };
    Ref<ArenaChat> feedLines(arena->arenaChat.Get());
    items->onRefused = [feedLines](const std::string& why) {
      if (feedLines) feedLines->UpdateLog(why);
    };
    Ref<ItemIngameManager> slot(items);
    use->onClick.AddPersistentListener([slot] {
      if (slot) slot->UseItem();
    });
    next->onClick.AddPersistentListener([slot] {
      if (slot) slot->ChangeItem();
    });
    items->ConfigureUIButtons();
  }

  // Dialogs over everything: the respawn question and the room's messages.
  Transform* parent = root->transform();
  GameObject* dialog = world.templates().Instantiate(uitemplates::kMessageMenu, parent);
  auto* message = dialog ? dialog->GetComponent<MessageMenu>() : nullptr;
  auto* defeat = arenaObject->AddComponent<DefeatController>();
  defeat->_message = message;
  arena->defeatController = defeat;
  config->_message = message;
  watching->_messageMenu = message;
  if (auto lobby = LoadLobbyData(world))
    watching->feedbackObject = lobby->spectator.arenaFeedbackObject;
  auto* pauseMenu = arenaObject->AddComponent<PauseMenu>();
  pauseMenu->_message = message;
  pauseMenu->_pause = arena->pauseArena;
  arena->pauseArena->_pauseMenu = pauseMenu;
  BuildSingleMatchScreens(world, root, *arena, message);

  auto* buttons = arenaObject->AddComponent<RoomConfiguration>();
  fightButtons.push_back(pauseButton);
  for (Button* b : fightButtons)
    if (auto* image = b->GetComponent<Image>()) buttons->button_image.push_back(image);
  arena->RoomConfiguration = buttons;

  LobbyAutoplay::AddIfEnabled(world);
}
