// The big-data statistics: the year and period menus, the units, the three member rankings (credit,
// study credit, study time) filtered by year, period, unit and name and paged by "page_index", the
// unit activity statistics with their leaders' participations, and the dues calculator's
// instructions page. The figures are fixed functions of the filters, so a switch of period or unit
// shows other numbers and the same filters always show the same ones; the leaders' counts of a form
// add up to the participations its statistics row reports.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

// Rank pages hold 10 rows, so all 24 members fill pages 1 and 2, and page 3 holds the last 4.
constexpr int64_t kRankPageSize = 10;
// Unit pages hold 2 rows, so the three real units span two pages, the second holding one unit.
constexpr int64_t kUnitPageSize = 2;
constexpr const char* kYears[] = {"2024", "2025", "2026"};
constexpr const char* kMonths[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                   "七月", "八月", "九月", "十月", "十一月", "十二月"};

struct Unit {
  const char* id;
  const char* name;
};
// "0" ranks every unit together.
constexpr Unit kUnits[] = {{"0", "全部单位"}, {"d1", "演示单位党委"}, {"d2", "第一党支部"}, {"d3", "第二党支部"}};

struct Member {
  const char* id;
  const char* name;
  const char* unitId;
};
// d2 has 9 members, d3 has 8 and d1 has 7, so a unit filter never needs more than one rank page.
constexpr Member kMembers[] = {
    {"10001", "演示用户", "d2"}, {"10002", "王明", "d2"},   {"10003", "李华", "d3"},   {"10004", "张伟", "d1"},
    {"10005", "刘洋", "d2"},     {"10006", "陈静", "d3"},   {"10007", "杨帆", "d1"},   {"10008", "赵敏", "d2"},
    {"10009", "黄磊", "d3"},     {"10010", "周婷", "d1"},   {"10011", "吴刚", "d2"},   {"10012", "徐丽", "d3"},
    {"10013", "孙强", "d1"},     {"10014", "马超", "d2"},   {"10015", "朱琳", "d3"},   {"10016", "胡军", "d1"},
    {"10017", "郭芳", "d2"},     {"10018", "何平", "d3"},   {"10019", "高远", "d1"},   {"10020", "林峰", "d2"},
    {"10021", "罗娜", "d3"},     {"10022", "梁栋", "d1"},   {"10023", "宋佳", "d2"},   {"10024", "谢凯", "d3"}};

struct Ranking {
  const char* path;
  const char* caption;
  const char* unit;
  int salt;
};
// The salt is part of each score key, so the same member gets a different score in each ranking;
// unit is the label shown after the score.
constexpr Ranking kRankings[] = {{"Bigdata/CreditRankList", "积分", "分", 1},
                                 {"Bigdata/StudyCreditRankList", "学习积分", "分", 2},
                                 {"Bigdata/StudyTimeRankList", "学习时长", "分钟", 3}};

struct Form {
  const char* id;
  const char* name;
};
constexpr Form kForms[] = {{"t1", "三会一课"}, {"t2", "主题党日"}, {"t3", "组织生活会"}};
constexpr const char* kLeaders[] = {"王书记", "李副书记", "张委员"};

// A small stable number of the filters: the same inputs always give the same figure.
int64_t figure(const std::string& key, int64_t modulo) {
  // Each byte is xored in and then multiplied, wrapping modulo 2^64; the remainder lies in 0 to
  // modulo-1. modulo must be positive, and the calls here pass 4, 9 or 180.
  uint64_t hash = 1469598103934665603ull;
  for (const unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  return static_cast<int64_t>(hash % static_cast<uint64_t>(modulo));
}

const Unit* unitNamed(const std::string& id) {
  for (const Unit& unit : kUnits) {
    if (id == unit.id) return &unit;
  }
  return nullptr;
}

std::string unitName(const std::string& id) {
  const Unit* unit = unitNamed(id);
  return unit ? unit->name : "";
}

// One page of the rows by "page_index" (from 1) at the server's own page size, which the reply
// names in "page_size": the statistics lists send none.
base::Value pageOf(const std::vector<base::Value>& rows, const RecordedRequest& r, int64_t size) {
  // Any page below 1 is treated as page 1.
  const int64_t page = std::max<int64_t>(1, base::parseInt(demo::field(r, "page_index")));
  const int64_t count = static_cast<int64_t>(rows.size());
  base::Value out = base::Value::array();
  // With 24 rows and size 10, count / size is 2: page 3 returns rows 20 to 23, and page 4 fails
  // this check and comes back empty.
  if (page - 1 > count / size) return out;
  for (int64_t n = (page - 1) * size; n < page * size && n < count; ++n) out.push_back(rows[static_cast<size_t>(n)]);
  return out;
}

base::Value timeList() {
  base::Value years = base::Value::array();
  for (const char* year : kYears) years.push_back(year);
  base::Value periods = base::Value::array();
  // Period ids run from "m1" to "m12" in month order.
  for (size_t i = 0; i < std::size(kMonths); ++i) periods.push_back({{"id", "m" + std::to_string(i + 1)}, {"name", kMonths[i]}});
  return {{"year", years}, {"time", periods}};
}

int64_t leaderCount(const std::string& unit, const std::string& form, const std::string& leader,
                    const std::string& year, const std::string& period) {
  // Gives 0 to 3. The statistics and the detail route build the same key, so they agree on every
  // leader's count.
  return figure(unit + form + leader + year + period, 4);
}

base::Value rankingReply(const Ranking& ranking, const RecordedRequest& r, const base::Value& user) {
  const std::string year = demo::field(r, "year");
  const std::string period = demo::field(r, "time_id");
  const std::string dept = demo::field(r, "dept_id");
  const std::string keyword = demo::field(r, "keyword");
  struct Row {
    const Member* member;
    int64_t score;
  };
  std::vector<Row> rows;
  for (const Member& member : kMembers) {
    // An empty dept or "0" ranks all members; any other value keeps only that unit's members.
    if (!dept.empty() && dept != "0" && dept != member.unitId) continue;
    // The key leaves out dept and keyword, so a member's score stays the same under every unit
    // filter and only the rank changes.
    const std::string key = std::to_string(ranking.salt) + member.id + year + period;
    // Scores range from 20 to 199.
    rows.push_back({&member, 20 + figure(key, 180)});
  }
  // stable_sort keeps kMembers order among equal scores, so ties always rank the same way.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.score > b.score; });

  base::Value my = base::Value::object();
  std::vector<base::Value> found;
  // Ranks are assigned before the keyword filter, so a name search shows each member's rank within
  // the whole filtered unit.
  for (size_t i = 0; i < rows.size(); ++i) {
    const Member& member = *rows[i].member;
    base::Value row = {{"id", member.id},
                       {"name", member.name},
                       {"rank", static_cast<int64_t>(i + 1)},
                       {"unit", unitName(member.unitId)},
                       {"credit", rows[i].score},
                       {"credit_type", ranking.unit}};
    // The user's own row is taken even when the keyword hides it from the list.
    if (member.id == base::stringValue(user, "id")) {
      my = row;
      my["branch"] = base::stringValue(user, "branch");
      my["credit_name"] = ranking.caption;
    }
    if (keyword.empty() || std::string(member.name).find(keyword) != std::string::npos) found.push_back(row);
  }
  // When the user is not among the ranked members, for example under another unit's filter, "my"
  // reports rank 0 and credit 0.
  if (my.empty()) {
    my = {{"name", base::stringValue(user, "name")}, {"rank", 0}, {"unit", base::stringValue(user, "dept")},
          {"branch", base::stringValue(user, "branch")}, {"credit", 0}, {"credit_type", ranking.unit},
          {"credit_name", ranking.caption}};
  }
  base::Value page = pageOf(found, r, kRankPageSize);
  return {{"data", page}, {"my", my}, {"page_size", kRankPageSize}};
}

base::Value unitStatistics(const RecordedRequest& r) {
  const std::string year = demo::field(r, "year");
  const std::string period = demo::field(r, "time_id");
  const std::string keyword = demo::field(r, "keyword");
  std::vector<base::Value> units;
  for (const Unit& unit : kUnits) {
    if (std::string(unit.id) == "0") continue;
    if (!keyword.empty() && std::string(unit.name).find(keyword) == std::string::npos) continue;
    base::Value forms = base::Value::array();
    for (const Form& form : kForms) {
      int64_t participations = 0;
      // The sum of three counts of 0 to 3 gives 0 to 9 participations; the detail route lists
      // exactly these counts, leaving out only the zeros, so its numbers add up to jj_num.
      for (const char* leader : kLeaders) participations += leaderCount(unit.id, form.id, leader, year, period);
      forms.push_back({{"type_id", form.id},
                       {"type_name", form.name},
                       {"act_num", std::to_string(1 + figure(std::string(unit.id) + form.id + year + period, 9))},
                       {"jj_num", std::to_string(participations)}});
    }
    units.push_back({{"id", unit.id}, {"name", unit.name}, {"data", forms}});
  }
  return {{"result", pageOf(units, r, kUnitPageSize)}, {"page_size", kUnitPageSize}};
}

constexpr const char* kCalcInfoPage =
    "<html><head><meta charset=\"utf-8\"><title>党费收缴说明</title></head><body>"
    "<h3>党费收缴说明</h3>"
    "<p>在职党员以每月税后工资为基数：3000元以下（含）按0.5%交纳；3000元以上至5000元（含）按1%交纳；"
    "5000元以上至10000元（含）按1.5%交纳；10000元以上按2%交纳。</p>"
    "<p>离退休党员：5000元以下（含）按0.5%交纳；5000元以上按1%交纳。</p>"
    "<p>农民党员每月交纳0.20元至1元；学生党员每月交纳0.20元。</p>"
    "<p>计算结果精确到分，不足一分按一分计。</p>"
    "</body></html>";

}  // namespace

void installBigDataRoutes(TestServer& server, DemoState& state) {
  server.on(demo::api("Bigdata/GetTimeList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", timeList());
  });
  server.on(demo::api("Bigdata/GetDeptList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value units = base::Value::array();
    for (const Unit& unit : kUnits) units.push_back({{"id", unit.id}, {"name", unit.name}});
    return demo::envelope(200, "", {{"unit", units}});
  });
  for (const Ranking& ranking : kRankings) {
    // The lambda keeps a reference to an element of kRankings, which has static storage and so
    // outlives every handler.
    server.on(demo::api(ranking.path), [&state, &ranking](const RecordedRequest& r) {
      const auto user = state.userForToken(demo::field(r, "token"));
      if (!user) return demo::signedOut();
      const base::Value* profile = base::member(*user, "user");
      // A record without a "user" member is ranked as an empty profile, so "my" falls back with
      // empty name and unit.
      return demo::envelope(200, "", rankingReply(ranking, r, profile ? *profile : base::Value::object()));
    });
  }
  server.on(demo::api("Bigdata/UnitLifeForm"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", unitStatistics(r));
  });
  server.on(demo::api("Bigdata/UnitLifeFormDetail"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const std::string unit = demo::field(r, "dept_id");
    const std::string form = demo::field(r, "type_id");
    const bool knownForm = std::any_of(std::begin(kForms), std::end(kForms),
                                       [&](const Form& f) { return form == f.id; });
    // "0" is in kUnits, but it stands for all units and has no leaders of its own, so it answers
    // not found.
    if (!unitNamed(unit) || unit == "0" || !knownForm) return demo::notFound();
    const std::string year = demo::field(r, "year");
    const std::string period = demo::field(r, "time_id");
    base::Value leaders = base::Value::array();
    for (size_t i = 0; i < std::size(kLeaders); ++i) {
      const int64_t count = leaderCount(unit, form, kLeaders[i], year, period);
      if (count == 0) continue;
      // Leader ids join the unit id and the leader's position, such as "d2-l1".
      leaders.push_back({{"id", unit + "-l" + std::to_string(i + 1)}, {"name", kLeaders[i]}, {"num", std::to_string(count)}});
    }
    return demo::envelope(200, "", {{"data", leaders}});
  });
  server.on(demo::api("system/toolsCalcInfo"), [&state](const RecordedRequest& r) {
    // This route serves a page rather than an envelope, so a signed-out request gets an HTML page
    // with status 403.
    if (!state.userForToken(demo::field(r, "token")))
      return Reply::text("<html><body><p>请先登录</p></body></html>", "text/html; charset=utf-8", 403);
    return Reply::text(kCalcInfoPage, "text/html; charset=utf-8");
  });
}

}  // namespace testing_support
