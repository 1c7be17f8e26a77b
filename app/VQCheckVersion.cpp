#include "app/VQCheckVersion.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "app/VQUpdateAlertView.h"
#include "core/login/VQFingerprintLoginViewController.h"
#include "core/login/VQOpenURL.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworkConst.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/Bundle.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/JsonResponseSerializer.h"
#include "platform/net/RequestChannel.h"

namespace {

constexpr const char* kPath = "update/update";

std::string installedBuildText() {
  return base::stringValue(base::Bundle::main().objectForInfoDictionaryKey("CFBundleVersion"));
}

void storeAnnouncedBuild(int64_t edition) {
  base::UserDefaults::standard().setInteger(edition, VQUserDefaultsKeys::kApplicationLatestLocationBuild);
}

void decide(const base::Value& reply) {
  const base::Value* data = base::member(reply, "data");
  if (!data || !data->is_object()) return;  // no announcement to weigh
  const int64_t edition = base::intValue(*data, "edition");
  const int64_t skipped = base::UserDefaults::standard().integerForKey(VQUserDefaultsKeys::kApplicationLatestLocationBuild);
  const int64_t installed = base::parseInt(installedBuildText());
  const std::string href = base::stringValue(*data, "href");
  const bool mustUpdate = base::boolValue(*data, "must_update");
  const base::Value* notesValue = base::member(*data, "description");
  const std::optional<std::string> notes =
      notesValue && notesValue->is_string() ? std::optional(notesValue->get<std::string>()) : std::nullopt;

  if (std::max(installed, skipped) >= edition) return;

  auto alert = VQUpdateAlertView::loadFromNib();
  if (!alert) return;
  alert->showWithContent(notes, mustUpdate);
  // The alert keeps its buttons' blocks: they reach it weakly (it calls them while it shows).
  alert->clickCancelButton = base::whileAlive(alert, [edition](VQUpdateAlertView& shown) {
    storeAnnouncedBuild(edition);
    shown.hidden();
  });
  alert->clickUpdateButton = base::whileAlive(alert, [edition, mustUpdate, href](VQUpdateAlertView& shown) {
    if (!mustUpdate) {
      storeAnnouncedBuild(edition);
      shown.hidden();
    }
    VQOpenURL::openIfValid(href);
  });
}

}  // namespace

VQCheckVersion& VQCheckVersion::singleton() {
  static VQCheckVersion* instance = [] {
    auto* checker = new VQCheckVersion;  // lives for the process
    // The unlock sits below this layer; it learns of a forced update through its hook.
    VQFingerprintLoginViewController::setMustUpdateQuery([checker] { return checker->mustUpdate(); });
    base::registerReset(base::ResetStage::Client, [checker] {
      checker->mustUpdate_ = false;
      checker->answers_ = 0;
    });
    return checker;
  }();
  return *instance;
}

void VQCheckVersion::checkVersion() {
  const base::Value parameters = {{"client", "ios"}, {"edition", installedBuildText()}, {"from", "1"}};
  const std::string host = VQNetworkConst::getGeneralURL();
  // Escaped and checked: a build text the address cannot carry sends nothing rather than a broken URL.
  const auto url = VQGetUrlFormat::getURLWithURLPath(parameters, kPath, host);
  if (!url) return;

  // A request manager of its own for this one request, with the client's default TLS settings.
  auto manager = std::make_shared<net::RequestChannel>(host);
  manager->responseSerializer().acceptableContentTypes = {"application/json", "text/json", "text/javascript",
                                                          "text/html"};
  const std::string pathAndQuery = url->substr(host.size() + 1);
  manager->POST(
      pathAndQuery, base::Value::object(),
      [this, manager](const net::RequestChannel::TaskPtr&, const base::Value& reply) {
        base::RunLoop::main().post([this, reply] {
          decide(reply);
          ++answers_;
        });
      },
      [this, manager](const net::RequestChannel::TaskPtr&, const base::Error&) { ++answers_; });
}
