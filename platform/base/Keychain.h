#pragma once
// The keychain: generic items (service, account) -> bytes, kept outside the sandbox in the device's
// keychain folder. Nothing is ever on disk in the clear: the items are sealed with AES-256-GCM under
// a random key that is kept out of the device folder, in a folder of the user's own (0700), so a
// copy of the device folder reveals nothing; both files are 0600. (There is no hardware-backed
// store here: whoever can read the user's files can open the keychain.) A store file that cannot be
// opened (tampered, truncated, key lost) reads as an empty keychain. Safe from any thread.
//
// A device whose key still lies in its keychain folder, as it used to, opens as before; the items
// are sealed again under the user's key and the old key file goes once that is written.
//
// Memory is the truth: a change reads back at once, and the changes of one run-loop turn are
// written in one atomic write off the main thread (at the latest when the program exits normally);
// synchronize() waits for it and reports a write that failed.
//
// An instance is the per-service key/value view the client's credentials store builds on: the
// account of each item is the key.
#include <filesystem>
#include <optional>
#include <string>

namespace base {

class Keychain {
 public:
  explicit Keychain(std::string service);
  virtual ~Keychain() = default;

  const std::string& service() const { return service_; }

  // The text under the key in this service; nothing when none was stored.
  std::optional<std::string> stringForKey(const std::string& key) const;
  // Stores the text, replacing what was there; nothing removes the item.
  bool setString(const std::optional<std::string>& value, const std::string& key);
  bool removeItemForKey(const std::string& key);
  // Removes every item of this service.
  bool removeAllItems();

  // Generic items, addressed by service and account.
  static std::optional<std::string> findItem(const std::string& service, const std::string& account);
  // Adds an item; false when one with the same service and account is already there.
  static bool addItem(const std::string& service, const std::string& account, const std::string& data);
  // Adds or replaces an item.
  static bool setItem(const std::string& service, const std::string& account, const std::string& data);
  // False when there was no such item.
  static bool deleteItem(const std::string& service, const std::string& account);
  static bool deleteAllItems(const std::string& service);

  // Waits for the pending write, or makes it now; false when the store could not be written (the
  // write stays pending and is tried again).
  static bool synchronize();

  // Forgets what is in memory and reads the files again, as a new process would after this one
  // quit (so what is pending is written first).
  static void reloadFromDisk();

  static std::filesystem::path storePath();  // the sealed items, in the device folder
  static std::filesystem::path keyPath();    // the key that seals them: keyFolder() / "keychain.key"
  // The key's folder: the one set, else the user's data folder's "keys".
  static std::filesystem::path keyFolder();
  // Points the key elsewhere (tests, throw-away devices); read again at reloadFromDisk().
  static void setKeyFolder(const std::filesystem::path& folder);

 private:
  std::string service_;
};

}  // namespace base
