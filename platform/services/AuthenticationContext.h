#pragma once
// A local-authentication context, made new for each use: it tests whether the device can evaluate
// the biometric owner-authentication policy and evaluates it with a reason text, showing the system's
// dialog (BiometricDialog) until the answer comes from the device's sensor (Biometrics) on a
// background thread.
#include <optional>
#include <string>

#include "platform/services/Biometrics.h"

namespace services {

enum class AuthenticationPolicy { DeviceOwnerAuthenticationWithBiometrics };

class AuthenticationContext {
 public:
  // Answers YES when the policy can be evaluated now; otherwise NO, with the reason in *error when
  // an out-slot is given.
  bool canEvaluatePolicy(AuthenticationPolicy policy, std::optional<base::Error>* error = nullptr) const;
  // Shows the dialog with the reason; the reply runs on a background thread, never on the caller's.
  void evaluatePolicy(AuthenticationPolicy policy, const std::string& localizedReason, Biometrics::Reply reply);
};

}  // namespace services
