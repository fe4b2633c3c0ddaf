#pragma once
// Reading and writing picture files through SDL2_image.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

// A PNG (or any format SDL2_image reads) as a texture; null and a log line on failure.
std::shared_ptr<Texture2D> LoadImageFile(const std::filesystem::path& file);

// Writes pixels given top row first (as a screen is read) to a PNG file.
bool SavePng(const std::filesystem::path& file, const std::vector<Color32>& topDownPixels,
             int width, int height);

}  // namespace engine
