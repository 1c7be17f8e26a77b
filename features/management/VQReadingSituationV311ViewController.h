#pragma once
// Who has and has not read a notice ("VQReadingSituationV311ViewController" of the storyboard
// "Manager", "阅读情况"). The filters come from the server as a menu that drops down from the title;
// the chosen entry's type picks the list "Notice/Reading" answers, page by page. No page is asked
// for before the menu has come back with at least one entry.
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "features/management/VQNoticePagedListViewController.h"
#include "features/management/VQReadingSituationCellV311Model.h"
#include "widgets/VQPullDownMenu.h"

namespace ui {
class Button;
}

class VQReadingSituationV311ViewController : public VQNoticePagedListViewController, public VQPullDownMenuDelegate {
 public:
  static constexpr const char* kStoryboard = "Manager";
  static constexpr const char* kIdentifier = "VQReadingSituationV311ViewController";
  static constexpr const char* kTitle = "阅读情况";
  static constexpr const char* kMenuPath = "Prepare/NoticeReadingSelected";
  static constexpr const char* kListPath = "Notice/Reading";

  VQReadingSituationV311ViewController() : VQNoticePagedListViewController(Paging::PageIndex) {}

  std::string notifacationId;
  // Kept for the screens that follow; this one does not read it.
  std::string notifacationPublisherId;
  std::shared_ptr<VQPullDownMenu> pullDownMenu;
  std::shared_ptr<ui::Button> touchBtn;
  std::vector<VQChannelModel> channelArray;

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void requestChannelData();
  void hidePullDownMenu();
  // YES turns the arrow back down (the menu closes), NO turns it up.
  void changeArrowsStatus(bool isShow);

  const std::vector<VQReadingSituationCellV311Model>& dataArray() const { return dataArray_; }

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray_.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

 protected:
  std::string requestPath() const override { return kListPath; }
  bool addParameters(base::Value& parameters) const override;
  void prepareTable(ui::TableView& table) override;
  size_t rowCount() const override { return dataArray_.size(); }
  void removeAllRows() override { dataArray_.clear(); }
  size_t appendPage(const base::Value& data) override;
  void showRefusal(const base::Value& reply) override;
  void showEmpty() override;
  void placePlaceholder() override;

 protected:
  // Called by the toolkit and the views (taps, rows, delegates), not by other code.
  void titleViewClick();
  void handlePullDownMenuCellClick(int row) override;

 private:
  void configNavigationBar();
  void handleChannelReply(const base::Value& reply);
  // The chosen menu entry; none before the menu has entries.
  const VQChannelModel* chosenChannel() const;

  std::vector<VQReadingSituationCellV311Model> dataArray_;
};
