#pragma once
// The one pool of drawn outfit pieces in a scene. Compositors take a component sized for a
// piece (template n draws n fragments; template 0 is the single-sprite fighter) and give it
// back when the piece leaves the fighter. A component handed out is never in the free list,
// and it starts from its template's state, so nothing of one use leaks into the next.
//
// The pool of the current scene is `instance`, which reads empty once that pool is gone.

#include <string>
#include <vector>

#include "characters/outfit/OutfitComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The number of fragments the largest outfit template draws.
inline constexpr int kMaxOutfitFragments = 8;
// The resource path of the template drawing n fragments.
std::string OutfitTemplatePath(int fragments);
// Registers the templates 0 to kMaxOutfitFragments (again is harmless).
void RegisterOutfitTemplates(engine::World& world);

class OutfitPooling : public engine::Component {
 public:
  std::vector<std::string> templates;                           // template paths by fragment count
  engine::Ref<engine::GameObject> parent;                       // where returned components wait
  std::vector<engine::Ref<OutfitComponent>> componentDatabase;  // the free list
  engine::Ref<engine::GameObject> objectReference;
  engine::Ref<OutfitComponent> componentReference;

  static engine::Ref<OutfitPooling> instance;

  // A component for a piece of childCount fragments, reset to its template; null (logged)
  // when no template draws that many.
  OutfitComponent* Get(int childCount);
  // A free component of that size (the last one freed first), else a new one.
  OutfitComponent* Pool(int childCount);
  OutfitComponent* Create(int childCount);
  std::string GetTemplate(int index) const;
  void Disable(OutfitComponent* component);
  // Disable of each component, last first.
  void Disable(const std::vector<engine::Ref<OutfitComponent>>& components);

  // Becomes the instance; fills the templates and the waiting place when not wired.
  void Awake() override;

 private:
  void SetUp();
};
