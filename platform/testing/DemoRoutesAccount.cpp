/*
 * Registers the demo server's account routes: sign-in, user info, token check and unread counts,
 * each answering in the JSON envelope built here. Login trades form credentials for a token
 * through DemoState::login. Every other route looks its token up with userForToken and answers the
 * signed-out envelope, code 1003, when the token names no user. The helpers in namespace demo are
 * also used by the other route files.
 */
#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

namespace demo {

// Looks in the form body first, then in the query. A key in both takes the form's first value, and
// a key in neither gives an empty string, which then reaches userForToken as the token.
std::string field(const RecordedRequest& request, const std::string& key) {
  for (const auto& [k, v] : request.form)
    if (k == key) return v;
  return request.queryValue(key);
}

Reply envelope(int code, const std::string& msg, base::Value extra) {
  base::Value body = {{"code", code}, {"msg", msg}};
  // The extra keys are written after code and msg, so an extra "code" or "msg" replaces the one
  // set above.
  for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
  Reply reply = Reply::json(body);
  // Reply::json sets only the status and body, so the content type with its charset is set here.
  reply.contentType = "application/json; charset=utf-8";
  return reply;
}

Reply signedOut() { return envelope(1003, "您的账号已在其他设备登录，请重新登录"); }

}  // namespace demo

void installAccountRoutes(TestServer& server, DemoState& state) {
  const std::string api = demo::kAPIPrefix;

  // Credentials come only in a form body: a password in the address would end up in logs.
  server.on(api + "Login", [&state](const RecordedRequest& r) {
    const std::string username = r.formValue("username");
    const std::string password = r.formValue("password");
    if (username.empty() || password.empty()) return demo::envelope(400, "请输入用户名和密码");
    // An empty optional means the pair matched no user. The token is passed into the reply as
    // returned.
    auto token = state.login(username, password);
    if (!token) return demo::envelope(1101, "用户名或密码错误");
    return demo::envelope(200, "登录成功", {{"token", *token}});
  });

  server.on(api + "User/UserInfo", [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    // The user's public record sits under its "user" key, while header_name comes from the state,
    // the same for every user.
    return demo::envelope(200, "", {{"data", (*user)["user"]}, {"header_name", state.headerName()}});
  });

  server.on(api + "Login/CheckToken", [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "");
  });

  server.on(api + "User/Noread", [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    return demo::envelope(200, "", {{"moments_noread", base::intValue(*user, "moments_noread")},
                                    {"notice_noread", base::intValue(*user, "notice_noread")}});
  });
}

}  // namespace testing_support
