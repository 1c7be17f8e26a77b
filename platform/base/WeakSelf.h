#pragma once
// The one way a callback refers back to the object that made it. Callbacks that may outlive their
// object (a reply, an animation's end, a timer, a hook another object keeps) find it gone and do
// nothing; reply scopes let an object drop every reply it no longer waits for.
//
//   button->addAction(..., bind(&MyScreen::save));                  // a member, while the screen lives
//   hooks.count = guardedOr<MyScreen>(std::string(), [](MyScreen& s) { return s.countText(); });
//   request(path, whileCurrent<MyScreen>([](MyScreen& s, const base::Value& r) { s.show(r); }));
//   dropPendingReplies();                                          // a refresh: older replies do nothing
//   request(badge, whileCurrent<MyScreen>(badgeReplies_, ...));    // a scope of its own ...
//   badgeReplies_.drop();                                          // ... dropped on its own
//   postGuarded<MyScreen>([](MyScreen& s) { s.scrollToEnd(); });   // a later turn, while the screen lives
//   exporter.run(base::onMainQueue(whileCurrent<MyScreen>(...)));  // answered on another thread
//   ui::View::animate(0.3, base::whileAlive(button, [](ui::Button& b) { b.setAlpha(1); }));
//
// `Base` is the root of the hierarchy that owns enable_shared_from_this (ui::View, ui::ViewController);
// `weakThis<T>()` gives the derived type without a cast at every call site. Main thread only, except
// the callable onMainQueue makes, which any thread may call.
#include <cstdint>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>

#include "platform/base/RunLoop.h"

namespace base {

// A callable that runs `f(object, args...)` only while the object (a shared or weak pointer) lives.
template <typename Pointer, typename F>
auto whileAlive(const Pointer& object, F f) {
  return [weak = std::weak_ptr(object), f = std::move(f)](auto&&... args) {
    if (auto alive = weak.lock()) f(*alive, std::forward<decltype(args)>(args)...);
  };
}

// The same for a callable that answers: `f(object, args...)` while the object lives, else `fallback`.
template <typename Pointer, typename R, typename F>
auto whileAliveOr(const Pointer& object, R fallback, F f) {
  return [weak = std::weak_ptr(object), fallback = std::move(fallback), f = std::move(f)](auto&&... args) -> R {
    if (auto alive = weak.lock()) return f(*alive, std::forward<decltype(args)>(args)...);
    return fallback;
  };
}

// A callable that any thread may call: it runs `f` with copies of its arguments on the main queue,
// on a later turn. Whatever `f` captures is copied and dropped on the calling thread, so it captures
// nothing that only the main thread may release (wrap the object with whileAlive or whileCurrent).
template <typename F>
auto onMainQueue(F f, std::source_location origin = std::source_location::current()) {
  return [f = std::move(f), origin](auto&&... args) {
    RunLoop::main().post(
        [f, ... copies = std::decay_t<decltype(args)>(std::forward<decltype(args)>(args))]() mutable { f(copies...); },
        origin);
  };
}

// A named set of replies an object waits for, dropped at once and on its own: a list drops its
// pages' replies on a refresh without dropping its header's. A callable made for the scope does
// nothing once the scope was dropped after it was made, or once the scope itself is gone.
class ReplyScope {
 public:
  // Taken when a request goes out and carried with it: current until the scope is dropped.
  class Ticket {
   public:
    Ticket() = default;  // never current
    bool isCurrent() const {
      const auto scope = scope_.lock();
      return scope && *scope == generation_;
    }
    // Distinct for every drop of the scope (names work staged for this ticket).
    uint64_t generation() const { return generation_; }

   private:
    friend class ReplyScope;
    Ticket(std::weak_ptr<const uint64_t> scope, uint64_t generation) : scope_(std::move(scope)), generation_(generation) {}
    std::weak_ptr<const uint64_t> scope_;
    uint64_t generation_ = 0;
  };

  ReplyScope() = default;
  ReplyScope(const ReplyScope&) = delete;
  ReplyScope& operator=(const ReplyScope&) = delete;

  Ticket ticket() {
    auto& generation = current();
    return Ticket(generation, *generation);
  }
  // Every ticket taken, and every callable made, before this call is no longer current.
  void drop() { ++*current(); }

  // A callable that runs `f(args...)` only while the scope was not dropped since it was made.
  template <typename F>
  auto whileCurrent(F f) {
    return [taken = ticket(), f = std::move(f)](auto&&... args) {
      if (taken.isCurrent()) f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  // Made on first use: most objects never wait for a reply.
  const std::shared_ptr<uint64_t>& current() {
    if (!generation_) generation_ = std::make_shared<uint64_t>(0);
    return generation_;
  }
  std::shared_ptr<uint64_t> generation_;
};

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
    return whileAlive(weakThis<T>(), std::move(f));
  }
  // The same for a callable that answers (a hook asked for a count): `fallback` once the object is gone.
  template <typename T, typename R, typename F>
  auto guardedOr(R fallback, F f) {
    return whileAliveOr(weakThis<T>(), std::move(fallback), std::move(f));
  }

  // A member function bound weakly: `bind(&Screen::reload)` runs `reload(args...)` while alive.
  template <typename T, typename R, typename... Params>
  auto bind(R (T::*member)(Params...)) {
    return [weak = weakThis<T>(), member](auto&&... args) {
      if (auto self = weak.lock()) ((*self).*member)(std::forward<decltype(args)>(args)...);
    };
  }

  // Like guarded, and dropped as well once the scope is dropped after it was made: for replies, so
  // that a late answer to an older request (a refresh, a new sort or channel since) changes nothing.
  // Without a scope, the object's own (dropPendingReplies); a scope is a member of the object.
  template <typename T, typename F>
  auto whileCurrent(F f) {
    return whileCurrent<T>(replies_, std::move(f));
  }
  template <typename T, typename F>
  auto whileCurrent(ReplyScope& scope, F f) {
    return [weak = weakThis<T>(), ticket = scope.ticket(), f = std::move(f)](auto&&... args) {
      if (!ticket.isCurrent()) return;
      if (auto self = weak.lock()) f(*self, std::forward<decltype(args)>(args)...);
    };
  }
  // Every whileCurrent callable made without a scope before this call does nothing from now on.
  void dropPendingReplies() { replies_.drop(); }

  // Runs `f(T&)` on the main queue on a later turn, if the object still lives then.
  template <typename T, typename F>
  void postGuarded(F f, std::source_location origin = std::source_location::current()) {
    RunLoop::main().post(guarded<T>(std::move(f)), origin);
  }

 protected:
  WeakSelf() = default;
  ~WeakSelf() = default;

 private:
  ReplyScope replies_;
};

}  // namespace base
