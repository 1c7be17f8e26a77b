/*
 * Runs the feedback form. On load it builds a grouped table of two rows with a submit footer and
 * asks the server for the type list, which lands in `dataArray_` and is copied into the tag cell
 * on each reload. A tap on a type comes back through `handleTagClick`, which sets
 * `currentSelectedTypeIndex_` and reloads. Each edit comes back through `handleTextViewChange`,
 * which keeps `opinionContent_`, and the text is shown again whenever a reload hands out a fresh
 * text cell. `submit` checks both values through `canSubmit`, posts them and holds `submitting_`
 * until the answer; `viewWillDisappear` also reads that flag.
 */
#include "features/personal/VQFeedbackViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQColorToImage.h"
#include "platform/base/Strings.h"
#include "platform/services/Analytics.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/DequeueCell.h"

namespace {

using Self = VQFeedbackViewController;

}  // namespace

void VQFeedbackViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle("意见反馈");
  currentSelectedTypeIndex_ = -1;
  // Starts empty because `requestTypeList` only appends; anything left here would stay in front of
  // the server's types.
  dataArray_.clear();
  tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Grouped);
  tableView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(VQColor::backgroundColor());
  tableView_->registerCellClass<VQFeedbackTagTableViewCell>(VQFeedbackTagTableViewCell::kIdentifier);
  tableView_->registerCellClass<VQFeedbackTextViewTableViewCell>(VQFeedbackTextViewTableViewCell::kIdentifier);
  auto me = sharedThis<Self>();
  tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  view()->addSubview(tableView_);
  // `buildFooter` sets the table's footer, so it must run after `tableView_` exists.
  buildFooter();
  requestTypeList();
}

void VQFeedbackViewController::buildFooter() {
  // Sized from the screen's width rather than the view's; the button keeps 30 points on each side,
  // hence `width - 60`.
  const double width = ui::Screen::main().bounds().width();
  auto footer = std::make_shared<ui::View>();
  footer->setFrame({0, 0, width, 90});
  footer->setBackgroundColor(gfx::Color::clearColor());
  submitButton_ = ui::Button::make();
  submitButton_->setFrame({30, 25, width - 60, 44});
  submitButton_->setTitle(std::string("提交"));
  submitButton_->setTitleColor(gfx::Color::whiteColor());
  submitButton_->layer().cornerRadius = 5;
  submitButton_->setClipsToBounds(true);
  submitButton_->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::themeColor()));
  submitButton_->setBackgroundImage(VQColorToImage::createImageWithColor(VQColor::buttonHighLightColor()),
                                    ui::ControlStateHighlighted);
  submitButton_->addAction(ui::ControlEventTouchUpInside, guarded<Self>([](Self& self, ui::Control&) { self.submit(); }));
  footer->addSubview(submitButton_);
  tableView_->setTableFooterView(footer);
}

void VQFeedbackViewController::requestTypeList() {
  // Hidden again on both the answer path and the failure path.
  showActivityIndicatorViewInView();
  VQNetworking::sharedInstance().POST(
      kTypeListPath, VQUserHelper::sharedInstance().tokenParameters(),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Value& reply) {
        self.hideActivityIndicatorViewInView();
        // Any code other than 200 shows the server's message and returns before the reload, so the
        // table stays as it was.
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        // A reply without "data" still reloads, showing whatever list is held.
        if (const base::Value* data = base::member(reply, "data")) {
          for (auto& type : base::modelsFromArray<VQChannelModel>(*data)) {
            // A local mark: the server's copy never chooses for the user.
            type.isSelected = false;
            self.dataArray_.push_back(std::move(type));
          }
        }
        self.tableView_->reloadData();
      }),
      guarded<Self>([](Self& self, const VQNetworking::Task&, const base::Error& error) {
        self.hideActivityIndicatorViewInView();
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      }));
}

std::optional<std::string> VQFeedbackViewController::canSubmit() const {
  // Both before any tap (-1) and with an index past the list, for example while the list is still
  // empty, the type message comes back.
  if (currentSelectedTypeIndex_ < 0 || static_cast<size_t>(currentSelectedTypeIndex_) >= dataArray_.size()) {
    return std::string(kNoTypeMessage);
  }
  // Text of only spaces, such as "   ", trims to empty and counts as no text.
  if (base::trimming(opinionContent_).empty()) return std::string(kNoTextMessage);
  return std::nullopt;
}

void VQFeedbackViewController::setSubmitting(bool submitting) {
  submitting_ = submitting;
  // The button stays off while a request is out; the answer or failure callback turns it back on
  // if the form still exists.
  submitButton_->setEnabled(!submitting);
}

void VQFeedbackViewController::submit() {
  // A second tap while the first is answered would send the same feedback twice.
  if (submitting_) return;
  if (auto message = canSubmit()) {
    ui::AlertView::make(*message, "", "确定")->show();
    return;
  }
  base::Value parameters = VQUserHelper::sharedInstance().tokenParameters();
  // A type without a `cId` is sent as an empty "type".
  parameters["type"] = dataArray_[static_cast<size_t>(currentSelectedTypeIndex_)].cId.value_or("");
  parameters["content"] = opinionContent_;
  // Set before the POST, so a tap during the request is turned back by the check above and the
  // button is already off.
  setSubmitting(true);
  VQProgressHUD::show();
  VQNetworking::sharedInstance().POST(
      kPublishPath, parameters,
      // The answer belongs to the form: a form that has gone hears nothing of it (no thanks, no
      // refusal, no event); one still there steps back after a success.
      [weak = weakThis<Self>()](const VQNetworking::Task&, const base::Value& reply) {
        auto self = weak.lock();
        if (!self) return;
        // Re-enabled on every answer, so after a refusal the user can correct the form and send
        // again.
        self->setSubmitting(false);
        if (base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
          return;
        }
        VQProgressHUD::showSuccessWithStatus(kThanks);
        services::Analytics::shared().event("Statistics_Me_SubmitFeedbackOperation");
        // Pops only when this form is on top, so a screen the user pushed above it is not popped
        // in its place.
        if (auto navigation = self->navigationController(); navigation && navigation->topViewController() == self) {
          navigation->popViewController(true);
        }
      },
      // A failure to reach the server is said wherever the user is.
      [weak = weakThis<Self>()](const VQNetworking::Task&, const base::Error& error) {
        // Only the button depends on the form still existing.
        if (auto self = weak.lock()) self->setSubmitting(false);
        VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
      });
}

void VQFeedbackViewController::viewWillDisappear(bool animated) {
  VQBaseViewController::viewWillDisappear(animated);
  // Leaving while the feedback is on its way: its answer will find no form, so the busy overlay it
  // put up ends now rather than spin over every screen after.
  if (submitting_ && (isMovingFromParentViewController() || isBeingDismissed())) VQProgressHUD::dismiss();
}

void VQFeedbackViewController::handleTagClick(size_t index) {
  // An index outside the list is ignored and the selection stays as it was.
  if (index >= dataArray_.size()) return;
  // Clears every mark first, so at most one type is marked at a time.
  for (auto& type : dataArray_) type.isSelected = false;
  dataArray_[index].isSelected = true;
  currentSelectedTypeIndex_ = static_cast<int>(index);
  // Rebuilds both rows: the tag cell gets a new copy with the new marks, and the text cell gets
  // its text back through `showText`.
  tableView_->reloadData();
}

void VQFeedbackViewController::handleTextViewChange(ui::TextView& textView) {
  // `canSubmit` and `submit` read only this copy, which holds the text after any cut to the limit.
  opinionContent_ = textView.text();
  // Runs on every edit, so the table scrolls as the user types.
  tableView_->scrollToRowAtIndexPath(ui::IndexPath{1, 0}, ui::TableViewScrollPosition::Bottom, true);
}

std::shared_ptr<ui::TableViewCell> VQFeedbackViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto me = sharedThis<Self>();
  if (indexPath.section == 0) {
    auto cell = ui::dequeueCell<VQFeedbackTagTableViewCell>(
        tableView, VQFeedbackTagTableViewCell::kIdentifier, indexPath);
    // Falls back to a plain empty cell when no tag cell can be dequeued.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    cell->delegate = std::static_pointer_cast<VQFeedbackTagTableViewCellDelegate>(me);
    // The cell gets a copy, so marks change only here, through `handleTagClick`.
    cell->dataArray = dataArray_;
    cell->refreshView();
    return cell;
  }
  auto cell = ui::dequeueCell<VQFeedbackTextViewTableViewCell>(
      tableView, VQFeedbackTextViewTableViewCell::kIdentifier, indexPath);
  if (!cell) return std::make_shared<ui::TableViewCell>();
  // Reused cells are hooked only once, because `prepare` checks `wired_`.
  cell->prepare();
  // A reload (a type chosen) may hand a fresh cell: it shows the text typed so far.
  cell->showText(opinionContent_);
  cell->delegate = std::static_pointer_cast<VQFeedbackTextViewTableViewCellDelegate>(me);
  return cell;
}

std::optional<double> VQFeedbackViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // The tag row's height follows the number of types; the text row is always 150 points.
  if (indexPath.section == 0) return VQFeedbackTagTableViewCell::getCellHeightWithTagCount(dataArray_.size());
  return 150;
}

std::shared_ptr<ui::View> VQFeedbackViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

std::shared_ptr<ui::View> VQFeedbackViewController::viewForFooterInSection(ui::TableView&, size_t) {
  return std::make_shared<ui::View>();
}

void VQFeedbackViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Clears the highlight at once, because a tap on a row does nothing else.
  tableView.deselectRowAtIndexPath(indexPath, true);
}

// A drag on the table puts the keyboard away.
void VQFeedbackViewController::scrollViewWillBeginDragging(ui::ScrollView&) { view()->endEditing(true); }
