#pragma once
// The item interfaces that screens of several subsystems implement and hand to the shared
// dialogs (icon grid, icon-and-text rows, selection screen), and the small money records those
// dialogs read (their layout rectangles are data records, data/Values.h). Kept apart from the
// dialogs so that the roster and the dialogs can be built in either order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/LanguageRecords.h"
#include "data/Values.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

using SpritePtr = std::shared_ptr<engine::Sprite>;
using Action = std::function<void()>;

// An item of the icon grid: a name and an icon.
class IData {
 public:
  virtual ~IData() = default;
  virtual std::string Name() const = 0;
  virtual SpritePtr Icon() const = 0;
};

// A row of icon and text (rewards popup, choice grid).
class ISlot {
 public:
  virtual ~ISlot() = default;
  virtual SpritePtr Icon() const = 0;
  virtual std::string Description() const = 0;
};

// A title and a subtitle in one language.
struct TittleParam {
  std::string languageRef;  // an editor label
  std::string tittle;
  std::string description;
  const std::string& Tittle() const { return tittle; }
  const std::string& Description() const { return description; }
  template <class V>
  void Fields(V& v) {
    v("languageRef", languageRef);
    v("tittle", tittle);
    v("description", description);
  }
};

// Titles per language index.
struct TittleOptions {
  std::vector<TittleParam> param;
  // The entry at languageId; null outside the list.
  const TittleParam* GetParam(int languageId) const {
    return languageId >= 0 && size_t(languageId) < param.size() ? &param[size_t(languageId)]
                                                                : nullptr;
  }
  template <class V>
  void Fields(V& v) {
    v("param", param);
  }
};

// The position after a right (next) or left (previous) step through count items, wrapping
// from the last to the first and back; 0 when there are none.
inline int StepIndex(int index, bool right, int count) {
  if (count <= 0) return 0;
  return ((index + (right ? 1 : -1)) % count + count) % count;
}

// A browsing caller of the selection screen: it keeps its items and position itself.
class ISelection {
 public:
  virtual ~ISelection() = default;
  virtual int Id() const = 0;
  virtual const TittleOptions& Options() const = 0;
  // true for the right button, false for the left one.
  virtual void ChangeEvent(bool right) = 0;
  virtual void SelectEvent() = 0;
  virtual void BackEvent() = 0;
};

// A screen that browses its items on the shared selection screen: it opens the screen bound to
// itself and shows its current item there. Screens that share the selection screen carry
// different ISelection ids.
class ISelectionMenu {
 public:
  virtual ~ISelectionMenu() = default;
  virtual void OpenSelection() = 0;
  virtual void UpdateInterface() = 0;
};

// An amount with the icon of its currency.
struct MoneyInfo {
  SpritePtr icon;
  int value = 0;
  MoneyInfo() = default;
  MoneyInfo(SpritePtr nIcon, int nValue) : icon(std::move(nIcon)), value(nValue) {}
  const SpritePtr& Icon() const { return icon; }
  int Value() const { return value; }
};

// The picture and name of a reward.
struct RewardArt {
  SpritePtr icon;
  std::string name;
  RewardArt() = default;
  RewardArt(SpritePtr nIcon, std::string nName) : icon(std::move(nIcon)), name(std::move(nName)) {}
  const SpritePtr& Icon() const { return icon; }
  const std::string& Name() const { return name; }
};

// One item shown by the selection screen.
class ISelectionObject {
 public:
  virtual ~ISelectionObject() = default;
  virtual const LanguageOptions& Tittle() const = 0;
  virtual const LanguageOptions& Description() const = 0;
  virtual const MoneyInfo* GetMoneyInfo() const = 0;
  virtual std::string OptionalValue() const = 0;
  virtual SpritePtr Icon() const = 0;
  virtual std::string Id() const = 0;
};
