/*
 * Lays rich text out in lines and paints it into a texture. LayOut splits the runs into pieces,
 * breaks lines and fixes positions; MeasureRichText reports that layout's size and
 * RasterizeRichText paints from it, so the two agree. Layout rows count from the top, and
 * BlendSurface and PasteSprite flip them to the texture's bottom-up rows. DrawLabel skips the
 * layout and centres one line of plain text.
 */
#include "engine/render/TextRaster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"

namespace engine {

// Bold adds 1 and italic adds 2, so bold italic is entry 3. A missing style falls back to the
// regular file.
const char* FontFile(bool bold, bool italic) {
  static const char* const files[4] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
  };
  // Checked once, on the first call; fonts installed later are not noticed while the process runs.
  static const bool present[4] = {
      std::filesystem::exists(files[0]), std::filesystem::exists(files[1]),
      std::filesystem::exists(files[2]), std::filesystem::exists(files[3])};
  int i = (bold ? 1 : 0) + (italic ? 2 : 0);
  if (present[i]) return files[i];
  return present[0] ? files[0] : "";
}

namespace {

// The rows a line keeps below the baseline: all that a rendered line has there, the lowest
// glyph (an underscore, at some sizes a row below the font's descent) included.
int Descent(TTF_Font* font) {
  int w = 0, h = 0;
  // On failure the underscore's term drops to zero or below, and the font's own figures decide.
  if (TTF_SizeUTF8(font, "_", &w, &h) != 0) h = 0;
  // SDL_ttf gives the descent as a negative number, hence the sign. With descent -4, height 19,
  // ascent 15 and an underscore surface 20 high, the result is max(4, 4, 5) = 5.
  return std::max({-TTF_FontDescent(font), TTF_FontHeight(font) - TTF_FontAscent(font),
                   h - TTF_FontAscent(font)});
}

// Blends a rendered surface over the texture ("over" compositing of straight alpha), its
// top-left corner at (left, top) counted from the texture's top row.
void BlendSurface(Texture2D& texture, SDL_Surface* s, int left, int top) {
  // RGBA32 stores bytes in the order r, g, b, a, which lets the rows be read as Color32. The copy
  // is freed here; s stays the caller's to free.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows.
    const auto* src = static_cast<const Color32*>(
        static_cast<const void*>(static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch));
    int y = texture.height() - 1 - (top + row);  // texture rows count from the bottom
    if (y < 0 || y >= texture.height()) continue;
    for (int col = 0; col < rgba->w; ++col) {
      Color32 c = src[col];
      int x = left + col;
      // Skipping clear source pixels also keeps oa above zero, which mix divides by.
      if (c.a == 0 || x < 0 || x >= texture.width()) continue;
      Color32 d = texture.GetPixel(x, y);
      // A source of 200 at alpha 51 (0.2) over an opaque 100 gives 200 * 0.2 + 100 * 0.8 = 120.
      // Over a clear pixel, oa equals sa and the source colour comes through unchanged.
      float sa = c.a / 255.f, da = d.a / 255.f, oa = sa + da * (1 - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        return uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
      };
      texture.SetPixel(
          x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), uint8_t(std::lround(oa * 255))});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

// One unbreakable unit: a word or a stretch of spaces with a font, or a picture with sprite set
// and no font. Both pointers are borrowed. x counts from the line's start, before alignment, and
// size is used for pictures only.
struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
  Color32 color;
  const Sprite* sprite = nullptr;
  int x = 0, width = 0, size = 0;
};

// The baseline lies ascent rows below top; offset is the shift that alignment adds to each piece's
// x.
struct Line {
  std::vector<Piece> pieces;
  int width = 0, ascent = 0, descent = 0;
  int top = 0, offset = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0;
};

// Works in two stages: pieces are placed one after another, then rows and alignment are set, which
// need the finished heights and widths.
Layout LayOut(const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
  Layout out;
  out.lines.emplace_back();
  int baseSize = runs.empty() ? 16 : runs.front().style.size;
  auto fit = [](Line& line, int ascent, int descent) {
    line.ascent = std::max(line.ascent, ascent);
    line.descent = std::max(line.descent, descent);
  };
  auto newLine = [&] { out.lines.emplace_back(); };
  auto place = [&](Piece p, bool space) {
    Line* line = &out.lines.back();
    // With maxWidth 100 and a line at 90, a word 20 wide moves to the next line. An empty line
    // takes its first piece whatever the width, so an overlong word sticks out rather than leaving
    // a blank line before it.
    if (settings.maxWidth > 0 && line->width > 0 && line->width + p.width > settings.maxWidth) {
      if (space) return;  // a space at a break is dropped
      newLine();
      // Adding a line may move the vector's contents, so the old pointer must not be used again.
      line = &out.lines.back();
    }
    p.x = line->width;
    line->width += p.width;
    if (p.font)
      fit(*line, TTF_FontAscent(p.font), Descent(p.font));
    else
      fit(*line, p.size * 4 / 5, p.size / 5);
    line->pieces.push_back(std::move(p));
  };
  for (const TextRun& run : runs) {
    Color32 color = Color32::From(run.style.color);
    if (run.sprite >= 0) {
      // The sheet keeps the sprite alive after this local pointer goes, so settings.sprites must
      // outlive the layout. An index outside the sheet drops the run.
      auto sprite = settings.sprites ? settings.sprites->At(run.sprite) : nullptr;
      if (!sprite) continue;
      Piece p;
      p.sprite = sprite.get();
      p.size = p.width = run.style.size;
      p.color = color;
      place(std::move(p), false);
      continue;
    }
    TTF_Font* font = Fonts::Get(run.style.size, run.style.bold, run.style.italic);
    if (!font) continue;
    const std::string& t = run.text;
    size_t i = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        // Gives a line ended by "\n" at least this run's height, even when nothing stands on it.
        fit(out.lines.back(), TTF_FontAscent(font), Descent(font));
        newLine();
        ++i;
        continue;
      }
      // A word, or a stretch of spaces: the units lines break between.
      bool space = t[i] == ' ';
      // "ab  cd" splits into "ab", two spaces and "cd". Cuts fall only beside spaces and newlines,
      // so a multi-byte UTF-8 character is never divided.
      size_t j = i;
      while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
      Piece p;
      p.text = t.substr(i, j - i);
      p.font = font;
      p.color = color;
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, p.text.c_str(), &w, &h) == 0) {
        p.width = w;
        place(std::move(p), space);
      }
      i = j;
    }
  }
  TTF_Font* base = Fonts::Get(baseSize, false, false);
  int top = 0;
  for (Line& line : out.lines) {
    // An empty text, or the empty line after a final "\n", still takes the height of the first
    // run's size.
    if (line.ascent == 0 && line.descent == 0 && base)
      fit(line, TTF_FontAscent(base), Descent(base));
    line.top = top;
    top += line.ascent + line.descent;
    out.width = std::max(out.width, line.width);
  }
  out.height = top;
  for (Line& line : out.lines) {
    // Alignment is within the widest line, not maxWidth: a line of 60 beside one of 100 shifts by
    // 20 when centred and by 40 at the right.
    int room = out.width - line.width;
    line.offset = settings.alignment == TextAlignment::Center  ? room / 2
                  : settings.alignment == TextAlignment::Right ? room
                                                               : 0;
  }
  return out;
}

// Copies a sprite's pixels, scaled to size × size (nearest pixel), with its top-left corner at
// (left, top) counted from the texture's top row.
void PasteSprite(Texture2D& texture, const Sprite& sprite, int left, int top, int size) {
  const Texture2D& src = *sprite.texture();
  const Rect& r = sprite.rect();
  for (int dy = 0; dy < size; ++dy)
    for (int dx = 0; dx < size; ++dx) {
      // The half samples at the middle of each target pixel: from 32 pixels down to 16, dx 0 reads
      // column 1 and dx 15 reads column 31 of the rectangle.
      int sx = int(r.x + (dx + 0.5f) * r.width / size);
      int sy = int(r.y + r.height - (dy + 0.5f) * r.height / size);
      Color32 c = src.GetPixel(sx, sy);
      // Visible pixels replace what is there, alpha included, without the blending that text gets.
      if (c.a) texture.SetPixel(left + dx, texture.height() - 1 - (top + dy), c);
    }
}

}  // namespace

Vector2 MeasureRichText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings) {
  Layout l = LayOut(runs, settings);
  return {float(l.width), float(l.height)};
}

std::shared_ptr<Texture2D> RasterizeRichText(const std::vector<TextRun>& runs,
                                             const TextLayoutSettings& settings) {
  Layout l = LayOut(runs, settings);
  auto texture = std::make_shared<Texture2D>(std::max(1, l.width), std::max(1, l.height), "text");
  texture->filterMode = Texture2D::FilterMode::Point;  // drawn at its own size
  for (const Line& line : l.lines)
    for (const Piece& p : line.pieces) {
      int left = line.offset + p.x;
      if (p.sprite) {
        // Puts four fifths of the picture above the baseline, matching the ascent LayOut reserved:
        // 16 of 20 rows.
        PasteSprite(*texture, *p.sprite, left, line.top + line.ascent - p.size * 4 / 5, p.size);
        continue;
      }
      // Spaces show nothing, and the layout has already counted their width.
      if (p.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(),
                                              {p.color.r, p.color.g, p.color.b, p.color.a});
      if (!s) continue;
      // Sets fonts of different sizes on one baseline: with a line ascent of 30, a font with
      // ascent 15 starts 15 rows lower.
      BlendSurface(*texture, s, left, line.top + line.ascent - TTF_FontAscent(p.font));
      SDL_FreeSurface(s);
    }
  return texture;
}

void DrawLabel(Texture2D& texture, std::string_view text, Color32 color) {
  if (text.empty()) return;
  std::string s(text);
  // Tries 16, 14, 12, 10 and 8, and takes the first that leaves two pixels free on each side. A
  // text too wide even at 8 is drawn anyway, and BlendSurface cuts off what overhangs.
  for (int size = 16; size >= 8; size -= 2) {
    TTF_Font* font = Fonts::Get(size, false, false);
    if (!font) return;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return;
    if (w > texture.width() - 4 && size > 8) continue;
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, s.c_str(), {color.r, color.g, color.b, color.a});
    if (!surface) return;
    BlendSurface(texture, surface, (texture.width() - surface->w) / 2,
                 (texture.height() - surface->h) / 2);
    SDL_FreeSurface(surface);
    return;
  }
}

}  // namespace engine
