/*
 * Every write resolves its path against one shared root, makes the parent folders and adds to one
 * shared count.
 */
#include "tools/artgen/Output.h"

#include <fstream>

#include "engine/core/Json.h"
#include "engine/render/ImageFile.h"

namespace fs = std::filesystem;

namespace artgen {

// Returns a reference, so assigning to Root() redirects the writes that follow it.
fs::path& Root() {
  static fs::path root = "assets";
  return root;
}

int& FilesWritten() {
  static int files = 0;
  return files;
}

bool WriteText(const std::string& path, const std::string& text) {
  fs::path file = Root() / path;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text << "\n";
  // Counted before the result is known, so a failed write counts too.
  ++FilesWritten();
  return bool(out);
}

bool WritePng(const std::string& path, const Canvas& c) {
  // The extension is appended as text, so a dot in the name survives.
  fs::path file = Root() / (path + ".png");
  fs::create_directories(file.parent_path());
  ++FilesWritten();
  return engine::SavePng(file, c.pixels(), c.width(), c.height());
}

void WriteSheetInfo(const std::string& path, int cellWidth, int cellHeight, double pivotX,
                    double pivotY) {
  engine::json::Json j{{"cellWidth", cellWidth},
                       {"cellHeight", cellHeight},
                       {"pivotX", pivotX},
                       {"pivotY", pivotY},
                       {"pixelsPerUnit", 100}};
  WriteText(path + ".sheet.json", j.dump(1));
}

}  // namespace artgen
