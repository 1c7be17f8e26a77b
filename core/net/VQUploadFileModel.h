#pragma once
// One file to upload: the name sent in the part, the local file, the form field and the MIME type.
// `index` (the file's place in its batch) and `isUpload` (set once it is on the server) belong to
// the caller and are not part of the JSON form.
#include <cstdint>
#include <string>

#include "platform/base/ModelMapping.h"

struct VQUploadFileModel {
  std::string name;
  std::string path;
  std::string paramName;
  std::string mimeType;
  int64_t index = 0;
  bool isUpload = false;

  static const base::KeyTable<VQUploadFileModel>& keyTable();
};
