/*
 * Maps the reply keys "name", "icon", "url" and "size" onto the model's four strings. fileStatus
 * has no key, so a mapped model starts as kNotDownloaded.
 */
#include "features/shared/VQFileDownloadTableViewCellModel.h"

const base::KeyTable<VQFileDownloadTableViewCellModel>& VQFileDownloadTableViewCellModel::keyTable() {
  // The table is built once, on the first call, and shared after that.
  static const base::KeyTable<VQFileDownloadTableViewCellModel> table{
      {"name", &VQFileDownloadTableViewCellModel::fileName},
      {"icon", &VQFileDownloadTableViewCellModel::fileIcon},
      {"url", &VQFileDownloadTableViewCellModel::fileUrl},
      {"size", &VQFileDownloadTableViewCellModel::fileSize},
  };
  return table;
}

std::vector<std::shared_ptr<VQFileDownloadTableViewCellModel>> VQFileDownloadTableViewCellModel::modelsFromArray(
    const base::Value& array) {
  std::vector<std::shared_ptr<VQFileDownloadTableViewCellModel>> models;
  for (auto& model : base::modelsFromArray<VQFileDownloadTableViewCellModel>(array)) {
    // Each model gets its own shared pointer, so rows, cells and download callbacks refer to the
    // same object.
    models.push_back(std::make_shared<VQFileDownloadTableViewCellModel>(std::move(model)));
  }
  return models;
}
