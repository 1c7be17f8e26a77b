#pragma once
// The question form ("VQMutuallyPublishViewController" of the storyboard "Interaction"): a title and
// a description, each a growing text row, and the question type, chosen among the types the list
// offers; "提交" sends them with "Help/AddHelp". The list hears of a good post through
// publishSuccessBlock, before the form closes. The description never hides under the keyboard.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQChannelModel.h"
#include "features/interaction/VQMutuallyPublishTableViewCell.h"
#include "platform/base/NotificationCenter.h"

namespace ui {
class Button;
}

class VQMutuallyPublishViewController : public VQBaseViewController,
                                        public ui::TableViewDataSource,
                                        public VQMutuallyPublishTableViewCellDelegate {
 public:
  static constexpr const char* kStoryboard = "Interaction";
  static constexpr const char* kIdentifier = "VQMutuallyPublishViewController";

  // Set by the opener: the types to choose from and the one chosen at first.
  std::vector<VQChannelModel> questionTypes;
  std::string questionType;
  std::function<void(bool published)> publishSuccessBlock;

  std::shared_ptr<ui::TableView> tableView;
  std::shared_ptr<ui::Button> typeButton;
  std::vector<std::shared_ptr<VQMutuallyPublishTableViewCellModel>> dataArray;  // title, description
  double tableViewBottomSpaceConstraint = 0.001;
  double keyBoardHeight = 0;
  bool wasKeyboardManagerEnabled = false;
  bool isSubmitting = false;

  ~VQMutuallyPublishViewController() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void submit();
  // Refuses (with the message shown) a blank title or a type the form does not offer.
  bool isSubmitValid();
  void requestSubmit();
  void chooseType();
  void calculateDescribeCellMaxHeight();

  void handleTextViewDidEndEditingWithIndexPath(const ui::IndexPath& indexPath) override;
  void handleTextViewDidChangeWithIndexPath(const ui::IndexPath& indexPath) override;
  void handleTextViewReturnButtonClick() override;

  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return dataArray.size(); }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  void configUI();
  void showType();
  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);
  void layOutTable();
  std::string trimmedText(size_t row) const;

  base::NotificationCenter::Token willShowToken_, willHideToken_;
};
