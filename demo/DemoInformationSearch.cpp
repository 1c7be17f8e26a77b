// The information search over the information articles (news and activities) and the fixture
// branches: the answer shows the first hits of each section, a section's "more" list pages through
// all of its hits.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

// One search result as the client reads it; type 1 news, 2 activity, 3 branch.
struct Hit {
  std::string id;
  std::string title;
  std::string date;
  int type;
  std::string outurl;  // a path of this server, made absolute in the answer
};

struct Section {
  const char* header;
  const char* more;
  const char* ca;
  int type;
};

constexpr Section kSections[] = {
    {"新闻", "查看更多新闻", "Search/MoreNews", 1},
    {"活动", "查看更多活动", "Search/MoreActivities", 2},
    {"支部", "查看更多支部", "Search/MoreBranches", 3},
};

// The first hits of each section under its header, and a "more" row when there are more.
constexpr size_t kHitsPerSection = 3;
constexpr int64_t kDefaultPageSize = 20, kLargestPageSize = 100;

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool matches(const std::string& title, const std::string& keyword) {
  return !keyword.empty() && lowered(title).find(lowered(keyword)) != std::string::npos;
}

// Every hit of one section, in catalogue order.
std::vector<Hit> hits(const Section& section, const std::string& keyword, const DemoInformation& information,
                      const DemoState& state) {
  std::vector<Hit> found;
  if (section.type == 3) {
    for (const auto& branch : state.branches()) {
      const std::string name = base::stringValue(branch, "name");
      if (matches(name, keyword)) found.push_back({base::stringValue(branch, "branch_id"), name, "", 3, ""});
    }
    return found;
  }
  for (const DemoInformation::Article* article : information.articles()) {
    if ((article->activity ? 2 : 1) == section.type && matches(article->title, keyword))
      found.push_back({article->id, article->title, article->date, section.type, article->outurl});
  }
  return found;
}

base::Value hitJSON(const Hit& hit, const std::string& serverURL) {
  return {{"id", hit.id}, {"title", hit.title}, {"date", hit.date}, {"type", std::to_string(hit.type)},
          {"outurl", hit.outurl.empty() ? "" : serverURL + hit.outurl}};
}

base::Value searchAnswer(const std::string& keyword, const DemoInformation& information, const DemoState& state,
                         const std::string& serverURL) {
  base::Value data = base::Value::array();
  for (const Section& section : kSections) {
    const std::vector<Hit> found = hits(section, keyword, information, state);
    if (found.empty()) continue;
    data.push_back({{"header", section.header}});
    for (size_t i = 0; i < found.size() && i < kHitsPerSection; ++i) data.push_back(hitJSON(found[i], serverURL));
    if (found.size() > kHitsPerSection) data.push_back({{"more", section.more}, {"ca", section.ca}});
  }
  return data;
}

// One page of a section's hits after the row with the id "last_id" ("0" or none: from the start).
base::Value morePage(const std::vector<Hit>& found, const std::string& lastID, int64_t pageSize,
                     const std::string& serverURL) {
  size_t start = 0;
  if (!lastID.empty() && lastID != "0") {
    auto after = std::find_if(found.begin(), found.end(), [&](const Hit& hit) { return hit.id == lastID; });
    start = after == found.end() ? found.size() : static_cast<size_t>(after - found.begin()) + 1;
  }
  const size_t size = static_cast<size_t>(pageSize > 0 && pageSize <= kLargestPageSize ? pageSize : kDefaultPageSize);
  base::Value page = base::Value::array();
  for (size_t i = start; i < found.size() && page.size() < size; ++i) page.push_back(hitJSON(found[i], serverURL));
  return page;
}

}  // namespace

void installInformationSearchRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api("Search/SearchBanner"), [&server, &state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value entries = base::Value::array();
    const std::pair<const char*, const char*> hot[] = {
        {"新闻", "search-news.png"}, {"活动", "search-activity.png"}, {"支部", "search-branch.png"}, {"学习", "search-study.png"}};
    for (const auto& [name, icon] : hot) entries.push_back({{"icon", server.url() + "/files/" + icon}, {"name", name}});
    return demo::envelope(200, "", {{"data", entries}});
  });
  server.on(demo::api("Search/List"), [&server, &state, &information](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", searchAnswer(demo::field(r, "keyword"), information, state, server.url())}});
  });
  for (const Section& section : kSections) {
    server.on(demo::api(section.ca), [&server, &state, &information, &section](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      const std::vector<Hit> found = hits(section, demo::field(r, "keyword"), information, state);
      return demo::envelope(200, "", {{"data", morePage(found, demo::field(r, "last_id"),
                                                        base::parseInt(demo::field(r, "page_size")), server.url())}});
    });
  }
}

}  // namespace testing_support
