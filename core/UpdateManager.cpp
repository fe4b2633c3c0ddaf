#include "core/UpdateManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

template <class T>
void UpdateManager::Add(std::vector<Entry<T>>& list, T* target) {
  if (!target) return;
  for (const auto& e : list)
    if (e.target == target) return;  // already registered
  auto* object = dynamic_cast<engine::Object*>(target);
  list.push_back({target, engine::Ref<engine::Object>(object), object != nullptr});
}

template <class T>
void UpdateManager::Drop(std::vector<Entry<T>>& list, T* target, bool passRunning) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->target == target) {
      // During a pass the slot is only emptied, so that the pass's positions stay put.
      if (passRunning)
        it->target = nullptr;
      else
        list.erase(it);
      return;
    }
}

template <class T, class F>
void UpdateManager::Pass(std::vector<Entry<T>>& list, bool& running, F&& call) {
  running = true;
  for (size_t i = 0; i < list.size(); ++i) {
    Entry<T> e = list[i];
    if (e.Alive()) call(e.target);
  }
  running = false;
  std::erase_if(list, [](const Entry<T>& e) { return !e.Alive(); });
}

void UpdateManager::RegisterUpdate(IUpdate* update) {
  Add(objectList_, update);
}

void UpdateManager::RegisterFixedUpdate(IFixedUpdate* update) {
  Add(fixedObjectList_, update);
}

void UpdateManager::Remove(IUpdate* update) {
  Drop(objectList_, update, inUpdate_);
}

void UpdateManager::DeRegister(IFixedUpdate* update) {
  Drop(fixedObjectList_, update, inFixed_);
}

size_t UpdateManager::updateCount() const {
  return std::count_if(objectList_.begin(), objectList_.end(),
                       [](const auto& e) { return e.Alive(); });
}

size_t UpdateManager::fixedUpdateCount() const {
  return std::count_if(fixedObjectList_.begin(), fixedObjectList_.end(),
                       [](const auto& e) { return e.Alive(); });
}

void UpdateManager::Update() {
  if (gameObject()->world().Service<engine::Input>().GetKeyDown(engine::KeyCode::F12))
    engine::log::Info(engine::log::Cat(updateCount(), " ", fixedUpdateCount()));
  Pass(objectList_, inUpdate_, [](IUpdate* u) { u->DoUpdate(); });
}

void UpdateManager::FixedUpdate() {
  Pass(fixedObjectList_, inFixed_, [](IFixedUpdate* u) { u->DoFixedUpdate(); });
}
