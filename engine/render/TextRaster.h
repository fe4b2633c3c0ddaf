#pragma once
// Text turned into pixels with SDL2_ttf and the DejaVu Sans font.

#include <string_view>

#include "engine/render/Texture2D.h"

namespace engine {

// The font file used for every text; empty when none was found (text then draws nothing).
const char* FontFile(bool bold = false, bool italic = false);

// Writes text centred into texture, as large as fits (8 to 16 pixels high), blended over the
// pixels already there. Nothing is drawn when no font is available.
void DrawLabel(Texture2D& texture, std::string_view text, Color32 color);

}  // namespace engine
