// The points screen's "User/CreditInfo": the signed-in user's points and level (the same as the me
// page's "User/GetUserCredit"), the points at which each level begins, today's limit and the tasks
// that earn points.
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

// Level i + 1 begins at entry i.
constexpr const char* kThresholds[] = {"0", "50", "100", "200", "400", "800", "1500", "3000", "5000", "8000"};

base::Value task(const std::string& icon, const char* title, const char* instruction, bool over, const char* describe,
                 const char* score) {
  return {{"icon", icon}, {"title", title}, {"instruction", instruction}, {"over", over ? "1" : "0"},
          {"describe", describe}, {"score", score}};
}

}  // namespace

void installCreditRoutes(TestServer& server, DemoState& state) {
  server.on(demo::api("User/CreditInfo"), [&state, &server](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::string level = "3";
    std::string gain = "120";
    std::string full = "200";
    if (const base::Value* credit = base::member(*user, "credit"); credit && credit->is_object()) {
      if (base::member(*credit, "level")) level = base::stringValue(*credit, "level");
      if (base::member(*credit, "gain")) gain = base::stringValue(*credit, "gain");
      if (base::member(*credit, "full")) full = base::stringValue(*credit, "full");
    }
    base::Value thresholds = base::Value::array();
    for (const char* threshold : kThresholds) thresholds.push_back(threshold);
    const std::string icon = server.url() + "/files/shortcut-study.png";
    base::Value tasks = base::Value::array({
        task(icon, "每日登录", "每天首次登录得1分。", true, "", "+1分/天"),
        task(icon, "阅读资讯", "每阅读一篇资讯得1分，每天最多5分。", false, "已完成2/5", "+1分/篇"),
        task(icon, "参加活动", "参加支部活动并签到得5分。\n活动结束后由支部确认。", false, "", "+5分/次"),
        task(icon, "发表评论", "发表有效评论得1分，每天最多3分。", true, "已完成3/3", "+1分/条"),
    });
    // The header shows the user as the profile has it: its name and its avatar (none when unset).
    const base::Value* profile = base::member(*user, "user");
    const auto profileText = [profile](const char* key) {
      return profile && profile->is_object() ? base::stringValue(*profile, key) : std::string();
    };
    base::Value data = {{"favicon", profileText("favicon")},
                        {"name", profileText("name")},
                        {"level", level},
                        {"gain", gain},
                        {"full", full},
                        {"level_arr", thresholds},
                        {"words", "今日可获得积分上限[all]分，已获得[haved]分"},
                        {"all", "20"},
                        {"haved_credit", "6"},
                        {"credit_detail", tasks}};
    return demo::envelope(200, "", {{"data", data}});
  });
}

}  // namespace testing_support
