/*
 * Answers the search tab from a fixed catalogue of three sections: news, activities and branches.
 * Search/List returns, for each section with hits, a header row, up to three hits and a "more" row
 * naming that section's own route. Each such route then pages through all of its section's hits by
 * last_id. Matching is a case-insensitive substring test on the title, and an empty keyword
 * matches nothing. Links in outurl are made absolute with the server's URL when the answer is
 * built.
 */
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

namespace {

struct SearchItem {
  std::string id;
  std::string title;
  std::string date;
  int type;  // 1 news, 2 activity, 3 branch
  std::string outurl;  // a page of this server, made absolute in the answer
};

struct SearchSection {
  std::string header;
  std::string more;
  std::string ca;
  std::vector<SearchItem> items;
};

// Enough news to fill more than one page of a "more" list (20 a page), a few activities, the two
// demo branches.
const std::vector<SearchSection>& sections() {
  // Built once on the first call and never changed afterwards. The routes keep references into it,
  // which stay valid for the rest of the program.
  static const std::vector<SearchSection> all = [] {
    std::vector<SearchSection> built;
    SearchSection news{"新闻", "查看更多新闻", "Search/MoreNews", {}};
    for (int i = 1; i <= 25; ++i) {
      // Only news item 2 links to a page, /files/welcome.txt. The other items' outurl stays empty.
      news.items.push_back({std::to_string(1000 + i), "学习新闻 第" + std::to_string(i) + "期 Study",
                            "2026-01-" + std::string(i < 10 ? "0" : "") + std::to_string(i % 28 + 1), 1,
                            i == 2 ? "/files/welcome.txt" : ""});
    }
    built.push_back(std::move(news));
    built.push_back({"活动", "查看更多活动", "Search/MoreActivities",
                     {{"2001", "学习交流活动", "2026-01-03", 2, ""},
                      {"2002", "志愿服务活动", "2026-01-04", 2, ""},
                      {"2003", "学习分享会", "2026-01-05", 2, ""},
                      {"2004", "读书学习活动", "2026-01-06", 2, ""}}});
    built.push_back({"支部", "查看更多支部", "Search/MoreBranches",
                     {{"42", "第一党支部", "", 3, ""}, {"43", "第二党支部", "", 3, ""}}});
    return built;
  }();
  return all;
}

std::string lowered(std::string text) {
  // In the default locale tolower changes only ASCII letters. Chinese titles are therefore
  // compared byte for byte, while the "Study" in every news title matches "study".
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool matches(const SearchItem& item, const std::string& keyword) {
  // An empty keyword matches nothing, so Search/List with no keyword answers an empty array.
  return !keyword.empty() && lowered(item.title).find(lowered(keyword)) != std::string::npos;
}

base::Value itemJSON(const SearchItem& item, const std::string& host) {
  return {{"id", item.id}, {"title", item.title}, {"date", item.date}, {"type", std::to_string(item.type)},
          {"outurl", item.outurl.empty() ? "" : host + item.outurl}};
}

// The first three hits of each section under its header, and a "more" row when there are more.
constexpr size_t kHitsPerSection = 3;

base::Value searchAnswer(const std::string& keyword, const std::string& host) {
  base::Value data = base::Value::array();
  for (const SearchSection& section : sections()) {
    std::vector<const SearchItem*> hits;
    for (const SearchItem& item : section.items) {
      if (matches(item, keyword)) hits.push_back(&item);
    }
    if (hits.empty()) continue;
    data.push_back({{"header", section.header}});
    // Only the first three hits are shown. With "study", all 25 news items match, so the news
    // section gives a header, three rows and the more row, while activities and branches have no
    // hits and are left out.
    for (size_t i = 0; i < hits.size() && i < kHitsPerSection; ++i) data.push_back(itemJSON(*hits[i], host));
    // The "more" row appears only with four or more hits. A section with exactly three shows all
    // of them and no row.
    if (hits.size() > kHitsPerSection) data.push_back({{"more", section.more}, {"ca", section.ca}});
  }
  return data;
}

// One page of a section's hits after the row with the id "last_id" ("0": from the start).
base::Value morePage(const SearchSection& section, const std::string& keyword, const std::string& lastID,
                     int64_t pageSize, const std::string& host) {
  std::vector<const SearchItem*> hits;
  for (const SearchItem& item : section.items) {
    if (matches(item, keyword)) hits.push_back(&item);
  }
  size_t start = 0;
  // A missing or "0" last_id starts at the first hit. An id that is not among the hits starts past
  // the end and gives an empty page.
  if (lastID != "0" && !lastID.empty()) {
    auto after = std::find_if(hits.begin(), hits.end(), [&](const SearchItem* item) { return item->id == lastID; });
    start = after == hits.end() ? hits.size() : static_cast<size_t>(after - hits.begin()) + 1;
  }
  // Sizes outside 1 to 100 fall back to 20. With "study", last_id "0" gives news 1001 to 1020, and
  // last_id "1020" gives the last five.
  const size_t size = pageSize > 0 && pageSize <= 100 ? static_cast<size_t>(pageSize) : 20;
  base::Value page = base::Value::array();
  for (size_t i = start; i < hits.size() && page.size() < size; ++i) page.push_back(itemJSON(*hits[i], host));
  return page;
}

}  // namespace

void installInformationSearchRoutes(TestServer& server, DemoState& state) {
  const std::string api = demo::kAPIPrefix;
  server.on(api + "Search/SearchBanner", [&server, &state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // The icon URL is built on each request from the server's current URL, so it names the bound
    // port.
    const std::string icon = server.url() + "/files/launch.png";
    base::Value entries = base::Value::array();
    for (const char* name : {"新闻", "活动", "支部", "学习"}) entries.push_back({{"icon", icon}, {"name", name}});
    return demo::envelope(200, "", {{"data", entries}});
  });
  server.on(api + "Search/List", [&server, &state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", searchAnswer(demo::field(r, "keyword"), server.url())}});
  });
  for (const SearchSection& section : sections()) {
    // &section refers into the static catalogue, so the reference stays valid after the install
    // loop ends.
    server.on(api + section.ca, [&server, &state, &section](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      const std::string lastID = demo::field(r, "last_id");
      // A page_size that does not parse to 1 to 100 reaches morePage and becomes 20 there.
      const int64_t pageSize = base::parseInt(demo::field(r, "page_size"));
      return demo::envelope(200, "",
                            {{"data", morePage(section, demo::field(r, "keyword"), lastID.empty() ? "0" : lastID,
                                               pageSize, server.url())}});
    });
  }
}

}  // namespace testing_support
