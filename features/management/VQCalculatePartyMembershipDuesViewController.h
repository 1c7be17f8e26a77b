#pragma once
// "党费计算": the member type, for salaried members the salary method and the after-tax salary, and
// "计算结果", which shows the monthly dues in a panel over the screen. Nothing is sent to the server;
// "党费收缴说明" opens the server's page of collection instructions.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/TableView.h"
#include "widgets/VQExpandableTableViewDelegate.h"

namespace ui {
class Button;
}
class VQShowPartyMembershipDuesView;

class VQCalculatePartyMembershipDuesViewController : public VQBaseViewController,
                                                     public ui::TableViewDataSource,
                                                     public VQExpandableTableViewDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQCalculatePartyMembershipDuesViewController";
  static constexpr const char* kTitle = "党费计算";
  static constexpr const char* kCalculateTitle = "计算结果";
  static constexpr const char* kIntroductionsTitle = "党费收缴说明";
  static constexpr const char* kIntroductionsPath = "system/toolsCalcInfo";
  static constexpr const char* kNoTypeMessage = "请选择类型";
  static constexpr const char* kNoMethodMessage = "请选择计算方式";
  static constexpr const char* kNoSalaryMessage = "请输入工资数";
  static constexpr const char* kBadSalaryMessage = "请输入正确的工资数";
  static constexpr const char* kSalaryIdentifier = "VQExpandableTextCell";

  enum Section : size_t { kTypeSection = 0, kMethodSection = 1, kSalarySection = 2, kSectionCount = 3 };

  std::shared_ptr<VQShowPartyMembershipDuesView> showDuesView;
  std::vector<std::string> headerTitleArray;
  std::vector<std::string> cellImageArray;
  std::vector<std::string> cellTitleArray;
  // Choices {"id", "name"}, as the picker shows them.
  std::vector<base::Value> calculateTypes;
  std::vector<base::Value> calculateMethods;
  std::optional<base::Value> currentType;
  std::optional<base::Value> currentMethod;
  std::string currentShowSalary;
  double salaryCellHeight = 0;
  // The method and salary rows show: a salaried type is chosen.
  bool isShowMoreCell = false;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void calculateButtonClick();
  // The message that stops a calculation, or none.
  std::optional<std::string> calculationBlocker() const;
  // Shows the blocker's message, if any; true when the dues can be computed.
  bool canCalculate() const;
  // The dues text for the current choices and salary.
  std::string calculateAlgorithm() const;
  std::string getCellContent(size_t section) const;
  void cleanMoreData();
  void collectionIntroductionsClick();
  void selectType(const base::Value& choice);
  void selectMethod(const base::Value& choice);

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

  size_t numberOfSectionsInTableView(ui::TableView&) override { return kSectionCount; }
  size_t numberOfRowsInSection(ui::TableView&, size_t) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<std::string> titleForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::optional<double> heightForFooterInSection(ui::TableView&, size_t) override { return 0.001; }
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView&, size_t) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  void updatedText(ui::TableView& tableView, const std::string& text, const ui::IndexPath& indexPath) override;
  void updatedHeight(ui::TableView& tableView, double height, const ui::IndexPath& indexPath) override;
  void initTextAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void buildTable();
  void openPicker(const std::vector<base::Value>& choices, const std::optional<base::Value>& current,
                  void (VQCalculatePartyMembershipDuesViewController::*picked)(const base::Value&));
  int typeId() const;
  int methodId() const;

  std::shared_ptr<ui::TableView> tableView_;
};
