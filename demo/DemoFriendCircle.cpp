/*
 * Seeds the demo friend circle with fixed posts, two solutions and the demo account's own post,
 * and turns a post into the JSON the feed sends. seed() runs once from the constructor and appends
 * posts in order, each later one 3700 seconds older. postJSON reports a post's time as the current
 * clock minus that age, so shown times move with the wall clock. The circle overload starts from
 * the plain JSON and overrides the solution fields from the circle's solutions, so its caller must
 * hold the circle's lock. fileAddress joins fixture names onto the files base and upload paths
 * onto the server's root.
 */
#include "demo/DemoFriendCircle.h"

#include <ctime>

namespace testing_support {

void DemoFriendCircle::seed() {
  const std::vector<Like> people = {{"20001", "王芳"}, {"20002", "李强"}, {"20003", "张伟"}, {"20004", "刘洋"},
                                      {"20005", "陈静"}, {"20006", "杨磊"}, {"20007", "赵敏"}};
  // Age and browses grow with the post's index: the third post (index 2) is 7430 seconds old with
  // 14 browses. The returned pointer is valid only until the next push_back, so each one is used
  // before post() is called again.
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
  // Twelve numbered lines make a post long enough to need folding.
  std::string longText;
  for (int i = 1; i <= 12; ++i) {
    longText += "第" + std::to_string(i) + "条体会：坚持学习，联系实际，把理论落实到支部工作的每一个环节。\n";
  }
  // Mids count down as posts are appended, which keeps `posts` newest first; this post is stuck
  // and has a repeated picture.
  Post* p = post("1012", 0, "5", "支部开展主题党日活动，大家一起重温入党誓词。");
  p->pictures = {"banner-1.jpg", "banner-2.jpg", "shortcut-study.png", "shortcut-rules.png", "launch.png",
                 "banner-1.jpg"};
  p->stick = "1";
  p->tags = {"主题党日", "支部风采", "学习"};
  p->likes = {people[1], people[2], people[3], people[4], people[5], people[6]};
  // Empty reply fields mark a top-level comment; comment 802 answers people[1].
  p->comments = {{"801", people[1].uid, people[1].name, "", "", "活动很有意义！"},
                 {"802", people[2].uid, people[2].name, people[1].uid, people[1].name, "是的，收获很多。"},
                 {"803", people[3].uid, people[3].name, "", "", "下次我也参加。"}};
  p = post("1011", 1, "3", longText);
  p->likes = {people[0]};
  p = post("1010", 2, "3", "今天读完了一本好书，分享一页笔记。");
  p->pictures = {"banner-2.jpg"};
  p->location = "市图书馆";
  // These coordinates are sent only because a location is set; postJSON sends "0" for posts
  // without one.
  p->longitude = "116.3973";
  p->latitude = "39.9085";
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
  // postJSON turns this flag into video_type "3"; short videos send "1".
  p->longVideo = true;
  // The solutions seeded below attach to this post through its mid "1007".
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
  p->longitude = "116.4017";
  p->latitude = "39.9142";
  p = post("1001", 4, "3", "新的一年，继续努力。");
  p = post("1000", 5, "3", "最早的一条动态。");

  // Two members answered the question on party dues; the first answer has a supplement and more
  // comments than one page holds.
  Solution first;
  // Pre-increment gives sids 501 and 502, like ids 701 to 703, and comment ids 901 to 912;
  // unreadOf later continues the same comment counter.
  first.sid = std::to_string(++nextSolution);
  first.mid = "1007";
  first.uid = people[0].uid;
  first.name = people[0].name;
  first.branch = "第二党支部";
  first.unit = "演示单位机关党委第二党支部";
  first.entries = {{"党费以每月工资收入扣除个人所得税和社会保险后的部分为基数，按比例交纳。",
                    {"/files/banner-1.jpg", "/files/banner-2.jpg"}, 7200},
                   {"补充：基数每年核定一次，年中工资变动不再调整。", {}, 3600}};
  first.likes = {{std::to_string(++nextSolutionLike), people[1].uid, people[1].name, 3000},
                 {std::to_string(++nextSolutionLike), people[2].uid, people[2].name, 2400}};
  for (int i = 1; i <= 12; ++i) {
    // i % 7 cycles the authors: i = 1 picks people[1] and i = 7 picks people[0].
    const Like& who = people[static_cast<size_t>(i) % people.size()];
    first.comments.push_back({std::to_string(++nextComment), who.uid, who.name, "", "", "第" + std::to_string(i) + "条评论"});
  }
  solutions.push_back(first);
  Solution second;
  second.sid = std::to_string(++nextSolution);
  second.mid = "1007";
  second.uid = people[1].uid;
  second.name = people[1].name;
  second.branch = "第一党支部";
  second.unit = "演示单位";
  second.entries = {{"可以向支部组织委员核对自己的交纳基数。", {"/files/shortcut-study.png"}, 1800}};
  second.likes = {{std::to_string(++nextSolutionLike), people[0].uid, people[0].name, 1200}};
  solutions.push_back(second);
  // The demo account's own post, which its author may delete.
  Post own;
  own.mid = "999";
  own.uid = "10001";
  own.name = "演示用户";
  own.type = "3";
  own.content = "演示用户的第一条动态。";
  // Appended last at index 12, this post is 44430 seconds old, the oldest in the feed.
  own.ageSeconds = static_cast<int64_t>(posts.size()) * 3700 + 30;
  own.comments = {{"811", people[1].uid, people[1].name, "", "", "欢迎加入！"}};
  posts.push_back(own);
}

// A field of the signed-in user's profile.
std::string profile(const base::Value& record, const char* key) {
  // A record without "user" gives an empty text.
  const base::Value* user = base::member(record, "user");
  return user ? base::stringValue(*user, key) : std::string();
}

base::Value categoryArray() {
  base::Value data = base::Value::array();
  for (const auto& [id, name] : kCategories) data.push_back({{"id", id}, {"name", name}});
  return data;
}

std::string fileAddress(const std::string& files, const std::string& name) {
  constexpr std::string_view folder = "/files/";
  if (name.empty() || name.front() != '/') return files + name;
  // A path on this server (an upload): the server's address before the fixtures' folder.
  const bool underFiles = files.size() >= folder.size() && files.compare(files.size() - folder.size(), folder.size(), folder) == 0;
  return (underFiles ? files.substr(0, files.size() - folder.size()) : files) + name;
}

base::Value postJSON(const Post& post, const std::string& files, const std::string& viewer) {
  base::Value images = base::Value::array();
  for (const auto& picture : post.pictures) {
    const std::string address = fileAddress(files, picture);
    // Every picture reports 750 by 500, whatever its real size.
    images.push_back({{"img", address}, {"sets", address}, {"width", "750"}, {"height", "500"}});
  }
  base::Value likes = base::Value::array();
  for (const auto& like : post.likes) likes.push_back({{"uid", like.uid}, {"uname", like.name}});
  base::Value comments = base::Value::array();
  for (const auto& c : post.comments) {
    comments.push_back({{"id", c.id}, {"uid", c.uid}, {"uname", c.name}, {"re_uid", c.replyUid},
                        {"re_uname", c.replyName}, {"content", c.content}, {"accept", "0"}});
  }
  base::Value tags = base::Value::array();
  // Tag ids are the tags' 1-based positions within this post.
  for (size_t i = 0; i < post.tags.size(); ++i) tags.push_back({{"id", std::to_string(i + 1)}, {"name", post.tags[i]}});
  std::string typeName;
  // A type missing from kCategories leaves type_name empty.
  for (const auto& [id, name] : kCategories) {
    if (id == post.type) typeName = name;
  }
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // Without circle data, solution_num is "1" exactly when the post's accept flag is "1", and a
  // video without its own thumbnail uses banner-2.jpg.
  return {{"mid", post.mid},
          {"uid", post.uid},
          {"favicon", ""},
          {"uname", post.name},
          {"content", post.content},
          {"img", images},
          {"location", post.location},
          {"longitude", post.location.empty() ? "0" : post.longitude},
          {"latitude", post.location.empty() ? "0" : post.latitude},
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
          {"video", post.video.empty() ? "" : fileAddress(files, post.video)},
          {"video_thumb", post.video.empty() ? "" : fileAddress(files, post.videoThumb.empty() ? "banner-2.jpg" : post.videoThumb)},
          {"video_type", post.longVideo ? "3" : "1"},
          {"tags", tags},
          {"stick", post.stick},
          {"zan_num", std::to_string(post.likes.size())},
          {"comment_num", std::to_string(post.comments.size())}};
}

base::Value postJSON(const DemoFriendCircle& circle, const Post& post, const std::string& files,
                     const std::string& viewer) {
  base::Value json = postJSON(post, files, viewer);
  // Only a post with solutions gets these overrides; post 1007 with two seeded solutions sends
  // solution_num "2".
  if (const size_t given = circle.solutionCount(post.mid); given > 0) {
    json["accept"] = "1";
    json["solution_num"] = std::to_string(given);
  }
  // Always recomputed, which replaces the plain JSON's author check; for viewer "20001" on post
  // 1007 it is "1".
  json["my_accept"] = circle.hasSolutionBy(post.mid, viewer) ? "1" : "0";
  return json;
}

}  // namespace testing_support
