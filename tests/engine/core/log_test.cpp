/*
 * Logs text holding line breaks, control bytes and accented letters, and checks that each message
 * stays one line. Both outputs are compared: the file, where lines carry a level prefix, and a
 * sink, which gets the line without it.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

TEST(Log, OutsideTextNeverForgesALine) {
  struct Case {
    std::string text;
    std::string logged;
  } cases[] = {
      {"call 'Ping\n[error] server: forged'", "call 'Ping\\n[error] server: forged'"},
      {"path /news\r\n[info] ok", "path /news\\r\\n[info] ok"},
      {"tab\there", "tab\\there"},
      {"colour \x1b[31mred", "colour \\x1b[31mred"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"next line \xc2\x85 and \x7f", "next line \\x85 and \\x7f"},
      {"plain Zé ação é ok", "plain Zé ação é ok"},
  };
  auto file = std::filesystem::temp_directory_path() / ("log-" + std::to_string(getpid()));
  std::filesystem::remove(file);
  std::vector<std::string> sunk;
  int sink = log::AddSink([&](log::Level, std::string_view line) { sunk.emplace_back(line); });
  log::SetFile(file.string());
  for (const auto& c : cases) log::Warning(c.text);
  log::SetFile("");
  log::RemoveSink(sink);

  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::filesystem::remove(file);
  // A line break that got through would split a message and give more lines than cases. Checking
  // the counts first also keeps the indexing below within both lists.
  ASSERT_EQ(lines.size(), std::size(cases));
  ASSERT_EQ(sunk.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(lines[i], "[warning] " + cases[i].logged);
    EXPECT_EQ(sunk[i], cases[i].logged);
  }
}
