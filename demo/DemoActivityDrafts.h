#pragma once
// The activity drafts users saved on the demo server: what an activity form sends when it saves
// instead of publishing, kept per user until it is deleted or published. The drafts box lists and
// deletes them; the activity forms add, change and load them. Each user sees only the own drafts:
// every operation names the user as well as the draft. Nothing is written to disk.
// Thread-safe: the server's threads share it.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace testing_support {

class DemoActivityDrafts {
 public:
  struct Draft {
    std::string id;
    std::string userID;
    int type = 1;                                // 1 a branch activity, 2 a department activity
    base::Value fields = base::Value::object();  // the form's fields as saved ("title", "time", ...)
    std::string cover;                           // the address of the cover picture, "" for none

    std::string title() const { return base::stringValue(fields, "title"); }
    std::string date() const { return base::stringValue(fields, "time"); }
  };

  // Keeps a new draft of the user; answers its id.
  std::string add(const std::string& userID, int type, base::Value fields, std::string cover = {});
  // Replaces the fields and cover of the user's draft (its type stays). False when the user has no
  // draft of that id.
  bool modify(const std::string& userID, const std::string& id, base::Value fields, std::string cover = {});
  // The user's draft of that id, or none (another user's draft included).
  std::optional<Draft> find(const std::string& userID, const std::string& id) const;
  // The user's drafts, the most recently added first.
  std::vector<Draft> list(const std::string& userID) const;
  // Deletes the user's draft. False when the user has no draft of that id.
  bool remove(const std::string& userID, const std::string& id);

 private:
  mutable std::mutex mutex_;
  std::vector<Draft> drafts_;  // under mutex_, oldest first
  int64_t nextID_ = 3001;      // under mutex_
};

}  // namespace testing_support
