#include "tools/lumora/DemoHost.h"

#include <system_error>

#include "platform/base/Bundle.h"
#include "platform/testing/DemoServer.h"
#include "platform/testing/DemoState.h"
#include "tools/lumora/TemporaryFolder.h"

namespace lumora_console {

namespace {
// Short, so that quitting does not wait long for idle connections to close.
constexpr int kKeepAliveSeconds = 1;
// The fixture account that the README tells people to log in with.
constexpr const char* kDemoUsername = "demo";
}  // namespace

std::unique_ptr<DemoHost> DemoHost::start(std::string& error) {
  std::unique_ptr<DemoHost> host(new DemoHost);
  auto storage = makeTemporaryFolder("lumora-demo-uploads");
  if (!storage) {
    error = "cannot create a folder for the demo server's uploads";
    return nullptr;
  }
  host->storage_ = *storage;

  testing_support::DemoServer::Options options;
  options.port = 0;
  options.fixtures = base::Bundle::main().resourcesPath() / "demo";
  options.storage = host->storage_;
  options.keepAliveSeconds = kKeepAliveSeconds;
  host->server_ = std::make_unique<testing_support::DemoServer>(options);
  if (!host->server_->isRunning()) {
    error = "the demo server does not start (fixtures in " + options.fixtures.string() + ")";
    return nullptr;
  }
  return host;
}

DemoHost::~DemoHost() {
  server_.reset();
  if (!storage_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(storage_, ignored);
  }
}

std::string DemoHost::apiBaseURL() const { return server_->apiBaseURL(); }
std::string DemoHost::fileBaseURL() const { return server_->url(); }

std::optional<std::string> DemoHost::kick() {
  if (!server_->state().signInElsewhere(kDemoUsername))
    return std::string("the demo account is not signed in on this server (log in first)");
  return std::nullopt;
}

}  // namespace lumora_console
