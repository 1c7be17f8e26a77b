// The friend circle of the demo: its categories, the feed paged by the last post's id, likes and
// comments that are kept and come back on the next page.
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

// Registers the friend circle routes. Every handler keeps a pointer to circleRef and references to
// server and state, so all three must outlive the server's handlers. Each handler that reads or
// changes posts or unread comments does so under circle->mutex.
void installInteractionRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circleRef) {
  DemoFriendCircle* circle = &circleRef;

  // One handler answers both spellings of the path, registered below. It needs no circle state, so
  // it takes no lock.
  auto categories = [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", categoryArray()}, {"num", 3}, {"cover", ""}});
  };
  server.on(demo::api("Moments/MomentsType"), categories);
  server.on(demo::api("moments/momentstype"), categories);

  server.on(demo::api("Moments/CommentNoread"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    // Only the number of waiting comments is reported; unlike PollComment, this leaves them
    // waiting.
    const auto& waiting = circle->unreadOf(profile(*user, "id"));
    return demo::envelope(200, "", {{"favicon", ""}, {"num", static_cast<int64_t>(waiting.size())}});
  });

  // The comments waiting for the user; fetching them marks them read.
  server.on(demo::api("Moments/PollComment"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string files = server.url() + "/files/";
    std::lock_guard lock(circle->mutex);
    auto& waiting = circle->unreadOf(profile(*user, "id"));
    // Comment times are made up: each waiting comment is dated 600 seconds earlier than the one
    // before, so three comments read now-600, now-1200 and now-1800.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    base::Value data = base::Value::array();
    int64_t age = 0;
    for (const Message& c : waiting) {
      const Post* post = circle->find(c.mid);
      // A comment whose post is no longer found still appears, with empty img and content.
      data.push_back({{"mid", c.mid}, {"uid", c.uid}, {"cmt_id", c.id}, {"cmt_content", c.content},
                      {"cmt_time", std::to_string(now - (age += 600))}, {"favicon", ""}, {"uname", c.name},
                      {"img", post && !post->pictures.empty() ? files + post->pictures.front() : ""},
                      {"content", post ? post->content : ""}});
    }
    // waiting refers to the circle's own list, so clearing it marks everything just sent as read.
    // A second poll returns an empty data array, and CommentNoread then reports 0.
    waiting.clear();
    return demo::envelope(200, "", {{"data", data}});
  });

  // The modules of the interaction tab: the friend circle with the latest commenter, the
  // questionnaires, mutual help, and one the client does not know.
  server.on(demo::api("App/Inter"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string files = server.url() + "/files/";
    std::lock_guard lock(circle->mutex);
    // Only whether anything is waiting matters here; it decides whether the friend circle module
    // shows last_favicon.
    const bool waiting = !circle->unreadOf(profile(*user, "id")).empty();
    base::Value data = base::Value::array({
        {{"ca", "Moments/List"}, {"code", "1009"}, {"id", "1"}, {"twoicon", files + "shortcut-study.png"},
         {"name", "党员视角"}, {"last_favicon", waiting ? files + "banner-1.jpg" : ""}, {"type", "1"}},
        {{"ca", "Questionnaire/List"}, {"code", 1010}, {"id", "2"}, {"twoicon", files + "shortcut-rules.png"},
         {"name", "问卷调查"}, {"last_favicon", ""}, {"type", "1"}},
        {{"ca", "Help/List"}, {"code", 1017}, {"id", "3"}, {"twoicon", files + "banner-2.jpg"},
         {"name", "互帮互助"}, {"last_favicon", ""}, {"type", "1"}},
        {{"ca", "Vote/List"}, {"code", 1023}, {"id", "4"}, {"twoicon", files + "launch.png"},
         {"name", "在线投票"}, {"last_favicon", ""}, {"type", "1"}},
    });
    return demo::envelope(200, "", {{"data", data}});
  });

  // One member's posts, newest first, after the post "last_id".
  server.on(demo::api("Moments/UserList"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string member = demo::field(r, "user_id");
    const std::string files = server.url() + "/files/";
    std::lock_guard lock(circle->mutex);
    // postPage builds the page from the request with a predicate that keeps only posts whose uid
    // equals user_id. Every row then gets anon "0" on a member's own page.
    base::Value data = postPage(*circle, r, files, profile(*user, "id"), [&](const Post& post) { return post.uid == member; });
    for (auto& row : data) row["anon"] = "0";
    return demo::envelope(200, "", {{"favicon", ""}, {"cover", files + "banner-1.jpg"}, {"data", data}});
  });

  // One category's posts ("type"; none: all), newest first, after the post "last_id".
  server.on(demo::api("Moments/List"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string type = demo::field(r, "type");
    const std::string files = server.url() + "/files/";
    std::lock_guard lock(circle->mutex);
    // An empty type keeps every post; otherwise the post's type must equal the field exactly.
    const base::Value data = postPage(*circle, r, files, profile(*user, "id"),
                                      [&](const Post& post) { return type.empty() || post.type == type; });
    return demo::envelope(200, "", {{"data", data}, {"zan_num_init", 5}, {"comment_num_init", 4}});
  });

  server.on(demo::api("Moments/Praise"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::notFound();
    const std::string uid = profile(*user, "id");
    // The existing like, if any, decides what each type does. Type "1" adds the user at the front
    // of likes only when absent, and type "2" removes the like only when present, so repeating
    // either request changes nothing and still answers success. Any other type answers 400.
    auto mine = std::find_if(post->likes.begin(), post->likes.end(), [&](const Like& l) { return l.uid == uid; });
    const std::string type = demo::field(r, "type");
    if (type == "1") {
      if (mine == post->likes.end()) post->likes.insert(post->likes.begin(), {uid, profile(*user, "name")});
    } else if (type == "2") {
      if (mine != post->likes.end()) post->likes.erase(mine);
    } else {
      return demo::envelope(400, "参数错误");
    }
    return demo::envelope(200, "操作成功");
  });

  server.on(demo::api("Moments/Comment"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string content = demo::field(r, "content");
    // Content made only of spaces, tabs or line breaks is rejected before the lock is taken or the
    // post is looked up.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return demo::envelope(400, "评论内容不能为空");
    std::lock_guard lock(circle->mutex);
    Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::notFound();
    Comment comment;
    // The counter is advanced under the lock, so concurrent comments get distinct ids.
    comment.id = std::to_string(++circle->nextComment);
    comment.uid = profile(*user, "id");
    comment.name = profile(*user, "name");
    comment.content = content;
    const std::string replyTo = demo::field(r, "re_uid");
    if (!replyTo.empty()) {
      // Every earlier comment by re_uid is checked and the last one's name wins. When re_uid has
      // not commented on this post, both reply fields stay empty and the comment is stored as a
      // plain one.
      for (const auto& c : post->comments) {
        if (c.uid == replyTo) comment.replyName = c.name;
      }
      if (!comment.replyName.empty()) comment.replyUid = replyTo;
    }
    post->comments.push_back(comment);
    return demo::envelope(200, "评论成功", {{"id", comment.id}});
  });
}

}  // namespace testing_support
