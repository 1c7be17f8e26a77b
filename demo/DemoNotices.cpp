// The notices the demo pushes: "/demo/pushes" (not a client request) answers the push payloads the
// demo would send, each naming a notice whose page ("Notice/NoticeDetail", a GET with "token" and
// "nid") and attachments ("Notice/NoticeAffix") this server answers.
#include <algorithm>
#include <iterator>
#include <string>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

struct Notice {
  const char* id;
  const char* typeName;
  const char* title;
  const char* date;
  bool withAttachments;
};

constexpr Notice kNotices[] = {
    {"7001", "通知公告", "关于开展主题党日活动的通知", "2026-01-05", true},
    {"7002", "会议通知", "支部委员会会议通知", "2026-01-04", false},
    {"7003", "学习提醒", "本周学习安排", "2026-01-03", false},
};

// The account that publishes the notices (the demo user's id in users.json).
constexpr const char* kPublisherID = "10001";

const Notice* noticeOf(const std::string& id) {
  auto found = std::find_if(std::begin(kNotices), std::end(kNotices), [&](const Notice& n) { return id == n.id; });
  return found == std::end(kNotices) ? nullptr : found;
}

}  // namespace

void installNoticeRoutes(TestServer& server, DemoState& state) {

  server.on("/demo/pushes", [](const RecordedRequest&) {
    base::Value pushes = base::Value::array();
    for (const Notice& notice : kNotices) {
      pushes.push_back({{"aps", {{"alert", notice.title}, {"badge", 1}}},
                        {"notificationType", "notice"},
                        {"notificationID", notice.id},
                        {"typeName", notice.typeName},
                        {"createby", kPublisherID}});
    }
    return demo::envelope(200, "", {{"data", pushes}});
  });

  server.on(demo::api("Notice/NoticeDetail"), [](const RecordedRequest& r) {
    const Notice* notice = noticeOf(r.queryValue("nid"));
    if (!notice) return Reply::text("<html><body><p>通知不存在</p></body></html>", "text/html; charset=utf-8", 404);
    return Reply::text(std::string("<html><head><meta charset=\"utf-8\"><title>") + notice->title +
                           "</title></head><body><h3>" + notice->title + "</h3><p>" + notice->typeName + " " +
                           notice->date + "</p><p>请各支部按时参加，并做好记录。</p></body></html>",
                       "text/html; charset=utf-8");
  });

  server.on(demo::api("Notice/NoticeAffix"), [&server, &state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const Notice* notice = noticeOf(demo::field(r, "nid"));
    if (!notice) return demo::notFound();
    return demo::envelope(200, "", {{"data", notice->withAttachments ? demo::attachmentList(server.url())
                                                                     : base::Value::array()}});
  });
}

}  // namespace testing_support
