/*
 * Serves the news tab. App/News lists three channels and two publishing codes. News/List pages
 * through 27 generated rows for every channel except "3", which is always empty. Rows are built
 * fresh from their index by newsRow, so a given index always gives the same row. Their ids, 5000 +
 * n, fall in the range the detail routes accept.
 */
#include <string>

#include "platform/base/Value.h"
#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

namespace {

constexpr int kChannelRows = 27;  // one full page of 20 and a second of 7

// Row n has id 5000 + n. Only row 0 is pinned. The comment count is n % 4, every third row (0, 3,
// 6, ...) has type 2, and only row 2 carries a coloured branch tag.
base::Value newsRow(int n) {
  base::Value row = base::Value::object();
  row["id"] = std::to_string(5000 + n);
  row["img"] = "";
  row["title"] = "示范新闻 " + std::to_string(n + 1);
  row["date"] = "2026-01-0" + std::to_string(1 + n % 5);
  row["origin"] = "宣传部";
  row["stick"] = n == 0 ? "1" : "0";
  row["comments_count"] = n % 4;
  row["type"] = n % 3 == 0 ? 2 : 1;
  if (n == 2) {
    row["type_name"] = "第一支部";
    row["type_color"] = "2b88e7";
  }
  return row;
}

}  // namespace

void installInformationNewsRoutes(TestServer& server, DemoState& state) {
  const std::string prefix = demo::kAPIPrefix;
  // The user's channels and publishing rights (1008 unit activities, 1007 branch activities).
  server.on(prefix + "App/News", [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value channels = base::Value::array();
    channels.push_back({{"id", "1"}, {"name", "要闻"}, {"ca", "News/List"}, {"type", "1"}});
    channels.push_back({{"id", "2"}, {"name", "通知公告"}, {"ca", "News/List"}, {"type", "2"}});
    channels.push_back({{"id", "3"}, {"name", "支部活动"}, {"ca", "News/List"}, {"type", "3"}});
    base::Value publish = base::Value::array();
    publish.push_back({{"code", 1008}});
    publish.push_back({{"code", 1007}});
    return demo::envelope(200, "", {{"data", channels}, {"publish", publish}});
  });
  // One channel list paged by "page_index"; channel "1" carries a banner, "2" shortcut buttons.
  server.on(prefix + "News/List", [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // Page and size below 1 are raised to 1, the same as the detail routes' pageOf.
    const int64_t page = std::max<int64_t>(1, base::parseInt(demo::field(r, "page_index")));
    const int64_t size = std::max<int64_t>(1, base::parseInt(demo::field(r, "page_size")));
    const std::string type = demo::field(r, "type");
    base::Value rows = base::Value::array();
    if (type != "3") {
      // With size 20, page 1 gives rows 0 to 19 and page 2 gives rows 20 to 26. Page 3 and later
      // give an empty list.
      for (int64_t n = (page - 1) * size; n < page * size && n < kChannelRows; ++n) {
        rows.push_back(newsRow(static_cast<int>(n)));
      }
    }
    base::Value extra = base::Value::object();
    extra["data"] = rows;
    // Channel 1 adds a banner pointing at item 5001, and channel 2 adds two shortcut buttons. Both
    // are attached to every page of the channel, not only the first.
    if (type == "1") {
      base::Value banner = base::Value::array();
      banner.push_back({{"id", "5001"}, {"img", ""}, {"title", "示范横幅"}, {"type", 1}, {"outurl", ""}});
      extra["banner"] = banner;
    } else if (type == "2") {
      base::Value buttons = base::Value::array();
      buttons.push_back({{"ca", "Study/List"}, {"img", ""}, {"title", "学习资料"}, {"type_id", "1"}});
      buttons.push_back({{"ca", "Study/List"}, {"img", ""}, {"title", "党章党规"}, {"type_id", "2"}});
      extra["button"] = buttons;
    }
    return demo::envelope(200, "", extra);
  });
}

}  // namespace testing_support
