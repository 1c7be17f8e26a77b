#pragma once
// The attachment list of a detail page: a small non-scrolling grouped table with one section per
// file. Each row's round button starts, pauses and resumes the file's download in the shared
// download manager and opens the finished file through the delegate. The most recently built list
// follows the manager's downloads; when a list goes away it stops the downloads still running.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQFileDownloadTableViewCell.h"
#include "features/shared/VQFileDownloadTableViewCellModel.h"
#include "platform/services/ResumableDownloadManager.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class VQFileDownloadViewDelegate {
 public:
  virtual ~VQFileDownloadViewDelegate() = default;
  // The local path of a finished attachment whose button was tapped.
  virtual void handleOpenFile(const std::filesystem::path& path) = 0;
};

class VQFileDownloadView : public ui::View,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public VQFileDownloadTableViewCellDelegate,
                           public services::ResumableDownloadManagerDelegate {
 public:
  using Models = std::vector<std::shared_ptr<VQFileDownloadTableViewCellModel>>;

  static std::shared_ptr<VQFileDownloadView> initWithFrame(const gfx::Rect& frame);
  explicit VQFileDownloadView(const gfx::Rect& frame);
  ~VQFileDownloadView() override;

  // 60 per attachment (a 45-point row and a 15-point section header) and 25 (a 5-point table header
  // and a 20-point footer).
  static double getViewHeightWithNum(int64_t count) { return 60.0 * static_cast<double>(count) + 25; }
  // Where the manager keeps the finished file of the address (Caches/ZFCache/<last component>).
  static std::optional<std::filesystem::path> filePathForURL(const std::string& url);
  // The address of the attachment whose finished file is at the path; empty for none of them.
  std::string fileURLForPath(const std::filesystem::path& path) const;

  std::shared_ptr<ui::TableView> tableView;
  Models dataArray;
  std::weak_ptr<VQFileDownloadViewDelegate> delegate;

  // Sets the attachments without reloading; refreshView reloads.
  void setDataArray(Models models) { dataArray = std::move(models); }
  void setDelegate(std::weak_ptr<VQFileDownloadViewDelegate> target) { delegate = std::move(target); }
  void refreshView();

  // Rows.
  void handleDownloadBtnClick(int64_t index) override;
  // The download manager.
  void downloadResponse(const std::shared_ptr<services::DownloadRecord>& record) override;

  // Table.
  size_t numberOfSectionsInTableView(ui::TableView& table) override { return dataArray.size(); }
  size_t numberOfRowsInSection(ui::TableView& table, size_t section) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& table, size_t section) override { return 15; }
  std::optional<double> heightForFooterInSection(ui::TableView& table, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

 private:
  void build();
};
