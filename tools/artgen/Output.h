#pragma once
// Where artgen writes and how: files under one assets folder, counted.

#include <filesystem>
#include <string>

#include "tools/artgen/Canvas.h"

namespace artgen {

// The assets folder written to (default "assets").
std::filesystem::path& Root();
// Files written so far.
int& FilesWritten();

bool WriteText(const std::string& path, const std::string& text);
bool WritePng(const std::string& path, const Canvas& c);
// The cell size and pivot of a sheet of equal cells (pivot as a fraction, from the bottom).
void WriteSheetInfo(const std::string& path, int cellWidth, int cellHeight, double pivotX,
                    double pivotY);

}  // namespace artgen
