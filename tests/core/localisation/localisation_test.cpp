/*
 * Tests how the game picks, saves and applies a language, and that the shipped data agrees with
 * the code. The Language component reads a saved index, checks it against its list and passes it
 * to registered listeners, while the LocalizationTables service turns keys into text for the
 * current language. Most tests build a world of their own, and saved preferences have to be set
 * before the object that reads them is created. The later tests scan the source tree and the asset
 * files, so they need GAME_SOURCE_DIR to point to the real project.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/localisation/IdiomaConfig.h"
#include "core/localisation/Language.h"
#include "core/localisation/TranslateHandler.h"
#include "core/options/OptionsMenus.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "social/profile/AccountManager.h"

namespace {

// A listener that is not a component, for tests where no object is destroyed. It keeps the order
// and number of calls as well as the language.
struct Recorder : ITranslate {
  std::vector<int> seen;
  void Translate(int languageId) override { seen.push_back(languageId); }
};

Language* MakeLanguage(engine::World& world, int languages) {
  // The list is filled while the build scope is open, so the saved index is checked against the
  // full list. A list that comes later goes through SetLanguageList instead.
  engine::World::BuildScope scope(world);
  auto* language = world.CreateObject("language")->AddComponent<Language>();
  language->languageList.resize(languages);
  return language;
}

TEST(LanguageTest, SavedIndexIsRestoredAndClampedToTheList) {
  struct Case {
    bool saved;
    int value;
    int expected;
  };
  // With two languages only 0 and 1 are valid, so 2 is the first index past the end. Values
  // outside the range fall back to 0 and not to the nearest valid index.
  const Case cases[] = {{false, 0, 0}, {true, 1, 1}, {true, 2, 0}, {true, -1, 0}, {true, 99, 0}};
  for (const auto& c : cases) {
    engine::World world;
    if (c.saved) world.prefs().SetInt("Idioma", c.value);
    EXPECT_EQ(MakeLanguage(world, 2)->languageId, c.expected) << c.value;
    EXPECT_EQ(world.prefs().GetInt("Idioma"), c.expected);  // a bad value is rewritten
  }
  // A screen that lists no languages uses 0 but leaves the saved choice alone.
  engine::World world;
  world.prefs().SetInt("Idioma", 1);
  EXPECT_EQ(MakeLanguage(world, 0)->languageId, 0);
  EXPECT_EQ(world.prefs().GetInt("Idioma"), 1);
}

TEST(LanguageTest, UpdateLanguageIsSavedAndKeptAcrossScenes) {
  engine::World world;
  Language* language = MakeLanguage(world, 2);
  language->UpdateLanguage(1);
  language->UpdateLanguage(5);  // not listed: refused
  EXPECT_EQ(world.prefs().GetInt("Idioma"), 1);
  // A second Language in the same world plays the part of the next scene: it shares only the
  // preferences with the first and must find 1 there.
  EXPECT_EQ(MakeLanguage(world, 2)->languageId, 1);
}

// The world is not stepped, so the single call comes from UpdateTranslate alone, and registering
// twice must not double it.
TEST(LanguageTest, ARegisteredObjectIsTranslatedOncePerUpdate) {
  engine::World world;
  Language* language = MakeLanguage(world, 2);
  Recorder r;
  language->AddOptionalTranslate(&r);
  language->AddOptionalTranslate(&r);
  language->UpdateTranslate();
  EXPECT_EQ(r.seen, std::vector<int>{0});
}

// A screen component that registers for translation and is then destroyed.
struct TranslatedScreen : engine::Component, ITranslate {
  // Translate writes through this pointer without a check, so it must be set before the world
  // steps.
  int* calls = nullptr;
  void Translate(int) override { ++*calls; }
};

TEST(LanguageTest, ADestroyedScreenIsDroppedNotCalled) {
  engine::World world;
  Language* language = MakeLanguage(world, 2);
  int kept = 0, gone = 0;
  auto* keptScreen = world.CreateObject("kept")->AddComponent<TranslatedScreen>();
  keptScreen->calls = &kept;
  auto* goneScreen = world.CreateObject("gone")->AddComponent<TranslatedScreen>();
  goneScreen->calls = &gone;
  // The screen to be destroyed is registered first, so the dead entry stands ahead of the live one
  // and must not keep it from being called.
  language->AddOptionalTranslate(goneScreen);
  language->AddOptionalTranslate(keptScreen);
  world.Destroy(goneScreen->gameObject());
  // This step carries out the destruction and also runs the language's first frame, which already
  // translates the listeners. The destroyed screen must be skipped there too.
  world.Step(1.f / 60);
  language->UpdateTranslate();
  EXPECT_EQ(gone, 0);
  EXPECT_EQ(kept, 2);  // the language's first frame and this update
  // The dead entry is removed from the list, not just passed over.
  EXPECT_EQ(language->optionalTranslate.size(), 1u);
}

TEST(LanguageRecordsTest, ListsAreReadAtTheLanguageIndexAndEmptyOutsideIt) {
  engine::World world;
  world.prefs().SetInt("Idioma", 1);
  Language* language = MakeLanguage(world, 2);
  language->languageSimpleItem = {{"role", {"lider", "leader"}}};
  // The argument is the item's position in the list, and the language comes from the component.
  // GetTranslate and GetDescription below take the language index itself.
  EXPECT_EQ(language->GetLanguageSimpleItem(0), "leader");
  EXPECT_EQ(language->GetLanguageSimpleItem(1), "");
  LanguageSimpleItem item{"x", {"um", "one"}};
  MultipleString multiple{{"ok", "certo"}};
  for (int bad : {-1, 2}) {
    EXPECT_EQ(item.GetTranslate(bad), "");
    EXPECT_EQ(multiple.GetDescription(bad), "");
  }
  EXPECT_EQ(item.GetTranslate(1), "one");
  EXPECT_EQ(multiple.GetDescription(0), "ok");
  LocalTranslate local;
  EXPECT_FALSE(local.IsLoaded(0));
  // Only the last language translated counts as loaded, so loading 1 does not make 0 loaded.
  local.Translate(1);
  EXPECT_TRUE(local.IsLoaded(1));
  EXPECT_FALSE(local.IsLoaded(0));
}

// GetOptions fills in a changed copy and leaves the shared record with its markers, so the next
// caller can put in another value.
TEST(LanguageOptionsTest, SubstitutionReplacesEveryMarkerAndStaysWithTheCaller) {
  LanguageOptions shared;
  shared.param = {{"pt", "ganhe xxx moedas, xxx!"}, {"en", "win xxx coins"}};
  EXPECT_EQ(shared.GetOptions("5").GetDescription(0), "ganhe 5 moedas, 5!");
  EXPECT_EQ(shared.GetDescription(0), "ganhe xxx moedas, xxx!");  // the next reader
  // The inserted text contains the marker itself. It must not be searched again, or the
  // replacement would never come to an end.
  EXPECT_EQ(shared.GetOptions("xxxx").GetDescription(1), "win xxxx coins");
  EXPECT_EQ(shared.GetDescription(7), "");
}

// An escape is the # and exactly one character, so "#10" is the escape #1 followed by a plain 0.
TEST(TranslateHandlerTest, EscapesExpandInOrder) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"Servi#7o#n-novo", "Serviço\nnovo"},
                        {"#10", "é0"},
                        {"#-#,#.#3", "ñ¡¿Í"},
                        {"plain", "plain"}};
  for (const auto& c : cases) EXPECT_EQ(TranslateHandler::ExpandEscapes(c.in), c.out);
}

TEST(TranslateHandlerTest, TablesSwitchLanguageAndMissingKeysComeBack) {
  engine::World world;
  // The tables are loaded from the assets, so the root is set before a language is chosen.
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto& tables = world.Service<LocalizationTables>();
  ASSERT_TRUE(tables.SetLanguage("pt"));
  EXPECT_EQ(TranslateHandler::GetMessage("event_puzzle"), "Complete o quebra-cabeça.");
  ASSERT_TRUE(tables.SetLanguage("en"));
  EXPECT_EQ(TranslateHandler::GetMessage("continue"), "Continue");
  // An unknown code is refused and the tables stay on the language they had, so lookups go on
  // working.
  EXPECT_FALSE(tables.SetLanguage("xx"));
  EXPECT_EQ(tables.language(), "en");
  EXPECT_EQ(TranslateHandler::GetMessage("no_such_key"), "no_such_key");
}

// The amount is lifted out for the lookup and put back into the translation, so one entry serves
// every number. If no entry fits, as with "7 moons", the text comes back whole with its number.
TEST(TranslateHandlerTest, EnglishTextsAreTheirOwnKeysAndAmountsFillTheirBlanks) {
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  auto& tables = world.Service<LocalizationTables>();
  ASSERT_TRUE(tables.SetLanguage("pt"));
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"Healing draught", "Poção de cura"},
                        {"40 yellow coins", "40 moedas amarelas"},
                        {"Awaken Nova: defeat 8", "Desperte o Nova: derrote 8"},
                        {"Kael", "Kael"},  // a name: no entry, itself
                        {"7 moons", "7 moons"},
                        {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(tables.Translate(c.in), c.out) << c.in;
  ASSERT_TRUE(tables.SetLanguage("en"));
  EXPECT_EQ(tables.Translate("40 yellow coins"), "40 yellow coins");
  EXPECT_EQ(tables.Translate("Amarelo"), "Yellow coins");  // a wallet's name, shown in English
}

TEST(LanguageTest, AListSetAfterTheObjectWokeReadsTheSavedIndexAgainstIt) {
  engine::World world;
  world.prefs().SetInt("Idioma", 1);
  Language* language = MakeLanguage(world, 0);  // awake before its list is known
  language->SetLanguageList(std::vector<LanguageObject>(2));
  // Waking with no list gives index 0 but leaves the saved 1 untouched, which is why it can still
  // be found once the list is set.
  EXPECT_EQ(language->LanguageId(), 1);
}

// Both indices are checked: first an entry past the table, then a language past the texts of an
// entry that does exist.
TEST(IdiomaConfigTest, LookupsOutsideTheTablesAreEmpty) {
  engine::World world;
  auto* config = world.CreateObject("idioma")->AddComponent<IdiomaConfig>();
  config->idioma = 1;
  config->traducaoFeedback = {{"kill", {"matou", "killed"}}};
  EXPECT_EQ(config->GetTranslateFeedback(0), "killed");
  EXPECT_EQ(config->GetTranslateFeedback(3), "");
  config->idioma = 4;
  EXPECT_EQ(config->GetTranslateFeedback(0), "");
}

TEST(IdiomaConfigTest, TraduzirSetsEveryLabelAndSavesButKeepsTheLookupLanguage) {
  engine::World world;
  auto* config = world.CreateObject("idioma")->AddComponent<IdiomaConfig>();
  config->idioma = 0;
  std::vector<std::string> shown(3);
  // Each setter refers to shown and keeps its own copy of the index. The vector is given its full
  // size beforehand, so the setters have a slot to write to.
  auto label = [&shown](size_t i) { return [&shown, i](const std::string& t) { shown[i] = t; }; };
  config->traducao = {{"play", {label(0), label(1)}, {"jogar", "play"}},
                      {"exit", {label(2)}, {"sair", "exit"}}};
  config->Traduzir(1);
  EXPECT_EQ(shown, (std::vector<std::string>{"play", "play", "exit"}));
  EXPECT_EQ(world.prefs().GetInt("Idioma"), 1);
  // Traduzir(1) shows and saves language 1 but leaves idioma at 0. GetTranslate(1) therefore means
  // entry 1 in language 0, "sair".
  EXPECT_EQ(config->GetIdioma(), 0);
  EXPECT_EQ(config->GetTranslate(1), "sair");
}

}  // namespace

namespace {

// The keys the client's code asks the string tables for: the first argument of every lookup
// call (T, Tr, GetMessage, Localise, Translate, ShowError) written as literals, and the
// error-code keys. A text the code writes in English is its own key.
std::set<std::string> KeysTheCodeLooksUp() {
  std::set<std::string> keys;
  // The first argument runs up to a comma, semicolon or closing parenthesis and may hold one level
  // of nested parentheses. The literals are then picked out of it one by one, so a choice between
  // two texts inside the argument yields both keys.
  const std::regex call(
      R"(\b(?:T|Tr|GetMessage|Localise|Translate|ShowError)\(((?:[^(),;]|\([^()]*\))*))");
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  // The test folders are not listed, so made-up keys such as "no_such_key" need no table entry.
  for (const char* folder :
       {"app", "core", "ui", "characters", "fighter", "multiplayer", "economy", "social", "data"}) {
    std::filesystem::path dir = std::filesystem::path(GAME_SOURCE_DIR) / folder;
    // Iterating over a folder that does not exist would throw, so it is skipped.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::string source((std::istreambuf_iterator<char>(in)), {});
      for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
        // The inner iterator points into this string, so it needs a named copy that lives as long
        // as the loop.
        std::string argument = (*m)[1];
        for (std::sregex_iterator l(argument.begin(), argument.end(), literal); l != end; ++l)
          keys.insert((*l)[1]);
      }
    }
  }
  // These keys come out of a function, so the scan for literals cannot be relied on to find them
  // and they are added by calling it.
  for (int code = 1; code <= 6; ++code) keys.insert(AccountManager::ErrorKey(code));
  keys.erase("");
  return keys;
}

TEST(StringTablesTest, EveryKeyTheCodeLooksUpIsInBothTablesAndTheTablesAgree) {
  std::set<std::string> keys = KeysTheCodeLooksUp();
  // The scan sees each kind of call.
  for (const char* known : {"lastNewsTittle", "networkRequestTittle", "language", "registerMessage",
                            "changeNicknameMessage", "not_regexMessage"})
    EXPECT_TRUE(keys.count(known)) << known;
  std::map<std::string, std::set<std::string>> tables;
  for (const char* code : {"en", "pt"}) {
    std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "assets/Localization" /
                     (std::string(code) + ".json"));
    auto json = nlohmann::json::parse(in);
    for (auto& [key, text] : json.items()) {
      EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << code << ": " << key;
      tables[code].insert(key);
    }
    for (const auto& key : keys) EXPECT_TRUE(tables[code].count(key)) << code << " lacks " << key;
  }
  // The key sets must match both ways, so a key present in one table alone fails even if no code
  // uses it.
  EXPECT_EQ(tables["en"], tables["pt"]);
}

}  // namespace

namespace {

// Sets the locale settings for one test and puts them back after it.
class LocaleScope {
 public:
  // An empty argument removes the variable instead of setting it to an empty string. The
  // environment belongs to the whole process, so two scopes must not be alive in different
  // threads.
  LocaleScope(const char* all, const char* messages, const char* lang, const char* list = "") {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    const char* values[] = {all, messages, lang, list};
    for (int i = 0; i < 4; ++i) {
      const char* old = std::getenv(names[i]);
      // The old value is copied before the change, because a later setenv may invalidate the
      // pointer getenv returned. An empty optional records that the variable was not set.
      saved_.emplace_back(names[i], old ? std::optional<std::string>(old) : std::nullopt);
      if (*values[i])
        setenv(names[i], values[i], 1);
      else
        unsetenv(names[i]);
    }
  }
  ~LocaleScope() {
    for (auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LanguageTest, TheSystemLocaleChoosesUntilThePlayerHas) {
  struct Case {
    const char *all, *messages, *lang, *list;
    int index;
  };
  // LC_ALL beats LC_MESSAGES, which beats LANG: pt_PT in the second place wins over en_US in the
  // third and gives 1. In ":pt" the empty first entry is skipped. With none of the three set the
  // locale counts as C, so the list is ignored.
  const Case cases[] = {
      {"", "", "pt_BR.UTF-8", "", 1},
      {"", "pt_PT", "en_US", "", 1},
      {"C", "", "pt_BR", "", 0},
      {"", "", "en_GB.UTF-8", "", 0},
      {"", "", "", "", 0},
      {"pt", "", "", "", 1},
      // The priority list comes first, its first entry deciding, except in the C locale.
      {"", "", "en_US.UTF-8", "pt_BR:en", 1},
      {"", "", "pt_BR.UTF-8", "en:pt_BR", 0},
      {"", "", "en_US.UTF-8", ":pt", 1},
      {"C", "", "", "pt_BR", 0},
      {"", "", "C.UTF-8", "pt_BR", 0},
      {"", "", "", "pt_BR", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.all) + "|" + c.messages + "|" + c.lang + "|" + c.list);
    // Built anew for each row and undone at the end of it, so one row's settings do not leak into
    // the next.
    LocaleScope locale(c.all, c.messages, c.lang, c.list);
    EXPECT_EQ(SystemLanguageIndex(), c.index);
    engine::World world;
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    EXPECT_EQ(MakeLanguage(world, 2)->languageId, c.index);
    EXPECT_FALSE(world.prefs().HasKey("Idioma"));  // nothing chosen, nothing saved
    auto& tables = world.Service<LocalizationTables>();
    tables.EnsurePlayerLanguage();
    EXPECT_EQ(tables.language(), kLanguageCodes[c.index]);
  }
  // A choice outlives the locale.
  LocaleScope locale("", "", "pt_BR");
  engine::World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  // Language reads its index from "Idioma", while the options screen saves the choice as
  // "languageId". Both are set before either reader runs.
  world.prefs().SetInt("Idioma", 0);
  world.prefs().SetInt("languageId", 0);
  EXPECT_EQ(MakeLanguage(world, 2)->languageId, 0);
  world.Service<LocalizationTables>().EnsurePlayerLanguage();
  EXPECT_EQ(world.Service<LocalizationTables>().language(), "en");
}

// Every language-indexed record of the data, the language list and the options' text language
// count languages the same way.
TEST(LanguageTest, RecordsTheLanguageListAndTheOptionsShareOneNumbering) {
  // The lambda calls itself, so it needs a named std::function to refer to. The second argument
  // grows into a path of keys and indices that tells which record failed.
  std::function<void(const nlohmann::json&, const std::string&)> walk =
      [&](const nlohmann::json& j, const std::string& where) {
        if (j.is_object()) {
          for (auto& [key, value] : j.items()) {
            if (key == "param" && value.is_array())
              for (size_t i = 0; i < value.size(); ++i)
                if (value[i].is_object() && value[i].contains("languageRef")) {
                  // This guards the array access on the next line. Inside the lambda a failed
                  // ASSERT leaves just the current call of walk, not the whole test.
                  ASSERT_LT(i, size_t(kLanguageCount)) << where;
                  // A text's position in the param array is its language number: the entry at
                  // index 1 must name "pt", because readers pick by position and not by this
                  // field.
                  EXPECT_EQ(value[i]["languageRef"], std::string(kLanguageCodes[i]))
                      << where << " entry " << i;
                }
            walk(value, where + "/" + key);
          }
        } else if (j.is_array()) {
          for (size_t i = 0; i < j.size(); ++i) walk(j[i], where + "/" + std::to_string(i));
        }
      };
  const std::filesystem::path assets = GAME_SOURCE_DIR "/assets";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "Config")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    walk(nlohmann::json::parse(in), entry.path().filename().string());
  }
  std::ifstream in(assets / "Localization/Languages.json");
  auto list = nlohmann::json::parse(in)["languageList"];
  ASSERT_EQ(list.size(), size_t(kLanguageCount));
  for (int i = 0; i < kLanguageCount; ++i) {
    EXPECT_EQ(list[i]["id"], i);
    // The slash makes the code match the whole last part of the icon path, so a longer name that
    // merely ends in the same letters fails.
    EXPECT_TRUE(list[i]["icon"].get<std::string>().ends_with(std::string("/") + kLanguageCodes[i]));
  }

  engine::World world;
  world.resources().SetRoot(assets);
  auto* options = world.CreateObject("options")->AddComponent<GameOptions>();
  for (int i = 0; i < kLanguageCount; ++i) {
    // Selecting a language has to switch the tables at once and also save the index, with no step
    // of the world in between.
    options->OnSelectLanguage(i);
    EXPECT_EQ(world.Service<LocalizationTables>().language(), kLanguageCodes[i]);
    EXPECT_EQ(world.prefs().GetInt("languageId"), i);
  }
}

}  // namespace
