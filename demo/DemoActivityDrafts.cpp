/*
 * Keeps activity drafts in one vector under a mutex, each tagged with its owner's id. Every
 * lookup, change and deletion matches both the draft id and the user id, and find and list hand
 * back copies.
 */
#include "demo/DemoActivityDrafts.h"

#include <algorithm>

namespace testing_support {

std::string DemoActivityDrafts::add(const std::string& userID, int type, base::Value fields, std::string cover) {
  std::lock_guard lock(mutex_);
  // Ids count up from 3001 and the counter never goes back, so an id is never reused, even after
  // remove.
  Draft draft{std::to_string(nextID_++), userID, type, std::move(fields), std::move(cover)};
  // A copy is stored, so the local draft's id can still be returned afterwards.
  drafts_.push_back(draft);
  return draft.id;
}

bool DemoActivityDrafts::modify(const std::string& userID, const std::string& id, base::Value fields,
                                std::string cover) {
  std::lock_guard lock(mutex_);
  for (Draft& draft : drafts_) {
    if (draft.id != id || draft.userID != userID) continue;
    draft.fields = std::move(fields);
    draft.cover = std::move(cover);
    return true;
  }
  return false;
}

std::optional<DemoActivityDrafts::Draft> DemoActivityDrafts::find(const std::string& userID,
                                                                  const std::string& id) const {
  std::lock_guard lock(mutex_);
  for (const Draft& draft : drafts_)
    if (draft.id == id && draft.userID == userID) return draft;
  return std::nullopt;
}

std::vector<DemoActivityDrafts::Draft> DemoActivityDrafts::list(const std::string& userID) const {
  std::lock_guard lock(mutex_);
  std::vector<Draft> mine;
  // Walking the vector backwards gives the newest drafts first, because add appends.
  for (auto it = drafts_.rbegin(); it != drafts_.rend(); ++it)
    if (it->userID == userID) mine.push_back(*it);
  return mine;
}

bool DemoActivityDrafts::remove(const std::string& userID, const std::string& id) {
  std::lock_guard lock(mutex_);
  // erase_if returns how many drafts it removed, so 0 means the user owns no draft with that id.
  return std::erase_if(drafts_, [&](const Draft& d) { return d.id == id && d.userID == userID; }) > 0;
}

}  // namespace testing_support
