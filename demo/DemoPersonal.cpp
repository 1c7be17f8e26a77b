// The personal centre: the points of the signed-in user, the profile's changes, the password, the
// logout and the instructions page. Every change lands in the user's record, so the next
// "User/UserInfo" (a login after a restart too) shows it.
#include <array>
#include <utility>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Strings.h"

namespace testing_support {

namespace {

// The text fields the profile's editors change: path, parameter, key in the user record.
struct TextChange {
  const char* path;
  const char* parameter;
  const char* key;
};

// Each entry becomes one route in the loop below. The form parameter and the record key differ
// only for ModifyPartytime, which reads "time" and stores "party_time".
constexpr std::array<TextChange, 8> kTextChanges = {{
    {"User/ModifyRealName", "name", "name"},
    {"User/ModifyUserName", "username", "username"},
    {"User/ModifyIdcard", "idcard", "idcard"},
    {"User/ModifyPartytime", "time", "party_time"},
    {"User/ModifyEmail", "email", "email"},
    {"User/ModifyOfficephone", "office_phone", "office_phone"},
    {"User/ModifyFax", "fax", "fax"},
    {"User/ModifyBirthday", "birthday", "birthday"},
}};

// Id and name pairs, built once on the first call. NationList lists them, and ModifyNation accepts
// only these ids.
const std::vector<std::pair<std::string, std::string>>& nations() {
  static const std::vector<std::pair<std::string, std::string>> list = {
      {"1", "汉族"}, {"2", "蒙古族"}, {"3", "回族"}, {"4", "藏族"}, {"5", "维吾尔族"}, {"6", "苗族"}, {"7", "壮族"}, {"8", "满族"}};
  return list;
}

// Served by Personal/Instructions to a signed-in user only.
constexpr const char* kInstructionsPage =
    "<html><head><meta charset=\"utf-8\"><title>功能介绍</title></head><body>"
    "<h3>功能介绍</h3><p>资讯：浏览党建要闻、通知公告与活动。</p><p>互动：在党员圈分享与评论。</p>"
    "<p>学习：学习资料与学习记录。</p><p>管理：通知、审批与统计。</p><p>我的：个人信息、积分与设置。</p>"
    "</body></html>";

// A date text "yyyy-MM-dd" with plausible parts.
bool isDay(const std::string& text) {
  // Only the shape yyyy-MM-dd is accepted, for example "2024-05-07"; "2024-5-7" fails on the
  // length.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  // std::stoi cannot throw here, because every digit position was checked above.
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  // The day is bounded by 1 to 31 for every month, and the year by its four digits only;
  // "2024-13-01" fails on month 13.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

void installPersonalRoutes(TestServer& server, DemoState& state) {
  server.on(demo::api("User/GetUserCredit"), [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const base::Value* credit = base::member(*user, "credit");
    // These defaults are kept for any of level, gain or full that the user's credit object lacks.
    // Each present key is read through stringValue, so the reply always carries text values.
    base::Value data = {{"level", "3"}, {"gain", "120"}, {"full", "200"}};
    if (credit && credit->is_object()) {
      for (const char* key : {"level", "gain", "full"})
        if (base::member(*credit, key)) data[key] = base::stringValue(*credit, key);
    }
    return demo::envelope(200, "", {{"data", data}});
  });

  for (const TextChange& change : kTextChanges) {
    // The entry is captured by value, so each of the eight handlers keeps its own path, parameter
    // and key.
    server.on(demo::api(change.path), [&state, change](const RecordedRequest& r) {
      const std::string token = demo::field(r, "token");
      if (!state.userForToken(token)) return demo::signedOut();
      // Read with formValue rather than demo::field, so a value sent only in the query is not
      // seen.
      const std::string value = r.formValue(change.parameter);
      const std::string key = change.key;
      // The checks run in order: blank name or username, then a length over 64 UTF-16 units for
      // any field, then the date shape for birthday and party_time.
      if ((key == "name" || key == "username") && base::trimming(value).empty()) return demo::envelope(400, "内容不能为空");
      if (base::utf16Length(value) > 64) return demo::envelope(400, "内容过长");
      if ((key == "birthday" || key == "party_time") && !isDay(value)) return demo::envelope(400, "日期格式不正确");
      state.setUserField(token, key, value);
      return demo::envelope(200, "修改成功");
    });
  }

  server.on(demo::api("User/NationList"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value list = base::Value::array();
    for (const auto& [id, name] : nations()) list.push_back({{"id", id}, {"name", name}});
    return demo::envelope(200, "", {{"data", list}});
  });

  server.on(demo::api("User/ModifySex"), [&state](const RecordedRequest& r) {
    const std::string token = demo::field(r, "token");
    if (!state.userForToken(token)) return demo::signedOut();
    const std::string sex = r.formValue("sex");
    // The id and its label are stored together: "1" becomes 男 and "2" becomes 女. Any other value
    // changes nothing.
    if (sex != "1" && sex != "2") return demo::envelope(400, "请选择性别");
    state.setUserField(token, "sex_id", sex);
    state.setUserField(token, "sex", sex == "1" ? "男" : "女");
    return demo::envelope(200, "修改成功");
  });

  server.on(demo::api("User/ModifyNation"), [&state](const RecordedRequest& r) {
    const std::string token = demo::field(r, "token");
    if (!state.userForToken(token)) return demo::signedOut();
    const std::string id = r.formValue("nation");
    for (const auto& [nationId, name] : nations()) {
      if (nationId != id) continue;
      state.setUserField(token, "nation_id", nationId);
      state.setUserField(token, "nation", name);
      return demo::envelope(200, "修改成功");
    }
    return demo::envelope(400, "请选择民族");
  });

  // The follow-up of an upload: the reference must be a file this server stored; the user's picture
  // becomes its address on this server.
  const std::pair<const char*, std::pair<const char*, const char*>> pictures[] = {
      {"User/ModifyFavicon", {"file", "favicon"}},
      {"User/ModifyOfficialFavicon", {"favicon_id", "official_favicon"}},
  };
  for (const auto& [path, names] : pictures) {
    // The parameter and key are copied into std::string captures, so each handler stays valid
    // after the local pictures array is gone.
    server.on(demo::api(path), [&state, &server, parameter = std::string(names.first), key = std::string(names.second)](
                                   const RecordedRequest& r) {
      const std::string token = demo::field(r, "token");
      if (!state.userForToken(token)) return demo::signedOut();
      const std::string reference = r.formValue(parameter);
      const std::string prefix = "/uploads/";
      // The reference must begin with "/uploads/", and the rest must be a name that the upload
      // routes stored. For example, "/uploads/a.jpg" is looked up as "a.jpg".
      if (reference.rfind(prefix, 0) != 0 || !state.uploadName(reference.substr(prefix.size())))
        return demo::envelope(400, "图片不存在");
      // The stored and returned address is this server's URL followed by the reference, so the
      // picture loads from this server.
      const std::string address = server.url() + reference;
      state.setUserField(token, key, address);
      return demo::envelope(200, "修改成功", {{"data", address}});
    });
  }

  server.on(demo::api("User/ModifyPassword"), [&state](const RecordedRequest& r) {
    const std::string token = demo::field(r, "token");
    auto username = state.usernameForToken(token);
    if (!username) return demo::signedOut();
    const std::string password = r.formValue("password");
    // The old password is checked before the new one, so a wrong old password is reported even
    // when the new one is too short or too long.
    if (!state.checkPassword(*username, r.formValue("old_pwd"))) return demo::envelope(1102, "原密码错误");
    const size_t length = base::utf16Length(password);
    // Only the length is checked here, counted in UTF-16 units.
    if (length < 6 || length > 18) return demo::envelope(400, "密码需为6到18位的字母与数字");
    state.setPassword(*username, password);
    return demo::envelope(200, "修改成功");
  });

  server.on(demo::api("Logout"), [&state](const RecordedRequest& r) {
    // A token that is already logged out, or was never issued, gets the signed-out reply, so a
    // second Logout with the same token answers 1003.
    if (!state.logout(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "退出成功");
  });

  server.on(demo::api("Personal/Instructions"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token")))
      return Reply::text("<html><body><p>请先登录</p></body></html>", "text/html; charset=utf-8", 403);
    return Reply::text(kInstructionsPage, "text/html; charset=utf-8");
  });
}

}  // namespace testing_support
