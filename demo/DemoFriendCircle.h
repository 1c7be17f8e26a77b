#pragma once
// The demo's friend circle, shared by the route files of the feed, the post pages, the publishing and
// the solutions: posts newest first with their likes and comments, the comments waiting for their
// authors, and the JSON a post goes out as. Every route holds `mutex` while it reads or changes it.
#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "demo/DemoRoutes.h"
#include "platform/base/Value.h"

namespace testing_support {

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
  std::vector<std::string> pictures;  // file names under /files/, or upload paths ("/uploads/…")
  std::string video;                  // file name under /files/, or an upload path
  std::string videoThumb;             // the same; none: a fixture picture
  bool longVideo = false;
  std::string location;
  // The place's own coordinate as decimal texts; a place named without one (a city alone) is at 0, 0.
  std::string longitude = "0";
  std::string latitude = "0";
  std::string stick = "0";
  std::string accept = "0";
  std::vector<std::string> tags;
  int64_t ageSeconds = 0;
  int browses = 0;
  std::vector<Like> likes;
  std::vector<Comment> comments;
};

// One part of a solution: the first answer or a supplement. Pictures are addresses below the
// server ("/files/…" fixtures or "/uploads/…" uploads).
struct SolutionEntry {
  std::string content;
  std::vector<std::string> pictures;
  int64_t ageSeconds = 0;
};

struct SolutionLike {
  std::string id;
  std::string uid;
  std::string name;
  int64_t ageSeconds = 0;
};

// A member's solution to a post, with its own likes and comments.
struct Solution {
  std::string sid;
  std::string mid;
  std::string uid;
  std::string name;
  std::string branch;
  std::string unit;
  std::vector<SolutionEntry> entries;
  std::vector<SolutionLike> likes;
  std::vector<Comment> comments;
};

inline const std::vector<std::pair<std::string, std::string>> kCategories = {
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
  // Solutions in the order they were first given; sids and like ids count up.
  std::vector<Solution> solutions;
  int nextSolution = 500;
  int nextSolutionLike = 700;

  // A user's first look finds a few comments waiting, on the posts they are shown under.
  std::vector<Message>& unreadOf(const std::string& uid) {
    if (greeted.insert(uid).second) {
      unread[uid] = {{std::to_string(++nextComment), "20002", "李强", "说得好！", "999"},
                     {std::to_string(++nextComment), "20003", "张伟", "学习了[微笑]", "1010"},
                     {std::to_string(++nextComment), "20005", "陈静", "一起加油", "1004"}};
    }
    return unread[uid];
  }

  Solution* findSolution(const std::string& sid) {
    auto it = std::find_if(solutions.begin(), solutions.end(), [&](const Solution& s) { return s.sid == sid; });
    return it == solutions.end() ? nullptr : &*it;
  }
  size_t solutionCount(const std::string& mid) const {
    return static_cast<size_t>(std::count_if(solutions.begin(), solutions.end(), [&](const Solution& s) { return s.mid == mid; }));
  }
  bool hasSolutionBy(const std::string& mid, const std::string& uid) const {
    return std::any_of(solutions.begin(), solutions.end(), [&](const Solution& s) { return s.mid == mid && s.uid == uid; });
  }

  Post* find(const std::string& mid) {
    auto it = std::find_if(posts.begin(), posts.end(), [&](const Post& p) { return p.mid == mid; });
    return it == posts.end() ? nullptr : &*it;
  }

 private:
  void seed();
};

// A field of the signed-in user's profile ("id", "name", ...).
std::string profile(const base::Value& record, const char* key);
base::Value categoryArray();
// A post as the feed's lists carry it, seen by the user `viewer`; `files` is the file server's
// "/files/" base. Its "solution_num" counts the solutions given to it (with the circle's lock held;
// none given: what the post was seeded with), and "my_accept" says whether the viewer gave one.
base::Value postJSON(const Post& post, const std::string& files, const std::string& viewer);
base::Value postJSON(const DemoFriendCircle& circle, const Post& post, const std::string& files,
                     const std::string& viewer);
// The address of a post's file: a fixture's name under `files`, or an upload's path on the server.
std::string fileAddress(const std::string& files, const std::string& name);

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
    data.push_back(postJSON(circle, post, files, viewerID));
  }
  return data;
}

}  // namespace testing_support
