#pragma once
// The check of the shipped content made at start-up: every picture, sound, animation and data
// asset that a data asset names has its file (or, for a template, its builder), every sprite
// that one picks from a sheet by index is on that sheet, and the pictures the client names in
// its own code exist. A miss is never fatal (the picture is drawn as a labelled placeholder);
// the check names each one, with the file that refers to it, so that none goes unnoticed.
//
// A data asset's value counts as a resource path when it reads as one: a capitalised folder
// name, a "/" and more, without blanks around. The string tables (texts, not paths) are not
// read.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace startup {

struct MissingAsset {
  std::string path;     // the resource path without extension
  std::string namedBy;  // the data file that names it ("the client" for the code's pictures)
  int index = -1;       // the sheet index asked for; -1 when the whole file is missing
  std::string Describe() const;
};

// The misses under the assets folder root, in file order; isTemplate says whether a path is a
// registered template (an object built in code, with no file of its own).
std::vector<MissingAsset> FindMissingAssets(
    const std::filesystem::path& root, const std::function<bool(std::string_view)>& isTemplate);

// Runs the check on the world's assets and templates and logs each miss as an error; returns
// how many there were.
int CheckAssets(const std::filesystem::path& root,
                const std::function<bool(std::string_view)>& isTemplate);

}  // namespace startup
