/*
 * Copies the original texture's pixels to memory, swaps colours there and writes the result to a
 * second texture. All checks come before the write, so a failed call leaves the recoloured texture
 * as it was.
 */
#include "characters/outfit/colorReplacer.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace lg = engine::log;

void colorReplacer::Start() {
  if (originalSprite) originalTexture2D = originalSprite->texture();
  if (recoloredSprite) recoloredTexture2D = recoloredSprite->texture();
  colorReplace(aryOldColors, aryNewColors);
}

bool colorReplacer::colorReplace(const std::vector<engine::Color32>& fromColors,
                                 const std::vector<engine::Color32>& toColors) {
  if (!originalTexture2D || !recoloredTexture2D) {
    lg::Error("colorReplacer: a picture is missing");
    return false;
  }
  // Each call starts from the original's pixels, so repeated calls do not build on earlier
  // results.
  aryPixels = originalTexture2D->GetPixels32();
  if (fromColors.size() != toColors.size()) {
    lg::Error(
        "aryOldColors and aryNewColors should be of equal length (aryOldColors and "
        "aryNewColors)");
    return false;
  }
  if (recoloredTexture2D->width() != originalTexture2D->width() ||
      recoloredTexture2D->height() != originalTexture2D->height()) {
    lg::Error(lg::Cat("colorReplacer: the recoloured picture is ", recoloredTexture2D->width(), "x",
                      recoloredTexture2D->height(), ", the original ", originalTexture2D->width(),
                      "x", originalTexture2D->height(), "; nothing is written"));
    return false;
  }
  auto near = [this](int from, int pixel) {
    // Both bounds are exclusive: 100 with tolerance 10 accepts 91 to 109, tolerance 1 accepts only
    // the exact value, and 0 accepts none.
    return from - tolerance < pixel && pixel < from + tolerance;
  };
  const int width = originalTexture2D->width(), height = originalTexture2D->height();
  for (size_t i = 0; i < fromColors.size(); ++i) {
    const engine::Color32 from = fromColors[i], to = toColors[i];
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Pixels lie row by row: at width 4, x 1 and y 2 give index 9. The reference edits the
        // buffer in place, so later pairs see the new colour.
        engine::Color32& p = aryPixels[size_t(y * width + x)];
        if (near(from.r, p.r) && near(from.g, p.g) && near(from.b, p.b)) {
          p.r = to.r;
          p.g = to.g;
          p.b = to.b;
        }
      }
  }
  recoloredTexture2D->SetPixels32(aryPixels);
  // SetPixels32 only fills the texture's pixel data; Apply uploads it for drawing.
  recoloredTexture2D->Apply();
  return true;
}
