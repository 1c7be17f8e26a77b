#pragma once
// The version check at launch: asks the host root's "update/update" for the newest build and, when
// it is newer than both the installed build and the build the user last passed over, shows the
// update alert. The check never shows an error; a failed request shows nothing and stores nothing.
#include <cstddef>
#include <memory>

namespace net {
class RequestChannel;
}

class VQCheckVersion {
 public:
  // The process-wide instance, made on first use and kept.
  static VQCheckVersion& singleton();

  // Sends the request; the decision runs on the main queue when the answer comes.
  void checkVersion();
  // Never set by the check: the fingerprint unlock reads it before it logs in and sends nothing
  // while it is YES.
  bool mustUpdate() const { return mustUpdate_; }
  // How many answers (replies or failures) the checks have handled so far.
  size_t answers() const { return answers_; }

 private:
  VQCheckVersion() = default;

  bool mustUpdate_ = false;
  size_t answers_ = 0;
};
