/*
 * Converts news row records between the object store, the server's row model and the row drawing
 * model, and declares how they are stored. objectClass binds each stored property name to a
 * member. storedClass pairs that schema with numbered migration steps that fill the fields each
 * version added, and registerSchema hands the result to the realm manager. storeReceived writes
 * received rows while keeping the stored read mark, and postDidChange broadcasts written records
 * so every list showing them redraws. withJSONModel and cellModel copy the same thirteen fields in
 * opposite directions.
 */
#include "features/information/VQNewsCellRealm.h"

#include "core/store/VQRealmManager.h"
#include "features/shared/VQNewsCellModel.h"
#include "platform/base/NotificationCenter.h"
#include "platform/db/Migration.h"
#include "platform/db/ObjectStore.h"

const db::ObjectClass<VQNewsCellRealm>& VQNewsCellRealm::objectClass() {
  // Built on the first call and shared afterwards, since a function-local static is initialised
  // once. The quoted names are the stored column names, so renaming one changes the stored schema.
  static const db::ObjectClass<VQNewsCellRealm> cls("VQNewsCellRealm",
                                                    {
                                                        {"newsID", &VQNewsCellRealm::newsID},
                                                        {"cover", &VQNewsCellRealm::cover},
                                                        {"title", &VQNewsCellRealm::title},
                                                        {"date", &VQNewsCellRealm::date},
                                                        {"origin", &VQNewsCellRealm::origin},
                                                        {"url", &VQNewsCellRealm::url},
                                                        {"isRead", &VQNewsCellRealm::isRead},
                                                        {"isTop", &VQNewsCellRealm::isTop},
                                                        {"numberOfComments", &VQNewsCellRealm::numberOfComments},
                                                        {"checkStatus", &VQNewsCellRealm::checkStatus},
                                                        {"type", &VQNewsCellRealm::type},
                                                        {"branch", &VQNewsCellRealm::branch},
                                                        {"branchColor", &VQNewsCellRealm::branchColor},
                                                    },
                                                    primaryKey());
  return cls;
}

VQStoredClass VQNewsCellRealm::storedClass() {
  // The class name is captured by value into each step, so the step has it whenever the migration
  // runs.
  const std::string name = objectClass().className();
  return {objectClass().schema(),
          {{1,
            [name](db::Migration& migration) {
              // Version 1 gives every existing object a comment count of 0.
              migration.enumerateObjects(name, [](const db::Object&, db::Object& newObject) {
                newObject.set("numberOfComments", int64_t{0});
              });
            }},
           {2, [name](db::Migration& migration) {
              migration.enumerateObjects(name, [](const db::Object&, db::Object& newObject) {
                // Version 2 sets the count again, so an object it visits has 0 whether or not step
                // 1 ran on it. It also gives both branch texts an empty value rather than leaving
                // them absent.
                newObject.set("numberOfComments", int64_t{0});
                newObject.set("branch", "");
                newObject.set("branchColor", "");
              });
            }}}};
}

void VQNewsCellRealm::storeReceived(db::ObjectStore& store, std::vector<VQNewsCellRealm>& rows) {
  // Server rows never carry a read mark (it is not part of their JSON), so keeping the stored one
  // is the same as joining the two.
  static const std::vector<std::string> kept{"isRead"};
  // For a row that already exists, the fields named in kept stay as stored.
  for (VQNewsCellRealm& row : rows) store.addOrUpdate(row, kept);
}

void VQNewsCellRealm::postDidChange(std::vector<VQNewsCellRealm> records) {
  // An empty batch posts nothing, so observers never receive an empty vector.
  if (records.empty()) return;
  base::Notification notification;
  notification.name = kDidChangeNotification;
  // Observers read the object as std::vector<VQNewsCellRealm>.
  notification.object = std::move(records);
  base::NotificationCenter::defaultCenter().post(notification);
}

void VQNewsCellRealm::registerSchema() { VQRealmManager::registerStoredClass(storedClass()); }

VQNewsCellRealm VQNewsCellRealm::withJSONModel(const VQNewsCellModel& model) {
  VQNewsCellRealm record;
  record.newsID = model.newsID;
  record.cover = model.cover;
  record.title = model.title;
  record.date = model.date;
  record.origin = model.origin;
  // The model's read mark is copied here, but storeReceived keeps the stored mark over it for rows
  // already in the store.
  record.isRead = model.isRead;
  record.isTop = model.isTop;
  record.numberOfComments = model.numberOfComments;
  record.checkStatus = model.checkStatus;
  record.type = model.type;
  record.url = model.url;
  record.branch = model.branch;
  record.branchColor = model.branchColor;
  return record;
}

// Mirrors withJSONModel field for field, so a record made from a model gives back the same
// thirteen values.
VQNewsCellModel VQNewsCellRealm::cellModel() const {
  VQNewsCellModel model;
  model.newsID = newsID;
  model.cover = cover;
  model.title = title;
  model.date = date;
  model.origin = origin;
  model.isRead = isRead;
  model.isTop = isTop;
  model.numberOfComments = numberOfComments;
  model.checkStatus = checkStatus;
  model.type = type;
  model.url = url;
  model.branch = branch;
  model.branchColor = branchColor;
  return model;
}
