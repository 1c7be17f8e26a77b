#include "platform/db/ObjectStore.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "platform/base/Device.h"
#include "platform/base/MainThread.h"
#include "platform/base/ProcessReset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/StoreError.h"

namespace db {
namespace {

// The store's own bookkeeping, kept in the same file: the schema version and each class's declared
// properties (the column types alone cannot tell a bool from an integer).
constexpr const char* kMetadataTable = "_lumora_metadata";
constexpr const char* kPropertiesTable = "_lumora_properties";

// Stable numbers for the property types as written to the file.
int storedTypeCode(PropertyType type) {
  switch (type) {
    case PropertyType::Text: return 0;
    case PropertyType::Bool: return 1;
    case PropertyType::Int: return 2;
    case PropertyType::Double: return 3;
  }
  return 0;
}

std::optional<PropertyType> typeFromStoredCode(int64_t code) {
  switch (code) {
    case 0: return PropertyType::Text;
    case 1: return PropertyType::Bool;
    case 2: return PropertyType::Int;
    case 3: return PropertyType::Double;
  }
  return std::nullopt;
}

const char* columnType(PropertyType type) {
  switch (type) {
    case PropertyType::Text: return "TEXT";
    case PropertyType::Bool:
    case PropertyType::Int: return "INTEGER";
    case PropertyType::Double: return "REAL";
  }
  return "BLOB";
}

std::string lowercase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

std::string createTableSQL(const ObjectSchema& schema) {
  std::string sql = "CREATE TABLE " + quoteIdentifier(schema.className()) + " (";
  const auto& properties = schema.properties();
  for (size_t i = 0; i < properties.size(); ++i) {
    if (i) sql += ", ";
    sql += quoteIdentifier(properties[i].name) + " " + columnType(properties[i].type);
    if (!properties[i].optional) sql += " NOT NULL";
    // UNIQUE rather than PRIMARY KEY: an INTEGER PRIMARY KEY would become the row id.
    if (schema.primaryKeyIndex() == i) sql += " UNIQUE";
  }
  return sql + ")";
}

std::string columnList(const ObjectSchema& schema) {
  std::string list;
  for (const Property& property : schema.properties()) {
    if (!list.empty()) list += ", ";
    list += quoteIdentifier(property.name);
  }
  return list;
}

std::string placeholders(size_t count) {
  std::string list;
  for (size_t i = 0; i < count; ++i) list += i ? ", ?" : "?";
  return list;
}

// INSERT ... ON CONFLICT(key) DO UPDATE: one statement adds a row or overwrites a stored one in
// place, so the row keeps its id (and objects their first-added order). Kept properties are left
// out of the update and read back, stored or new, through RETURNING.
std::string upsertSQL(const ObjectSchema& schema, const std::vector<size_t>& kept) {
  const auto& properties = schema.properties();
  const size_t key = *schema.primaryKeyIndex();
  const std::string keyColumn = quoteIdentifier(properties[key].name);
  std::string assignments;
  for (size_t i = 0; i < properties.size(); ++i) {
    if (i == key || std::find(kept.begin(), kept.end(), i) != kept.end()) continue;
    if (!assignments.empty()) assignments += ", ";
    const std::string column = quoteIdentifier(properties[i].name);
    assignments += column + " = excluded." + column;
  }
  // Everything kept: the row must still be touched for RETURNING to answer it.
  if (assignments.empty()) assignments = keyColumn + " = excluded." + keyColumn;
  std::string sql = "INSERT INTO " + quoteIdentifier(schema.className()) + " (" + columnList(schema) +
                    ") VALUES (" + placeholders(properties.size()) + ") ON CONFLICT(" + keyColumn +
                    ") DO UPDATE SET " + assignments;
  for (size_t i = 0; i < kept.size(); ++i) {
    sql += i ? ", " : " RETURNING ";
    sql += quoteIdentifier(properties[kept[i]].name);
  }
  return sql;
}

struct DefaultStoreState {
  std::mutex mutex;
  std::optional<Configuration> configuration;
  ObjectStore::DefaultStoreOpener opener;
  std::shared_ptr<ObjectStore> store;
};

DefaultStoreState& defaultState() {
  static DefaultStoreState* state = [] {
    auto* made = new DefaultStoreState;  // lives for the process
    // Closed and forgotten, as before the first launch set-up.
    base::registerReset(base::ResetStage::Storage, [made] {
      std::shared_ptr<ObjectStore> closing;
      {
        std::lock_guard lock(made->mutex);
        made->configuration.reset();
        made->opener = nullptr;
        closing = std::move(made->store);
      }
    });
    return made;
  }();
  return *state;
}

void requireMainThread() { base::requireMainThread("the object store"); }

}  // namespace

struct ObjectStore::Impl {
  Configuration configuration;
  std::unique_ptr<SqliteDatabase> database;
  std::map<std::string, std::shared_ptr<const ObjectSchema>, std::less<>> classes;
  bool inWrite = false;

  // The add-or-update statement of each class and kept set, prepared on first use and found again
  // without building its text: a page of rows runs it once per row. Statements belong to the
  // connection (SqliteDatabase) and are finalised with it, or when a migration remade the tables.
  struct Upsert {
    const ObjectSchema* schema = nullptr;
    std::vector<std::string> keep;
    std::vector<size_t> kept;  // the kept properties' positions, in the order of `keep`
    SqliteStatement* statement = nullptr;
  };
  std::vector<Upsert> upserts;

  // ---- opening ----

  void open() {
    database = std::make_unique<SqliteDatabase>(configuration.path);
    // A file made just now holds nothing to lose: it is set up without flushes to the disk (the
    // switch to WAL alone would flush a rollback journal, the file and its folder twice over), and
    // its first page, which records the WAL mode, is written under a journal kept in memory instead
    // of one made and deleted on the disk. The WAL's checksums still make the set-up all or nothing,
    // so a crash in the middle leaves an empty store, made again at the next open. Once set up, the
    // file is flushed as every store is.
    const bool unsyncedSetUp = database->createdFile();
    if (unsyncedSetUp) database->execute("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY");
    // Reading the engine's catalogue is the first touch of the file: a file that is not a database
    // fails here with NotAStore.
    bool wal;
    {
      StatementUse journal(database->prepare("PRAGMA journal_mode=WAL"));
      wal = journal->step() && journal->columnText(0) == "wal";
    }
    // Where WAL cannot be had (a file system without shared memory) the file keeps a rollback
    // journal on the disk, never the one in memory, which a crash would lose.
    if (unsyncedSetUp && !wal) database->execute("PRAGMA journal_mode=DELETE");
    if (!unsyncedSetUp) database->execute("PRAGMA synchronous=NORMAL");

    std::vector<std::shared_ptr<const ObjectSchema>> declared =
        configuration.objectClasses.empty() ? SchemaRegistry::shared().classes() : configuration.objectClasses;
    std::map<std::string, std::string> seen;
    for (const auto& schema : declared) {
      if (!seen.emplace(lowercase(schema->className()), schema->className()).second) {
        throw StoreError(StoreErrorCode::InvalidSchema, "class " + schema->className() + " declared twice");
      }
      classes[schema->className()] = schema;
    }

    database->execute("BEGIN IMMEDIATE");
    try {
      prepareFile(declared);
      database->execute("COMMIT");
    } catch (...) {
      rollbackQuietly();
      throw;
    }
    if (unsyncedSetUp) database->execute("PRAGMA synchronous=NORMAL");
    // What was prepared for opening and migrating is not needed again, and may name tables the
    // migration replaced.
    forgetStatements();
  }

  void forgetStatements() {
    upserts.clear();
    database->finalizeStatements();
  }

  void rollbackQuietly() {
    try {
      database->execute("ROLLBACK");
    } catch (const StoreError&) {
      // Nothing was open to roll back.
    }
  }

  bool tableExists(const std::string& name) {
    StatementUse query(database->prepare("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query->bind(1, name);
    return query->step() && query->columnInt(0) > 0;
  }

  bool fileHasOtherTables() {
    StatementUse query(database->prepare(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    return query->step() && query->columnInt(0) > 0;
  }

  void prepareFile(const std::vector<std::shared_ptr<const ObjectSchema>>& declared) {
    if (!tableExists(kMetadataTable)) {
      if (fileHasOtherTables()) {
        throw StoreError(StoreErrorCode::NotAStore, configuration.path.string() + " is not an object store");
      }
      createFile(declared);
      return;
    }
    const uint64_t storedVersion = readSchemaVersion();
    auto stored = readStoredSchemas();
    if (storedVersion > configuration.schemaVersion) {
      throw StoreError(StoreErrorCode::SchemaVersionTooLow,
                       "the file is at schema version " + std::to_string(storedVersion) +
                           ", newer than the configured version " + std::to_string(configuration.schemaVersion));
    }
    if (storedVersion == configuration.schemaVersion) {
      for (const auto& schema : declared) {
        auto it = stored.find(schema->className());
        if (it == stored.end()) {
          // A class new to the file needs no migration: nothing stored can be out of date.
          createClassTable(*schema);
        } else if (!(*it->second == *schema)) {
          throw StoreError(StoreErrorCode::MigrationRequired,
                           "class " + schema->className() + " changed but the schema version is still " +
                               std::to_string(storedVersion));
        }
      }
      return;
    }
    migrate(storedVersion, stored, declared);
  }

  void createFile(const std::vector<std::shared_ptr<const ObjectSchema>>& declared) {
    database->execute(std::string("CREATE TABLE ") + kMetadataTable +
                      " (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    database->execute(std::string("CREATE TABLE ") + kPropertiesTable +
                      " (class_name TEXT NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL,"
                      " type INTEGER NOT NULL, optional INTEGER NOT NULL, primary_key INTEGER NOT NULL,"
                      " PRIMARY KEY (class_name, position))");
    writeSchemaVersion(configuration.schemaVersion);
    for (const auto& schema : declared) createClassTable(*schema);
  }

  void createClassTable(const ObjectSchema& schema) {
    database->execute(createTableSQL(schema));
    writeStoredSchema(schema);
  }

  uint64_t readSchemaVersion() {
    StatementUse query(database->prepare(std::string("SELECT value FROM ") + kMetadataTable + " WHERE key = ?"));
    query->bind(1, "schema_version");
    if (!query->step()) throw StoreError(StoreErrorCode::NotAStore, "the file has no schema version");
    return static_cast<uint64_t>(query->columnInt(0));
  }

  void writeSchemaVersion(uint64_t version) {
    StatementUse statement(database->prepare(std::string("INSERT OR REPLACE INTO ") + kMetadataTable +
                                             " (key, value) VALUES (?, ?)"));
    statement->bind(1, "schema_version");
    statement->bindInt(2, static_cast<int64_t>(version));
    statement->step();
  }

  std::map<std::string, std::shared_ptr<const ObjectSchema>> readStoredSchemas() {
    struct Declaration {
      std::vector<Property> properties;
      std::optional<std::string> primaryKey;
    };
    std::map<std::string, Declaration> declarations;
    {
      StatementUse query(database->prepare(std::string("SELECT class_name, name, type, optional, primary_key FROM ") +
                                           kPropertiesTable + " ORDER BY class_name, position"));
      while (query->step()) {
        auto type = typeFromStoredCode(query->columnInt(2));
        if (!type) throw StoreError(StoreErrorCode::NotAStore, "unknown property type in the file");
        Declaration& declaration = declarations[query->columnText(0)];
        std::string name = query->columnText(1);
        if (query->columnInt(4)) declaration.primaryKey = name;
        declaration.properties.push_back({std::move(name), *type, query->columnInt(3) != 0});
      }
    }
    std::map<std::string, std::shared_ptr<const ObjectSchema>> schemas;
    for (auto& [className, declaration] : declarations) {
      try {
        schemas[className] =
            std::make_shared<const ObjectSchema>(className, std::move(declaration.properties), declaration.primaryKey);
      } catch (const StoreError& error) {
        throw StoreError(StoreErrorCode::NotAStore, std::string("damaged class declaration: ") + error.what());
      }
    }
    return schemas;
  }

  void writeStoredSchema(const ObjectSchema& schema) {
    {
      StatementUse remove(database->prepare(std::string("DELETE FROM ") + kPropertiesTable + " WHERE class_name = ?"));
      remove->bind(1, schema.className());
      remove->step();
    }
    StatementUse insert(database->prepare(std::string("INSERT INTO ") + kPropertiesTable +
                                          " (class_name, position, name, type, optional, primary_key)"
                                          " VALUES (?, ?, ?, ?, ?, ?)"));
    const auto& properties = schema.properties();
    for (size_t i = 0; i < properties.size(); ++i) {
      insert->bind(1, schema.className());
      insert->bindInt(2, static_cast<int64_t>(i));
      insert->bind(3, properties[i].name);
      insert->bindInt(4, storedTypeCode(properties[i].type));
      insert->bindInt(5, properties[i].optional ? 1 : 0);
      insert->bindInt(6, schema.primaryKeyIndex() == i ? 1 : 0);
      insert->step();
      insert->reset();
    }
  }

  // Upgrades every declared class in the open transaction: the stored objects are read under their
  // old declaration, carried over to the new one, shown to the migration step, and written back
  // into a table made for the new declaration.
  void migrate(uint64_t storedVersion, const std::map<std::string, std::shared_ptr<const ObjectSchema>>& stored,
               const std::vector<std::shared_ptr<const ObjectSchema>>& declared) {
    std::vector<Migration::MigratedClass> entries;
    for (const auto& schema : declared) {
      Migration::MigratedClass entry;
      entry.newSchema = schema;
      auto it = stored.find(schema->className());
      if (it != stored.end()) {
        entry.oldSchema = it->second;
        readForMigration(entry);
        database->execute("DROP TABLE " + quoteIdentifier(schema->className()));
      }
      database->execute(createTableSQL(*schema));
      writeStoredSchema(*schema);
      entries.push_back(std::move(entry));
    }

    Migration migration(storedVersion, std::move(entries));
    if (configuration.migrationBlock) {
      try {
        configuration.migrationBlock(migration, storedVersion);
      } catch (const std::exception& error) {
        throw StoreError(StoreErrorCode::MigrationFailed, std::string("the migration step failed: ") + error.what());
      }
    }

    try {
      writeMigratedObjects(migration);
    } catch (const StoreError& error) {
      // A damaged file met while writing stays a damaged file.
      if (error.code() == StoreErrorCode::NotAStore) throw;
      // Most often two objects given the same primary key by the step.
      throw StoreError(StoreErrorCode::MigrationFailed,
                       std::string("the migrated objects cannot be stored: ") + error.what());
    }
    writeSchemaVersion(configuration.schemaVersion);
  }

  void writeMigratedObjects(Migration& migration) {
    for (auto& entry : migration.classes()) {
      const ObjectSchema& schema = *entry.newSchema;
      // The row ids are kept so that objects stay in the order they were first added.
      StatementUse insert(database->prepare("INSERT INTO " + quoteIdentifier(schema.className()) + " (_rowid_, " +
                                            columnList(schema) + ") VALUES (" +
                                            placeholders(schema.properties().size() + 1) + ")"));
      for (size_t row = 0; row < entry.newObjects.size(); ++row) {
        // The step may have assigned a whole object; it must still be one of the new declaration.
        if (entry.newObjects[row].schemaPointer() != entry.newSchema && !(entry.newObjects[row].schema() == schema)) {
          throw StoreError(StoreErrorCode::TypeMismatch, "a migrated object of class " + schema.className() +
                                                             " was replaced by one of another declaration");
        }
        insert->bindInt(1, entry.rowIDs[row]);
        const auto& values = entry.newObjects[row].values();
        for (size_t i = 0; i < values.size(); ++i) insert->bind(static_cast<int>(i + 2), values[i]);
        insert->step();
        insert->reset();
      }
    }
  }

  void readForMigration(Migration::MigratedClass& entry) {
    const ObjectSchema& oldSchema = *entry.oldSchema;
    const ObjectSchema& newSchema = *entry.newSchema;
    // Where each new property comes from: the old property of the same name and type, if any.
    std::vector<std::optional<size_t>> sources;
    for (const Property& property : newSchema.properties()) {
      const Property* old = oldSchema.property(property.name);
      sources.push_back(old && old->type == property.type ? oldSchema.indexOf(property.name) : std::nullopt);
    }
    StatementUse query(database->prepare("SELECT _rowid_, " + columnList(oldSchema) + " FROM " +
                                         quoteIdentifier(oldSchema.className()) + " ORDER BY _rowid_"));
    while (query->step()) {
      Object oldObject(entry.oldSchema);
      for (size_t i = 0; i < oldSchema.properties().size(); ++i) {
        oldObject.setValueAt(i, readColumn(*query, static_cast<int>(i + 1), oldSchema.properties()[i]));
      }
      Object newObject(entry.newSchema);
      for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) continue;
        const FieldValue& value = oldObject.valueAt(*sources[i]);
        // An optional property made required keeps its default where the old object had none.
        if (value.fits(newSchema.properties()[i].type, newSchema.properties()[i].optional)) {
          newObject.setValueAt(i, value);
        }
      }
      entry.rowIDs.push_back(query->columnInt(0));
      entry.oldObjects.push_back(std::move(oldObject));
      entry.newObjects.push_back(std::move(newObject));
    }
  }

  // A column under its declaration; a NULL in a required column (written by another tool) reads as
  // the default rather than breaking the object.
  static FieldValue readColumn(SqliteStatement& statement, int column, const Property& property) {
    FieldValue value = statement.column(column, property.type);
    if (value.isNull() && !property.optional) return ObjectSchema::defaultValue(property);
    return value;
  }

  // ---- reading and writing ----

  const std::shared_ptr<const ObjectSchema>& requireClass(std::string_view className) const {
    auto it = classes.find(className);
    if (it == classes.end()) {
      throw StoreError(StoreErrorCode::UnknownClass, "the store holds no class \"" + std::string(className) + "\"");
    }
    return it->second;
  }

  const ObjectSchema& requireSameSchema(const Object& object) const {
    const auto& schema = requireClass(object.className());
    if (object.schemaPointer() != schema && !(object.schema() == *schema)) {
      throw StoreError(StoreErrorCode::TypeMismatch,
                       "the object's declaration of class " + object.className() + " differs from the store's");
    }
    return *schema;
  }

  void requireWrite() const {
    if (!inWrite) {
      throw StoreError(StoreErrorCode::NotInWriteTransaction, "a write outside a write transaction");
    }
  }

  // " WHERE a = ? AND b IS NULL", with the values to bind in order. Names are checked against the
  // declaration and values against the property types.
  std::string whereClause(const ObjectSchema& schema, const Query& query, std::vector<FieldValue>& bound) const {
    std::string sql;
    for (const Query::Term& term : query.terms()) {
      const Property& property = schema.properties()[schema.requireIndex(term.property)];
      if (!term.value.isNull() && !term.value.fits(property.type, property.optional)) {
        throw StoreError(StoreErrorCode::TypeMismatch, "value " + term.value.description() + " cannot equal " +
                                                           propertyTypeName(property.type) + " property " +
                                                           schema.className() + "." + property.name);
      }
      sql += sql.empty() ? " WHERE " : " AND ";
      sql += quoteIdentifier(property.name);
      if (term.value.isNull()) {
        sql += " IS NULL";
      } else {
        sql += " = ?";
        bound.push_back(term.value);
      }
    }
    return sql;
  }

  std::optional<int64_t> rowIDForPrimaryKey(const ObjectSchema& schema, const FieldValue& key) {
    const Property& property = schema.properties()[*schema.primaryKeyIndex()];
    StatementUse query(database->prepare("SELECT _rowid_ FROM " + quoteIdentifier(schema.className()) + " WHERE " +
                                         quoteIdentifier(property.name) + " IS ?"));
    query->bind(1, key);
    if (query->step()) return query->columnInt(0);
    return std::nullopt;
  }

  void insert(const ObjectSchema& schema, const Object& object) {
    StatementUse statement(database->prepare("INSERT INTO " + quoteIdentifier(schema.className()) + " (" +
                                             columnList(schema) + ") VALUES (" +
                                             placeholders(schema.properties().size()) + ")"));
    const auto& values = object.values();
    for (size_t i = 0; i < values.size(); ++i) statement->bind(static_cast<int>(i + 1), values[i]);
    statement->step();
  }

  void update(const ObjectSchema& schema, const Object& object, int64_t rowID) {
    std::string assignments;
    for (const Property& property : schema.properties()) {
      if (!assignments.empty()) assignments += ", ";
      assignments += quoteIdentifier(property.name) + " = ?";
    }
    StatementUse statement(database->prepare("UPDATE " + quoteIdentifier(schema.className()) + " SET " +
                                             assignments + " WHERE _rowid_ = ?"));
    const auto& values = object.values();
    for (size_t i = 0; i < values.size(); ++i) statement->bind(static_cast<int>(i + 1), values[i]);
    statement->bindInt(static_cast<int>(values.size() + 1), rowID);
    statement->step();
  }

  Upsert& upsertFor(const ObjectSchema& schema, const std::vector<std::string>& keep) {
    for (Upsert& upsert : upserts) {
      if (upsert.schema == &schema && upsert.keep == keep) return upsert;
    }
    Upsert upsert;
    upsert.schema = &schema;
    upsert.keep = keep;
    for (const std::string& name : keep) upsert.kept.push_back(schema.requireIndex(name));
    upsert.statement = &database->prepare(upsertSQL(schema, upsert.kept));
    return upserts.emplace_back(std::move(upsert));
  }

  std::vector<FieldValue> upsert(const ObjectSchema& schema, const Object& object, const std::vector<std::string>& keep) {
    Upsert& entry = upsertFor(schema, keep);
    const auto& values = object.values();
    // The object outlives the statement's use: its texts are bound where they are.
    StatementUse statement(*entry.statement);
    for (size_t i = 0; i < values.size(); ++i) statement->bindUnowned(static_cast<int>(i + 1), values[i]);
    std::vector<FieldValue> kept;
    if (entry.kept.empty()) {
      statement->step();
      return kept;
    }
    if (!statement->step()) throw StoreError(StoreErrorCode::Sqlite, "an add-or-update answered no row");
    kept.reserve(entry.kept.size());
    for (size_t i = 0; i < entry.kept.size(); ++i) {
      kept.push_back(readColumn(*statement, static_cast<int>(i), schema.properties()[entry.kept[i]]));
    }
    return kept;
  }

  // An absent primary key never conflicts in the engine (NULLs are distinct), yet it names one
  // object like any other key: found by lookup instead.
  std::vector<FieldValue> addOrUpdateAbsentKey(const std::shared_ptr<const ObjectSchema>& schema, const Object& object,
                                               const std::vector<std::string>& keep) {
    std::vector<size_t> kept;
    for (const std::string& name : keep) kept.push_back(schema->requireIndex(name));
    const size_t key = *schema->primaryKeyIndex();
    std::optional<int64_t> rowID = rowIDForPrimaryKey(*schema, object.valueAt(key));
    std::vector<FieldValue> keptValues;
    if (!rowID) {
      insert(*schema, object);
      for (size_t index : kept) keptValues.push_back(object.valueAt(index));
      return keptValues;
    }
    Object merged = object;
    if (!kept.empty()) {
      const Object stored = select(schema, Query::equal(schema->properties()[key].name, nullptr), std::nullopt).front();
      for (size_t index : kept) merged.setValueAt(index, stored.valueAt(index));
    }
    update(*schema, merged, *rowID);
    for (size_t index : kept) keptValues.push_back(merged.valueAt(index));
    return keptValues;
  }

  std::vector<Object> select(const std::shared_ptr<const ObjectSchema>& schema, const Query& query,
                             const std::optional<SortDescriptor>& sort) {
    std::vector<FieldValue> bound;
    std::string sql = "SELECT " + columnList(*schema) + " FROM " + quoteIdentifier(schema->className()) +
                      whereClause(*schema, query, bound) + " ORDER BY ";
    if (sort) {
      const Property& property = schema->properties()[schema->requireIndex(sort->property)];
      sql += quoteIdentifier(property.name) + (sort->ascending ? " ASC, " : " DESC, ");
    }
    sql += "_rowid_";
    StatementUse statement(database->prepare(sql));
    for (size_t i = 0; i < bound.size(); ++i) statement->bind(static_cast<int>(i + 1), bound[i]);
    std::vector<Object> objects;
    const auto& properties = schema->properties();
    while (statement->step()) {
      Object object(schema);
      for (size_t i = 0; i < properties.size(); ++i) {
        object.setValueAt(i, readColumn(*statement, static_cast<int>(i), properties[i]));
      }
      objects.push_back(std::move(object));
    }
    return objects;
  }
};

// ---- configuration ----

std::filesystem::path Configuration::defaultPath() { return base::Device::documents() / "default.sqlite"; }

Configuration Configuration::defaultConfiguration() {
  DefaultStoreState& state = defaultState();
  std::lock_guard lock(state.mutex);
  if (state.configuration) return *state.configuration;
  Configuration configuration;
  configuration.path = defaultPath();
  return configuration;
}

void Configuration::setDefaultConfiguration(Configuration configuration) {
  DefaultStoreState& state = defaultState();
  std::shared_ptr<ObjectStore> previous;
  {
    std::lock_guard lock(state.mutex);
    if (configuration.path.empty()) configuration.path = defaultPath();
    state.configuration = std::move(configuration);
    previous = std::move(state.store);
  }
  // Closed outside the lock: closing never reaches back here, but keep the rule simple.
  previous.reset();
}

// ---- store ----

ObjectStore::ObjectStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ObjectStore::~ObjectStore() {
  if (impl_->inWrite) impl_->rollbackQuietly();
}

std::shared_ptr<ObjectStore> ObjectStore::open(const Configuration& configuration) {
  auto impl = std::make_unique<Impl>();
  impl->configuration = configuration;
  if (impl->configuration.path.empty()) impl->configuration.path = Configuration::defaultPath();
  impl->open();
  return std::shared_ptr<ObjectStore>(new ObjectStore(std::move(impl)));
}

std::shared_ptr<ObjectStore> ObjectStore::defaultStore() {
  DefaultStoreState& state = defaultState();
  DefaultStoreOpener opener;
  {
    std::lock_guard lock(state.mutex);
    if (state.store) return state.store;
    // A copy: the opener may replace itself.
    opener = state.opener;
  }
  const Configuration configuration = Configuration::defaultConfiguration();
  auto store = opener ? opener(configuration) : open(configuration);
  if (!store) throw StoreError(StoreErrorCode::OpenFailed, "the default store's opener gave no store");
  std::lock_guard lock(state.mutex);
  if (!state.store) state.store = store;
  return state.store;
}

void ObjectStore::setDefaultStoreOpener(DefaultStoreOpener opener) {
  DefaultStoreState& state = defaultState();
  std::lock_guard lock(state.mutex);
  state.opener = std::move(opener);
}

bool ObjectStore::isDefaultStoreOpen() {
  DefaultStoreState& state = defaultState();
  std::lock_guard lock(state.mutex);
  return state.store != nullptr;
}

const Configuration& ObjectStore::configuration() const { return impl_->configuration; }

uint64_t ObjectStore::schemaVersion() const { return impl_->configuration.schemaVersion; }

std::shared_ptr<const ObjectSchema> ObjectStore::schema(std::string_view className) const {
  auto it = impl_->classes.find(className);
  return it == impl_->classes.end() ? nullptr : it->second;
}

void ObjectStore::beginWrite() {
  requireMainThread();
  if (impl_->inWrite) {
    throw StoreError(StoreErrorCode::AlreadyInWriteTransaction, "a write transaction is already open");
  }
  impl_->database->run("BEGIN IMMEDIATE");
  impl_->inWrite = true;
}

void ObjectStore::commitWrite() {
  requireMainThread();
  impl_->requireWrite();
  try {
    impl_->database->run("COMMIT");
  } catch (...) {
    impl_->rollbackQuietly();
    impl_->inWrite = false;
    throw;
  }
  impl_->inWrite = false;
}

void ObjectStore::cancelWrite() {
  requireMainThread();
  impl_->requireWrite();
  impl_->inWrite = false;
  impl_->database->execute("ROLLBACK");
}

bool ObjectStore::inWriteTransaction() const { return impl_->inWrite; }

std::optional<base::Error> ObjectStore::write(const std::function<void()>& block) {
  try {
    transactionWithBlock(block);
  } catch (const StoreError& error) {
    return error.error();
  }
  return std::nullopt;
}

std::optional<base::Error> ObjectStore::writeDefault(const std::function<void(ObjectStore&)>& block) {
  std::shared_ptr<ObjectStore> store;
  try {
    store = defaultStore();
  } catch (const StoreError& error) {
    return error.error();
  }
  return store->write([&] { block(*store); });
}

void ObjectStore::transactionWithBlock(const std::function<void()>& block) {
  beginWrite();
  try {
    block();
  } catch (...) {
    if (impl_->inWrite) cancelWrite();
    throw;
  }
  if (impl_->inWrite) commitWrite();
}

void ObjectStore::add(const Object& object) {
  requireMainThread();
  impl_->requireWrite();
  const ObjectSchema& schema = impl_->requireSameSchema(object);
  if (auto key = schema.primaryKeyIndex()) {
    if (impl_->rowIDForPrimaryKey(schema, object.valueAt(*key))) {
      throw StoreError(StoreErrorCode::DuplicatePrimaryKey, "an object of class " + schema.className() +
                                                                " with primary key " +
                                                                object.valueAt(*key).description() + " exists");
    }
  }
  impl_->insert(schema, object);
}

void ObjectStore::addOrUpdate(const Object& object) {
  static const std::vector<std::string> nothingKept;
  addOrUpdate(object, nothingKept);
}

std::vector<FieldValue> ObjectStore::addOrUpdate(const Object& object, const std::vector<std::string>& keep) {
  requireMainThread();
  impl_->requireWrite();
  const ObjectSchema& schema = impl_->requireSameSchema(object);
  auto key = schema.primaryKeyIndex();
  if (!key) {
    throw StoreError(StoreErrorCode::InvalidSchema,
                     "class " + schema.className() + " has no primary key to add-or-update by");
  }
  if (object.valueAt(*key).isNull()) return impl_->addOrUpdateAbsentKey(impl_->requireClass(schema.className()), object, keep);
  return impl_->upsert(schema, object, keep);
}

std::vector<Object> ObjectStore::objects(std::string_view className, const Query& query,
                                         const std::optional<SortDescriptor>& sort) {
  requireMainThread();
  return impl_->select(impl_->requireClass(className), query, sort);
}

std::optional<Object> ObjectStore::objectForPrimaryKey(std::string_view className, const FieldValue& key) {
  requireMainThread();
  const auto& schema = impl_->requireClass(className);
  if (!schema->primaryKey()) {
    throw StoreError(StoreErrorCode::InvalidSchema, "class " + schema->className() + " has no primary key");
  }
  auto found = impl_->select(schema, Query::equal(*schema->primaryKey(), key), std::nullopt);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

size_t ObjectStore::count(std::string_view className, const Query& query) {
  requireMainThread();
  const auto& schema = impl_->requireClass(className);
  std::vector<FieldValue> bound;
  std::string sql =
      "SELECT count(*) FROM " + quoteIdentifier(schema->className()) + impl_->whereClause(*schema, query, bound);
  StatementUse statement(impl_->database->prepare(sql));
  for (size_t i = 0; i < bound.size(); ++i) statement->bind(static_cast<int>(i + 1), bound[i]);
  return statement->step() ? static_cast<size_t>(statement->columnInt(0)) : 0;
}

size_t ObjectStore::deleteObjects(std::string_view className, const Query& query) {
  requireMainThread();
  impl_->requireWrite();
  const auto& schema = impl_->requireClass(className);
  std::vector<FieldValue> bound;
  std::string sql = "DELETE FROM " + quoteIdentifier(schema->className()) + impl_->whereClause(*schema, query, bound);
  StatementUse statement(impl_->database->prepare(sql));
  for (size_t i = 0; i < bound.size(); ++i) statement->bind(static_cast<int>(i + 1), bound[i]);
  statement->step();
  return static_cast<size_t>(impl_->database->changes());
}

}  // namespace db
