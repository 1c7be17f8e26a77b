#pragma once
// A received friend-circle comment as a record of the shared default store, tagged with the user
// who was signed in when it arrived. The class has no primary key: every message received is a
// record of its own, so a message received twice is stored (and listed) twice.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/ObjectClass.h"

struct VQFriendCircleMessageTableViewCellModel;
struct VQStoredClass;

namespace db {
class ObjectStore;
}

class VQFriendCircleMessageRealmModel {
 public:
  std::optional<std::string> mid;
  std::optional<std::string> uid;
  std::optional<std::string> cmt_id;
  std::optional<std::string> cmt_content;
  std::optional<std::string> cmt_time;
  std::optional<std::string> favicon;
  std::optional<std::string> uname;
  std::optional<std::string> img;
  std::optional<std::string> content;
  std::optional<std::string> user_identifier;

  // An unstored record with the nine message fields (not the user).
  static VQFriendCircleMessageRealmModel initWithJSONModel(const VQFriendCircleMessageTableViewCellModel& model);
  // A message model with the nine fields and no layout yet.
  VQFriendCircleMessageTableViewCellModel getMessageConfigModel() const;

  // Adds each received message as a new record of the user, in the order given, and answers the
  // records as stored.
  static std::vector<VQFriendCircleMessageRealmModel> storeReceived(
      db::ObjectStore& store, const std::vector<VQFriendCircleMessageTableViewCellModel>& messages,
      const std::string& userID);
  // The user's stored messages, newest first by the numeric time, then the numeric comment id.
  static std::vector<VQFriendCircleMessageRealmModel> history(db::ObjectStore& store, const std::string& userID);
  // Deletes the user's stored messages; other users' stay.
  static size_t deleteHistory(db::ObjectStore& store, const std::string& userID);

  static const db::ObjectClass<VQFriendCircleMessageRealmModel>& objectClass();
  static VQStoredClass storedClass();

  bool operator==(const VQFriendCircleMessageRealmModel&) const = default;
};
