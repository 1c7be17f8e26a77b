// The login screen's side requests and the account switches a test or the console pulls.
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

constexpr const char* kAgreementPage = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>用户协议</title></head>
<body>
<h3>Lumora 用户协议</h3>
<p>欢迎使用 Lumora。使用本软件前，请仔细阅读本协议。</p>
<p>一、您应妥善保管账号和密码，因保管不善造成的损失由您自行承担。</p>
<p>二、您在使用本软件时应遵守法律法规，不得发布违法或不良信息。</p>
<p>三、我们依法保护您的个人信息，未经您同意不会向第三方提供。</p>
<p>四、点击“同意”即表示您已阅读并接受本协议的全部内容。</p>
</body>
</html>
)";

}  // namespace

void installLoginRoutes(TestServer& server, DemoState& state) {

  // The notice line under the login form; on the host root, not under the API path.
  server.on("/Update/Footer", [](const RecordedRequest&) {
    return demo::envelope(200, "", {{"data", "技术支持热线：400-000-0000"}});
  });

  server.on("/download/rule.php", [](const RecordedRequest&) {
    return Reply::text(kAgreementPage, "text/html; charset=utf-8");
  });

  // The password re-check before sensitive operations: the token's own account only.
  server.on(demo::api("User/ValidatePwd"), [&state](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string account = base::stringValue((*user)["user"], "username");
    if (demo::field(r, "username") != account || !state.checkPassword(account, demo::field(r, "password")))
      return demo::envelope(1101, "密码错误");
    return demo::envelope(200, "验证成功");
  });

  // Not a client request: makes an account sign in on another device, so that the token the client
  // holds answers 1003 from now on.
  server.on("/demo/signInElsewhere", [&state](const RecordedRequest& r) {
    std::string username = demo::field(r, "username");
    if (username.empty()) username = "demo";
    if (!state.signInElsewhere(username)) return demo::envelope(404, "该账号未登录");
    return demo::envelope(200, "已在其他设备登录");
  });
}

}  // namespace testing_support
