/*
 * Base for the UI tests: the constructor prepares screen, canvas and log sink before a derived
 * fixture builds its widgets, and the tests then advance time by hand with Frames and search the
 * captured log with Logged.
 */
#pragma once
// A headless world with a root canvas of 800 × 600 and animations that finish in the frame
// they start, plus a log catcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ui.SetScreenSize({800, 600});
    ui.instantAnimations = true;
    canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();
    root = canvas->rectTransform();
    // The text is copied into `logged`, as a string_view need not outlive the call. The sink holds
    // `this`, so the destructor has to remove it.
    sink = engine::log::AddSink(
        [this](engine::log::Level, std::string_view m) { logged.emplace_back(m); });
  }
  ~UiTest() override { engine::log::RemoveSink(sink); }

  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) world.Step(1.f / 60);
  }
  bool Logged(std::string_view part) const {
    for (auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  engine::World world;
  // Taken from `world`, so it must be declared after it.
  engine::UiService& ui = world.Service<engine::UiService>();
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* root = nullptr;
  std::vector<std::string> logged;
  int sink = 0;
};
