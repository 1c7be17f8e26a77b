#include "platform/services/AuthenticationContext.h"

#include "platform/base/RunLoop.h"
#include "platform/services/BiometricDialog.h"

namespace services {

bool AuthenticationContext::canEvaluatePolicy(AuthenticationPolicy, std::optional<base::Error>* error) const {
  auto why = Biometrics::shared().availabilityError();
  if (error) *error = why;
  return !why.has_value();
}

void AuthenticationContext::evaluatePolicy(AuthenticationPolicy, const std::string& localizedReason,
                                           Biometrics::Reply reply) {
  // The dialog shows until the answer comes; the answer's thread hands its removal to the main queue.
  // An evaluation asked for while another waits is turned away and leaves that one's dialog alone.
  auto& biometrics = Biometrics::shared();
  if (!biometrics.isAvailable() || biometrics.isEvaluating()) {
    biometrics.evaluate(localizedReason, std::move(reply));
    return;
  }
  const uint64_t dialog = BiometricDialog::show(localizedReason);
  biometrics.evaluate(localizedReason, [dialog, reply = std::move(reply)](bool success,
                                                                          const std::optional<base::Error>& error) {
    base::RunLoop::main().post([dialog] { BiometricDialog::hide(dialog); });
    if (reply) reply(success, error);
  });
}

}  // namespace services
