#include "platform/base/Keychain.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/base/CoalescedWriter.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/UserDataFolder.h"
#include "platform/base/Value.h"

namespace base {
namespace fs = std::filesystem;
namespace {

// Sealed file: magic | nonce | tag | ciphertext. The magic is authenticated too, so a file of another
// format or version never decrypts by accident.
constexpr std::string_view kMagic = "LKC1";
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

using ItemKey = std::pair<std::string, std::string>;  // service, account
using Items = std::map<ItemKey, std::string>;

struct CipherContext {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
};

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

std::optional<std::string> seal(const std::string& key, const std::string& plain) {
  std::string nonce(kNonceSize, '\0');
  if (RAND_bytes(bytes(nonce), static_cast<int>(nonce.size())) != 1) return std::nullopt;
  CipherContext c;
  std::string cipher(plain.size() + 16, '\0');
  std::string tag(kTagSize, '\0');
  int len = 0, total = 0;
  if (!c.ctx || EVP_EncryptInit_ex(c.ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_EncryptInit_ex(c.ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(c.ctx.get(), nullptr, &len, bytes(kMagic), static_cast<int>(kMagic.size())) != 1 ||
      EVP_EncryptUpdate(c.ctx.get(), bytes(cipher), &len, bytes(plain), static_cast<int>(plain.size())) != 1) {
    return std::nullopt;
  }
  total = len;
  if (EVP_EncryptFinal_ex(c.ctx.get(), bytes(cipher) + total, &len) != 1) return std::nullopt;
  total += len;
  if (EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1) return std::nullopt;
  cipher.resize(static_cast<size_t>(total));
  return std::string(kMagic) + nonce + tag + cipher;
}

std::optional<std::string> unseal(const std::string& key, std::string_view sealed) {
  if (sealed.size() < kMagic.size() + kNonceSize + kTagSize || sealed.substr(0, kMagic.size()) != kMagic) {
    return std::nullopt;
  }
  const std::string nonce(sealed.substr(kMagic.size(), kNonceSize));
  std::string tag(sealed.substr(kMagic.size() + kNonceSize, kTagSize));
  const std::string_view cipher = sealed.substr(kMagic.size() + kNonceSize + kTagSize);
  CipherContext c;
  std::string plain(cipher.size() + 16, '\0');
  int len = 0, total = 0;
  if (!c.ctx || EVP_DecryptInit_ex(c.ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_DecryptInit_ex(c.ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(c.ctx.get(), nullptr, &len, bytes(kMagic), static_cast<int>(kMagic.size())) != 1 ||
      EVP_DecryptUpdate(c.ctx.get(), bytes(plain), &len, bytes(cipher), static_cast<int>(cipher.size())) != 1) {
    return std::nullopt;
  }
  total = len;
  if (EVP_CIPHER_CTX_ctrl(c.ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(c.ctx.get(), bytes(plain) + total, &len) != 1) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return std::nullopt;  // wrong key or altered bytes
  }
  plain.resize(static_cast<size_t>(total + len));
  return plain;
}

std::string toHex(const std::string& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(data.size() * 2);
  for (unsigned char c : data) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 0xF]);
  }
  return hex;
}

std::optional<std::string> fromHex(const std::string& hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  if (hex.size() % 2) return std::nullopt;
  std::string data;
  data.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    data.push_back(static_cast<char>(hi << 4 | lo));
  }
  return data;
}

std::string encodeItems(const Items& items) {
  Value list = Value::array();
  for (const auto& [id, data] : items) {
    list.push_back({{"service", id.first}, {"account", id.second}, {"data", toHex(data)}});
  }
  return list.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::optional<Items> decodeItems(const std::string& plain) {
  const Value list = Value::parse(plain, nullptr, /*allow_exceptions=*/false);
  if (!list.is_array()) return std::nullopt;
  Items items;
  for (const auto& entry : list) {
    const Value* service = member(entry, "service");
    const Value* account = member(entry, "account");
    const Value* data = member(entry, "data");
    if (!service || !account || !data || !service->is_string() || !account->is_string() || !data->is_string()) {
      return std::nullopt;
    }
    auto decoded = fromHex(data->get<std::string>());
    if (!decoded) return std::nullopt;
    items[{service->get<std::string>(), account->get<std::string>()}] = std::move(*decoded);
  }
  return items;
}

// Where the key used to lie: in the device folder, beside what it seals.
fs::path keyInDeviceFolder() { return Device::keychain() / "device.key"; }

std::optional<std::string> readKey(const fs::path& path) {
  auto key = FileSystem::readBytes(path);
  if (key && key->size() == kKeySize) return key;
  if (key) OPENSSL_cleanse(key->data(), key->size());
  return std::nullopt;
}

std::optional<std::string> unsealWithKeyIn(const fs::path& keyFile, const std::string& sealed) {
  auto key = readKey(keyFile);
  if (!key) return std::nullopt;
  auto plain = unseal(*key, sealed);
  OPENSSL_cleanse(key->data(), key->size());
  return plain;
}

// Puts a new key in place unless another program did first: the bytes are written whole to a file
// of their own, then linked under the key's name, which fails when a key is there. The key in
// place afterwards, whoever made it.
std::optional<std::string> placeNewKey(const std::string& fresh) {
  const fs::path path = Keychain::keyPath();
  std::string temporary = path.string() + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temporary.data());  // 0600
  if (fd < 0) return std::nullopt;
  bool written = ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  if (written && ::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST) written = false;
  ::unlink(temporary.c_str());
  if (!written) return std::nullopt;
  return readKey(path);
}

// The process-wide keychain: the items in memory, read lazily from the sealed file. Memory is the
// truth; the changes of one run-loop turn are sealed and written whole, once, off the main thread.
class Store {
 public:
  static Store& shared() {
    static Store* store = [] {
      auto* made = new Store;  // lives for the process
      // Read again lazily: the device folder is emptied in the same stage (what was pending was
      // written at the drain).
      registerReset(ResetStage::Storage, [made] { made->forget(); });
      return made;
    }();
    return *store;
  }

  template <typename Fn>
  auto read(Fn&& fn) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    return fn(static_cast<const Items&>(items_));
  }

  // Applies the change; when it changed anything the file is written at the end of the turn.
  template <typename Fn>
  bool change(Fn&& fn) {
    std::lock_guard lock(mutex_);
    loadIfNeeded();
    if (!fn(items_)) return false;
    writer_.changed();
    return true;
  }

  bool synchronize() { return writer_.flush(); }

  void reload() {
    writer_.flush();
    writer_.discard();  // a write that failed is not made over the file read now
    std::lock_guard lock(mutex_);
    loaded_ = false;
    loadIfNeeded();
  }

  void forget() {
    writer_.discard();
    std::lock_guard lock(mutex_);
    loaded_ = false;
    items_.clear();
  }

 private:
  void loadIfNeeded() {
    if (loaded_) return;
    loaded_ = true;
    items_.clear();
    const auto sealed = FileSystem::readBytes(Keychain::storePath());
    std::optional<std::string> plain;
    bool underKeyInDeviceFolder = false;
    if (sealed) {
      plain = unsealWithKeyIn(Keychain::keyPath(), *sealed);
      if (!plain) {
        plain = unsealWithKeyIn(keyInDeviceFolder(), *sealed);
        underKeyInDeviceFolder = plain.has_value();
      }
    }
    if (plain) {
      if (auto items = decodeItems(*plain)) items_ = std::move(*items);
      OPENSSL_cleanse(plain->data(), plain->size());
    }
    if (underKeyInDeviceFolder) {
      // Sealed again under the user's key at the end of the turn; the old key goes with that write.
      writer_.changed();
    } else if (!sealed || plain) {
      // Nothing is sealed under a key left in the device folder (any more).
      FileSystem::remove(keyInDeviceFolder());
    }
  }

  std::optional<std::string> userKey() {
    const fs::path folder = Keychain::keyFolder();
    if (!FileSystem::createDirectories(folder)) return std::nullopt;
    ::chmod(folder.c_str(), 0700);
    if (auto key = readKey(Keychain::keyPath())) return key;
    std::string fresh(kKeySize, '\0');
    if (RAND_bytes(bytes(fresh), static_cast<int>(fresh.size())) != 1) return std::nullopt;
    if (!FileSystem::exists(Keychain::keyPath())) {
      auto placed = placeNewKey(fresh);
      OPENSSL_cleanse(fresh.data(), fresh.size());
      return placed;
    }
    // A damaged key file: whatever it sealed is unreadable anyway.
    if (!FileSystem::writeAtomically(Keychain::keyPath(), fresh, FileSystem::privateFileMode())) return std::nullopt;
    return fresh;
  }

  // Runs on the writer; the lock is held only for the copy, not for sealing and the file work.
  bool writeSnapshot() {
    Items items;
    {
      std::lock_guard lock(mutex_);
      items = items_;
    }
    auto key = userKey();
    if (!key) return false;
    std::string plain = encodeItems(items);
    auto sealed = seal(*key, plain);
    OPENSSL_cleanse(plain.data(), plain.size());
    OPENSSL_cleanse(key->data(), key->size());
    if (!sealed || !FileSystem::writeAtomically(Keychain::storePath(), *sealed, FileSystem::privateFileMode()))
      return false;
    // Nothing is sealed under a key left in the device folder any more.
    FileSystem::remove(keyInDeviceFolder());
    return true;
  }

  std::mutex mutex_;
  bool loaded_ = false;
  Items items_;
  CoalescedWriter writer_{[this] { return writeSnapshot(); }};
};

}  // namespace

namespace {

std::mutex& keyFolderMutex() {
  static std::mutex m;
  return m;
}

fs::path& keyFolderSetting() {
  static auto* folder = new fs::path;
  return *folder;
}

}  // namespace

fs::path Keychain::storePath() { return Device::keychain() / "items.sealed"; }
fs::path Keychain::keyPath() { return keyFolder() / "keychain.key"; }

fs::path Keychain::keyFolder() {
  std::lock_guard lock(keyFolderMutex());
  return keyFolderSetting().empty() ? userDataFolder() / "keys" : keyFolderSetting();
}

void Keychain::setKeyFolder(const fs::path& folder) {
  std::lock_guard lock(keyFolderMutex());
  keyFolderSetting() = folder;
}

Keychain::Keychain(std::string service) : service_(std::move(service)) {}

std::optional<std::string> Keychain::stringForKey(const std::string& key) const { return findItem(service_, key); }

bool Keychain::setString(const std::optional<std::string>& value, const std::string& key) {
  if (!value) {
    deleteItem(service_, key);
    return findItem(service_, key) == std::nullopt;
  }
  return setItem(service_, key, *value);
}

bool Keychain::removeItemForKey(const std::string& key) { return deleteItem(service_, key); }

bool Keychain::removeAllItems() { return deleteAllItems(service_); }

std::optional<std::string> Keychain::findItem(const std::string& service, const std::string& account) {
  return Store::shared().read([&](const Items& items) -> std::optional<std::string> {
    auto it = items.find({service, account});
    if (it == items.end()) return std::nullopt;
    return it->second;
  });
}

bool Keychain::addItem(const std::string& service, const std::string& account, const std::string& data) {
  return Store::shared().change([&](Items& items) { return items.emplace(ItemKey{service, account}, data).second; });
}

bool Keychain::setItem(const std::string& service, const std::string& account, const std::string& data) {
  return Store::shared().change([&](Items& items) {
    items[{service, account}] = data;
    return true;
  });
}

bool Keychain::deleteItem(const std::string& service, const std::string& account) {
  return Store::shared().change([&](Items& items) { return items.erase({service, account}) > 0; });
}

bool Keychain::deleteAllItems(const std::string& service) {
  return Store::shared().change([&](Items& items) {
    std::erase_if(items, [&](const auto& entry) { return entry.first.first == service; });
    return true;
  });
}

bool Keychain::synchronize() { return Store::shared().synchronize(); }

void Keychain::reloadFromDisk() { Store::shared().reload(); }

}  // namespace base
