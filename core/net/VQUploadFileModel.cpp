/*
 * Maps the four JSON keys to the string fields of the same names. index and isUpload have no key.
 */
#include "core/net/VQUploadFileModel.h"

const base::KeyTable<VQUploadFileModel>& VQUploadFileModel::keyTable() {
  static const base::KeyTable<VQUploadFileModel> table{
      {"name", &VQUploadFileModel::name},
      {"path", &VQUploadFileModel::path},
      {"paramName", &VQUploadFileModel::paramName},
      {"mimeType", &VQUploadFileModel::mimeType},
  };
  return table;
}
