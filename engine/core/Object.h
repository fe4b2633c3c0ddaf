#pragma once
// Base of everything that lives in the world (objects and components) and the weak handle
// `Ref<T>` that reads as empty once its target has been destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Stable for the life of the process; never reused.
  int64_t GetInstanceID() const { return id_; }
  // True once Destroy was called on it (the destruction itself happens at the end of the frame).
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class World;
  template <class T>
  friend class Ref;
  std::weak_ptr<void> AliveToken() const { return alive_; }
  bool destroying_ = false;

 private:
  int64_t id_;
  std::shared_ptr<char> alive_;
};

// A weak handle to an object or component. Empty when default-made, when made from null,
// and once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: reads like a null pointer
  Ref(T* target) {        // NOLINT: a handle is made wherever a pointer is given
    if (target) {
      ptr_ = target;
      alive_ = static_cast<const Object*>(target)->AliveToken();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  // The target, or null once it is gone.
  T* Get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The target is gone or was asked to be destroyed.
  bool IsGoneOrDestroying() const {
    T* p = Get();
    return !p || static_cast<const Object*>(p)->IsDestroying();
  }
  void Reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace engine
