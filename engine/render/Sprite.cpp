/*
 * Turns a picture path into sprites. LoadSheet reads the picture and its optional description,
 * cuts the rectangles through Sprite::Create, and falls back to a placeholder when nothing comes
 * out, so a sheet it returns holds at least one sprite. The Sprite and Texture2D loaders go
 * through the sheet and take its first entry. Descriptions measure from the top and textures from
 * the bottom, so LoadSheet flips each rectangle before Create sees it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/TextRaster.h"

namespace engine {
namespace {

struct SheetRect {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;
  float pivotX = -1, pivotY = -1;  // -1: the sheet's pivot
  // The strings are the keys of the description, so renaming one breaks existing .sheet.json
  // files.
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("x", x);
    v("y", y);
    v("width", width);
    v("height", height);
    v("pivotX", pivotX);
    v("pivotY", pivotY);
  }
};

// These defaults also serve a picture without a description: one centred sprite at 100 pixels per
// unit.
struct SheetData {
  float pixelsPerUnit = 100;
  float pivotX = 0.5f, pivotY = 0.5f;
  int cellWidth = 0, cellHeight = 0;
  std::vector<SheetRect> sprites;
  template <class V>
  void Fields(V& v) {
    v("pixelsPerUnit", pixelsPerUnit);
    v("pivotX", pivotX);
    v("pivotY", pivotY);
    v("cellWidth", cellWidth);
    v("cellHeight", cellHeight);
    v("sprites", sprites);
  }
};

// "Character/Kael/Idle" gives "Idle"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
  auto slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Replaces NaN and infinities, since a NaN would pass a later test such as ppu <= 0 unnoticed.
float Finite(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

std::shared_ptr<SpriteSheet> LoadSheet(Resources& resources, std::string_view path) {
  auto sheet = std::make_shared<SpriteSheet>();
  auto file = resources.FileFor(path, ".png");
  std::shared_ptr<Texture2D> texture;
  std::error_code ec;
  // With the error_code argument a failed file check counts as "not a file" instead of throwing.
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) texture = LoadImageFile(file);
  if (!texture) {
    log::Warning(log::Cat("sprite '", path, "' not found; drawing a placeholder"));
    sheet->sprites.push_back(MakePlaceholderSprite(path));
    return sheet;
  }
  SheetData data;
  if (auto text = resources.LoadText(path, ".sheet.json")) {
    std::string error;
    if (!json::FromText(*text, data, &error, resources.FileFor(path, ".sheet.json").string())) {
      log::Error(error);
      // A failed parse may have filled some members already; resetting them makes the picture load
      // as one whole sprite.
      data = {};
    }
  }
  float ppu = Finite(data.pixelsPerUnit, 100);
  // Sprite::size divides by this value, so it must stay above zero.
  if (ppu <= 0) ppu = 100;
  Vector2 pivot{Finite(data.pivotX, 0.5f), Finite(data.pivotY, 0.5f)};
  std::string base = LastPart(path);
  const float h = float(texture->height());
  // With a texture 100 high, a rectangle at y 10 and 30 high gets y = 100 - 10 - 30 = 60. A
  // rectangle that Create refuses adds nothing to the sheet.
  auto add = [&](Rect fromTop, Vector2 p, std::string name) {
    // Rectangles are given from the top-left corner; textures count rows from the bottom.
    Rect r{fromTop.x, h - fromTop.y - fromTop.height, fromTop.width, fromTop.height};
    if (auto s = Sprite::Create(texture, r, p, ppu, std::move(name))) sheet->sprites.push_back(s);
  };
  if (!data.sprites.empty()) {
    for (size_t i = 0; i < data.sprites.size(); ++i) {
      const SheetRect& s = data.sprites[i];
      // The rectangle's own pivot counts only when both parts are zero or more; otherwise the
      // sheet's pivot replaces both.
      Vector2 p = s.pivotX >= 0 && s.pivotY >= 0 ? Vector2{s.pivotX, s.pivotY} : pivot;
      add({s.x, s.y, s.width, s.height}, p,
          s.name.empty() ? base + "_" + std::to_string(i) : s.name);
    }
  } else if (data.cellWidth > 0 && data.cellHeight > 0) {
    // Integer division leaves out partial cells at the right and bottom: a width of 100 with cells
    // of 32 gives 3 columns and 4 unused pixels. Names count across the rows, so with 3 columns
    // the cell at row 1, column 2 ends in "_5".
    int cols = texture->width() / data.cellWidth, rows = texture->height() / data.cellHeight;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        add({float(c * data.cellWidth), float(r * data.cellHeight), float(data.cellWidth),
             float(data.cellHeight)},
            pivot, base + "_" + std::to_string(r * cols + c));
  } else {
    add({0, 0, float(texture->width()), h}, pivot, base);
  }
  // Reached when each listed rectangle was empty or the cells are larger than the picture.
  if (sheet->sprites.empty()) {
    log::Warning(log::Cat("sprite sheet '", path, "' cuts no sprite; drawing a placeholder"));
    sheet->sprites.push_back(MakePlaceholderSprite(path));
  }
  return sheet;
}

}  // namespace

// Cuts the rectangle by clamping its two corners, not its size, so a part outside is removed and
// the rest stays in place: x -10 with width 30 becomes x 0 with width 20. The pivot is then a
// fraction of the cut rectangle.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  float x0 = std::clamp(Finite(rect.x, 0), 0.f, float(texture->width()));
  float y0 = std::clamp(Finite(rect.y, 0), 0.f, float(texture->height()));
  // The lower bound x0 turns a negative width into an empty rectangle, which the next test
  // refuses.
  float x1 = std::clamp(Finite(rect.x + rect.width, 0), x0, float(texture->width()));
  float y1 = std::clamp(Finite(rect.y + rect.height, 0), y0, float(texture->height()));
  if (x1 <= x0 || y1 <= y0) {
    log::Warning(log::Cat("sprite '", name, "' has an empty rectangle"));
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = {x0, y0, x1 - x0, y1 - y0};
  s->pivot_ = {Finite(pivot.x, 0.5f), Finite(pivot.y, 0.5f)};
  s->pixelsPerUnit_ = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
  s->name_ = std::move(name);
  return s;
}

Color32 PlaceholderColor(std::string_view path) {
  // The unsigned product wraps at 32 bits, which the hash relies on.
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  // A hue from the hash at fixed saturation and value, so every label stays readable.
  float hue = float(h % 360u) / 60.f, s = 0.55f, v = 0.85f;
  // Converts hue, saturation and value to RGB. Here c is 0.4675 and m is 0.3825, so each channel
  // ends between 0.3825 and 0.85. The hue is below 6, and its whole part picks which channel gets
  // c, which gets x and which stays lowest.
  float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (int(hue)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return Color32::From({r + m, g + m, b + m, 1});
}

std::shared_ptr<Sprite> MakePlaceholderSprite(std::string_view path) {
  constexpr int kSize = 64;
  std::string label = LastPart(path);
  auto texture = std::make_shared<Texture2D>(kSize, kSize, "placeholder:" + label);
  // Hashes the full path, while the label shows only its last part, so equal file names in
  // different folders usually differ in colour.
  Color32 fill = PlaceholderColor(path);
  Color32 border{uint8_t(fill.r / 2), uint8_t(fill.g / 2), uint8_t(fill.b / 2), 255};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // The border is two pixels wide on each side.
      bool edge = x < 2 || y < 2 || x >= kSize - 2 || y >= kSize - 2;
      texture->SetPixel(x, y, edge ? border : fill);
    }
  DrawLabel(*texture, label, {20, 20, 20, 255});
  // As many pixels per unit as the picture has on a side makes the placeholder one world unit
  // square. The rectangle fills the texture, so Create cannot return null here.
  auto sprite = Sprite::Create(texture, {0, 0, kSize, kSize}, {0.5f, 0.5f}, float(kSize), label);
  sprite->placeholder_ = true;
  return sprite;
}

// Call this before loading any of the three types through these resources. A missing picture
// loaded as a Texture2D yields the placeholder's texture.
void RegisterSpriteLoaders(Resources& resources) {
  resources.RegisterLoader<SpriteSheet>(&LoadSheet);
  resources.RegisterLoader<Sprite>(
      [](Resources& r, std::string_view path) -> std::shared_ptr<Sprite> {
        auto sheet = r.Load<SpriteSheet>(path);
        return sheet ? sheet->At(0) : nullptr;
      });
  resources.RegisterLoader<Texture2D>(
      [](Resources& r, std::string_view path) -> std::shared_ptr<Texture2D> {
        auto sheet = r.Load<SpriteSheet>(path);
        auto first = sheet ? sheet->At(0) : nullptr;
        return first ? first->texture() : nullptr;
      });
}

}  // namespace engine
