#pragma once
// Templates: builder functions registered under a resource path (a "prefab"). Instantiating
// one builds a fresh object tree; its components wake once the whole tree is built and wired.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Templates {
 public:
  using Builder = std::function<GameObject*(World&)>;
  explicit Templates(World& world) : world_(world) {}

  void Register(std::string path, Builder builder);
  bool Has(std::string_view path) const;
  // Builds the template keeping its own local transform, under parent if given.
  GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
  // Builds the template at a world position and rotation, under parent if given.
  GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

 private:
  GameObject* Build(std::string_view path, Transform* parent, const Vector3* position,
                    const Quaternion* rotation);
  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
};

GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
