// The management hub's tools: every code the hub opens, the notice tool with the user's unread
// notices (the same count the unread poll reports), and the header picture.
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

// Registers App/Manage, which lists the hub's tools for a signed-in user together with a header
// banner from the server's files.
void installManagementRoutes(TestServer& server, DemoState& state) {
  server.on(demo::api("App/Manage"), [&state, &server](const RecordedRequest& r) {
    const auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string icon = server.url() + "/files/icon-rules.png";
    struct Tool {
      const char* name;
      int code;
      const char* ca;
    };
    // Codes are sent as strings. 扫一扫 has an empty ca, and every tool shares the one icon built
    // above.
    const Tool tools[] = {{"通知公告", 1011, "Notice/List"},        {"党组织主页", 1019, "Orghomepage/UnitView"},
                          {"党组织结构", 1013, "Structure/Index"},   {"工作信息审核", 1012, "Pending/ActList"},
                          {"党建大数据", 1014, "Bigdata/GetTimeList"}, {"党员审核", 1015, "Managemember/List"},
                          {"扫一扫", 1016, ""},                     {"党费计算器", 1018, "system/toolsCalcInfo"}};
    base::Value data = base::Value::array();
    for (const Tool& tool : tools) {
      // Only the notice tool (1011) carries an unread count, read from the user record's
      // notice_noread; every other tool reports 0.
      data.push_back({{"twoicon", icon},
                      {"name", tool.name},
                      {"code", std::to_string(tool.code)},
                      {"ios", ""},
                      {"ios_schemes", ""},
                      {"ca", tool.ca},
                      {"type", "1"},
                      {"unbrowsed", tool.code == 1011 ? base::intValue(*user, "notice_noread") : 0}});
    }
    return demo::envelope(200, "", {{"data", data}, {"banner", server.url() + "/files/banner-2.jpg"}});
  });
}

}  // namespace testing_support
