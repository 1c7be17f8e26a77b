// The organisation pages of the demo: a unit over a party committee over the fixture branches. Each
// organisation has a home page ("Orghomepage/*View" and its tabs), a place in the structure
// ("Structure/*"), and each branch a public page with its activities ("Activities/BranchActList").
// The follow toggle of a branch is the detail pages' ("Activities/AttentionBranch"), so a follow made
// on either page shows on both.
#include <algorithm>
#include <string>
#include <vector>

#include "demo/DemoBranchQR.h"
#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"

namespace testing_support {

namespace {

// Fixed ids of the two levels above the branches. Branch ids come from the state's branch records.
constexpr const char* kUnitID = "U1";
constexpr const char* kCommitteeID = "D1";
constexpr const char* kUnitName = "演示单位";
constexpr const char* kCommitteeName = "演示单位党委";
// The rankings and the information list page by "page_index" with this many rows a page.
constexpr int64_t kPageSize = 10;

enum class Level { Unit, Committee, Branch };

// For a branch, name holds the committee's name and branchName the branch's own. branch is null
// for the unit and the committee; info() and the other helpers read the branch's fields through
// it.
struct Organization {
  Level level = Level::Unit;
  std::string id;
  std::string name;
  std::string branchName;  // branches only
  const base::Value* branch = nullptr;
};

// The organisation with this id; the unit when none is given.
std::optional<Organization> organization(const DemoState& state, const std::string& id) {
  // An empty dept_id means the unit. An id that is neither fixed id nor a known branch gives
  // nullopt, which the routes answer with 404.
  if (id.empty() || id == kUnitID) return Organization{Level::Unit, kUnitID, kUnitName, "", nullptr};
  if (id == kCommitteeID) return Organization{Level::Committee, kCommitteeID, kCommitteeName, "", nullptr};
  const base::Value* branch = state.branch("branch_id", id);
  if (!branch) return std::nullopt;
  // The id is taken back from the record's "branch_id", so it matches the value the lookup
  // searched for.
  return Organization{Level::Branch, base::stringValue(*branch, "branch_id"), kCommitteeName,
                      base::stringValue(*branch, "name"), branch};
}

// The "ca" that opens an organisation's home view. The trailing "" is reached only for a value
// outside the enum.
std::string homePath(Level level) {
  switch (level) {
    case Level::Unit:
      return "Orghomepage/UnitView";
    case Level::Committee:
      return "Orghomepage/DeptView";
    case Level::Branch:
      return "Orghomepage/BranchView";
  }
  return "";
}

// menu_type is sent as a string. array_type "0" marks a tab without sub-tabs.
base::Value tab(const char* name, const char* ca, int type) {
  return {{"name", name}, {"ca", ca}, {"menu_type", std::to_string(type)}, {"array_type", "0"}};
}

// Branches lack the 上下级 tab, so a branch home has five tabs and the unit and committee six. The
// ranking tab opens the personal ranking and carries both rankings as sub-tabs.
base::Value menu(Level level) {
  base::Value tabs = base::Value::array();
  tabs.push_back(tab("统计", "Orghomepage/Statistics", 1));
  tabs.push_back(tab("领导", "Orghomepage/Leaders", 2));
  if (level != Level::Branch) tabs.push_back(tab("上下级", "Orghomepage/Units", 3));
  base::Value ranking = tab("排行", "Orghomepage/PersonRank", 4);
  ranking["array_type"] = "1";
  ranking["array_data"] = base::Value::array({tab("个人排行", "Orghomepage/PersonRank", 4),
                                              tab("支部排行", "Orghomepage/BranchRank", 5)});
  tabs.push_back(ranking);
  tabs.push_back(tab("信息", "Orghomepage/News", 6));
  tabs.push_back(tab("党员", "Orghomepage/Members", 7));
  return tabs;
}

// The QR text exists only for branches. The contact number ends with the id's length, so "U1"
// gives 010-68002.
base::Value info(const Organization& o, const TestServer& server) {
  base::Value reply = {{"dept_name", o.name},
                       {"dept_id", o.id},
                       {"branch_name", o.branchName},
                       {"icon", server.url() + "/files/shortcut-study.png"},
                       {"menu_arr", menu(o.level)},
                       {"qrcode_url", o.branch ? branchQRText(server.url(), base::stringValue(*o.branch, "code")) : ""}};
  base::Value detail = {{"start", o.branch ? base::stringValue(*o.branch, "founded") : "2010-07-01"},
                        {"end", "2027-07-01"},
                        {"contact", "010-6800" + std::to_string(o.id.size())}};
  detail["address"] = o.branch ? base::stringValue(*o.branch, "address") : "演示单位办公楼";
  reply["detail"] = detail;
  return reply;
}

// A weekly series whose size follows the organisation, so each home's charts have their own scale.
base::Value series(int scale) {
  base::Value points = base::Value::array();
  const int values[] = {3, 5, 4, 8, 6, 9, 7};
  const char* weeks[] = {"第1周", "第2周", "第3周", "第4周", "第5周", "第6周", "第7周"};
  for (int i = 0; i < 7; ++i) points.push_back({{"week", weeks[i]}, {"num", std::to_string(values[i] * scale)}});
  return points;
}

// The unit's figures are ten times a branch's and the committee's four times. Statistics then
// doubles the scale for the department series, so the unit shows totals of 840 and 420.
int scaleOf(const Organization& o) { return o.level == Level::Unit ? 10 : o.level == Level::Committee ? 4 : 1; }

// Branch ids in the state's branch order.
std::vector<std::string> branchIDs(const DemoState& state) {
  std::vector<std::string> ids;
  for (const auto& branch : state.branches()) ids.push_back(base::stringValue(branch, "branch_id"));
  return ids;
}

// The members of an organisation: a few per branch, the first of each its secretary.
std::vector<base::Value> members(const DemoState& state, const Organization& o) {
  static const char* names[] = {"张伟", "王芳", "刘洋", "陈静", "杨磊", "赵敏"};
  std::vector<base::Value> rows;
  int n = 0;
  for (const auto& branch : state.branches()) {
    const std::string id = base::stringValue(branch, "branch_id");
    if (o.level == Level::Branch && id != o.id) continue;
    for (int i = 0; i < 3; ++i, ++n) {
      rows.push_back({{"uid", "m" + id + "-" + std::to_string(i)},
                      {"real_name", i == 0 ? base::stringValue(branch, "secretary") : names[n % 6]},
                      {"duty_name", i == 0 ? "支部书记" : ""},
                      {"favicon", ""},
                      {"isleader", i == 0 ? "1" : "0"},
                      {"branch", base::stringValue(branch, "name")}});
    }
  }
  return rows;
}

// A branch row shows the branch's own name. Its ca opens the home view of its level.
base::Value unitRow(const Organization& o) {
  return {{"id", o.id}, {"name", o.branchName.empty() ? o.name : o.branchName}, {"ca", homePath(o.level)}};
}

// For the unit, the committee is the only child. Otherwise every branch is listed with a ca that
// opens its facts. The routes refuse branches, so only the committee reaches the else branch.
base::Value structureReply(const DemoState& state, const Organization& o) {
  base::Value leaders = base::Value::array();
  leaders.push_back({{"duty_name", "书记"}, {"real_name", "周建国"}, {"uid", "L1"}});
  leaders.push_back({{"duty_name", "副书记"}, {"real_name", "吴晓梅"}, {"uid", "L2"}});
  base::Value under = base::Value::array();
  if (o.level == Level::Unit) {
    under.push_back({{"dept_name", kCommitteeName}, {"ca", "Structure/DeptInfo"}, {"dept_id", kCommitteeID}});
  } else {
    for (const auto& branch : state.branches()) {
      under.push_back({{"dept_name", base::stringValue(branch, "name")},
                       {"ca", "Structure/BranchDetailInfo"},
                       {"dept_id", base::stringValue(branch, "branch_id")}});
    }
  }
  // The unit and the committee both count three members for every branch.
  const int64_t count = static_cast<int64_t>(members(state, o).size());
  return {{"dept_detail", {{"id", o.id}, {"name", o.name}, {"num", std::to_string(count) + "人"}}},
          {"dept_leader", leaders},
          {"dept_users", base::Value::array()},
          {"under_dept_list", under}};
}

}  // namespace

void installOrganizationRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  // The token is read with demo::field, like the other organisation routes.
  auto signedIn = [&state](const RecordedRequest& r) { return state.userForToken(demo::field(r, "token")).has_value(); };

  // One handler serves all three paths. The level follows dept_id, not the path, so UnitView with
  // a branch id answers that branch.
  for (const char* path : {"Orghomepage/UnitView", "Orghomepage/DeptView", "Orghomepage/BranchView"}) {
    server.on(demo::api(path), [&state, &server, signedIn](const RecordedRequest& r) {
      if (!signedIn(r)) return demo::signedOut();
      auto o = organization(state, demo::field(r, "dept_id"));
      if (!o) return demo::envelope(404, "未找到该组织");
      return demo::envelope(200, "", info(*o, server));
    });
  }

  server.on(demo::api("Orghomepage/Statistics"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    const int scale = scaleOf(*o);
    const base::Value department = series(scale * 2);
    const base::Value branches = series(scale);
    int64_t departmentTotal = 0, branchTotal = 0;
    for (const auto& p : department) departmentTotal += base::intValue(p, "num");
    for (const auto& p : branches) branchTotal += base::intValue(p, "num");
    return demo::envelope(200, "",
                          {{"mem_num", std::to_string(members(state, *o).size())},
                           {"dept_num", o->level == Level::Branch ? "0" : "1"},
                           {"branch_num", std::to_string(o->level == Level::Branch ? 1 : state.branches().size())},
                           {"dept_act_data", department},
                           {"dept_act_all_num", std::to_string(departmentTotal)},
                           {"branch_act_data", branches},
                           {"branch_act_all_num", std::to_string(branchTotal)}});
  });

  // members() flags only each branch's first row as leader, so this lists one secretary per branch
  // in scope.
  server.on(demo::api("Orghomepage/Leaders"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    base::Value rows = base::Value::array();
    for (const auto& member : members(state, *o)) {
      if (base::stringValue(member, "isleader") == "1") rows.push_back(member);
    }
    return demo::envelope(200, "", {{"data", rows}});
  });

  server.on(demo::api("Orghomepage/Units"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    // high holds the organisation above, low those below. The committee also gets a row with an
    // empty ca, unlike the unit and branches.
    base::Value high = base::Value::array(), low = base::Value::array();
    if (o->level == Level::Committee) {
      high.push_back(unitRow(*organization(state, kUnitID)));
      for (const auto& id : branchIDs(state)) low.push_back(unitRow(*organization(state, id)));
      // An organisation the user may not open comes without a path.
      low.push_back({{"id", "D9"}, {"name", "离退休党总支"}, {"ca", ""}});
    } else if (o->level == Level::Unit) {
      low.push_back(unitRow(*organization(state, kCommitteeID)));
    } else {
      high.push_back(unitRow(*organization(state, kCommitteeID)));
    }
    return demo::envelope(200, "", {{"high", high}, {"low", low}});
  });

  // Ranks follow the order of members(). For example, the third row (i = 2) gets credit 186.
  server.on(demo::api("Orghomepage/PersonRank"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    std::vector<base::Value> rows;
    const auto people = members(state, *o);
    for (size_t i = 0; i < people.size(); ++i) {
      rows.push_back({{"rank", std::to_string(i + 1)},
                      {"name", base::stringValue(people[i], "real_name")},
                      {"branch", base::stringValue(people[i], "branch")},
                      {"unit", kCommitteeName},
                      {"credit", std::to_string(200 - 7 * i)}});
    }
    // The request is copied so the added page_size of ten reaches pageOf without touching the
    // caller's request. The reply echoes the same size.
    RecordedRequest paged = r;
    paged.form.emplace_back("page_size", std::to_string(kPageSize));
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, paged)}, {"page_size", std::to_string(kPageSize)}});
  });

  // dept_id is only checked for existence. Every organisation gets the same branch list, for
  // example 95% and 30 activities for the first branch and 85% and 24 for the second.
  server.on(demo::api("Orghomepage/BranchRank"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    if (!organization(state, demo::field(r, "dept_id"))) return demo::envelope(404, "未找到该组织");
    std::vector<base::Value> rows;
    size_t i = 0;
    for (const auto& branch : state.branches()) {
      rows.push_back({{"rank", std::to_string(i + 1)},
                      {"full_name", base::stringValue(branch, "name")},
                      {"dept_name", kCommitteeName},
                      {"b_rate", std::to_string(95 - 10 * i) + "%"},
                      {"act_num", std::to_string(30 - 6 * i)}});
      ++i;
    }
    RecordedRequest paged = r;
    paged.form.emplace_back("page_size", std::to_string(kPageSize));
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, paged)}, {"page_size", std::to_string(kPageSize)}});
  });

  server.on(demo::api("Orghomepage/News"), [&state, &information, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    std::vector<base::Value> rows;
    for (const DemoInformation::Article* a : information.articles()) {
      const DemoInformation::Article& article = *a;
      // Only activity articles are listed. A branch sees its own, while the unit and the committee
      // see every branch's.
      if (!article.activity || (o->level == Level::Branch && article.branchID != o->id)) continue;
      rows.push_back({{"id", article.id}, {"title", article.title}, {"date", article.date}, {"origin", article.origin},
                      {"img", ""}, {"type", 2}, {"comments_count", static_cast<int64_t>(information.commentCount(article))}});
    }
    RecordedRequest paged = r;
    paged.form.emplace_back("page_size", std::to_string(kPageSize));
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, paged)}, {"page_size", std::to_string(kPageSize)}});
  });

  server.on(demo::api("Orghomepage/Members"), [&state, signedIn](const RecordedRequest& r) {
    if (!signedIn(r)) return demo::signedOut();
    auto o = organization(state, demo::field(r, "dept_id"));
    if (!o) return demo::envelope(404, "未找到该组织");
    const auto rows = members(state, *o);
    // Counts the secretaries, one per branch in scope.
    const auto leaders = std::count_if(rows.begin(), rows.end(), [](const base::Value& m) {
      return base::stringValue(m, "isleader") == "1";
    });
    return demo::envelope(200, "",
                          {{"data", base::Value(rows)},
                           {"leaders_num", std::to_string(leaders)},
                           {"members_num", std::to_string(rows.size())}});
  });

  // The structure: the unit (no id), then its committee, whose branches open their facts.
  for (const char* path : {"Structure/Index", "Structure/DeptInfo"}) {
    // Structure/Index sends no dept_id and so gets the unit. Branch ids get 404 here because their
    // facts have their own route.
    server.on(demo::api(path), [&state, signedIn](const RecordedRequest& r) {
      if (!signedIn(r)) return demo::signedOut();
      auto o = organization(state, demo::field(r, "dept_id"));
      if (!o || o->level == Level::Branch) return demo::envelope(404, "未找到该组织");
      return demo::envelope(200, "", structureReply(state, *o));
    });
  }
  server.on(demo::api("Structure/BranchDetailInfo"), [&state, &server](const RecordedRequest& r) {
    // The whole reply, checks included, comes from branchFactsReply.
    return branchFactsReply(server, state, r);
  });

  server.on(demo::api("Activities/BranchActList"), [&state, &information](const RecordedRequest& r) {
    const auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string branchID = demo::field(r, "branch_id");
    const base::Value* branch = state.branch("branch_id", branchID);
    if (!branch) return demo::envelope(404, "未找到该支部");
    const std::string lastID = demo::field(r, "last_id");
    int64_t size = base::parseInt(demo::field(r, "page_size"));
    // Zero, negative or unparsed sizes become 20, and sizes above 100 are cut to 100. For example,
    // 500 gives 100.
    size = std::clamp<int64_t>(size < 1 ? 20 : size, 1, 100);
    // Newest first; a page starts after the row whose id is "last_id" ("0" or none: from the top).
    std::vector<const DemoInformation::Article*> rows;
    for (const DemoInformation::Article* article : information.articles()) {
      if (article->activity && article->branchID == branchID) rows.push_back(article);
    }
    // Reversing the order that articles() gives yields the newest-first order this page walks.
    std::reverse(rows.begin(), rows.end());
    size_t start = 0;
    if (!lastID.empty() && lastID != "0") {
      auto at = std::find_if(rows.begin(), rows.end(), [&](const auto* a) { return a->id == lastID; });
      // A last_id not in this branch's list starts past the end and gives an empty page. With rows
      // a, b, c, d, last_id b starts at c.
      start = at == rows.end() ? rows.size() : static_cast<size_t>(at - rows.begin()) + 1;
    }
    base::Value page = base::Value::array();
    for (size_t i = start; i < rows.size() && static_cast<int64_t>(page.size()) < size; ++i) {
      const auto& a = *rows[i];
      page.push_back({{"id", a.id}, {"title", a.title}, {"date", a.date}, {"origin", a.origin}, {"img", ""},
                      {"type", 2}, {"comments_count", static_cast<int64_t>(information.commentCount(a))}});
    }
    // The follow is kept under the id the detail pages' toggle uses.
    const base::Value* account = base::member(*user, "user");
    const std::string userID = account ? base::stringValue(*account, "id") : base::stringValue(*user, "username");
    return demo::envelope(200, "",
                          {{"data", page},
                           {"unit", kCommitteeName},
                           {"branch", base::stringValue(*branch, "name")},
                           {"is_attn", "1"},
                           {"attn_status", information.isFollowing(branchID, userID) ? "1" : "0"},
                           {"icon", ""}});
  });
}

}  // namespace testing_support
