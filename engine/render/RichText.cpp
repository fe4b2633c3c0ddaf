/*
 * Turns markup into styled runs in one left-to-right scan, and escapes outside text so that the
 * scan reads it as plain characters. ParseRichText finds entities and possible tags, ReadTag
 * splits a tag into name and value, and ParseColor and ReadInt judge the value. Open colours and
 * sizes lie on stacks while open bold and italic are counted, so the current style can be worked
 * out for each piece of text.
 */
#include "engine/render/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast is needed because std::tolower is undefined for a negative char, which a byte of a
  // UTF-8 letter can be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<int> Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// One parsed tag: name (lower case), value, closing or not.
struct Tag {
  std::string name;
  std::string value;
  bool closing = false;
};

// Takes the text between < and > and checks only its form; ParseRichText decides whether the name
// is known. "/color" gives a closing tag and "size=20" the name size with value 20, while "b " and
// "/b=1" give nothing.
std::optional<Tag> ReadTag(std::string_view inner) {
  Tag t;
  if (!inner.empty() && inner.front() == '/') {
    t.closing = true;
    inner.remove_prefix(1);
  }
  auto eq = inner.find('=');
  std::string_view name = inner.substr(0, eq);
  if (name.empty() || name.size() > 8) return std::nullopt;
  for (char c : name)
    if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
  t.name = Lower(name);
  if (eq != std::string_view::npos) {
    if (t.closing) return std::nullopt;
    t.value = std::string(Unquote(inner.substr(eq + 1)));
  }
  return t;
}

bool ReadInt(std::string_view v, int& out) {
  auto r = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole value must be a number: "12px" stops early at the p, and an empty or overflowing
  // value sets an error. A minus sign passes, so callers check the range.
  return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view h = value.substr(1);
    std::array<int, 8> d{};
    for (size_t i = 0; i < h.size() && i < 8; ++i) {
      auto x = Hex(h[i]);
      if (!x) return std::nullopt;
      d[i] = *x;
    }
    // Short forms double each digit: "#f80" gives 15*16+15 = 255, 8*16+8 = 136 and 0, the same
    // colour as "#ff8800".
    auto byte = [](int hi, int lo) { return float(hi * 16 + lo) / 255.f; };
    switch (h.size()) {
      case 3:
        return Color(byte(d[0], d[0]), byte(d[1], d[1]), byte(d[2], d[2]), 1);
      case 4:
        return Color(byte(d[0], d[0]), byte(d[1], d[1]), byte(d[2], d[2]), byte(d[3], d[3]));
      case 6:
        return Color(byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), 1);
      case 8:
        return Color(byte(d[0], d[1]), byte(d[2], d[3]), byte(d[4], d[5]), byte(d[6], d[7]));
      default:
        return std::nullopt;
    }
  }
  static const std::pair<const char*, uint32_t> names[] = {
      {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
      {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
      {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
      {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
  };
  std::string n = Lower(value);
  for (auto& [name, rgb] : names)
    if (n == name)
      return Color::FromRGBA8(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255);
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view markup, const TextStyle& base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  auto style = [&] {
    TextStyle s = base;
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    return s;
  };
  auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    TextStyle s = style();
    // Text joins the run before it when the styles are equal, so "a<b></b>c" becomes one run "ac".
    // Text after a sprite starts a new run, which keeps the sprite's own text empty.
    if (!runs.empty() && runs.back().sprite < 0 && runs.back().style == s)
      runs.back().text += text;
    else
      runs.push_back({std::string(text), s, -1});
  };
  size_t i = 0;
  while (i < markup.size()) {
    char c = markup[i];
    if (c == '&') {
      static const std::pair<std::string_view, std::string_view> entities[] = {
          {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
      bool matched = false;
      // Replaced characters are not scanned again, so "&amp;lt;" shows as "&lt;".
      for (auto& [entity, ch] : entities)
        if (markup.substr(i, entity.size()) == entity) {
          emit(ch);
          i += entity.size();
          matched = true;
          break;
        }
      if (!matched) emit(markup.substr(i++, 1));
      continue;
    }
    if (c != '<') {
      size_t next = markup.find_first_of("<&", i);
      if (next == std::string_view::npos) next = markup.size();
      emit(markup.substr(i, next - i));
      i = next;
      continue;
    }
    size_t close = markup.find('>', i + 1);
    size_t reopen = markup.find('<', i + 1);
    std::optional<Tag> tag;
    // Another < before the next > means that this one opened no tag: in "1 < 2 <b>x</b>" the first
    // < is shown and the second is read as a tag.
    if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close))
      tag = ReadTag(markup.substr(i + 1, close - i - 1));
    bool used = false;
    if (tag) {
      const std::string& n = tag->name;
      if (tag->closing) {
        // Each kind closes on its own, so tags need not nest: "<b><color=red></b>" ends bold and
        // leaves the colour open.
        if (n == "color" && !colors.empty()) colors.pop_back(), used = true;
        if (n == "size" && !sizes.empty()) sizes.pop_back(), used = true;
        if (n == "b" && bold > 0) --bold, used = true;
        if (n == "i" && italic > 0) --italic, used = true;
      } else if (n == "color") {
        if (auto col = ParseColor(tag->value)) colors.push_back(*col), used = true;
      } else if (n == "size") {
        int px = 0;
        if (ReadInt(tag->value, px) && px > 0) sizes.push_back(std::min(px, 200)), used = true;
      } else if (n == "b" && tag->value.empty()) {
        ++bold, used = true;
      } else if (n == "i" && tag->value.empty()) {
        ++italic, used = true;
      } else if (n == "sprite") {
        int index = 0;
        if (ReadInt(tag->value, index) && index >= 0) {
          runs.push_back({{}, style(), index});
          used = true;
        }
      }
    }
    if (used) {
      i = close + 1;
    } else {
      // Only the < is shown and the scan goes on right after it, so entities inside a refused tag
      // are still replaced.
      emit("<");
      ++i;
    }
  }
  return runs;
}

// Entities come out as their characters, so the result must be escaped again before it goes back
// into markup.
std::string PlainText(std::string_view markup) {
  std::string out;
  for (auto& r : ParseRichText(markup)) out += r.text;
  return out;
}

std::string EscapeRichText(std::string_view text) {
  std::string clean = utf8::IsValid(text) ? std::string(text) : utf8::Encode(utf8::Decode(text));
  std::string out;
  out.reserve(clean.size());
  for (char c : clean) {
    // The & is escaped too, or an outside "&lt;" would be shown as "<". Going byte by byte works
    // because no byte of a multi-byte UTF-8 character equals one of these three.
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

}  // namespace engine
