/*
 * Simulates the fingerprint sensor's state and hands answers to evaluations. evaluate either
 * answers at once or parks the reply in waiting_ until respond supplies an answer; an answer given
 * with nothing waiting is kept in nextAnswer_ for the next evaluation. All state is under one
 * mutex, and every reply runs through deliver on a background thread outside the lock.
 */
#include "platform/services/Biometrics.h"

#include "platform/base/Background.h"
#include "platform/base/ProcessReset.h"

namespace services {
namespace {

// Any code not listed gets the generic failure text.
std::string describe(int64_t code) {
  switch (code) {
    case Biometrics::kAuthenticationFailed: return "The fingerprint did not match.";
    case Biometrics::kUserCancel: return "Authentication was cancelled by the user.";
    case Biometrics::kUserFallback: return "The user chose to enter a password instead.";
    case Biometrics::kSystemCancel: return "Authentication was cancelled by the system.";
    case Biometrics::kPasscodeNotSet: return "No passcode is set on the device.";
    case Biometrics::kNotAvailable: return "Biometric authentication is not available on this device.";
    case Biometrics::kNotEnrolled: return "No fingerprint is enrolled on this device.";
    default: return "Authentication failed.";
  }
}

}  // namespace

Biometrics& Biometrics::shared() {
  static Biometrics* sensor = [] {
    auto* made = new Biometrics();  // lives for the process
    // Back to a newly made one, in place: references to it stay good.
    base::registerReset(base::ResetStage::Services, [made] {
      made->~Biometrics();
      new (made) Biometrics();
    });
    return made;
  }();
  return *sensor;
}

base::Error Biometrics::error(int64_t code) { return base::Error(kErrorDomain, code, describe(code)); }

void Biometrics::setAvailable(bool available, int64_t unavailableCode) {
  std::lock_guard lock(mutex_);
  available_ = available;
  unavailableCode_ = unavailableCode;
}

bool Biometrics::isAvailable() const {
  std::lock_guard lock(mutex_);
  return available_;
}

std::optional<base::Error> Biometrics::availabilityError() const {
  std::lock_guard lock(mutex_);
  if (available_) return std::nullopt;
  return error(unavailableCode_);
}

bool Biometrics::respond(Answer answer) {
  Reply reply;
  {
    std::lock_guard lock(mutex_);
    // With nothing waiting, the answer replaces any answer kept earlier, and the caller learns it
    // reached no one.
    if (!waiting_) {
      nextAnswer_ = answer;
      return false;
    }
    // The waiting reply is taken out under the lock and delivered after the lock is released, so
    // the sensor is free for a new evaluation at once.
    reply = std::move(waiting_);
    waiting_ = nullptr;
  }
  deliver(std::move(reply), answer);
  return true;
}

void Biometrics::evaluate(const std::string& reason, Reply reply) {
  std::optional<Answer> answer;
  {
    std::lock_guard lock(mutex_);
    // The reason is recorded even when the evaluation is refused.
    reasons_.push_back(reason);
    // The checks run in order: unavailability fails first with its code, then an evaluation that
    // is already waiting turns this one away, then a kept answer is used once and dropped. Only
    // when none applies does the reply wait.
    if (!available_) {
      answer = Answer::fail(unavailableCode_);
    } else if (waiting_) {
      answer = Answer::fail(kSystemCancel);  // one dialog at a time: the newcomer is turned away
    } else if (nextAnswer_) {
      answer = nextAnswer_;
      nextAnswer_.reset();
    } else {
      waiting_ = std::move(reply);
      return;
    }
  }
  deliver(std::move(reply), *answer);
}

void Biometrics::deliver(Reply reply, Answer answer) {
  // An empty reply is dropped; every other reply runs on a background thread, and a failure
  // carries this domain's error for its code.
  if (!reply) return;
  base::runInBackground([reply = std::move(reply), answer] {
    if (answer.success) {
      reply(true, std::nullopt);
    } else {
      reply(false, error(answer.code));
    }
  });
}

bool Biometrics::isEvaluating() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(waiting_);
}

std::vector<std::string> Biometrics::reasons() const {
  std::lock_guard lock(mutex_);
  return reasons_;
}

}  // namespace services
