#pragma once
// The demo scene "UiGallery": every dialog and list of the framework on one canvas, opened
// from a column of buttons (or by code, for the pixel tests).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

class MessageMenu;
class ErrorMenu;
class InputMenu;
class SelectionMenu;
class FlexibleWindow;
class MultipleSelectionManager;
class MultipleImageMenu;
class MultipleSquareWindow;
class DynamicScrollWindow;

inline constexpr const char* kUiGalleryScene = "UiGallery";

class UiGallery : public engine::Component {
 public:
  enum class Demo {
    Message,
    Error,
    Input,
    Selection,
    Notice,
    IconGrid,
    Options,
    Rewards,
    Colours,
    Circular
  };

  engine::Ref<MessageMenu> message;
  engine::Ref<ErrorMenu> error;
  engine::Ref<InputMenu> input;
  engine::Ref<SelectionMenu> selection;
  engine::Ref<FlexibleWindow> flexible;
  engine::Ref<MultipleSelectionManager> options;
  engine::Ref<MultipleImageMenu> rewards;
  engine::Ref<MultipleSquareWindow> iconGrid;
  engine::Ref<DynamicScrollWindow> scrollWindow;
  engine::Ref<engine::GameObject> circular;

  void Show(Demo demo);
  // Closes whatever demo is open.
  void CloseAll();
};

// Registers the gallery scene (and the framework's templates) in the world.
void RegisterUiGallery(engine::World& world);
