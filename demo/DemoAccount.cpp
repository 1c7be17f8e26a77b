// Signing in and the signed-in user's record and unread counts.
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

void installAccountRoutes(TestServer& server, DemoState& state) {

  // Credentials come only in a form body: a password in the address would end up in logs.
  server.on(demo::api("Login"), [&state](const RecordedRequest& r) {
    const std::string username = r.formValue("username");
    const std::string password = r.formValue("password");
    // Empty fields are refused with 400 before any lookup, so state.login only ever sees two
    // non-empty strings.
    if (username.empty() || password.empty()) return demo::envelope(400, "请输入用户名和密码");
    auto token = state.login(username, password);
    // A wrong pair answers 1101 rather than 400, which lets the client tell bad credentials apart
    // from missing input.
    if (!token) return demo::envelope(1101, "用户名或密码错误");
    return demo::envelope(200, "登录成功", {{"token", *token}});
  });

  server.on(demo::api("User/UserInfo"), [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    // The profile is the "user" member of the token's record, while header_name comes from the
    // shared state and not from the user.
    return demo::envelope(200, "", {{"data", (*user)["user"]}, {"header_name", state.headerName()}});
  });

  server.on(demo::api("Login/CheckToken"), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "");
  });

  server.on(demo::api("User/Noread"), [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    // The unread counts are read from the token's record itself, beside its "user" member, not
    // from inside that member.
    return demo::envelope(200, "", {{"moments_noread", base::intValue(*user, "moments_noread")},
                                    {"notice_noread", base::intValue(*user, "notice_noread")}});
  });
}

}  // namespace testing_support
