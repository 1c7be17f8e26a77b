#pragma once
// The demo server's routes, one installer per area. A later area adds its file and one line in
// DemoServer.cpp.
#include <string>

#include "platform/base/Value.h"
#include "platform/testing/TestServer.h"

namespace testing_support {

class DemoState;

// "Login", "User/UserInfo", "Login/CheckToken", "User/Noread" under /v3_1.
void installAccountRoutes(TestServer& server, DemoState& state);
// File-server uploads under /mobiletools/ and downloads under /uploads/ and /files/.
void installFileRoutes(TestServer& server, DemoState& state);
// "App/Page": the launch picture (a fixture file on this server) and the countdown.
void installLaunchRoutes(TestServer& server, DemoState& state);
// "Update/Footer" and "download/rule.php" on the host root, "User/ValidatePwd" under /v3_1, and
// "/demo/signInElsewhere" (form or query "username", default "demo") that retires the user's token.
void installLoginRoutes(TestServer& server, DemoState& state);
// "Search/SearchBanner", "Search/List" and the search sections' "more" lists under /v3_1.
void installInformationSearchRoutes(TestServer& server, DemoState& state);
// "App/News" (channels and publishing rights) and the channel list "News/List" paged by "page_index".
void installInformationNewsRoutes(TestServer& server, DemoState& state);
void installInformationDetailRoutes(TestServer& server, DemoState& state);
void installInformationFilesRoutes(TestServer& server, DemoState& state);
void installInformationAttachmentsRoutes(TestServer& server, DemoState& state);

namespace demo {

inline constexpr const char* kAPIPrefix = "/v3_1/";

// A field of the form body, else of the query.
std::string field(const RecordedRequest& request, const std::string& key);
// The envelope {"code": code, "msg": msg} with the extra top-level fields.
Reply envelope(int code, const std::string& msg, base::Value extra = base::Value::object());
// The reply for a missing or stale token: code 1003.
Reply signedOut();

}  // namespace demo

}  // namespace testing_support
