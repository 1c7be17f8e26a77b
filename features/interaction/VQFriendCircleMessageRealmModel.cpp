/*
 * Keeps friend-circle message records per user in the object store. Received cell models are
 * copied into records, tagged with the user's id and added. History reads that user's records back
 * newest first, ordered by time and then comment id read as numbers. deleteHistory drops them.
 * objectClass maps each stored field name to its member, and storedClass hands that schema on with
 * no upgrade steps.
 */
#include "features/interaction/VQFriendCircleMessageRealmModel.h"

#include <algorithm>
#include <charconv>

#include "core/store/VQRealmManager.h"
#include "features/interaction/VQFriendCircleMessageTableViewCellModel.h"
#include "platform/db/ObjectStore.h"

namespace {

using Record = VQFriendCircleMessageRealmModel;

// A decimal text as its number; anything else sorts as the oldest.
int64_t numberOf(const std::optional<std::string>& text) {
  // Example: "1700" gives 1700. "17x", "", a missing text or a number too big for int64 all give
  // 0, since the whole text must parse.
  int64_t value = 0;
  if (!text || text->empty()) return 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  return error == std::errc() && end == text->data() + text->size() ? value : 0;
}

}  // namespace

const db::ObjectClass<VQFriendCircleMessageRealmModel>& VQFriendCircleMessageRealmModel::objectClass() {
  // Built once, on the first call. The quoted names are the stored field names. history and
  // deleteHistory query "user_identifier" by that text, so renaming it here breaks both.
  static const db::ObjectClass<Record> cls("VQFriendCircleMessageRealmModel",
                                           {
                                               {"mid", &Record::mid},
                                               {"uid", &Record::uid},
                                               {"cmt_id", &Record::cmt_id},
                                               {"cmt_content", &Record::cmt_content},
                                               {"cmt_time", &Record::cmt_time},
                                               {"favicon", &Record::favicon},
                                               {"uname", &Record::uname},
                                               {"img", &Record::img},
                                               {"content", &Record::content},
                                               {"user_identifier", &Record::user_identifier},
                                           });
  return cls;
}

// New to the store, so no step: files of any version gain the class's table as they open.
VQStoredClass VQFriendCircleMessageRealmModel::storedClass() { return {objectClass().schema(), {}}; }

Record VQFriendCircleMessageRealmModel::initWithJSONModel(const VQFriendCircleMessageTableViewCellModel& model) {
  // user_identifier stays unset here; storeReceived fills it in.
  Record record;
  record.mid = model.mid;
  record.uid = model.uid;
  record.cmt_id = model.cmt_id;
  record.cmt_content = model.cmt_content;
  record.cmt_time = model.cmt_time;
  record.favicon = model.favicon;
  record.uname = model.uname;
  record.img = model.img;
  record.content = model.content;
  return record;
}

VQFriendCircleMessageTableViewCellModel VQFriendCircleMessageRealmModel::getMessageConfigModel() const {
  // user_identifier has no field in the cell model and is dropped.
  VQFriendCircleMessageTableViewCellModel model;
  model.mid = mid;
  model.uid = uid;
  model.cmt_id = cmt_id;
  model.cmt_content = cmt_content;
  model.cmt_time = cmt_time;
  model.favicon = favicon;
  model.uname = uname;
  model.img = img;
  model.content = content;
  return model;
}

std::vector<Record> VQFriendCircleMessageRealmModel::storeReceived(
    db::ObjectStore& store, const std::vector<VQFriendCircleMessageTableViewCellModel>& messages,
    const std::string& userID) {
  std::vector<Record> records;
  records.reserve(messages.size());
  for (const auto& message : messages) {
    Record record = initWithJSONModel(message);
    // Each record is tagged with the user it was received for, which is the field history and
    // deleteHistory select on.
    record.user_identifier = userID;
    store.add(record);
    // The returned vector follows the order of messages, each record with the user's id set.
    records.push_back(std::move(record));
  }
  return records;
}

std::vector<Record> VQFriendCircleMessageRealmModel::history(db::ObjectStore& store, const std::string& userID) {
  auto records = store.objects<Record>(db::Query::equal("user_identifier", userID));
  // The times are texts: as texts "999" would sort above "1000". Each record's numbers are read
  // once; records of the same numbers stay in the order they were stored.
  struct Key {
    int64_t time, id;
    size_t index;
  };
  std::vector<Key> keys;
  keys.reserve(records.size());
  // Example: cmt_time "1000" and "999" give 1000 and 999, so the newer record comes first. A time
  // that does not parse reads 0 and falls below every positive time.
  for (size_t i = 0; i < records.size(); ++i) keys.push_back({numberOf(records[i].cmt_time), numberOf(records[i].cmt_id), i});
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.time != b.time) return a.time > b.time;
    if (a.id != b.id) return a.id > b.id;
    // The stored index settles full ties, which std::sort would not keep by itself because it is
    // not stable.
    return a.index < b.index;
  });
  std::vector<Record> newestFirst;
  newestFirst.reserve(records.size());
  // Each index appears once in keys, so every record is moved out exactly once.
  for (const Key& key : keys) newestFirst.push_back(std::move(records[key.index]));
  return newestFirst;
}

size_t VQFriendCircleMessageRealmModel::deleteHistory(db::ObjectStore& store, const std::string& userID) {
  // Removes only the records tagged with this userID; other users' records stay.
  return store.deleteObjects<Record>(db::Query::equal("user_identifier", userID));
}
