#include "tools/lumora/DemoHost.h"

#include <system_error>

#include "demo/DemoOtherLogin.h"
#include "demo/DemoServer.h"
#include "demo/DemoState.h"
#include "platform/base/Bundle.h"
#include "tools/lumora/TemporaryFolder.h"

namespace lumora_console {

namespace {
// Short, so that quitting does not wait long for idle connections to close.
constexpr int kKeepAliveSeconds = 1;
// The fixture account that the README tells people to log in with.
constexpr const char* kDemoUsername = "demo";
}  // namespace

std::unique_ptr<DemoHost> DemoHost::start(int port, std::string& error) {
  std::unique_ptr<DemoHost> host(new DemoHost);
  auto storage = makeTemporaryFolder("lumora-demo-uploads");
  if (!storage) {
    error = "cannot create a folder for the demo server's uploads";
    return nullptr;
  }
  host->storage_ = *storage;

  testing_support::DemoServer::Options options;
  options.port = port;
  options.fixtures = base::Bundle::main().resourcesPath() / "demo";
  options.storage = host->storage_;
  options.keepAliveSeconds = kKeepAliveSeconds;
  host->server_ = std::make_unique<testing_support::DemoServer>(options);
  if (!host->server_->isRunning()) {
    error = "the demo server does not start (port " + std::to_string(port) + ", fixtures in " +
            options.fixtures.string() + ")";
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

void DemoHost::announceUpdate(int64_t edition, bool forced, const std::optional<std::string>& notes) {
  base::Value announcement = {{"edition", edition}, {"href", downloadURL(edition)}, {"must_update", forced}};
  // Absent notes let the client show its own text; an empty text would be shown as it is.
  if (notes) announcement["description"] = *notes;
  testing_support::setDemoUpdateAnnouncement(announcement);
}

void DemoHost::withdrawUpdate() { testing_support::setDemoUpdateAnnouncement(std::nullopt); }

std::string DemoHost::downloadURL(int64_t edition) const {
  return fileBaseURL() + "/download/lumora-" + std::to_string(edition);
}

}  // namespace lumora_console
