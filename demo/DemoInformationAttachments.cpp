// The attachments of an activity ("Activities/ActAffix"): the demo's activities carry none, so their
// detail pages show no attachment list.
#include <string>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

void installInformationAttachmentsRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api("Activities/ActAffix"), [&state, &information](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    const DemoInformation::Article* article = information.article(demo::field(r, "nid"));
    if (!article || !article->activity) return demo::notFound();
    return demo::envelope(200, "", {{"data", base::Value::array()}});
  });
}

}  // namespace testing_support
