#pragma once
// The simulated phone's fingerprint sensor: whether biometric owner authentication is available,
// and the user's answer to the authentication dialog. A test or the console sets both. The answer
// goes to the evaluation that is waiting for it, or, when none is, to the next one; the reply is
// then delivered on a background thread, as the platform delivers it.
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"

namespace services {

class Biometrics {
 public:
  using Reply = std::function<void(bool success, const std::optional<base::Error>& error)>;

  static constexpr const char* kErrorDomain = "lumora.authentication";
  // Error codes of owner authentication.
  static constexpr int64_t kAuthenticationFailed = -1;
  static constexpr int64_t kUserCancel = -2;
  static constexpr int64_t kUserFallback = -3;
  static constexpr int64_t kSystemCancel = -4;
  static constexpr int64_t kPasscodeNotSet = -5;
  static constexpr int64_t kNotAvailable = -6;
  static constexpr int64_t kNotEnrolled = -7;

  // The user's answer to one dialog: success, or a failure with its code.
  struct Answer {
    bool success = true;
    int64_t code = 0;
    static Answer succeed() { return {true, 0}; }
    static Answer cancel() { return {false, kUserCancel}; }
    static Answer fallback() { return {false, kUserFallback}; }
    static Answer fail(int64_t code = kAuthenticationFailed) { return {false, code}; }
  };

  static Biometrics& shared();
  // The error the platform reports for a code, in this domain, with a description.
  static base::Error error(int64_t code);

  // Available by default; when not, evaluations fail with the given reason code.
  void setAvailable(bool available, int64_t unavailableCode = kNotAvailable);
  bool isAvailable() const;
  // None when available, else the error that says why not.
  std::optional<base::Error> availabilityError() const;

  // Answers the waiting evaluation, or keeps the answer for the next one (replacing an earlier
  // answer kept that way). Answers YES when an evaluation was waiting.
  bool respond(Answer answer);
  // Starts one evaluation with the reason shown in the dialog; the reply comes on a background thread.
  void evaluate(const std::string& reason, Reply reply);

  bool isEvaluating() const;
  // The reasons of every evaluation asked for, in order.
  std::vector<std::string> reasons() const;

 private:
  Biometrics() = default;
  static void deliver(Reply reply, Answer answer);

  mutable std::mutex mutex_;
  bool available_ = true;
  int64_t unavailableCode_ = kNotAvailable;
  std::optional<Answer> nextAnswer_;
  Reply waiting_;
  std::vector<std::string> reasons_;
};

}  // namespace services
