// One friend-circle post in full ("Moments/Detail") and the deletions its page offers: a post or a
// comment goes only at its author's request, and is gone from the feed too.
#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

// A post as its page carries it: its id under "id", every post approved, and the comments and likes
// with the fields the page shows (time, avatar, role).
base::Value detailJSON(const Post& post, const std::string& files, const std::string& viewer) {
  base::Value data = postJSON(post, files, viewer);
  data["id"] = post.mid;
  data["pass"] = "1";
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  int64_t age = static_cast<int64_t>(post.comments.size()) * 300;
  for (auto& comment : data["comment"]) {
    comment["time"] = std::to_string(now - age);
    comment["favicon"] = "";
    comment["special"] = base::stringValue(comment, "uid") == "20003" ? "2" : "";
    age -= 300;
  }
  for (auto& like : data["zan"]) like["favicon"] = "";
  return data;
}

}  // namespace

void installFriendCircleDetailRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circleRef) {
  DemoFriendCircle* circle = &circleRef;

  server.on(demo::api("Moments/Detail"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string files = server.url() + "/files/";
    std::lock_guard lock(circle->mutex);
    const Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::envelope(404, "该帖子已被删除");
    return demo::envelope(200, "", {{"data", detailJSON(*post, files, profile(*user, "id"))}, {"zan_num_init", 5}});
  });

  server.on(demo::api("moments/delete"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const std::string mid = demo::field(r, "mid");
    auto it = std::find_if(circle->posts.begin(), circle->posts.end(), [&](const Post& p) { return p.mid == mid; });
    if (it == circle->posts.end()) return demo::envelope(404, "该帖子已被删除");
    if (it->uid != profile(*user, "id")) return demo::envelope(403, "只能删除自己的帖子");
    circle->posts.erase(it);
    return demo::envelope(200, "删除成功");
  });

  server.on(demo::api("moments/deletecomment"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const std::string id = demo::field(r, "id");
    for (Post& post : circle->posts) {
      auto it = std::find_if(post.comments.begin(), post.comments.end(), [&](const Comment& c) { return c.id == id; });
      if (it == post.comments.end()) continue;
      if (it->uid != profile(*user, "id")) return demo::envelope(403, "只能删除自己的评论");
      post.comments.erase(it);
      return demo::envelope(200, "删除成功");
    }
    return demo::envelope(404, "该评论已被删除");
  });
}

}  // namespace testing_support
