// The study tab of the demo: the tiles ("App/Study"), the categories of the three homes, their lists
// with the user's study time, the server pages of materials, videos, office items, quizzes and
// questionnaires, the reading time ("Study/ReadTime" adds to the row the list then shows), the
// experiences ("Study/*Feelings", written ones are listed), the quiz statistics and papers. What
// users do is kept in memory for the server's life.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoFriendCircle.h"
#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// The content type of every HTML page this tab serves.
constexpr const char* kHTML = "text/html; charset=utf-8";
constexpr int kMaterialsPerCategory = 25;  // more than one page
// The number of quizzes a user may create. myQuizCreate refuses once the user's count reaches it,
// and myQuiz reports it as "quiz_limit".
constexpr int64_t kQuizLimit = 3;

// One row of a list. `type` is matched against the request's "type_id", and `baseMinutes` is added
// to what the user reported through ReadTime.
struct Item {
  std::string id;
  std::string title;
  std::string unit;
  std::string type;      // the category's type
  long baseMinutes = 0;  // studied before the demo started
};

// One experience on a material. Ids rise in the order experiences are added, which is what
// "last_id" paging relies on. The reply fields are empty when the experience answers nobody.
struct Feeling {
  int64_t id = 0;
  std::string uid;
  std::string name;
  std::string mid;
  std::string content;
  std::string time;
  std::string special;
  std::string replyName;
  std::string replyContent;
};

// `joined` is shown as "joinnum" and `daysLeft` as "day_remain". Whether this user joined comes
// from surveysJoined.
struct Survey {
  std::string id;
  std::string title;
  std::string unit;
  int64_t joined = 0;
  int64_t daysLeft = 0;
};

// Everything users change, under one mutex: the server threads answer at the same time.
struct Study {
  // Guards every field below; each handler that reads or changes them holds it for its whole work.
  std::mutex mutex;
  std::vector<Item> materials, videos, office;
  // Reads use operator[], which adds zero entries for new users and items; that is why the
  // handlers take the lock even to read.
  std::map<std::string, std::map<std::string, long>> minutesRead;  // user -> item -> minutes
  std::vector<Feeling> feelings;                                    // oldest first
  // The id the next written experience gets; makeStudy sets it past the seeded ones.
  int64_t nextFeeling = 1;
  std::map<std::string, int64_t> quizzesToday;  // user -> quizzes created
  // Paper numbers are shared by all users: papers are "q1", "q2", and so on, in creation order.
  int64_t nextPaper = 1;
  std::vector<Survey> surveys;
  std::map<std::string, std::set<std::string>> surveysJoined;  // user -> survey ids

  // A linear search by id. The pointer stays valid only while the lock is held and the vector
  // unchanged.
  const Item* find(const std::vector<Item>& items, const std::string& id) const {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == id; });
    return it == items.end() ? nullptr : &*it;
  }
};

// Builds the starting state once, at install time. Each shortcut gets 25 materials, the two video
// categories get six videos each, and the office gets four items.
std::shared_ptr<Study> makeStudy(const DemoInformation& information) {
  auto study = std::make_shared<Study>();
  for (const auto& shortcut : information.shortcuts()) {
    for (int n = 1; n <= kMaterialsPerCategory; ++n) {
      // Ids take the form "m<typeID>-<n>", for example "m3-12". The first material starts at 58
      // minutes and the rest at (n % 4) * 7, so n 2 gives 14, n 4 gives 0 and n 5 gives 7.
      study->materials.push_back({"m" + shortcut.typeID + "-" + std::to_string(n),
                                  shortcut.title + " 第" + std::to_string(n) + "篇", "演示党委宣传部", shortcut.typeID,
                                  n == 1 ? 58 : (n % 4) * 7});
    }
  }
  // The video types "1" and "2" are the two types the video categories route lists, which gives
  // the ids "v1-1" through "v2-6".
  for (const char* type : {"1", "2"}) {
    for (int n = 1; n <= 6; ++n) {
      study->videos.push_back({std::string("v") + type + "-" + std::to_string(n),
                               std::string(type[0] == '1' ? "党课视频" : "专题讲座") + " 第" + std::to_string(n) + "讲",
                               "演示党校", type, 0});
    }
  }
  for (int n = 1; n <= 4; ++n) {
    // Type "1" matches the single office category. The minutes are 30, 60, 90 and 120.
    study->office.push_back({"o1-" + std::to_string(n), "学习文件 第" + std::to_string(n) + "号", "演示办公室", "1", n * 30});
  }
  // Both seeded experiences are on "m1-1", which exists only when a shortcut has typeID "1". The
  // second one replies to the first and repeats its name and content.
  study->feelings = {
      {1, "u-demo-2", "李老师", "m1-1", "反复读了几遍，每一遍都有新的体会。", "2026-01-04 20:10", "2", "", ""},
      {2, "u-demo-3", "王同学", "m1-1", "说得对，理论学习要常学常新。", "2026-01-05 07:30", "", "李老师",
       "反复读了几遍，每一遍都有新的体会。"},
  };
  // Written experiences continue from id 3, after the two seeded ones.
  study->nextFeeling = 3;
  study->surveys = {{"s1", "2026年度支部学习情况调查", "演示党委组织部", 12, 9},
                    {"s2", "党员教育培训需求问卷", "演示党校", 30, 1},
                    {"s3", "2025年度满意度测评", "演示办公室", 57, 0}};
  return study;
}

// Each entry becomes a category whose "ca" names the list route the client calls next, with the
// entry's type as "type_id".
base::Value categories(std::initializer_list<std::pair<const char*, const char*>> entries, const char* listPath) {
  base::Value data = base::Value::array();
  for (const auto& [name, type] : entries) data.push_back({{"ca", listPath}, {"name", name}, {"type", type}});
  return data;
}

base::Value feelingRecord(const Feeling& f) {
  base::Value record{{"id", std::to_string(f.id)}, {"uid", f.uid},     {"name", f.name},        {"favicon", ""},
                     {"time", f.time},              {"content", f.content}, {"special", f.special}};
  // "re_cmt" is always present; for an experience that answers nobody, its name and comment are
  // empty.
  record["re_cmt"] = base::Value{{"name", f.replyName}, {"comment", f.replyContent}};
  return record;
}

// Only the title is escaped; the body goes in as given, so callers escape what they put in it.
std::string page(const std::string& title, const std::string& body) {
  return "<html><head><meta charset=\"utf-8\"><title>" + demo::escapeHTML(title) + "</title></head><body><h1>" +
         demo::escapeHTML(title) + "</h1>" + body + "</body></html>";
}

// The pages that report completion say so through the bridge's "finished" handler.
const char* kFinishedScript =
    "<script>window.WebViewJavascriptBridge && WebViewJavascriptBridge.callHandler('finished', {});</script>";

Reply pageReply(const std::string& title, const std::string& body) { return Reply::text(page(title, body), kHTML); }

// A 404 with the missing-content title and an empty body, for ids no list holds.
Reply missingPage() { return Reply::text(page("内容不存在", ""), kHTML, 404); }

}  // namespace

// All handlers share one Study through the shared_ptr. server, state and information are captured
// by reference, so they must outlive the routes.
void installStudyRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  auto study = makeStudy(information);

  server.on(demo::api("App/Study"), [&server, &state](const RecordedRequest& r) {
    // Every JSON route starts with this check: a token that names no user answers signedOut.
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const std::string files = server.url() + "/files/";
    base::Value tiles = base::Value::array();
    // The first three tiles send the client to a category route through "ca". The quiz tile has no
    // "ca", and the fifth carries an iOS scheme and a file address instead.
    tiles.push_back({{"twoicon", files + "shortcut-study.png"}, {"name", "学习资料"}, {"code", "1001"},
                     {"ca", kStudyCategoriesPath}, {"noread", "1"}, {"type", "1"}});
    tiles.push_back({{"twoicon", files + "banner-1.jpg"}, {"name", "学习视频"}, {"code", 1002},
                     {"ca", kStudyVideoCategoriesPath}, {"noread", "0"}, {"type", "2"}});
    tiles.push_back({{"twoicon", files + "shortcut-rules.png"}, {"name", "学习办公室"}, {"code", "1003"},
                     {"ca", kStudyOfficeCategoriesPath}, {"noread", 0}, {"type", "3"}});
    tiles.push_back({{"twoicon", files + "shortcut-study.png"}, {"name", "答题"}, {"code", "1004"}, {"type", "4"}});
    tiles.push_back({{"twoicon", files + "shortcut-rules.png"}, {"name", "党员学习"}, {"code", "1005"},
                     {"ios_schemes", "lumora-study://open"}, {"ios", server.url() + "/files/welcome.txt"}});
    return demo::envelope(200, "", {{"banner", files + "banner-2.jpg"}, {"data", tiles}});
  });

  // The categories of the three homes.
  server.on(demo::api(kStudyCategoriesPath), [&state, &information](const RecordedRequest& r) {
    // The shortcuts are read on each request, while the materials were made once from them at
    // install time.
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value data = base::Value::array();
    for (const auto& shortcut : information.shortcuts())
      data.push_back({{"ca", kStudyMaterialsPath}, {"name", shortcut.title}, {"type", shortcut.typeID}});
    return demo::envelope(200, "", {{"data", data}});
  });
  server.on(demo::api(kStudyVideoCategoriesPath), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", categories({{"党课视频", "1"}, {"专题讲座", "2"}}, kStudyVideosPath)}});
  });
  server.on(demo::api(kStudyOfficeCategoriesPath), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", categories({{"学习文件", "1"}}, kStudyOfficePath)}});
  });

  // The lists: the user's study time is what the demo started with plus what was reported since.
  auto studyList = [&state, study](const std::vector<Item> Study::*items, const char* pagePath, bool withTime) {
    // One handler for each home; the member pointer chooses the vector. withTime chooses between
    // "study_time" and the picture and date fields.
    return [&state, study, items, pagePath, withTime](const RecordedRequest& r) {
      auto user = state.userForToken(demo::field(r, "token"));
      if (!user) return demo::signedOut();
      // Only items whose type equals "type_id" are listed; a type no item has gives an empty list.
      const std::string type = demo::field(r, "type_id");
      const std::string uid = profile(*user, "id");
      std::lock_guard lock(study->mutex);
      std::vector<base::Value> rows;
      for (const Item& item : (*study).*items) {
        if (item.type != type) continue;
        base::Value row{{"ca", pagePath}, {"id", item.id}, {"name", item.title}, {"unit", item.unit}};
        if (withTime) {
          // For example, material "m1-1" starts at 58, and after a ReadTime report of 150 seconds
          // its row shows "60".
          row["study_time"] = std::to_string(item.baseMinutes + study->minutesRead[uid][item.id]);
        } else {
          row["img"] = "";
          row["date"] = "2026-01-02";
        }
        rows.push_back(std::move(row));
      }
      // pageOf picks the page the request asks for out of all the matching rows.
      return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
    };
  };
  // Materials and office items show study time; videos show a picture and a date instead.
  server.on(demo::api(kStudyMaterialsPath), studyList(&Study::materials, kStudyMaterialPagePath, true));
  server.on(demo::api(kStudyVideosPath), studyList(&Study::videos, kStudyVideoPagePath, false));
  server.on(demo::api(kStudyOfficePath), studyList(&Study::office, kStudyOfficePagePath, true));

  // The item pages, GET with "token" and "mid".
  auto itemPage = [&state, study](const std::vector<Item> Study::*items) {
    return [&state, study, items](const RecordedRequest& r) {
      // These are HTML pages, so a bad token gets a sign-in page, not the JSON signedOut.
      if (!state.userForToken(demo::field(r, "token"))) return pageReply("请重新登录", "");
      std::lock_guard lock(study->mutex);
      // The id is looked up only in this home's vector, so a material id on the video page answers
      // 404.
      const Item* item = study->find((*study).*items, demo::field(r, "mid"));
      if (!item) return missingPage();
      return pageReply(item->title, "<p>" + demo::escapeHTML(item->unit) + "</p><p>学习内容。</p>");
    };
  };
  server.on(demo::api(kStudyMaterialPagePath), itemPage(&Study::materials));
  server.on(demo::api(kStudyVideoPagePath), itemPage(&Study::videos));
  server.on(demo::api(kStudyOfficePagePath), itemPage(&Study::office));

  server.on(demo::api("Study/ReadTime"), [&state, study](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const int64_t seconds = base::parseInt(demo::field(r, "time"));
    // A day at most per report: a lying client cannot overflow the total.
    if (seconds < 60 || seconds > 86400) return demo::envelope(400, "学习时间不足一分钟");
    std::lock_guard lock(study->mutex);
    const std::string mid = demo::field(r, "mid");
    // Only materials take reading time; the office rows keep their starting minutes.
    if (!study->find(study->materials, mid)) return demo::notFound();
    // Whole minutes only: 150 s adds 2 and 119 s adds 1.
    study->minutesRead[profile(*user, "id")][mid] += static_cast<long>(seconds / 60);
    return demo::envelope(200, "记录成功");
  });

  // Experiences of a material, newest first, after the experience "last_id".
  auto feelings = [&state, study](bool mine) {
    // `mine` limits the list to the signed-in user's own experiences.
    return [&state, study, mine](const RecordedRequest& r) {
      auto user = state.userForToken(demo::field(r, "token"));
      if (!user) return demo::signedOut();
      const std::string uid = profile(*user, "id");
      const std::string mid = demo::field(r, "mid");
      const int64_t last = base::parseInt(demo::field(r, "last_id"));
      int64_t size = base::parseInt(demo::field(r, "page_size"));
      // A page size outside 1 to 50 falls back to 20.
      if (size < 1 || size > 50) size = 20;
      std::lock_guard lock(study->mutex);
      base::Value data = base::Value::array();
      // Walks from the newest experience and stops once `size` records are collected. For example,
      // with ids 1 to 5, "last_id" 4 and size 2, the page holds 3 and then 2.
      for (auto it = study->feelings.rbegin(); it != study->feelings.rend() && int64_t(data.size()) < size; ++it) {
        if (it->mid != mid || (mine && it->uid != uid)) continue;
        // Skipping ids at or above "last_id" continues right after the last record of the previous
        // page.
        if (last > 0 && it->id >= last) continue;
        data.push_back(feelingRecord(*it));
      }
      return demo::envelope(200, "", {{"data", data}});
    };
  };
  server.on(demo::api("Study/AllFeelings"), feelings(false));
  server.on(demo::api("Study/MyFeelings"), feelings(true));

  server.on(demo::api("Study/RecordFeeling"), [&state, study](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string content = demo::field(r, "content");
    // Content that is empty or only whitespace is refused before the lock is taken.
    if (content.find_first_not_of(" \t\r\n") == std::string::npos) return demo::envelope(400, "请填写内容");
    std::lock_guard lock(study->mutex);
    const std::string mid = demo::field(r, "mid");
    if (!study->find(study->materials, mid)) return demo::notFound();
    // The content is cut to 2000 bytes.
    study->feelings.push_back({study->nextFeeling++, profile(*user, "id"), profile(*user, "name"), mid,
                               content.substr(0, 2000), "2026-01-05 08:00", "", "", ""});
    return demo::envelope(200, "操作成功");
  });

  // Answering.
  server.on(demo::api("paper/myQuiz"), [&state, study](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(study->mutex);
    // A user who has created no quiz reads 0.
    const int64_t today = study->quizzesToday[profile(*user, "id")];
    // Only "total" moves, by 10 for each quiz created: two quizzes give "50". The other figures
    // are fixed.
    return demo::envelope(200, "", {{"data", base::Value{{"total", std::to_string(40 + today * 10)},
                                                         {"percent", "85%"},
                                                         {"total_question", "40"},
                                                         {"right", "34"},
                                                         {"quiz_num", today},
                                                         {"quiz_limit", kQuizLimit}}}});
  });
  server.on(demo::api("paper/myQuizCreate"), [&state, study](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(study->mutex);
    // A reference into the map, so the increment below is stored.
    int64_t& today = study->quizzesToday[profile(*user, "id")];
    // With the limit at 3, the fourth create is refused.
    if (today >= kQuizLimit) return demo::envelope(400, "今日答题次数已用完");
    ++today;
    return demo::envelope(200, "", {{"data", base::Value{{"paperid", "q" + std::to_string(study->nextPaper++)}}}});
  });
  // A fixed list of five practice papers with no shared state, so no lock is taken.
  server.on(demo::api("paper/myPracticeList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::vector<base::Value> rows;
    for (int n = 1; n <= 5; ++n)
      rows.push_back({{"id", "p" + std::to_string(n)}, {"title", "党章党规练习 第" + std::to_string(n) + "套"}});
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
  });
  server.on(demo::api("paper/webQuestionCreate"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return pageReply("请重新登录", "");
    const std::string id = demo::field(r, "id");
    // Any id that is not empty gets a page; the id is not checked against the papers created.
    if (id.empty()) return missingPage();
    return pageReply("答题", "<p>试卷 " + demo::escapeHTML(id) + "</p><button>交卷</button>" + kFinishedScript);
  });

  // Questionnaires, 20 a page until an empty page.
  server.on(demo::api("paper/mySurveyList"), [&state, study](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    std::lock_guard lock(study->mutex);
    // A reference into the map; operator[] adds an empty set for a new user, which the lock makes
    // safe.
    const auto& joined = study->surveysJoined[profile(*user, "id")];
    std::vector<base::Value> rows;
    for (const Survey& s : study->surveys) {
      const bool mine = joined.count(s.id) > 0;
      rows.push_back({{"id", s.id}, {"title", s.title}, {"unit", s.unit}, {"isjoined", mine ? "1" : "0"},
                      {"joinnum", std::to_string(s.joined)}, {"day_remain", s.daysLeft}});
    }
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}});
  });
  server.on(demo::api("paper/webSurveyCreate"), [&state, study](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return pageReply("请重新登录", "");
    std::lock_guard lock(study->mutex);
    const std::string id = demo::field(r, "id");
    auto it = std::find_if(study->surveys.begin(), study->surveys.end(), [&](const Survey& s) { return s.id == id; });
    // An id that matches no survey answers the 404 page.
    if (it == study->surveys.end()) return missingPage();
    return pageReply(it->title, "<p>" + demo::escapeHTML(it->unit) + "</p><button>提交</button>" + kFinishedScript);
  });
}

}  // namespace testing_support
