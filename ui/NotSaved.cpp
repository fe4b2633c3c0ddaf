/*
 * Writes a log warning on every call and only then looks for the window, so the record never
 * depends on the scene.
 */
#include "ui/NotSaved.h"

#include "engine/core/Log.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiSupport.h"

void ShowNotSaved() {
  engine::log::Warning("a payment and what it buys could not be saved; neither was kept");
  FlexibleWindow* window = FlexibleWindow::instance();
  if (!window) return;
  window->OnRequestNotice(Hooks().Localise("attention"), Hooks().Localise("notSaved"), nullptr,
                          nullptr);
}
