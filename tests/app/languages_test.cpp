// Both languages whole: every scene the player reaches, and every screen one or two presses
// away from it, shown in English and in Portuguese, with each caption checked against the
// texts the catalogue (the string tables and the data's per-language records) holds for the
// language shown. A caption in the other language, or one written in code, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/StoreScene.h"
#include "core/SocialManager.h"
#include "core/StaticComponents.h"
#include "core/localisation/Language.h"
#include "core/localisation/TranslateHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/PageOpener.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "ui/SelectionMenu.h"

namespace fs = std::filesystem;
using namespace engine;
using Json = engine::json::Json;

namespace {

constexpr const char* kNickname = "Lumen";
const fs::path kAssets = GAME_SOURCE_DIR "/assets";

// A caption as compared: markup removed, blanks folded, every number one '#'.
std::string Normal(const std::string& written) {
  // "++" is a line break in the string tables' long texts.
  std::string text = written;
  for (size_t at = text.find("++"); at != std::string::npos; at = text.find("++", at))
    text.replace(at, 2, " ");
  std::string out;
  bool inTag = false, blank = false, number = false;
  for (unsigned char c : text) {
    if (c == '<') inTag = true;
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    if (std::isspace(c)) {
      blank = !out.empty();
      number = false;
      continue;
    }
    if (blank) out += ' ', blank = false;
    if (std::isdigit(c)) {
      if (!number) out += '#';
      number = true;
      continue;
    }
    number = false;
    out += char(c);
  }
  return out;
}

bool HasLetters(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

// The texts the catalogue holds for one language: the string table's, and entry `language`
// of every per-language list of the data (lists of as many texts as there are languages).
class Catalogue {
 public:
  explicit Catalogue(int language) : language_(language) {
    std::ifstream table(kAssets / "Localization" /
                        (std::string(kLanguageCodes[language]) + ".json"));
    const Json texts = Json::parse(table);
    for (auto& [key, value] : texts.items())
      Add(TranslateHandler::ExpandEscapes(value.get<std::string>()));
    for (auto& entry : fs::recursive_directory_iterator(kAssets)) {
      const fs::path& f = entry.path();
      if (f.extension() != ".json" || f.parent_path().filename() == "Localization") continue;
      std::ifstream in(f);
      Json j = Json::parse(in, nullptr, false);
      if (!j.is_discarded()) Walk(j);
    }
    std::ifstream languages(kAssets / "Localization" / "Languages.json");
    inLanguages_ = true;
    Walk(Json::parse(languages));
    inLanguages_ = false;
    Add(kNickname);
  }
  // Whether the caption is one of the texts, or one of them with its blanks filled in, or
  // lines that each are.
  bool Holds(const std::string& caption) const {
    if (caption.find('\n') != std::string::npos) {
      size_t from = 0, at;
      bool all = true;
      do {
        at = caption.find('\n', from);
        const std::string line = caption.substr(from, at == std::string::npos ? at : at - from);
        all = all && (!HasLetters(Normal(line)) || HoldsLine(line));
        from = at + 1;
      } while (at != std::string::npos);
      if (all) return true;
    }
    return HoldsLine(caption);
  }
  bool HoldsLine(const std::string& caption) const {
    const std::string n = Normal(caption);
    if (exact_.count(n)) return true;
    for (const std::regex& r : templates_)
      if (std::regex_match(n, r)) return true;
    return false;
  }

 private:
  void Walk(const Json& j) {
    if (j.is_object()) {
      for (auto& [k, v] : j.items()) {
        // Names are names in every language: the roster's (shown in lower case by the store)
        // and the languages' own.
        if ((k == "characterName" || k == "name") && v.is_string() &&
            (k != "name" || inLanguages_)) {
          std::string name = v.get<std::string>(), lower = name;
          for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
          Add(name);
          Add(lower);
        }
        Walk(v);
      }
    } else if (j.is_array()) {
      if (j.size() == size_t(kLanguageCount)) {
        const Json& mine = j[size_t(language_)];
        if (mine.is_string()) Add(mine.get<std::string>());
        if (mine.is_object())
          for (auto& [key, text] : mine.items())
            if (text.is_string() && key != "languageRef" && key != "nameRef")
              Add(text.get<std::string>());
      }
      for (const Json& e : j) Walk(e);
    }
  }
  void Add(const std::string& text) {
    std::string n = Normal(text);
    if (n.empty()) return;
    // Blanks a caller fills in: "xxx", "{0}", numbers; the rest as written.
    std::string pattern, words;
    bool blanks = false;
    for (size_t i = 0; i < n.size(); ++i) {
      if (n.compare(i, 3, "xxx") == 0) {
        pattern += ".*", i += 2, blanks = true;
      } else if (n[i] == '{' && i + 2 < n.size() && n[i + 2] == '}') {
        pattern += ".*", i += 2, blanks = true;
      } else if (n[i] == '#') {
        pattern += ".*", blanks = true;
      } else {
        if (std::string("\\^$.|?*+()[]{}").find(n[i]) != std::string::npos) pattern += '\\';
        pattern += n[i];
        words += n[i];
      }
    }
    exact_.insert(n);
    // A label followed by its value ("Lv. ", "Power: ").
    if (!text.empty() &&
        (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ':') &&
        HasLetters(n))
      templates_.emplace_back(pattern + " .*");
    // A template needs words of its own: a lone number or blank would match anything.
    if (blanks && HasLetters(words)) templates_.emplace_back(pattern);
  }
  int language_;
  bool inLanguages_ = false;
  std::set<std::string> exact_;
  std::vector<std::regex> templates_;
};

class LanguagesTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    world.resources().SetRoot(kAssets);
    world.Service<UiService>().instantAnimations = true;
    world.Service<Adverts>().SetWatchSeconds(1);
    world.Service<PageOpener>().SetLauncher([](const std::vector<std::string>&) { return true; });
    world.prefs().SetInt("Idioma", GetParam());
    world.prefs().SetInt("languageId", GetParam());
    world.prefs().SetBool(kStoreGiftKey, true);
    RegisterGame(world);
    world.Step(1.f / 60);
    if (StaticComponents* s = StaticComponents::Instance(); s && s->socialManager)
      s->socialManager->SetNickname(kNickname);
  }
  void TearDown() override { StaticComponents::instance = nullptr; }

  void Load(const std::string& scene) {
    ASSERT_TRUE(world.scenes().LoadImmediately(scene)) << scene;
    world.Advance(0.3f, 0.05f);
  }
  // The buttons a player can press now, in creation order.
  std::vector<Button*> Pressable() {
    std::vector<Button*> out;
    for (Button* b : world.FindObjectsOfType<Button>())
      if (b->gameObject()->activeInHierarchy() && b->IsInteractable()) out.push_back(b);
    return out;
  }
  static std::string Where(const Button* b) {
    std::string path;
    for (const Transform* t = b->transform(); t; t = t->parent())
      path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return path;
  }
  // Every caption shown now that the catalogue lacks, once each; only those under `under`
  // when it is given.
  void Check(const std::string& where, const Transform* under = nullptr) {
    auto within = [under](const Transform* t) {
      for (; under && t; t = t->parent())
        if (t == under) return true;
      return !under;
    };
    for (Text* t : world.FindObjectsOfType<Text>()) {
      if (!t->gameObject()->activeInHierarchy() || t->color.a <= 0) continue;
      if (!within(t->transform())) continue;
      const std::string& text = t->text();
      if (!HasLetters(Normal(text)) || catalogue.Holds(text)) continue;
      if (reported.insert(text).second)
        failures += "  " + where + ": \"" + text + "\" (" + t->gameObject()->name + ")\n";
    }
  }
  // The scene, then each button of it pressed, then each button that press brought up.
  void Walk(const std::string& scene) {
    Load(scene);
    Check(scene);
    const auto first = Pressable();
    std::vector<std::string> firstNames;
    for (Button* b : first) firstNames.push_back(Where(b));
    for (size_t i = 0; i < firstNames.size(); ++i) {
      Load(scene);
      auto buttons = Pressable();
      if (i >= buttons.size() || Where(buttons[i]) != firstNames[i]) continue;
      std::set<Button*> before(buttons.begin(), buttons.end());
      buttons[i]->Press();
      world.Advance(0.5f, 0.05f);
      if (world.scenes().activeSceneName() != scene) continue;  // it led to another scene
      Check(scene + " > " + firstNames[i]);
      std::vector<std::string> second;
      for (Button* b : Pressable())
        if (!before.count(b)) second.push_back(Where(b));
      for (size_t k = 0; k < second.size(); ++k) {
        Load(scene);
        auto again = Pressable();
        if (i >= again.size()) break;
        again[i]->Press();
        world.Advance(0.5f, 0.05f);
        for (Button* b : Pressable())
          if (Where(b) == second[k]) {
            b->Press();
            world.Advance(0.5f, 0.05f);
            if (world.scenes().activeSceneName() == scene)
              Check(scene + " > " + firstNames[i] + " > " + second[k]);
            break;
          }
      }
    }
  }

  World world;
  Catalogue catalogue{GetParam()};
  std::set<std::string> reported;
  std::string failures;
};

TEST_P(LanguagesTest, EveryCaptionOfEveryScreenIsTheCataloguesInTheLanguageShown) {
  for (const char* scene : {"Patcher", "Cadastro", "Game", "Loja", "Multiplayer"}) Walk(scene);
  EXPECT_TRUE(failures.empty()) << "captions not in the " << kLanguageCodes[GetParam()]
                                << " catalogue:\n"
                                << failures;
}

// The developer scene's character lists screen (the shared selection dialog) speaks the
// player's language too; the scene's own developer buttons are English only and not checked.
TEST_P(LanguagesTest, TheCharacterListsScreenIsTheCataloguesInTheLanguageShown) {
  Load("Characters");
  Button* lists = nullptr;
  for (Button* b : Pressable())
    if (Text* t = b->GetComponentInChildren<Text>(); t && t->text() == "Character lists") lists = b;
  ASSERT_NE(lists, nullptr);
  lists->Press();
  world.Advance(0.5f, 0.05f);
  auto* screen = world.FindObjectOfType<SelectionMenu>();
  ASSERT_NE(screen, nullptr);
  Check("Characters > Character lists", screen->transform());
  EXPECT_TRUE(failures.empty()) << "captions not in the " << kLanguageCodes[GetParam()]
                                << " catalogue:\n"
                                << failures;
  EXPECT_EQ(screen->_ui->confirmButtonText->text(), GetParam() == 0 ? "Select" : "Escolher");
  EXPECT_EQ(screen->_ui->description->text(), GetParam() == 0 ? "3 characters" : "3 personagens");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguagesTest, ::testing::Values(0, 1),
                         [](const auto& info) { return std::string(kLanguageCodes[info.param]); });

}  // namespace
