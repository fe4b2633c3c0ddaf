/*
 * Collects the JSON files under the assets root, walks each one for strings that read as resource
 * paths, and tests these against the files on disk and the registered templates. The pictures
 * named in code go through the same test afterwards. One Checker serves the whole run, so its
 * caches and its set of reported misses span all files, and a miss is listed once, under the first
 * file that names it.
 */
#include "core/startup/AssetCheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include "data/Pictures.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using Json = engine::json::Json;

namespace startup {
namespace {

constexpr const char* kExtensions[] = {".png", ".json", ".wav", ".ogg"};

// Tells paths from prose by form alone. "Icons/Coin" passes; "Yes/No?" fails on the question mark,
// and "Buy one/two" on the blanks before the slash. Blanks after the first slash are allowed, but
// ". " marks a sentence.
bool LooksLikePath(const std::string& s) {
  if (s.size() < 3 || s.size() > 160 || !std::isupper(static_cast<unsigned char>(s[0])))
    return false;
  const size_t slash = s.find('/');
  if (slash == std::string::npos || slash + 1 >= s.size()) return false;
  for (size_t i = 0; i < slash; ++i)
    if (!std::isalnum(static_cast<unsigned char>(s[i])) && s[i] != '_') return false;
  if (std::isspace(static_cast<unsigned char>(s.back())) || s.find("//") != std::string::npos)
    return false;
  for (char c : s)
    if (c == '\n' || c == ':' || c == ',' || c == '?' || c == '!') return false;
  return s.find(". ") == std::string::npos;
}

// Texts, not references: the keyed string tables and the message catalogue.
bool IsTextTable(const fs::path& relative) {
  const std::string first = relative.begin()->string();
  // Only two-character names are tables here: "pt.json" is skipped, while a longer name in the
  // same folder is still checked.
  if (first == "Localization") return relative.stem().string().size() == 2;
  return relative == fs::path("Config") / "Messages.json";
}

std::optional<Json> ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions turned off, malformed input gives a discarded value, which is turned into
  // nullopt.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Width and height from a PNG's header; 0 × 0 when it is not one.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || h[1] != 'P' || h[2] != 'N') return {0, 0};
  // PNG stores its sizes with the high byte first: the bytes 0, 0, 1, 0 give 256. Width starts at
  // byte 16 and height at byte 20.
  auto be = [&](int at) {
    return int(h[at]) << 24 | int(h[at + 1]) << 16 | int(h[at + 2]) << 8 | h[at + 3];
  };
  return {be(16), be(20)};
}

// File and Named set namedBy_ before any reference is tested, and Report copies it into the miss.
class Checker {
 public:
  Checker(const fs::path& root, const std::function<bool(std::string_view)>& isTemplate)
      : root_(root), isTemplate_(isTemplate) {}

  void File(const fs::path& file) {
    auto j = ReadJson(file);
    if (!j) return;  // a malformed asset is reported by its own loader
    namedBy_ = fs::relative(file, root_).generic_string();
    Walk(*j);
  }

  void Named(const std::string& path, std::string namedBy) {
    namedBy_ = std::move(namedBy);
    Reference(path, -1);
  }

  std::vector<MissingAsset> misses;

 private:
  void Walk(const Json& j) {
    if (j.is_object()) {
      // A sprite picked from a sheet: {"path", "multipleData": true, "value"} or
      // {"sprite", "index"}.
      int index = -1;
      if (j.contains("multipleData") && j["multipleData"].is_boolean() &&
          j["multipleData"].get<bool>() && j.contains("value") && j["value"].is_number_integer())
        index = j["value"].get<int>();
      if (j.contains("sprite") && j.contains("index") && j["index"].is_number_integer())
        index = j["index"].get<int>();
      for (auto it = j.begin(); it != j.end(); ++it) {
        // The index applies only to the "path" or "sprite" value of the same object. Other paths
        // beside it, and those with a negative index, are checked just as whole files.
        const bool picked = (it.key() == "path" || it.key() == "sprite") && index >= 0;
        if (it->is_string() && LooksLikePath(it->get<std::string>()))
          Reference(it->get<std::string>(), picked ? index : -1);
        else
          Walk(*it);
      }
    } else if (j.is_array()) {
      for (const Json& e : j) Walk(e);
    } else if (j.is_string() && LooksLikePath(j.get<std::string>())) {
      Reference(j.get<std::string>(), -1);
    }
  }

  bool Exists(const std::string& path) {
    if (auto it = exists_.find(path); it != exists_.end()) return it->second;
    // Templates are asked first, and a hit skips the disk. The error_code overload makes a failed
    // file query count as not found instead of throwing.
    bool found = isTemplate_ && isTemplate_(path);
    std::error_code ec;
    for (const char* ext : kExtensions)
      found = found || fs::is_regular_file(root_ / (path + ext), ec);
    return exists_[path] = found;
  }

  // How many sprites the sheet at path cuts.
  int SheetCount(const std::string& path) {
    if (auto it = counts_.find(path); it != counts_.end()) return it->second;
    // A picture without sheet data counts as one sprite, so only index 0 fits. A non-empty
    // "sprites" list takes precedence over the cell size. Otherwise a 64 by 32 picture with 16 by
    // 16 cells gives 4 * 2 = 8, and partial cells at the edges are dropped.
    int count = 1;
    if (auto info = ReadJson(root_ / (path + ".sheet.json")); info && info->is_object()) {
      const int cw = info->value("cellWidth", 0), ch = info->value("cellHeight", 0);
      if (info->contains("sprites") && (*info)["sprites"].is_array() &&
          !(*info)["sprites"].empty()) {
        count = int((*info)["sprites"].size());
      } else if (cw > 0 && ch > 0) {
        auto [w, h] = PngSize(root_ / (path + ".png"));
        count = (w / cw) * (h / ch);
      }
    }
    return counts_[path] = count;
  }

  void Reference(const std::string& path, int index) {
    if (!Exists(path)) {
      Report(path, -1);
    } else if (index >= 0 && fs::exists(root_ / (path + ".png")) && index >= SheetCount(path)) {
      Report(path, index);
    }
  }

  void Report(const std::string& path, int index) {
    // The key includes the index, so two bad indices on one sheet give two misses.
    if (reported_.insert({path, index}).second) misses.push_back({path, namedBy_, index});
  }

  fs::path root_;
  // Held by reference, so the function must outlive the checker.
  const std::function<bool(std::string_view)>& isTemplate_;
  std::string namedBy_;
  std::map<std::string, bool> exists_;
  std::map<std::string, int> counts_;
  std::set<std::pair<std::string, int>> reported_;
};

}  // namespace

std::string MissingAsset::Describe() const {
  if (index >= 0)
    return engine::log::Cat("assets: '", path, "' has no sprite ", index, " (named by ", namedBy,
                            ")");
  return engine::log::Cat("assets: '", path, "' has no file (named by ", namedBy, ")");
}

std::vector<MissingAsset> FindMissingAssets(
    const fs::path& root, const std::function<bool(std::string_view)>& isTemplate) {
  Checker checker(root, isTemplate);
  std::vector<fs::path> files;
  std::error_code ec;
  // A directory error ends the scan without throwing, and the files found so far are still
  // checked.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& file = it->path();
    if (!it->is_regular_file() || file.extension() != ".json") continue;
    // "Coins.sheet.json" has the stem "Coins.sheet"; such files describe how a picture is cut and
    // are read by SheetCount.
    if (file.stem().extension() == ".sheet") continue;
    if (IsTextTable(fs::relative(file, root))) continue;
    files.push_back(file);
  }
  // Directory order is unspecified; sorting keeps the order of the misses, and the file each is
  // blamed on, the same between runs.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) checker.File(f);
  // Checked after the data files, so a picture missing in both is listed under the data file.
  for (const char* path : pictures::kNamedInCode) checker.Named(path, "the client");
  for (const char* entry : pictures::kMenuEntries)
    checker.Named(pictures::MenuIcon(entry), "the main menu");
  return checker.misses;
}

int CheckAssets(const fs::path& root, const std::function<bool(std::string_view)>& isTemplate) {
  const auto misses = FindMissingAssets(root, isTemplate);
  for (const MissingAsset& m : misses) engine::log::Error(m.Describe());
  return int(misses.size());
}

}  // namespace startup
