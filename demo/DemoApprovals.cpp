// The approvals of the management tools: pending work information (activities and members' own
// posts) with their detail, page, pass and reject, and the member join applications with their
// details, choice lists and audit. A decided item leaves its pending list for good.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"

namespace testing_support {

namespace {

struct PendingPost {
  std::string id;
  std::string title;
  std::string publisher;
  std::string time;
  std::string body;
  // byBranch becomes detail type "1" or "0"; withVideo adds the video and thumbnail addresses;
  // pictures is how many images the detail lists.
  bool byBranch = false;
  bool withVideo = false;
  int pictures = 0;
};

struct Applicant {
  std::string id;
  std::string name;
  std::string mobile;
  std::string branchId;
  std::string branchName;
};

// Everything decided is kept beside what is still pending, so the demo can show what was done.
struct Approvals {
  // Guards the three pending lists and decisions; every route that touches them takes it first.
  std::mutex mutex;
  std::vector<PendingPost> activities;
  std::vector<PendingPost> memberPosts;
  std::vector<Applicant> applicants;
  std::map<std::string, std::string> decisions;  // id → "pass", "reject: reason", "audit 1 …"
};

// Creates one shared instance. Each route captures a copy of the shared_ptr, which keeps the lists
// alive as long as the handlers are.
std::shared_ptr<Approvals> seed() {
  auto approvals = std::make_shared<Approvals>();
  approvals->activities = {
      {"5101", "第三党支部开展主题党日活动", "第三党支部", "2026-01-04 09:30", "支部全体党员参观红色教育基地，重温入党誓词。", true, true, 2},
      {"5102", "机关党委组织学习交流会", "机关党委", "2026-01-03 15:00", "围绕学习内容开展交流发言，形成学习体会。", false, false, 3},
      {"5103", "志愿服务进社区", "第一党支部", "2026-01-02 10:00", "党员志愿者走进社区开展义诊和政策宣讲。", true, false, 1},
  };
  approvals->memberPosts = {
      {"6101", "扎根基层的十年", "张明", "2026-01-04 11:00", "记录一名基层党员十年如一日服务群众的故事。", false, false, 0},
      {"6102", "我的入党初心", "李华", "2026-01-03 08:20", "从递交入党申请书到成为正式党员的心路历程。", false, false, 0},
  };
  approvals->applicants = {
      {"7101", "王小红", "13800000001", "301", "第一党支部"},
      {"7102", "赵刚", "13800000002", "302", "第二党支部"},
      {"7103", "陈静", "13800000003", "303", "第三党支部"},
  };
  return approvals;
}

std::vector<PendingPost>& postsOf(Approvals& approvals, bool activities) {
  return activities ? approvals.activities : approvals.memberPosts;
}

// The returned pointer points into the vector, so it may be used only while the mutex is held and
// nothing is erased.
const PendingPost* findPost(const std::vector<PendingPost>& posts, const std::string& id) {
  for (const auto& post : posts) {
    if (post.id == id) return &post;
  }
  return nullptr;
}

base::Value row(const PendingPost& post, const std::string& serverURL) {
  return {{"id", post.id},
          {"title", post.title},
          {"img", post.pictures > 0 ? serverURL + "/files/banner-1.jpg" : ""},
          {"date", post.time.substr(0, 10)},
          {"origin", post.publisher},
          {"pass", "0"},
          {"type", 2},
          {"comments_count", 0}};
}

// The rows after "last_id" ("0": from the start), at most "page_size" (20 when absent, 1 to 100).
base::Value pageAfter(const std::vector<PendingPost>& posts, const RecordedRequest& request,
                      const std::string& serverURL) {
  const std::string lastID = demo::field(request, "last_id");
  int64_t size = base::parseInt(demo::field(request, "page_size"));
  // Any parsed size outside 1 to 100 falls back to 20.
  if (size < 1 || size > 100) size = 20;
  size_t start = 0;
  if (!lastID.empty() && lastID != "0") {
    // An id that is not found leaves start at the end, so the page is empty. For example, last_id
    // "5101" over the seeded activities starts at index 1 and returns 5102 and 5103.
    start = posts.size();
    for (size_t i = 0; i < posts.size(); ++i) {
      if (posts[i].id == lastID) start = i + 1;
    }
  }
  base::Value rows = base::Value::array();
  for (size_t i = start; i < posts.size() && rows.size() < static_cast<size_t>(size); ++i) {
    rows.push_back(row(posts[i], serverURL));
  }
  return rows;
}

base::Value detailOf(const PendingPost& post, const std::string& serverURL) {
  base::Value pictures = base::Value::array();
  for (int i = 0; i < post.pictures; ++i) {
    // Pictures alternate between the two banners: three pictures give banner-1, banner-2,
    // banner-1.
    pictures.push_back({{"img", serverURL + (i % 2 == 0 ? "/files/banner-1.jpg" : "/files/banner-2.jpg")}});
  }
  return {{"title", post.title},
          {"icon", serverURL + "/files/shortcut-study.png"},
          {"name", post.publisher},
          {"time", post.time},
          {"type", post.byBranch ? "1" : "0"},
          {"imglist", pictures},
          {"video", post.withVideo ? serverURL + "/files/moment-short.mp4" : ""},
          {"video_thumb", post.withVideo ? serverURL + "/files/banner-2.jpg" : ""}};
}

Reply page(const std::string& title, const std::string& body, int status = 200) {
  // The title and body are HTML-escaped before being placed in the page; the status lets the error
  // pages answer 401 or 404.
  return Reply::text("<html><head><meta charset=\"utf-8\"><title>" + demo::escapeHTML(title) +
                         "</title></head><body><h3>" + demo::escapeHTML(title) + "</h3><p>" + demo::escapeHTML(body) +
                         "</p></body></html>",
                     "text/html; charset=utf-8", status);
}

void installPostRoutes(TestServer& server, DemoState& state, const std::shared_ptr<Approvals>& approvals,
                       bool activities) {
  // The same prefix builds five routes per kind, for example Pending/ActList, Pending/ActDetail,
  // Pending/ActWebDetail, Pending/ActPass and Pending/ActReject.
  const std::string prefix = activities ? "Pending/Act" : "Pending/Party";
  server.on(demo::api(prefix + "List"), [&state, &server, approvals, activities](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(approvals->mutex);
    return demo::envelope(200, "", {{"data", pageAfter(postsOf(*approvals, activities), r, server.url())}});
  });
  server.on(demo::api(prefix + "Detail"), [&state, &server, approvals, activities](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(approvals->mutex);
    const PendingPost* post = findPost(postsOf(*approvals, activities), demo::field(r, "id"));
    if (!post) return demo::notFound();
    base::Value body = detailOf(*post, server.url());
    return demo::envelope(200, "", std::move(body));
  });
  // The web page reads token and id from the query and answers HTML pages instead of envelopes,
  // with 401 or 404 status codes.
  server.on(demo::api(prefix + "WebDetail"), [&state, approvals, activities](const RecordedRequest& r) {
    if (!state.userForToken(r.queryValue("token"))) return page("请重新登录", "登录已失效。", 401);
    std::lock_guard lock(approvals->mutex);
    const PendingPost* post = findPost(postsOf(*approvals, activities), r.queryValue("id"));
    if (!post) return page("内容不存在", "该内容已审核或不存在。", 404);
    return page(post->title, post->body);
  });
  // One loop registers both the Pass and the Reject route; each lambda holds its own copy of pass.
  for (const bool pass : {true, false}) {
    server.on(demo::api(prefix + (pass ? "Pass" : "Reject")), [&state, approvals, activities, pass](const RecordedRequest& r) {
      if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
      const std::string advice = r.formValue("advice");
      // A rejection needs non-blank advice, and this is checked before the lock is taken; a pass
      // needs no advice at all.
      if (!pass && base::trimming(advice).empty()) return demo::envelope(400, "请填写驳回理由");
      std::lock_guard lock(approvals->mutex);
      auto& posts = postsOf(*approvals, activities);
      const std::string id = demo::field(r, "id");
      const auto before = posts.size();
      std::erase_if(posts, [&](const PendingPost& post) { return post.id == id; });
      // An unchanged size means no post had that id, so deciding the same post twice answers not
      // found the second time.
      if (posts.size() == before) return demo::notFound();
      approvals->decisions[id] = pass ? "pass" : "reject: " + advice;
      return demo::envelope(200, "操作成功");
    });
  }
}

void installMemberRoutes(TestServer& server, DemoState& state, const std::shared_ptr<Approvals>& approvals) {
  server.on(demo::api("Managemember/List"), [&state, approvals](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(approvals->mutex);
    base::Value data = base::Value::array();
    // Only ids and names are listed, with no paging.
    for (const auto& applicant : approvals->applicants) data.push_back({{"id", applicant.id}, {"name", applicant.name}});
    return demo::envelope(200, "", {{"data", data}});
  });
  server.on(demo::api("Managemember/Detail"), [&state, approvals](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    std::lock_guard lock(approvals->mutex);
    const std::string id = demo::field(r, "id");
    for (const auto& a : approvals->applicants) {
      if (a.id != id) continue;
      return demo::envelope(200, "", {{"data", {{"id", a.id}, {"name", a.name}, {"mobile", a.mobile},
                                                {"branch_id", a.branchId}, {"branch_name", a.branchName}}}});
    }
    return demo::notFound();
  });
  // Fixed lists that use no shared state, so no lock is taken.
  server.on(demo::api("Managemember/MemberType"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const base::Value types = base::Value::array({{{"id", "1"}, {"name", "正式党员"}}, {{"id", "2"}, {"name", "预备党员"}}});
    const base::Value levels = base::Value::array(
        {{{"id", "11"}, {"name", "无"}}, {{"id", "12"}, {"name", "科级"}}, {{"id", "13"}, {"name", "处级"}}});
    return demo::envelope(200, "", {{"types", types}, {"levels", levels}});
  });
  server.on(demo::api("Managemember/Audit"), [&state, approvals](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const std::string type = r.formValue("type");
    if (type != "1" && type != "2") return demo::envelope(400, "参数错误");
    // Type "1" needs type_id, level_id and an isleader of exactly "1" or "0"; type "2" needs none
    // of these.
    if (type == "1" && (r.formValue("type_id").empty() || r.formValue("level_id").empty() ||
                        (r.formValue("isleader") != "1" && r.formValue("isleader") != "0"))) {
      return demo::envelope(400, "请完善审核信息");
    }
    std::lock_guard lock(approvals->mutex);
    const std::string id = demo::field(r, "id");
    const auto before = approvals->applicants.size();
    std::erase_if(approvals->applicants, [&](const Applicant& a) { return a.id == id; });
    // As with posts, a missing or already audited applicant answers not found.
    if (approvals->applicants.size() == before) return demo::notFound();
    approvals->decisions[id] = "audit " + type + " " + r.formValue("type_id") + " " + r.formValue("level_id") + " " +
                               r.formValue("isleader");
    return demo::envelope(200, "操作成功");
  });
}

}  // namespace

void installApprovalRoutes(TestServer& server, DemoState& state) {
  // A single seed is shared by both post route sets and the member routes; each call of this
  // function starts from freshly seeded lists.
  auto approvals = seed();
  installPostRoutes(server, state, approvals, true);
  installPostRoutes(server, state, approvals, false);
  installMemberRoutes(server, state, approvals);
}

}  // namespace testing_support
