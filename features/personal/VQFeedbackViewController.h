/*
 * Declares the feedback controller, which serves as its table's data source and delegate and as
 * the listener of both of its cells. Its state lives in four private members: the server's types,
 * the chosen index, the typed text and the submitting flag. The const readers expose these,
 * together with the table and the button, without letting callers change them.
 */
#pragma once
// "意见反馈", opened from the settings: one feedback type from the server's list and up to 400 units
// of text, sent with "Feedback/Publish". One submission at a time: the button waits for the answer.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/shared/VQChannelModel.h"
#include "features/personal/VQFeedbackTagTableViewCell.h"
#include "features/personal/VQFeedbackTextViewTableViewCell.h"
#include "platform/ui/TableView.h"

namespace ui {
class Button;
}

class VQFeedbackViewController : public VQBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public VQFeedbackTagTableViewCellDelegate,
                                 public VQFeedbackTextViewTableViewCellDelegate {
 public:
  static constexpr const char* kStoryboard = "Me";
  static constexpr const char* kIdentifier = "VQFeedbackViewController";
  // Posted with the token parameters; an answer with code 200 carries the types in "data".
  static constexpr const char* kTypeListPath = "Feedback/TypeList";
  // Posted with the token parameters plus "type", the chosen type's `cId`, and "content", the
  // typed text.
  static constexpr const char* kPublishPath = "Feedback/Publish";
  // `canSubmit` returns this when no type is chosen; `kNoTextMessage` below is its message when
  // the text is blank after trimming.
  static constexpr const char* kNoTypeMessage = "请选择反馈类型";
  static constexpr const char* kNoTextMessage = "请输入反馈意见";
  static constexpr const char* kThanks = "谢谢您的反馈";

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  void requestTypeList();
  // The checks, then the submission (none while one is on its way).
  void submit();
  // The message that stops a submission, or none.
  std::optional<std::string> canSubmit() const;

  const std::vector<VQChannelModel>& dataArray() const { return dataArray_; }
  int currentSelectedTypeIndex() const { return currentSelectedTypeIndex_; }
  const std::string& opinionContent() const { return opinionContent_; }
  bool isSubmitting() const { return submitting_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::Button>& submitButton() const { return submitButton_; }

  void handleTagClick(size_t index) override;
  void handleTextViewChange(ui::TextView& textView) override;

  // Section 0 holds the types row and section 1 the text row, one row each.
  size_t numberOfSectionsInTableView(ui::TableView& tableView) override { return 2; }
  size_t numberOfRowsInSection(ui::TableView& tableView, size_t section) override { return 1; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  // Each section has a 10-point header, and the footer below is almost zero in height.
  std::optional<double> heightForHeaderInSection(ui::TableView& tableView, size_t section) override { return 10; }
  std::optional<double> heightForFooterInSection(ui::TableView& tableView, size_t section) override { return 0.001; }
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

 private:
  void buildFooter();
  void setSubmitting(bool submitting);

  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::Button> submitButton_;
  std::vector<VQChannelModel> dataArray_;
  // -1 means no type is chosen, and `canSubmit` refuses it, as it does any index at or past the
  // list's size.
  int currentSelectedTypeIndex_ = -1;
  // Mirrors the text view, updated on every change.
  std::string opinionContent_;
  // True from `setSubmitting(true)` in `submit` until the answer or failure callback clears it.
  bool submitting_ = false;
};
