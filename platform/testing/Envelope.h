#pragma once
// The server's reply envelope, for tests that set what the test server answers.
#include <string>

#include "platform/base/Value.h"

namespace testing_support {

// {"code": code, "msg": msg} with the extra top-level fields after them.
inline base::Value envelope(int code, const std::string& msg, base::Value extra = base::Value::object()) {
  base::Value body = {{"code", code}, {"msg", msg}};
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  return body;
}

}  // namespace testing_support
