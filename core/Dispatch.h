#pragma once
// The per-frame and per-physics-step interfaces of the dispatchers.

class IUpdate {
 public:
  virtual ~IUpdate() = default;
  virtual void DoUpdate() = 0;
};

class IFixedUpdate {
 public:
  virtual ~IFixedUpdate() = default;
  virtual void DoFixedUpdate() = 0;
};
