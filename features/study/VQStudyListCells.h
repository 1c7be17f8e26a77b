#pragma once
// The 100-point rows of the study lists: materials and study-office items (title, study time,
// publishing unit) and videos (cover, title, unit).
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

struct VQStudyDataCellModel;
struct VQStudyVideoCellModel;

class VQStudyDataListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQStudyDataListTableViewCell";
  static double cellHeight() { return 100; }

  VQStudyDataListTableViewCell();
  void configureCellWithModel(const VQStudyDataCellModel& model);
  void layoutSubviews() override;

  // "1天 2小时 3分钟"; "0分钟" for none; empty for a negative count.
  static std::string getStudyTimeWithMinute(long minutes);
  // The whole minutes a row's study time stands for: the ceiling of its number (0 when absent).
  static long minutesOf(const std::string& studyTime);

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> studyTimeLabel;
  std::shared_ptr<ui::Label> originLabel;
};

// The study-office rows look like the material rows.
class VQStudyOfficeListTableViewCell : public VQStudyDataListTableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQStudyOfficeListTableViewCell";
};

class VQStudyVideoListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VQStudyVideoListTableViewCell";
  static double cellHeight() { return 100; }

  VQStudyVideoListTableViewCell();
  void configureCellWithModel(const VQStudyVideoCellModel& model);
  void layoutSubviews() override;

  std::shared_ptr<ui::ImageView> coverView;
  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> originLabel;
};
