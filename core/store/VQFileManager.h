#pragma once
// Empties the sandbox's Caches folder (downloaded attachments, exported media and other files that
// can be fetched or made again). Documents and the settings stay.

class VQFileManager {
 public:
  static VQFileManager& sharedInstance();

  // Removes every entry directly inside Caches, files and folders alike; an entry that cannot be
  // removed is skipped and the next one tried.
  void cleanCache();

 private:
  VQFileManager() = default;
};
