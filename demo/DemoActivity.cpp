// Activity publishing: the branch form's types and members, the department form's forms,
// committees and key work tasks, the two publish requests (a published activity joins the
// information lists) and the activity drafts, kept per user in memory.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "demo/DemoActivityDrafts.h"
#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"
#include "platform/base/Value.h"

namespace testing_support {

namespace {

// Each non-empty type_flag is a field name of the branchMembers rows, and the ids in its list are
// values of that field: type 2 pairs with group_id g1/g2, type 3 with committee_id c1. Type 1
// names no field and has an empty list.
base::Value branchTypes() {
  return base::Value::array({
      {{"id", "1"}, {"name", "支部党员大会"}, {"type_flag", ""}, {"list_name", ""}, {"list", base::Value::array()}},
      {{"id", "2"},
       {"name", "党小组会"},
       {"type_flag", "group_id"},
       {"list_name", "党小组"},
       {"list", base::Value::array({{{"id", "g1"}, {"name", "第一党小组"}}, {{"id", "g2"}, {"name", "第二党小组"}}})}},
      {{"id", "3"},
       {"name", "支委会"},
       {"type_flag", "committee_id"},
       {"list_name", "支委"},
       {"list", base::Value::array({{{"id", "c1"}, {"name", "支部委员会"}}})}},
  });
}

base::Value branchMembers() {
  // Columns are id, name, group id and committee id; an empty committee id means the member sits
  // on no committee.
  const char* rows[][4] = {{"m1", "张三", "g1", "c1"}, {"m2", "李四", "g1", ""}, {"m3", "王五", "g2", "c1"},
                           {"m4", "赵六", "g2", ""},   {"m5", "钱七", "g1", ""}, {"m6", "孙八", "g2", "c1"}};
  base::Value members = base::Value::array();
  for (const auto& row : rows) {
    members.push_back({{"id", row[0]}, {"name", row[1]}, {"group_id", row[2]}, {"committee_id", row[3]}});
  }
  return members;
}

base::Value unitTypes() {
  return base::Value::array({{{"id", "11"}, {"name", "专题会议"}}, {{"id", "12"}, {"name", "主题党日"}}, {{"id", "13"}, {"name", "理论学习"}}});
}

base::Value units() {
  return base::Value::array({{{"id", "21"}, {"name", "机关党委"}}, {{"id", "22"}, {"name", "第一党总支"}}});
}

// The key work tasks of a date: none before 2020, else two groups.
base::Value regimens(const std::string& time) {
  // The first four characters are compared as text with "2020", so "2019-12-31" gets an empty list
  // and "2020-01-01" gets both groups. Any text shorter than four characters also gets an empty
  // list.
  if (time.size() < 4 || time.compare(0, 4, "2020") < 0) return base::Value::array();
  return base::Value::array({
      {{"name", "重点工作"},
       {"children", base::Value::array({{{"id", "31"}, {"name", "理论武装"}}, {{"id", "32"}, {"name", "基层组织建设"}}})}},
      {{"name", "专项任务"}, {"children", base::Value::array({{{"id", "33"}, {"name", "作风建设"}}})}},
  });
}

// Searches only the tasks of the given date, so an id saved with a pre-2020 time resolves to "".
std::string regimenName(const std::string& time, const std::string& id) {
  for (const base::Value& group : regimens(time)) {
    for (const base::Value& task : group["children"]) {
      if (base::stringValue(task, "id") == id) return base::stringValue(task, "name");
    }
  }
  return {};
}

// Drops empty pieces, so "a;;b;" gives two pieces and an empty text gives none.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  for (const std::string& piece : base::split(text, separator)) {
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

base::Value idArray(const std::string& text) {
  base::Value ids = base::Value::array();
  for (const std::string& id : split(text, ",")) ids.push_back(id);
  return ids;
}

// A stored upload's address: only the demo's own upload paths become addresses.
std::string uploadURL(const std::string& serverURL, const std::string& stored) {
  // rfind with position 0 is a prefix test. "/uploads/x.jpg" becomes the server URL followed by
  // that path, and any other value gives "".
  return stored.rfind("/uploads/", 0) == 0 ? serverURL + stored : std::string();
}

using Draft = DemoActivityDrafts::Draft;

std::string field(const Draft& draft, const std::string& key) { return base::stringValue(draft.fields, key); }

// The token is left out, as are type and id, which the draft record carries on its own, and every
// key starting with "draftImageArray". All other form keys are kept verbatim.
base::Value savedFields(const RecordedRequest& r) {
  base::Value fields = base::Value::object();
  for (const auto& [key, value] : r.form) {
    if (key == "token" || key == "type" || key == "id" || key.rfind("draftImageArray", 0) == 0) continue;
    fields[key] = value;
  }
  return fields;
}

base::Value photosOf(const Draft& draft, const std::string& serverURL) {
  base::Value photos = base::Value::array();
  // The "img" field holds ";"-separated stored paths; each becomes an id plus its address, with ""
  // as the address when the path is not an upload path.
  for (const std::string& id : split(field(draft, "img"), ";")) photos.push_back({{"id", id}, {"url", uploadURL(serverURL, id)}});
  return photos;
}

// The draft as the forms read it back.
base::Value draftData(const Draft& draft, const std::string& serverURL) {
  // Saved names are mapped onto the names the forms read: "form" goes back as class_id, and
  // video_thumb goes back both as its stored id and as an address.
  base::Value data = {{"title", field(draft, "title")}, {"time", field(draft, "time")}, {"content", field(draft, "content")},
                      {"tags", field(draft, "tags")},   {"class_id", field(draft, "form")},
                      {"img_arr", photosOf(draft, serverURL)}, {"video", field(draft, "video")},
                      {"video_thumb_id", field(draft, "video_thumb")},
                      {"video_thumb_url", uploadURL(serverURL, field(draft, "video_thumb"))}};
  if (draft.type == 1) {
    data["place"] = field(draft, "address");
    data["compere"] = field(draft, "compere");
    std::string groups = field(draft, "group_id");
    // Branch drafts take the first non-empty of group_id, committee_id and branchIdString, so
    // whichever member list the form used is returned as group_id.
    if (groups.empty()) groups = field(draft, "committee_id");
    if (groups.empty()) groups = field(draft, "branchIdString");
    data["group_id"] = idArray(groups);
    data["due"] = idArray(field(draft, "due"));
    data["actual"] = idArray(field(draft, "actual"));
  } else {
    data["dept_id"] = field(draft, "dept_id");
    data["abstract"] = field(draft, "abstract");
    data["regimen_id"] = field(draft, "regimen_id");
    data["regimen_name"] = regimenName(field(draft, "time"), field(draft, "regimen_id"));
    // The task list is rebuilt from the saved time, so a loaded draft offers the same tasks that
    // the date would offer in a new form.
    data["regimen_arr"] = regimens(field(draft, "time"));
  }
  return data;
}

// What a publish request lacks, or "".
std::string missing(const RecordedRequest& r, bool branch) {
  // Title and content are trimmed but time is only checked for emptiness, so a time of spaces
  // passes. Only the first missing item is reported.
  if (base::trimming(demo::field(r, "title")).empty()) return "标题不能为空";
  if (demo::field(r, "time").empty()) return "时间不能为空";
  if (base::trimming(demo::field(r, "content")).empty()) return "内容不能为空";
  // A branch activity must name its expected attendees; a department activity must instead name
  // its unit.
  if (branch && demo::field(r, "due").empty()) return "请添加应到人员";
  if (!branch && demo::field(r, "dept_id").empty()) return "请选择党委/党总支";
  return {};
}

}  // namespace

void installActivityRoutes(TestServer& server, DemoState& state, DemoInformation& information,
                           DemoActivityDrafts& drafts) {

  server.on(demo::api("Publish/BeforeBranchPublish"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"types", branchTypes()}, {"members", branchMembers()}});
  });
  server.on(demo::api("Publish/BeforeUnitPublish"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"types", unitTypes()}, {"units", units()}});
  });
  server.on(demo::api("Publish/RegimenList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // The task groups depend on the request's "time", as regimens decides.
    return demo::envelope(200, "", {{"data", regimens(demo::field(r, "time"))}});
  });

  // Shared by both publish routes, which copy this lambda; it holds state and information by
  // reference, so both must outlive the server's handlers.
  auto publish = [&state, &information](const RecordedRequest& r, bool branch) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    // The sign-in check comes first, so a signed-out request with missing fields still gets the
    // signed-out reply.
    if (const std::string lack = missing(r, branch); !lack.empty()) return demo::envelope(400, lack);
    DemoInformation::Article article;
    article.activity = true;
    article.channel = branch ? "3" : "1";
    article.title = demo::field(r, "title");
    article.date = demo::field(r, "time");
    article.origin = branch ? "支部" : "机关党委";
    const base::Value& branches = state.branches();
    // branchID is set from the first branch of the state and stays default when the state has no
    // branches.
    if (!branches.empty()) article.branchID = base::stringValue(branches.front(), "branch_id");
    // Only what the file server stored is kept.
    const auto stored = [](const std::string& path) { return path.rfind("/uploads/", 0) == 0; };
    for (const std::string& photo : split(demo::field(r, "img"), ";")) {
      // Photos that are not upload paths are silently dropped; the first kept photo also becomes
      // the article's picture.
      if (stored(photo)) article.photos.push_back(photo);
    }
    if (!article.photos.empty()) article.picture = article.photos.front();
    // The thumbnail is kept only together with a stored video, never on its own.
    if (stored(demo::field(r, "video"))) {
      article.video = demo::field(r, "video");
      if (stored(demo::field(r, "video_thumb"))) article.videoThumb = demo::field(r, "video_thumb");
    }
    const std::string id = information.publish(std::move(article));
    return demo::envelope(200, "发布成功", {{"id", id}});
  };
  server.on(demo::api("Publish/BranchActPublish"), [publish](const RecordedRequest& r) { return publish(r, true); });
  server.on(demo::api("Publish/UnitActPublish"), [publish](const RecordedRequest& r) { return publish(r, false); });

  // The cover is the address of the first "img" piece, or "" when there is none or it is not an
  // upload path.
  auto coverOf = [&server](const base::Value& fields) {
    const auto photos = split(base::stringValue(fields, "img"), ";");
    return photos.empty() ? std::string() : uploadURL(server.url(), photos.front());
  };
  server.on(demo::api("Activitybox/AddActBox"), [&state, &drafts, coverOf](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string type = demo::field(r, "type");
    // Only "1" and "2" are accepted, and they are mapped to the draft types 1 and 2.
    if (type != "1" && type != "2") return demo::envelope(400, "草稿类型不正确");
    if (demo::field(r, "title").empty()) return demo::envelope(400, "请输入标题");
    base::Value fields = savedFields(r);
    const std::string cover = coverOf(fields);
    const std::string id = drafts.add(demo::userOf(*user).id, type == "1" ? 1 : 2, std::move(fields), cover);
    return demo::envelope(200, "保存成功", {{"id", id}, {"cover", cover}});
  });
  server.on(demo::api("Activitybox/ModifyActBox"), [&state, &drafts, coverOf](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    // The type is not read here: modify keeps the draft's original type and replaces only its
    // fields and cover.
    if (demo::field(r, "title").empty()) return demo::envelope(400, "请输入标题");
    base::Value fields = savedFields(r);
    const std::string cover = coverOf(fields);
    // modify fails both for an unknown id and for another user's draft, so both answer not found.
    if (!drafts.modify(demo::userOf(*user).id, demo::field(r, "id"), std::move(fields), cover)) return demo::notFound();
    return demo::envelope(200, "保存成功", {{"cover", cover}});
  });
  server.on(demo::api("Activitybox/BoxInfo"), [&server, &state, &drafts](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    // find also matches on the user, so another user's draft id answers not found.
    auto draft = drafts.find(demo::userOf(*user).id, demo::field(r, "id"));
    if (!draft) return demo::notFound();
    return demo::envelope(200, "", {{"data", draftData(*draft, server.url())}});
  });
}

}  // namespace testing_support
