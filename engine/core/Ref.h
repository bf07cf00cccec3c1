#pragma once
#include <memory>
#include <type_traits>

namespace eng {

// Base of everything a weak reference can point at: it owns a life token that
// flips to false when the object is destroyed.
class Tracked {
 public:
  Tracked() : alive_(std::make_shared<bool>(true)) {}
  Tracked(const Tracked&) : alive_(std::make_shared<bool>(true)) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { *alive_ = false; }

  bool IsAlive() const { return *alive_; }
  const std::shared_ptr<bool>& LifeToken() const { return alive_; }

 protected:
  void MarkDead() { *alive_ = false; }

 private:
  std::shared_ptr<bool> alive_;
};

// A weak reference to a scene object or component: reads as null once its
// target is destroyed. Never hold a raw pointer across frames; hold a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) token_ = static_cast<const Tracked*>(p)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return (token_ && *token_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> token_;
};

}  // namespace eng
