#pragma once
// Text turned into pixels with SDL2_ttf and the DejaVu Sans font (Latin-1 and more).

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct SpriteSheet;

enum class TextAlignment { Left, Center, Right };

struct TextLayoutSettings {
  int maxWidth = 0;  // pixels; 0: lines break only at "\n"
  TextAlignment alignment = TextAlignment::Left;
  const SpriteSheet* sprites = nullptr;  // pictures for <sprite=N>
};

// The pixel size of text laid out with these settings.
Vector2 MeasureRichText(const std::vector<TextRun>& runs, const TextLayoutSettings& settings);
// The text drawn into a new texture of exactly its size (transparent around the glyphs);
// a 1×1 transparent texture when there is nothing to draw or no font.
std::shared_ptr<Texture2D> RasterizeRichText(const std::vector<TextRun>& runs,
                                             const TextLayoutSettings& settings);

// The font file used for text; empty when none was found (text then draws nothing).
const char* FontFile(bool bold = false, bool italic = false);

// Writes plain text centred into texture, as large as fits (8 to 16 pixels high), over the
// pixels already there. Nothing is drawn when no font is available.
void DrawLabel(Texture2D& texture, std::string_view text, Color32 color);

}  // namespace engine
