/*
 * Builds object trees from functions registered under a path. Both Instantiate forms end in Build,
 * which runs the builder, then attaches the root to the parent and places it; the free functions
 * do the same through the current world's templates. An unknown path or a builder that returns
 * null is logged and gives null.
 */
#include "engine/core/Templates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

void Templates::Register(std::string path, Builder builder) {
  builders_[std::move(path)] = std::move(builder);
}

bool Templates::Has(std::string_view path) const {
  return builders_.find(path) != builders_.end();
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  return Build(path, parent, nullptr, nullptr);
}

GameObject* Templates::Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                   Transform* parent) {
  return Build(path, parent, &position, &rotation);
}

GameObject* Templates::Build(std::string_view path, Transform* parent, const Vector3* position,
                             const Quaternion* rotation) {
  auto it = builders_.find(path);
  if (it == builders_.end()) {
    log::Error(log::Cat("template '", path, "' is not registered"));
    return nullptr;
  }
  // Stays open until the return, so the root is already parented and placed when the scope closes.
  World::BuildScope scope(world_);
  GameObject* root = it->second(world_);
  if (!root) {
    log::Error(log::Cat("template '", path, "' built nothing"));
    return nullptr;
  }
  // Parent first: SetPosition and SetRotation take world values and convert them through the
  // parent the root has by then.
  if (parent) root->transform()->SetParent(parent, false);
  if (position) root->transform()->SetPosition(*position);
  if (rotation) root->transform()->SetRotation(*rotation);
  return root;
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
  return World::Current().templates().Instantiate(path, parent);
}

GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  return World::Current().templates().Instantiate(path, position, rotation, parent);
}

}  // namespace engine
