/*
 * Builds the main menu scene in one pass: canvas, header, entry buttons, screens, controllers and
 * the listeners that join them. BuildMenuScene first registers templates and settles the language,
 * because dialogs are instantiated and captions translated while the scene is being built. It then
 * creates the widgets from back to front and gives the controllers pointers to a small set of
 * shared dialogs, so several features use the same selection, message and input windows. Texts and
 * options come from the lobby and single-match data, and player data from the StaticComponents
 * locator, which may be absent. A click runs from a button's listener through a Ref to a
 * controller, which opens its screen. The helpers before it build single parts: an entry, the
 * match card, the room browser, the header and the options lists.
 */
#include "app/MenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/StoreScene.h"
#include "core/StaticComponents.h"
#include "core/localisation/Language.h"
#include "core/localisation/TranslateHandler.h"
#include "core/options/OptionsMenus.h"
#include "core/startup/SceneFlow.h"
#include "data/Feedback.h"
#include "data/Pictures.h"
#include "economy/EconomyTemplates.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/battlepass/BattlePassManager.h"
#include "economy/battlepass/BattlePassScreens.h"
#include "economy/events/EventScreens.h"
#include "economy/gifts/GiftScreens.h"
#include "economy/gifts/GlobalCode.h"
#include "economy/gifts/RewardMenu.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/roulette/RouletteManager.h"
#include "economy/roulette/RouletteScreens.h"
#include "economy/wheels/FortuneWheelMenu.h"
#include "economy/wheels/MenuWheelScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "multiplayer/connection/ConnectManager.h"
#include "multiplayer/connection/ConnectionMenu.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkComponent.h"
#include "multiplayer/lobby/CreateRoomGameTypeSelection.h"
#include "multiplayer/lobby/CreateRoomManager.h"
#include "multiplayer/lobby/GameTypeSelection.h"
#include "multiplayer/lobby/GlobalMapSelection.h"
#include "multiplayer/lobby/LobbyAutoplay.h"
#include "multiplayer/lobby/LobbyData.h"
#include "multiplayer/lobby/RoomListSelection.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/lobby/RoomMenuInput.h"
#include "multiplayer/lobby/SpectatorMenu.h"
#include "multiplayer/single/RoomSingle.h"
#include "multiplayer/single/SingleGameCreateMenu.h"
#include "multiplayer/single/SingleGameSearchMenu.h"
#include "multiplayer/single/SingleGameTypeMenu.h"
#include "multiplayer/single/SingleGameTypeUI.h"
#include "multiplayer/single/SingleMatchData.h"
#include "social/Experience.h"
#include "social/MenuHUD.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/clan/ClanMainMenu.h"
#include "social/friends/FriendListSelection.h"
#include "social/missions/MissionScreens.h"
#include "social/missions/MissionSelection.h"
#include "social/profile/AccountManager.h"
#include "social/profile/PlayerProfileMenu.h"
#include "social/profile/ProfileScreens.h"
#include "social/ranking/RankingMenu.h"
#include "social/ranking/RankingScreens.h"
#include "social/report/UGCController.h"
#include "social/report/YoutuberSelection.h"
#include "social/screens/SocialScreens.h"
#include "ui/ChoiceMenus.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// The layout numbers of the menu, in reference pixels of a 1280 × 720 canvas.
constexpr Vector2 kReference{1280, 720};
constexpr Vector2 kPrimaryButton{400, 100};  // connect, the first thing a player does
// Also fixes the width of the paired buttons: (400 - 12) / 2 = 194 each, so a pair with its gap is
// as wide as the connect button.
constexpr float kPlayGap = 12;               // between the play actions side by side
constexpr Vector2 kColumnButton{270, 50};
// Entries are 50 high, so a step of 58 leaves 8 pixels between them. Seven rows run from y 172
// down to 172 - 6 * 58 = -176, well inside the lower edge at -360.
constexpr float kColumnStep = 58;
constexpr float kColumnTop = 172;        // y of a column's first entry
constexpr float kSocialColumn = 420;     // x of the social column
// Mirrors the social column. With entries 270 wide the inner edge lies at 420 - 135 = 285, which
// leaves 85 pixels to the play buttons, whose edge is at 200.
constexpr float kProgressColumn = -420;  // x of the progress column
constexpr Vector2 kSettingButton{140, 40};
constexpr Color kPlay{0.9f, 0.45f, 0.12f, 1};
constexpr Color kDuel{0.72f, 0.2f, 0.22f, 1};
constexpr Color kStore{0.78f, 0.6f, 0.12f, 1};
constexpr Color kColumnColour{0.2f, 0.32f, 0.55f, 1};
constexpr Color kSettingColour{0.22f, 0.25f, 0.32f, 1};
constexpr Vector2 kRoomPanel{860, 600};
constexpr Vector2 kRoomButton{760, 78};
// Rows are 78 high, so 10 pixels stay free between two rooms.
constexpr float kRoomButtonStep = 88;
// Limited by the panel: four rows sit at y 150, 62, -26 and -114. A fifth at -202 would reach down
// to -241 and cover the arrows, whose top edge is at -226.
constexpr int kRoomsPerPage = 4;
constexpr Vector2 kFilterButton{130, 40};
// Six filters 130 wide take 5 * 140 + 130 = 830 of the panel's 860 pixels. A seventh would need
// 970, so adding one means a smaller step or a wider panel.
constexpr float kFilterStep = 140;
constexpr Vector2 kHeader{320, 80};
constexpr Color kBackdrop{0.07f, 0.08f, 0.12f, 1};
constexpr Vector2 kCardPanel{760, 420};
constexpr Vector2 kCardSlot{300, 260};
// Offset of a player's slot from the card's middle. A slot 300 wide then spans 30 to 330, inside
// the card's half width of 380, with 60 pixels between the two slots.
constexpr float kCardSlotX = 180;

// Looks the key up at the moment of the call. A caption set from it is plain text afterwards and
// does not follow a later change of language by itself.
std::string T(const std::string& key) {
  return TranslateHandler::GetMessage(key);
}

// Instantiates a dialog template under parent and returns its main component. The result is null
// when the template yields no object or the object lacks a T; the template has to be registered
// beforehand.
template <class T>
T* Dialog(World& world, const char* path, Transform* parent) {
  GameObject* o = world.templates().Instantiate(path, parent);
  return o ? o->GetComponent<T>() : nullptr;
}

// One entry of the main menu: its picture at the left of its caption, on the entry's colour.
Button* MenuEntry(RectTransform* parent, const char* name, Vector2 size, Vector2 pos,
                  const std::string& caption, Color colour, float fontSize,
                  Text** label = nullptr) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton(name, parent, size, pos, &text);
  b->targetGraphic->color = colour;
  // The icon takes 60 % of the height but at most 60 pixels: a 100 high button gets 60, a 50 high
  // one gets 30.
  const float icon = std::min(size.y * 0.6f, 60.f);
  // The space above and below the icon is used at its left and right as well: (100 - 60) / 2 = 20
  // for the connect button.
  const float pad = (size.y - icon) / 2;
  // Positions count from the button's middle. For 400 × 100 the icon's centre is at -200 + 20 + 30
  // = -150, which puts its left edge 20 pixels inside the button.
  Image* picture = uibuild::Picture("Icon", b->GetComponent<RectTransform>(), {icon, icon},
                                    {-size.x / 2 + pad + icon / 2, 0});
  // The picture takes no pointer hits, so a click on it counts for the button.
  picture->raycastTarget = false;
  // The entry's object name is also the key of its picture, so renaming an entry changes which
  // icon is looked up.
  picture->SetSprite(b->gameObject()->world().resources().Load<Sprite>(pictures::MenuIcon(name)));
  // The caption fills the rest of the button, beside the picture.
  RectTransform* area = text->rectTransform();
  // The caption is stretched over the button, so its size is given as a difference: for 400 × 100
  // it loses 60 + 40 = 100 in width and moves 50 to the right. It then covers -100 to 200,
  // starting one pad after the icon.
  area->SetSizeDelta({-(icon + 2 * pad), 0});
  area->SetAnchoredPosition({(icon + 2 * pad) / 2, 0});
  text->fontSize = fontSize;
  text->SetText(caption);
  // Callers that change the caption later receive the text here; the others leave label null.
  if (label) *label = text;
  return b;
}

// A column's heading above its first entry.
void ColumnHeading(RectTransform* parent, float x, const std::string& caption) {
  // The height is derived from the column's constants, 172 + 29 + 10 = 211, so the heading moves
  // along when the column's top or step changes.
  Text* heading = uibuild::Label("Heading", parent, {kColumnButton.x, 30},
                                 {x, kColumnTop + kColumnStep * 0.5f + 10}, 18);
  heading->color = Color{0.7f, 0.75f, 0.85f, 1};
  heading->SetText(caption);
}

// Turns an entry of the lobby data into what the selection dialog shows. The data names its icon
// by path, so the sprite is loaded here.
SelectionObject ToSelectionObject(World& world, const LobbyEntry& entry) {
  SelectionObject o;
  o.id = entry.id;
  o.tittle = entry.tittle;
  o.description = entry.description;
  // An entry without an icon path skips the load and keeps the object's initial icon.
  if (!entry.icon.empty()) o.icon = world.resources().Load<Sprite>(entry.icon);
  return o;
}

InputSettings PasswordSettings(const std::vector<std::string>& tittle,
                               const std::vector<std::string>& description, int maxLetters) {
  InputSettings settings;
  // At least one letter is required, so an empty password does not meet these settings; the upper
  // limit comes from the data.
  settings.minLetters = 1;
  settings.maxLetters = maxLetters;
  InputFeedbackData texts;
  // Pairs title i with description i and runs to the longer list. Two titles and one description
  // give two feedback entries, the second with an empty description; stopping at the shorter list
  // would lose a title.
  for (size_t i = 0; i < std::max(tittle.size(), description.size()); ++i)
    texts.feedback.push_back({i < tittle.size() ? tittle[i] : std::string(),
                              i < description.size() ? description[i] : std::string()});
  settings.feedback.data.push_back(texts);
  return settings;
}

// The single match's card: the round type and the map over the two players, side by side.
SingleGameTypeMenu* BuildMatchCard(RectTransform* root, const SingleMatchData& data) {
  // Creates the menu and its view on the same object and links them; the caller adds the message
  // dialog and the feedback texts.
  uibuild::Scaffold s = uibuild::MakeScaffold("SingleGameTypeMenu", kCardPanel);
  s.object->transform()->SetParent(root->transform(), false);
  auto* menu = uibuild::AddScreen<SingleGameTypeMenu>(s);
  auto* ui = s.object->AddComponent<SingleGameTypeUI>();
  menu->_ui = ui;
  ui->roundConfig = data.roundConfig;
  ui->roundType = uibuild::Label("RoundType", s.panel, {600, 40}, {0, 170}, 26);
  ui->mapName = uibuild::Label("MapName", s.panel, {600, 32}, {0, 130}, 20);
  uibuild::Label("Versus", s.panel, {80, 40}, {0, -20}, 28)->SetText(T("VS"));
  // Side -1 comes first, so characterInfo[0] is the left player at x -180 and characterInfo[1] the
  // right one at x 180. Swapping the order would swap the players on the card.
  for (float side : {-1.f, 1.f}) {
    RectTransform* slot = uibuild::Rect("Player", s.panel, kCardSlot, {side * kCardSlotX, -30});
    // The slot's children are placed from its middle, from the icon at y 30 down to the
    // character's name at -104, and the view keeps pointers to them to fill in later.
    CharacterInfo info;
    info.characterIcon = uibuild::Picture("Icon", slot, {140, 140}, {0, 30});
    info.userName = uibuild::Label("UserName", slot, {280, 32}, {0, -70}, 22);
    info.characterName = uibuild::Label("CharacterName", slot, {280, 28}, {0, -104}, 18);
    ui->characterInfo.push_back(info);
  }
  return menu;
}

// One room button: the map's picture behind the room's name, mode, direct flag and count.
ButtonConnectRoom* RoomButton(RectTransform* parent, RoomManager* manager, int i) {
  // Row 0 is the top one at y 150, and each further row is 88 lower, so row 3 lies at -114.
  const float y = 150 - kRoomButtonStep * float(i);
  RectTransform* r = uibuild::Rect("RoomButton", parent, kRoomButton, {0, y});
  Image* background = r->gameObject()->AddComponent<Image>();
  auto* button = r->gameObject()->AddComponent<Button>();
  button->targetGraphic = background;
  auto* room = r->gameObject()->AddComponent<ButtonConnectRoom>();
  room->_roomManager = manager;
  room->image_background = background;
  room->button = button;
  // A dark veil keeps the texts legible over any map picture.
  Image* band = uibuild::Picture("Veil", r, kRoomButton, {0, 0}, Color{0, 0, 0, 0.6f});
  // The veil covers the whole button, so it must not take the pointer hits meant for the
  // background.
  band->raycastTarget = false;
  // The texts are created after the veil and so lie above it. Across the 760 pixels they follow
  // without overlap: name -360 to 0, mode 15 to 165, direct flag 170 to 260, players 275 to 365.
  room->roomName = uibuild::Label("Name", r, {360, 36}, {-180, 0}, 20);
  room->roomName->alignment = TextAnchor::MiddleLeft;
  room->roomGameMode = uibuild::Label("Mode", r, {150, 36}, {90, 0}, 16);
  room->roomDirect = uibuild::Label("Direct", r, {90, 36}, {215, 0}, 16);
  room->playerCount = uibuild::Label("Players", r, {90, 36}, {320, 0}, 20);
  // The listener holds a Ref and tests it, so a click does nothing once the component is gone.
  Ref<ButtonConnectRoom> self(room);
  button->onClick.AddPersistentListener([self] {
    if (self) self->OnClick();
  });
  // No room is assigned to the button yet, so it starts out disabled.
  room->Disable();
  return room;
}

// The room browser's screen: filters on top, one page of rooms, the arrows and the way back.
RoomMenu* BuildRoomScreen(World& world, RectTransform* root, RoomManager* manager) {
  // Builds the browser around an existing manager and links both ways: the menu gets the manager,
  // and the manager gets the menu and the lists of buttons it works on.
  uibuild::Scaffold s = uibuild::MakeScaffold("RoomMenu", kRoomPanel);
  s.object->transform()->SetParent(root->transform(), false);
  // A full screen: nothing of the menu shows through.
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  auto* menu = uibuild::AddScreen<RoomMenu>(s);
  menu->_roomManager = manager;
  auto* ui = s.object->AddComponent<RoomMenuUI>();
  manager->_ui = ui;
  manager->_menu = menu;

  uibuild::Label("Tittle", s.panel, {600, 40}, {0, 262}, 26)->SetText(T("roomsTittle"));
  struct Filter {
    const char* key;
    const char* filter;
    bool watch;  // the list of rooms to watch as a spectator
  };
  // The first text is a translation key for the caption, the second the name passed to the
  // manager. They differ on purpose of use, as in "filterBet" with "Aposta" or "filterMini" with
  // "Kid", so the second must not be translated.
  const Filter filters[] = {
      {"filterOpen", "Open", false},   {"filterPrivate", "Private", false},
      {"filterBeast", "Beast", false}, {"filterBet", "Aposta", false},
      {"filterMini", "Kid", false},    {"filterSpectator", "Spectator", true}};
  Ref<RoomManager> m(manager);
  // Centres the row whatever the number of filters: with six, -140 * 5 / 2 = -350, and the buttons
  // stand at -350, -210 and so on up to 350.
  const float first = -kFilterStep * float(std::size(filters) - 1) / 2;
  for (size_t i = 0; i < std::size(filters); ++i) {
    Text* caption = nullptr;
    Button* b =
        uibuild::CaptionButton(filters[i].watch ? "Watch" : "Filter", s.panel, kFilterButton,
                               {first + kFilterStep * float(i), 212}, &caption);
    caption->SetText(T(filters[i].key));
    // Name and flag are copied into the listener, because the table is local to this function and
    // gone by the time of a click.
    std::string filter = filters[i].filter;
    const bool watch = filters[i].watch;
    b->onClick.AddPersistentListener([m, filter, watch] {
      if (!m) return;
      if (watch)
        m->GetRoomSpectator(filter);
      else
        m->GetRoom(filter);
    });
    // The buttons are stored in table order, so an index in menuButton matches a row of filters.
    ui->menuButton.push_back(b);
  }
  // Position in roomButton equals the row on screen, from top to bottom.
  for (int i = 0; i < kRoomsPerPage; ++i) ui->roomButton.push_back(RoomButton(s.panel, manager, i));

  Text* caption = nullptr;
  // The previous arrow is made first, so arrowButton[0] goes back a page and arrowButton[1] goes
  // forward; the same flag picks the side, the sign and the direction passed to ChangeRoomPage.
  for (bool next : {false, true}) {
    Button* arrow =
        uibuild::CaptionButton("Arrow", s.panel, {70, 48}, {next ? 120.f : -120.f, -250}, &caption);
    caption->SetText(next ? ">" : "<");
    caption->fontSize = 24;
    arrow->onClick.AddPersistentListener([m, next] {
      if (m) m->ChangeRoomPage(next);
    });
    ui->arrowButton.push_back(arrow);
  }
  Button* refresh = uibuild::CaptionButton("Refresh", s.panel, {150, 48}, {330, -250}, &caption);
  caption->SetText(T("refresh"));
  // Refreshing makes the same request as the first filter, the list "Open".
  refresh->onClick.AddPersistentListener([m] {
    if (m) m->GetRoom("Open");
  });
  ui->searchButton.push_back(refresh);
  Button* back = uibuild::CaptionButton("Back", s.panel, {150, 48}, {-330, -250}, &caption);
  back->backKey = true;
  caption->SetText(T("back"));
  Ref<RoomMenu> self(menu);
  back->onClick.AddPersistentListener([self] {
    if (self) self->MenuClose();
  });
  (void)world;
  return menu;
}

// The header in the top-left corner: face, name, experience and level over the progress bar,
// and the VIP icon.
MenuHUD* BuildHeader(RectTransform* root) {
  // Anchors and pivot are all set to the top-left corner, so the position is an offset from that
  // corner: 16 to the right and 12 down at any window shape.
  RectTransform* r = uibuild::Rect("MenuHUD", root, kHeader);
  r->SetAnchors({0, 1}, {0, 1});
  r->SetPivot({0, 1});
  r->SetAnchoredPosition({16, -12});
  auto* hud = r->gameObject()->AddComponent<MenuHUD>();
  hud->character_image = uibuild::Picture("Face", r, {72, 72}, {-124, 0});
  hud->user_name = uibuild::Label("Name", r, {200, 30}, {16, 22}, 20);
  hud->user_name->alignment = TextAnchor::MiddleLeft;
  hud->user_level = uibuild::Label("Level", r, {80, 24}, {-44, -8}, 16);
  hud->user_level->alignment = TextAnchor::MiddleLeft;
  hud->user_experience = uibuild::Label("Experience", r, {116, 24}, {58, -8}, 15);
  hud->user_experience->alignment = TextAnchor::MiddleLeft;
  // The faint track has the same size and place as the bar made next, so it shows wherever the bar
  // is not filled.
  uibuild::Picture("ProgressBack", r, {196, 10}, {14, -30}, Color{1, 1, 1, 0.15f});
  Image* fill = uibuild::Picture("Progress", r, {196, 10}, {14, -30}, Color{0.35f, 0.8f, 0.45f, 1});
  // The bar keeps its full width and is revealed from the side by its fill amount, so progress is
  // shown without resizing it.
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Horizontal);
  hud->experience_image = fill;
  hud->vip_icon_image =
      uibuild::Picture("Vip", r, {36, 24}, {138, -8}, Color{0.95f, 0.8f, 0.2f, 1});
  Text* vip = uibuild::Label("VipText", hud->vip_icon_image->rectTransform(), {36, 24}, {}, 13);
  vip->SetText(T("VIP"));
  vip->color = Color{0.1f, 0.1f, 0.15f, 1};  // legible on the icon whether lit or dim
  return hud;
}

// The options list of the newer options screen, and its languages in the order the screen
// switches them (0 English, 1 Portuguese).
void WireOptions(World& world, GameOptions* options, Transform* parent, MessageMenu* message) {
  // Creates the two dialogs the options use and fills their lists. Other controllers of the menu
  // borrow the multiple-selection dialog made here, so call this before they are wired.
  options->_message = message;
  options->_assormentMenu = Dialog<AssortmentMenu>(world, uitemplates::kAssortmentMenu, parent);
  options->_multipleSelection =
      Dialog<MultipleSelectionManager>(world, uitemplates::kMultipleSelection, parent);
  auto entry = [](std::string name, std::string icon) {
    AssortmentData d;
    d.name = std::move(name);
    d.resourcePath.path = std::move(icon);
    return d;
  };
  options->mainData = {entry(T("language"), pictures::kOptionLanguage),
                       entry(T("generic"), pictures::kOptionGeneral),
                       entry(T("report"), pictures::kOptionReport)};
  // The language names are fixed texts and not translated, so a player can find their own language
  // under any current setting. Their order must match the language index.
  options->languageData = {entry("English", pictures::kFlagEnglish),
                           entry("Português", pictures::kFlagPortuguese)};
}

}  // namespace

void BuildMenuScene(World& world) {
  // Comes before the first Dialog call, which can only instantiate templates that are registered.
  uitemplates::Register(world);
  // Captions are translated as the buttons are built, so the player's language has to be settled
  // before the first T call.
  world.Service<LocalizationTables>().EnsurePlayerLanguage();
  StaticComponents* locator = StaticComponents::Instance();
  auto lobby = LoadLobbyData(world);

  Canvas* canvas = world.CreateObject("Canvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = kReference;
  // Halfway between following the width and following the height, so neither alone decides the
  // scale when the window is not 16:9.
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* root = EnsureRect(canvas->gameObject());
  // The backdrop is the first child of the root, so everything added later is drawn above it.
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color = kBackdrop;

  // Objects: the locator, the language, the lobby channel and the menu's controllers.
  GameObject* menuObject = world.CreateObject("GameComponents");
  // Collects the menu's parts for other code to find; its fields are filled one by one below, as
  // soon as the part in question exists.
  auto* components = menuObject->AddComponent<GameComponents>();
  auto* language = menuObject->AddComponent<Language>();
  if (auto list = world.resources().Load<LanguageList>("Localization/Languages"))
    language->SetLanguageList(list->languageList);
  // These two are created on objects of their own, and only if no instance exists yet, so coming
  // back to the menu does not add a second one.
  if (!MenuServer::instance) world.CreateObject("MenuServer")->AddComponent<MenuServer>();
  if (!RoomSingle::instance) world.CreateObject("RoomSingle")->AddComponent<RoomSingle>();
  auto* network = menuObject->AddComponent<NetworkComponent>();
  network->_networkRoom = menuObject->AddComponent<NetworkRoom>();
  network->_networkConnector = menuObject->AddComponent<NetworkConnetor>();

  // The header: the character's face, the player's name, experience, level and VIP.
  MenuHUD* header = BuildHeader(root);
  // Without a locator the header is still built, but its data sources stay unset. The experience
  // manager sits one step further, behind the facade, which is tested separately.
  if (locator) {
    header->playerInfo = locator->playerAttributes;
    header->socialManager = locator->socialManager;
    if (locator->experienceComponents)
      header->experience = locator->experienceComponents->expericeManager;
    header->vip = locator->vip;
    header->configuration = locator->configuracaoPelquin;
    header->others = locator->others;
  }
  components->_menuHUD = header;

  // The menu's entries: the play actions in the middle (connect first and largest), progress
  // on the left, social on the right, the settings small in the top-right corner.
  const auto at = [](float x, float y) { return Vector2{x, y}; };
  // The caption is kept because ConnectManager receives it below along with the buttons.
  Text* connectCaption = nullptr;
  Button* connect = MenuEntry(root, "Connect", kPrimaryButton, at(0, 150), T("connect"), kPlay, 34,
                              &connectCaption);
  // Two buttons share the width of the connect button: half is (400 - 12) / 2 = 194 and side is
  // (194 + 12) / 2 = 103. The left one covers -200 to -6 and the right one 6 to 200.
  const float half = (kPrimaryButton.x - kPlayGap) / 2;
  const float side = (half + kPlayGap) / 2;
  Button* rooms = MenuEntry(root, "Rooms", {half, 72}, at(-side, 44), T("menuRooms"), kPlay, 20);
  Button* create = MenuEntry(root, "Create", {half, 72}, at(side, 44), T("menuCreate"), kPlay, 20);
  Button* findDuel =
      MenuEntry(root, "FindDuel", {half, 72}, at(-side, -40), T("menuFindDuel"), kDuel, 20);
  Button* createDuel =
      MenuEntry(root, "CreateDuel", {half, 72}, at(side, -40), T("menuCreateDuel"), kDuel, 20);
  Button* store =
      MenuEntry(root, "Store", {kPrimaryButton.x, 66}, at(0, -128), T("menuStore"), kStore, 26);
  Button* videos = MenuEntry(root, "Videos", {kPrimaryButton.x, 50}, at(0, -196), T("menuVideos"),
                             kColumnColour, 20);

  ColumnHeading(root, kProgressColumn, T("menuProgress"));
  ColumnHeading(root, kSocialColumn, T("menuSocial"));
  // Places an entry by column and row, row 0 at y 172 and row 3 at 172 - 174 = -2. The name
  // selects the icon and the key selects the caption; a row used twice in one column would put two
  // buttons on top of each other.
  const auto column = [&](float x, int row, const char* name, const char* key) {
    return MenuEntry(root, name, kColumnButton, at(x, kColumnTop - kColumnStep * float(row)),
                     T(key), kColumnColour, 20);
  };
  Button* missions = column(kProgressColumn, 0, "Missions", "menuMissions");
  Button* dailyReward = column(kProgressColumn, 1, "DailyReward", "menuDailyReward");
  Button* battlePass = column(kProgressColumn, 2, "BattlePass", "menuBattlePass");
  Button* luckyWheel = column(kProgressColumn, 3, "LuckyWheel", "menuLuckyWheel");
  Button* fortuneWheel = column(kProgressColumn, 4, "FortuneWheel", "menuFortuneWheel");
  Button* giftCode = column(kProgressColumn, 5, "GiftCode", "menuGiftCode");
  Button* profile = column(kProgressColumn, 6, "Profile", "menuProfile");
  Button* friends = column(kSocialColumn, 0, "Friends", "menuFriends");
  Button* chatButton = column(kSocialColumn, 1, "Chat", "menuChat");
  // The column helper does not hand out captions, so the chat's text is fetched from the finished
  // button; the social screens get it below.
  Text* chatCaption = chatButton->GetComponentInChildren<Text>();
  Button* clan = column(kSocialColumn, 2, "Clan", "menuClan");
  Button* ranking = column(kSocialColumn, 3, "Ranking", "menuRanking");
  Button* eventsButton = column(kSocialColumn, 4, "Events", "menuEvents");
  Button* creators = column(kSocialColumn, 5, "Creators", "menuCreators");

  // The settings, right to left from the top-right corner.
  const auto setting = [&](int slot, const char* name, const char* key) {
    // The position is left at zero here because anchors and pivot change next, and the real offset
    // is set after them.
    Button* b = MenuEntry(root, name, kSettingButton, {}, T(key), kSettingColour, 16);
    RectTransform* r = b->GetComponent<RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    // Slots count from the right: 0 is at x -16, 1 at -166 and 2 at -316, which is 140 for the
    // button and 10 for the gap.
    r->SetAnchoredPosition({-16 - (kSettingButton.x + 10) * float(slot), -16});
    return b;
  };
  Button* privacy = setting(0, "Privacy", "menuPrivacy");
  Button* account = setting(1, "Account", "menuAccount");
  Button* optionsButton = setting(2, "Options", "menuOptions");

  // The screens and dialogs, drawn over the buttons in this order.
  auto* roomManager = menuObject->AddComponent<RoomManager>();
  roomManager->_networkComponent = network;
  // The manager is created ahead of its screen, since BuildRoomScreen stores it in the menu and in
  // each room button. Its dialogs follow further down.
  roomManager->feedbackObject = lobby->rooms.feedbackObject;
  RoomMenu* roomMenu = BuildRoomScreen(world, root, roomManager);
  Transform* parent = root->transform();
  // These dialogs exist once and are passed to many controllers below, so a change to one of them
  // affects all the features that share it.
  auto* selection = Dialog<SelectionMenu>(world, uitemplates::kSelectionMenu, parent);
  auto* message = Dialog<MessageMenu>(world, uitemplates::kMessageMenu, parent);
  auto* input = Dialog<InputMenu>(world, uitemplates::kInputMenu, parent);
  auto* error = Dialog<ErrorMenu>(world, uitemplates::kErrorMenu, parent);
  if (auto messages = world.resources().Load<Feedback>("Config/Messages"))
    if (error) error->feedback = *messages;  // the privacy notice among them
  auto* flexible = Dialog<FlexibleWindow>(world, uitemplates::kFlexibleWindow, parent);
  auto* iconGrid = Dialog<MultipleSquareWindow>(world, uitemplates::kMultipleSquareWindow, parent);
  // Without a locator the advert screens are built with a null adverts component. The offers
  // returned here serve the videos button and the fortune wheel.
  auto adverts = economytemplates::AddAdvertScreens(world, parent,
                                                    locator ? locator->propaganda.Get() : nullptr,
                                                    {selection, message, flexible, iconGrid});
  RankingMenu* rankingMenu = rankingscreens::Add(world, parent, selection, message);
  // A multiple-selection dialog for the social screens, separate from the one WireOptions creates
  // for the options and the match forms.
  auto* optionsDialog =
      Dialog<MultipleSelectionManager>(world, uitemplates::kMultipleSelection, parent);
  socialscreens::Screens social = socialscreens::Add(
      world, parent, {selection, message, input, error, flexible, optionsDialog, roomManager},
      chatCaption);
  // Both are read out of the screens just built, so these lines have to stay behind
  // socialscreens::Add.
  components->_friendManager = social.friends->_manager;
  components->_chat = social.chat->_manager->_globalChat;
  auto* rewards = Dialog<MultipleImageMenu>(world, uitemplates::kMultipleImageMenu, parent);
  MissionSelection* missionBoard = missionscreens::Add(world, parent, selection, message, rewards);
  // Has to precede the next line, which instantiates the reward window from the economy templates.
  economytemplates::Register(world);
  // One reward window serves gifts, roulette, battle pass, events and the fortune wheel.
  auto* rewardWindow = Dialog<RewardWindow>(world, economytemplates::kRewardWindow, parent);
  giftscreens::Gifts gifts =
      giftscreens::Add(world, parent, {input, message, rewardWindow, rewards});
  PlayerProfileMenu* profileMenu = profilescreens::Add(world, parent, input, message);
  RouletteManager* roulette = roulettescreens::Add(world, parent, flexible, rewardWindow);
  BattlePassManager* pass = battlepassscreens::Add(world, parent, rewardWindow);
  eventscreens::Screens events =
      eventscreens::Add(world, parent, {rewardWindow, rewards, flexible});
  FortuneWheelMenu* wheelMenu =
      menuwheelscreens::Add(world, parent, {selection, message, rewardWindow, adverts.offers});

  // Wiring.
  auto* connectManager = menuObject->AddComponent<ConnectManager>();
  components->_connectManager = connectManager;
  connectManager->_selection = selection;
  connectManager->_message = message;
  connectManager->connectionButtonText = connectCaption;
  // The four play actions are handed over as a group; store and videos are not in it, so the
  // connection does not govern them through this list.
  connectManager->buttonsOnConnect = {rooms, create, findDuel, createDuel};
  connectManager->tittleOptions = lobby->connect.tittleOptions;
  connectManager->languageOptions = lobby->connect.languageOptions;
  // The older server chooser, which the connect control replaced: wired, but no control of
  // the menu opens it.
  auto* olderChooser = menuObject->AddComponent<ConnectionMenu>();
  olderChooser->_selection = selection;
  olderChooser->_connector = network->_networkConnector;
  // The same option titles as the connect control receives, taken from the same lobby data.
  olderChooser->options = lobby->connect.tittleOptions;

  roomManager->_messageMenu = message;
  // Sits between the room screen and the input dialog. Manager and password component point to
  // each other, so the manager's side is set after the component is filled.
  auto* password = menuObject->AddComponent<RoomMenuInput>();
  password->_roomMenu = roomMenu;
  password->_manager = roomManager;
  password->_input = input;
  password->_messageMenu = message;
  // Texts and the length limit for room passwords come from the lobby data; duels have their own
  // set further down.
  password->settings =
      PasswordSettings(lobby->rooms.passwordTittle, lobby->rooms.passwordDescription,
                       lobby->rooms.passwordMaxLetters);
  roomManager->_roomInput = password;

  auto* spectator = menuObject->AddComponent<SpectatorMenu>();
  spectator->_roomMenu = roomMenu;
  spectator->_messageMenu = message;
  spectator->feedbackObject = lobby->spectator.feedbackObject;
  // Stored twice: the room manager uses it, and GameComponents makes it available to others.
  roomManager->_spectatorMenu = spectator;
  components->_spectatorMenu = spectator;

  auto* chooser = menuObject->AddComponent<RoomListSelection>();
  chooser->_selection = selection;
  chooser->_roomMenu = roomMenu;
  chooser->options = lobby->rooms.options;
  // Both lists keep the order of the lobby data, with icons loaded along the way.
  for (const LobbyEntry& e : lobby->rooms.selectionObject)
    chooser->selectionObject.push_back(ToSelectionObject(world, e));
  for (const LobbyEntry& e : lobby->rooms.selectionObjectFind)
    chooser->selectionObjectFind.push_back(ToSelectionObject(world, e));

  auto* options = menuObject->AddComponent<GameOptions>();
  options->_language = language;
  // Creates options->_multipleSelection, which the duel search, the duel creation and the room
  // form copy below. Moved after them, they would copy the pointer before it is set.
  WireOptions(world, options, parent, message);
  // Single matches: the creation and the search on the shared dialogs, the card of the match.
  auto single = LoadSingleMatchData(world);
  SingleGameTypeMenu* singleMenu = BuildMatchCard(root, *single);
  singleMenu->_messageMenu = message;
  singleMenu->feedbackObject = single->menuFeedback;
  // The match card is published through GameComponents too, besides the search and creation menus
  // that get it directly.
  components->_singleGameTypeMenu = singleMenu;
  // Made once and copied to search and creation, so the password of a duel has the same limit and
  // texts on both sides.
  const InputSettings duelPassword = PasswordSettings(
      single->passwordTittle, single->passwordDescription, single->passwordMaxLetters);
  auto* singleSearch = menuObject->AddComponent<SingleGameSearchMenu>();
  singleSearch->_input = input;
  singleSearch->_selection = selection;
  singleSearch->_singleGameTypeMenu = singleMenu;
  // The search and the chooser know each other: this is one direction, and the line after the
  // search's own fields adds the other.
  singleSearch->_roomSelection = chooser;
  singleSearch->inputSettings = duelPassword;
  singleSearch->_multipleSelectionManager = options->_multipleSelection;
  singleSearch->roundList = single->roundList;
  chooser->_singleSearchMenu = singleSearch;
  auto* singleCreate = menuObject->AddComponent<SingleGameCreateMenu>();
  singleCreate->_input = input;
  singleCreate->_selection = selection;
  singleCreate->_singleGameTypeMenu = singleMenu;
  singleCreate->inputSettings = duelPassword;
  singleCreate->_multipleSelectionManager = options->_multipleSelection;
  singleCreate->roundList = single->roundList;
  singleCreate->options = single->createOptions;

  // Open-room creation: the choosers on the selection dialog, the form on the options dialog.
  auto* form = menuObject->AddComponent<CreateRoomManager>();
  // The four components of room creation are created before any is wired, because they refer to
  // each other: the form needs the maps, the types need form and maps, and the maps need form and
  // types.
  auto* types = menuObject->AddComponent<CreateRoomGameTypeSelection>();
  auto* maps = menuObject->AddComponent<GlobalMapSelection>();
  auto* actions = menuObject->AddComponent<GameTypeSelection>();
  // The form reuses the options dialog, so it shares that window with the options and the duel
  // menus.
  form->_multipleSelection = options->_multipleSelection;
  form->_messageMenu = message;
  form->_mapSelection = maps;
  form->feedbackObject = lobby->create.feedbackObject;
  types->_selection = selection;
  types->_roomManager = form;
  types->_mapSelection = maps;
  types->_messageMenu = message;
  types->feedbackObject = lobby->rooms.feedbackObject;
  types->options = lobby->create.gameTypeOptions;
  maps->_createRoom = form;
  maps->_gameTypeSelection = types;
  maps->_selection = selection;
  maps->options = lobby->create.mapOptions;
  actions->_selection = selection;
  actions->_gameTypeSelection = types;
  // Connects the action chooser to the duel creation, and the following line connects it back, so
  // either can lead to the other.
  actions->_singleCreateMenu = singleCreate;
  singleCreate->_gameSelection = actions;
  actions->options = lobby->create.actionOptions;
  for (const LobbyEntry& e : lobby->create.selectionObject)
    actions->selectionObject.push_back(ToSelectionObject(world, e));
  for (const LobbyEntry& e : lobby->create.selectionObjectCreate)
    actions->selectionObjectCreate.push_back(ToSelectionObject(world, e));

  Ref<UGCController> report(social.report);
  // The options open the report window through a callback and need not know its class. The Ref is
  // tested at the call, so nothing happens without a report window.
  options->openReportWindow = [report] {
    if (report) report->Open();
  };
  auto* accountManager = menuObject->AddComponent<AccountManager>();
  auto* privacyMenu = menuObject->AddComponent<PrivacyMenu>();
  // The privacy notice is shown on the error dialog, whose texts were loaded from Config/Messages
  // above.
  privacyMenu->_error = error;

  // Listeners.
  Ref<ConnectManager> c(connectManager);
  // The pattern of the listeners from here on: a Ref is captured by value, since the local
  // variables end with this function, and it is tested at the click.
  connect->onClick.AddPersistentListener([c] {
    Hooks().PlayButtonSound();
    if (c) c->Configure();
  });
  Ref<RoomListSelection> l(chooser);
  rooms->onClick.AddPersistentListener([l] {
    Hooks().PlayButtonSound();
    if (l) l->Open();
  });
  Ref<GameTypeSelection> g(actions);
  // No button sound is requested in this listener, in contrast to the one for rooms, so any sound
  // for it has to come from Open. Some listeners below do the same.
  create->onClick.AddPersistentListener([g] {
    if (g) g->Open();
  });
  // Shares the chooser with the rooms button but enters by another method, which leads to the
  // search for a match.
  findDuel->onClick.AddPersistentListener([l] {
    Hooks().PlayButtonSound();
    if (l) l->OpenFindMatch();
  });
  // Shares the action chooser with the create button; the method called decides between an open
  // room and a duel.
  createDuel->onClick.AddPersistentListener([g] {
    if (g) g->OpenCreate();
  });
  Ref<AdvertisingManager> v(adverts.offers);
  videos->onClick.AddPersistentListener([v] {
    Hooks().PlayButtonSound();
    if (v) v->OpenSelection();
  });
  World* w = &world;
  // The store is a scene and not a dialog, so this entry leaves the menu. The name must be
  // registered with the world's scenes, which RegisterGame does.
  store->onClick.AddPersistentListener([w] {
    Hooks().PlayButtonSound();
    w->scenes().LoadScene(kStoreScene);
  });
  Ref<RankingMenu> r(rankingMenu);
  ranking->onClick.AddPersistentListener([r] {
    Hooks().PlayButtonSound();
    if (r) r->OpenGlobal();
  });
  Ref<MissionSelection> board(missionBoard);
  missions->onClick.AddPersistentListener([board] {
    Hooks().PlayButtonSound();
    if (board) board->OpenSelection();
  });
  Ref<GlobalCode> code(gifts.code);
  giftCode->onClick.AddPersistentListener([code] {
    if (code) code->Open();
  });
  Ref<RewardMenu> daily(gifts.menu);
  dailyReward->onClick.AddPersistentListener([daily] {
    if (daily) daily->OpenMenu();
  });
  Ref<PlayerProfileMenu> pr(profileMenu);
  profile->onClick.AddPersistentListener([pr] {
    Hooks().PlayButtonSound();
    if (pr) pr->OpenMenu();
  });
  Ref<RouletteManager> lw(roulette);
  luckyWheel->onClick.AddPersistentListener([lw] {
    if (lw) lw->Open();
  });
  Ref<BattlePassManager> bp(pass);
  battlePass->onClick.AddPersistentListener([bp] {
    if (bp) bp->INPUT_Open();
  });
  Ref<MenuCharacterUpgrade> eventBoard(events.board);
  eventsButton->onClick.AddPersistentListener([eventBoard] {
    Hooks().PlayButtonSound();
    // The board is opened with its own animation settings, and null is passed for the second
    // argument.
    if (eventBoard) eventBoard->Open(eventBoard->animationParams, nullptr);
  });
  Ref<FortuneWheelMenu> fw(wheelMenu);
  fortuneWheel->onClick.AddPersistentListener([fw] {
    Hooks().PlayButtonSound();
    if (fw) fw->Open();
  });
  Ref<GameOptions> o(options);
  optionsButton->onClick.AddPersistentListener([o] {
    Hooks().PlayButtonSound();
    if (o) o->RequestMainData();
  });
  Ref<AccountManager> a(accountManager);
  account->onClick.AddPersistentListener([a] {
    Hooks().PlayButtonSound();
    if (a) a->Request();
  });
  Ref<PrivacyMenu> p(privacyMenu);
  privacy->onClick.AddPersistentListener([p] {
    Hooks().PlayButtonSound();
    if (p) p->OpenPrivacy();
  });

  Ref<FriendListSelection> f(social.friends);
  friends->onClick.AddPersistentListener([f] {
    Hooks().PlayButtonSound();
    if (f) f->OpenSelection();
  });
  Ref<GlobalChatMenu> ch(social.chat);
  chatButton->onClick.AddPersistentListener([ch] {
    Hooks().PlayButtonSound();
    if (ch) ch->Open();
  });
  Ref<ClanMainMenu> cl(social.clan);
  clan->onClick.AddPersistentListener([cl] {
    Hooks().PlayButtonSound();
    if (cl) cl->OpenClan();
  });
  Ref<YoutuberSelection> cr(social.creators);
  creators->onClick.AddPersistentListener([cr] {
    if (cr) cr->OpenSelection();
  });

  // Comes last, when every control and controller is wired, so an automatic run finds a complete
  // menu.
  LobbyAutoplay::AddIfEnabled(world);
}
