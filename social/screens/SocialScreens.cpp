/*
 * Builds the friends, chat, clan, report and creator screens in code and connects them to each
 * other and to the dialogs they share. Add runs the builders in order of need: the chat first,
 * because the friends part and the lobby chat both use it, then the clans and the single
 * components. The builders make the visible parts, hook buttons to component methods through
 * checked Refs, and fill in the components' pointers, forms and texts. LobbyLink then passes what
 * the lobby channel receives to the friend list and the chats.
 */
#include "social/screens/SocialScreens.h"

#include <string>
#include <vector>

#include "core/backend/DBControllers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/lobby/RoomManager.h"
#include "social/chat/Chat.h"
#include "social/chat/ChatManager.h"
#include "social/chat/GlobalChat.h"
#include "social/clan/ClanCreate.h"
#include "social/clan/ClanInvitations.h"
#include "social/clan/ClanMainMenu.h"
#include "social/clan/ClanManager.h"
#include "social/clan/ClanMembers.h"
#include "social/clan/ClanMenu.h"
#include "social/friends/FriendFollow.h"
#include "social/friends/FriendListManager.h"
#include "social/friends/FriendListSelection.h"
#include "social/friends/FriendRequests.h"
#include "social/report/UGCController.h"
#include "social/report/YoutuberSelection.h"
#include "social/screens/SocialScreensData.h"
#include "ui/ChoiceMenus.h"
#include "ui/FlexibleWindow.h"
#include "ui/InputMenu.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace socialscreens {

namespace {

std::string T(const char* key) {
  return Hooks().Localise(key);
}

// Layout, in reference pixels of the 1280 × 720 menu canvas.
constexpr Vector2 kChatPanel{920, 580};
constexpr Vector2 kClanPanel{760, 540};
constexpr Vector2 kButton{170, 44};
constexpr float kLineHeight = 46;
constexpr int kMemberBoxes = 4;
constexpr int kInviteBoxes = 3;
// Counts the scaffold's own panel too, so the clan panels are numbered 0 to 6.
constexpr int kClanScreens = 7;

// Makes a captioned button and attaches its click handler. The caption is shown as given, so a
// caller that wants it translated passes it through T first. CaptionButton hands back the text it
// made through its last argument, which is how the caption and font size are set afterwards.
template <class F>
Button* ButtonWith(RectTransform* parent, const char* name, const std::string& caption,
                   Vector2 size, Vector2 pos, F onClick) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton(name, parent, size, pos, &text);
  text->SetText(caption);
  text->fontSize = 18;
  b->onClick.AddPersistentListener(std::move(onClick));
  return b;
}

// The button as the back key's: Escape presses it when nothing covers it.
Button* BackKey(Button* b) {
  b->backKey = true;
  return b;
}

Text* Line(const char* name, RectTransform* parent, Vector2 size, Vector2 pos, float font,
           TextAnchor alignment = TextAnchor::MiddleCenter) {
  Text* t = uibuild::Label(name, parent, size, pos, font);
  t->alignment = alignment;
  return t;
}

// A chat's lines over a dark band of the given width, centred at x: count lines, the first at
// the top.
std::vector<Ref<Text>> ChatLines(RectTransform* parent, float width, float x, size_t count) {
  RectTransform* band = uibuild::Rect("Lines", parent, {width, 7 * kLineHeight}, {x, 40});
  band->gameObject()->AddComponent<Image>()->color = Color{0, 0, 0, 0.3f};
  std::vector<Ref<Text>> lines;
  for (size_t i = 0; i < count; ++i)
    lines.push_back(Line("Line", band, {width - 20, kLineHeight},
                         {0, 3 * kLineHeight - kLineHeight * float(i)}, 17,
                         TextAnchor::MiddleLeft));
  return lines;
}

// The field a chat message is written in.
InputField* MessageField(RectTransform* parent, const char* name, Vector2 pos) {
  InputField* field = uibuild::Input(name, parent, {500, 44}, pos);
  // The hint is set only when the placeholder is a Text; another kind of graphic, or none, is left
  // alone.
  if (auto* hint = dynamic_cast<Text*>(field->placeholder.Get()))
    hint->SetText(T("Write a message"));
  field->SetCharacterLimit(120);
  return field;
}

// Turns the loaded letter limits and texts into an input dialog's settings. Titles and
// descriptions are paired by position and the longer list sets the number of pairs: three titles
// with two descriptions give three pairs, the last with an empty description.
InputSettings Settings(const SocialInput& input) {
  InputSettings s;
  s.minLetters = input.minLetters;
  s.maxLetters = input.maxLetters;
  InputFeedbackData texts;
  for (size_t i = 0; i < std::max(input.tittle.size(), input.description.size()); ++i)
    texts.feedback.push_back({i < input.tittle.size() ? input.tittle[i] : std::string(),
                              i < input.description.size() ? input.description[i] : std::string()});
  s.feedback.data.push_back(texts);
  return s;
}

SelectionObject Entry(World& world, const LobbyEntry& e) {
  SelectionObject o;
  o.id = e.id;
  o.tittle = e.tittle;
  o.description = e.description;
  // An empty path means no icon: nothing is loaded and the object's default stays.
  if (!e.icon.empty()) o.icon = world.resources().Load<Sprite>(e.icon);
  return o;
}

// A screen of the set beside the scaffold's first panel.
RectTransform* AddPanel(uibuild::Scaffold& s, int index, Vector2 size) {
  RectTransform* root = s.params.canvasObject()->GetComponent<RectTransform>();
  Image* panel = uibuild::Picture(("Screen" + std::to_string(index)).c_str(), root, size, {},
                                  Color{0.12f, 0.14f, 0.2f, 1});
  // The panel starts inactive so that it does not cover the scaffold's own. Its place in the
  // screen list comes from the order of the calls, while index only goes into the object's name,
  // so panels have to be added in ascending order for the two to agree.
  panel->gameObject()->SetActive(false);
  s.params.AddScreen(panel->gameObject());
  return panel->rectTransform();
}

// A conversation's tab: a button like the channels' ones, labelled with the other's name.
GameObject* BuildChatTab(World&) {
  Text* label = nullptr;
  Button* button = uibuild::CaptionButton("ChatTab", nullptr, kButton, {}, &label);
  label->fontSize = 18;
  RectTransform* r = button->GetComponent<RectTransform>();
  auto* tab = r->gameObject()->AddComponent<ChatButton>();
  tab->background = r->GetComponent<Image>();
  tab->description = label;
  Ref<ChatButton> self(tab);
  button->onClick.AddPersistentListener([self] {
    if (self) self->ClickEvent();
  });
  // Gives the tab column's layout group the tab's size, the same 170 by 44 as the channel buttons
  // above it.
  auto* element = r->gameObject()->AddComponent<LayoutElement>();
  element->preferredHeightValue = kButton.y;
  element->preferredWidthValue = kButton.x;
  return r->gameObject();
}

// ---- friends -------------------------------------------------------------------------------

FriendListSelection* AddFriends(World& world, GameObject* host, Transform* parent, const Dialogs& d,
                                const SocialScreensData& data, GlobalChatMenu* chat) {
  // The menu object holds just a small window with a Continue button. The components that do the
  // work go on host instead, so they do not depend on this window being open.
  uibuild::Scaffold s = uibuild::MakeScaffold("FriendListMenu", {460, 220});
  s.object->transform()->SetParent(parent, false);
  auto* menu = uibuild::AddScreen<FriendListMenu>(s);
  Line("Tittle", s.panel, {420, 40}, {0, 60}, 24)->SetText("Friends");
  Line("Text", s.panel, {420, 40}, {0, 10}, 16)->SetText("Back to the friends menu");
  Ref<FriendListMenu> m(menu);
  ButtonWith(s.panel, "Continue", "Continue", kButton, {0, -60}, [m] {
    if (m) m->Close();
  });

  auto* selection = host->AddComponent<FriendListSelection>();
  auto* manager = host->AddComponent<FriendListManager>();
  auto* list = host->AddComponent<FriendList>();
  auto* invite = host->AddComponent<FriendInvite>();
  auto* invitations = host->AddComponent<FriendInviteList>();
  auto* accept = host->AddComponent<FriendAcceptInvite>();
  auto* decline = host->AddComponent<FriendDecline>();
  auto* remove = host->AddComponent<FriendRemove>();
  auto* follow = host->AddComponent<FriendFollow>();
  // One catalogue of feedback texts serves the nine components made above.
  const FeedbackListObject& catalogue = data.feedbackObject;
  const SocialForms& forms = data.forms;

  menu->_manager = manager;
  menu->_selection = selection;
  selection->_selection = d.selection;
  selection->_messageMenu = d.message;
  selection->feedbackObject = catalogue;
  selection->_manager = manager;
  selection->_menu = menu;
  selection->_invite = invite;
  selection->_inviteList = invitations;
  selection->options = data.friendOptions;
  for (const LobbyEntry& e : data.friendEntries)
    selection->selectionObject.push_back(Entry(world, e));

  manager->_messageMenu = d.message;
  manager->_chatMenu = chat;
  manager->_friendRemove = remove;
  manager->_follow = follow;
  manager->_friendList = list;
  manager->_multipleSelection = d.options;
  manager->feedbackObject = catalogue;
  list->_messageMenu = d.message;
  list->feedbackObject = catalogue;
  list->form = forms.friendList;

  invite->_input = d.input;
  invite->_messageMenu = d.message;
  invite->_selection = d.selection;
  invite->feedbackObject = catalogue;
  invite->settings = Settings(data.friendInput);
  invite->form = forms.friendInvite;
  invitations->_acceptInvite = accept;
  invitations->_decline = decline;
  invitations->_messageMenu = d.message;
  invitations->_multipleSelection = d.options;
  invitations->feedbackObject = catalogue;
  invitations->form = forms.friendInvitations;
  // The three request windows take the same settings, so one loop fills them. Both arrays must
  // keep the same order, accept, decline, remove: position i pairs a form with its window, and
  // reordering one array alone would, for example, give the decline window the accept form.
  const PHPForm* windowForms[] = {&forms.friendAccept, &forms.friendDecline, &forms.friendRemove};
  FriendRequestWindow* windows[] = {accept, decline, remove};
  for (size_t i = 0; i < 3; ++i) {
    windows[i]->_messageMenu = d.message;
    windows[i]->_menu = menu;
    windows[i]->_multipleSelection = d.options;
    windows[i]->feedbackObject = catalogue;
    windows[i]->form = *windowForms[i];
  }
  accept->_inviteList = invitations;
  decline->_inviteList = invitations;
  remove->_manager = manager;
  follow->_menu = menu;
  follow->_messageMenu = d.message;
  follow->_multipleSelection = d.options;
  follow->_roomManager = d.rooms;
  follow->feedbackObject = catalogue;
  return selection;
}

// ---- chats ---------------------------------------------------------------------------------

GlobalChatMenu* AddChat(World& world, Transform* parent, Text* chatCaption) {
  world.templates().Register(ChatManager::kTabTemplate, BuildChatTab);
  uibuild::Scaffold s = uibuild::MakeScaffold("GlobalChatMenu", kChatPanel);
  s.object->transform()->SetParent(parent, false);
  // Full opacity keeps whatever lies behind the chat from showing through its panel.
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  uibuild::CoverBehind(s);
  auto* menu = uibuild::AddScreen<GlobalChatMenu>(s);
  auto* tabs = s.object->AddComponent<ChatManager>();
  auto* chat = s.object->AddComponent<GlobalChat>();
  auto* ui = s.object->AddComponent<GlobalChatUI>();
  // GlobalChat and ChatManager point at each other and share one GlobalChatUI. Add later follows
  // menu->_manager->_globalChat to find the chat again, so that path has to be complete on return.
  menu->_manager = tabs;
  menu->_ui = ui;
  tabs->_globalChat = chat;
  tabs->_ui = ui;
  chat->_manager = tabs;
  chat->_menu = menu;
  chat->_ui = ui;
  ui->chatButtonText = chatCaption;

  // Centre of the left column: -460 + 85 + 20 = -355, which leaves the 170 wide buttons a margin
  // of 20 at the panel's edge.
  const float left = -kChatPanel.x / 2 + kButton.x / 2 + 20;
  Line("Tittle", s.panel, {400, 40}, {0, 255}, 24)->SetText("Chat");
  Ref<GlobalChat> c(chat);
  ButtonWith(s.panel, "Global", T("Global"), kButton, {left, 200}, [c] {
    if (c) c->SelectGlobalChat();
  });
  ui->clanButton = ButtonWith(s.panel, "ClanChannel", T("Clan"), kButton, {left, 150}, [c] {
    if (c) c->SelectClanChat();
  });
  // The column is 300 high around -35, so it spans 115 to -185 and fits between the Clan button,
  // whose lower edge is at 128, and the back button, whose upper edge is at -203. ChatManager gets
  // it as the parent for the tabs.
  RectTransform* tabColumn = uibuild::Rect("Tabs", s.panel, {kButton.x, 300}, {left, -35});
  auto* column = tabColumn->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 6;
  column->childControlHeight = false;
  column->childForceExpandHeight = false;
  tabs->chatParent = tabColumn;

  // Centre of the 640 wide text area: -355 + 85 + 20 + 320 = 70, so the lines span -250 to 390.
  // The message field, 500 wide around 0, starts at the same left edge, and Send, 120 wide around
  // 330, ends at the same right edge. A new line width means changing the 320 and both offsets.
  const float textX = left + kButton.x / 2 + 20 + 320;
  ui->messageText = ChatLines(s.panel, 640, textX, ChatProperty::kMaxLines);
  chat->input = MessageField(s.panel, "Message", {textX - 70, -225});
  ButtonWith(s.panel, "Send", T("Send"), {120, 44}, {textX + 260, -225}, [c] {
    if (c) c->SetMessage();
  });
  Ref<GlobalChatMenu> m(menu);
  BackKey(ButtonWith(s.panel, "CloseChat", T("back"), kButton, {left, -225}, [m] {
    if (m) m->Close();
  }));
  return menu;
}

// The lobby chat: a screen of its own over the whole Chat screen, laid out as it is (the lines,
// the way back under the tabs, the message and Send under the lines).
Chat* AddOlderChat(Transform* parent, RectTransform* chatPanel) {
  uibuild::Scaffold s = uibuild::MakeScaffold("Chat", kChatPanel);
  s.object->transform()->SetParent(parent, false);
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  uibuild::CoverBehind(s);
  auto* chat = uibuild::AddScreen<Chat>(s);
  Line("Tittle", s.panel, {400, 40}, {0, 255}, 24)->SetText(T("Lobby chat"));
  // The same two sums as in AddChat, -355 and 70, so the field and the buttons land in the same
  // places on both screens. The lines have no tabs beside them, so they are 860 wide and centred.
  const float left = -kChatPanel.x / 2 + kButton.x / 2 + 20;
  const float textX = left + kButton.x / 2 + 20 + 320;
  chat->messageUIListGlobal = ChatLines(s.panel, 860, 0, Chat::kMaxLines);
  chat->chatGlobal = MessageField(s.panel, "OlderMessage", {textX - 70, -225});
  Ref<Chat> c(chat);
  ButtonWith(s.panel, "OlderSend", T("Send"), {120, 44}, {textX + 260, -225}, [c] {
    if (c) c->EnviarMensagemGlobal();
  });
  BackKey(ButtonWith(s.panel, "OlderBack", T("back"), kButton, {left, -225}, [c] {
    if (c) c->Close();
  }));
  // This button goes on the other chat's panel, where left fits because both panels have the same
  // width. It sits just above the Global button: its lower edge is at 228, that button's upper
  // edge at 222.
  ButtonWith(chatPanel, "OlderChat", T("Lobby chat"), kButton, {left, 250}, [c] {
    if (c) c->Open();
  });
  return chat;
}

// ---- clans ---------------------------------------------------------------------------------

struct ClanParts {
  ClanMenu* menu;
  ClanManager* manager;
};

ClanParts AddClans(World& world, Transform* parent, const Dialogs& d,
                   const SocialScreensData& data) {
  uibuild::Scaffold s = uibuild::MakeScaffold("ClanMenu", kClanPanel);
  s.object->transform()->SetParent(parent, false);
  if (auto* panel = s.panel->GetComponent<Image>()) panel->color.a = 1;
  uibuild::CoverBehind(s);
  // Inactive until the clan screens are first asked for: becoming active starts the load.
  s.object->SetActive(false);
  // screen[0] is the scaffold's own panel and AddPanel supplies 1 to 6, so a position in this
  // vector matches the panel's number in the comments below. The panels are added before AddScreen
  // receives the scaffold.
  std::vector<RectTransform*> screen{s.panel};
  for (int i = 1; i < kClanScreens; ++i) screen.push_back(AddPanel(s, i, kClanPanel));
  GameObject* o = s.object;
  auto* menu = uibuild::AddScreen<ClanMenu>(s);
  menu->interpreter = data.interpreter;
  menu->_message = d.message;
  auto* art = o->AddComponent<ClanArtManager>();
  // Each path gets one slot whatever the load returns, so a badge index stays equal to the path's
  // position in the data.
  for (const std::string& path : data.badges)
    art->clanBadge.push_back(world.resources().Load<Sprite>(path));
  auto* communs = o->AddComponent<ClanCommuns>();
  // The names go through T once, while the screens are built. A role without an icon path gets a
  // null sprite.
  for (const SocialRole& r : data.roles)
    communs->clanPatent.push_back(
        {T(r.patentName.c_str()),
         r.patentIcon.empty() ? nullptr : world.resources().Load<Sprite>(r.patentIcon),
         r.patentId});
  auto* info = o->AddComponent<ClanInfoManager>();
  auto* invitations = o->AddComponent<ClanInvitationManager>();
  auto* invitationsUi = o->AddComponent<ClanInvitationUI>();
  auto* window = o->AddComponent<ClanInvitationWindowManager>();
  auto* windowUi = o->AddComponent<ClanInvitationWindowUI>();
  auto* invite = o->AddComponent<ClanInvite>();
  auto* create = o->AddComponent<ClanCreate>();
  auto* createUi = o->AddComponent<ClanCreateUI>();
  auto* member = o->AddComponent<ClanMemberManager>();
  auto* memberUi = o->AddComponent<ClanMemberUI>();
  auto* role = o->AddComponent<ClanRoleManager>();
  auto* roleUi = o->AddComponent<ClanRoleUI>();
  auto* leave = o->AddComponent<LeaveClanManager>();
  auto* ui = o->AddComponent<ClanManagerUI>();
  // The manager last: when the object becomes active, everything it reaches is awake.
  auto* manager = o->AddComponent<ClanManager>();

  Ref<ClanMenu> m(menu);
  Ref<ClanManager> mg(manager);
  // Makes the Close button of panels 0 and 1. The outer lambda may capture by reference because it
  // is used only inside this function; the inner one copies the Ref, since a click comes after m
  // has gone out of scope.
  auto close = [&](RectTransform* panel, Vector2 pos) {
    BackKey(ButtonWith(panel, "CloseClan", "Close", {120, 40}, pos, [m] {
      if (m) m->CloseMenu();
    }));
  };
  // Heights shared by the panels: 270 - 34 = 236 for headings and -270 + 40 = -230 for the row of
  // buttons.
  const float top = kClanPanel.y / 2 - 34;
  const float bottom = -kClanPanel.y / 2 + 40;

  // 0: no clan, the invitations received.
  Line("Tittle", screen[0], {600, 40}, {0, top}, 24)->SetText("Clan invitations");
  Ref<ClanInvitationManager> inv(invitations);
  // Boxes are 80 high and 95 apart, at 150, 55 and -40. Unlike the member rows of panel 1, their
  // buttons get no click handler here; each button is handed to its box. ResetUI comes after the
  // box's parts are assigned.
  for (int i = 0; i < kInviteBoxes; ++i) {
    RectTransform* r = uibuild::Rect("InviteBox", screen[0], {600, 80}, {0, 150 - 95 * float(i)});
    Image* bg = r->gameObject()->AddComponent<Image>();
    bg->color = Color{1, 1, 1, 0.08f};
    auto* button = r->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    auto* box = r->gameObject()->AddComponent<ClanInviteUIBox>();
    box->root = r->gameObject();
    box->button = button;
    box->badgeImg = uibuild::Picture("Badge", r, {64, 64}, {-250, 0});
    box->nameText = Line("Name", r, {320, 40}, {-20, 0}, 20, TextAnchor::MiddleLeft);
    box->scoreText = Line("Score", r, {120, 40}, {230, 0}, 18, TextAnchor::MiddleRight);
    box->ResetUI();
    invitationsUi->inviteBox.push_back(box);
  }
  invitationsUi->feedback = Line("None", screen[0], {600, 40}, {0, 60}, 18);
  invitationsUi->buttons.push_back(
      ButtonWith(screen[0], "Reload", "Reload", kButton, {-200, bottom}, [inv] {
        if (inv) inv->Reload();
      }));
  invitationsUi->buttons.push_back(
      ButtonWith(screen[0], "CreateClan", "Create clan", kButton, {0, bottom}, [inv] {
        if (inv) inv->CreateClan();
      }));
  close(screen[0], {230, bottom});

  // 1: the user's clan.
  ui->clanBadge = uibuild::Picture("ClanBadge", screen[1], {72, 72}, {-300, top - 20});
  ui->clanName = Line("ClanName", screen[1], {400, 40}, {-40, top - 4}, 26, TextAnchor::MiddleLeft);
  ui->clanScore =
      Line("ClanScore", screen[1], {400, 30}, {-40, top - 40}, 18, TextAnchor::MiddleLeft);
  Ref<ClanMemberManager> mm(member);
  // Rows sit at 120, 48, -24 and -96. The handler captures i by value and passes just the row's
  // position, 0 to 3, whichever member the row shows at the time of the click.
  for (int i = 0; i < kMemberBoxes; ++i) {
    RectTransform* r = uibuild::Rect("MemberBox", screen[1], {620, 62}, {0, 120 - 72 * float(i)});
    Image* bg = r->gameObject()->AddComponent<Image>();
    bg->color = Color{1, 1, 1, 0.08f};
    auto* button = r->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    button->onClick.AddPersistentListener([mm, i] {
      if (mm) mm->Configure(i);
    });
    auto* box = r->gameObject()->AddComponent<ClanManagerUIBox>();
    box->root = r->gameObject();
    box->badgeImg = uibuild::Picture("Role", r, {48, 48}, {-270, 0});
    box->nameText = Line("Name", r, {340, 40}, {-40, 0}, 20, TextAnchor::MiddleLeft);
    box->scoreText = Line("Score", r, {120, 40}, {240, 0}, 18, TextAnchor::MiddleRight);
    // Rows start off and join memberBox from top to bottom, so a position in that list equals the
    // i its button passes.
    box->Active(false);
    ui->memberBox.push_back(box);
  }
  ui->buttonOffset = ButtonWith(screen[1], "NextMembers", "More", {120, 40}, {0, -175}, [mg] {
    if (mg) mg->ChangeOffSet();
  });
  Ref<ClanInvite> ci(invite);
  ButtonWith(screen[1], "InvitePlayer", "Invite", {140, 40}, {-230, bottom}, [ci] {
    if (ci) ci->OpenInviteScreen();
  });
  Ref<LeaveClanManager> lv(leave);
  ButtonWith(screen[1], "LeaveClan", "Leave", {140, 40}, {-60, bottom}, [lv] {
    if (lv) lv->StartLeaveRoom();
  });
  close(screen[1], {230, bottom});

  // 2: creation.
  Line("Tittle", screen[2], {600, 40}, {0, top}, 24)->SetText("Create a clan");
  InputField* name = uibuild::Input("ClanNameInput", screen[2], {360, 48}, {0, 140});
  name->SetCharacterLimit(16);
  if (auto* hint = dynamic_cast<Text*>(name->placeholder.Get()))
    hint->SetText("Clan name (letters)");
  createUi->nameInput = name;
  Ref<ClanCreate> cr(create);
  name->onValueChanged.AddPersistentListener([cr](const std::string&) {
    if (cr) cr->FinishInput();
  });
  createUi->badgeImage = uibuild::Picture("Badge", screen[2], {80, 80}, {0, 40});
  createUi->colorText = Line("Colour", screen[2], {200, 40}, {0, -50}, 22);
  // One pass per direction, left first, and each handler keeps its own copy of right. The list
  // order becomes badge left, colour left, badge right, colour right, then Create and Back.
  for (bool right : {false, true}) {
    createUi->buttons.push_back(ButtonWith(screen[2], "BadgeArrow", right ? ">" : "<", {56, 44},
                                           {right ? 110.f : -110.f, 40}, [cr, right] {
                                             if (cr) cr->ChangeBadge(right);
                                           }));
    createUi->buttons.push_back(ButtonWith(screen[2], "ColourArrow", right ? ">" : "<", {56, 44},
                                           {right ? 150.f : -150.f, -50}, [cr, right] {
                                             if (cr) cr->ChangeColor(right);
                                           }));
  }
  createUi->create_button =
      ButtonWith(screen[2], "ConfirmCreate", "Create", kButton, {100, bottom}, [cr] {
        if (cr) cr->TryCreateClan();
      });
  // Create starts disabled, as the name field starts empty; FinishInput runs at each change of
  // that text. The button is held twice, by create_button and in the list of buttons.
  createUi->create_button->SetInteractable(false);
  createUi->buttons.push_back(createUi->create_button);
  createUi->buttons.push_back(
      BackKey(ButtonWith(screen[2], "CreateBack", T("back"), kButton, {-100, bottom}, [cr] {
        if (cr) cr->Back();
      })));

  // 4: one invitation.
  windowUi->clanBadgeImg = uibuild::Picture("Badge", screen[4], {80, 80}, {0, 130});
  windowUi->clanNameText = Line("ClanName", screen[4], {500, 40}, {0, 60}, 26);
  windowUi->clanScoreText = Line("ClanScore", screen[4], {500, 30}, {0, 20}, 18);
  Line("LeaderCaption", screen[4], {200, 30}, {-110, -30}, 18)->SetText("Leader:");
  windowUi->clanLeaderText =
      Line("Leader", screen[4], {260, 30}, {90, -30}, 18, TextAnchor::MiddleLeft);
  Ref<ClanInvitationWindowManager> w(window);
  // These handlers pass no argument, so the window manager has to know which invitation is meant
  // before panel 4 is shown.
  windowUi->buttons.push_back(
      ButtonWith(screen[4], "Accept", "Accept", {150, 44}, {-170, bottom}, [w] {
        if (w) w->AcceptInvite();
      }));
  windowUi->buttons.push_back(
      ButtonWith(screen[4], "Decline", "Decline", {150, 44}, {0, bottom}, [w] {
        if (w) w->DeclineInvite();
      }));
  windowUi->buttons.push_back(
      BackKey(ButtonWith(screen[4], "InvitationBack", "Back", {150, 44}, {170, bottom}, [w] {
        if (w) w->BackMenu();
      })));

  // 5: one member.
  memberUi->userName = Line("MemberName", screen[5], {500, 40}, {0, 110}, 26);
  memberUi->userRole = Line("MemberRole", screen[5], {500, 30}, {0, 60}, 20);
  memberUi->userScore = Line("MemberScore", screen[5], {500, 30}, {0, 20}, 18);
  // These buttons use mm, the same manager whose Configure(i) the rows of panel 1 call. They pass
  // no index, so the member has to be chosen there first.
  memberUi->buttons.push_back(
      ButtonWith(screen[5], "Promote", "Change role", {150, 44}, {-170, bottom}, [mm] {
        if (mm) mm->Promote();
      }));
  memberUi->buttons.push_back(ButtonWith(screen[5], "Kick", "Kick", {150, 44}, {0, bottom}, [mm] {
    if (mm) mm->KickPlayer();
  }));
  memberUi->buttons.push_back(
      BackKey(ButtonWith(screen[5], "MemberBack", "Back", {150, 44}, {170, bottom}, [mm] {
        if (mm) mm->Back();
      })));

  // 6: a member's role.
  Line("Tittle", screen[6], {600, 40}, {0, top}, 24)->SetText("Role");
  roleUi->clanRoleText = Line("RoleName", screen[6], {260, 44}, {0, 40}, 24);
  Ref<ClanRoleManager> rl(role);
  for (bool right : {false, true})
    roleUi->buttons.push_back(ButtonWith(screen[6], "RoleArrow", right ? ">" : "<", {56, 44},
                                         {right ? 180.f : -180.f, 40}, [rl, right] {
                                           if (rl) rl->ChangeRole(right);
                                         }));
  roleUi->buttons.push_back(
      ButtonWith(screen[6], "ConfirmRole", "Confirm", {150, 44}, {-90, bottom}, [rl] {
        if (rl) rl->ChangeOffice();
      }));
  roleUi->buttons.push_back(
      BackKey(ButtonWith(screen[6], "RoleBack", "Back", {150, 44}, {90, bottom}, [rl] {
        if (rl) rl->Back();
      })));

  // Wiring.
  const SocialForms& forms = data.forms;
  // The components all exist by now, so pointers that form a loop, such as manager to invitations
  // to window and back to manager, can be set in any order. This happens while the object is still
  // inactive, so the wiring is complete before the clan screens first open.
  manager->_clanMenu = menu;
  manager->_invite = invitations;
  manager->_infoManager = info;
  manager->form = forms.clanInfo;
  manager->_ui = ui;
  ui->_art = art;
  ui->_communs = communs;
  invitations->_ui = invitationsUi;
  invitations->_clanMenu = menu;
  invitations->_invationWindow = window;
  invitations->form = forms.clanInvitations;
  invitationsUi->_art = art;
  window->_invitationManager = invitations;
  window->_ui = windowUi;
  window->_menu = menu;
  window->_manager = manager;
  window->form = forms.clanInvitation;
  windowUi->_art = art;
  invite->_menu = menu;
  invite->_info = info;
  invite->_input = d.input;
  invite->settings = Settings(data.clanInput);
  invite->form = forms.clanInvite;
  create->_ui = createUi;
  create->_manager = manager;
  create->_menu = menu;
  create->_art = art;
  create->_message = d.message;
  create->form = forms.clanCreate;
  createUi->_art = art;
  // Both calls come after the badge list, badgeImage, colorText and _art are set. Index 0 gives
  // the creation panel a first badge and colour before an arrow is pressed.
  createUi->ChangeBadge(0);
  createUi->ChangeColor(0);
  member->_ui = memberUi;
  member->_manager = manager;
  member->_menu = menu;
  member->_error = d.error;
  member->_infoManager = info;
  member->_role = role;
  member->form = forms.clanKick;
  memberUi->_arg = art;
  memberUi->_communs = communs;
  role->_communs = communs;
  role->_manager = manager;
  role->_menu = menu;
  role->_ui = roleUi;
  role->_infoManager = info;
  role->form = forms.clanOffice;
  leave->_infoManager = info;
  leave->_clanMenu = menu;
  leave->_manager = manager;
  leave->_message = d.message;
  leave->phpForm = forms.clanLeave;
  return {menu, manager};
}

// Routes the lobby channel's social answers to these screens once the scene has started (the
// channel is the one kept across scenes, made or found while the scene was built).
class LobbyLink : public Component {
 public:
  Ref<FriendListManager> friends;
  Ref<GlobalChat> chat;
  Ref<Chat> older;
  void Start() override {
    MenuServer* lobby = MenuServer::instance.Get();
    if (!lobby) return log::Warning("social: no lobby channel; friends and chats get no answers");
    // Local copies let the handlers capture Refs and not this, so they do not depend on LobbyLink
    // itself staying alive. The channel outlives the scene, so a handler can still be called after
    // the screens are gone; its check then drops the message.
    Ref<FriendListManager> f = friends;
    Ref<GlobalChat> c = chat;
    Ref<Chat> o = older;
    lobby->social.onlineFriends = [f](const std::string& list) {
      if (f) f->Configure(list);
    };
    lobby->social.globalMessage = [c](const std::string& message, const std::string& name) {
      if (c) c->SetGlobalMessage(message, name);
    };
    lobby->social.clanMessage = [c](const std::string& message, const std::string& name) {
      if (c) c->SetClanMessage(message, name);
    };
    lobby->social.privateMessage = [c](const std::string& from, const std::string& message,
                                       const std::string& name) {
      if (c) c->SetPrivateMessage(from, message, name);
    };
    lobby->social.olderChat = [o](const std::string& line) {
      if (o) o->UpdateChat(line);
    };
  }
};

}  // namespace

Screens Add(World& world, Transform* parent, const Dialogs& d, Text* chatCaption) {
  auto data = LoadSocialData(world);
  Screens out;
  // Carries the components that have no screen of their own, and is not placed under parent.
  GameObject* host = world.CreateObject("SocialComponents");

  out.chat = AddChat(world, parent, chatCaption);
  GlobalChat* chat = out.chat->_manager->_globalChat.Get();
  // Screen 0 is the chat's own panel, where AddOlderChat puts its opening button.
  auto* panel = out.chat->animationParams.GetScreen(0)->GetComponent<RectTransform>();
  Chat* older = AddOlderChat(parent, panel);
  out.friends = AddFriends(world, host, parent, d, *data, out.chat);
  ClanParts clans = AddClans(world, parent, d, *data);
  out.clan = host->AddComponent<ClanMainMenu>();
  out.clan->_window = d.flexible;
  out.clan->_manager = clans.manager;

  out.report = host->AddComponent<UGCController>();
  out.report->_window = d.flexible;
  // A controller already in the world is kept and no second one is made. _request is left unset
  // here, so UGCController::Send finds either one by searching the world.
  if (!world.FindObjectOfType<DBUGCController>()) host->AddComponent<DBUGCController>();
  out.creators = host->AddComponent<YoutuberSelection>();
  out.creators->_selection = d.selection;
  out.creators->_link = host->AddComponent<LinkManager>();
  out.creators->options = data->creatorOptions;
  for (const SocialCreator& c : data->creators) {
    SelectionObject o = Entry(world, c.entry);
    o.optionalValue = c.link;
    out.creators->selectionObject.push_back(std::move(o));
  }

  // Added last, when the screens it forwards to exist. Its fields can be filled after AddComponent
  // because they are read in Start.
  auto* link = host->AddComponent<LobbyLink>();
  link->friends = out.friends->_manager;
  link->chat = chat;
  link->older = older;
  return out;
}

}  // namespace socialscreens
