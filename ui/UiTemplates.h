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
inline constexpr const char* kFlexibleText = "UI/Flexible/Text";
inline constexpr const char* kFlexibleInput = "UI/Flexible/Input";
inline constexpr const char* kFlexibleNumeral = "UI/Flexible/Numeral";
inline constexpr const char* kFlexibleSlider = "UI/Flexible/Slider";
inline constexpr const char* kFlexibleToggle = "UI/Flexible/Toggle";
inline constexpr const char* kFlexibleButton = "UI/Flexible/Button";
inline constexpr const char* kFlexibleGridButton = "UI/Flexible/GridButton";
inline constexpr const char* kFlexibleIcon = "UI/Flexible/Icon";
inline constexpr const char* kFlexibleImage = "UI/Flexible/Image";
inline constexpr const char* kFlexibleSimpleButton = "UI/Flexible/SimpleButton";
inline constexpr const char* kFlexibleHorizontalGroup = "UI/Flexible/HorizontalGroup";
inline constexpr const char* kFlexibleTextGroup = "UI/Flexible/TextGroup";
inline constexpr const char* kFlexibleToggleGroup = "UI/Flexible/ToggleGroup";
inline constexpr const char* kFlexibleGrid = "UI/Flexible/Grid";
inline constexpr const char* kFlexibleImageGrid = "UI/Flexible/ImageGrid";
inline constexpr const char* kFlexibleMultipleChoice = "UI/Flexible/MultipleChoice";
inline constexpr const char* kSelectButtonRow = "UI/Options/ButtonRow";
inline constexpr const char* kSelectToggleRow = "UI/Options/ToggleRow";
inline constexpr const char* kSelectValueRow = "UI/Options/ValueRow";
inline constexpr const char* kSelectInputRow = "UI/Options/InputRow";
inline constexpr const char* kMultipleSquareWindow = "UI/MultipleSquareWindow";
inline constexpr const char* kRewardRow = "UI/RewardRow";
inline constexpr const char* kAssortmentSlot = "UI/AssortmentSlot";
inline constexpr const char* kAssortmentMenu = "UI/AssortmentMenu";
inline constexpr const char* kChoiceMenu = "UI/ChoiceMenu";
inline constexpr const char* kFlexibleBottomButton = "UI/Flexible/BottomButton";
inline constexpr const char* kMultipleSelection = "UI/MultipleSelection";
inline constexpr const char* kMultipleImageMenu = "UI/MultipleImageMenu";
inline constexpr const char* kDynamicScrollWindow = "UI/DynamicScrollWindow";

// Registers every template of the framework in the world (again is harmless).
void Register(engine::World& world);

}  // namespace uitemplates
