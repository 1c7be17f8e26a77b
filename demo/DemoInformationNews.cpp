// The information tab's channels and their lists, from the information articles: channel "1"
// carries the banner, channel "2" the shortcut buttons; the pictures are fixture files of this
// server.
#include <string>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// Sent as type_color on every row whose branch lookup succeeds; the value has no leading '#'.
constexpr const char* kBranchColour = "2b88e7";

}  // namespace

// Builds one list row from an article. Stored picture and outurl are server paths, so each is
// prefixed with serverURL, and an empty one stays empty instead of becoming the bare server
// address. stick becomes "1" or "0", and type is 2 for an activity and 1 otherwise.
base::Value demo::newsRow(const DemoInformation::Article& article, DemoInformation& information, const DemoState& state,
                          const std::string& serverURL) {
  base::Value row = {{"id", article.id},
                     {"img", article.picture.empty() ? "" : serverURL + article.picture},
                     {"title", article.title},
                     {"date", article.date},
                     {"origin", article.origin},
                     {"outurl", article.outurl.empty() ? "" : serverURL + article.outurl},
                     {"stick", article.stick ? "1" : "0"},
                     {"comments_count", static_cast<int64_t>(information.commentCount(article))},
                     {"type", article.activity ? 2 : 1}};
  // An activity names the branch that holds it.
  if (const base::Value* branch = state.branch("branch_id", article.branchID)) {
    // Runs whenever state.branch finds a branch for the article's branchID, whether or not the
    // article is an activity; otherwise the row has no type_name or type_color.
    row["type_name"] = base::stringValue(*branch, "name");
    row["type_color"] = kBranchColour;
  }
  return row;
}

void installInformationNewsRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  // The user's channels and publishing rights (1008 unit activities, 1007 branch activities).
  server.on(demo::api("App/News"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // The channel list is fixed. Each id matches the "type" that News/List filters on, and all
    // three channels point at News/List.
    base::Value channels = base::Value::array();
    channels.push_back({{"id", "1"}, {"name", "要闻"}, {"ca", "News/List"}, {"type", "1"}});
    channels.push_back({{"id", "2"}, {"name", "通知公告"}, {"ca", "News/List"}, {"type", "2"}});
    channels.push_back({{"id", "3"}, {"name", "支部活动"}, {"ca", "News/List"}, {"type", "3"}});
    base::Value publish = base::Value::array();
    publish.push_back({{"code", 1008}});
    publish.push_back({{"code", 1007}});
    return demo::envelope(200, "", {{"data", channels}, {"publish", publish}});
  });

  // One channel's list by its "type", paged by "page_index" and "page_size".
  server.on(demo::api("News/List"), [&server, &state, &information](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // The whole channel is turned into rows before pageOf picks the requested page, so page_index
    // and page_size never change which articles belong to the channel.
    const std::string channel = demo::field(r, "type");
    const std::string files = server.url() + "/files/";
    std::vector<base::Value> rows;
    for (const DemoInformation::Article* article : information.channel(channel))
      rows.push_back(demo::newsRow(*article, information, state, server.url()));
    base::Value extra = {{"data", demo::pageOf(rows, r)}};
    // Only channel "1" gets a banner and only channel "2" gets buttons. Both are added beside the
    // paged data and are not paged themselves.
    if (channel == "1") {
      base::Value banner = base::Value::array();
      for (const auto& entry : information.banners()) {
        const DemoInformation::Article* article = information.article(entry.articleID);
        // A banner entry whose article id no longer resolves is dropped rather than sent with
        // empty fields.
        if (!article) continue;
        banner.push_back({{"id", article->id}, {"img", files + entry.picture}, {"title", article->title},
                          {"type", article->activity ? 2 : 1},
                          {"outurl", article->outurl.empty() ? "" : server.url() + article->outurl}});
      }
      extra["banner"] = banner;
    } else if (channel == "2") {
      base::Value buttons = base::Value::array();
      for (const auto& shortcut : information.shortcuts()) {
        buttons.push_back({{"ca", kStudyCategoriesPath}, {"img", files + shortcut.picture}, {"title", shortcut.title},
                           {"type_id", shortcut.typeID}});
      }
      extra["button"] = buttons;
    }
    return demo::envelope(200, "", extra);
  });
}

}  // namespace testing_support
