/*
 * Stores one JSON-archived value per service in the platform keychain. The query names the item,
 * and save, load and deleteItem read its service and account back out of the query to address
 * base::Keychain.
 */
#include "core/store/VQKeychain.h"

#include "platform/base/Keychain.h"

namespace {

constexpr char kClassKey[] = "class";
constexpr char kServiceKey[] = "service";
constexpr char kAccountKey[] = "account";
constexpr char kAccessibleKey[] = "accessible";

// Reads a key back from the query, so every method addresses the item exactly as getKeychainQuery
// describes it.
std::string queryText(const base::Value& query, const char* key) { return base::stringValue(query, key); }

}  // namespace

base::Value VQKeychain::getKeychainQuery(const std::string& service) {
  return {{kClassKey, "genericPassword"},
          {kServiceKey, service},
          {kAccountKey, service},
          {kAccessibleKey, "afterFirstUnlock"}};
}

void VQKeychain::save(const std::string& service, const base::Value& data) {
  const base::Value query = getKeychainQuery(service);
  base::Keychain::deleteItem(queryText(query, kServiceKey), queryText(query, kAccountKey));
  // Writes compact JSON text. Strings with invalid UTF-8 get replacement characters instead of
  // making the dump throw.
  const std::string archive = data.dump(-1, ' ', false, base::Value::error_handler_t::replace);
  base::Keychain::addItem(queryText(query, kServiceKey), queryText(query, kAccountKey), archive);
}

std::optional<base::Value> VQKeychain::load(const std::string& service) {
  const base::Value query = getKeychainQuery(service);
  const auto archive = base::Keychain::findItem(queryText(query, kServiceKey), queryText(query, kAccountKey));
  if (!archive) return std::nullopt;
  // Parsing without exceptions yields a discarded value for bad text, which is checked next.
  base::Value object = base::Value::parse(*archive, nullptr, /*allow_exceptions=*/false);
  // Undecodable data and an archived nothing both give nothing.
  if (object.is_discarded() || object.is_null()) return std::nullopt;
  return object;
}

void VQKeychain::deleteItem(const std::string& service) {
  const base::Value query = getKeychainQuery(service);
  base::Keychain::deleteItem(queryText(query, kServiceKey), queryText(query, kAccountKey));
}
