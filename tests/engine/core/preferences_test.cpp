#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/PreferenceStore.h"

using namespace engine;

namespace {
std::string TempFile(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("prefs-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / name;
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  return file.string();
}
}  // namespace

TEST(Preferences, ValuesDefaultsAndDeletes) {
  auto file = TempFile("basic.sqlite3");
  {
    auto p = PreferenceStore::Open(file);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetInt("missing", 7), 7);
    EXPECT_EQ(p->GetString("missing", "def"), "def");
    p->SetInt("coins", 120);
    p->SetFloat("buttonAlpha", 0.7f);
    p->SetBool("isMuteSound", true);
    p->SetString("userName", "Zé");
    p->SetString("gone", "x");
    p->DeleteKey("gone");
    EXPECT_FALSE(p->HasKey("gone"));
    EXPECT_EQ(p->GetFloat("coins", -1), -1);  // a value of another kind reads as the default
  }
  auto p = PreferenceStore::Open(file);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetInt("coins"), 120);
  EXPECT_FLOAT_EQ(p->GetFloat("buttonAlpha"), 0.7f);
  EXPECT_TRUE(p->GetBool("isMuteSound"));
  EXPECT_EQ(p->GetString("userName"), "Zé");
  EXPECT_FALSE(p->HasKey("gone"));
  p->DeleteAll();
  EXPECT_EQ(p->size(), 0u);
  EXPECT_FALSE(PreferenceStore::Open(file)->HasKey("coins"));
}

TEST(Preferences, EveryCompletedWriteSurvivesAKill) {
  auto file = TempFile("kill.sqlite3");
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    auto p = PreferenceStore::Open(file);
    for (int i = 0;; ++i) {
      p->SetInt("key" + std::to_string(i), i * 3);
      p->SetString("text" + std::to_string(i), std::string(200, char('a' + i % 26)));
      char c = 1;
      if (write(pipefd[1], &c, 1) != 1) _exit(1);
    }
  }
  close(pipefd[1]);
  int acknowledged = 0;
  char c;
  while (acknowledged < 150 && read(pipefd[0], &c, 1) == 1) ++acknowledged;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipefd[0]);

  auto p = PreferenceStore::Open(file);
  ASSERT_TRUE(p);
  for (int i = 0; i < acknowledged; ++i) {
    ASSERT_EQ(p->GetInt("key" + std::to_string(i), -1), i * 3) << i;
    ASSERT_EQ(p->GetString("text" + std::to_string(i)), std::string(200, char('a' + i % 26)));
  }
  // Whatever else made it is whole: a text is there only with its full value.
  for (int i = acknowledged; p->HasKey("text" + std::to_string(i)); ++i)
    EXPECT_EQ(p->GetString("text" + std::to_string(i)).size(), 200u);
}

TEST(Preferences, AnUnopenableFileIsAnErrorNotACrash) {
  std::string err;
  EXPECT_EQ(PreferenceStore::Open("/proc/definitely/not/here.sqlite3", &err), nullptr);
  EXPECT_FALSE(err.empty());
}
