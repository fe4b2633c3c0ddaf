#pragma once
// How a map and a room game type show as an item of the shared selection dialog. A game type
// shows its chooser title, description and icon; a map shows nothing of its own but its id
// (the map pickers write its title, description and icon themselves). Neither has a price or
// a value. A view refers to its record, which must outlive it.

#include <string>

#include "data/LanguageRecords.h"
#include "data/Match.h"
#include "ui/Interfaces.h"

class MapSelectionView : public ISelectionObject {
 public:
  explicit MapSelectionView(const Map& map) : map_(map) {}
  const LanguageOptions& Tittle() const override { return empty_; }
  const LanguageOptions& Description() const override { return empty_; }
  const MoneyInfo* GetMoneyInfo() const override { return nullptr; }
  std::string OptionalValue() const override { return {}; }
  SpritePtr Icon() const override { return nullptr; }
  // The map's id in decimal.
  std::string Id() const override { return std::to_string(map_.id); }

 private:
  const Map& map_;
  LanguageOptions empty_;
};

class GameTypeSelectionView : public ISelectionObject {
 public:
  explicit GameTypeSelectionView(const GameType& type) : type_(type) {}
  const LanguageOptions& Tittle() const override { return type_.tittle; }
  const LanguageOptions& Description() const override { return type_.description; }
  const MoneyInfo* GetMoneyInfo() const override { return nullptr; }
  std::string OptionalValue() const override { return {}; }
  // The chooser icon (`menuSprite`); none when the type names no picture.
  SpritePtr Icon() const override;
  std::string Id() const override { return {}; }

 private:
  const GameType& type_;
};
