#pragma once
// Weak self for shared objects (screens, views): callbacks that may outlive their object find it gone
// and do nothing, and a generation lets an object drop every reply it is still waiting for.
//
//   button->addAction(..., bind(&MyScreen::save));                 // a member, while the screen lives
//   request(path, whileCurrent<MyScreen>([](MyScreen& s, const base::Value& r) { s.show(r); }));
//   dropPendingReplies();                                         // a refresh: older replies do nothing
//
// `Base` is the root of the hierarchy that owns enable_shared_from_this (ui::View, ui::ViewController);
// `weakThis<T>()` gives the derived type without a cast at every call site.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace base {

template <typename Base>
class WeakSelf : public std::enable_shared_from_this<Base> {
 public:
  template <typename T>
  std::shared_ptr<T> sharedThis() {
    return std::static_pointer_cast<T>(this->shared_from_this());
  }
  template <typename T>
  std::weak_ptr<T> weakThis() {
    return sharedThis<T>();
  }

  // A callable that runs `f(T&, args...)` only while the object lives.
  template <typename T, typename F>
  auto guarded(F f) {
    return [weak = weakThis<T>(), f = std::move(f)](auto&&... args) {
      if (auto self = weak.lock()) f(*self, std::forward<decltype(args)>(args)...);
    };
  }

  // A member function bound weakly: `bind(&Screen::reload)` runs `reload(args...)` while alive.
  template <typename T, typename R, typename... Params>
  auto bind(R (T::*member)(Params...)) {
    return [weak = weakThis<T>(), member](auto&&... args) {
      if (auto self = weak.lock()) ((*self).*member)(std::forward<decltype(args)>(args)...);
    };
  }

  // Like guarded, and dropped as well once dropPendingReplies() ran after it was made: for replies,
  // so that a late answer to an older request (a refresh, a new sort or channel since) changes nothing.
  template <typename T, typename F>
  auto whileCurrent(F f) {
    return [weak = weakThis<T>(), generation = replyGeneration_, f = std::move(f)](auto&&... args) {
      auto self = weak.lock();
      if (self && self->isCurrentGeneration(generation)) f(*self, std::forward<decltype(args)>(args)...);
    };
  }

  // Every whileCurrent callable made before this call does nothing from now on.
  void dropPendingReplies() { ++replyGeneration_; }
  uint64_t replyGeneration() const { return replyGeneration_; }
  bool isCurrentGeneration(uint64_t generation) const { return generation == replyGeneration_; }

 protected:
  WeakSelf() = default;
  ~WeakSelf() = default;

 private:
  uint64_t replyGeneration_ = 0;
};

}  // namespace base
