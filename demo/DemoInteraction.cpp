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

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

struct Like {
  std::string uid;
  std::string name;
};

struct Comment {
  std::string id;
  std::string uid;
  std::string name;
  std::string replyUid;
  std::string replyName;
  std::string content;
};

// A comment on one of the user's posts, waiting to be fetched.
struct Message {
  std::string id;
  std::string uid;
  std::string name;
  std::string content;
  std::string mid;
};

struct Post {
  std::string mid;
  std::string uid;
  std::string name;
  std::string content;
  std::string type;  // category id
  std::vector<std::string> pictures;  // file names under /files/
  std::string video;                  // file name under /files/
  bool longVideo = false;
  std::string location;
  std::string stick = "0";
  std::string accept = "0";
  std::vector<std::string> tags;
  int64_t ageSeconds = 0;
  int browses = 0;
  std::vector<Like> likes;
  std::vector<Comment> comments;
};

const std::vector<std::pair<std::string, std::string>> kCategories = {
    {"3", "学习心得"}, {"5", "支部风采"}, {"7", "互帮互助"}};

class DemoFriendCircle {
 public:
  DemoFriendCircle() { seed(); }

  std::mutex mutex;
  std::vector<Post> posts;  // newest first
  int nextComment = 900;
  // Comments on each user's posts not yet fetched by that user ("Moments/PollComment").
  std::map<std::string, std::vector<Message>> unread;
  std::set<std::string> greeted;

  // A user's first look finds a few comments waiting, on the posts they are shown under.
  std::vector<Message>& unreadOf(const std::string& uid) {
    if (greeted.insert(uid).second) {
      unread[uid] = {{std::to_string(++nextComment), "20002", "李强", "说得好！", "1012"},
                     {std::to_string(++nextComment), "20003", "张伟", "学习了[微笑]", "1010"},
                     {std::to_string(++nextComment), "20005", "陈静", "一起加油", "1004"}};
    }
    return unread[uid];
  }

  Post* find(const std::string& mid) {
    auto it = std::find_if(posts.begin(), posts.end(), [&](const Post& p) { return p.mid == mid; });
    return it == posts.end() ? nullptr : &*it;
  }

 private:
  void seed() {
    const std::vector<Like> people = {{"20001", "王芳"}, {"20002", "李强"}, {"20003", "张伟"}, {"20004", "刘洋"},
                                      {"20005", "陈静"}, {"20006", "杨磊"}, {"20007", "赵敏"}};
    auto post = [&](std::string mid, size_t author, std::string type, std::string content) {
      Post p;
      p.mid = std::move(mid);
      p.uid = people[author].uid;
      p.name = people[author].name;
      p.type = std::move(type);
      p.content = std::move(content);
      p.ageSeconds = static_cast<int64_t>(posts.size()) * 3700 + 30;
      p.browses = static_cast<int>(posts.size()) * 7;
      posts.push_back(p);
      return &posts.back();
    };
    std::string longText;
    for (int i = 1; i <= 12; ++i) {
      longText += "第" + std::to_string(i) + "条体会：坚持学习，联系实际，把理论落实到支部工作的每一个环节。\n";
    }
    Post* p = post("1012", 0, "5", "支部开展主题党日活动，大家一起重温入党誓词。");
    p->pictures = {"banner-1.jpg", "banner-2.jpg", "shortcut-study.png", "shortcut-rules.png", "launch.png",
                   "banner-1.jpg"};
    p->stick = "1";
    p->tags = {"主题党日", "支部风采", "学习"};
    p->likes = {people[1], people[2], people[3], people[4], people[5], people[6]};
    p->comments = {{"801", people[1].uid, people[1].name, "", "", "活动很有意义！"},
                   {"802", people[2].uid, people[2].name, people[1].uid, people[1].name, "是的，收获很多。"},
                   {"803", people[3].uid, people[3].name, "", "", "下次我也参加。"}};
    p = post("1011", 1, "3", longText);
    p->likes = {people[0]};
    p = post("1010", 2, "3", "今天读完了一本好书，分享一页笔记。");
    p->pictures = {"banner-2.jpg"};
    p->location = "市图书馆";
    p->likes = {people[0], people[1], people[3]};
    p->comments = {{"804", people[4].uid, people[4].name, "", "", "为你点赞"},
                   {"805", people[5].uid, people[5].name, "", "", "书名是什么？"},
                   {"807", people[2].uid, people[2].name, people[5].uid, people[5].name, "晚点发给你。"},
                   {"808", people[6].uid, people[6].name, "", "", "我也想看"},
                   {"809", people[0].uid, people[0].name, "", "", "学习了"},
                   {"810", people[1].uid, people[1].name, "", "", "好书推荐"}};
    p = post("1009", 3, "5", "社区志愿服务，短视频记录。");
    p->video = "moment-short.mp4";
    p->comments = {{"806", people[0].uid, people[0].name, "", "", "辛苦了"}};
    p = post("1008", 4, "5", "党课录像，完整版。");
    p->video = "moment-long.mp4";
    p->longVideo = true;
    p = post("1007", 5, "7", "请教：党费计算的基数怎么确定？");
    p->accept = "1";
    p->tags = {"互帮互助", "党费"};
    p = post("1006", 6, "3", "两张学习资料。");
    p->pictures = {"shortcut-study.png", "shortcut-rules.png"};
    p = post("1005", 0, "5", "四张照片组成的一组。");
    p->pictures = {"banner-1.jpg", "banner-2.jpg", "launch.png", "shortcut-study.png"};
    p = post("1004", 1, "3", "简短的一句话。");
    p = post("1003", 2, "7", "九宫格照片墙。");
    p->pictures = {"banner-1.jpg", "banner-2.jpg", "launch.png", "shortcut-study.png", "shortcut-rules.png",
                   "banner-1.jpg", "banner-2.jpg", "launch.png", "shortcut-study.png"};
    p = post("1002", 3, "5", "支部会议在会议室召开。");
    p->location = "党员活动室";
    p = post("1001", 4, "3", "新的一年，继续努力。");
    p = post("1000", 5, "3", "最早的一条动态。");
  }
};

// A field of the signed-in user's profile.
std::string profile(const base::Value& record, const char* key) {
  const base::Value* user = base::member(record, "user");
  return user ? base::stringValue(*user, key) : std::string();
}

base::Value categoryArray() {
  base::Value data = base::Value::array();
  for (const auto& [id, name] : kCategories) data.push_back({{"id", id}, {"name", name}});
  return data;
}

base::Value postJSON(const Post& post, const std::string& files, const std::string& viewer) {
  base::Value images = base::Value::array();
  for (const auto& picture : post.pictures) {
    images.push_back({{"img", files + picture}, {"sets", files + picture}, {"width", "750"}, {"height", "500"}});
  }
  base::Value likes = base::Value::array();
  for (const auto& like : post.likes) likes.push_back({{"uid", like.uid}, {"uname", like.name}});
  base::Value comments = base::Value::array();
  for (const auto& c : post.comments) {
    comments.push_back({{"id", c.id}, {"uid", c.uid}, {"uname", c.name}, {"re_uid", c.replyUid},
                        {"re_uname", c.replyName}, {"content", c.content}, {"accept", "0"}});
  }
  base::Value tags = base::Value::array();
  for (size_t i = 0; i < post.tags.size(); ++i) tags.push_back({{"id", std::to_string(i + 1)}, {"name", post.tags[i]}});
  std::string typeName;
  for (const auto& [id, name] : kCategories) {
    if (id == post.type) typeName = name;
  }
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  return {{"mid", post.mid},
          {"uid", post.uid},
          {"favicon", ""},
          {"uname", post.name},
          {"content", post.content},
          {"img", images},
          {"location", post.location},
          {"longitude", post.location.empty() ? "0" : "116.397"},
          {"latitude", post.location.empty() ? "0" : "39.908"},
          {"time", std::to_string(now - post.ageSeconds)},
          {"browses", std::to_string(post.browses)},
          {"zan", likes},
          {"comment", comments},
          {"type_id", post.type},
          {"type_name", typeName},
          {"anon", "0"},
          {"accept", post.accept},
          {"my_accept", post.uid == viewer ? "1" : "0"},
          {"solution_num", post.accept == "1" ? "1" : "0"},
          {"video", post.video.empty() ? "" : files + post.video},
          {"video_thumb", post.video.empty() ? "" : files + "banner-2.jpg"},
          {"video_type", post.longVideo ? "3" : "1"},
          {"tags", tags},
          {"stick", post.stick},
          {"zan_num", std::to_string(post.likes.size())},
          {"comment_num", std::to_string(post.comments.size())}};
}

// One page of posts, newest first, after the post "last_id" ("0" or none: from the newest), of those
// that pass; "page_size" outside 1...50 reads as 10. The caller holds the circle's lock.
template <class Keep>
base::Value postPage(const DemoFriendCircle& circle, const RecordedRequest& r, const std::string& files,
                     const std::string& viewerID, Keep keep) {
  const std::string last = demo::field(r, "last_id");
  int64_t size = base::intValue(base::Value(demo::field(r, "page_size")));
  if (size < 1 || size > 50) size = 10;
  bool started = last.empty() || last == "0";
  base::Value data = base::Value::array();
  for (const Post& post : circle.posts) {
    if (!started) {
      started = post.mid == last;
      continue;
    }
    if (!keep(post)) continue;
    if (static_cast<int64_t>(data.size()) >= size) break;
    data.push_back(postJSON(post, files, viewerID));
  }
  return data;
}

}  // namespace

void installInteractionRoutes(TestServer& server, DemoState& state) {
  auto circle = std::make_shared<DemoFriendCircle>();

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
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    base::Value data = base::Value::array();
    int64_t age = 0;
    for (const Message& c : waiting) {
      const Post* post = circle->find(c.mid);
      data.push_back({{"mid", c.mid}, {"uid", c.uid}, {"cmt_id", c.id}, {"cmt_content", c.content},
                      {"cmt_time", std::to_string(now - (age += 600))}, {"favicon", ""}, {"uname", c.name},
                      {"img", post && !post->pictures.empty() ? files + post->pictures.front() : ""},
                      {"content", post ? post->content : ""}});
    }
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
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return demo::envelope(400, "评论内容不能为空");
    std::lock_guard lock(circle->mutex);
    Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::notFound();
    Comment comment;
    comment.id = std::to_string(++circle->nextComment);
    comment.uid = profile(*user, "id");
    comment.name = profile(*user, "name");
    comment.content = content;
    const std::string replyTo = demo::field(r, "re_uid");
    if (!replyTo.empty()) {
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
