/*
 * Sets up one canvas with a wallet header, the advert and ranking screens and a menu of buttons
 * that open them. RegisterEconomyScene only hands the builder over to the world's scenes. The
 * builder registers the templates first, then creates the shared dialogs, because the screens made
 * after them take those dialogs as arguments. Sibling order decides what covers what, so it is
 * rearranged along the way.
 */
#include "app/EconomyScene.h"

#include <string>

#include "core/StaticComponents.h"
#include "economy/EconomyTemplates.h"
#include "economy/adverts/AdvertisingManager.h"
#include "economy/adverts/AdvertisingWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "social/ranking/RankingMenu.h"
#include "social/ranking/RankingScreens.h"
#include "ui/FlexibleWindow.h"
#include "ui/IconChooser.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"
#include "ui/UiSupport.h"
#include "ui/UiTemplates.h"

using namespace engine;

namespace {

// Layout, in units of the 800 × 600 reference screen the framework's dialogs are made for.
constexpr Vector2 kButton{240, 42};
constexpr float kMenuX = -360;

Button* AddButton(RectTransform* parent, const char* caption, float y, Action onClick) {
  Text* text = nullptr;
  Button* b = uibuild::CaptionButton("MenuButton", parent, kButton, {0, y}, &text);
  text->SetText(caption);
  text->fontSize = 18;
  b->onClick.AddListener(std::move(onClick));
  return b;
}

void BuildEconomyScene(World& world) {
  uitemplates::Register(world);
  economytemplates::Register(world);
  StaticComponents* locator = StaticComponents::Instance();

  Canvas* canvas = world.CreateObject("EconomyCanvas")->AddComponent<Canvas>();
  canvas->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {800, 600};
  // Matches the height alone: a 16:9 screen is 600 units high and about 1067 wide, so a wider
  // screen gives the menu more room beside the dialogs.
  canvas->matchWidthOrHeight = 1;
  RectTransform* root = EnsureRect(canvas->gameObject());
  uibuild::Stretch("Backdrop", root)->gameObject()->AddComponent<Image>()->color =
      Color{0.06f, 0.07f, 0.1f, 1};

  // Without a locator the header gets a null money manager, and the advert screens below get a
  // null propaganda.
  economytemplates::AddMoneyHeader(root, locator ? locator->dinheiroManager.Get() : nullptr);

  // The menu keeps to the left, clear of the dialogs it opens in the middle.
  Text* title = uibuild::Label("Title", root, {300, 40}, {kMenuX, 150}, 24);
  title->SetText("Rewards and ranking");

  Transform* parent = root->transform();
  economytemplates::SceneDialogs dialogs = economytemplates::AddSceneDialogs(world, parent);
  Propaganda* propaganda = locator ? locator->propaganda.Get() : nullptr;
  auto adverts = economytemplates::AddAdvertScreens(world, parent, propaganda, dialogs);
  RankingMenu* ranking = rankingscreens::Add(world, parent, dialogs.selection, dialogs.message);

  RectTransform* menu = uibuild::Rect("Menu", root, {300, 300}, {kMenuX, 0});
  // Created after the dialogs, the menu would cover them, so it goes to the back. That also puts
  // it behind the backdrop, which the loop at the end corrects.
  menu->transform()->SetAsFirstSibling();
  // The click handlers outlive this function, so they hold copies of these handles and test them
  // before use.
  Ref<AdvertisingManager> offers(adverts.offers);
  Ref<AdvertisingWindow> window(adverts.window);
  Ref<RankingMenu> rankingRef(ranking);
  // The buttons sit 56 units apart and are 42 high, which leaves gaps of 14.
  AddButton(menu, "Watch videos", 84, [offers] {
    if (offers) offers->OpenSelection();
  });
  AddButton(menu, "Advert window", 28, [window] {
    if (window) window->RequestWindow();
  });
  AddButton(menu, "Ranking", -28, [rankingRef] {
    if (rankingRef) rankingRef->OpenGlobal();
  });
  World* w = &world;
  AddButton(menu, "Main menu", -84, [w] { w->scenes().LoadScene("Game"); });
  // The backdrop stays behind everything.
  for (Transform* c : root->transform()->children())
    if (c->gameObject()->name == "Backdrop") c->SetAsFirstSibling();
}

}  // namespace

void RegisterEconomyScene(World& world) {
  world.scenes().Register(kEconomyScene, 91, &BuildEconomyScene);
}
