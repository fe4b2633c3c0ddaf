/*
 * Builds the ranking screen's object tree in code and registers the builder as a template, which
 * Add then instantiates. The builder connects the components that live on the screen's own object;
 * Add supplies what belongs to the scene, namely the shared dialogs and the loaded ranking types.
 */
#include "social/ranking/RankingScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "social/ranking/Ranking.h"
#include "social/ranking/RankingMenu.h"
#include "ui/MessageMenu.h"
#include "ui/SelectionMenu.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace rankingscreens {

namespace {

// Layout of the ranking screen.
constexpr Vector2 kPanel{520, 460};
constexpr float kRowHeight = 30;
constexpr float kFirstRowY = 125;

// x is the cell's centre relative to the row's centre. The 280 wide name cell at -35 spans -175 to
// 105, which keeps it clear of the index cell ending at -180 and the score cell starting at 120.
Text* Cell(const char* name, RectTransform* row, float width, float x, TextAnchor alignment) {
  Text* t = uibuild::Label(name, row, {width, kRowHeight}, {x, 0}, 16);
  t->alignment = alignment;
  t->richText = false;  // names come from other players
  return t;
}

GameObject* BuildRankingMenu(World&) {
  uibuild::Scaffold s = uibuild::MakeScaffold("RankingMenu", kPanel);
  auto* menu = uibuild::AddScreen<RankingMenu>(s);
  auto* ui = s.object->AddComponent<RankingUI>();
  auto* ranking = s.object->AddComponent<Ranking>();
  auto* selection = s.object->AddComponent<RankingSelection>();
  ranking->_ui = ui;
  menu->_ranking = ranking;
  menu->_selection = selection;
  selection->_menu = menu;
  selection->_ranking = ranking;

  ui->tittle = uibuild::Label("Tittle", s.panel, {480, 36}, {0, 200}, 22);
  ui->feedback = uibuild::Label("Feedback", s.panel, {480, 26}, {0, 165}, 15);
  // Rows step down by their own height: row 0 sits at 125 and row 9 at 125 - 270 = -145. Even rows
  // get a faint band.
  for (int i = 0; i < kRows; ++i) {
    RectTransform* r = uibuild::Rect("Row", s.panel, {480, kRowHeight},
                                     {0, kFirstRowY - kRowHeight * static_cast<float>(i)});
    if (i % 2 == 0) r->gameObject()->AddComponent<Image>()->color = Color{1, 1, 1, 0.06f};
    auto* row = r->gameObject()->AddComponent<RankingRow>();
    row->indexTxt = Cell("Index", r, 50, -205, TextAnchor::MiddleCenter);
    row->nameTxt = Cell("Name", r, 280, -35, TextAnchor::MiddleLeft);
    row->scoreTxt = Cell("Score", r, 110, 175, TextAnchor::MiddleRight);
    ui->row.push_back(row);
  }
  Text* caption = nullptr;
  Button* close = uibuild::CaptionButton("Close", s.panel, {140, 38}, {0, -195}, &caption);
  close->backKey = true;
  caption->SetText("Back");
  Ref<RankingMenu> self(menu);
  close->onClick.AddListener([self] {
    if (self) self->Close();
  });
  ui->rankingButtons.push_back(close);
  return s.object;
}

}  // namespace

void Register(World& world) {
  world.templates().Register(kRankingMenu, BuildRankingMenu);
}

RankingMenu* Add(World& world, Transform* parent, SelectionMenu* selection, MessageMenu* message) {
  Register(world);
  GameObject* object = world.templates().Instantiate(kRankingMenu, parent);
  RankingMenu* menu = object ? object->GetComponent<RankingMenu>() : nullptr;
  if (!menu) {
    log::Error("the ranking screen cannot be made");
    return nullptr;
  }
  menu->_messageMenu = message;
  RankingSelection* types = menu->_selection.Get();
  types->_selection = selection;
  // If the asset does not load, the entry list stays empty and RankingSelection::OpenSelection
  // logs an error instead of opening.
  if (auto asset = world.resources().Load<RankingTypes>("Config/Ranking")) {
    types->options = asset->options;
    types->selectionObject = asset->SelectionObjects();
  }
  return menu;
}

}  // namespace rankingscreens
