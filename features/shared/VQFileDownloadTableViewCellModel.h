#pragma once
// One attachment of a news item, an activity or a notice (an element of the attachment reply's
// "data"), with its local download state.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

struct VQFileDownloadTableViewCellModel {
  // fileStatus values.
  static constexpr int64_t kNotDownloaded = 0;
  static constexpr int64_t kDownloading = 1;
  static constexpr int64_t kFinished = 2;
  static constexpr int64_t kPaused = 3;

  std::string fileName;  // "name"
  std::string fileIcon;  // "icon": an image URL for the file type
  std::string fileUrl;   // "url": where to download it; also the download's key
  std::string fileSize;  // "size": the size as the server words it
  int64_t fileStatus = kNotDownloaded;

  static const base::KeyTable<VQFileDownloadTableViewCellModel>& keyTable();
  // The models of a reply's "data" array; elements that are no objects are skipped.
  static std::vector<std::shared_ptr<VQFileDownloadTableViewCellModel>> modelsFromArray(const base::Value& array);
};
