#pragma once
// The framework's templates, built in code and registered under their resource paths: the
// dialogs (each a screen set with its own animation controller), the flexible window with its
// element templates, and the rows, boxes, slots and cells of the lists.
#include "engine/core/World.h"

namespace uitemplates {

inline constexpr const char* kMessageMenu = "UI/MessageMenu";
inline constexpr const char* kErrorMenu = "UI/ErrorMenu";
inline constexpr const char* kInputMenu = "UI/InputMenu";
inline constexpr const char* kNoticeWindow = "UI/NoticeWindow";
inline constexpr const char* kSelectionMenu = "UI/SelectionMenu";
inline constexpr const char* kFlexibleWindow = "UI/FlexibleWindow";
inline constexpr const char* kMultipleSelection = "UI/MultipleSelection";
inline constexpr const char* kMultipleImageMenu = "UI/MultipleImageMenu";
inline constexpr const char* kDynamicScrollWindow = "UI/DynamicScrollWindow";

// Registers every template of the framework in the world (again is harmless).
void Register(engine::World& world);

}  // namespace uitemplates
