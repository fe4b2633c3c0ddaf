/*
 * Builds the two upgrade screens in code and wires them, with the technique and ability
 * components, into a scene. The builders create the objects, labels and click listeners and copy
 * in the contents of the shared upgrade asset. AddStoreExtras registers them, instantiates each
 * under the given parent and then sets what a builder has no access to: the wallet, the store
 * focus, the player and the dialogs. A screen is therefore ready for use only after AddStoreExtras
 * has run. Click listeners hold a Ref and test it before they call.
 */
#include "economy/upgrades/UpgradeTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "data/Abilities.h"
#include "data/Feedback.h"
#include "data/Upgrades.h"
#include "economy/EconomyTemplates.h"
#include "economy/abilities/AbilityStoreManager.h"
#include "economy/abilities/AbilityStoreSelection.h"
#include "economy/abilities/AbilityStoreShop.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "economy/adverts/Propaganda.h"
#include "economy/money/Dinheiro.h"
#include "economy/techniques/TechniqueSelection.h"
#include "economy/techniques/TechniqueStatic.h"
#include "economy/techniques/TechniqueStoreMenu.h"
#include "economy/upgrades/AttributePlayer.h"
#include "economy/upgrades/StoreUpgrade.h"
#include "economy/upgrades/StoreUpgradeUI.h"
#include "economy/upgrades/UpgradeAttributeButton.h"
#include "economy/upgrades/UpgradeAttributeButtonManager.h"
#include "economy/upgrades/UpgradeItemStore.h"
#include "economy/upgrades/UpgradeItemUI.h"
#include "economy/upgrades/UpgradeStoreController.h"
#include "economy/upgrades/Upgrades.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"

using namespace engine;

namespace economytemplates {

namespace {

// Fields pairs each member with the name it goes by in the data, here and in the asset types
// below, so a renamed string no longer matches the existing config.
struct TechniqueStoreAsset {
  TittleOptions options;
  FeedbackListObject feedbackObject;
  template <class V>
  void Fields(V& v) {
    v("options", options);
    v("feedbackObject", feedbackObject);
  }
};

// A row's attribute and its name in several languages. Power stands when the data sets no other
// type.
struct UpgradeRowAsset {
  UpgradeType upgradeType = UpgradeType::Power;
  LanguageOptions name;
  template <class V>
  void Fields(V& v) {
    v("upgradeType", upgradeType);
    v("name", name);
  }
};

// Settings of the one-attribute panel, copied unchanged into its AttributePlayer.
struct OlderPanelAsset {
  std::string upgradeName;
  std::string dinheiroName;
  float defaultPrice = 0;
  template <class V>
  void Fields(V& v) {
    v("upgradeName", upgradeName);
    v("dinheiroName", dinheiroName);
    v("defaultPrice", defaultPrice);
  }
};

// One asset feeds both screens: spriteFeedback and rows go to the upgrade rows, while database,
// indicatorData, the default icons and older go to the paged panel.
struct UpgradeStoreAsset {
  UpgradeSpriteFeedback spriteFeedback;
  std::vector<UpgradeRowAsset> rows;
  std::vector<UpgradeProperty> database;
  std::vector<std::string> indicatorData;
  std::string defaultIcon, defaultIndicatorIcon;
  OlderPanelAsset older;
  template <class V>
  void Fields(V& v) {
    v("spriteFeedback", spriteFeedback);
    v("rows", rows);
    v("database", database);
    v("indicatorData", indicatorData);
    v("defaultIcon", defaultIcon);
    v("defaultIndicatorIcon", defaultIndicatorIcon);
    v("older", older);
  }
};

// The two title options have different owners: options goes to the category selection and
// managerOptions to the ability manager.
struct AbilityStoreAsset {
  TittleOptions options;
  TittleOptions managerOptions;
  FeedbackListObject feedbackObject;
  AbilityConfiguration configuration;
  template <class V>
  void Fields(V& v) {
    v("options", options);
    v("managerOptions", managerOptions);
    v("feedbackObject", feedbackObject);
    v("configuration", configuration);
  }
};

// Layout of both screens, in the reference pixels of the store's canvas.
constexpr Vector2 kPanel{580, 400};
// Heights count upwards from the panel's centre. Row i stands at 110 - 56 × i, so the first three
// are at 110, 54 and -2, and a row 50 high leaves a gap of 6. A fifth row at -114 still clears the
// buttons at -165; a sixth would be at -170, on top of them.
constexpr float kTitleY = 170;
constexpr float kFirstRowY = 110;
constexpr float kRowStep = 56;
constexpr float kButtonsY = -165;
// The number of slot objects built, and so the range of the index given to Purchase: 0 to 2. A
// fourth slot would land at 110 - 168 = -58, over the older panel at -60.
constexpr int kSlotsPerPage = 3;

// Callers test the result, so a screen without its asset is still built, with its title and
// buttons but without the configured contents.
std::shared_ptr<UpgradeStoreAsset> UpgradeData(World& world) {
  return world.resources().Load<UpgradeStoreAsset>("Config/UpgradeStore");
}

// Returns the button itself, so that callers can chain a click listener onto the call.
Button* Captioned(const char* name, RectTransform* parent, Vector2 size, Vector2 pos,
                  const std::string& caption, Text** text = nullptr) {
  Text* t = nullptr;
  Button* b = uibuild::CaptionButton(name, parent, size, pos, &t);
  t->SetText(caption);
  t->fontSize = 16;
  if (text) *text = t;
  return b;
}

// The upgrade rows: one per configured attribute with its name, level sprite and level, the
// attribute's value, the next level's price and money icon, its player level and the "+".
GameObject* BuildUpgradeRows(World& world) {
  uibuild::Scaffold s = uibuild::MakeScaffold("UpgradeRows", kPanel);
  uibuild::CoverBehind(s);
  // The screen component shares the controller's object; AddStoreExtras relies on this when it
  // looks it up with GetComponent.
  uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* controller = s.object->AddComponent<UpgradeStoreController>();
  auto* manager = s.object->AddComponent<UpgradeAttributeButtonManager>();
  controller->upgradeAttributeButtonManager = manager;
  // One shop component serves all the rows of this screen. Its wallet is set later, in
  // AddStoreExtras.
  auto* shop = s.object->AddComponent<UpgradeItemStore>();
  uibuild::Label("Tittle", s.panel, {540, 30}, {0, kTitleY}, 20)
      ->SetText(Hooks().Localise("storeUpgrades"));
  // Column captions over the rows.
  RectTransform* header =
      uibuild::Rect("Header", s.panel, {560, 24}, {0, kFirstRowY + kRowStep * 0.6f});
  // Header and rows are both centred on x = 0, so these offsets compare directly with those of the
  // row parts below. The level caption at -115 lies midway between the sprite at -135 and the
  // number at -95, and the price caption at 65 lies between the money icon at 40 and the price at
  // 85. Moving a column means changing both places.
  const std::pair<const char*, float> columns[] = {
      {"upgradeLevel", -115}, {"upgradeValue", -30}, {"upgradePrice", 65}, {"upgradeNeeds", 155}};
  for (const auto& [key, x] : columns)
    uibuild::Label(key, header, {90, 24}, {x, 0}, 14)->SetText(Hooks().Localise(key));
  auto data = UpgradeData(world);
  // Read once for all the rows: the names are set as finished text while the screen is built.
  const int language = Hooks().LanguageIndex();
  // The data test is part of the loop condition, so a missing asset gives no rows rather than a
  // null access.
  for (size_t i = 0; data && i < data->rows.size(); ++i) {
    const std::string name = "UpgradeRow" + std::to_string(i);
    RectTransform* row =
        uibuild::Rect(name.c_str(), s.panel, {560, 50}, {0, kFirstRowY - kRowStep * float(i)});
    auto* ui = row->gameObject()->AddComponent<UpgradeItemUI>();
    ui->spriteFeedback = data->spriteFeedback;
    UpgradeUI& w = ui->upgradeUI;
    uibuild::Label("Name", row, {120, 30}, {-215, 0}, 16)
        ->SetText(data->rows[i].name.GetDescription(language));
    w.upgradeFeedback = uibuild::Picture("LevelSprite", row, {36, 36}, {-135, 0});
    w.currentUpgradeTxt = uibuild::Label("Level", row, {40, 30}, {-95, 0}, 16);
    w.updateInterface = true;
    w.interfaceFeedback = uibuild::Label("Value", row, {80, 30}, {-30, 0}, 16);
    w.upgradeDiamondType = uibuild::Picture("MoneyIcon", row, {22, 22}, {40, 0});
    w.upgradePrice = uibuild::Label("Price", row, {60, 30}, {85, 0}, 16);
    w.upgradeMinLevel = uibuild::Label("MinLevel", row, {70, 30}, {155, 0}, 16);
    w.buttonUpgrade = Captioned("Upgrade", row, {60, 40}, {240, 0}, "+");
    auto* button = row->gameObject()->AddComponent<UpgradeAttributeButton>();
    button->upgradeType = data->rows[i].upgradeType;
    button->upgradeItemStore = shop;
    button->upgradeItemUI = ui;
    // The listener keeps a Ref instead of the raw pointer, so a click that comes after the row is
    // gone does nothing.
    Ref<UpgradeAttributeButton> self(button);
    w.buttonUpgrade->onClick.AddPersistentListener([self] {
      if (self) self->OnClick();
    });
    // The controller redraws and blocks rows through this list, and AddStoreExtras hands out the
    // services through it. A row left out would get neither.
    manager->upgradeAttributeButtonList.push_back(button);
  }
  Ref<UpgradeStoreController> self(controller);
  Captioned("Close", s.panel, {160, 40}, {0, kButtonsY}, Hooks().Localise("back"))
      ->onClick.AddPersistentListener([self] {
        // The controller's Close plays the button sound itself, so this listener adds none; those
        // of the paged panel play it before their call.
        if (self) self->Close();
      });
  return s.object;
}

// The paged upgrade panel: three slots a page (icon, name, level indicator, price and money
// icon, buy button), the older one-attribute panel under them, the page and close buttons.
GameObject* BuildStoreUpgradePanel(World& world) {
  uibuild::Scaffold s = uibuild::MakeScaffold("StoreUpgradePanel", kPanel);
  uibuild::CoverBehind(s);
  auto* animation = uibuild::AddScreen<MenuCharacterUpgrade>(s);
  auto* panel = s.object->AddComponent<StoreUpgrade>();
  auto* ui = s.object->AddComponent<StoreUpgradeUI>();
  // This panel receives its screen and animation parameters while it is built; the rows screen
  // receives its own in AddStoreExtras.
  panel->_animation = animation;
  panel->animationParam = s.params;
  panel->_ui = ui;
  if (auto data = UpgradeData(world)) {
    panel->database = data->database;
    panel->indicatorData = data->indicatorData;
    ui->defaultIcon = data->defaultIcon;
    ui->defaultIndicatorIcon = data->defaultIndicatorIcon;
  }
  uibuild::Label("Tittle", s.panel, {540, 30}, {0, kTitleY}, 20)
      ->SetText(Hooks().Localise("storeUpgradePanel"));
  Ref<StoreUpgrade> self(panel);
  // The slots are built whatever the database holds, even when it is empty, because they are
  // places on a page and not items.
  for (int i = 0; i < kSlotsPerPage; ++i) {
    const std::string name = "UpgradeSlot" + std::to_string(i);
    RectTransform* row =
        uibuild::Rect(name.c_str(), s.panel, {560, 50}, {0, kFirstRowY - kRowStep * float(i)});
    auto* slot = row->gameObject()->AddComponent<StoreUpgradeSlot>();
    slot->icon_image = uibuild::Picture("Icon", row, {40, 40}, {-230, 0});
    slot->name_text = uibuild::Label("Name", row, {140, 30}, {-130, 0}, 16);
    slot->indicator_image = uibuild::Picture("Indicator", row, {36, 36}, {-20, 0});
    slot->diamond_image = uibuild::Picture("MoneyIcon", row, {22, 22}, {50, 0});
    slot->price_text = uibuild::Label("Price", row, {80, 30}, {105, 0}, 16);
    slot->button = Captioned("Buy", row, {90, 40}, {215, 0}, Hooks().Localise("storeBuy"));
    // The index is captured by value, so each button keeps its own number. It is the slot's place
    // on the page, the same whichever page is showing.
    slot->button->onClick.AddPersistentListener([self, i] {
      if (self) self->Purchase(i);
    });
    // Slots are added in the order of i, which keeps slotData[i] and the index passed to Purchase
    // on the same slot.
    ui->slotData.push_back(slot);
  }

  // Sits just below the last slot: that one ends at -2 - 25 = -27 and this one begins at -60 + 25
  // = -35.
  RectTransform* older = uibuild::Rect("OlderPanel", s.panel, {560, 50}, {0, -60});
  auto* attribute = older->gameObject()->AddComponent<AttributePlayer>();
  // Without the asset the panel keeps the AttributePlayer's own defaults, and its labels and
  // button are still made.
  if (auto data = UpgradeData(world)) {
    attribute->upgradeName = data->older.upgradeName;
    attribute->dinheiroName = data->older.dinheiroName;
    attribute->defaultPrice = data->older.defaultPrice;
  }
  uibuild::Label("Name", older, {200, 30}, {-160, 0}, 16)
      ->SetText(Hooks().Localise("storeOlderUpgrade"));
  attribute->upgradePrice = uibuild::Label("Price", older, {80, 30}, {105, 0}, 16);
  attribute->buttonUpgrade = Captioned("Upgrade", older, {90, 40}, {215, 0}, "+");
  Ref<AttributePlayer> olderRef(attribute);
  attribute->buttonUpgrade->onClick.AddPersistentListener([olderRef] {
    Hooks().PlayButtonSound();
    if (olderRef) olderRef->TryUpgrade();
  });

  Captioned("Page", s.panel, {160, 40}, {-100, kButtonsY}, Hooks().Localise("nextPage"))
      ->onClick.AddPersistentListener([self] {
        Hooks().PlayButtonSound();
        if (self) self->Change();
      });
  Captioned("Close", s.panel, {160, 40}, {100, kButtonsY}, Hooks().Localise("back"))
      ->onClick.AddPersistentListener([self] {
        Hooks().PlayButtonSound();
        if (self) self->Close();
      });
  return s.object;
}

// Gives null when the path yields no object or when its root lacks a T. Callers then skip the
// wiring of that screen and leave its field in StoreExtras null.
template <class T>
T* Instantiated(World& world, const char* path, Transform* parent) {
  GameObject* object = world.templates().Instantiate(path, parent);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

// Has to run before either path is instantiated; AddStoreExtras calls it first for that reason.
void RegisterUpgradeTemplates(World& world) {
  world.templates().Register(kUpgradeRows, BuildUpgradeRows);
  world.templates().Register(kStoreUpgradePanel, BuildStoreUpgradePanel);
}

// The technique and ability components share one new object, while the two upgrade screens are
// objects of their own under the same parent. In the result, techniques and abilities are set on
// every path; the three upgrade fields can be null, so callers must test them.
StoreExtras AddStoreExtras(World& world, Transform* parent, const SceneDialogs& dialogs,
                           const StoreExtraServices& services) {
  RegisterUpgradeTemplates(world);
  StoreExtras extras;
  GameObject* object = world.CreateObject("StoreExtras", parent);

  // Techniques.
  auto* techniques = object->AddComponent<TechniqueSelection>();
  techniques->_store = services.focus;
  techniques->_selection = dialogs.selection;
  techniques->_messageMenu = dialogs.message;
  techniques->technique = services.technique;
  techniques->dinheiroManager = services.money;
  techniques->propaganda = services.propaganda;
  techniques->player = services.player;
  // The asset brings only titles and feedback. The references above are set with or without it.
  if (auto data = world.resources().Load<TechniqueStoreAsset>("Config/TechniqueStore")) {
    techniques->options = data->options;
    techniques->feedbackObject = data->feedbackObject;
  }
  // The caller gets the menu, which reaches the selection through this reference.
  extras.techniques = object->AddComponent<TechniqueStoreMenu>();
  extras.techniques->_selection = techniques;

  // The upgrade rows.
  if (auto* rows = Instantiated<UpgradeStoreController>(world, kUpgradeRows, parent)) {
    rows->store = services.focus;
    rows->upgradeItemStart = services.upgradeStart;
    // Finds the screen that BuildUpgradeRows put on the same object. Open and Close of the
    // controller pass these parameters to it.
    rows->_animation = rows->GetComponent<MenuCharacterUpgrade>();
    rows->animationParam = rows->_animation->animationParams;
    if (auto* shop = rows->GetComponent<UpgradeItemStore>()) shop->dinheiroManager = services.money;
    // Each row already has its type, shop and UI from the builder; this adds what belongs to the
    // scene. It has to be done before the controller's first Open, which redraws the rows.
    if (UpgradeAttributeButtonManager* manager = rows->upgradeAttributeButtonManager.Get())
      for (const auto& row : manager->upgradeAttributeButtonList) {
        row->store = services.focus;
        row->upgradeAttributesManager = services.upgrades;
        row->dinheiroManager = services.money;
        row->player = services.player;
      }
    extras.upgradeRows = rows;
  }

  // The paged panel and the older one.
  if (auto* panel = Instantiated<StoreUpgrade>(world, kStoreUpgradePanel, parent)) {
    panel->_message = dialogs.message;
    panel->dinheiroManager = services.money;
    panel->player = services.player;
    panel->store = services.focus;
    extras.upgradePanel = panel;
    // The AttributePlayer is on the child object "OlderPanel", so a lookup on the root alone would
    // miss it. It takes its wallet here because the panel's own wallet field does not reach it.
    extras.olderPanel = panel->gameObject()->GetComponentInChildren<AttributePlayer>(true);
    if (extras.olderPanel) extras.olderPanel->dinheiroManager = services.money;
  }

  // Abilities.
  auto* categories = object->AddComponent<AbilityStoreSelection>();
  auto* manager = object->AddComponent<AbilityStoreManager>();
  auto* shop = object->AddComponent<AbilityStoreShop>();
  // Selection and manager point at each other, and the manager at the shop, so all three are
  // created before any of them is wired.
  categories->_selection = dialogs.selection;
  categories->_manager = manager;
  categories->_feedback = services.error;
  categories->store = services.focus;
  categories->setDraggable = services.setDraggable;
  manager->_selection = dialogs.selection;
  manager->_shop = shop;
  manager->_abilitySelection = categories;
  manager->_messageMenu = dialogs.message;
  manager->advertisingWindow = services.advertWindow;
  manager->dinheiroManager = services.money;
  manager->store = services.focus;
  manager->setDraggable = services.setDraggable;
  shop->store = services.focus;
  shop->dinheiroManager = services.money;
  // A missing asset leaves the default titles, feedback and ability configuration in place; the
  // wiring above does not depend on it.
  if (auto data = world.resources().Load<AbilityStoreAsset>("Config/AbilityStore")) {
    categories->configuration = data->configuration;
    categories->options = data->options;
    manager->options = data->managerOptions;
    manager->feedbackObject = data->feedbackObject;
  }
  // The selection is the way in: the manager is reached through it, and the shop through the
  // manager.
  extras.abilities = categories;
  return extras;
}

}  // namespace economytemplates
