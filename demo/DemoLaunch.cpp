#include "demo/DemoRoutes.h"

namespace testing_support {

void installLaunchRoutes(TestServer& server, DemoState&) {
  // The launch picture and its countdown: a picture of the fixture files on this server itself.
  // Answered with or without a token: the picture is the same for everyone.
  server.on(demo::api("App/Page"), [&server](const RecordedRequest&) {
    return demo::envelope(200, "", {{"data", server.url() + "/files/launch.png"}, {"time", 4}});
  });
}

}  // namespace testing_support
