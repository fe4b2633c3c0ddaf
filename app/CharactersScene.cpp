/*
 * Builds a showcase where a fighter, its menu preview and a caption follow one selection, next to
 * dialogs for lists, auras, colours and an avatar. The demo component keeps the selection as plain
 * indices, and its lookups walk from the shared roster down to one skin, giving null where an
 * index fits nothing. Buttons change the indices, then rebuild the fighter and refresh the
 * preview; a level change tries to alter the standing fighter instead. Update polls the shared
 * data, so choices made in the dialogs reach the scene without a call from them.
 */
#include "app/CharactersScene.h"

#include <optional>
#include <vector>

#include "characters/CharacterTemplates.h"
#include "characters/FormKeys.h"
#include "characters/customise/AuraMenu.h"
#include "characters/customise/CharacterConfiguration.h"
#include "characters/customise/CharacterConfigurationManager.h"
#include "characters/customise/CharacterConfigurationMenu.h"
#include "characters/customise/NicknameColorMenu.h"
#include "characters/customise/TemplateAura.h"
#include "characters/customise/TemplateColor.h"
#include "characters/customise/UserProperties.h"
#include "characters/outfit/CharacterOutfit.h"
#include "characters/outfit/OutfitPooling.h"
#include "characters/outfit/OutfitUIPooling.h"
#include "characters/selection/CharacterInfo.h"
#include "characters/selection/CharacterListControl.h"
#include "characters/selection/CharacterSelectionMenu.h"
#include "core/StaticComponents.h"
#include "data/RoomSingleUserInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/DynamicScrollWindow.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// Layout, in units of the 800 × 600 reference screen.
constexpr Vector2 kMenuButton{150, 34};
constexpr float kMenuX = -318;
constexpr Vector2 kStep{92, 30};
constexpr Vector2 kPreviewFrame{190, 190};
constexpr Vector2 kPreviewAt{-90, -10};
constexpr Vector3 kFighterAt{1.75f, -0.95f, 0};  // world units; the camera sees 3 above and below
constexpr float kFighterScale = 2.2f;
constexpr float kSpawnLook = 0.6f;  // seconds a new fighter stays translucent
// NextPose takes the cycle's length from this array, so an entry added here joins the cycle
// without further changes.
const char* const kPoseTriggers[] = {"I", "R", "J", "F", "DA", "B", "E", "L", "CO", "ES1", "D"};

StaticComponents* Locator() {
  return StaticComponents::instance.Get();
}

// The fighter's side of the compositor: the demo's level and its look's rules; aura on.
class DemoFighter : public Component, public IOutfitHost {
 public:
  // A copy of the demo's level. The outfit is told of a form change without a number and can learn
  // the new level only from its host, so SetLevel must write it here first.
  int level = 0;
  const Transformation* look = nullptr;
  int CurrentTransformation() const override { return level; }
  const TransformationSettings* CurrentSettings() const override {
    return look ? look->GetTransformationSettings(level) : nullptr;
  }
  bool AuraEnabled() const override { return true; }
  bool IsAuraOverrided() const override { return false; }
};

// The strip's arrows and the avatar's option slots pass nullptr as the action, because those
// buttons are handed to other components.
Button* AddButton(RectTransform* parent, const char* caption, Vector2 size, Vector2 pos,
                  Action onClick) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton("Button", parent, size, pos, &text);
  text->SetText(caption);
  text->fontSize = 15;
  b->onClick.AddListener(std::move(onClick));
  return b;
}

// Gives null both when the template cannot be instantiated and when the new object has no such
// component, so callers have to allow for a dialog that is not there.
template <class T>
T* Dialog(World& world, const char* path, Transform* parent) {
  GameObject* object = world.templates().Instantiate(path, parent);
  return object ? object->GetComponent<T>() : nullptr;
}

// Makes one entry for each row of the character tree, in the same order. A row without art or icon
// still gets an entry, with a null sprite: the strip reports a position, and Start's callback uses
// it directly as the character index, so skipping a row would shift the ones after it.
std::vector<CharacterData> StripEntries(const CharacterList& list, Resources& resources) {
  std::vector<CharacterData> out;
  for (size_t c = 0; c < list.characterTree.size(); ++c) {
    const Character* first = list.GetCharacter(int(c), 0);
    std::string icon = first && !first->characterArt.empty()
                           ? first->characterArt.front().characterUI.icon
                           : std::string();
    out.emplace_back(list.characterTree[c].characterName,
                     icon.empty() ? nullptr : resources.Load<Sprite>(icon));
  }
  return out;
}

// The name of a value, "?" for a number no value has.
template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
  // A value added to the enum without a name in the caller's table stops the build here instead of
  // reading past the table.
  static_assert(N == size_t(kUserValues<E>));
  return IsUserValue<E>(int(value)) ? names[size_t(value)] : "?";
}

// Type and variation are stored from 0 and shown from 1. With all six values at 0 the text is
// "Human, Young, Male, type 1, Good, variation 1". The order of each table must follow the numbers
// of its enum.
std::string AvatarSummary(const UserProperties& p) {
  static const char* const races[] = {"Human", "Zorvek"};
  static const char* const bodies[] = {"Young", "Kid", "Old"};
  static const char* const genders[] = {"Male", "Female"};
  static const char* const personalities[] = {"Good", "Malignant", "Neutral"};
  return std::string(NameOf(p.Race(), races)) + ", " + NameOf(p.Body(), bodies) + ", " +
         NameOf(p.Gender(), genders) + ", type " + std::to_string(int(p.TransformationType()) + 1) +
         ", " + NameOf(p.Personality(), personalities) + ", variation " +
         std::to_string(int(p.PersonalityVariation()) + 1);
}

}  // namespace

// ---- the demo

const CharacterList* CharactersDemo::characterList() const {
  StaticComponents* s = Locator();
  return s && s->configuracaoPelquin ? s->configuracaoPelquin->GetCharacterList(listIndex)
                                     : nullptr;
}

const CharacterAlternatives* CharactersDemo::Alternative() const {
  const CharacterList* list = characterList();
  return list ? list->GetAlternative(character, alternative) : nullptr;
}

// The level is the index into the forms, and beast decides which of the two lists it counts in.
// With three normal forms, levels 0 to 2 give a form, and -1 or 3 gives null, which the callers
// treat as nothing to show.
const Character* CharactersDemo::defaultCharacterSelected() const {
  const CharacterAlternatives* alt = Alternative();
  if (!alt) return nullptr;
  const auto& forms = beast ? alt->characterBeats : alt->character;
  return level >= 0 && size_t(level) < forms.size() ? &forms[size_t(level)] : nullptr;
}

const CharacterArt* CharactersDemo::Skin() const {
  const Character* form = defaultCharacterSelected();
  return form && skin >= 0 && size_t(skin) < form->characterArt.size()
             ? &form->characterArt[size_t(skin)]
             : nullptr;
}

// A fighter already marked for destruction counts as none, so no caller works on an object that is
// on its way out.
CharacterOutfit* CharactersDemo::Fighter() const {
  return fighter_ && !fighter_->IsDestroying() ? fighter_->GetComponent<CharacterOutfit>()
                                               : nullptr;
}

// The list index has to change before Show, whose lookups read it. The selection goes back to
// zeros because the old indices belong to the previous list and may not exist in this one.
void CharactersDemo::PreChangeCharacter(const CharacterList& list, int index) {
  listIndex = index;
  if (strip) strip->UpdateElementData(StripEntries(list, gameObject()->world().resources()));
  Show(0, 0, 0, 0);
}

// Takes the indices unchecked. One that fits nothing makes the lookups return null, and
// BuildFighter then removes the old fighter without making a new one.
void CharactersDemo::Show(int nCharacter, int nAlternative, int nSkin, int nLevel) {
  character = nCharacter;
  alternative = nAlternative;
  skin = nSkin;
  level = nLevel;
  beast = false;
  BuildFighter();
  Refresh();
}

void CharactersDemo::SetLevel(int nLevel) {
  const CharacterAlternatives* alt = Alternative();
  int count = alt ? int((beast ? alt->characterBeats : alt->character).size()) : 0;
  // Level - and Level + pass level - 1 and level + 1 without a check of their own, so the ends are
  // held here: with three forms, Level + at level 2 asks for 3 and nothing happens.
  if (nLevel < 0 || nLevel >= count || nLevel == level) return;
  // Has to be read before level changes, since the lookup depends on it; it tells whether there
  // was a valid form to change from.
  const Character* before = defaultCharacterSelected();
  level = nLevel;
  CharacterOutfit* outfit = Fighter();
  // Read after level has changed, so this is the new form's art under the same skin index.
  const CharacterArt* art = Skin();
  if (!outfit || !art || !before) {
    BuildFighter();
    Refresh();
    return;
  }
  auto* host = outfit->GetComponent<DemoFighter>();
  host->level = level;
  // A form change, as the fighter makes one: layered skins rebuild by the look's rules.
  if (art->outfit) {
    outfit->OnTransformation();
  } else {
    // Going from a layered skin to a single sprite, the layers are switched off first so that both
    // are not shown together.
    if (outfit->UsingLayer) outfit->Disable();
    outfit->ConfigureSingle(art->characterAnimator, true);
  }
  outfit->ConfigureAura(true);
  Refresh();
}

void CharactersDemo::StepAlternative(int by) {
  const CharacterList* list = characterList();
  int count = list && character < int(list->characterTree.size())
                  ? int(list->characterTree[size_t(character)].characterAlternatives.size())
                  : 0;
  if (count == 0) return;
  // In C++ the remainder of a negative number is negative, so count is added before the second
  // remainder. With 4 alternatives, stepping -1 from 0 gives -1, then 3; stepping +1 from 3 gives
  // 0, then 4, then 0.
  Show(character, ((alternative + by) % count + count) % count, 0, 0);
}

void CharactersDemo::NextSkin() {
  const Character* form = defaultCharacterSelected();
  int count = form ? int(form->characterArt.size()) : 0;
  if (count == 0) return;
  skin = (skin + 1) % count;
  BuildFighter();
  Refresh();
}

void CharactersDemo::ToggleBeast() {
  const CharacterAlternatives* alt = Alternative();
  // Beast mode can be entered only when the alternative has beast forms, but it can be left in any
  // case. Level and skin return to 0 below because they index a different list after the switch.
  if (!alt || (alt->characterBeats.empty() && !beast)) return;
  beast = !beast;
  level = 0;
  skin = 0;
  BuildFighter();
  Refresh();
}

// The pose moves on even when no fighter stands. A rebuilt fighter does not take up the current
// pose; the next press sends it the following one.
void CharactersDemo::NextPose() {
  pose_ = (pose_ + 1) % int(std::size(kPoseTriggers));
  if (CharacterOutfit* outfit = Fighter())
    for (auto& c : outfit->outfitComponent)
      if (c) c->ForceAnimation(kPoseTriggers[pose_]);
}

// A fresh fighter, set up in the fighter's order: layer, outfit asset, look, pieces (or the
// single sprite), then the aura equipped on this character.
void CharactersDemo::BuildFighter() {
  World& world = gameObject()->world();
  if (!fighterPlace) return;
  // This must come before Destroy, while the old outfit still exists to hand its pieces back.
  if (CharacterOutfit* old = Fighter()) old->ReleaseAll();  // its pieces go back to the pool
  if (fighter_) world.Destroy(fighter_.Get());
  fighter_.Reset();
  StaticComponents* s = Locator();
  const Character* form = defaultCharacterSelected();
  const CharacterArt* art = Skin();
  if (!s || !form || !art) return;
  GameObject* fighter = world.CreateObject("Fighter", fighterPlace->transform());
  fighter_ = fighter;
  fighter->transform()->SetLocalScale({kFighterScale, kFighterScale, 1});
  auto* host = fighter->AddComponent<DemoFighter>();
  host->level = level;
  host->look = s->TransformationDatabase
                   ? s->TransformationDatabase->GetTransformation(art->Alignment, art->personality)
                   : nullptr;
  auto* outfit = fighter->AddComponent<CharacterOutfit>();
  outfit->host = host;
  outfit->parent = fighter;
  outfit->pool = pool;
  outfit->colors = s->Database;
  outfit->outfits = s->OutfitDatabase;
  outfit->looks = s->TransformationDatabase;
  outfit->Configure(0);
  if (art->outfit) {
    outfit->Configure(art->outfit.shared());
    outfit->Initialize(art->Alignment, art->personality);
    outfit->Configure();
  } else {
    outfit->ConfigureSingle(art->characterAnimator, false);
    outfit->Initialize(art->Alignment, art->personality);
  }
  // The aura is looked up under this id and not under the selected form directly. It is kept in
  // builtFor_ so that Update asks the inventory with the same key.
  const std::string owner = FirstFormId(s->configuracaoPelquin.get(), *form);
  std::optional<EquipmentData> aura =
      s->Inventory ? s->Inventory->GetEquipmentData(OutfitType::aura, owner) : std::nullopt;
  // 0 stands for no aura equipped, here and in Update's comparison.
  builtAura_ = aura ? aura->Id : 0;
  builtFor_ = owner;
  outfit->InitializeCustomOutfit(form->characterEssence, builtAura_);
  outfit->ConfigureAuraSize({form->characterAuraSize.x, form->characterAuraSize.y, 1});
  Ref<CharacterOutfit> ref(outfit);
  // The reference is passed as a parameter, not captured: a coroutine copies its parameters into
  // its own frame, while captures stay in the lambda object, which is gone after this statement.
  // It is tested after the wait because the fighter may have been rebuilt within those 0.6
  // seconds.
  outfit->StartRoutine([](Ref<CharacterOutfit> o) -> Routine {
    co_await WaitForSeconds{kSpawnLook};
    if (o) o->OnCompleteSpawn();
  }(ref));
}

void CharactersDemo::Refresh() {
  const Character* form = defaultCharacterSelected();
  const CharacterArt* art = Skin();
  const CharacterAlternatives* alt = Alternative();
  // The preview draws layered outfits only, so a single-sprite skin, or no skin at all, switches
  // it off.
  if (preview) {
    if (art && art->outfit)
      preview->Configure(art->outfit->data, art->Alignment, level, art->personality);
    else
      preview->Enable(false);
  }
  // Without a valid form the previous caption stays. The roster's names are escaped so that markup
  // characters in them appear as text.
  if (caption && form && alt)
    caption->SetText(EscapeRichText(alt->characterName) + "  -  " +
                     EscapeRichText(form->characterName) + (beast ? "  (beast)" : "") +
                     "\nform level " + std::to_string(level) + ", skin " + std::to_string(skin) +
                     (art && art->outfit ? "" : ", single sprite"));
}

void CharactersDemo::Start() {
  // The strip measures its canvas, so it is set up once the scene stands.
  const CharacterList* list = characterList();
  if (!list) {
    // The scene stays open without a fighter, and the strip is not initialised.
    engine::log::Error("characters scene: the roster has no character list");
    return;
  }
  Ref<CharactersDemo> self(this);
  if (strip)
    strip->Init(StripEntries(*list, gameObject()->world().resources()), [self](int index) {
      // Choosing the character already shown is ignored, which keeps its alternative, skin and
      // level from being reset.
      if (self && index != self->character) self->Show(index, 0, 0, 0);
    });
  Show(0, 0, 0, 0);
}

void CharactersDemo::Update() {
  StaticComponents* s = Locator();
  if (!s) return;
  // The nickname in the colour chosen in the colour window.
  if (nickname && s->playerAttributes && s->others)
    if (const ColorProperty* c =
            s->others->GetColor(s->playerAttributes->PlayerProperties.selectedColorID))
      nickname->color = c->color.ToColor();
  if (avatarChoice && s->userProperties) {
    // The summary is composed on each update, but the label is written only when the words differ
    // from what it shows.
    std::string chosen = AvatarSummary(*s->userProperties);
    if (chosen != avatarChoice->text()) avatarChoice->SetText(std::move(chosen));
  }
  // An aura equipped in the aura window dresses the fighter at once.
  if (s->Inventory && !builtFor_.empty()) {
    auto aura = s->Inventory->GetEquipmentData(OutfitType::aura, builtFor_);
    // Compares the equipped aura with the one the fighter was built with. If it was built with
    // none (0) and aura 12 is then equipped, 12 differs from 0 and the fighter is rebuilt;
    // BuildFighter stores 12, so the next update finds them equal.
    if ((aura ? aura->Id : 0) != builtAura_) BuildFighter();
  }
}

// ---- the scene

namespace {

void BuildCharactersScene(World& world) {
  // Both sets of templates must be registered before the dialogs and screens below are
  // instantiated from them.
  uitemplates::Register(world);
  charactertemplates::Register(world);
  StaticComponents* s = StaticComponents::Instance();

  GameObject* cameraObject = world.CreateObject("Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(3);
  camera->SetBackgroundColor(Color{0.06f, 0.07f, 0.1f, 1});
  auto* pool = world.CreateObject("OutfitPool")->AddComponent<OutfitPooling>();

  Canvas* canvas = world.CreateObject("CharactersCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {800, 600};
  // Matching the height keeps 600 canvas units over the window's height, where the camera shows 6
  // world units, so one world unit stays 100 canvas units at any window width. The fighter at
  // world x 1.75 therefore stays in line with its label at canvas x 175.
  canvas->matchWidthOrHeight = 1;
  RectTransform* root = EnsureRect(canvas->gameObject());
  Transform* parent = root->transform();

  // The demo and what it shows.
  auto* demo = world.CreateObject("CharactersDemo")->AddComponent<CharactersDemo>();
  demo->pool = pool;
  demo->fighterPlace = world.CreateObject("FighterPlace");
  demo->fighterPlace->transform()->SetPosition(kFighterAt);

  Text* title = uibuild::Label("Title", root, {300, 30}, {kMenuX + 40, 272}, 20);
  title->SetText("Characters");
  // The strip is 520 wide about x 70, so it runs from -190 to 330. The arrows, 34 wide at -232 and
  // 372, leave a gap of 25 on both sides.
  CharacterListControl* strip = charactertemplates::AddCharacterStrip(
      world, root, {520, 110}, {70, 200}, AddButton(root, "<", {34, 60}, {-232, 200}, nullptr),
      AddButton(root, ">", {34, 60}, {372, 200}, nullptr));
  demo->strip = strip;

  Image* frame = uibuild::Picture("PreviewFrame", root, kPreviewFrame, kPreviewAt,
                                  Color{0.12f, 0.14f, 0.2f, 1});
  auto* preview = frame->gameObject()->AddComponent<OutfitUIPooling>();
  preview->targetParent = frame->rectTransform();
  if (s) {
    preview->colors = s->Database;
    preview->looks = s->TransformationDatabase;
  }
  demo->preview = preview;
  Text* previewLabel = uibuild::Label("PreviewLabel", root, {190, 20}, {kPreviewAt.x, -118}, 14);
  previewLabel->SetText("menu preview");
  Text* fighterLabel = uibuild::Label("FighterLabel", root, {190, 20}, {175, -118}, 14);
  fighterLabel->SetText("fighter outfit and aura");
  demo->caption = uibuild::Label("Caption", root, {460, 40}, {70, 125}, 15);

  Ref<CharactersDemo> d(demo);
  // The top of two button rows. Columns are 96 apart for buttons 92 wide, and the second row lies
  // 38 lower for buttons 30 high, leaving gaps of 4 and 8.
  const float row = -158;
  AddButton(root, "Alt <", kStep, {-150, row}, [d] {
    if (d) d->StepAlternative(-1);
  });
  AddButton(root, "Alt >", kStep, {-54, row}, [d] {
    if (d) d->StepAlternative(1);
  });
  AddButton(root, "Skin", kStep, {42, row}, [d] {
    if (d) d->NextSkin();
  });
  AddButton(root, "Beast", kStep, {138, row}, [d] {
    if (d) d->ToggleBeast();
  });
  AddButton(root, "Level -", kStep, {-150, row - 38}, [d] {
    if (d) d->SetLevel(d->level - 1);
  });
  AddButton(root, "Level +", kStep, {-54, row - 38}, [d] {
    if (d) d->SetLevel(d->level + 1);
  });
  AddButton(root, "Pose", kStep, {42, row - 38}, [d] {
    if (d) d->NextPose();
  });
  demo->nickname = uibuild::Label("Nickname", root, {200, 24}, {190, row - 38}, 16);
  if (s && s->socialManager && !s->socialManager->userName.empty())
    demo->nickname->SetText(EscapeRichText(s->socialManager->userName));
  else
    demo->nickname->SetText("Nickname");

  // The shared dialogs and the screens that use them.
  auto* selection = Dialog<SelectionMenu>(world, uitemplates::kSelectionMenu, parent);
  auto* grid = Dialog<MultipleSquareWindow>(world, uitemplates::kMultipleSquareWindow, parent);
  auto* flexible = Dialog<FlexibleWindow>(world, uitemplates::kFlexibleWindow, parent);
  GameObject* screens = world.CreateObject("CharacterScreens");
  auto* lists = screens->AddComponent<CharacterSelectionMenu>();
  lists->_selection = selection;
  if (auto titles = world.resources().Load<TittleOptions>("Config/CharacterLists"))
    lists->options = *titles;
  charactertemplates::ConfigurationServices services;
  if (s) {
    lists->configuration = s->configuracaoPelquin;
    services = {s->OutfitDatabase, s->Inventory, s->configuracaoPelquin, s->playerAttributes,
                s->others};
  }
  // Set after the block above, because the assignment there replaces the whole structure and would
  // clear a message dialog stored earlier.
  services.message = Dialog<MessageMenu>(world, uitemplates::kMessageMenu, parent);
  charactertemplates::ConfigurationScreens configurationScreens =
      charactertemplates::AddConfigurationScreens(world, parent, grid, demo, services);
  auto* scroll = configurationScreens.scroll;
  auto* aura = configurationScreens.aura;
  auto* colours = configurationScreens.colours;
  auto* configuration = configurationScreens.configuration;

  // The avatar menu: six rows of options on one line of buttons.
  RectTransform* avatar = uibuild::Rect("Avatar", root, {330, 204}, {60, 8});
  avatar->gameObject()->AddComponent<Image>()->color = Color{0.1f, 0.12f, 0.18f, 1};
  auto* avatarUi = avatar->gameObject()->AddComponent<CharacterConfigurationUI>();
  {
    auto dim = std::make_shared<Texture2D>(4, 4);
    dim->Fill({40, 46, 60, 255});
    avatarUi->defaultIcon = Sprite::Create(dim, {0, 0, 4, 4});
  }
  // The four option slots have their centres at -114, -38, 38 and 114; being 64 wide, they stand
  // 12 apart. They start disabled with the plain default icon.
  for (int i = 0; i < 4; ++i) {
    Button* b = AddButton(avatar, "", {64, 64}, {-114.f + 76.f * float(i), -34}, nullptr);
    b->GetComponentInChildren<Text>()->SetText("");
    auto* button = b->gameObject()->AddComponent<CharacterConfigurationButton>();
    button->obj = b->gameObject();
    button->button = b;
    button->icon = uibuild::Picture("Icon", b->GetComponent<RectTransform>(), {52, 52});
    button->icon->raycastTarget = false;
    button->Enable(false);
    button->UpdateIcon(avatarUi->defaultIcon);
    avatarUi->buttonList.emplace_back(button);
  }
  auto* avatarManager = avatar->gameObject()->AddComponent<CharacterConfigurationManager>();
  avatarManager->_ui = avatarUi;
  avatarManager->database = world.resources().Load<CustomizationDatabase>("Config/Customization");
  if (s) avatarManager->userProperties = s->userProperties;
  auto* avatarMenu = avatar->gameObject()->AddComponent<CharacterConfigurationMenu>();
  avatarMenu->_manager = avatarManager;
  avatarMenu->_ui = avatarUi;
  Ref<CharacterConfigurationMenu> am(avatarMenu);
  // The order must match the switch below, which picks the action by index. The captions fill two
  // lines of three: index 4, Body, gets x = -110 + 110 * 1 = 0 and y = 50 - 30 * 1 = 20.
  const char* rows[] = {"Personality", "Variation", "Type", "Race", "Body", "Gender"};
  for (int i = 0; i < 6; ++i)
    AddButton(avatar, rows[i], {100, 26},
              {-110.f + 110.f * float(i % 3), 50.f - 30.f * float(i / 3)}, [am, i] {
                if (!am) return;
                switch (i) {
                  case 0:
                    am->SelectPersonality();
                    break;
                  case 1:
                    am->SelectPersonalityVariation();
                    break;
                  case 2:
                    am->SelectTransformationType();
                    break;
                  case 3:
                    am->SelectRace();
                    break;
                  case 4:
                    am->SelectBody();
                    break;
                  default:
                    am->SelectGender();
                    break;
                }
              });
  Ref<GameObject> avatarObject(avatar->gameObject());
  Text* avatarTitle = uibuild::Label("Title", avatar, {200, 22}, {0, 82}, 15);
  avatarTitle->SetText("Avatar");
  // The demo's Update writes this label, and the demo is an object of its own, so the text stays
  // current even while the avatar panel is hidden.
  demo->avatarChoice = uibuild::Label("Chosen", avatar, {320, 18}, {0, -84}, 13);
  AddButton(avatar, "X", {24, 24}, {150, 82},
            [avatarObject] { SetShown(avatarObject.Get(), false); });
  avatar->gameObject()->SetActive(false);

  // A room card: two players of a single match, one with a character the roster lacks.
  RectTransform* card = uibuild::Rect("RoomCard", root, {330, 150}, {60, 20});
  card->gameObject()->AddComponent<Image>()->color = Color{0.1f, 0.12f, 0.18f, 1};
  const RoomSingleUserInfo players[] = {{"Ardo", "10"}, {"Brisk", "99"}};
  for (int i = 0; i < 2; ++i) {
    RectTransform* slot = uibuild::Rect("Player", card, {150, 130}, {-78.f + 156.f * float(i), 0});
    // Only a local helper for filling the slot: the widgets belong to the slot, and the card is
    // filled once here and not updated afterwards.
    CharacterInfo info;
    RectTransform* iconArea = uibuild::Rect("IconArea", slot, {80, 80}, {0, 14});
    info.characterIcon = uibuild::Picture("Icon", iconArea, {64, 64});
    info.userName = uibuild::Label("User", slot, {150, 20}, {0, -40}, 14);
    info.characterName = uibuild::Label("Character", slot, {150, 18}, {0, -58}, 13);
    info.Configure(players[i], s ? s->configuracaoPelquin.get() : nullptr, world.resources());
  }
  Ref<GameObject> cardObject(card->gameObject());
  AddButton(card, "X", {24, 24}, {150, 62}, [cardObject] { SetShown(cardObject.Get(), false); });
  card->gameObject()->SetActive(false);

  // The menu on the left.
  RectTransform* menu = uibuild::Rect("Menu", root, {170, 300}, {kMenuX, 20});
  Ref<CharacterSelectionMenu> l(lists);
  Ref<CharacterConfiguration> c(configuration);
  Ref<AuraMenu> a(aura);
  Ref<NicknameColorMenu> n(colours);
  AddButton(menu, "Character lists", kMenuButton, {0, 125}, [l] {
    if (l) l->OpenSelection();
  });
  AddButton(menu, "Configuration", kMenuButton, {0, 85}, [c] {
    if (c) c->Request();
  });
  AddButton(menu, "Aura", kMenuButton, {0, 45}, [a] {
    if (a) a->Request();
  });
  AddButton(menu, "Nickname colour", kMenuButton, {0, 5}, [n] {
    if (n) n->Request();
  });
  // The avatar panel and the room card cover the same area of the screen, so this button and the
  // next each hide the other panel before showing their own.
  AddButton(menu, "Avatar", kMenuButton, {0, -35}, [avatarObject, cardObject] {
    SetShown(cardObject.Get(), false);
    SetShown(avatarObject.Get(), true);
  });
  AddButton(menu, "Room card", kMenuButton, {0, -75}, [avatarObject, cardObject] {
    SetShown(avatarObject.Get(), false);
    SetShown(cardObject.Get(), true);
  });
  World* w = &world;
  AddButton(menu, "Main menu", kMenuButton, {0, -135}, [w] { w->scenes().LoadScene("Game"); });
  // Dialogs over everything else.
  for (auto* dialog : std::vector<Component*>{selection, grid, flexible, scroll})
    if (dialog) dialog->transform()->SetAsLastSibling();
}

}  // namespace

void RegisterCharactersScene(World& world) {
  world.scenes().Register(kCharactersScene, 92, &BuildCharactersScene);
}
