#pragma once
// One news or activity list row as a record of the object store, primary key "newsID". The channel
// lists store these so that a row's read mark survives refreshes and restarts; other lists only
// keep them in memory to draw their rows. Texts may be absent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/ObjectClass.h"

struct VQNewsCellModel;
struct VQStoredClass;
namespace db {
class ObjectStore;
}

class VQNewsCellRealm {
 public:
  std::optional<std::string> newsID;
  std::optional<std::string> cover;
  std::optional<std::string> title;
  std::optional<std::string> date;
  std::optional<std::string> origin;
  std::optional<std::string> url;
  bool isRead = false;
  bool isTop = false;
  int64_t numberOfComments = 0;
  std::optional<std::string> checkStatus;
  int64_t type = 0;
  std::optional<std::string> branch;
  std::optional<std::string> branchColor;

  // A new unstored record with the server model's thirteen fields copied one to one. A missing
  // model is the default record: texts absent, numbers 0, flags NO.
  static VQNewsCellRealm withJSONModel(const VQNewsCellModel& model);
  // The record's fields, read mark included, as the news row draws them.
  VQNewsCellModel cellModel() const;

  static std::string primaryKey() { return "newsID"; }
  static const db::ObjectClass<VQNewsCellRealm>& objectClass();
  // The class with its migration steps: version 1 added the comment count, version 2 the branch
  // label and colour; rows of older files get 0 and empty texts.
  static VQStoredClass storedClass();
  // Registers storedClass() with the object store; the information module's registration does it
  // before the default store is opened.
  static void registerSchema();

  // Every list that shows a stored record draws it as stored: after records were written (a page
  // stored, a read mark, a comment count) this is posted with the records as now stored (the
  // notification's object, a std::vector<VQNewsCellRealm>), and each list redraws its rows of them.
  static constexpr const char* kDidChangeNotification = "com.vq.notification.newsRecordsDidChange";
  static void postDidChange(std::vector<VQNewsCellRealm> records);

  // Stores rows a channel list received, inside the caller's write transaction: each row is added,
  // or overwrites its stored copy field by field except the read mark, which is set only on the
  // device and survives every refresh. The rows take their stored read marks. Throws StoreError.
  static void storeReceived(db::ObjectStore& store, std::vector<VQNewsCellRealm>& rows);

  bool operator==(const VQNewsCellRealm&) const = default;
};
