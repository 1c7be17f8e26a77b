#include "platform/services/AuthenticationContext.h"

namespace services {

bool AuthenticationContext::canEvaluatePolicy(AuthenticationPolicy, std::optional<base::Error>* error) const {
  auto why = Biometrics::shared().availabilityError();
  if (error) *error = why;
  return !why.has_value();
}

void AuthenticationContext::evaluatePolicy(AuthenticationPolicy, const std::string& localizedReason,
                                           Biometrics::Reply reply) {
  Biometrics::shared().evaluate(localizedReason, std::move(reply));
}

}  // namespace services
