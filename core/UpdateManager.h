#pragma once
// The arena's dispatcher: registered objects get DoUpdate once per frame and DoFixedUpdate
// once per physics step, in registration order, from this component's own two callbacks.
//
// An object is registered at most once. Removing an object during a pass never makes another
// one miss the pass; an object added during a pass is called in the same pass. A registered
// object that is a world object (a component) and gets destroyed is dropped by itself.

#include "core/Dispatch.h"
#include "engine/core/Component.h"

class UpdateManager : public engine::Component {
 public:
  void Register(IUpdate* update) { RegisterUpdate(update); }
  void RegisterUpdate(IUpdate* update);
  void Register(IFixedUpdate* update) { RegisterFixedUpdate(update); }
  void RegisterFixedUpdate(IFixedUpdate* update);
  void Remove(IUpdate* update);
  void DeRegister(IFixedUpdate* update);

  size_t updateCount() const;
  size_t fixedUpdateCount() const;

  void Update() override;
  void FixedUpdate() override;

 private:
  DispatchList<IUpdate> objectList_;
  DispatchList<IFixedUpdate> fixedObjectList_;
};
