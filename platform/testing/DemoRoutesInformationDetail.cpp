// The detail page's routes for the demo news ids (5000 + n; every third row, n % 3 == 0, is an
// activity). Likes, collections, follows and comments are kept per item while the server runs.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

namespace {

// The state of one item, created on first use by DetailStore::item and kept for the life of the
// server.
struct DemoItem {
  bool liked = false;
  bool collected = false;
  // Every item starts with two likes from other users, and the like route moves this by one each
  // time the user's own like flips.
  int likes = 2;
  std::vector<base::Value> comments;
  // Records which comment ids the user has liked, keyed by comment id. A missing id counts as not
  // liked.
  std::map<std::string, bool> likedComments;
};

// A single instance is shared by every route below through one shared_ptr. Every read or write of
// items or branchFollowed happens under mutex.
struct DetailStore {
  std::mutex mutex;
  std::map<std::string, DemoItem> items;
  bool branchFollowed = false;  // the one demo branch, "301"

  // Finds or creates the item for id. A new item gets 12 seeded comments with ids "<id>-c0" to
  // "<id>-c11", a praise count of n % 3, and the special mark on n = 1, 5 and 9. Callers must hold
  // mutex. Any id gets an item here, even one isDemoItem rejects. The returned reference stays
  // valid while other items are added, because it points into a std::map.
  DemoItem& item(const std::string& id) {
    auto [it, fresh] = items.try_emplace(id);
    if (fresh) {
      for (int n = 0; n < 12; ++n) {
        it->second.comments.push_back({{"id", id + "-c" + std::to_string(n)}, {"uid", "u" + std::to_string(n)},
                                       {"name", "党员" + std::to_string(n + 1)}, {"favicon", ""},
                                       {"time", "2026-01-04 10:0" + std::to_string(n % 10)},
                                       {"comment", "示范评论 " + std::to_string(n + 1)}, {"special", n % 4 == 1 ? "1" : ""},
                                       {"praises", std::to_string(n % 3)}, {"cmt_praise_stauts", "0"}});
      }
    }
    return it->second;
  }
};

// Accepts only ids of at least four characters, all digits, whose value lies from 5000 to 5099.
// "05000" also passes, since it parses to 5000. The digit check keeps any sign, space or letter
// away from stoll.
bool isDemoItem(const std::string& id) {
  if (id.size() < 4 || id.find_first_not_of("0123456789") != std::string::npos) return false;
  const long long value = std::stoll(id);
  return value >= 5000 && value < 5100;
}

// Item texts go into the page as text, never as markup.
std::string escapeHTML(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

base::Value pageOf(const std::vector<base::Value>& rows, const RecordedRequest& r) {
  // Page numbers start at 1, and page or size values below 1 are raised to 1.
  const int64_t page = std::max<int64_t>(1, base::parseInt(demo::field(r, "page_index")));
  const int64_t size = std::max<int64_t>(1, base::parseInt(demo::field(r, "page_size")));
  base::Value out = base::Value::array();
  // With page 2 and size 5, rows 5 to 9 are copied, or fewer if the list ends first. A page past
  // the end gives an empty array.
  for (int64_t n = (page - 1) * size; n < page * size && n < static_cast<int64_t>(rows.size()); ++n) out.push_back(rows[n]);
  return out;
}

}  // namespace

void installInformationDetailRoutes(TestServer& server, DemoState& state) {
  const std::string prefix = demo::kAPIPrefix;
  // One store for each install, shared by every handler. Likes and comments made through one route
  // therefore show up in the others.
  auto store = std::make_shared<DetailStore>();

  // Builds the detail handler for either kind. The activity flag picks the title word, type "1"
  // and a single picture.
  auto detail = [&state, store](bool activity) {
    return [&state, store, activity](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      const std::string id = demo::field(r, "id");
      // Only ids 5000 to 5099 have a detail reply. The other routes below accept any id and create
      // an item for it.
      if (!isDemoItem(id)) return demo::envelope(404, "内容不存在");
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(id);
      // cmt_num counts the seeded comments plus any posted since. atten_status follows the store's
      // single branch flag, so it is the same for every item.
      base::Value extra = {{"title", "示范" + std::string(activity ? "活动 " : "新闻 ") + id}, {"name", "第一支部"},
                           {"icon", ""}, {"time", "2026-01-04 09:30"}, {"type", activity ? "1" : "0"},
                           {"is_attn", "1"}, {"atten_status", store->branchFollowed ? "1" : "0"}, {"branch_id", "301"},
                           {"cmt_num", std::to_string(item.comments.size())}, {"praise_num", std::to_string(item.likes)},
                           {"praise_status", item.liked ? "1" : "0"}, {"coll_status", item.collected ? "1" : "0"},
                           {"praise_list", 1}, {"video", ""}, {"video_thumb", ""}};
      base::Value pictures = base::Value::array();
      // An activity gets one picture entry with an empty image URL, and news gets none.
      if (activity) pictures.push_back({{"img", ""}});
      extra["imglist"] = pictures;
      return demo::envelope(200, "", extra);
    };
  };
  server.on(prefix + "News/Detail", detail(false));
  server.on(prefix + "Activities/Detail", detail(true));

  for (const char* path : {"News/WebDetail", "Activities/WebDetail"}) {
    server.on(prefix + path, [](const RecordedRequest& r) {
      // This page needs no token. The id is escaped because it comes straight from the query into
      // the markup.
      const std::string id = r.queryValue("id");
      return Reply::text("<html><head><title>详情</title></head><body><h3>" + escapeHTML(id) +
                             "</h3><p>这是示范正文。</p><p>第二段。</p></body></html>",
                         "text/html");
    });
  }

  for (const char* path : {"News/CmtList", "Activities/CmtList"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(demo::field(r, "id"));
      // Comments are stored oldest first, so a reversed copy lists the newest first.
      std::vector<base::Value> rows(item.comments.rbegin(), item.comments.rend());  // newest first
      // Type "2" orders by praise count from high to low. stable_sort keeps the newest first among
      // comments with equal counts.
      if (demo::field(r, "type") == "2") {
        std::stable_sort(rows.begin(), rows.end(), [](const base::Value& a, const base::Value& b) {
          return base::intValue(a, "praises") > base::intValue(b, "praises");
        });
      }
      return demo::envelope(200, "", {{"data", pageOf(rows, r)}});
    });
  }
  for (const char* path : {"News/PraiseList", "Activities/PraiseList"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      const auto user = state.userForToken(demo::field(r, "token"));
      if (!user) return demo::signedOut();
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(demo::field(r, "id"));
      std::vector<base::Value> rows;
      // The signed-in user heads the list only while the item is liked. The two fixed likers
      // always follow, which matches the starting count of 2.
      if (item.liked) rows.push_back({{"id", "l0"}, {"uid", base::stringValue(*user, "id")}, {"name", base::stringValue(*user, "name")}, {"special", ""}});
      rows.push_back({{"id", "l1"}, {"uid", "u1"}, {"name", "党员1"}, {"special", "2"}});
      rows.push_back({{"id", "l2"}, {"uid", "u2"}, {"name", "党员2"}, {"special", ""}});
      return demo::envelope(200, "", {{"data", pageOf(rows, r)}});
    });
  }
  for (const char* path : {"News/CommentNews", "Activities/CommentAct"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      const auto user = state.userForToken(demo::field(r, "token"));
      if (!user) return demo::signedOut();
      const std::string text = demo::field(r, "comment");
      if (text.empty()) return demo::envelope(400, "评论内容不能为空");
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(demo::field(r, "id"));
      // The new id follows the seeded scheme with the next index, so the first comment posted on
      // 5003 becomes "5003-c12". No route removes a comment, so ids stay distinct.
      const std::string id = demo::field(r, "id") + "-c" + std::to_string(item.comments.size());
      item.comments.push_back({{"id", id}, {"uid", base::stringValue(*user, "id")}, {"name", base::stringValue(*user, "name")},
                               {"comment", text}, {"praises", "0"}, {"cmt_praise_stauts", "0"}, {"time", "刚刚"}});
      return demo::envelope(200, "", {{"id", id}});
    });
  }
  for (const char* path : {"News/NewsPraise", "Activities/ActPraise"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(demo::field(r, "id"));
      const bool like = demo::field(r, "status") == "1";
      // The count moves only when the state changes, so sending the same status twice leaves it
      // unchanged. Any status other than "1" means unlike.
      if (like != item.liked) item.likes += like ? 1 : -1;
      item.liked = like;
      return demo::envelope(200, "");
    });
  }
  for (const char* path : {"News/CollNews", "Activities/CollAct"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      std::lock_guard<std::mutex> lock(store->mutex);
      DemoItem& item = store->item(demo::field(r, "id"));
      // Collecting flips on every call, whatever the request says.
      item.collected = !item.collected;
      return demo::envelope(200, "");
    });
  }
  for (const char* path : {"News/CmtPraise", "Activities/CmtPraise"}) {
    server.on(prefix + path, [&state, store](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      const std::string id = demo::field(r, "cmt_id");
      std::lock_guard<std::mutex> lock(store->mutex);
      // Comment ids are searched across every item, so cmt_id alone finds the comment, and the
      // first match wins. Comments exist only for items some route has already touched, so an
      // untouched item's seeded id answers 404.
      for (auto& [key, item] : store->items) {
        for (auto& comment : item.comments) {
          if (base::stringValue(comment, "id") != id) continue;
          // Each call flips the user's like, and the praise count follows. A seeded count of 0
          // goes to 1, then back to 0 on the next call.
          const bool liked = !item.likedComments[id];
          item.likedComments[id] = liked;
          comment["cmt_praise_stauts"] = liked ? "1" : "0";
          comment["praises"] = std::to_string(base::intValue(comment, "praises") + (liked ? 1 : -1));
          return demo::envelope(200, "");
        }
      }
      return demo::envelope(404, "评论不存在");
    });
  }
  server.on(prefix + "Activities/AttentionBranch", [&state, store](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard<std::mutex> lock(store->mutex);
    // This one follow flag stands for the demo branch "301". It flips on each call and shows in
    // the atten_status of every item.
    store->branchFollowed = !store->branchFollowed;
    return demo::envelope(200, "");
  });
}

}  // namespace testing_support
