// The personal centre's lists on the demo server. What the user commented on, liked and collected
// is read from the information articles, so an un-like in a detail page takes the row off "我的赞";
// the followed branches are the branches the user follows there. The drafts box answers from the
// shared drafts the activity forms save into, and feedback is kept per user.
//
// The news lists page by "last_id": the rows after that item in catalogue order, which still works
// when the item itself has left the list since (an un-like between two pages).
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "demo/DemoActivityDrafts.h"
#include "demo/DemoFriendCircle.h"
#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// The demo account in users.json, whose lists are seeded.
constexpr const char* kDemoUserID = "10001";
constexpr const char* kDemoUserName = "演示用户";
constexpr size_t kFeedbackLimit = 400;  // UTF-16 units, as the form counts them

struct FeedbackType {
  const char* id;
  const char* name;
};
constexpr FeedbackType kFeedbackTypes[] = {{"1", "功能建议"}, {"2", "界面问题"}, {"3", "内容错误"}, {"4", "其他"}};

struct Feedback {
  std::string type;
  std::string content;
};

// The feedback users sent, per user id, oldest first.
struct FeedbackBox {
  std::mutex mutex;
  std::map<std::string, std::vector<Feedback>> byUser;
};

// "1" news items, "2" activities, "" both; any other kind has no items.
bool ofKind(const DemoInformation::Article& article, const std::string& kind) {
  return kind.empty() || kind == (article.activity ? "2" : "1");
}

// "page_size" from 1 to 50; 20 when absent or out of range.
size_t pageSize(const RecordedRequest& r) {
  const int64_t size = base::parseInt(demo::field(r, "page_size"));
  return size < 1 || size > 50 ? 20 : static_cast<size_t>(size);
}

// The articles that pass, in catalogue order, after the article "last_id" ("0" or none: from the
// first), at most one page of them. An id the catalogue does not hold ends the list.
template <class Keep>
std::vector<const DemoInformation::Article*> pageAfter(const DemoInformation& information, const RecordedRequest& r,
                                                       Keep keep) {
  const std::vector<const DemoInformation::Article*> articles = information.articles();
  const std::string last = demo::field(r, "last_id");
  size_t from = 0;
  if (!last.empty() && last != "0") {
    auto after = std::find_if(articles.begin(), articles.end(), [&](const auto* a) { return a->id == last; });
    if (after == articles.end()) return {};
    from = static_cast<size_t>(after - articles.begin()) + 1;
  }
  std::vector<const DemoInformation::Article*> page;
  const size_t size = pageSize(r);
  for (size_t n = from; n < articles.size() && page.size() < size; ++n)
    if (keep(*articles[n])) page.push_back(articles[n]);
  return page;
}

base::Value channelsOf(const std::string& path) {
  base::Value channels = base::Value::array();
  channels.push_back({{"id", "1"}, {"name", "新闻"}, {"ca", path}, {"type", "1"}});
  channels.push_back({{"id", "2"}, {"name", "活动"}, {"ca", path}, {"type", "2"}});
  return channels;
}

// The user's newest comment on the article, or "" when there is none.
std::string newestComment(DemoInformation& information, const DemoInformation::Article& article,
                          const std::string& userID) {
  for (const base::Value& comment : information.comments(article, userID))  // newest first
    if (base::stringValue(comment, "uid") == userID) return base::stringValue(comment, "comment");
  return {};
}

// A few of everything for the demo account, on articles no other demo story counts on.
void seed(DemoInformation& information, DemoActivityDrafts& drafts, const std::string& files) {
  const DemoInformation::User demoUser{kDemoUserID, kDemoUserName};
  for (const char* id : {"5004", "5006", "1003"})
    if (const auto* article = information.article(id)) information.setLiked(*article, demoUser, true);
  for (const char* id : {"5005", "5009", "1004"})
    if (const auto* article = information.article(id)) information.toggleCollected(*article, demoUser.id);
  const std::pair<const char*, const char*> comments[] = {{"5007", "学习了，很受启发。"}, {"2002", "积极参加，服务群众！"}};
  for (const auto& [id, text] : comments)
    if (const auto* article = information.article(id)) information.addComment(*article, demoUser, text);
  // The second branch: the first is the one whose follow the detail page's story starts.
  information.toggleFollowing("43", demoUser.id);

  drafts.add(kDemoUserID, 1, {{"title", "主题党日活动（草稿）"}, {"time", "2026-01-12 09:00"}, {"address", "党员活动室"}},
             files + "banner-1.jpg");
  drafts.add(kDemoUserID, 2, {{"title", "单位志愿服务（草稿）"}, {"time", "2026-01-15 14:00"}, {"address", "社区服务站"}});
  drafts.add(kDemoUserID, 1, {{"title", "读书分享会（草稿）"}, {"time", "2026-01-18 19:30"}, {"address", "图书室"}},
             files + "banner-2.jpg");
}

void installNewsRowLists(TestServer& server, DemoState& state, DemoInformation& information) {
  const struct {
    const char* channelsPath;
    const char* listPath;
  } hosts[] = {{"Personal/BeforeMyCmtList", "Personal/MyCmtList"},
               {"Personal/BeforeMyPraiseList", "Personal/MyPraiseList"},
               {"Personal/BeforeMyCollList", "Personal/MyCollList"}};
  for (const auto& host : hosts) {
    server.on(demo::api(host.channelsPath), [&state, path = std::string(host.listPath)](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      return demo::envelope(200, "", {{"data", channelsOf(path)}});
    });
  }

  server.on(demo::api("Personal/MyCmtList"), [&state, &information](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const std::string userID = demo::userOf(*record).id;
    const std::string kind = demo::field(r, "type");
    base::Value data = base::Value::array();
    const auto page = pageAfter(information, r, [&](const DemoInformation::Article& a) {
      return ofKind(a, kind) && !newestComment(information, a, userID).empty();
    });
    for (const DemoInformation::Article* article : page) {
      data.push_back({{"id", article->id}, {"content", newestComment(information, *article, userID)}, {"img", ""},
                      {"title", article->title}, {"date", article->date}, {"type", article->activity ? "2" : "1"}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  const struct {
    const char* path;
    bool likes;
  } rowLists[] = {{"Personal/MyPraiseList", true}, {"Personal/MyCollList", false}};
  for (const auto& list : rowLists) {
    server.on(demo::api(list.path), [&server, &state, &information, likes = list.likes](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const std::string userID = demo::userOf(*record).id;
      const std::string kind = demo::field(r, "type");
      base::Value data = base::Value::array();
      const auto page = pageAfter(information, r, [&](const DemoInformation::Article& a) {
        return ofKind(a, kind) && (likes ? information.isLiked(a, userID) : information.isCollected(a, userID));
      });
      for (const DemoInformation::Article* article : page)
        data.push_back(demo::newsRow(*article, information, state, server.url()));
      return demo::envelope(200, "", {{"data", data}});
    });
  }
}

// The publications: the publishing branch's activities, as work information of the demo account,
// each with its review state ("pass": "0" under review, "1" passed, "2" turned down).
void installPublications(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api("Personal/MyPublishList"), [&server, &state, &information](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    base::Value data = base::Value::array();
    if (demo::userOf(*record).id != kDemoUserID) return demo::envelope(200, "", {{"data", data}});
    const auto page = pageAfter(information, r, [](const DemoInformation::Article& a) { return a.channel == "3"; });
    static constexpr const char* kReviews[] = {"1", "0", "2"};
    for (const DemoInformation::Article* article : page) {
      base::Value row = demo::newsRow(*article, information, state, server.url());
      row["pass"] = kReviews[static_cast<size_t>(base::parseInt(article->id)) % std::size(kReviews)];
      data.push_back(std::move(row));
    }
    return demo::envelope(200, "", {{"data", data}});
  });
}

// The branches the user follows, in the fixture's order, paged by the last one's "branch_id".
void installSubscriptions(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api("Personal/MyAttnList"), [&state, &information](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const std::string userID = demo::userOf(*record).id;
    const std::string last = demo::field(r, "last_id");
    bool started = last.empty() || last == "0";
    if (!started && !state.branch("branch_id", last)) return demo::envelope(200, "", {{"data", base::Value::array()}});
    const size_t size = pageSize(r);
    base::Value data = base::Value::array();
    for (const base::Value& branch : state.branches()) {
      const std::string id = base::stringValue(branch, "branch_id");
      if (!started) {
        started = id == last;
        continue;
      }
      if (!information.isFollowing(id, userID)) continue;
      if (data.size() >= size) break;
      const std::string name = base::stringValue(branch, "name");
      data.push_back({{"branch_id", id}, {"unit", profile(*record, "dept")}, {"branch", name},
                      {"is_my", name == profile(*record, "branch") ? "1" : "0"}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });
}

void installDraftsBox(TestServer& server, DemoState& state, DemoActivityDrafts& drafts) {
  server.on(demo::api("Activitybox/List"), [&state, &drafts](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    std::vector<base::Value> rows;
    for (const DemoActivityDrafts::Draft& draft : drafts.list(demo::userOf(*record).id)) {
      rows.push_back({{"id", draft.id}, {"title", draft.title()}, {"img", draft.cover}, {"date", draft.date()},
                      {"type", draft.type}});
    }
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
  });
  server.on(demo::api("Activitybox/DelActBox"), [&state, &drafts](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    if (!drafts.remove(demo::userOf(*record).id, demo::field(r, "id"))) return demo::envelope(404, "草稿不存在");
    return demo::envelope(200, "删除成功");
  });
}

void installFeedback(TestServer& server, DemoState& state) {
  auto box = std::make_shared<FeedbackBox>();
  server.on(demo::api("Feedback/TypeList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value data = base::Value::array();
    for (const FeedbackType& type : kFeedbackTypes) data.push_back({{"id", type.id}, {"name", type.name}});
    return demo::envelope(200, "", {{"data", data}});
  });
  server.on(demo::api("Feedback/Publish"), [&state, box](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const std::string type = demo::field(r, "type");
    const bool known = std::any_of(std::begin(kFeedbackTypes), std::end(kFeedbackTypes),
                                   [&](const FeedbackType& t) { return type == t.id; });
    if (!known) return demo::envelope(400, "请选择反馈类型");
    const std::string content = demo::field(r, "content");
    if (base::trimming(content).empty()) return demo::envelope(400, "请输入反馈意见");
    if (base::utf16Length(content) > kFeedbackLimit) return demo::envelope(400, "反馈意见不能超过400字");
    std::lock_guard lock(box->mutex);
    box->byUser[demo::userOf(*record).id].push_back({type, content});
    return demo::envelope(200, "提交成功");
  });
  // Not a client request: what the user sent, for a demo or a test to look at.
  server.on("/demo/feedback", [&state, box](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    base::Value data = base::Value::array();
    std::lock_guard lock(box->mutex);
    for (const Feedback& feedback : box->byUser[demo::userOf(*record).id])
      data.push_back({{"type", feedback.type}, {"content", feedback.content}});
    return demo::envelope(200, "", {{"data", data}});
  });
}

}  // namespace

void installPersonalListRoutes(TestServer& server, DemoState& state, DemoInformation& information,
                               DemoActivityDrafts& drafts) {
  seed(information, drafts, server.url() + "/files/");
  installNewsRowLists(server, state, information);
  installPublications(server, state, information);
  installSubscriptions(server, state, information);
  installDraftsBox(server, state, drafts);
  installFeedback(server, state);
}

}  // namespace testing_support
