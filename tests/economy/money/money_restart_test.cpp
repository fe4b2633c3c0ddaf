/*
 * Makes a payment in a forked child process, kills the child with SIGKILL and checks the balances
 * a new client loads from the same preference file. The child reports through a pipe once the
 * payment has returned, so the kill comes after it but before any orderly shutdown could save
 * something.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "core/StaticComponents.h"
#include "economy/money/Dinheiro.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace {

// A world with the store file and the started locator, as the client makes them.
struct Client {
  explicit Client(const std::string& file) {
    // Comes before the locator is started, so that the wallets load from this file.
    world.SetPrefs(engine::PreferenceStore::Open(file));
    world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
    RegisterCoreTemplates(world);
    locator = StaticComponents::Instance();
    world.Step(1.f / 60);
  }
  Dinheiro& Blue() { return *locator->dinheiroManager->GetDinheiro(DinheiroType::Azul); }
  engine::World world;
  StaticComponents* locator = nullptr;
};

TEST(MoneyRestartTest, BalancesSurviveAKillRightAfterThePayment) {
  auto dir =
      std::filesystem::temp_directory_path() / ("economy-restart-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "preferences.sqlite3").string();
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    Client client(file);
    client.Blue().Adicionar(120, false);
    client.Blue().dinheiroBonus = 30;  // as a bonus grant leaves it
    client.Blue().Pagar(50, true);     // 30 from the bonus, 20 from the main balance
    char done = 1;
    if (write(pipefd[1], &done, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // Without this close, the read below would block for ever if the child ended before writing its
  // byte.
  close(pipefd[1]);
  char done = 0;
  ASSERT_EQ(read(pipefd[0], &done, 1), 1);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipefd[0]);

  Client restarted(file);
  EXPECT_EQ(restarted.Blue().dinheiroValue, 100);
  EXPECT_EQ(restarted.Blue().dinheiroBonus, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
