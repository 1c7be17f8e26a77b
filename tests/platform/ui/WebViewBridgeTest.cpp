/*
 * Loads a served page in a web view, waits until it stops loading, then checks that bridge
 * messages reach only the handler registered under their name, that no log lines appear until
 * bridge logging is switched on, and that a logged line names the message and the page's path but
 * not its query string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/RunLoop.h"
#include "platform/testing/TestServer.h"
#include "platform/ui/WebView.h"
#include "platform/testing/Wait.h"

using testing_support::Reply;

TEST(WebViewBridge, AMessageReachesItsHandlerOnlyAndTheLogLeavesTheQueryOut) {
  testing_support::TestServer server;
  server.reply("/page", Reply::text("<html><head><title> 第一页 </title></head></html>", "text/html"));
  auto page = std::make_shared<ui::WebView>();
  ui::WebView& web = *page;
  web.loadRequest(server.url() + "/page?token=secret&id=1");
  ASSERT_TRUE(testing_support::waitUntil([&] { return !web.isLoading(); }));
  // The served title " 第一页 " carries spaces on both sides, and the view is expected to report it
  // without them.
  EXPECT_EQ(web.documentTitle(), "第一页");

  std::vector<base::Value> received;
  web.registerBridgeHandler("finished", [&](const base::Value& data) { received.push_back(data); });
  std::vector<std::string> log;
  ui::WebView::setLogSink([&log](const std::string& line) { log.push_back(line); });

  EXPECT_TRUE(web.deliverBridgeMessage("finished", base::Value{{"score", 1}}));
  // No handler is registered for "other", so delivery answers false and `received` keeps its
  // single entry.
  EXPECT_FALSE(web.deliverBridgeMessage("other"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (base::Value{{"score", 1}}));
  EXPECT_TRUE(log.empty()) << "logging is off until switched on";

  web.setBridgeLoggingEnabled(true);
  // A message without data still counts as delivered, so `received` grows to two entries; the
  // count is checked after the handlers are removed.
  EXPECT_TRUE(web.deliverBridgeMessage("finished"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("finished"), std::string::npos);
  EXPECT_NE(log[0].find("/page"), std::string::npos);
  EXPECT_EQ(log[0].find("secret"), std::string::npos) << log[0];

  web.removeBridgeHandlers();
  EXPECT_FALSE(web.deliverBridgeMessage("finished"));
  // After the handlers are removed, the rejected delivery adds nothing, so `received` stays at the
  // two earlier entries.
  EXPECT_EQ(received.size(), 2u);
}
