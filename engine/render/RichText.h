#pragma once
// Rich-text markup, shared by world text and the UI toolkit's text.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> (quotes allowed), <size=N>
// (pixels), <b>, <i>, each closed by </color>, </size>, </b>, </i>; and <sprite=N>, an inline
// picture (index N of the text's sprite sheet). A tag that is not one of these, or a closing
// tag with nothing to close, is shown as written. The entities &lt; &gt; and &amp; stand for
// < > and &.
//
// Text from outside (names, clan names, chat lines, news, backend messages) must go through
// EscapeRichText before it is put into markup, so that it can never open or close a tag.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextStyle {
  Color color = Color::White();
  int size = 16;  // pixels
  bool bold = false;
  bool italic = false;
  constexpr bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style, or one inline sprite (sprite >= 0, text empty).
struct TextRun {
  std::string text;
  TextStyle style;
  int sprite = -1;
  bool operator==(const TextRun&) const = default;
};

// Splits markup into runs, starting from the base style.
std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base = {});
// The text without its markup (inline sprites dropped).
std::string PlainText(std::string_view markup);
// Outside text made safe to place inside markup: shown exactly as given, never read as tags.
// Malformed UTF-8 becomes U+FFFD.
std::string EscapeRichText(std::string_view text);
// A colour by name ("red", "white", "orange", ...) or "#hex"; nothing when not understood.
std::optional<Color> ParseColor(std::string_view value);

}  // namespace engine
