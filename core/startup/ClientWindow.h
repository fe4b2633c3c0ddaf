#pragma once
// How the desktop client presents itself, from the configuration asset "Config/Window": the
// game's title (the window's and the start-up screen's), the window's icon (a picture's
// resource path) and the least window size that keeps the layout readable. A missing or
// unreadable asset gives the defaults and a log line, never a failed start.

#include <string>

namespace engine {
class World;
}

struct ClientWindow {
  std::string title;
  std::string icon;
  int minimumWidth = 0;
  int minimumHeight = 0;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("icon", icon);
    v("minimumWidth", minimumWidth);
    v("minimumHeight", minimumHeight);
  }

  // The configured values; an empty title reads as "game-client", sizes below 1 as none.
  static ClientWindow Load(engine::World& world);
};
