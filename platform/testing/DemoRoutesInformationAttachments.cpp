// The attachments of an activity ("Activities/ActAffix"): the demo's activities carry none, so their
// detail pages show no attachment list.
#include <string>

#include "platform/base/Value.h"
#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

void installInformationAttachmentsRoutes(TestServer& server, DemoState& state) {
  server.on(std::string(demo::kAPIPrefix) + "Activities/ActAffix", [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", base::Value::array()}});
  });
}

}  // namespace testing_support
