#pragma once
// Named notifications with a sender, an object and user info. An observer stays registered as long
// as its token is kept; dropping the token (for example with the screen that holds it) removes it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace base {

struct Notification {
  std::string name;
  const void* sender = nullptr;  // identity only, for observers that filter by sender
  std::any object;
  Value userInfo;
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;
  using Token = std::shared_ptr<void>;

  static NotificationCenter& defaultCenter();

  // Observes the name (every name when empty) from the sender (every sender when null).
  [[nodiscard]] Token addObserver(std::string name, const void* sender, Handler handler);
  // Delivers synchronously on the calling thread, to the observers in the order they were added.
  void post(const Notification& notification);
  void post(std::string name, const void* sender = nullptr, Value userInfo = {});

  size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    std::string name;
    const void* sender;
    std::weak_ptr<Handler> handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace base
