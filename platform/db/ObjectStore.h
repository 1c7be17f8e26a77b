#pragma once
// The embedded object store: objects of declared classes kept in one SQLite file, one table per
// class and one column per property.
//
// - Opening a file at a lower schema version runs the configuration's migration step inside one
//   transaction; a file at a higher version, or a changed class at the same version, is refused.
// - Every write happens inside a write transaction, and each transaction is one commit of the file.
//   A write outside a transaction throws StoreError(NotInWriteTransaction).
// - Objects are values: reading gives copies; change them and add-or-update to store the change.
// - Queries are equalities of declared properties with bound values (Query.h).
//
// Main thread only. Every failure throws StoreError (StoreError.h), except through write and
// writeDefault, which answer it as an error value: a screen that stores something must not end the
// program because the disk is full or the file is damaged or read-only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Error.h"
#include "platform/db/Configuration.h"
#include "platform/db/Migration.h"
#include "platform/db/Object.h"
#include "platform/db/ObjectClass.h"
#include "platform/db/Query.h"

namespace db {

class ObjectStore {
 public:
  // Opens (creating when missing, migrating when older) the configuration's file. Each call opens
  // a connection of its own. It may run on any thread (the app opens its default store on a worker);
  // the store it returns is then handed to the main thread and used there only.
  static std::shared_ptr<ObjectStore> open(const Configuration& configuration);
  // The store of the default configuration, opened on first use and kept for the process (or until
  // Configuration::setDefaultConfiguration replaces the configuration).
  static std::shared_ptr<ObjectStore> defaultStore();
  // How defaultStore() opens the default store when none is open: the opener is given the default
  // configuration in place of open(), and throws StoreError as open() does. None (the default, and
  // after a process reset) means open().
  using DefaultStoreOpener = std::function<std::shared_ptr<ObjectStore>(const Configuration& configuration)>;
  static void setDefaultStoreOpener(DefaultStoreOpener opener);
  // Whether the default store is open now (nothing is opened by asking).
  static bool isDefaultStoreOpen();

  ~ObjectStore();
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  const Configuration& configuration() const;
  uint64_t schemaVersion() const;
  // The declaration of a class this store holds, or null.
  std::shared_ptr<const ObjectSchema> schema(std::string_view className) const;

  // Write transactions. Changes made between begin and commit reach the file in one commit;
  // cancel (or an uncommitted transaction when the store closes) drops them all.
  void beginWrite();
  void commitWrite();
  void cancelWrite();
  bool inWriteTransaction() const;
  // begin, block, commit; if the block throws, the transaction is cancelled and the exception
  // passes on.
  void transactionWithBlock(const std::function<void()>& block);
  // The same, with a StoreError (from the block or the file) answered as its error value, the
  // transaction cancelled. Other exceptions pass on.
  [[nodiscard]] std::optional<base::Error> write(const std::function<void()>& block);
  // Opens the default store when needed and writes the block there as above; a store that cannot
  // be opened is answered as the error too.
  [[nodiscard]] static std::optional<base::Error> writeDefault(const std::function<void(ObjectStore&)>& block);

  // Adds a new object. Throws StoreError(DuplicatePrimaryKey) when an object with its primary key
  // exists.
  void add(const Object& object);
  // Adds the object, or overwrites every property of the stored object with the same primary key.
  // Throws StoreError(InvalidSchema) for a class without primary key.
  void addOrUpdate(const Object& object);
  // The same, except that a stored object keeps its values of the properties named in `keep` (a
  // mark made on the device that the server's copy of the object knows nothing of). Answers the
  // kept properties' values as now stored, in the order of `keep`: the stored ones, or the
  // object's own when it is new. Throws StoreError(UnknownProperty) for a name the class lacks.
  std::vector<FieldValue> addOrUpdate(const Object& object, const std::vector<std::string>& keep);
  // Matching objects, sorted by one property when asked (ties, and unsorted results, in the order
  // the objects were first added).
  std::vector<Object> objects(std::string_view className, const Query& query = {},
                              const std::optional<SortDescriptor>& sort = std::nullopt);
  std::optional<Object> objectForPrimaryKey(std::string_view className, const FieldValue& key);
  size_t count(std::string_view className, const Query& query = {});
  // Deletes the matching objects and answers how many there were.
  size_t deleteObjects(std::string_view className, const Query& query = {});

  // The same for typed classes (ObjectClass.h).
  template <StoredClass T>
  void add(const T& value) {
    add(T::objectClass().toObject(value));
  }
  template <StoredClass T>
  void addOrUpdate(const T& value) {
    addOrUpdate(T::objectClass().toObject(value));
  }
  // The kept members of `value` take the values now stored.
  template <StoredClass T>
  void addOrUpdate(T& value, const std::vector<std::string>& keep) {
    const ObjectClass<T>& cls = T::objectClass();
    const std::vector<FieldValue> kept = addOrUpdate(cls.toObject(value), keep);
    for (size_t i = 0; i < keep.size(); ++i) cls.assign(value, keep[i], kept[i]);
  }
  template <StoredClass T>
  std::vector<T> objects(const Query& query = {}, const std::optional<SortDescriptor>& sort = std::nullopt) {
    std::vector<T> values;
    for (const Object& object : objects(T::objectClass().className(), query, sort)) {
      values.push_back(T::objectClass().fromObject(object));
    }
    return values;
  }
  template <StoredClass T>
  std::optional<T> objectForPrimaryKey(const FieldValue& key) {
    auto object = objectForPrimaryKey(T::objectClass().className(), key);
    if (!object) return std::nullopt;
    return T::objectClass().fromObject(*object);
  }
  template <StoredClass T>
  size_t count(const Query& query = {}) {
    return count(T::objectClass().className(), query);
  }
  template <StoredClass T>
  size_t deleteObjects(const Query& query = {}) {
    return deleteObjects(T::objectClass().className(), query);
  }

 private:
  struct Impl;
  explicit ObjectStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace db
