/*
 * Turns the argument list into a ClientOptions in one left-to-right pass, then checks the rule
 * that ties two options together. A failure fills error and returns nothing, so the caller never
 * sees half-parsed options. The usage text is a separate string, to be kept in step with the
 * parser by hand.
 */
#include "app/Options.h"

#include <charconv>

std::string ClientUsage() {
  return "usage: game-client [options]\n"
         "  --headless          run without a window\n"
         "  --frames N          run N frames, then exit\n"
         "  --data-dir DIR      where preferences and logs are kept\n"
         "  --assets DIR        the assets folder\n"
         "  --screenshot FILE   write a PNG of frame N (needs --frames N)\n"
         "  --log-scenes        print 'scene: NAME' on every scene load\n"
         "  --scene NAME        start in the scene NAME (for example UiGallery)\n"
         "  --help              this text\n";
}

std::optional<ClientOptions> ParseClientOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  ClientOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i onto it, so the loop does not read it again as an
    // option. Its content is not inspected: '--scene --help' names a scene '--help'.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--log-scenes") {
      o.logScenes = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      std::string v;
      if (!value(v)) return std::nullopt;
      int n = -1;
      auto r = std::from_chars(v.data(), v.data() + v.size(), n);
      // The whole text must be used up: '12x' yields 12 but stops at the x and is refused. 0
      // passes.
      if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0) {
        error = "--frames takes a whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.frames = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (!o.screenshot.empty() && o.frames < 1) {
    error = "--screenshot needs --frames N (N at least 1)";
    return std::nullopt;
  }
  return o;
}
