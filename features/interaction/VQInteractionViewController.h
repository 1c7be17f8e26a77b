#pragma once
// The interaction tab: the modules the server grants the member ("App/Inter"), one row each, with the
// unread friend-circle count ("Moments/CommentNoread") on the friend-circle row and on the tab's
// badge. Every appearance asks for the count first and for the modules once it has an answer.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "core/ui/VQScreenNames.h"
#include "features/interaction/VQInteractionHomeCellModel.h"
#include "platform/ui/TableView.h"

namespace base {
class Error;
}

class VQInteractionViewController : public VQBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate {
 public:
  static constexpr const char* kStoryboard = VQScreenNames::kInteractionTab.storyboard;
  static constexpr const char* kIdentifier = VQScreenNames::kInteractionTab.identifier;
  // The questionnaire list belongs to the study feature, which registers it under this name.
  static constexpr VQScreenNames::Name kQuestionnaireList = VQScreenNames::kQuestionnaireList;
  // The tab whose badge carries the unread count.
  static constexpr int kTabIndex = 1;

  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::vector<VQInteractionHomeCellModel>& listArray() const { return listArray_; }
  int64_t numberOfUnread() const { return numberOfUnread_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getNewMessgaeWebRequest();
  void loadData();

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  void configureTableView();
  void applyModules(const base::Value& reply);
  void failModules(const base::Error& error);
  void openModule(const VQInteractionHomeCellModel& module);

  std::shared_ptr<ui::TableView> tableView_;
  std::vector<VQInteractionHomeCellModel> listArray_;
  int64_t numberOfUnread_ = 0;
};
