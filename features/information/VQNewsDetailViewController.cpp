#include "features/information/VQNewsDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQGetUrlFormat.h"
#include "core/net/VQNetworking.h"
#include "core/ui/VQAnimationHelper.h"
#include "core/ui/VQCommon.h"
#include "core/ui/VQProgressHUD.h"
#include "core/ui/text/NSDateCategory.h"
#include "core/ui/text/NSStringCategories.h"
#include "core/ui/theme/VQColor.h"
#include "core/ui/theme/VQFont.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQNewComment.h"
#include "features/information/VQNewsCommentView.h"
#include "features/information/VQNewsDetailCommentTableViewCell.h"
#include "platform/base/Date.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/VQRefreshFooterView.h"

namespace {

std::string token() { return VQUserHelper::sharedInstance().token().value_or(""); }
int64_t countOf(const std::optional<std::string>& text) { return text ? base::parseInt(*text) : 0; }
double titleWidth(const std::string& title) {
  return title.empty() ? 0 : gfx::TextMetrics::width(title, VQFont::describeFont());
}
double screenWidth() { return ui::Screen::main().bounds().width(); }

template <typename T>
std::shared_ptr<T> make(const std::shared_ptr<ui::View>& parent) {
  auto view = std::make_shared<T>();
  parent->addSubview(view);
  return view;
}

}  // namespace

std::shared_ptr<VQNewsDetailViewController> VQNewsDetailViewController::self() {
  return std::static_pointer_cast<VQNewsDetailViewController>(shared_from_this());
}

void VQNewsDetailViewController::post(const std::string& path, base::Value params, Success success, Failure failure) {
  params["token"] = token();
  // A screen left before the answer arrives is gone and the answer is dropped.
  std::weak_ptr<VQNewsDetailViewController> weak = self();
  VQNetworking::sharedInstance().POST(
      path, params,
      [weak, success](const VQNetworking::Task&, const base::Value& reply) {
        if (auto screen = weak.lock()) success(*screen, reply);
      },
      [weak, failure](const VQNetworking::Task&, const base::Error& error) {
        if (auto screen = weak.lock()) failure(*screen, error);
      });
}

// Loading ----------------------------------------------------------------------------------------------

void VQNewsDetailViewController::viewDidLoad() {
  VQBaseViewController::viewDidLoad();
  setTitle(titleString.empty() ? "新闻详情" : titleString);
  commentArray.clear();
  sortType = 2;
  buildViews();
  requestBasicData();
}

void VQNewsDetailViewController::buildViews() {
  const double width = screenWidth();
  auto me = self();
  std::weak_ptr<VQNewsDetailViewController> weak = me;
  view()->setBackgroundColor(VQColor::backgroundColor());
  tableView = std::make_shared<ui::TableView>(view()->bounds(), ui::TableViewStyle::Plain);
  tableView->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
  tableView->setBackgroundColor(VQColor::backgroundColor());
  tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(me));
  tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
  VQNewsDetailCommentTableViewCell::registerNib();
  tableView->registerNib(VQNewsDetailCommentTableViewCell::kNibName, VQNewsDetailCommentTableViewCell::kNibName);
  view()->addSubview(tableView);

  // Section header: the comment count and the sort switch.
  commentHeader = std::make_shared<ui::View>();
  commentHeader->setFrame({0, 0, width, 35});
  commentHeader->setBackgroundColor(gfx::Color::whiteColor());
  commentLabel = make<ui::Label>(commentHeader);
  commentLabel->setFont(VQFont::titleFont());
  commentLabel->setText("评论");
  commentLabel->setFrame({15, 0, 40, 35});
  commentCountLabel = make<ui::Label>(commentHeader);
  commentCountLabel->setFont(VQFont::subinfoFont());
  commentCountLabel->setTextColor(VQColor::color666());
  commentCountLabel->setFrame({55, 0, 100, 35});
  sortBgImageView = make<ui::ImageView>(commentHeader);
  sortBgImageView->setFrame({width - 95, 5, 80, 25});
  sortByHotButton = make<ui::Button>(commentHeader);
  sortByHotButton->setFrame({width - 95, 5, 40, 25});
  sortByHotButton->addAction(ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->sortByHotButtonClick();
  });
  sortByTimeButton = make<ui::Button>(commentHeader);
  sortByTimeButton->setFrame({width - 55, 5, 40, 25});
  sortByTimeButton->addAction(ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->sortByTimeButtonClick();
  });

  emptyPromptView = std::make_shared<ui::View>();
  emptyPromptImageView = make<ui::ImageView>(emptyPromptView);
  emptyPromptLabel = make<ui::Label>(emptyPromptView);

  refreshFooter = VQRefreshFooterView::footerWithRefreshingBlock([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->refreshFooter->setLabelByState(VQRefreshFooterView::kLabelMore);
    screen->requestCommentListData();
  });
  ui::RefreshFooter::install(*tableView, refreshFooter);

  // The body as the table's header, grown to its height once loaded.
  webView = std::make_shared<ui::WebView>();
  webView->setDelegate(std::static_pointer_cast<ui::WebViewDelegate>(me));
  webView->setFrame({0, 0, width, 0.01});
  tableView->setTableHeaderView(webView);
  base::Value query = base::Value::object();
  query["token"] = token();
  query["id"] = newsId;
  if (const auto url = VQGetUrlFormat::getURLWithURLPath(query, "News/WebDetail")) webView->loadRequest(*url);

  // Toolbar, out of view until the item has arrived.
  bottomToolView = make<ui::View>(view());
  bottomToolView->setBackgroundColor(gfx::Color::whiteColor());
  bottomToolView->setFrame({0, view()->bounds().height() - bottomToolViewSpaceConstraint, width, 50});
  auto toolButton = [&](const char* title, void (VQNewsDetailViewController::*click)()) {
    auto button = make<ui::Button>(bottomToolView);
    button->setTitle(title);
    button->setTitleColor(VQColor::color666());
    button->titleLabel().setFont(VQFont::describeFont());
    if (click) {
      button->addAction(ui::ControlEventTouchUpInside, [weak, click](ui::Control&) {
        if (auto screen = weak.lock()) ((*screen).*click)();
      });
    }
    return button;
  };
  commentButton = toolButton("写评论...", nullptr);
  checkCommentButton = toolButton("0", &VQNewsDetailViewController::checkCommentBtnClick);
  collectButton = toolButton("收藏", &VQNewsDetailViewController::collectBtnClick);
}

void VQNewsDetailViewController::webViewDidFinishLoad(ui::WebView& web) {
  // Pages run no scripts here: the body's offset height is estimated from its text.
  const double h = VQActivityDetailViewController::bodyHeight(web.html(), screenWidth()) + 0.001;
  web.setFrame({0, 0, screenWidth(), h});
  tableView->setTableHeaderView(webView);
  tableView->reloadData();
}

void VQNewsDetailViewController::viewDidAppear(bool animated) {
  VQBaseViewController::viewDidAppear(animated);
  commentView = VQNewsCommentView::attachToButton(std::static_pointer_cast<VQNewsCommentViewDelegate>(self()),
                                                 *commentButton);
}

void VQNewsDetailViewController::viewDidDisappear(bool animated) {
  VQBaseViewController::viewDidDisappear(animated);
  VQNewsCommentView::detachFromButton(commentView, commentButton.get());
}

void VQNewsDetailViewController::requestBasicData() {
  base::Value params = base::Value::object();
  params["id"] = newsId;
  post("News/Detail", params,
       [](VQNewsDetailViewController& screen, const base::Value& reply) {
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         VQProgressHUD::dismiss();
         screen.basicModel = base::modelFromDictionary<VQNewsDetailBasicModel>(reply);
         screen.refreshToolBar();
         screen.tableView->reloadData();
         screen.revealToolbar();
         screen.refreshCommentList();
       },
       [](VQNewsDetailViewController&, const base::Error& error) {
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQNewsDetailViewController::revealToolbar() {
  bottomToolView->layoutIfNeeded();
  bottomToolViewSpaceConstraint = 0;
  auto toolbar = bottomToolView;
  const double bottom = view()->bounds().height();
  ui::View::animate(0.5, 0.1, ui::AnimationOptionCurveEaseOut, [toolbar, bottom] {
    auto frame = toolbar->frame();
    toolbar->setFrame({frame.x(), bottom - frame.height(), frame.width(), frame.height()});
  });
}

// Comments -----------------------------------------------------------------------------------------------

void VQNewsDetailViewController::refreshCommentList() {
  pageIndex = 1;
  requestCommentListData();
}

void VQNewsDetailViewController::requestCommentListData() {
  base::Value params = base::Value::object();
  params["page_index"] = pageIndex;
  params["page_size"] = kPageSize;
  params["id"] = newsId;
  params["type"] = std::to_string(sortType);
  post("News/CmtList", params,
       [](VQNewsDetailViewController& screen, const base::Value& reply) { screen.handleCommentPage(reply); },
       [](VQNewsDetailViewController& screen, const base::Error& error) {
         screen.setSortButtonsEnabled(true);
         screen.refreshFooter->endRefreshing();
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
         screen.refreshFooter->setLabelByState(VQRefreshFooterView::kLabelRetry);
       });
}

void VQNewsDetailViewController::handleCommentPage(const base::Value& reply) {
  setSortButtonsEnabled(true);
  refreshFooter->endRefreshing();
  if (base::intValue(reply, "code") != 200) {
    VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    return;
  }
  if (pageIndex == 1) commentArray.clear();
  std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> page;
  if (const base::Value* data = base::member(reply, "data")) page = VQNewsDetailCommentCellModel::modelsFromArray(*data);
  commentArray.insert(commentArray.end(), page.begin(), page.end());
  for (const auto& row : commentArray) VQNewsDetailCommentTableViewCell::configCellData(row);
  if (page.size() < static_cast<size_t>(kPageSize)) {
    if (!commentArray.empty()) {
      // A list that had been empty drops its prompt.
      refreshEmptyFooterView(false, -1);
      refreshFooter->endRefreshingWithNoMoreData();
    } else {
      refreshEmptyFooterView(true, 1);
    }
  } else {
    refreshEmptyFooterView(false, -1);
    ++pageIndex;
    refreshFooter->endRefreshing();
  }
}

void VQNewsDetailViewController::setSortButtonsEnabled(bool enabled) {
  sortByHotButton->setEnabled(enabled);
  sortByTimeButton->setEnabled(enabled);
}

void VQNewsDetailViewController::sortByHotButtonClick() {
  if (sortType == 2) return;
  sortType = 2;
  sortOperation();
}

void VQNewsDetailViewController::sortByTimeButtonClick() {
  if (sortType == 1) return;
  sortType = 1;
  sortOperation();
}

void VQNewsDetailViewController::sortOperation() {
  setSortButtonsEnabled(false);
  refreshToolBar();
  refreshCommentList();
}

void VQNewsDetailViewController::refreshEmptyFooterView(bool show, int64_t kind) {
  const double width = screenWidth();
  const double height = show ? ui::Screen::main().bounds().height() * 100 / 667 : 0.001;
  emptyPromptView->setFrame({0, 0, width, height});
  if (kind <= 0) {
    emptyPromptLabel->setHidden(true);
    emptyPromptImageView->setHidden(true);
  } else {
    std::string text, image;
    if (kind == 1) text = "赶紧来添加评论吧!", image = "information_添加评论";
    if (kind == 2) text = "赶紧来添加您的赞吧!", image = "information_添加赞";
    emptyPromptLabel->setText(text);
    emptyPromptImageView->setImage(image.empty() ? nullptr : gfx::Image::named(image));
    emptyPromptLabel->setHidden(false);
    emptyPromptImageView->setHidden(false);
  }
  emptyPromptLabel->setFrame({0, height / 2, width, 20});
  tableView->setTableFooterView(emptyPromptView);
  tableView->reloadData();
}

// Table --------------------------------------------------------------------------------------------------

std::shared_ptr<ui::TableViewCell> VQNewsDetailViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
  const size_t row = indexPath.row;
  auto cell = std::dynamic_pointer_cast<VQNewsDetailCommentTableViewCell>(
      table.dequeueReusableCell(VQNewsDetailCommentTableViewCell::kNibName, indexPath));
  if (!cell || row >= commentArray.size()) return cell ? cell : std::make_shared<ui::TableViewCell>();
  cell->delegate = std::static_pointer_cast<VQNewsDetailCommentTableViewCellDelegate>(self());
  cell->dataModel = commentArray[row];
  cell->setTag(static_cast<int>(row));
  VQCommon::configLineCellUI(*cell, commentArray[row]->cellHeight);
  cell->refreshView();
  return cell;
}

std::optional<double> VQNewsDetailViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.row < commentArray.size() ? commentArray[indexPath.row]->cellHeight : 0.001;
}

std::optional<double> VQNewsDetailViewController::heightForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? 35 : 0.001;
}

std::shared_ptr<ui::View> VQNewsDetailViewController::viewForHeaderInSection(ui::TableView&, size_t) {
  return basicModel ? commentHeader : std::make_shared<ui::View>();
}

void VQNewsDetailViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= commentArray.size() || !commentView) return;
  const auto& comment = *commentArray[indexPath.row];
  commentView->setPlaceholder("回复" + comment.name.value_or(""));
  rid = comment.commentId.value_or("");
  re_uid = comment.userId.value_or("");
  commentView->beginEditing();
}

void VQNewsDetailViewController::handleLikeClick(VQNewsDetailCommentTableViewCell& cell) {
  if (isLikingComment) return;
  const size_t row = static_cast<size_t>(std::max(0, cell.tag()));
  if (row >= commentArray.size()) return;
  isLikingComment = true;
  // The answer changes the comment that was tapped, whatever row the cell shows by then.
  auto comment = commentArray[row];
  std::weak_ptr<VQNewsDetailCommentTableViewCell> weakCell =
      std::static_pointer_cast<VQNewsDetailCommentTableViewCell>(cell.shared_from_this());
  base::Value params = base::Value::object();
  params["cmt_id"] = comment->commentId.value_or("");
  post("News/CmtPraise", params,
       [comment, weakCell](VQNewsDetailViewController& screen, const base::Value& reply) {
         screen.isLikingComment = false;
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         comment->toggleLikedState();
         VQNewsDetailCommentTableViewCell::configCellData(comment);
         screen.tableView->reloadData();
         base::RunLoop::main().post([weakCell, comment] {
           auto cell = weakCell.lock();
           if (cell && cell->dataModel == comment) cell->startLikeAnimation();
         });
       },
       [](VQNewsDetailViewController& screen, const base::Error& error) {
         screen.isLikingComment = false;
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

void VQNewsDetailViewController::handleShowMoreContentButtonClick(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= commentArray.size()) return;
  VQNewsDetailCommentTableViewCell::configCellData(commentArray[index]);
  tableView->reloadRowsAtIndexPaths({ui::IndexPath{0, static_cast<size_t>(index)}}, ui::TableViewRowAnimation::None);
}

// Toolbar -------------------------------------------------------------------------------------------------

void VQNewsDetailViewController::refreshToolBar() {
  if (!basicModel) return;
  const std::string collected = basicModel->isCollected.value_or("");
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
  const std::string count = basicModel->commentCount.value_or("");
  checkCommentButton->setTitle(count);
  checkCommentWidthConstraint = std::ceil(titleWidth(count) + 20);
  commentCountLabel->setText("(" + count + ")");
  if (sortType == 2) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-热度"));
  else if (sortType == 1) sortBgImageView->setImage(gfx::Image::named("information_icon_热度时间-时间"));
  // Laid out from the right: collect, comment count; the comment button takes the rest.
  double right = bottomToolView->frame().width() - 15;
  collectButton->setFrame({right - collectWidthConstraint, 0, collectWidthConstraint, 50});
  right -= collectWidthConstraint + 15;
  checkCommentButton->setFrame({right - checkCommentWidthConstraint, 0, checkCommentWidthConstraint, 50});
  right -= checkCommentWidthConstraint + 15;
  commentButton->setFrame({15, 7, std::max(0.0, right - 15), 36});
}

void VQNewsDetailViewController::commentViewChangeText(VQNewsCommentView&, const std::string& text) {
  // The draft mark is part of the title, drawn in grey 999.
  commentButton->setTitle(text.empty() ? "写评论" : "「草稿」" + text);
  commentButton->setTitleColor(VQColor::color999());
}

void VQNewsDetailViewController::commentViewTriggerSend(VQNewsCommentView& view) {
  if (view.placeholder().empty()) {
    rid.clear();
    re_uid.clear();
  }
  addComment();
}

void VQNewsDetailViewController::addComment() {
  const std::string text = NSStringCategories::stringByTrimingWhitespace(commentView ? commentView->text() : "");
  base::Value params = base::Value::object();
  params["id"] = newsId;
  params["comment"] = text;
  params["rid"] = rid;
  params["re_uid"] = re_uid;
  post("News/CommentNews", params,
       [text](VQNewsDetailViewController& screen, const base::Value& reply) {
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!screen.basicModel) return;
         const int64_t oldCount = countOf(screen.basicModel->commentCount);
         auto comment = screen.getNewCommentWithContent(text);
         comment->commentId = base::stringValue(reply, "id");
         if (screen.sortType == 1) {
           screen.commentArray.insert(screen.commentArray.begin(), comment);
         } else if (screen.sortType == 2 && oldCount == static_cast<int64_t>(screen.commentArray.size())) {
           // By popularity a new comment sits last, so it shows only once the whole list is here.
           screen.commentArray.push_back(comment);
         }
         screen.basicModel->commentCount = std::to_string(oldCount + 1);
         screen.refreshToolBar();
         screen.tableView->reloadData();
         if (screen.commentArray.size() == 1) screen.refreshEmptyFooterView(false, -1);
         screen.commentButton->setTitle("写评论...");
         if (screen.commentView) screen.commentView->setText("");
         if (screen.addCommentBlock) screen.addCommentBlock(oldCount + 1);
       },
       [](VQNewsDetailViewController&, const base::Error& error) {
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}

std::shared_ptr<VQNewsDetailCommentCellModel> VQNewsDetailViewController::getNewCommentWithContent(
    const std::string& text) const {
  return VQNewComment::make(text, rid, commentArray);
}

void VQNewsDetailViewController::checkCommentBtnClick() {
  tableView->setContentOffset({0, webView->frame().height()}, true);
}

void VQNewsDetailViewController::collectBtnClick() {
  collectButton->setEnabled(false);
  base::Value params = base::Value::object();
  params["id"] = newsId;
  post("News/CollNews", params,
       [](VQNewsDetailViewController& screen, const base::Value& reply) {
         screen.collectButton->setEnabled(true);
         if (base::intValue(reply, "code") != 200) {
           VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
           return;
         }
         if (!screen.basicModel) return;
         auto& collected = screen.basicModel->isCollected;
         if (collected == "1") collected = "0";
         else if (collected == "0") collected = "1";
         screen.refreshToolBar();
         VQAnimationHelper::addCollectionRotationAnimationToView(
             std::static_pointer_cast<ui::View>(screen.collectButton->imageView().shared_from_this()), 1.5, 1);
         if (screen.collectStatusBlock) screen.collectStatusBlock(collected.value_or("") == "1");
       },
       [](VQNewsDetailViewController& screen, const base::Error& error) {
         screen.collectButton->setEnabled(true);
         VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
       });
}
