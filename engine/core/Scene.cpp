/*
 * Keeps the registered scenes and switches between them. The load calls check the scene and note a
 * request, in pending_ or as an operation in async_; ProcessPending later takes at most one and
 * hands it to Switch, which clears the old objects, builds the new scene and then tells the
 * listeners. LoadImmediately switches within the call.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// A name registered again replaces its old entry and moves to the end. Entries shift here, so a
// pointer from ByName or ByIndex must not be held across this call.
void SceneManager::Register(std::string name, int buildIndex, Builder builder) {
  std::erase_if(scenes_, [&](const Entry& e) { return e.name == name; });
  scenes_.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const {
  return ByName(name) != nullptr;
}

const SceneManager::Entry* SceneManager::ByName(std::string_view name) const {
  for (auto& e : scenes_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::ByIndex(int index) const {
  for (auto& e : scenes_)
    if (e.buildIndex == index) return &e;
  return nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  const Entry* e = ByName(name);
  if (!e) {
    log::Error(log::Cat("scene '", name, "' is not registered"));
    return false;
  }
  pending_ = e->buildIndex;
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (!ByIndex(buildIndex)) {
    log::Error(log::Cat("no scene has build index ", buildIndex));
    return false;
  }
  pending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const Entry* e = ByName(name);
  if (!e) {
    log::Error(log::Cat("scene '", name, "' is not registered"));
    return nullptr;
  }
  return LoadSceneAsync(e->buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ByIndex(buildIndex)) {
    log::Error(log::Cat("no scene has build index ", buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  async_.push_back(op);
  return op;
}

bool SceneManager::LoadImmediately(std::string_view name) {
  const Entry* e = ByName(name);
  if (!e) {
    log::Error(log::Cat("scene '", name, "' is not registered"));
    return false;
  }
  // A copy, because the builder and the listeners run inside Switch and may call Register, which
  // would leave e dangling.
  Entry copy = *e;
  Switch(copy);
  return true;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SceneManager::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void SceneManager::ProcessPending() {
  // Background loads: a little progress each frame up to 0.9; then activation.
  std::shared_ptr<AsyncOperation> activate;
  for (auto& op : async_) {
    // From 0 this gives 0.3, 0.6, 0.9, so an operation can activate on its third call at the
    // earliest.
    op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
    if (op->progress_ >= 0.9f && op->allowSceneActivation && !activate) activate = op;
  }
  int target = pending_;
  // Cleared before the switch, so a load requested by the builder or a listener waits for the next
  // call.
  pending_ = -1;
  // A direct request goes first; the ready operation stays in async_ for a later call.
  if (activate && target < 0) {
    target = activate->buildIndex_;
    std::erase(async_, activate);
    activate->progress_ = 1;
    activate->done_ = true;
  }
  if (target < 0) return;
  if (const Entry* e = ByIndex(target)) {
    Entry copy = *e;
    Switch(copy);
  }
}

void SceneManager::Switch(const Entry& e) {
  world_.DestroySceneObjects();
  world_.SetSceneHandle(world_.currentSceneHandle() + 1);
  activeName_ = e.name;
  activeIndex_ = e.buildIndex;
  {
    World::BuildScope scope(world_);
    if (e.builder) e.builder(world_);
  }
  // A copy, so listeners may be added or removed while the loop runs; one removed meanwhile is
  // still called this time.
  auto listeners = listeners_;
  for (auto& [id, l] : listeners) l(e.name, e.buildIndex);
}

}  // namespace engine
