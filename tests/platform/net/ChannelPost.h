#pragma once
// A POST through a request channel, waited for: the reply's body or the error it ended with.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Value.h"
#include "platform/net/RequestChannel.h"
#include "platform/testing/Wait.h"

namespace channel_test {

struct Outcome {
  bool done = false;
  base::Value body;
  std::optional<base::Error> error;
};

inline Outcome post(net::RequestChannel& channel, const std::string& path,
                    const base::Value& params = base::Value::object()) {
  Outcome out;
  channel.POST(
      path, params,
      [&](const auto&, const base::Value& body) {
        out.body = body;
        out.done = true;
      },
      [&](const auto&, const base::Error& error) {
        out.error = error;
        out.done = true;
      });
  EXPECT_TRUE(testing_support::waitUntil([&] { return out.done; }));
  return out;
}

}  // namespace channel_test
