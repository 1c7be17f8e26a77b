// Who liked a friend-circle post ("Moments/Zanlist", newest like first, paged by the last like's id)
// and who solved it ("moments/acceptlist"), read from the one friend circle the feed changes.
#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {
namespace {

// The roles some of the fixture members hold, for the badge beside their names.
std::string roleOf(const std::string& uid) {
  static const std::map<std::string, std::string> roles = {{"20002", "1"}, {"20004", "2"}, {"20006", "3"}};
  const auto found = roles.find(uid);
  return found == roles.end() ? "0" : found->second;
}

}  // namespace

void installFriendCircleLikeRoutes(TestServer& server, DemoState& state, DemoFriendCircle& circleRef) {
  DemoFriendCircle* circle = &circleRef;

  // A like's id is its member's id: one like per member and post.
  server.on(demo::api("Moments/Zanlist"), [&state, circle](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    int64_t size = base::intValue(base::Value(demo::field(r, "page_size")));
    if (size < 1 || size > 50) size = 20;
    const std::string last = demo::field(r, "last_id");
    std::lock_guard lock(circle->mutex);
    const Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::notFound();
    auto from = post->likes.begin();
    if (!last.empty() && last != "0") {
      from = std::find_if(post->likes.begin(), post->likes.end(), [&](const Like& l) { return l.uid == last; });
      // The like the cursor named was taken back: nothing after it can be placed.
      if (from != post->likes.end()) ++from;
    }
    base::Value data = base::Value::array();
    for (auto like = from; like != post->likes.end() && static_cast<int64_t>(data.size()) < size; ++like) {
      data.push_back({{"id", like->uid}, {"favicon", ""}, {"uid", like->uid}, {"uname", like->name}, {"special", roleOf(like->uid)}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  // A solved post lists the members who gave it a solution, each once, in the order they first gave
  // one, with the unit and branch their solution names.
  server.on(demo::api("moments/acceptlist"), [&state, circle](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(circle->mutex);
    const Post* post = circle->find(demo::field(r, "mid"));
    if (!post) return demo::notFound();
    base::Value data = base::Value::array();
    std::set<std::string> listed;
    for (const Solution& solution : circle->solutions) {
      if (solution.mid != post->mid || !listed.insert(solution.uid).second) continue;
      data.push_back({{"uid", solution.uid}, {"uname", solution.name}, {"favicon", ""}, {"unit", solution.unit},
                      {"branch", solution.branch}});
    }
    return demo::envelope(200, "", {{"data", data}});
  });
}

}  // namespace testing_support
