/*
 * Builds the demo server from its options. It creates a DemoState over the fixture and storage
 * folders and a TestServer on the requested port, then installs each group of routes onto that
 * server against the one state. The server is already listening while the routes go in, because
 * TestServer starts its thread in its own constructor.
 */
#include "platform/testing/DemoServer.h"

#include "platform/testing/DemoRoutes.h"
#include "platform/testing/DemoRoutesBranchQR.h"
#include "platform/testing/DemoRoutesOtherLogin.h"
#include "platform/testing/DemoState.h"

namespace testing_support {

DemoServer::DemoServer(Options options)
    : state_(std::make_unique<DemoState>(options.fixtures, options.storage)),
      server_(std::make_unique<TestServer>(options.port, options.keepAliveSeconds)) {
  // Recording is set before any route exists. TestServer records by default, so recordRequests
  // false turns it off.
  server_->setRecording(options.recordRequests);
  installAccountRoutes(*server_, *state_);
  installFileRoutes(*server_, *state_);
  installOtherLoginRoutes(*server_, *state_);
  installLaunchRoutes(*server_, *state_);
  installLoginRoutes(*server_, *state_);
  installBranchQRRoutes(*server_, *state_);
  installInformationSearchRoutes(*server_, *state_);
  installInformationNewsRoutes(*server_, *state_);
  installInformationDetailRoutes(*server_, *state_);
  installInformationFilesRoutes(*server_, *state_);
  installInformationAttachmentsRoutes(*server_, *state_);
}

// Stopping joins the server thread before any member is destroyed, so no handler still holds
// state_ when it goes.
DemoServer::~DemoServer() { server_->stop(); }

// Running needs both a bound, accepting server and loaded fixtures.
bool DemoServer::isRunning() const { return server_->isRunning() && state_->isLoaded(); }
std::string DemoServer::url() const { return server_->url(); }
std::string DemoServer::apiBaseURL() const { return server_->url() + "/v3_1"; }

}  // namespace testing_support
