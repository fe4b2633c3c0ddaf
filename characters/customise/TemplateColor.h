#pragma once
// One row of the nickname colour list: a sample text in the row's colour.

#include <vector>

#include "characters/customise/BottomFollowingList.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

// A colour the nickname can take.
struct NicknameColor {
  engine::Color color = engine::Color::White();
  NicknameColor() = default;
  explicit NicknameColor(engine::Color c) : color(c) {}
  engine::Color Color() const { return color; }
};

class TemplateColor : public PooledScrollRectElement<NicknameColor> {
 public:
  engine::Ref<engine::Text> color_Text;
  NicknameColor data;
  Click onClickEvent;
  int placement = 0;

  void Setup(int nPlacement, const std::vector<NicknameColor>& allData) override;
  void SetupEvents(Click nOnClickEvent) override { onClickEvent = std::move(nOnClickEvent); }
  void OnClick();
};

// The recycling list of colour rows.
class TemplateColorManager : public BottomFollowingList<NicknameColor, TemplateColor> {};

// Carries nothing.
class NickColorManager : public engine::Component {};
