// The notice board: the inbox and the outbox at the notice tool's path ("Notice/List", paged by
// "last_id"), each notice's page ("Notice/NoticeDetail", a GET with "token" and "nid"; opening it
// marks the notice read for that user and lowers the user's "notice_noread", which the hub and the
// unread poll report), its attachments ("Notice/NoticeAffix"), who has read it
// ("Prepare/NoticeReadingSelected", "Notice/Reading") and the reminder to those who have not
// ("Notice/Remind"). "/demo/pushes" (not a client request) answers the push payloads the demo would
// send, each naming an inbox notice.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// One fixed notice of the board. An outbox notice (one the demo user published) always counts as
// read. withAttachments decides whether "Notice/NoticeAffix" answers the shared attachment list or
// an empty array.
struct Notice {
  std::string id;
  std::string typeName;
  std::string title;
  int64_t time;  // seconds since 1970
  int type;      // 1 or 2: the row marker's colour
  std::string publisher;
  bool outbox;
  bool withAttachments;
};

// The account that publishes the inbox's notices, and the demo user's own id (users.json).
constexpr const char* kOfficeID = "10002";
// Publisher of the two outbox notices, 7101 and 7102.
constexpr const char* kDemoUserID = "10001";
constexpr int64_t kNewest = 1767571200;  // 2026-01-05 00:00 UTC
// Counts positions in notices_, not ids. Because makeNotices puts the inbox first, the notices at
// indexes 0 to 4 (7001 to 7005) start unread for every user until markRead records them.
constexpr size_t kInitiallyUnread = 5;
// Size of the fixed roster that "Notice/Reading" and "Notice/Remind" walk. Members get uids 20001
// to 20030.
constexpr size_t kMembers = 30;

// The vector's order is the list order and also decides the initial read state, so inserting an
// entry shifts both. The inbox runs newest first and the outbox is appended last.
std::vector<Notice> makeNotices() {
  std::vector<Notice> notices = {
      {"7001", "通知公告", "关于开展主题党日活动的通知", kNewest, 1, kOfficeID, false, true},
      {"7002", "会议通知", "支部委员会会议通知", kNewest - 86400, 2, kOfficeID, false, false},
      {"7003", "学习提醒", "本周学习安排", kNewest - 2 * 86400, 1, kOfficeID, false, false},
  };
  const char* types[] = {"通知公告", "会议通知", "学习提醒"};
  // For example, i = 5 gives id "7005", types[2], row type 1 (odd i), a time five days before
  // kNewest and no attachments. Only i == 4 (notice 7004) has attachments.
  for (int i = 4; i <= 23; ++i) {
    notices.push_back({std::to_string(7000 + i), types[i % 3], "第" + std::to_string(i) + "期党员学习通知",
                       kNewest - i * 86400, i % 2 == 0 ? 2 : 1, kOfficeID, false, i == 4});
  }
  // Outbox entries sit after every inbox entry, so their index never counts: isReadLocked returns
  // true for them first.
  notices.push_back({"7101", "通知公告", "关于报送年度工作总结的通知", kNewest - 3600, 1, kDemoUserID, true, false});
  notices.push_back({"7102", "会议通知", "党员大会会议通知", kNewest - 7200, 2, kDemoUserID, true, false});
  return notices;
}

// The family name cycles every member and the given name every ten members, so the 30 roster
// members each get a distinct pair. For example, i = 13 takes family[3] and given[1].
std::string memberName(size_t i) {
  static const char* family[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
  static const char* given[] = {"建国", "红梅", "志强"};
  return std::string(family[i % 10]) + given[i / 10 % 3];
}

// Even roster indexes go to the first branch and odd ones to the second.
std::string memberUnit(size_t i) { return i % 2 == 0 ? "第一党支部" : "第二党支部"; }

class NoticeBoard {
 public:
  // notices_ is const after construction, so pointers from notice() and the reference from
  // notices() stay valid for the board's life. Only read_ changes, under mutex_.
  NoticeBoard() : notices_(makeNotices()) {}

  // Linear search by id. Returns nullptr for an unknown or empty id, which each route turns into
  // its not-found reply.
  const Notice* notice(const std::string& id) const {
    auto found = std::find_if(notices_.begin(), notices_.end(), [&](const Notice& n) { return n.id == id; });
    return found == notices_.end() ? nullptr : &*found;
  }
  const std::vector<Notice>& notices() const { return notices_; }

  // Takes the lock because isReadLocked may insert into read_.
  bool isRead(const std::string& user, const Notice& notice) {
    std::lock_guard lock(mutex_);
    return isReadLocked(user, notice);
  }
  // Marks the notice read for the user; answers the user's unread inbox count after it.
  int64_t markRead(const std::string& user, const Notice& notice) {
    std::lock_guard lock(mutex_);
    read_[user].insert(notice.id);
    int64_t unread = 0;
    for (const Notice& n : notices_) unread += !n.outbox && !isReadLocked(user, n);
    return unread;
  }
  // Whether the roster member has read the notice: a fixed two in three.
  bool memberHasRead(size_t member, const Notice& notice) const {
    return (member + std::stoul(notice.id)) % 3 != 0;
  }

 private:
  // Non-const because read_[user] inserts an empty set for a user not seen before. The caller must
  // hold mutex_.
  bool isReadLocked(const std::string& user, const Notice& notice) {
    if (notice.outbox) return true;
    if (read_[user].count(notice.id)) return true;
    // The index comes from the element's address, so notice must be an element of notices_, as
    // pointers from notice() and notices() are.
    const size_t index = static_cast<size_t>(&notice - notices_.data());
    return index >= kInitiallyUnread;
  }

  const std::vector<Notice> notices_;
  std::mutex mutex_;
  // Keyed by username. Each value holds the ids of the notices that user opened on the detail
  // page.
  std::map<std::string, std::set<std::string>> read_;
};

// "ca" points the client at the detail page. The time goes out as a decimal string of seconds and
// "browsed" as "1"/"0".
base::Value row(const Notice& notice, bool read, const std::string& iconURL) {
  return {{"ca", "Notice/NoticeDetail"}, {"id", notice.id},     {"twoicon", iconURL},
          {"title", notice.title},       {"type_name", notice.typeName}, {"time", std::to_string(notice.time)},
          {"browsed", read ? "1" : "0"}, {"type", notice.type}, {"createby", notice.publisher}};
}

// "page_size" from 1 to 100; 20 when absent or out of range.
size_t pageSize(const RecordedRequest& r) {
  const std::string text = demo::field(r, "page_size");
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 20;
  const size_t size = std::stoul(text);
  return size >= 1 && size <= 100 ? size : 20;
}

}  // namespace

void installNoticeRoutes(TestServer& server, DemoState& state) {
  auto board = std::make_shared<NoticeBoard>();

  // Answers the first three inbox notices in list order (7001, 7002, 7003). Later entries are
  // skipped once three are collected.
  server.on("/demo/pushes", [board](const RecordedRequest&) {
    base::Value pushes = base::Value::array();
    for (const Notice& notice : board->notices()) {
      if (notice.outbox || pushes.size() == 3) continue;
      pushes.push_back({{"aps", {{"alert", notice.title}, {"badge", 1}}},
                        {"notificationType", "notice"},
                        {"notificationID", notice.id},
                        {"typeName", notice.typeName},
                        {"createby", notice.publisher}});
    }
    return demo::envelope(200, "", {{"data", pushes}});
  });

  // server and state are captured by reference, so both must outlive the registered handlers. The
  // shared_ptr keeps the board alive with them.
  server.on(demo::api("Notice/List"), [&server, &state, board](const RecordedRequest& r) {
    const std::string token = demo::field(r, "token");
    const auto user = state.usernameForToken(token);
    if (!user) return demo::signedOut();
    const std::string box = demo::field(r, "type");
    if (box != "1" && box != "2") return demo::envelope(400, "信箱类型不正确");
    const bool outbox = box == "2";
    const std::string lastID = demo::field(r, "last_id");
    const size_t size = pageSize(r);
    const std::string icon = server.url() + "/files/icon-rules.png";
    base::Value data = base::Value::array();
    // Cursor paging: rows start after the notice whose id is last_id. An id not in the chosen box
    // never sets started, so the page comes back empty. For example, last_id "7020" yields 7021 to
    // 7023.
    bool started = lastID.empty() || lastID == "0";
    for (const Notice& notice : board->notices()) {
      if (notice.outbox != outbox) continue;
      if (!started) {
        started = notice.id == lastID;
        continue;
      }
      // Checked before pushing, so a page holds at most size rows and stops early only when the
      // box runs out.
      if (data.size() == size) break;
      data.push_back(row(notice, board->isRead(*user, notice), icon));
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  // A GET page, so nid and token come from the query string, not the form.
  server.on(demo::api("Notice/NoticeDetail"), [&state, board](const RecordedRequest& r) {
    const Notice* notice = board->notice(r.queryValue("nid"));
    // An unknown nid answers a 404 HTML page.
    if (!notice) return Reply::text("<html><body><p>通知不存在</p></body></html>", "text/html; charset=utf-8", 404);
    const std::string token = r.queryValue("token");
    // Without a valid token the page is still served, but nothing is marked read and no count
    // changes.
    if (const auto user = state.usernameForToken(token)) {
      state.setUserCount(token, "notice_noread", board->markRead(*user, *notice));
    }
    // Escaped once and used twice, in the head title and in the heading.
    const std::string title = demo::escapeHTML(notice->title);
    return Reply::text("<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h3>" + title +
                           "</h3><p>" + demo::escapeHTML(notice->typeName) +
                           "</p><p>请各支部按时参加，并做好记录。</p></body></html>",
                       "text/html; charset=utf-8");
  });

  server.on(demo::api("Notice/NoticeAffix"), [&server, &state, board](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const Notice* notice = board->notice(demo::field(r, "nid"));
    if (!notice) return demo::notFound();
    // Of the fixture notices, only 7001 and 7004 return attachments.
    return demo::envelope(200, "", {{"data", notice->withAttachments ? demo::attachmentList(server.url())
                                                                     : base::Value::array()}});
  });

  server.on(demo::api("Prepare/NoticeReadingSelected"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value data = base::Value::array();
    // The two filter ids match the "type" values that "Notice/Reading" accepts: 1 for readers, 2
    // for non-readers.
    data.push_back({{"id", "1"}, {"name", "已读人员"}, {"type", "1"}, {"ca", ""}});
    data.push_back({{"id", "2"}, {"name", "未读人员"}, {"type", "2"}, {"ca", ""}});
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(demo::api("Notice/Reading"), [&state, board](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const Notice* notice = board->notice(demo::field(r, "id"));
    if (!notice) return demo::notFound();
    const std::string type = demo::field(r, "type");
    if (type != "1" && type != "2") return demo::envelope(400, "阅读类型不正确");
    std::vector<base::Value> rows;
    for (size_t i = 0; i < kMembers; ++i) {
      const bool read = board->memberHasRead(i, *notice);
      // Keeps readers for type "1" and non-readers for type "2", so each notice lists 20 or 10
      // members before pageOf cuts the page.
      if (read != (type == "1")) continue;
      const std::string uid = std::to_string(20001 + i);
      rows.push_back({{"id", uid},
                      {"uid", uid},
                      {"name", memberName(i)},
                      {"uname", memberName(i)},
                      {"unit", memberUnit(i)},
                      {"branch", memberUnit(i)},
                      {"is_read", read ? "1" : "0"}});
    }
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
  });

  // Type "1" is worded as a push and "2" as a text message. The count comes from memberHasRead and
  // so is 10 for every notice.
  server.on(demo::api("Notice/Remind"), [&state, board](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const Notice* notice = board->notice(demo::field(r, "id"));
    if (!notice) return demo::notFound();
    const std::string type = demo::field(r, "type");
    if (type != "1" && type != "2") return demo::envelope(400, "提醒方式不正确");
    size_t unread = 0;
    for (size_t i = 0; i < kMembers; ++i) unread += !board->memberHasRead(i, *notice);
    return demo::envelope(200, (type == "1" ? "已向" : "已短信提醒") + std::to_string(unread) + "位未读人员" +
                                   (type == "1" ? "推送消息" : ""));
  });
}

}  // namespace testing_support
