/*
 * Builds the shared options dialog for a single match and keeps the chosen values in the component
 * itself. The row callbacks write straight to roundIndex and directTransformation, so the choice
 * is already held before confirm runs.
 */
#include "multiplayer/single/SingleMatchSettings.h"

#include <algorithm>
#include <utility>

#include "ui/MultipleSelection.h"
#include "ui/UiSupport.h"

std::string SingleMatchSettings::RoundText() const {
  if (roundList.empty()) return "1";
  // The clamp covers an index left over from a longer list: index 5 with three entries shows
  // roundList[2].
  return std::to_string(roundList[size_t(std::clamp(roundIndex, 0, int(roundList.size()) - 1))]);
}

void SingleMatchSettings::ChangeRound(bool right) {
  Hooks().PlayButtonSound();
  roundIndex = StepIndex(roundIndex, right, int(roundList.size()));
  if (SelectValue* row = roundValueComponent.Get()) row->UpdateValue(RoundText());
}

void SingleMatchSettings::OpenSettings(MultipleSelectionManager& form, int ownerCode,
                                       const std::string& title, Action back, Action confirm) {
  // When this check fails, title, back and confirm are dropped too, and the dialog opens with what
  // it was configured with before.
  if (form.IsValidParam(ownerCode)) {
    form.ConfigureUI(MultipleSelectionConfiguration(title, std::move(back), std::move(confirm)));
    engine::Ref<SingleMatchSettings> self(this);
    roundValueComponent = form.CreateValue(SelectValueConfig(
        "Rounds", RoundText(),
        [self] {
          if (self) self->ChangeRound(true);
        },
        [self] {
          if (self) self->ChangeRound(false);
        }));
    form.CreateToggle(SelectToggleConfig("Direct",
                                         [self](bool on) {
                                           if (self) self->directTransformation = on;
                                         }),
                      directTransformation);
    form.EnableConfirmButton(true);
  }
  form.Open(nullptr);
}
