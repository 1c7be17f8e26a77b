// The detail page's routes for the information articles: the detail and the web page answer an
// article of their kind (News/ a news item, Activities/ an activity), as the lists handed it out;
// comments, likes and collections answer any article; an id that no list hands out is not found.
#include <algorithm>
#include <string>
#include <vector>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// The article of the request's "id", or none.
const DemoInformation::Article* articleOf(const DemoInformation& information, const RecordedRequest& r) {
  return information.article(demo::field(r, "id"));
}

}  // namespace

// The handlers hold state and information by reference, so both must outlive the server's routes.
void installInformationDetailRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  const std::string pictures = server.url() + "/files/";

  // Makes one handler per kind, with the flag captured by value. An article whose activity flag
  // differs is not found, so a news id sent to Activities/Detail fails.
  auto detail = [&state, &information, pictures, serverURL = server.url()](bool activity) {
    return [&state, &information, pictures, serverURL, activity](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article || article->activity != activity) return demo::notFound();
      const DemoInformation::User user = demo::userOf(*record);
      // When the article's branchID names a known branch, the header shows that branch's name and
      // follow state; otherwise it shows the article's origin and type "0".
      const base::Value* branch = state.branch("branch_id", article->branchID);
      const std::string branchID = branch ? base::stringValue(*branch, "branch_id") : "";
      // Counts include the fixture part: a fresh article shows praise_num "2" from the base likers
      // and a cmt_num of its seeded comments. Video paths are made absolute with the server URL.
      base::Value extra = {
          {"title", article->title},
          {"name", branch ? base::stringValue(*branch, "name") : article->origin},
          {"icon", ""},
          {"time", article->date + " 09:30"},
          {"type", branch ? "1" : "0"},  // "1": published by a branch, whose home the header opens
          {"is_attn", branch ? "1" : "0"},
          {"atten_status", branch && information.isFollowing(branchID, user.id) ? "1" : "0"},
          {"branch_id", branchID},
          {"cmt_num", std::to_string(information.commentCount(*article))},
          {"praise_num", std::to_string(information.likeCount(*article))},
          {"praise_status", information.isLiked(*article, user.id) ? "1" : "0"},
          {"coll_status", information.isCollected(*article, user.id) ? "1" : "0"},
          {"praise_list", 1},
          {"video", article->video.empty() ? "" : serverURL + article->video},
          {"video_thumb", article->videoThumb.empty() ? "" : serverURL + article->videoThumb}};
      base::Value imageList = base::Value::array();
      // A published activity shows its own photos; the catalogue's activities a fixture picture.
      for (const std::string& photo : article->photos) imageList.push_back({{"img", serverURL + photo}});
      // Only an activity with neither photos nor a video gets the fixture picture, so a published
      // activity with only a video shows an empty list.
      if (activity && article->photos.empty() && article->video.empty()) {
        imageList.push_back({{"img", pictures + "banner-2.jpg"}});
      }
      extra["imglist"] = imageList;
      return demo::envelope(200, "", extra);
    };
  };
  server.on(demo::api("News/Detail"), detail(false));
  server.on(demo::api("Activities/Detail"), detail(true));

  // The web pages read "id" from the query string rather than the form and check no token. The
  // title and byline are HTML-escaped before they go into the page.
  for (const auto& [path, activity] : {std::pair{"News/WebDetail", false}, std::pair{"Activities/WebDetail", true}}) {
    server.on(demo::api(path), [&information, activity](const RecordedRequest& r) {
      const DemoInformation::Article* article = information.article(r.queryValue("id"));
      if (!article || article->activity != activity) {
        // An unknown id, or an article of the other kind, answers a small HTML page with status
        // 404.
        return Reply::text("<html><body><p>内容不存在</p></body></html>", "text/html; charset=utf-8", 404);
      }
      return Reply::text("<html><head><meta charset=\"utf-8\"><title>" + demo::escapeHTML(article->title) +
                             "</title></head><body><h3>" + demo::escapeHTML(article->title) + "</h3><p>" +
                             demo::escapeHTML(article->origin + " " + article->date) +
                             "</p><p>这是示范正文。</p><p>第二段。</p></body></html>",
                         "text/html; charset=utf-8");
    });
  }

  // Both list routes share one handler, which does not check the article's kind.
  for (const char* path : {"News/CmtList", "Activities/CmtList"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article) return demo::notFound();
      std::vector<base::Value> rows = information.comments(*article, demo::userOf(*record).id);  // newest first
      // Type "2" orders by praise count. stable_sort keeps newest first among equals: praises 1,
      // 3, 1 (newest first) become 3, 1, 1, with the two 1s in their first order.
      if (demo::field(r, "type") == "2") {
        std::stable_sort(rows.begin(), rows.end(), [](const base::Value& a, const base::Value& b) {
          return base::intValue(a, "praises") > base::intValue(b, "praises");
        });
      }
      // The whole list is ordered before paging, so every page follows the chosen order.
      return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
    });
  }
  for (const char* path : {"News/PraiseList", "Activities/PraiseList"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article) return demo::notFound();
      // The user's own like, if any, comes first in the list that is paged.
      return demo::envelope(200, "", {{"data", demo::pageOf(information.likers(*article, demo::userOf(*record)), r)}});
    });
  }
  for (const char* path : {"News/CommentNews", "Activities/CommentAct"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article) return demo::notFound();
      const std::string text = demo::field(r, "comment");
      // Only an empty comment is refused; the answer carries the new comment's id.
      if (text.empty()) return demo::envelope(400, "评论内容不能为空");
      return demo::envelope(200, "", {{"id", information.addComment(*article, demo::userOf(*record), text)}});
    });
  }
  for (const char* path : {"News/NewsPraise", "Activities/ActPraise"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article) return demo::notFound();
      // Status "1" likes and any other value unlikes. A repeated request leaves the same state,
      // because setLiked removes before it adds.
      information.setLiked(*article, demo::userOf(*record), demo::field(r, "status") == "1");
      return demo::envelope(200, "");
    });
  }
  for (const char* path : {"News/CollNews", "Activities/CollAct"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      const DemoInformation::Article* article = articleOf(information, r);
      if (!article) return demo::notFound();
      // A toggle: the same request twice returns to the first state, and the answer does not carry
      // the new state.
      information.toggleCollected(*article, demo::userOf(*record).id);
      return demo::envelope(200, "");
    });
  }
  for (const char* path : {"News/CmtPraise", "Activities/CmtPraise"}) {
    server.on(demo::api(path), [&state, &information](const RecordedRequest& r) {
      const auto record = state.userForToken(demo::field(r, "token"));
      if (!record) return demo::signedOut();
      // No article id is sent, because the comment id leads to its article. An id that no
      // article's comments hold answers 404.
      if (!information.toggleCommentLike(demo::field(r, "cmt_id"), demo::userOf(*record).id))
        return demo::envelope(404, "评论不存在");
      return demo::envelope(200, "");
    });
  }
  server.on(demo::api("Activities/AttentionBranch"), [&state, &information](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const std::string branchID = demo::field(r, "branch_id");
    // Only a branch that state knows can be followed. The request toggles, so a second call
    // unfollows.
    if (!state.branch("branch_id", branchID)) return demo::envelope(404, "未找到该支部");
    information.toggleFollowing(branchID, demo::userOf(*record).id);
    return demo::envelope(200, "");
  });
}

}  // namespace testing_support
