// Mutual help in the demo: question types, questions by type and keyword (pinned first, then the
// latest), a question with its answers, posting questions and answers, answer likes and marking a
// question solved. Everything a user does is kept and comes back in the next list or page.
#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"

namespace testing_support {

namespace {

// An answer to a question. likers holds each liking user id once, so the like count is its size,
// and CmtPraise can toggle a user with an erase followed by an insert.
struct Answer {
  std::string id, uid, name, text;
  int64_t time = 0;
  std::string rid;             // the answer this one replies to, if any
  std::set<std::string> likers;
};

// A mutual help question. updated is seconds since the epoch and moves forward when an answer is
// posted; special is passed through as is_special in the detail.
struct Question {
  std::string id, type, title, content, askerID, askerName, special = "0";
  int64_t updated = 0;
  bool pinned = false, solved = false;
  std::vector<Answer> answers;  // oldest first
};

// Fills only the text fields. updated stays 0 and pinned and solved stay false, so callers set the
// time themselves.
Question newQuestion(std::string id, std::string type, std::string title, std::string content, std::string askerID,
                     std::string askerName) {
  Question q;
  q.id = std::move(id);
  q.type = std::move(type);
  q.title = std::move(title);
  q.content = std::move(content);
  q.askerID = std::move(askerID);
  q.askerName = std::move(askerName);
  return q;
}

Answer newAnswer(std::string id, std::string uid, std::string name, std::string text, int64_t time) {
  Answer a;
  a.id = std::move(id);
  a.uid = std::move(uid);
  a.name = std::move(name);
  a.text = std::move(text);
  a.time = time;
  return a;
}

// All mutual help state, shared by every handler; mutex guards the questions and both id counters.
// Seeding gives the four questions ids 501 to 504 and their 15 answers ids 9001 to 9015, so the
// first user question gets 505 and the first user answer gets 9016.
struct MutualHelp {
  std::mutex mutex;
  std::vector<Question> questions;  // in the order they were asked
  int64_t nextQuestion = 501, nextAnswer = 9001;

  // Linear search by id. The returned pointer points into questions and stays valid only while the
  // vector does not grow, so it is used under the lock within one handler.
  Question* find(const std::string& id) {
    for (auto& q : questions) {
      if (q.id == id) return &q;
    }
    return nullptr;
  }
};

struct Type {
  const char* id;
  const char* name;
  const char* type;
};
constexpr Type kTypes[] = {{"1", "学习交流", "1"}, {"2", "工作生活", "2"}, {"3", "政策咨询", "3"}};

// Checks against each entry's type field, which is what questions store and what Help/List filters
// on.
bool knownType(const std::string& type) {
  return std::any_of(std::begin(kTypes), std::end(kTypes), [&](const Type& t) { return type == t.type; });
}

// Ages are seconds before now. Within type "1", the pinned question 501 lists before 502 whatever
// their times.
void seed(MutualHelp& help) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  auto add = [&](const char* type, const char* title, const char* content, const char* asker, const char* name,
                 int64_t age, bool pinned, bool solved, int answers) {
    Question q = newQuestion(std::to_string(help.nextQuestion++), type, title, content, asker, name);
    q.updated = now - age;
    q.pinned = pinned;
    q.solved = solved;
    // Answer n is dated (n+1)*60 seconds after the question, so the 12 answers of the first
    // question span 60 to 720 seconds after it. All come from uid 20002, and updated is not moved.
    for (int n = 0; n < answers; ++n) {
      q.answers.push_back(newAnswer(std::to_string(help.nextAnswer++), "20002", "李老师",
                                    "可以先看看支部的学习资料，第" + std::to_string(n + 1) + "条建议。",
                                    q.updated + 60 * (n + 1)));
    }
    help.questions.push_back(std::move(q));
  };
  add("1", "如何做好学习笔记？", "每次学习都记不住重点，大家有什么好方法吗？", "20003", "王同志", 86400 * 3, true, false, 12);
  add("1", "三会一课的记录怎么整理？", "", "20004", "赵同志", 7200, false, true, 2);
  add("2", "支部活动场地怎么申请？", "想组织一次周末的志愿活动，需要哪些手续？", "10001", "演示用户", 3600, false, false, 0);
  add("3", "党费缴纳标准是多少？", "按月工资收入的比例计算吗？", "20005", "钱同志", 600, false, false, 1);
}

// The time as the detail and its answers show it.
std::string timeText(int64_t seconds) {
  // gmtime_r is a POSIX call, so the text is in UTC as year-month-day hours:minutes, which fits
  // well within the 32-byte buffer.
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&t, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

// A list row. tags is "1" for a solved question, cmt is the number of answers, and updatedt is the
// raw seconds as a string, unlike the formatted time in the detail.
base::Value questionRow(const Question& q) {
  return {{"id", q.id},
          {"title", q.title},
          {"content", q.content},
          {"tags", q.solved ? "1" : "0"},
          {"cmt", static_cast<int64_t>(q.answers.size())},
          {"updatedt", std::to_string(q.updated)},
          {"stick", q.pinned ? "1" : "0"}};
}

// viewer decides cmt_praise_stauts, which is "1" when that user is among the likers; special is
// "2" only for answers from uid 20002.
base::Value answerRow(const Question& q, const Answer& a, const std::string& viewer) {
  base::Value row = {{"id", a.id},
                     {"uid", a.uid},
                     {"name", a.name},
                     {"favicon", ""},
                     {"time", timeText(a.time)},
                     {"comment", a.text},
                     {"special", a.uid == "20002" ? "2" : "0"},
                     {"cmt_praise_stauts", a.likers.count(viewer) ? "1" : "0"},
                     {"praises", std::to_string(a.likers.size())}};
  // re_cmt quotes the answer named by rid. If no answer of this question has that id, the row has
  // no re_cmt.
  if (!a.rid.empty()) {
    for (const auto& quoted : q.answers) {
      if (quoted.id == a.rid) row["re_cmt"] = {{"name", quoted.name}, {"comment", quoted.text}};
    }
  }
  return row;
}

}  // namespace

void installMutualHelpRoutes(TestServer& server, DemoState& state) {
  // The state lives in a shared_ptr copied into each handler, so it lasts as long as the handlers
  // do. It is seeded once, at install.
  auto help = std::make_shared<MutualHelp>();
  seed(*help);

  server.on(demo::api("Help/TypeList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value data = base::Value::array();
    for (const Type& t : kTypes) data.push_back({{"id", t.id}, {"name", t.name}, {"ca", "Help/List"}, {"type", t.type}});
    return demo::envelope(200, "", {{"data", data}});
  });

  server.on(demo::api("Help/List"), [&state, help](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const std::string type = demo::field(r, "type");
    const std::string keyword = base::trimming(demo::field(r, "keyword"));
    std::lock_guard lock(help->mutex);
    std::vector<const Question*> found;
    for (const auto& q : help->questions) {
      // type must match exactly, so a request with no type finds nothing, because every stored
      // question has a known type.
      if (q.type != type) continue;
      // The keyword is trimmed and matched as a case-sensitive substring of the title or content.
      // An empty keyword keeps every question of the type.
      if (!keyword.empty() && q.title.find(keyword) == std::string::npos &&
          q.content.find(keyword) == std::string::npos)
        continue;
      found.push_back(&q);
    }
    // Pinned questions come first, then the most recently updated. The sort is stable, so equal
    // times keep the order in which the questions were asked.
    std::stable_sort(found.begin(), found.end(), [](const Question* a, const Question* b) {
      if (a->pinned != b->pinned) return a->pinned;
      return a->updated > b->updated;
    });
    std::vector<base::Value> rows;
    for (const Question* q : found) rows.push_back(questionRow(*q));
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)}, {"banner", ""}});
  });

  server.on(demo::api("Help/AddHelp"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const std::string title = base::trimming(demo::field(r, "title"));
    // The form sends no type: such a question goes under the first type, the one the list shows
    // after a post.
    std::string type = demo::field(r, "type");
    if (type.empty()) type = kTypes[0].type;
    // An empty title is reported before the type is checked.
    if (title.empty()) return demo::envelope(400, "请添加标题内容");
    if (!knownType(type)) return demo::envelope(400, "问题类型不存在");
    const auto user = demo::userOf(*record);
    std::lock_guard lock(help->mutex);
    Question q = newQuestion(std::to_string(help->nextQuestion++), type, title,
                             base::trimming(demo::field(r, "content")), user.id, user.name);
    // A new question is unpinned and stamped now, so it lists right after any pinned questions of
    // its type.
    q.updated = static_cast<int64_t>(std::time(nullptr));
    help->questions.push_back(std::move(q));
    return demo::envelope(200, "");
  });

  server.on(demo::api("Help/Detail"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const auto user = demo::userOf(*record);
    std::lock_guard lock(help->mutex);
    const Question* q = help->find(demo::field(r, "id"));
    if (!q) return demo::notFound();
    // button is "1" only for the asker while the question is unsolved, which matches who Help/Pass
    // accepts.
    base::Value data = {{"id", q->id},
                        {"title", q->title},
                        {"content", q->content},
                        {"tags", q->solved ? "1" : "0"},
                        {"time", timeText(q->updated)},
                        {"name", q->askerName},
                        {"favicon", ""},
                        {"is_special", q->special},
                        {"button", q->askerID == user.id && !q->solved ? "1" : "0"}};
    return demo::envelope(200, "", {{"data", data}});
  });

  // Answers by popularity ("2") or newest first ("1").
  server.on(demo::api("Help/GetMoreCmt"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const auto user = demo::userOf(*record);
    std::lock_guard lock(help->mutex);
    const Question* q = help->find(demo::field(r, "id"));
    if (!q) return demo::notFound();
    std::vector<const Answer*> answers;
    for (const auto& a : q->answers) answers.push_back(&a);
    // Type "2" orders by like count, most first, and the stable sort keeps equal counts oldest
    // first. Any other type lists newest first by reversing the stored order.
    if (demo::field(r, "type") == "2") {
      std::stable_sort(answers.begin(), answers.end(),
                       [](const Answer* a, const Answer* b) { return a->likers.size() > b->likers.size(); });
    } else {
      std::reverse(answers.begin(), answers.end());
    }
    std::vector<base::Value> rows;
    for (const Answer* a : answers) rows.push_back(answerRow(*q, *a, user.id));
    // page_count carries the total number of answers as a string, not a number of pages.
    return demo::envelope(200, "", {{"data", demo::pageOf(rows, r)},
                                    {"page_count", std::to_string(q->answers.size())}});
  });

  server.on(demo::api("Help/PostComment"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const auto user = demo::userOf(*record);
    const std::string text = base::trimming(demo::field(r, "content"));
    if (text.empty()) return demo::envelope(400, "回答内容不能为空");
    std::lock_guard lock(help->mutex);
    Question* q = help->find(demo::field(r, "id"));
    if (!q) return demo::notFound();
    Answer a = newAnswer(std::to_string(help->nextAnswer++), user.id, user.name, text,
                         static_cast<int64_t>(std::time(nullptr)));
    const std::string rid = demo::field(r, "rid");
    // rid is kept only when it names an answer of the same question; otherwise the answer is
    // stored without a quote.
    if (!rid.empty() && std::any_of(q->answers.begin(), q->answers.end(), [&](const Answer& x) { return x.id == rid; }))
      a.rid = rid;
    q->answers.push_back(a);
    // Bumping updated moves the question ahead of older unpinned questions in Help/List.
    q->updated = a.time;
    return demo::envelope(200, "", {{"id", a.id}});
  });

  server.on(demo::api("Help/CmtPraise"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const auto user = demo::userOf(*record);
    const std::string id = demo::field(r, "cmt_id");
    std::lock_guard lock(help->mutex);
    // Searches every question for the answer id. erase returns 0 only when the user was not a
    // liker, and the user is then inserted, so a second like from the same user removes the first.
    for (auto& q : help->questions) {
      for (auto& a : q.answers) {
        if (a.id != id) continue;
        if (!a.likers.erase(user.id)) a.likers.insert(user.id);
        return demo::envelope(200, "");
      }
    }
    return demo::envelope(404, "回答不存在");
  });

  // Only the asker closes a question.
  server.on(demo::api("Help/Pass"), [&state, help](const RecordedRequest& r) {
    const auto record = state.userForToken(demo::field(r, "token"));
    if (!record) return demo::signedOut();
    const auto user = demo::userOf(*record);
    std::lock_guard lock(help->mutex);
    Question* q = help->find(demo::field(r, "id"));
    if (!q) return demo::notFound();
    // Marking an already solved question again still answers 200.
    if (q->askerID != user.id) return demo::envelope(403, "只有提问人可以标记解决");
    q->solved = true;
    return demo::envelope(200, "");
  });
}

}  // namespace testing_support
