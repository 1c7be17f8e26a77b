#include "demo/DemoOtherLogin.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"

namespace testing_support {

namespace {

struct Announcement {
  std::mutex mutex;
  std::optional<base::Value> data;
};

Announcement& announcement() {
  static auto* shared = new Announcement;  // read by the server threads for the process
  return *shared;
}

// The numbers a code went to, per server; a code is good only for a number it was sent to.
struct Codes {
  std::mutex mutex;
  std::set<std::string> sentTo;

  void sent(const std::string& mobile) {
    std::lock_guard lock(mutex);
    sentTo.insert(mobile);
  }
  bool accepts(const std::string& mobile, const std::string& code) {
    std::lock_guard lock(mutex);
    return code == kDemoSmsCode && sentTo.count(mobile) > 0;
  }
  // A code that changed an account is spent: the next change needs a new message.
  void spend(const std::string& mobile) {
    std::lock_guard lock(mutex);
    sentTo.erase(mobile);
  }
};

bool isMobile(const std::string& text) {
  if (text.size() != 11 || text[0] != '1') return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// 6 to 18 letters and digits, both kinds present: the rule the client checks too.
bool isAcceptablePassword(const std::string& text) {
  if (text.size() < 6 || text.size() > 18) return false;
  bool letter = false, digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letter = true;
    else return false;
  }
  return letter && digit;
}

}  // namespace

void setDemoUpdateAnnouncement(std::optional<base::Value> data) {
  auto& shared = announcement();
  std::lock_guard lock(shared.mutex);
  shared.data = std::move(data);
}

void installOtherLoginRoutes(TestServer& server, DemoState& state) {
  auto codes = std::make_shared<Codes>();

  server.on("/update/update", [](const RecordedRequest&) {
    auto& shared = announcement();
    std::lock_guard lock(shared.mutex);
    base::Value data = shared.data.value_or(base::Value{{"edition", 0}, {"href", ""}, {"must_update", false},
                                                        {"description", ""}});
    return demo::envelope(200, "", {{"data", data}});
  });

  // Type 1 (password reset) needs a number that belongs to an account; type 2 (binding) any number.
  server.on(demo::api("Captcha/PostCaptcha"), [&state, codes](const RecordedRequest& r) {
    const std::string mobile = demo::field(r, "mobile");
    const std::string type = demo::field(r, "type");
    if (!isMobile(mobile)) return demo::envelope(1201, "手机号格式不正确");
    if (type == "1" && !state.accountOfMobile(mobile)) return demo::envelope(1202, "该手机号未绑定账号");
    codes->sent(mobile);
    return demo::envelope(200, "验证码已发送");
  });

  server.on(demo::api("Captcha/CheckCaptcha"), [codes](const RecordedRequest& r) {
    if (!codes->accepts(demo::field(r, "mobile"), demo::field(r, "captcha")))
      return demo::envelope(1203, "验证码错误");
    return demo::envelope(200, "验证成功");
  });

  server.on(demo::api("User/BindMobile"), [&state, codes](const RecordedRequest& r) {
    auto user = state.userForToken(demo::field(r, "token"));
    if (!user) return demo::signedOut();
    const std::string account = base::stringValue(*user, "username");
    if (!state.checkPassword(account, demo::field(r, "password"))) return demo::envelope(1101, "密码错误");
    if (!codes->accepts(demo::field(r, "mobile"), demo::field(r, "captcha")))
      return demo::envelope(1203, "验证码错误");
    // One account a number, so that a forgotten password always names whose it is.
    const auto holder = state.accountOfMobile(demo::field(r, "mobile"));
    if (holder && *holder != account) return demo::envelope(1205, "该手机号已绑定其他账号");
    if (!state.bindMobile(account, demo::field(r, "mobile"))) return demo::signedOut();
    codes->spend(demo::field(r, "mobile"));
    return demo::envelope(200, "绑定成功");
  });

  server.on(demo::api("Captcha/FindPassword"), [&state, codes](const RecordedRequest& r) {
    const std::string mobile = demo::field(r, "mobile");
    if (!codes->accepts(mobile, demo::field(r, "captcha"))) return demo::envelope(1203, "验证码错误");
    const auto account = state.accountOfMobile(mobile);
    if (!account) return demo::envelope(1202, "该手机号未绑定账号");
    const std::string password = demo::field(r, "password");
    if (!isAcceptablePassword(password)) return demo::envelope(1204, "密码需为6到18位的字母与数字");
    if (!state.setPassword(*account, password)) return demo::envelope(1202, "该手机号未绑定账号");
    codes->spend(mobile);
    return demo::envelope(200, "密码已重置，请用新密码登录");
  });
}

}  // namespace testing_support
