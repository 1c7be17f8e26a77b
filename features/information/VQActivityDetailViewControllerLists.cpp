// The detail page's comment and like lists, its section header, and the toolbar's item actions.
#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSDateCategory.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQActivityDetailLikeTableViewCell.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewComment.h"
#include "features/information/VQNewsCommentView.h"
#include "features/information/VQNewsDetailCommentTableViewCell.h"
#include "platform/base/Date.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "core/ui/VQSegues.h"
#include "features/information/VQUnitHomeViewController.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

void event(const std::string& name) { services::Analytics::shared().event(name); }
int64_t countOf(const std::optional<std::string>& text) { return text ? base::parseInt(*text) : 0; }
double titleWidth(const std::string& title) {
  return title.empty() ? 0 : gfx::TextMetrics::width(title, VQFont::describeFont());
}
std::string token() { return VQUserHelper::sharedInstance().token().value_or(""); }

}  // namespace

// Section header -------------------------------------------------------------------------------------

void VQActivityDetailViewController::refreshMiddleToolBar(int64_t n) {
  if (!basicModel) return;
  commentNumLabel->setText("(" + basicModel->commentCount.value_or("") + "条)");
  likeNumLabel->setText("(" + basicModel->likeCount.value_or("") + "条)");
  if (n == 3) return;
  const bool noLikes = viewType == 0;
  likeNumLabel->setHidden(noLikes);
  likeNameLabel->setHidden(noLikes);
  // A news item without a like list offers no like tab at all.
  likeListButton->setUserInteractionEnabled(!noLikes);
  commentListLine->setHidden(true);
  likeListLine->setHidden(true);
  for (const auto& label : {commentNameLabel, commentNumLabel, likeNameLabel, likeNumLabel}) {
    label->setTextColor(VQColor::color666());
  }
  if (n == 1) {
    commentListLine->setHidden(false);
    commentNumLabel->setTextColor(VQColor::themeColor());
    commentNameLabel->setTextColor(VQColor::themeColor());
  } else if (n == 2) {
    likeListLine->setHidden(noLikes);
    likeNumLabel->setTextColor(VQColor::themeColor());
    likeNameLabel->setTextColor(VQColor::themeColor());
  }
  if (sortType == 2) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-热度"));
  else if (sortType == 1) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-时间"));
}

void VQActivityDetailViewController::setMiddleToolAllButtonEnable(bool enable) {
  for (const auto& button : {commentListButton, likeListButton, sortByHotButton, sortByTimeButton}) {
    button->setEnabled(enable);
  }
}

void VQActivityDetailViewController::refreshEmptyFooterView(bool show, int64_t kind) {
  const double width = ui::Screen::main().bounds().width();
  const double height = show ? ui::Screen::main().bounds().height() * 100 / 667 : 0.001;
  emptyPromptView->setFrame({0, 0, width, height});
  const bool content = show && kind > 0;
  emptyPromptLabel->setHidden(!content);
  emptyPromptImageView->setHidden(!content);
  std::string text, image;
  if (kind == 1) text = "赶紧来添加评论吧!", image = "information_添加评论";
  if (kind == 2) text = "赶紧来添加您的赞吧!", image = "information_添加赞";
  if (kind > 0) {
    emptyPromptLabel->setText(text);
    emptyPromptImageView->setImage(image.empty() ? nullptr : gfx::Image::named(image));
  }
  emptyPromptLabel->setFrame({0, height / 2, width, 20});
  tableView->setTableFooterView(emptyPromptView);
  tableView->reloadData();
}

// Tabs and sorting -----------------------------------------------------------------------------------

void VQActivityDetailViewController::commentListButtonClick() {
  event("Experience_Information_Detail_CommentNumClick");
  sortBgImageView->setHidden(false);
  sortByHotButton->setHidden(false);
  sortByTimeButton->setHidden(false);
  setMiddleToolAllButtonEnable(false);
  refreshMiddleToolBar(1);
  refreshCommentList();
}

void VQActivityDetailViewController::likeListButtonClick() {
  event("Experience_Information_Detail_LikeNumClick");
  sortBgImageView->setHidden(true);
  sortByHotButton->setHidden(true);
  sortByTimeButton->setHidden(true);
  setMiddleToolAllButtonEnable(false);
  refreshMiddleToolBar(2);
  pageIndex = 1;
  requestLikeListData();
}

void VQActivityDetailViewController::sortByHotButtonClick() {
  if (sortType == 2) return;
  event("Experience_Information_Detail_SortByHot");
  sortType = 2;
  sortOperation();
}

void VQActivityDetailViewController::sortByTimeButtonClick() {
  if (sortType == 1) return;
  event("Experience_Information_Detail_SortByTime");
  sortType = 1;
  sortOperation();
}

void VQActivityDetailViewController::sortOperation() {
  setMiddleToolAllButtonEnable(false);
  refreshMiddleToolBar(1);
  refreshToolBar();
  refreshCommentList();
}

void VQActivityDetailViewController::refreshCommentList() {
  pageIndex = 1;
  requestCommentListData();
}

// Lists ------------------------------------------------------------------------------------------------

void VQActivityDetailViewController::requestCommentListData() {
  base::Value params = base::Value::object();
  params["token"] = token();
  params["page_index"] = pageIndex;
  params["page_size"] = kPageSize;
  params["id"] = newsID;
  params["type"] = std::to_string(sortType);
  post(path("News/CmtList", "Activities/CmtList"), params,
       [](VQActivityDetailViewController& page, const base::Value& reply) { page.handleCommentPage(reply); },
       [](VQActivityDetailViewController& page, const base::Error& error) { page.handleListFailure(error, true); });
}

void VQActivityDetailViewController::requestLikeListData() {
  base::Value params = base::Value::object();
  params["token"] = token();
  params["page_index"] = pageIndex;
  params["page_size"] = kPageSize;
  params["id"] = newsID;
  post(path("News/PraiseList", "Activities/PraiseList"), params,
       [](VQActivityDetailViewController& page, const base::Value& reply) { page.handleLikePage(reply); },
       [](VQActivityDetailViewController& page, const base::Error& error) { page.handleListFailure(error, false); });
}

void VQActivityDetailViewController::handleCommentPage(const base::Value& reply) {
  setMiddleToolAllButtonEnable(true);
  if (base::intValue(reply, "code") != 200) {
    // The rows on show stay, and so does the list they belong to.
    refreshEmptyFooterView(false, 0);
    refreshFooter->endRefreshing();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  if (currentListType != 1) likeRows.clear();
  currentListType = 1;
  refreshFooter->endRefreshing();
  if (pageIndex == 1) commentRows.clear();
  std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> page;
  if (const base::Value* data = base::member(reply, "data")) page = VQNewsDetailCommentCellModel::modelsFromArray(*data);
  commentRows.insert(commentRows.end(), page.begin(), page.end());
  for (const auto& row : commentRows) VQNewsDetailCommentTableViewCell::configCellData(row);
  if (page.size() < static_cast<size_t>(kPageSize)) {
    if (!commentRows.empty()) {
      refreshEmptyFooterView(false, 0);
      tableView->reloadData();
      refreshFooter->endRefreshingWithNoMoreData();
    } else {
      refreshEmptyFooterView(true, 1);
    }
  } else {
    refreshEmptyFooterView(false, 0);
    ++pageIndex;
    refreshFooter->endRefreshing();
    tableView->reloadData();
  }
  revealToolbar();
}

void VQActivityDetailViewController::revealToolbar() {
  if (bottomToolViewSpaceConstraint >= 0.1) return;
  bottomToolView->layoutIfNeeded();
  bottomToolViewSpaceConstraint = 0;
  auto toolbar = bottomToolView;
  const double bottom = view()->bounds().height();
  ui::View::animate(0.5, 0.1, ui::AnimationOptionCurveEaseOut, [toolbar, bottom] {
    auto frame = toolbar->frame();
    toolbar->setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
  });
}

void VQActivityDetailViewController::handleLikePage(const base::Value& reply) {
  commentListButton->setEnabled(true);
  likeListButton->setEnabled(true);
  if (base::intValue(reply, "code") != 200) {
    refreshEmptyFooterView(false, 0);
    refreshFooter->endRefreshing();
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  if (currentListType != 2) commentRows.clear();
  currentListType = 2;
  refreshFooter->endRefreshing();
  if (pageIndex == 1) likeRows.clear();
  std::vector<VQActivityDetailLikeCellModel> page;
  if (const base::Value* data = base::member(reply, "data")) page = base::modelsFromArray<VQActivityDetailLikeCellModel>(*data);
  likeRows.insert(likeRows.end(), page.begin(), page.end());
  if (page.size() < static_cast<size_t>(kPageSize)) {
    if (!likeRows.empty()) {
      refreshEmptyFooterView(false, 0);
      tableView->reloadData();
      refreshFooter->endRefreshingWithNoMoreData();
    } else {
      refreshEmptyFooterView(true, 2);
    }
  } else {
    refreshEmptyFooterView(false, 0);
    ++pageIndex;
    refreshFooter->endRefreshing();
    tableView->reloadData();
  }
}

void VQActivityDetailViewController::handleListFailure(const base::Error& error, bool sortButtonsToo) {
  refreshEmptyFooterView(false, 0);
  commentListButton->setEnabled(true);
  likeListButton->setEnabled(true);
  if (sortButtonsToo) {
    sortByHotButton->setEnabled(true);
    sortByTimeButton->setEnabled(true);
  }
  VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
  refreshFooter->endRefreshing();
  refreshFooter->setLabelByState(VQRefreshFooterView::kLabelRetry);
}

// Table ------------------------------------------------------------------------------------------------

size_t VQActivityDetailViewController::numberOfRowsInSection(ui::TableView&, size_t) {
  if (currentListType == 1) return commentRows.size();
  if (currentListType == 2) return likeRows.size();
  return 0;
}

std::shared_ptr<ui::TableViewCell> VQActivityDetailViewController::cellForRowAtIndexPath(
    ui::TableView& table, const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  if (currentListType == 1 && row < commentRows.size()) {
    auto cell = std::dynamic_pointer_cast<VQNewsDetailCommentTableViewCell>(
        table.dequeueReusableCell(VQNewsDetailCommentTableViewCell::kNibName, indexPath));
    if (cell) {
      cell->delegate = std::static_pointer_cast<VQNewsDetailCommentTableViewCellDelegate>(self());
      cell->dataModel = commentRows[row];
      cell->setTag(static_cast<int>(row));
      VQCommon::configLineCellUI(*cell, commentRows[row]->cellHeight);
      cell->refreshView();
      return cell;
    }
  }
  if (currentListType == 2 && row < likeRows.size()) {
    auto cell = std::dynamic_pointer_cast<VQActivityDetailLikeTableViewCell>(
        table.dequeueReusableCell(VQActivityDetailLikeTableViewCell::kNibName, indexPath));
    if (cell) {
      cell->dataModel = likeRows[row];
      cell->setTag(static_cast<int>(row));
      cell->refreshView();
      VQCommon::configLineCellUI(*cell, VQActivityDetailLikeTableViewCell::kRowHeight);
      return cell;
    }
  }
  return std::make_shared<ui::TableViewCell>();
}

std::optional<double> VQActivityDetailViewController::heightForRowAtIndexPath(ui::TableView&,
                                                                              const ui::IndexPath& indexPath) {
  if (currentListType == 1 && indexPath.row < commentRows.size()) return commentRows[indexPath.row]->cellHeight;
  if (currentListType == 2 && indexPath.row < likeRows.size()) return VQActivityDetailLikeTableViewCell::kRowHeight;
  return 0.001;
}

std::optional<double> VQActivityDetailViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? 35 : 0.001;
}

std::optional<double> VQActivityDetailViewController::heightForFooterInSection(ui::TableView&, size_t) { return 0.001; }

std::shared_ptr<ui::View> VQActivityDetailViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? commentHeader : std::make_shared<ui::View>();
}

void VQActivityDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (currentListType != 1 || indexPath.row >= commentRows.size() || !commentView) return;
  const auto& comment = *commentRows[indexPath.row];
  commentView->setPlaceholder("回复" + comment.name.value_or(""));
  rid = comment.commentId.value_or("");
  re_uid = comment.userId.value_or("");
  commentView->beginEditing();
}

// Comment likes ---------------------------------------------------------------------------------------

void VQActivityDetailViewController::handleLikeClick(VQNewsDetailCommentTableViewCell& cell) {
  event("Experience_Information_Detail_CellLikeButtonClick");
  if (!isLikingComment) likeComment(cell);
}

void VQActivityDetailViewController::likeComment(VQNewsDetailCommentTableViewCell& cell) {
  const size_t row = static_cast<size_t>(std::max(0, cell.tag()));
  if (currentListType != 1 || row >= commentRows.size()) return;
  isLikingComment = true;
  // The answer changes the comment that was tapped, whatever row the cell shows by then.
  auto comment = commentRows[row];
  std::weak_ptr<VQNewsDetailCommentTableViewCell> weakCell =
      std::static_pointer_cast<VQNewsDetailCommentTableViewCell>(cell.shared_from_this());
  base::Value params = base::Value::object();
  params["token"] = token();
  params["cmt_id"] = comment->commentId.value_or("");
  post(path("News/CmtPraise", "Activities/CmtPraise"), params,
       [comment, weakCell](VQActivityDetailViewController& page, const base::Value& reply) {
         page.isLikingComment = false;
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         event("Statistics_Information_Detail_LikeComment");
         comment->toggleLikedState();
         VQNewsDetailCommentTableViewCell::configCellData(comment);
         page.tableView->reloadData();
         base::RunLoop::main().after(0.001, [weakCell, comment] {
           auto cell = weakCell.lock();
           if (cell && cell->dataModel == comment) cell->startLikeAnimation();
         });
       },
       [](VQActivityDetailViewController& page, const base::Error& error) {
         page.isLikingComment = false;
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQActivityDetailViewController::handleShowMoreContentButtonClick(int64_t index) {
  if (currentListType != 1 || index < 0 || static_cast<size_t>(index) >= commentRows.size()) return;
  VQNewsDetailCommentTableViewCell::configCellData(commentRows[index]);
  tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, static_cast<size_t>(index)}}, ui::TableViewRowAnimation::None);
}

// Toolbar -------------------------------------------------------------------------------------------------

void VQActivityDetailViewController::refreshToolBar() {
  if (!basicModel) return;
  const auto& m = *basicModel;
  const std::string collected = m.isCollected.value_or("");
  if (collected == "1") {
    collectButton->setImage(gfx::Image::named("information_icon_收藏-点击"));
    collectButton->setTitle("已收藏");
    collectButton->setTitleColor(VQColor::themeColor());
  } else if (collected == "0") {
    collectButton->setImage(gfx::Image::named("information_icon_收藏-未点击"));
    collectButton->setTitle("收藏");
    collectButton->setTitleColor(VQColor::color666());
  }
  collectWidthConstraint = std::ceil(titleWidth(collectButton->currentTitle()) + 23);
  if (viewType == 0) {
    likeButton->setHidden(true);
    likeButtonWidthConstraint = 0.001;
    likeButtonRightSpaceConstraint = 0.001;
  } else {
    likeButton->setHidden(false);
    likeButtonRightSpaceConstraint = 15;
    const std::string liked = m.isLiked.value_or("");
    if (liked == "1") {
      likeButton->setImage(gfx::Image::named("information_icon_赞-点击"));
      likeButton->setTitle("已赞");
      likeButton->setTitleColor(VQColor::themeColor());
    } else if (liked == "0") {
      likeButton->setImage(gfx::Image::named("information_icon_赞-未点击"));
      likeButton->setTitle("赞");
      likeButton->setTitleColor(VQColor::color666());
    }
    likeButtonWidthConstraint = std::ceil(titleWidth(likeButton->currentTitle()) + 19);
  }
  const std::string count = m.commentCount.value_or("");
  checkCommentButton->setTitle(count);
  checkCommentWidthConstraint = std::ceil(titleWidth(count) + 20);
  // Lay the toolbar out from the right: like, collect, comment count; the comment button takes the rest.
  const double width = bottomToolView->frame().width();
  double right = width - likeButtonRightSpaceConstraint;
  likeButton->setFrame({right - likeButtonWidthConstraint, 0, likeButtonWidthConstraint, 50});
  right -= likeButtonWidthConstraint + 15;
  collectButton->setFrame({right - collectWidthConstraint, 0, collectWidthConstraint, 50});
  right -= collectWidthConstraint + 15;
  checkCommentButton->setFrame({right - checkCommentWidthConstraint, 0, checkCommentWidthConstraint, 50});
  right -= checkCommentWidthConstraint + 15;
  commentButton->setFrame({15, 7, std::max(0.0, right - 15), 36});
}

void VQActivityDetailViewController::commentViewChangeText(VQNewsCommentView&, const std::string& text) {
  // The button has no styled titles here: the draft mark is part of the title, drawn in grey 999.
  commentButtonHasDraft_ = !text.empty();
  commentButton->setTitle(text.empty() ? "写评论" : "「草稿」" + text);
  commentButton->setTitleColor(VQColor::color999());
}

void VQActivityDetailViewController::commentViewTriggerSend(VQNewsCommentView& view) {
  if (view.placeholder().empty()) {
    rid.clear();
    re_uid.clear();
  }
  addComment();
}

void VQActivityDetailViewController::addComment() {
  const std::string text = NSStringCategories::stringByTrimingWhitespace(commentView ? commentView->text() : "");
  base::Value params = base::Value::object();
  params["token"] = token();
  params["id"] = newsID;
  params["comment"] = text;
  params["rid"] = rid;
  params["re_uid"] = re_uid;
  post(path("News/CommentNews", "Activities/CommentAct"), params,
       [text](VQActivityDetailViewController& page, const base::Value& reply) {
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!page.basicModel) return;
         event("Statistics_Information_Detail_PublishComment");
         const int64_t oldCount = countOf(page.basicModel->commentCount);
         if (page.currentListType != 2) {
           auto comment = page.getNewCommentWithContent(text);
           comment->commentId = base::stringValue(reply, "id");
           if (page.sortType == 1) {
             page.commentRows.insert(page.commentRows.begin(), comment);
           } else if (page.sortType == 2 && oldCount == static_cast<int64_t>(page.commentRows.size())) {
             // By popularity a new comment sits last, so it shows only once the whole list is here.
             page.commentRows.push_back(comment);
           }
           if (page.currentListType == 0 && !page.commentRows.empty()) page.currentListType = 1;
         }
         page.basicModel->commentCount = std::to_string(oldCount + 1);
         page.refreshMiddleToolBar(3);
         page.refreshToolBar();
         if (page.currentListType != 2) {
           page.tableView->reloadData();
           if (page.commentRows.size() == 1) page.refreshEmptyFooterView(false, 0);
         }
         page.commentButton->setTitle("写评论...");
         if (page.commentView) page.commentView->setText("");
         if (page.addCommentBlock) page.addCommentBlock(oldCount + 1);
       },
       [](VQActivityDetailViewController&, const base::Error& error) {
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

std::shared_ptr<VQNewsDetailCommentCellModel> VQActivityDetailViewController::getNewCommentWithContent(
    const std::string& text) const {
  return VQNewComment::make(text, rid, commentRows);
}

VQActivityDetailLikeCellModel VQActivityDetailViewController::getActivityDetailLikeModel() const {
  if (const auto& user = VQUserHelper::sharedInstance().currentUser()) return VQActivityDetailLikeCellModel::fromUser(*user);
  return {};
}

void VQActivityDetailViewController::checkCommentBtnClick() {
  event("Experience_Information_Detail_BottomCommentNumClick");
  tableView->setContentOffset({0, tableHeaderView->frame().height()}, true);
}

void VQActivityDetailViewController::collectBtnClick() {
  event("Experience_Information_Detail_BottomCollectButtonClick");
  collectNews();
}

void VQActivityDetailViewController::collectNews() {
  collectButton->setEnabled(false);
  base::Value params = base::Value::object();
  params["token"] = token();
  params["id"] = newsID;
  post(path("News/CollNews", "Activities/CollAct"), params,
       [](VQActivityDetailViewController& page, const base::Value& reply) {
         page.collectButton->setEnabled(true);
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!page.basicModel) return;
         auto& collected = page.basicModel->isCollected;
         if (collected == "1") collected = "0";
         else if (collected == "0") collected = "1";
         page.refreshToolBar();
         VQAnimationHelper::addCollectionRotationAnimationToView(std::static_pointer_cast<ui::View>(page.collectButton->imageView().shared_from_this()), 1.5, 1);
         if (page.collectStatusBlock) page.collectStatusBlock(collected.value_or("") == "1");
       },
       [](VQActivityDetailViewController& page, const base::Error& error) {
         page.collectButton->setEnabled(true);
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQActivityDetailViewController::likeButtonClick() {
  event("Experience_Information_Detail_BottomLikeButtonClick");
  likeNews();
}

void VQActivityDetailViewController::likeNews() {
  if (!basicModel) return;
  likeButton->setEnabled(false);
  base::Value params = base::Value::object();
  params["token"] = token();
  params["id"] = newsID;
  params["status"] = basicModel->isLiked.value_or("") == "1" ? "2" : "1";
  post(path("News/NewsPraise", "Activities/ActPraise"), params,
       [](VQActivityDetailViewController& page, const base::Value& reply) {
         page.likeButton->setEnabled(true);
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!page.basicModel) return;
         event("Statistics_Information_Detail_LikeNewsOrActivity");
         auto& m = *page.basicModel;
         const std::string before = m.isLiked.value_or("");
         if (before == "1") {
           m.isLiked = "0";
           m.likeCount = std::to_string(countOf(m.likeCount) - 1);
         } else if (before == "0") {
           m.isLiked = "1";
           m.likeCount = std::to_string(countOf(m.likeCount) + 1);
         }
         page.refreshMiddleToolBar(3);
         page.refreshToolBar();
         VQAnimationHelper::addScaleAnimationToView(std::static_pointer_cast<ui::View>(page.likeButton->imageView().shared_from_this()), 1.8, 0.7, 0.6, 1);
         if (page.currentListType == 2 && before != m.isLiked.value_or("")) {
           if (m.isLiked == "1") {
             page.likeRows.insert(page.likeRows.begin(), page.getActivityDetailLikeModel());
             if (page.likeRows.size() == 1) page.refreshEmptyFooterView(false, 0);
           } else {
             const std::string me = page.getActivityDetailLikeModel().userId.value_or("");
             auto own = std::find_if(page.likeRows.begin(), page.likeRows.end(),
                                     [&](const VQActivityDetailLikeCellModel& row) { return row.userId.value_or("") == me; });
             if (own != page.likeRows.end()) page.likeRows.erase(own);
             if (page.likeRows.empty()) page.refreshEmptyFooterView(true, 2);
           }
           page.tableView->reloadData();
         }
         if (page.likeStatusBlock) page.likeStatusBlock(m.isLiked.value_or("") == "1");
       },
       [](VQActivityDetailViewController& page, const base::Error& error) {
         page.likeButton->setEnabled(true);
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQActivityDetailViewController::subscribeButtonClick() {
  if (!basicModel || basicModel->is_attn.value_or("") != "1") return;
  VQAnimationHelper::addScaleAnimationToView(subscribeButton, 1.2, 0.8, 0.6, 1);
  subscribeRequest();
}

void VQActivityDetailViewController::subscribeRequest() {
  subscribeButton->setEnabled(false);
  base::Value params = base::Value::object();
  params["token"] = token();
  params["branch_id"] = basicModel->branchId.value_or("");
  post("Activities/AttentionBranch", params,
       [](VQActivityDetailViewController& page, const base::Value& reply) {
         page.subscribeButton->setEnabled(true);
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!page.basicModel) return;
         page.basicModel->isSubscribe = page.basicModel->isSubscribe.value_or("") == "0" ? "1" : "0";
         page.refreshTitleHeader(false);
       },
       [](VQActivityDetailViewController& page, const base::Error& error) {
         page.subscribeButton->setEnabled(true);
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQActivityDetailViewController::titleInfoButtonClick() {
  if (!basicModel || !basicModel->isBranchItem()) return;
  event("Experience_Information_Detail_HeaderClick");
  const std::string branch = basicModel->branchId.value_or("");
  std::weak_ptr<VQActivityDetailViewController> weak = self();
  VQSegues::vq_showBranchHomeViewControllerWithSegue(
      self(), 0,
      [branch, weak](const std::shared_ptr<ui::ViewController>& screen) {
        auto home = std::dynamic_pointer_cast<VQUnitHomeViewController>(screen);
        if (!home) return true;
        home->branchID = branch;
        home->branchSubscribeStatus = [weak](bool subscribed) {
          auto page = weak.lock();
          if (!page || !page->basicModel) return;
          page->basicModel->isSubscribe = subscribed ? "1" : "0";
          page->refreshTitleHeader(false);
        };
        return true;
      },
      true);
}
