#pragma once
// Turns whatever a reply parsed to into the reply dictionary the screens read: a dictionary stays as
// it is, anything else (an array, a text, a number, null, no body) becomes an empty dictionary. It
// never fails, so every parsed reply reaches the success callback.
#include <functional>
#include <memory>
#include <optional>

#include "platform/base/Value.h"

namespace net {
class HttpTask;
}

class VQServerCodeManager {
 public:
  // Takes (task, body) and answers the reply dictionary of the body given to validSuccess; its own
  // arguments are not used.
  using ReplyBlock = std::function<base::Value(const std::shared_ptr<net::HttpTask>&, const base::Value&)>;

  static VQServerCodeManager& sharedInstance();

  ReplyBlock validSuccess(const std::optional<base::Value>& body) const;
  // The body when it is a dictionary, else none.
  std::optional<base::Value> formatJSONRespone(const std::optional<base::Value>& body) const;

 private:
  VQServerCodeManager() = default;
};
