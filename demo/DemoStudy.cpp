// What the study-material home asks of the shortcut buttons of channel "2": their "ca",
// "Study/List", answers the material categories (one per shortcut), and each category's list,
// "Study/DataList", answers an empty page: the demo has no materials, and a list that hands out
// nothing hands out no id that could fail to open.
#include <string>
#include <vector>

#include "demo/DemoInformation.h"
#include "demo/DemoRoutes.h"
#include "demo/DemoState.h"
#include "platform/base/Value.h"

namespace testing_support {

void installStudyRoutes(TestServer& server, DemoState& state, DemoInformation& information) {
  server.on(demo::api(kStudyCategoriesPath), [&state, &information](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    base::Value categories = base::Value::array();
    for (const auto& shortcut : information.shortcuts())
      categories.push_back({{"ca", kStudyMaterialsPath}, {"name", shortcut.title}, {"type", shortcut.typeID}});
    return demo::envelope(200, "", {{"data", categories}});
  });
  server.on(demo::api(kStudyMaterialsPath), [&state](const RecordedRequest& r) {
    if (!state.userForToken(demo::field(r, "token"))) return demo::signedOut();
    return demo::envelope(200, "", {{"data", demo::pageOf(std::vector<base::Value>{}, r)}});
  });
}

}  // namespace testing_support
