/*
 * Builds the demo catalogue of articles once, then answers lookups and records what users do to
 * each article. The catalogue lives in a deque under articlesMutex_. The per-article state
 * (comments, likes, collections) and branch follows live in maps under mutex_. stateOf makes an
 * article's state lazily, the first time any method touches it, and seeds fixture comments whose
 * number depends on the article's place in its channel. Like counts, liker lists and comment
 * praises add a fixture part to what users did. articlesMutex_ is taken only by the catalogue
 * readers and publish, none of which takes mutex_.
 */
#include "demo/DemoInformation.h"

#include <algorithm>

namespace testing_support {

namespace {

// Headline ids run from 5000 to 5026; the banners point into this range at 5001 and 5003.
constexpr int kHeadlines = 27;  // channel "1": one full page of 20 and a second of 7
constexpr int kStudyNews = 25;  // channel "2": more than one page of a search's "more" list
// likeCount adds this number to the users' likes, and likers appends that many fixed rows (u1, u2)
// to match it.
constexpr int kBaseLikers = 2;  // members who liked every article before the server started

// Pads the fixture days and minutes: 7 gives "07", 12 stays "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// 12, 9, 6 or 3 comments, so lists show a full first page of comments as well as a short one.
int initialComments(size_t indexInChannel) { return 12 - static_cast<int>(indexInChannel % 4) * 3; }

}  // namespace

// Fills the channels in order, so catalogue order is headlines, then study news, then branch
// activities. publishingBranchID is set only on activities, and the detail page uses it to find
// the publishing branch.
DemoInformation::DemoInformation(const std::string& publishingBranchID) {
  // "要闻": news with an activity every third row.
  for (int n = 0; n < kHeadlines; ++n) {
    Article a;
    a.id = std::to_string(5000 + n);
    // Every third headline is an activity: n = 0, 3, 6 give ids 5000, 5003, 5006. Only 5000 is
    // stuck to the top.
    a.activity = n % 3 == 0;
    a.channel = "1";
    a.title = (a.activity ? "示范活动 " : "示范新闻 ") + a.id;
    // Days cycle from 1 to 5: n = 7 gives 1 + 7 % 5 = 3, so day "03".
    a.date = "2026-01-" + twoDigits(1 + n % 5);
    a.origin = "宣传部";
    a.stick = n == 0;
    if (a.activity) a.branchID = publishingBranchID;
    articles_.push_back(std::move(a));
  }
  // "通知公告": the study news that a search for "学习" or "study" finds; one opens as a web page.
  for (int i = 1; i <= kStudyNews; ++i) {
    Article a;
    a.id = std::to_string(1000 + i);
    a.channel = "2";
    a.title = "学习新闻 第" + std::to_string(i) + "期 Study";
    // For i = 1 to 25 this gives days 02 to 26.
    a.date = "2026-01-" + twoDigits(i % 28 + 1);
    a.origin = "学习办";
    // Only article 1002 carries an outurl, so it opens the fixture web page instead of a detail.
    if (i == 2) a.outurl = "/files/welcome.html";
    articles_.push_back(std::move(a));
  }
  // "支部活动": the branch's activities.
  const std::pair<const char*, const char*> activities[] = {
      {"学习交流活动", "2026-01-03"}, {"志愿服务活动", "2026-01-04"}, {"学习分享会", "2026-01-05"}, {"读书学习活动", "2026-01-06"}};
  for (size_t i = 0; i < std::size(activities); ++i) {
    Article a;
    a.id = std::to_string(2001 + i);
    a.activity = true;
    a.channel = "3";
    a.title = activities[i].first;
    a.date = activities[i].second;
    a.origin = "支部";
    a.branchID = publishingBranchID;
    articles_.push_back(std::move(a));
  }
  banners_ = {{"5001", "banner-1.jpg"}, {"5003", "banner-2.jpg"}};
  shortcuts_ = {{"学习资料", "1", "shortcut-study.png"}, {"党章党规", "2", "shortcut-rules.png"}};
}

// The pointers stay usable after the lock is released, because articles_ only grows at either end,
// which never moves an existing element of a deque.
std::vector<const DemoInformation::Article*> DemoInformation::articles() const {
  std::lock_guard lock(articlesMutex_);
  std::vector<const Article*> all;
  all.reserve(articles_.size());
  for (const Article& a : articles_) all.push_back(&a);
  return all;
}

std::string DemoInformation::publish(Article article) {
  std::lock_guard lock(articlesMutex_);
  // The pre-increment makes the first published id 9001 and the next 9002. push_front puts the
  // article ahead of every catalogue article, so channel() lists it first.
  article.id = std::to_string(9000 + ++published_);
  articles_.push_front(std::move(article));
  return articles_.front().id;
}

const DemoInformation::Article* DemoInformation::article(const std::string& id) const {
  std::lock_guard lock(articlesMutex_);
  auto found = std::find_if(articles_.begin(), articles_.end(), [&](const Article& a) { return a.id == id; });
  return found == articles_.end() ? nullptr : &*found;
}

std::vector<const DemoInformation::Article*> DemoInformation::channel(const std::string& channelID) const {
  std::lock_guard lock(articlesMutex_);
  std::vector<const Article*> rows;
  for (const Article& a : articles_)
    if (a.channel == channelID) rows.push_back(&a);
  return rows;
}

// The caller must hold mutex_. try_emplace inserts an empty state only on first touch, so the
// seeding below runs once per article id.
DemoInformation::ArticleState& DemoInformation::stateOf(const Article& article) {
  auto [it, fresh] = states_.try_emplace(article.id);
  if (fresh) {
    const auto rows = channel(article.channel);
    // The article's place in its own channel picks how many comments are seeded: first 12, second
    // 9, third 6, fourth 3, fifth 12 again.
    const size_t index = static_cast<size_t>(std::find(rows.begin(), rows.end(), &article) - rows.begin());
    for (int n = 0; n < initialComments(index); ++n) {
      Comment comment;
      // Seeded comments start with 0, 1 or 2 praises (n % 3), and n = 1, 5, 9 carry the special
      // mark.
      comment.basePraises = n % 3;
      comment.record = {{"id", article.id + "-c" + std::to_string(n)}, {"uid", "u" + std::to_string(n)},
                        {"name", "党员" + std::to_string(n + 1)}, {"favicon", ""},
                        {"time", "2026-01-04 10:" + twoDigits(n)}, {"comment", "示范评论 " + std::to_string(n + 1)},
                        {"special", n % 4 == 1 ? "1" : ""}};
      it->second.comments.push_back(std::move(comment));
    }
  }
  return it->second;
}

// Storage is oldest first, so the reverse walk answers newest first. Praises add the seeded base
// to the users who liked: comment n = 2 liked by one user shows "3".
std::vector<base::Value> DemoInformation::comments(const Article& article, const std::string& userID) {
  std::lock_guard lock(mutex_);
  const ArticleState& state = stateOf(article);
  std::vector<base::Value> rows;
  for (auto it = state.comments.rbegin(); it != state.comments.rend(); ++it) {
    base::Value row = it->record;
    row["praises"] = std::to_string(it->basePraises + static_cast<int>(it->likedBy.size()));
    row["cmt_praise_stauts"] = it->likedBy.count(userID) ? "1" : "0";
    rows.push_back(std::move(row));
  }
  return rows;
}

size_t DemoInformation::commentCount(const Article& article) {
  std::lock_guard lock(mutex_);
  return stateOf(article).comments.size();
}

std::string DemoInformation::addComment(const Article& article, const User& user, const std::string& text) {
  std::lock_guard lock(mutex_);
  ArticleState& state = stateOf(article);
  // The id continues the seeded numbering: an article seeded with 12 comments gets "-c12" for its
  // first user comment. Nothing here removes comments, so ids do not repeat.
  const std::string id = article.id + "-c" + std::to_string(state.comments.size());
  Comment comment;
  comment.record = {{"id", id}, {"uid", user.id}, {"name", user.name}, {"favicon", ""}, {"time", "刚刚"},
                    {"comment", text}, {"special", ""}};
  state.comments.push_back(std::move(comment));
  return id;
}

bool DemoInformation::toggleCommentLike(const std::string& commentID, const std::string& userID) {
  // A comment's id starts with its article's id.
  const Article* owner = article(commentID.substr(0, commentID.find("-c")));
  if (!owner) return false;
  std::lock_guard lock(mutex_);
  for (Comment& comment : stateOf(*owner).comments) {
    if (base::stringValue(comment.record, "id") != commentID) continue;
    // erase answers 0 only when the user had not liked the comment, and only then is the like
    // inserted, so one call likes and the next unlikes.
    if (!comment.likedBy.erase(userID)) comment.likedBy.insert(userID);
    return true;
  }
  return false;
}

// likedBy is in liking order, so the reverse walk puts the latest liker first.
std::vector<base::Value> DemoInformation::likers(const Article& article, const User& user) {
  std::lock_guard lock(mutex_);
  const ArticleState& state = stateOf(article);
  std::vector<base::Value> rows;
  for (auto it = state.likedBy.rbegin(); it != state.likedBy.rend(); ++it) {
    rows.push_back({{"id", "l-" + it->id}, {"uid", it->id}, {"name", it->name}, {"special", ""}});
  }
  // The user first, as a liker sees the own like at the top.
  std::stable_partition(rows.begin(), rows.end(), [&](const base::Value& row) { return row["uid"] == user.id; });
  // The two fixed base likers always follow the users' rows, matching kBaseLikers in likeCount.
  rows.push_back({{"id", "l1"}, {"uid", "u1"}, {"name", "党员1"}, {"special", "2"}});
  rows.push_back({{"id", "l2"}, {"uid", "u2"}, {"name", "党员2"}, {"special", ""}});
  return rows;
}

size_t DemoInformation::likeCount(const Article& article) {
  std::lock_guard lock(mutex_);
  return kBaseLikers + stateOf(article).likedBy.size();
}

bool DemoInformation::isLiked(const Article& article, const std::string& userID) {
  std::lock_guard lock(mutex_);
  const auto& likedBy = stateOf(article).likedBy;
  return std::any_of(likedBy.begin(), likedBy.end(), [&](const User& u) { return u.id == userID; });
}

void DemoInformation::setLiked(const Article& article, const User& user, bool liked) {
  std::lock_guard lock(mutex_);
  auto& likedBy = stateOf(article).likedBy;
  // Removing first keeps one entry per user and moves a repeated like to the end, where likers()
  // shows it as newest. With liked false the call only removes.
  std::erase_if(likedBy, [&](const User& u) { return u.id == user.id; });
  if (liked) likedBy.push_back(user);
}

bool DemoInformation::isCollected(const Article& article, const std::string& userID) {
  std::lock_guard lock(mutex_);
  return stateOf(article).collectedBy.count(userID) > 0;
}

// erase tells whether the user had collected the article: if so, the call uncollects and answers
// false; otherwise it collects and answers true.
bool DemoInformation::toggleCollected(const Article& article, const std::string& userID) {
  std::lock_guard lock(mutex_);
  auto& collectedBy = stateOf(article).collectedBy;
  if (collectedBy.erase(userID)) return false;
  collectedBy.insert(userID);
  return true;
}

bool DemoInformation::isFollowing(const std::string& branchID, const std::string& userID) {
  std::lock_guard lock(mutex_);
  // find rather than operator[], so asking about a branch does not create its follower set.
  auto it = followers_.find(branchID);
  return it != followers_.end() && it->second.count(userID) > 0;
}

bool DemoInformation::toggleFollowing(const std::string& branchID, const std::string& userID) {
  std::lock_guard lock(mutex_);
  // operator[] creates the branch's set on its first follow.
  auto& followers = followers_[branchID];
  if (followers.erase(userID)) return false;
  followers.insert(userID);
  return true;
}

// A record without a "user" member uses its "username" as both id and name.
DemoInformation::User demo::userOf(const base::Value& record) {
  const base::Value* user = base::member(record, "user");
  if (!user) return {base::stringValue(record, "username"), base::stringValue(record, "username")};
  return {base::stringValue(*user, "id"), base::stringValue(*user, "name")};
}

}  // namespace testing_support
