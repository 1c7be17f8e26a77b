#pragma once
// The information area's demo items, from one catalogue: every news item and activity that the
// channel lists, the banners and the search hand out is an article here, so each id they hand out
// opens. What users do to an article while the server runs (likes, collections, comments, likes of
// comments, follows of its publishing branch) is kept per user; nothing is written to disk.
// Thread-safe: the server's threads share it.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace testing_support {

class DemoState;

class DemoInformation {
 public:
  struct Article {
    std::string id;
    bool activity = false;  // an activity (type 2), else a news item (type 1)
    std::string channel;    // the id of its channel in "App/News"
    std::string title;
    std::string date;
    std::string origin;
    std::string outurl;     // a path of this server that opens instead of the detail page, or ""
    bool stick = false;
    std::string branchID;   // the branch that published an activity, "" for the unit's news
    std::string picture;    // a path of this server shown as the row's picture, or ""
    // A published activity's stored photos and video (paths of this server), shown by its detail.
    std::vector<std::string> photos;
    std::string video;
    std::string videoThumb;
  };
  struct Banner {
    std::string articleID;
    std::string picture;  // a fixture file under /files/
  };
  struct Shortcut {
    std::string title;
    std::string typeID;
    std::string picture;  // a fixture file under /files/
  };
  struct User {
    std::string id;
    std::string name;
  };

  // The activities are published by the branch with this id (a fixture branch).
  explicit DemoInformation(const std::string& publishingBranchID);

  // Every article in catalogue order. Articles may be published while the server runs; the catalogue
  // never drops or moves one, so the pointers stay valid.
  std::vector<const Article*> articles() const;
  const Article* article(const std::string& id) const;
  // A newly published article goes first in its channel; answers its id.
  std::string publish(Article article);
  std::vector<const Article*> channel(const std::string& channelID) const;
  // The banner of channel "1" and the shortcut buttons of channel "2".
  const std::vector<Banner>& banners() const { return banners_; }
  const std::vector<Shortcut>& shortcuts() const { return shortcuts_; }

  // The article's comments, newest first, with the user's like marks.
  std::vector<base::Value> comments(const Article& article, const std::string& userID);
  size_t commentCount(const Article& article);
  // Adds the user's comment; answers its id.
  std::string addComment(const Article& article, const User& user, const std::string& text);
  // Switches the user's like of a comment of any article; false when no article has that comment.
  bool toggleCommentLike(const std::string& commentID, const std::string& userID);

  // The likers, the user first when the user likes it.
  std::vector<base::Value> likers(const Article& article, const User& user);
  size_t likeCount(const Article& article);
  bool isLiked(const Article& article, const std::string& userID);
  void setLiked(const Article& article, const User& user, bool liked);
  bool isCollected(const Article& article, const std::string& userID);
  // Switches the user's collection of the article; answers the new state.
  bool toggleCollected(const Article& article, const std::string& userID);
  bool isFollowing(const std::string& branchID, const std::string& userID);
  // Switches the user's follow of the branch; answers the new state.
  bool toggleFollowing(const std::string& branchID, const std::string& userID);

 private:
  struct Comment {
    base::Value record;
    int basePraises = 0;
    std::set<std::string> likedBy;
  };
  struct ArticleState {
    std::vector<Comment> comments;   // oldest first
    std::vector<User> likedBy;       // in the order they liked it
    std::set<std::string> collectedBy;
  };
  ArticleState& stateOf(const Article& article);  // under mutex_

  // A deque: published articles join at the front while the addresses handed out stay valid.
  std::deque<Article> articles_;
  mutable std::mutex articlesMutex_;
  int published_ = 0;
  std::vector<Banner> banners_;
  std::vector<Shortcut> shortcuts_;

  std::mutex mutex_;
  std::map<std::string, ArticleState> states_;  // by article id, made when first touched
  std::map<std::string, std::set<std::string>> followers_;  // by branch id
};

namespace demo {

// The id and display name of a signed-in user's record (the login name when the record has no user).
DemoInformation::User userOf(const base::Value& record);

// The news-list row of an article, as the channel lists hand it out (serverURL: this server's base).
base::Value newsRow(const DemoInformation::Article& article, DemoInformation& information, const DemoState& state,
                    const std::string& serverURL);

}  // namespace demo

}  // namespace testing_support
