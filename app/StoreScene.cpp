/*
 * Builds the store scene in code: one canvas holding the character page, the dialogs and the
 * screens that open from its buttons. BuildStoreScene registers the templates, obtains the service
 * locator, creates the Store and its page, then makes the shared dialogs and passes them to the
 * screens that need them. LojaComponents collects the results as the scene's own locator. Buttons
 * hold Ref handles and test them on each click, while the character screens read the shown form
 * through a function that asks the Store at that moment. Sibling order is settled last, once
 * everything exists.
 */
#include "app/StoreScene.h"

#include <memory>

#include "characters/CharacterTemplates.h"
#include "characters/customise/CharacterConfiguration.h"
#include "characters/outfit/OutfitUIPooling.h"
#include "characters/selection/CharacterListControl.h"
#include "core/StaticComponents.h"
#include "data/Feedback.h"
#include "data/Pictures.h"
#include "economy/EconomyTemplates.h"
#include "economy/LojaComponents.h"
#include "economy/LojaHUD.h"
#include "economy/abilities/AbilityStoreSelection.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/conversion/ChangeDiamondMenu.h"
#include "economy/conversion/ConversionScreens.h"
#include "economy/events/JokenPoManager.h"
#include "economy/items/ItemPurchaseInventory.h"
#include "economy/items/ItemStoreManager.h"
#include "economy/money/Dinheiro.h"
#include "economy/rewards/RewardWindow.h"
#include "economy/store/Store.h"
#include "economy/store/StoreAttributesUI.h"
#include "economy/store/StoreData.h"
#include "economy/store/StoreInformationManager.h"
#include "economy/store/StoreMenu.h"
#include "economy/store/StoreMenuController.h"
#include "economy/techniques/TechniqueStoreMenu.h"
#include "economy/upgrades/AttributePlayer.h"
#include "economy/upgrades/StoreUpgrade.h"
#include "economy/upgrades/UpgradeStoreController.h"
#include "economy/upgrades/UpgradeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "social/Experience.h"
#include "social/missions/MissionScreens.h"
#include "social/missions/MissionStore.h"
#include "social/ranking/RankingMenu.h"
#include "social/ranking/RankingScreens.h"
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

// Layout, in reference pixels of the 800 × 600 screen the shared dialogs are made for.
constexpr Vector2 kReference{800, 600};
constexpr Vector2 kUpperButton{112, 32};
constexpr float kUpperRow = 218;
constexpr float kStripRow = 146;
constexpr float kStripScale = 0.62f;  // the strip's boxes are made for a larger screen
constexpr Vector2 kPreviewFrame{210, 210};
constexpr Vector2 kPreviewAt{-190, -12};
// The preview frame spans x -295 to -85 and the 300-wide panel, centred here, spans 25 to 325, so
// the two stay apart. The panel's lower edge, -12 - 115 = -127, also clears the top of the page
// row at -150.
constexpr float kPanelX = 175;
constexpr Vector2 kPageButton{100, 36};
// Three rows hang from these values: the page buttons at -168, the back button and character
// screens at -214, and the missions button at -260. With heights of 36 to 38 a step of 46 leaves
// gaps of 8 to 10, so a taller button needs a larger step.
constexpr float kPageRow = -168, kPageRowStep = 46;
constexpr Vector2 kMissionButton{140, 38};
const Color kPanel{0.12f, 0.14f, 0.2f, 1};

// captionOut hands back the Text for captions that change later, such as those of the upgrade and
// beast buttons. No click listener is added here; the caller adds its own or uses SoundButton.
Button* AddButton(RectTransform* parent, const char* name, const std::string& caption, Vector2 size,
                  Vector2 pos, float fontSize = 16, Text** captionOut = nullptr) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton(name, parent, size, pos, &text);
  text->SetText(caption);
  text->fontSize = fontSize;
  if (captionOut) *captionOut = text;
  return b;
}

// A button whose click plays the button sound and then runs onClick.
Button* SoundButton(RectTransform* parent, const char* name, const std::string& caption,
                    Vector2 size, Vector2 pos, Action onClick, float fontSize = 16) {
  Button* b = AddButton(parent, name, caption, size, pos, fontSize);
  b->onClick.AddPersistentListener([onClick = std::move(onClick)] {
    Hooks().PlayButtonSound();
    onClick();
  });
  return b;
}

// Makes a dialog from its template under parent and returns its T. The result is null both when
// the template cannot be made and when the object has no T, so callers have to test it before use.
template <class T>
T* Dialog(World& world, const char* path, Transform* parent) {
  GameObject* object = world.templates().Instantiate(path, parent);
  return object ? object->GetComponent<T>() : nullptr;
}

// The character page: strip, preview, name, price and buy button, ranking, attributes and the
// page's buttons, wired to the store.
void AddCharacterPage(World& world, RectTransform* root, Store* store, LojaComponents* loja,
                      const StoreData* data) {
  // Reads the existing locator without making one, since BuildStoreScene has already called
  // Instance(). It can still be null if that failed, and the preview then gets no colour or outfit
  // data.
  StaticComponents* locator = StaticComponents::instance.Get();
  StoreUI& ui = store->storeUI;
  // The listeners below copy this handle rather than the raw pointer and test it on every click,
  // so a click that comes after the store is gone does nothing.
  Ref<Store> s(store);

  // The strip of the list's characters.
  CharacterListControl* strip = charactertemplates::AddCharacterStrip(
      world, root, {700, 130}, {0, kStripRow},
      AddButton(root, "StripBack", "<", {30, 56}, {-245, kStripRow}),
      AddButton(root, "StripNext", ">", {30, 56}, {245, kStripRow}), kStripScale);
  store->characterControl = strip;

  // The preview: the layered outfit, or the pose picture of a single-sprite skin.
  Image* frame = uibuild::Picture("PreviewFrame", root, kPreviewFrame, kPreviewAt, kPanel);
  auto* preview = frame->gameObject()->AddComponent<OutfitUIPooling>();
  preview->targetParent = frame->rectTransform();
  if (locator) {
    preview->colors = locator->Database;
    preview->looks = locator->TransformationDatabase;
  }
  // The same preview is reachable from the scene's locator and from the store's own character UI;
  // a replacement has to be set in both places.
  loja->OutfitUIPooling = preview;
  store->storeCharacterUI.preview = preview;
  Image* pose = uibuild::Picture("Pose", frame->rectTransform(), {190, 190});
  pose->raycastTarget = false;
  store->storeCharacterUI.characterPose = pose;

  // The panel beside it.
  RectTransform* panel = uibuild::Rect("Panel", root, {300, 230}, {kPanelX, -12});
  panel->gameObject()->AddComponent<Image>()->color = kPanel;
  store->storeCharacterUI.characterName = uibuild::Label("Name", panel, {280, 30}, {0, 92}, 22);
  store->diamondFeedback = uibuild::Picture("PriceIcon", panel, {26, 26}, {-70, 56});
  store->storeCharacterUI.characterPrice = uibuild::Label("Price", panel, {120, 26}, {0, 56}, 20);
  ui.buttonBuyCharacter =
      AddButton(panel, "Buy", Hooks().Localise("storeBuy"), {100, 34}, {92, 56});
  store->storeCharacterUI.characterLevelTxt =
      uibuild::Label("Level", panel, {280, 20}, {0, 24}, 14);
  store->storeUIRanking.killRank = uibuild::Label("Ranking", panel, {280, 20}, {0, 2}, 15);
  auto* attributes = panel->gameObject()->AddComponent<StoreAttributesUI>();
  const AttributeType types[] = {AttributeType::power, AttributeType::defense,
                                 AttributeType::energy, AttributeType::speed};
  // Fills a grid of two columns and two rows: even i goes to x -68 and odd i to 72, while i / 2
  // picks the row. So power and defense sit at y -30, energy and speed at y -54. A fifth type
  // would also need the loop bound raised and would start a third row at -78.
  for (int i = 0; i < 4; ++i) {
    AttributeTab tab;
    tab.type = types[i];
    tab.text_attribute =
        uibuild::Label("Attribute", panel, {130, 20},
                       {i % 2 == 0 ? -68.f : 72.f, -30.f - 24.f * float(i / 2)}, 15);
    attributes->attributeUIData.push_back(tab);
  }
  loja->_attributesUI = attributes;
  Text* upgradeCaption = nullptr;
  ui.buttonUpgradeCharacter =
      AddButton(panel, "Upgrade", "", {130, 34}, {-70, -92}, 16, &upgradeCaption);
  // The upgrade button's icon: a level up to offer the next level, a level down to cancel it.
  ui.ImageUpgrade = uibuild::Picture("Icon", EnsureRect(ui.buttonUpgradeCharacter->gameObject()),
                                     {22, 22}, {-53, 0});
  ui.ImageUpgrade->raycastTarget = false;
  ui.spritesUpgrade = {world.resources().Load<Sprite>(pictures::kFormUp),
                       world.resources().Load<Sprite>(pictures::kFormDown)};
  ui.TextUpgrade = upgradeCaption;
  if (data) ui.textUpgrade = data->textUpgrade;
  // Comes after the icon, both sprites, the caption and the configured texts have been assigned,
  // so the first look is set with all of its parts in place.
  ui.SetUpgradeLook(0);
  Button* select =
      AddButton(panel, "Select", Hooks().Localise("storeSelect"), {130, 34}, {72, -92});
  select->onClick.AddPersistentListener([s] {
    if (s) s->SetCurrentCharacter();
  });

  // The page's buttons under it.
  const float step = kPageButton.x + 8;
  // Gives the x of button i so that count buttons are centred on 0. With a step of 108 and six
  // buttons, i = 0 gives 108 * (0 - 2.5) = -270 and i = 5 gives 270. A seventh button means
  // changing the count in every call, or the row loses its even spacing.
  auto row = [&](int i, int count) { return step * (float(i) - float(count - 1) / 2); };
  ui.buttonPreviousCharacter = AddButton(root, "Previous", "<", kPageButton, {row(0, 6), kPageRow});
  ui.buttonPreviousCharacter->onClick.AddPersistentListener([s] {
    if (s) s->ChangeCharacter("previous");
  });
  ui.buttonAlternativeCharacter =
      AddButton(root, "Alternative", Hooks().Localise("storeAlternative"), kPageButton,
                {row(1, 6), kPageRow});
  ui.buttonAlternativeCharacter->onClick.AddPersistentListener([s] {
    if (s) s->ChangeCharacter("alternative");
  });
  ui.buttonChangeSkin =
      AddButton(root, "Skin", Hooks().Localise("storeSkin"), kPageButton, {row(2, 6), kPageRow});
  ui.buttonChangeSkin->onClick.AddPersistentListener([s] {
    if (s) s->ChangeCharacterSkin();
  });
  Text* beastCaption = nullptr;
  ui.buttonBeast =
      AddButton(root, "Beast", "beast", kPageButton, {row(3, 6), kPageRow}, 16, &beastCaption);
  ui.textButtonBeast = beastCaption;
  ui.buttonChangeCharacterList =
      AddButton(root, "Lists", Hooks().Localise("storeLists"), kPageButton, {row(4, 6), kPageRow});
  ui.buttonChangeCharacterList->onClick.AddPersistentListener([s] {
    if (s) s->RequestChangeCharacterList();
  });
  ui.buttonNextCharacter = AddButton(root, "Next", ">", kPageButton, {row(5, 6), kPageRow});
  ui.buttonNextCharacter->onClick.AddPersistentListener([s] {
    if (s) s->ChangeCharacter("next");
  });
  World* w = &world;
  // The back button stands in the middle of the second row. Its width of 160 is what
  // AddCharacterButtons counts on when it places buttons on either side, so the two have to change
  // together.
  ui.buttonBack = SoundButton(root, "Back", Hooks().Localise("back"), {160, 38},
                              {0, kPageRow - kPageRowStep}, [w] { w->scenes().LoadScene("Game"); });
  ui.buttonBack->backKey = true;  // Escape leaves the store when no dialog is over it
}

// What the character's technique, upgrade and ability screens read of the store: the form it
// shows and the shown indexes, at the moment they ask.
StoreFocusSource ShownCharacter(Store* store) {
  // The returned function holds only a handle and copies the fields anew on each call. It can
  // therefore be handed out while the scene is being built, before the player has picked anything,
  // and still report the form on show when a screen opens. If the store is gone it returns a
  // default StoreFocus.
  Ref<Store> s(store);
  return [s] {
    StoreFocus focus;
    if (!s) return focus;
    focus.character = s->defaultCharacterSelected();
    focus.characterId = s->characterSelectedIDMenu;
    focus.alternativeId = s->characterAlternativeIDMenu;
    focus.skinId = s->characterSkinIDMenu;
    focus.listId = s->characterSelectionMenu;
    focus.unlocked = s->characterUnlocked;
    focus.skinOwned = s->ShownSkinOwned();
    return focus;
  };
}

economytemplates::StoreExtraServices ExtraServices(StaticComponents* locator, Store* store,
                                                   ErrorMenu* error,
                                                   const economytemplates::AdvertScreens& ads) {
  economytemplates::StoreExtraServices s;
  s.error = error;
  s.advertWindow = ads.window;
  s.focus = ShownCharacter(store);
  Ref<Store> shop(store);
  // Lets a screen switch dragging of the character strip on or off. The strip is looked up through
  // the store on each call, and the call does nothing if either is gone.
  s.setDraggable = [shop](bool on) {
    if (CharacterListControl* strip = shop ? shop->characterControl.Get() : nullptr)
      strip->IsDraggable = on;
  };
  // What the scene itself provides is already set by now, so without the locator the extra screens
  // still get the error dialog, the advert window and the shown character. The managers and the
  // two player functions keep their defaults.
  if (!locator) return s;
  s.technique = locator->_technique.Get();
  s.money = locator->dinheiroManager.Get();
  s.propaganda = locator->propaganda.Get();
  s.upgrades = locator->upgradeAttributesManager.Get();
  s.upgradeStart = locator->upgradeItemStart.Get();
  Ref<SocialManager> social(locator->socialManager.Get());
  Ref<ExperienceComponents> experience(locator->experienceComponents.Get());
  // The handles are tested on each call: a missing social manager means no privileges and a
  // missing experience component means level 0, so the failure side is the restrictive one.
  s.player.hasTotalPrivileges = [social] { return social && social->HasTotalPrivileges(); };
  s.player.level = [experience] { return experience ? experience->Level() : 0; };
  return s;
}

// The character's own screens in the row under the page, two each side of the back button:
// techniques and abilities, attribute upgrades and the form's upgrade panel. The store makes
// the ability and panel buttons usable only for a character the player owns.
void AddCharacterButtons(RectTransform* root, Store* store,
                         const economytemplates::StoreExtras& extras, StoreFocusSource focus) {
  constexpr Vector2 kSize{112, 36};
  constexpr float kRow = kPageRow - kPageRowStep;
  // Half the back button (80), a gap of 8 and half a button (56) put the inner centre at 144; one
  // more button and gap put the outer one at 264. The inner button's near edge is then at 88,
  // clear of the back button's edge at 80.
  constexpr float kInner = 80 + 8 + kSize.x / 2, kOuter = kInner + kSize.x + 8;
  Ref<TechniqueStoreMenu> techniques(extras.techniques);
  SoundButton(root, "Techniques", Hooks().Localise("storeTechniques"), kSize, {-kOuter, kRow},
              [techniques] {
                if (techniques) techniques->OpenMenu();
              });
  Ref<AbilityStoreSelection> abilities(extras.abilities);
  store->storeUI.buttonAbility = SoundButton(root, "Abilities", Hooks().Localise("storeAbilities"),
                                             kSize, {-kInner, kRow}, [abilities] {
                                               if (abilities) abilities->OpenSelection();
                                             });
  Ref<UpgradeStoreController> rows(extras.upgradeRows);
  SoundButton(root, "Upgrades", Hooks().Localise("storeUpgrades"), kSize, {kInner, kRow}, [rows] {
    if (rows) rows->Open();
  });
  Ref<StoreUpgrade> panel(extras.upgradePanel);
  Ref<AttributePlayer> older(extras.olderPanel);
  store->storeUI.upgradeStatusButton = SoundButton(
      root, "UpgradePanel", Hooks().Localise("storeUpgradePanel"), kSize, {kOuter, kRow},
      [panel, older, focus] {
        // Read on the click, not when the button is made, so the panel opens for the form shown
        // now. With no form it stays closed.
        const StoreFocus shown = ReadFocus(focus);
        if (!panel || !shown.character) return;
        panel->Init(shown.character->uniqueId);
        if (older) {
          // The character and alternative are set before Key() is asked for, so the preference
          // read on the next line is looked up after the older panel has been pointed at the shown
          // form.
          older->SetCharacterProps(shown.characterId, shown.alternativeId);
          older->UpdateUpgrade(panel->gameObject()->world().prefs().GetInt(older->Key()));
        }
        panel->Open();
      });
}

}  // namespace

// Order matters here: templates are registered before anything is instantiated, the page is built
// before code that reads its attribute display, and the dialogs come before the screens that
// receive them. The locator and the store data may both be missing; the uses below test for that,
// and the scene is then built with fewer services or texts.
void BuildStoreScene(World& world) {
  uitemplates::Register(world);
  economytemplates::Register(world);
  charactertemplates::Register(world);
  StaticComponents* locator = StaticComponents::Instance();
  auto data = world.resources().Load<StoreData>("Config/CharacterStore");

  // Objects: the locator, the canvas and its backdrop, the money header.
  auto* loja = world.CreateObject("LojaComponents")->AddComponent<LojaComponents>();
  Canvas* canvas = world.CreateObject("StoreCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = kReference;
  // A value of 1 scales by height alone: on a 1920 × 1080 screen the factor is 1080 / 600 = 1.8,
  // so the 600 units of layout height fit whatever the width.
  canvas->matchWidthOrHeight = 1;
  RectTransform* root = EnsureRect(canvas->gameObject());
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
      Color{0.06f, 0.07f, 0.1f, 1};
  DinheiroManager* money = locator ? locator->dinheiroManager.Get() : nullptr;
  loja->lojaHUD = economytemplates::AddMoneyHeader(root, money);

  // The character store and its page.
  GameObject* storeObject = world.CreateObject("Store", root->transform());
  // The one-time welcome gift (the sample wallet a new player first shops with), paid before
  // the store's start shows the header.
  auto* gift = storeObject->AddComponent<OnGameLoad>();
  gift->data = kStoreGiftKey;
  gift->value = 150;
  gift->type = DinheiroType::Amarelo;
  gift->dinheiroManager = money;
  auto* store = storeObject->AddComponent<Store>();
  loja->store = store;
  loja->menuController = storeObject->AddComponent<StoreMenuController>();
  if (data) store->feedbackObject = data->feedbackObject;
  // Runs before the dialogs exist, so the page's code cannot use them; the store receives its
  // dialog references afterwards. It also sets loja->_attributesUI, which the upgrade callback
  // further down relies on.
  AddCharacterPage(world, root, store, loja, data.get());

  // The dialogs over the page, and the screens that use them.
  Transform* parent = root->transform();
  // These dialogs are made before the upper and missions buttons, which as later siblings would
  // otherwise lie over them. The closing pass of this function therefore moves the listed dialogs
  // to the end one by one. Each lands above the one before it, so the order of that list is the
  // stacking order, and error, the last entry, ends on top. A new dialog that must cover the page
  // belongs in that list.
  economytemplates::SceneDialogs dialogs = economytemplates::AddSceneDialogs(world, parent);
  GameObject* errorObject = world.templates().Instantiate(uitemplates::kErrorMenu, parent);
  auto* error = errorObject ? errorObject->GetComponent<ErrorMenu>() : nullptr;
  if (auto messages = world.resources().Load<Feedback>("Config/Messages"))
    if (error) error->feedback = *messages;
  auto* prerequisites = Dialog<MultipleImageMenu>(world, uitemplates::kMultipleImageMenu, parent);
  gift->rewardWindow = Dialog<RewardWindow>(world, economytemplates::kRewardWindow, parent);
  Propaganda* propaganda = locator ? locator->propaganda.Get() : nullptr;
  auto adverts = economytemplates::AddAdvertScreens(world, parent, propaganda, dialogs);
  loja->_advertising = adverts.offers;
  store->messageMenu = dialogs.message;
  store->errorMenu = error;
  store->listChooser = dialogs.iconGrid;
  store->flexibleWindow = dialogs.flexible;
  store->advertisingWindow = adverts.window;
  store->_multipleImageMenu = prerequisites;
  // The manager sits on the same object as the prerequisites dialog, so it can only be fetched
  // when that dialog was made.
  if (prerequisites)
    store->_multipleImageManager = prerequisites->GetComponent<MultipleImageManager>();
  economytemplates::ItemServices services;
  services.items = locator ? locator->itemManager.Get() : nullptr;
  services.money = money;
  services.propaganda = propaganda;
  services.offers = adverts.offers;
  services.error = error;
  auto items = economytemplates::AddItemScreens(world, parent, dialogs, services);
  loja->itemStore = items.store;
  loja->itemInventory = items.inventory;
  ChangeDiamondMenu* conversion =
      conversionscreens::Add(world, parent, dialogs.selection, adverts.offers, money);

  MissionStore* missionPage =
      missionscreens::AddStorePage(world, parent, store, dialogs.message, prerequisites);
  loja->MissionManager = missionPage;

  // The rock-paper-scissors event's developer keys.
  world.CreateObject("JokenPo")->AddComponent<JokenPoManager>();

  // The character's technique, upgrade and ability screens.
  economytemplates::StoreExtras extras = economytemplates::AddStoreExtras(
      world, parent, dialogs, ExtraServices(locator, store, error, adverts));
  loja->_techniqueSelection = extras.techniques;
  loja->upgradeRows = extras.upgradeRows;
  loja->_upgradeStore = extras.upgradePanel;
  loja->abilityStore = extras.abilities;
  AddCharacterButtons(root, store, extras, ShownCharacter(store));
  if (StoreUpgrade* panel = extras.upgradePanel) {
    Ref<Store> shown(store);
    Ref<StoreAttributesUI> attributes(loja->_attributesUI.Get());
    // Refreshes the page's attribute figures when the upgrade panel reports a change. The form is
    // asked for at that moment, so the new data is shown against the character then on the page.
    // With no form, or with the display gone, nothing is redrawn.
    panel->onUpgrade = [shown, attributes](const std::vector<UpgradeData>& data) {
      const Character* form = shown ? shown->defaultCharacterSelected() : nullptr;
      if (form && attributes) attributes->Configure(*form, data);
    };
  }

  auto* information = storeObject->AddComponent<StoreInformationManager>();
  information->_selection = dialogs.selection;
  information->_feedback = error;
  information->_store = store;
  if (data) {
    information->selectionObject = data->InformationObjects();
    information->options = data->informationOptions;
  }
  charactertemplates::ConfigurationServices characterServices;
  if (locator)
    characterServices = {locator->OutfitDatabase, locator->Inventory, locator->configuracaoPelquin,
                         locator->playerAttributes, locator->others};
  RankingMenu* ranking = rankingscreens::Add(world, parent, dialogs.selection, dialogs.message);
  // Set after the block above because that assignment replaces the whole structure; done earlier,
  // the message dialog would be lost whenever the locator exists. Set here, it is also present
  // when there is no locator.
  characterServices.message = dialogs.message;
  charactertemplates::ConfigurationScreens customise = charactertemplates::AddConfigurationScreens(
      world, parent, dialogs.iconGrid, store, characterServices);
  auto* informationMenu = storeObject->AddComponent<StoreInformationMenu>();
  informationMenu->_selection = dialogs.selection;
  informationMenu->_manager = information;

  // The upper buttons, left to right.
  auto* upper = storeObject->AddComponent<StoreMenu>();
  Ref<ItemStoreManager> itemStore(items.store);
  Ref<ItemPurchaseInventory> inventory(items.inventory);
  Ref<AdvertisingManager> offers(adverts.offers);
  Ref<ChangeDiamondMenu> convert(conversion);
  Ref<StoreInformationMenu> info(informationMenu);
  Ref<CharacterConfiguration> configuration(customise.configuration);
  Ref<RankingMenu> rankingRef(ranking);
  Ref<Store> shown(store);
  // One upper button: the object's name, the key of its localised caption and its click action.
  // The row is laid out from the table, so adding or removing an entry recentres the others
  // without further changes.
  struct Upper {
    const char* name;
    const char* key;
    Action onClick;
  };
  const Upper buttons[] = {
      {"Items", "storeItems",
       [itemStore] {
         if (itemStore) itemStore->OpenSelection();
       }},
      {"Inventory", "storeInventory",
       [inventory] {
         if (inventory) inventory->Open();
       }},
      {"Videos", "menuVideos",
       [offers] {
         if (offers) offers->OpenSelection();
       }},
      {"Conversion", "storeConversion",
       [convert] {
         if (convert) convert->Open();
       }},
      {"Customise", "storeCustomise",
       [configuration] {
         if (configuration) configuration->Request();
       }},
      {"Information", "storeInformation",
       [info] {
         if (info) info->Open();
       }},
      // The ranking of the form the page shows.
      {"Ranking", "menuRanking",
       [rankingRef, shown] {
         if (rankingRef && shown && shown->defaultCharacterSelected())
           rankingRef->OpenOnStore(*shown->defaultCharacterSelected());
       }},
  };
  const float count = float(std::size(buttons));
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // Centres the row on 0 with a gap of 8 between buttons. The step is 112 + 8 = 120, so with
    // seven entries i = 0 gives -360, i = 3 gives 0 and i = 6 gives 360.
    const float x = (kUpperButton.x + 8) * (float(i) - (count - 1) / 2);
    upper->aboveButtons.emplace_back(SoundButton(root, buttons[i].name,
                                                 Hooks().Localise(buttons[i].key), kUpperButton,
                                                 {x, kUpperRow}, buttons[i].onClick, 13));
  }
  // The character's missions, under the way back, clear of the character's own screens.
  Ref<MissionStore> missionEntry(missionPage);
  store->storeUI.missionButton =
      SoundButton(root, "Missions", Hooks().Localise("storeMissions"), kMissionButton,
                  {0, kPageRow - 2 * kPageRowStep}, [missionEntry] {
                    if (missionEntry) missionEntry->OpenMission();
                  });
  store->mission_image = uibuild::Picture(
      "Icon", EnsureRect(store->storeUI.missionButton->gameObject()), {26, 26}, {-52, 0});
  store->mission_image->raycastTarget = false;
  // Both pictures are loaded before the call below sets the first icon, and their order is part of
  // the contract: the ordinary missions icon comes first and the level-gated one second.
  store->missionicon = {world.resources().Load<Sprite>(pictures::MenuIcon("Missions")),
                        world.resources().Load<Sprite>(pictures::kMissionGatedLevel)};
  store->OverrideMissionIcon(false);
  // The backdrop behind everything, the dialogs over everything, a refusal over them all.
  for (Component* dialog : std::initializer_list<Component*>{
           missionPage, ranking, extras.upgradeRows, extras.upgradePanel, customise.scroll,
           dialogs.selection, dialogs.message, dialogs.flexible, dialogs.iconGrid, prerequisites,
           error})
    if (dialog) dialog->transform()->SetAsLastSibling();
  // Finds the backdrop by name among the root's direct children, so renaming the object made at
  // the top of this function would leave it out of this step.
  for (Transform* c : root->transform()->children())
    if (c->gameObject()->name == "Backdrop") c->SetAsFirstSibling();
}
