// The solutions members give to friend-circle posts: each post's list of solutions, a solution with
// its entries, author and counts, its likes and comments paged by the last record's id, and the
// creation of a solution or of a supplement to the user's own, whose pictures are the user's uploads.
#include <algorithm>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"

namespace testing_support {

namespace {

// Limits used by createSolution (pictures in one entry) and by createSolution and commentSolution
// (content length, counted in bytes by std::string::size).
constexpr size_t kMaxPictures = 9;
constexpr size_t kMaxContent = 5000;

// "2026-01-05 08:00", some seconds before now.
std::string timeText(int64_t ageSeconds) {
  // Times are shown in UTC to the minute; an age of 0 gives the current minute, 90 the minute a
  // minute and a half ago.
  const std::time_t when = std::time(nullptr) - static_cast<std::time_t>(ageSeconds);
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// The first answer and every supplement of a solution, pictures served from `host`.
base::Value entriesJSON(const Solution& s, const std::string& host) {
  base::Value data = base::Value::array();
  // One element per entry in the order given: index 0 is the first answer and later ones are
  // supplements, each repeating the solution's mid, sid and uid.
  for (const SolutionEntry& entry : s.entries) {
    base::Value images = base::Value::array();
    for (const std::string& picture : entry.pictures) {
      // Stored paths are relative, such as "/uploads/ab.png", so prefixing the server's base URL
      // gives an absolute link; the same link fills img and sets, with a fixed 750 by 500 size.
      const std::string url = host + picture;
      images.push_back({{"img", url}, {"sets", url}, {"width", "750"}, {"height", "500"}});
    }
    data.push_back({{"img", images}, {"content", entry.content}, {"mid", s.mid}, {"sid", s.sid},
                    {"time", timeText(entry.ageSeconds)}, {"uid", s.uid}});
  }
  return data;
}

// The comment's time is `position` minutes before now; callers pass 0 for a fresh comment and the
// distance from the newest comment when listing.
base::Value commentJSON(const Comment& c, size_t position) {
  return {{"id", c.id},         {"uid", c.uid},         {"re_uid", c.replyUid}, {"uname", c.name},
          {"re_uname", c.replyName}, {"content", c.content}, {"time", timeText(static_cast<int64_t>(position) * 60)}};
}

// The records after the one whose id is "last_id" ("0" or none: from the first), at most "size"
// (1 to 50; 10 when absent or out of range).
template <class Record, class Id>
std::vector<const Record*> pageAfter(const std::vector<Record>& records, const RecordedRequest& r, Id id) {
  const std::string last = demo::field(r, "last_id");
  int64_t size = base::intValue(base::Value(demo::field(r, "size")));
  if (size < 1 || size > 50) size = 10;
  // An empty or "0" last_id starts at the first record; otherwise the page starts after the record
  // whose id matches, and an id matching no record yields an empty page.
  bool started = last.empty() || last == "0";
  std::vector<const Record*> page;
  for (const Record& record : records) {
    if (!started) {
      // The matching record itself is skipped by the continue. Example: ids 1 to 5, last_id "2",
      // size 2: records 1 and 2 are passed over, 3 and 4 are taken, and the loop stops at 5.
      started = id(record) == last;
      continue;
    }
    if (static_cast<int64_t>(page.size()) >= size) break;
    page.push_back(&record);
  }
  return page;
}

}  // namespace

void installSolutionRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circleRef) {
  // The handlers capture this pointer and a reference to state, so both must outlive the server's
  // handlers.
  DemoFriendCircle* circle = &circleRef;

  // A post's solutions, first given first: the tab's name is the author's.
  server.on(demo::api("moments/getSolutionList"), [&state, circle](const RecordedRequest& r) {
    // Each handler checks the token before taking circle->mutex; an unknown token answers signed
    // out before any post or solution is looked up.
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const std::string mid = demo::field(r, "mid");
    // A post that does not exist answers not found rather than an empty list.
    if (!circle->find(mid)) return demo::notFound();
    base::Value data = base::Value::array();
    for (const Solution& s : circle->solutions) {
      if (s.mid == mid) data.push_back({{"sid", s.sid}, {"name", s.name}, {"uid", s.uid}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(demo::api("moments/getSolutionInfo"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const Solution* s = circle->findSolution(demo::field(r, "sid"));
    if (!s) return demo::notFound();
    const base::Value data = entriesJSON(*s, server.url());
    const std::string me = profile(*user, "id");
    // is_praise is 1 when the signed-in user's id is among the solution's likes; the like and
    // comment counts go out as text.
    const bool praised = std::any_of(s->likes.begin(), s->likes.end(), [&](const SolutionLike& l) { return l.uid == me; });
    base::Value author{{"uid", s->uid},
                       {"name", s->name},
                       {"favicon", ""},
                       {"branch", s->branch},
                       {"unit", s->unit},
                       {"praises", std::to_string(s->likes.size())},
                       {"comments", std::to_string(s->comments.size())}};
    return demo::envelope(200, "", {{"data", data}, {"author", author}, {"is_praise", praised ? 1 : 0}});
  });

  // What the signed-in user already gave to the post "mid", for the composer's supplement mode.
  server.on(demo::api("moments/getEarlierSolutions"), [&server, &state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string mid = demo::field(r, "mid");
    const std::string me = profile(*user, "id");
    std::lock_guard lock(circle->mutex);
    if (!circle->find(mid)) return demo::notFound();
    // createSolution keeps one solution per user and post, so the first match is the user's only
    // one; with none the answer is an empty array, not an error.
    for (const Solution& s : circle->solutions) {
      if (s.mid == mid && s.uid == me) return demo::envelope(200, "", {{"data", entriesJSON(s, server.url())}});
    }
    return demo::envelope(200, "", {{"data", base::Value::array()}});
  });

  server.on(demo::api("moments/PraiseSolution"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    Solution* s = circle->findSolution(demo::field(r, "sid"));
    if (!s) return demo::notFound();
    const std::string me = profile(*user, "id");
    // A second like from the same user is refused with 400, so each user appears at most once in
    // likes.
    if (std::any_of(s->likes.begin(), s->likes.end(), [&](const SolutionLike& l) { return l.uid == me; })) {
      return demo::envelope(400, "您已经赞过了");
    }
    // The shared counter is incremented before use, so each like takes a number no earlier like
    // took; age 0 shows it as made now.
    s->likes.push_back({std::to_string(++circle->nextSolutionLike), me, profile(*user, "name"), 0});
    return demo::envelope(200, "点赞成功");
  });

  server.on(demo::api("moments/commentSolution"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string content = demo::field(r, "content");
    // Content made only of spaces, tabs and line breaks counts as empty.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return demo::envelope(400, "评论内容不能为空");
    if (content.size() > kMaxContent) return demo::envelope(400, "评论内容太长");
    std::lock_guard lock(circle->mutex);
    Solution* s = circle->findSolution(demo::field(r, "sid"));
    if (!s) return demo::notFound();
    Comment comment;
    comment.id = std::to_string(++circle->nextComment);
    comment.uid = profile(*user, "id");
    comment.name = profile(*user, "name");
    comment.content = content;
    // A reply names a member who commented on this solution, else it is a plain comment.
    const std::string replyTo = demo::field(r, "re_uid");
    // The loop visits every comment, so when the member commented more than once the last
    // comment's name is used; a re_uid matching no commenter leaves a plain comment.
    for (const Comment& c : s->comments) {
      if (!replyTo.empty() && c.uid == replyTo) comment.replyName = c.name;
    }
    // replyUid is set only once a name was found, so both reply fields are filled or both stay
    // empty.
    if (!comment.replyName.empty()) comment.replyUid = replyTo;
    s->comments.push_back(comment);
    return demo::envelope(200, "评论成功", {{"data", commentJSON(comment, 0)}});
  });

  server.on(demo::api("moments/getMoreComments"), [&state, circle](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const Solution* s = circle->findSolution(demo::field(r, "sid"));
    if (!s) return demo::notFound();
    base::Value data = base::Value::array();
    for (const Comment* c : pageAfter(s->comments, r, [](const Comment& c) { return c.id; })) {
      // Position is the distance from the newest comment: with five comments the newest shows as
      // now and the oldest as four minutes ago.
      data.push_back(commentJSON(*c, static_cast<size_t>(&s->comments.back() - c)));
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(demo::api("moments/getMorePraises"), [&state, circle](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const Solution* s = circle->findSolution(demo::field(r, "sid"));
    if (!s) return demo::notFound();
    base::Value data = base::Value::array();
    // Likes page the same way as comments, keyed by the like's id.
    for (const SolutionLike* l : pageAfter(s->likes, r, [](const SolutionLike& l) { return l.id; })) {
      data.push_back({{"id", l->id}, {"uid", l->uid}, {"uname", l->name}, {"time", timeText(l->ageSeconds)}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  // A first solution, or a supplement to the user's own solution to the post. "img" holds the
  // stored paths of the user's uploads joined by ";" (with "img_type" "1").
  server.on(demo::api("moments/createSolution"), [&state, circle](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string content = demo::field(r, "content");
    if (content.empty()) return demo::envelope(400, "内容不能为空");
    if (content.size() > kMaxContent) return demo::envelope(400, "内容太长");
    std::vector<std::string> pictures;
    for (const std::string& path : base::split(demo::field(r, "img"), ";")) {
      if (path.empty()) continue;
      const std::string prefix = "/uploads/";
      // rfind at 0 tests the prefix: "/uploads/ab.png" gives "ab.png", and any other path gives an
      // empty name and is refused.
      const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : std::string();
      // Only the demo's own uploads are pictures; no other path is ever served from here.
      if (name.empty() || name.find_first_of("/\\") != std::string::npos || !state.uploadName(name)) {
        return demo::envelope(400, "图片不存在");
      }
      pictures.push_back(path);
    }
    // The count is checked after every path was vetted, so an unknown path answers first even when
    // there are too many.
    if (pictures.size() > kMaxPictures) return demo::envelope(400, "最多上传9张图片");
    std::lock_guard lock(circle->mutex);
    const std::string mid = demo::field(r, "mid");
    if (!circle->find(mid)) return demo::notFound();
    const std::string me = profile(*user, "id");
    auto own = std::find_if(circle->solutions.begin(), circle->solutions.end(),
                            [&](const Solution& s) { return s.mid == mid && s.uid == me; });
    if (own == circle->solutions.end()) {
      Solution s;
      s.sid = std::to_string(++circle->nextSolution);
      s.mid = mid;
      s.uid = me;
      s.name = profile(*user, "name");
      s.branch = profile(*user, "branch");
      s.unit = profile(*user, "dept");
      circle->solutions.push_back(std::move(s));
      // push_back may reallocate the vector, so the iterator is taken again from the new end.
      own = circle->solutions.end() - 1;
    }
    own->entries.push_back({content, std::move(pictures), 0});
    // A solution with one entry was just created and gets the first message, a longer one the
    // supplement message; either way sid names the solution.
    return demo::envelope(200, own->entries.size() == 1 ? "方案提交成功" : "补充提交成功", {{"sid", own->sid}});
  });
}

}  // namespace testing_support
