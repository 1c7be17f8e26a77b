#pragma once
// A demo server started in-process with the bundled fixtures, and the client's requests to it: form
// POSTs through VQNetworking (as every screen sends them) and plain GETs of pages and pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/net/VQNetworkConst.h"
#include "core/net/VQNetworking.h"
#include "demo/DemoServer.h"
#include "platform/base/Device.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/RequestOperation.h"
#include "tests/support/BundledDemo.h"
#include "platform/testing/Wait.h"

namespace demo_test {

inline gfx::ImagePtr decodePicture(const std::string& bytes) {
  return gfx::Image::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

class DemoFixture : public ::testing::Test {
 protected:
  DemoFixture() : demo(testing_support::bundledDemoOptions()) { testing_support::useDemo(demo); }

  // The envelope of an API path, or {"transport": reason} when no answer came.
  base::Value post(const std::string& path, const base::Value& params) {
    std::optional<base::Value> reply;
    VQNetworking::sharedInstance().POST(
        path, params, [&](const auto&, const base::Value& r) { reply = r; },
        [&](const auto&, const base::Error& e) { reply = base::Value({{"transport", e.localizedDescription()}}); });
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(base::Value());
  }

  // The body of a GET answered with a 2xx status, or none.
  std::optional<std::string> get(const std::string& url) {
    std::optional<std::optional<std::string>> reply;
    auto op = net::RequestOperation::GET(url);
    op->setCompletionBlock([&](const auto&, const std::string& body) { reply = body; },
                           [&](const auto&, const base::Error&) { reply = std::optional<std::string>(); });
    op->start();
    EXPECT_TRUE(testing_support::waitUntil([&] { return reply.has_value(); }));
    return reply.value_or(std::nullopt);
  }

  base::Value getJSON(const std::string& url) {
    const auto body = get(url);
    return body ? base::Value::parse(*body, nullptr, false) : base::Value();
  }

  std::string login() {
    const base::Value reply = post("Login", {{"username", "demo"}, {"password", "demo1234"}});
    EXPECT_EQ(base::intValue(reply, "code"), 200) << reply.dump();
    return base::stringValue(reply, "token");
  }

  testing_support::DemoServer demo;
};

}  // namespace demo_test
