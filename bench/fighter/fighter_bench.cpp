// One frame of an arena with 16 fighters of the sample roster, in their layered outfits, on
// the headless drawing backend: 8 local fighters walking to and fro and jumping (their whole
// local logic: input gate, walking, jump and ground probe, dispatcher, animation triggers)
// and 8 remote copies following a moving position sample each frame with their smoothing.
// The network layer itself is left out (its cost is measured by bench_net).
// BM_ArenaFight: the same arena with 4, 16 or 64 fighters (half local, half copies) and 25
// specials in flight per fighter (400 with 16), replayed copies' shots from the arena's pool
// crossing the arena above the fighters' heads with their movement and triggers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "core/StaticComponents.h"
#include "core/UpdateManager.h"
#include "data/Match.h"
#include "data/Specials.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/NetworkStream.h"
#include "fighter/FighterSpawnData.h"
#include "fighter/Player.h"
#include "fighter/movement/PlayerInput.h"
#include "fighter/setup/FighterTemplates.h"
#include "fighter/setup/OnInstantiate.h"
#include "fighter/setup/PlayerComponents.h"
#include "fighter/specials/BasePlayerSpecial.h"
#include "fighter/specials/SpecialPooling.h"
#include "fighter/sync/SmoothTransform.h"
#include "multiplayer/arena/ArenaBuilder.h"
#include "multiplayer/arena/ArenaComponents.h"

using namespace engine;

namespace {

constexpr int kPerSide = 8;
constexpr float kFrame = 1.f / 60;

GameObject* Spawn(World& world, const char* path, int index, float x) {
  FighterSpawnData d;
  d.ownerName = "Kael" + std::to_string(index);
  d.ownerId = index + 1;
  d.team = "NT";
  d.playerProperties = R"({"L":0,"C":0,"A":0,"T":0,"Cr":0,"S":0,"H":0})";
  d.upgrades = "[]";
  d.equipment = "[]";
  d.baseLayer = index;
  GameObject* fighter = nullptr;
  {
    World::BuildScope scope(world);
    fighter = world.templates().Instantiate(path, Vector3{x, 0.02f, 0}, {});
  }
  NetValues values = d.ToValues();
  NetReader reader(values, "bench spawn");
  fighter->GetComponent<OnInstantiate>()->OnNetworkInstantiate(reader, {});
  fighter->GetComponent<PlayerComponents>()->OnSpawnComplete();
  return fighter;
}

// One frame of play: every half second a local fighter turns round and now and then jumps; a
// copy's owner walks to and fro around its start (copyX0 + spacing * i), one sample a frame.
void PlayFrame(World& world, const std::vector<PlayerInput*>& locals,
               const std::vector<SmoothTransform*>& copies, int frame, float copyX0,
               float spacing) {
  for (size_t i = 0; i < locals.size(); ++i) {
    const int phase = (frame + int(i) * 7) % 60;
    const bool right = ((frame + int(i) * 7) / 60) % 2 == 0;
    if (phase == 0) {
      right ? locals[i]->StopLeftInput() : locals[i]->StopRightInput();
      right ? locals[i]->DoRightInput() : locals[i]->DoLeftInput();
    }
    if (phase == 30) {
      locals[i]->Jump();
      locals[i]->StopJump();
    }
  }
  for (size_t i = 0; i < copies.size(); ++i) {
    const float x = copyX0 + spacing * float(i) + 2 * std::sin(float(frame) * 0.05f + float(i));
    copies[i]->UpdateState({x, -0.08f, 0}, {0.07f, 0, 0}, 0);
  }
  world.Step(kFrame);
}

void BM_ArenaFrame(benchmark::State& state) {
  log::SetQuiet(true);
  World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  RegisterGame(world);
  StaticComponents* statics = StaticComponents::Instance();
  auto map = std::make_shared<Map>(*statics->configuracaoPelquin->Map().GetMapByIndex(0));
  ArenaComponents* arena = BuildArenaObjects(world, map);
  world.templates().Instantiate(map->Path, Vector3{}, {});

  std::vector<PlayerInput*> locals;
  std::vector<SmoothTransform*> copies;
  for (int i = 0; i < kPerSide; ++i) {
    GameObject* f = Spawn(world, kPlayerTemplate, i, -10 + 2.5f * float(i));
    locals.push_back(f->GetComponent<PlayerInput>());
  }
  for (int i = 0; i < kPerSide; ++i) {
    GameObject* f = Spawn(world, kProxyTemplate, kPerSide + i, -9 + 2.5f * float(i));
    auto* smooth = f->GetComponent<SmoothTransform>();
    arena->update->Register(static_cast<IUpdate*>(smooth));  // as a copy with a network id does
    copies.push_back(smooth);
  }
  world.Advance(1, kFrame);  // everyone lands

  int frame = 0;
  for (auto _ : state) PlayFrame(world, locals, copies, frame++, -9, 2.5f);
  state.SetLabel("16 fighters, 8 local and 8 copies");
}
BENCHMARK(BM_ArenaFrame)->Unit(benchmark::kMicrosecond);

void BM_ArenaFight(benchmark::State& state) {
  const int fighters = int(state.range(0));
  constexpr int kShotsPerFighter = 25;
  log::SetQuiet(true);
  World world;
  world.resources().SetRoot(GAME_SOURCE_DIR "/assets");
  RegisterGame(world);
  StaticComponents* statics = StaticComponents::Instance();
  auto map = std::make_shared<Map>(*statics->configuracaoPelquin->Map().GetMapByIndex(0));
  ArenaComponents* arena = BuildArenaObjects(world, map);
  world.templates().Instantiate(map->Path, Vector3{}, {});

  std::vector<PlayerInput*> locals;
  std::vector<SmoothTransform*> copies;
  const float spacing = 20.f / float(fighters / 2);
  for (int i = 0; i < fighters / 2; ++i) {
    GameObject* f = Spawn(world, kPlayerTemplate, i, -10 + spacing * float(i));
    locals.push_back(f->GetComponent<PlayerInput>());
  }
  for (int i = 0; i < fighters / 2; ++i) {
    GameObject* f = Spawn(world, kProxyTemplate, fighters / 2 + i, -9.5f + spacing * float(i));
    auto* smooth = f->GetComponent<SmoothTransform>();
    arena->update->Register(static_cast<IUpdate*>(smooth));
    copies.push_back(smooth);
  }
  world.Advance(1, kFrame);

  BasicSingleSpecial shot;
  shot.damageType = SpecialDamageType::Bullet;
  shot.attributes = {0.3f, 5};
  shot.collider.radius = 0.1f;
  shot.settings.move = true;
  shot.instantiateConfig.moveDirection = {1, 0};
  SpecialPooling* pool = arena->specialPooling.Get();
  for (int i = 0; i < fighters * kShotsPerFighter; ++i) {
    const float facing = i % 2 ? 1.f : -1.f;
    const Vector2 at{-10 + 20 * float(i % 97) / 97.f, 9 + 3 * float(i % 13) / 13.f};
    SpecialInstantiateData data(at, facing, {facing, 0});
    // One owner per height: shots of one owner pass each other, those of two would collide.
    PlayerComponents* owner =
        copies[size_t(i % 13) % copies.size()]->GetComponent<PlayerComponents>();
    pool->DoSpecial(nullptr, false, 0, data, shot, true, owner->ownerID, facing, 10,
                    owner->gameObject()->layer(), owner->gameObject()->GetInstanceID(), nullptr);
  }

  state.counters["spawned"] = double(pool->ActiveCount());
  int frame = 0;
  for (auto _ : state) PlayFrame(world, locals, copies, frame++, -9.5f, spacing);
  state.counters["specials"] = double(pool->ActiveCount());
  state.SetLabel(std::to_string(fighters) + " fighters");
}
// Ten seconds of play each, so that the shots are still crossing the arena at the end.
BENCHMARK(BM_ArenaFight)->Arg(4)->Arg(16)->Arg(64)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
