/*
 * Fills a row from one list entry and reports that entry with its index on a click.
 */
#include "characters/customise/TemplateColor.h"

#include "engine/ui/Text.h"

void TemplateColor::Setup(int nPlacement, const std::vector<NicknameColor>& allData) {
  if (nPlacement < 0 || size_t(nPlacement) >= allData.size()) return;
  placement = nPlacement;
  data = allData[size_t(nPlacement)];
  if (color_Text) color_Text->color = data.color;
}

void TemplateColor::OnClick() {
  if (onClickEvent) {
    // The copy keeps the callable alive if the handler replaces onClickEvent while it runs.
    Click run = onClickEvent;
    run(data, placement);
  }
}
