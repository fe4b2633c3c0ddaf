#pragma once
// The ranking screens: a notice that rankings are updated periodically, then the ranking-type
// dialog (the shared selection screen), then the ranking screen with the chosen type; closing
// the ranking screen returns to the type dialog.
//
//   menu->OpenGlobal();            // every player
//   menu->OpenOnStore(character);  // the store's selected character

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "ui/Interfaces.h"
#include "ui/MenuAnimation.h"
#include "ui/SelectionMenu.h"

class MessageMenu;
class Ranking;
class RankingMenu;
struct Character;

// The ranking-type dialog: each entry's id is the ranking type asked of the backend.
class RankingSelection : public engine::Component, public ISelection, public ISelectionMenu {
 public:
  engine::Ref<RankingMenu> _menu;
  engine::Ref<SelectionMenu> _selection;
  engine::Ref<Ranking> _ranking;
  std::vector<SelectionObject> selectionObject;
  TittleOptions options;
  int id = 40;
  int index = 0;

  void OpenSelection() override;
  void UpdateInterface() override;
  int Id() const override { return id; }
  const TittleOptions& Options() const override { return options; }
  void ChangeEvent(bool right) override;
  void SelectEvent() override;
  void BackEvent() override;
};

class RankingMenu : public MenuCharacterUpgrade {
 public:
  static constexpr const char* kUpdateNotice =
      "The rankings are not in real time, the rankings are updated periodically, usually every "
      "6 hours..";

  engine::Ref<Ranking> _ranking;
  engine::Ref<RankingSelection> _selection;
  engine::Ref<MessageMenu> _messageMenu;

  void OpenGlobal();
  void OpenOnStore(const Character& character);
  void OpenSelection(const std::string& config_tittle, const std::string& config_uniqueId);
  void OpenRanking();
  // Closes the ranking screen, then reopens the ranking-type dialog.
  void Close();

 private:
  void Notice(const std::string& tittle, const std::string& uniqueId);
};

// The ranking types of the dialog as a data asset ("Config/Ranking"): the dialog's title and
// one entry per type (its id is what the backend is asked for).
struct RankingTypes {
  struct Entry {
    std::string id;
    LanguageOptions tittle;
    LanguageOptions description;
    std::string icon;  // resource path of the sprite
    template <class V>
    void Fields(V& v) {
      v("id", id);
      v("tittle", tittle);
      v("description", description);
      v("icon", icon);
    }
  };
  TittleOptions options;
  std::vector<Entry> types;
  // The entries as the selection screen shows them.
  std::vector<SelectionObject> SelectionObjects() const;
  template <class V>
  void Fields(V& v) {
    v("options", options);
    v("types", types);
  }
};
