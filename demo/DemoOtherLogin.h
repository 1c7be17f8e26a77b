#pragma once
// The demo server's other login roads: the version announcement on the host root, the text-message
// codes, binding a mobile number and resetting a forgotten password.
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;

// The code every demo text message carries.
inline constexpr const char* kDemoSmsCode = "246810";

// POST /update/update (host root): {"code": 200, "data": announcement}; by default the announcement
// names edition 0, which no installed build is older than. Captcha/PostCaptcha, Captcha/CheckCaptcha,
// User/BindMobile and Captcha/FindPassword under /v3_1.
void installOtherLoginRoutes(TestServer& server, DemoState& state);

// The announcement every demo server of this process answers from now on: "edition", "href",
// "must_update", "description". None goes back to no update.
void setDemoUpdateAnnouncement(std::optional<base::Value> announcement);

}  // namespace testing_support
