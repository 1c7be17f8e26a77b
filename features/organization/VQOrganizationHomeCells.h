#pragma once
// The rows of the organisation home: the statistics counts and charts, the ranking switch, the
// ranking column titles and rows, the superior and subordinate organisations, leaders, members, the
// member count sentence and the empty row. Each is registered under its class name, which is also
// its nib's name. The ranking rows and the chart row read their own tag (the ranking position; 0 for
// the committees' chart, 1 for the branches').
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/organization/VQOrganizationHomeModels.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class VQLineChartView;

// Registers every row's layout (safe to call more than once).
void registerOrganizationHomeNibs();

class VQOrganizationHomeStatisticAnalysisItemTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeStatisticAnalysisItemTableViewCell";
  static double cellHeight() { return 110; }
  VQOrganizationHomeStatisticAnalysisItemTableViewCell();

  std::shared_ptr<ui::ImageView> icon1, icon2, icon3;
  std::shared_ptr<ui::Label> infoNum1, infoNum2, infoNum3;
  std::shared_ptr<ui::Label> title1, title2, title3;

  // Item k fills slot k + 1; slots without an item keep what they show.
  void refreshView(const VQOrganizationHomeStatisticAnalysisModel& model);
  void layoutSubviews() override;
};

class VQOrganizationHomeStatisticAnalysisChartTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeStatisticAnalysisChartTableViewCell";
  static double cellHeight() { return 290; }
  VQOrganizationHomeStatisticAnalysisChartTableViewCell();

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> todayInfoNumLabel;
  std::shared_ptr<ui::Label> totalInfoNumLabel;
  std::shared_ptr<VQLineChartView> lineChartView;

  void refreshView(const VQOrganizationHomeStatisticAnalysisModel& model);
  void layoutSubviews() override;
};

// Personal (1) or branch (2) ranking, as a sliding choice.
class VQOrganizationHomeSwitchTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeSwitchTableViewCell";
  static double cellHeight() { return 60; }
  static constexpr double kSlideDuration = 0.3;
  VQOrganizationHomeSwitchTableViewCell();

  std::shared_ptr<ui::View> bgView;
  std::shared_ptr<ui::View> selectedBgView;
  std::shared_ptr<ui::Button> leftButton;
  std::shared_ptr<ui::Button> rightButton;
  double selectedBgLeftSpace = 0;
  bool isMoving = false;
  std::function<void(int64_t index)> switchCallback;

  void awakeFromNib() override;
  void refreshView(int64_t index);
  void layoutSubviews() override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void leftBtnClick();
  void rightBtnClick();

 private:
  void slide(int64_t index);
};

class VQOrganizationHomeTitleListTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeTitleListTableViewCell";
  static double cellHeight() { return 40; }
  VQOrganizationHomeTitleListTableViewCell();

  std::shared_ptr<ui::Label> label1, label2, label3, label4;

  // Entries 0..3; a missing entry shows the empty text.
  void refreshView(const std::vector<std::string>& titles);
  void layoutSubviews() override;
};

// What both ranking rows share: the badge of the place, coloured for the first three.
class VQOrganizationHomeRankingTableViewCell : public ui::TableViewCell {
 public:
  static double cellHeight() { return 70; }
  explicit VQOrganizationHomeRankingTableViewCell(const char* identifier);

  std::shared_ptr<ui::ImageView> rankNumBg;
  std::shared_ptr<ui::Label> rankNumLabel;
  std::shared_ptr<ui::Label> branchLabel;
  std::shared_ptr<ui::Label> unitLabel;
  std::shared_ptr<ui::Label> scoreLabel;

 protected:
  void showRank(const std::string& rank);
  // The four columns' labels, left to right.
  void layoutColumns(const std::vector<ui::View*>& columns);
};

class VQOrganizationHomePersonalRankingTableViewCell : public VQOrganizationHomeRankingTableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomePersonalRankingTableViewCell";
  VQOrganizationHomePersonalRankingTableViewCell();

  std::shared_ptr<ui::Label> nameLabel;

  void refreshView(const VQOrganizationHomePersonalRankingCellModel& model);
  void layoutSubviews() override;
};

class VQOrganizationHomeBranchRankingTableViewCell : public VQOrganizationHomeRankingTableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeBranchRankingTableViewCell";
  VQOrganizationHomeBranchRankingTableViewCell();

  std::shared_ptr<ui::Label> controlRatesLabel;

  void refreshView(const VQOrganizationHomeBranchRankingCellModel& model);
  void layoutSubviews() override;
};

class VQOrganizationHomeUnitTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeUnitTableViewCell";
  static constexpr double kIconSize = 6;
  VQOrganizationHomeUnitTableViewCell();

  // max(⌈name height⌉ + 24, 50) at single precision; 50 for an empty name.
  static double cellHeightWithModel(const VQOrganizationHomeUnitCellModel& model);

  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::View> leftPointIcon;
  double iconWidthConstraint = 0;
  double nameLabelLeftSpaceConstraint = 0;
  std::shared_ptr<ui::ImageView> arrowIcon;

  void awakeFromNib() override;
  void configuerCellWithModel(const VQOrganizationHomeUnitCellModel& model);
  void layoutSubviews() override;
};

class VQOrganizationHomeLeaderTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomeLeaderTableViewCell";
  static double cellHeight() { return 70; }
  explicit VQOrganizationHomeLeaderTableViewCell(const char* identifier = kIdentifier);

  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> postionLabel;

  void awakeFromNib() override;
  void configuerCellWithModel(const VQOrganizationHomeLeaderCellModel& model);
  void layoutSubviews() override;

 protected:
  double nameTop_ = 14;
};

class VQOrganizationHomePersonTableViewCell : public VQOrganizationHomeLeaderTableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomePersonTableViewCell";
  VQOrganizationHomePersonTableViewCell();

  double nameLabelTop() const { return nameTop_; }
  // A leader shows the post (or "领导干部") under the name; any other member the name alone, lower.
  void configuerCellWithModel(const VQOrganizationHomePersonCellModel& model);
};

class VQOrganizationHomePersonHeaderTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQOrganizationHomePersonHeaderTableViewCell";
  VQOrganizationHomePersonHeaderTableViewCell();

  // "<branch>共有党员<n>人（其中领导干部<m>人）".
  static std::string sentence(int64_t leaders, int64_t persons, const std::string& branchName);
  // max(⌈text height⌉ + 24, 45); 45 for an empty text.
  static double cellHeightWithLeaderNumber(int64_t leaders, int64_t persons, const std::string& branchName);

  std::shared_ptr<ui::Label> titleLabel;

  void awakeFromNib() override;
  // The two counts in the theme colour.
  void configureCellWithLeaderNumber(int64_t leaders, int64_t persons, const std::string& branchName);
  void layoutSubviews() override;
};

class VQVQOrganizationHomeEmptyDataTableViewCell : public ui::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "VQVQOrganizationHomeEmptyDataTableViewCell";
  static constexpr const char* kText = "暂无数据";
  static double cellHeight() { return 112; }
  VQVQOrganizationHomeEmptyDataTableViewCell();

  void configureUI() {}
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> label_;
};
