/*
 * Builds the views of a solution's detail page: a header with the author, the unit and the like
 * and comment counts; entry rows with an index, time, text and pictures; comment rows with an
 * optional reply target; and a titled section header. Each row class pairs a static
 * cellHeightWithModel with a layoutSubviews built from the same measurements (text at the screen
 * width less 30, the same grid side), so table heights and laid-out frames add up the same way.
 * setCellWithModel fills the labels, stores the measured heights and asks for layout. The entry
 * row also keeps its model, so a tapped picture opens a photo browser through the row's delegate.
 */
#include "features/interaction/VQFriendCircleSolutionCells.h"

#include <algorithm>
#include <cmath>

#include "core/ui/CalculateLabelSizeUtilView.h"
#include "core/ui/VQWebImage.h"
#include "core/ui/text/VQCommonFuntions.h"
#include "core/ui/theme/VQColor.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextMetrics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/MarqueeLabel.h"
#include "widgets/VQPhotoBrowsing.h"

namespace L = VQFriendCircleLayout;

namespace {

// This is the inset on each side of rows and headers; the screen width less 30 used for text below
// is the room inside two of these insets.
constexpr double kMargin = 15;
// The height of an entry row counts 30 points of room beside its pictures (150 + 30 for one, the
// grid with its trailing 15 + 15 for more): it goes between the text and the pictures, so that a
// row ends 25 points under its last line or picture, like a row without pictures.
constexpr double kTextToPictures = 30;
const gfx::Font kEntryFont = gfx::Font::systemFont(15.5);
const gfx::Font kCommentFont = gfx::Font::systemFont(15);

std::shared_ptr<ui::Label> label(const gfx::Font& font, const gfx::Color& color) {
  auto l = std::make_shared<ui::Label>();
  l->setFont(font);
  l->setTextColor(color);
  return l;
}

// Reads a size string as a number. An absent value gives 0, which the single-picture layout treats
// as an unusable size.
double number(const std::optional<std::string>& text) { return text ? base::doubleValue(base::Value(*text)) : 0; }

gfx::AttributedString commentText(const VQFriendCircleSolutionDetailCommentCellModel& model) {
  // The same attributed text is shown by the comment label and measured by commentHeight, so the
  // measured height fits what is shown.
  return VQCommonFuntions::getAttributedString(model.content.value_or(""));
}

double commentHeight(const VQFriendCircleSolutionDetailCommentCellModel& model) {
  // The text is measured at the screen width less 30 and rounded up to whole points.
  return std::ceil(CalculateLabelSizeUtilView::getViewSize(commentText(model), L::screenWidth() - 30, kCommentFont, 1.0, 0)
                       .height);
}

}  // namespace

// --- Counts --------------------------------------------------------------------------------------

namespace VQSolutionCounts {

namespace {

// This is the room for the caption before each count: 18 points for the likes caption "赞" and 30
// for the comments caption "评论".
constexpr double kLikesCaptionWidth = 18;
constexpr double kCommentsCaptionWidth = 30;
constexpr double kLabelTop = 15;
constexpr double kLabelHeight = 20;
constexpr double kGap = 15;

}  // namespace

std::shared_ptr<ui::Label> makeLabel(const std::string& text) {
  auto l = label(gfx::Font::systemFont(13), VQColor::color999());
  // Every label made here starts 30 points wide; layout reframes the two count labels, while the
  // captions keep this frame.
  l->setFrame({0, kLabelTop, kCommentsCaptionWidth, kLabelHeight});
  l->setText(text);
  return l;
}

void addCaptions(ui::View& likesView, ui::View& commentsView) {
  likesView.addSubview(makeLabel("赞"));
  // Captions are added before the counts, so each area holds its caption first and then its count.
  commentsView.addSubview(makeLabel("评论"));
}

double countWidth(const ui::Label& count) {
  // An empty count takes no width, so its area shrinks to just the caption.
  if (count.text().empty()) return 0;
  return std::ceil(gfx::TextMetrics::width(count.text(), count.font()));
}

double layout(gfx::Size header, ui::View& likesView, ui::Label& likesLabel, double likesWidth, ui::View& commentsView,
              ui::Label& commentsLabel, double commentsWidth) {
  // The areas are placed from the right: the comments area ends kGap from the right edge, and the
  // likes area ends kGap before it. For example, in a header 375 wide with counts 20 and 10 wide,
  // the comments area is 50 wide at x 310, the likes area is 28 wide at x 267, and 267 is
  // returned.
  const double commentsArea = kCommentsCaptionWidth + commentsWidth;
  const double likesArea = kLikesCaptionWidth + likesWidth;
  commentsView.setFrame({header.width - kGap - commentsArea, 0, commentsArea, header.height});
  likesView.setFrame({commentsView.frame().x() - kGap - likesArea, 0, likesArea, header.height});
  // Each count sits right after its caption inside its own area.
  likesLabel.setFrame({kLikesCaptionWidth, kLabelTop, likesWidth, kLabelHeight});
  commentsLabel.setFrame({kCommentsCaptionWidth, kLabelTop, commentsWidth, kLabelHeight});
  // The likes area's left edge is the limit that the name and unit labels keep clear of.
  return likesView.frame().x();
}

}  // namespace VQSolutionCounts

// --- Header --------------------------------------------------------------------------------------

std::shared_ptr<ui::MarqueeLabel> VQFriendCircleSolutionDetailHeaderView::makeUnitLabel(const gfx::Font& font) {
  // The unit line is a marquee label, in the grey of the other secondary text.
  auto unit = std::make_shared<ui::MarqueeLabel>();
  unit->setFont(font);
  unit->setTextColor(VQColor::color999());
  unit->setRate(25);
  unit->setFadeLength(10);
  unit->setTrailingBuffer(30);
  return unit;
}

VQFriendCircleSolutionDetailHeaderView::VQFriendCircleSolutionDetailHeaderView() {
  setBackgroundColor(gfx::Color::whiteColor());
  avatar = std::make_shared<ui::ImageView>();
  avatar->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatar->setClipsToBounds(true);
  // A radius of 17 on the 34-point avatar makes it a circle.
  avatar->layer().cornerRadius = 17;
  avatar->setBackgroundColor(L::placeholderColor());
  usernameLabel = label(L::boldTextFont(), VQColor::nameColor());
  unitLabel = makeUnitLabel(gfx::Font::systemFont(12));
  likesLabel = VQSolutionCounts::makeLabel();
  commentsLabel = VQSolutionCounts::makeLabel();
  likesView = std::make_shared<ui::View>();
  commentsView = std::make_shared<ui::View>();
  likesView->setAccessibilityLabel("solution likes");
  commentsView->setAccessibilityLabel("solution comments");
  for (auto& view : std::vector<std::shared_ptr<ui::View>>{avatar, usernameLabel, unitLabel, likesView, commentsView}) {
    addSubview(view);
  }
  VQSolutionCounts::addCaptions(*likesView, *commentsView);
  likesView->addSubview(likesLabel);
  commentsView->addSubview(commentsLabel);
}

std::shared_ptr<VQFriendCircleSolutionDetailHeaderView> VQFriendCircleSolutionDetailHeaderView::make() {
  auto header = std::make_shared<VQFriendCircleSolutionDetailHeaderView>();
  using Self = VQFriendCircleSolutionDetailHeaderView;
  // Tap actions are attached once the header is shared, and they call the click callbacks only
  // when those are set.
  header->likesView->setTapAction(header->guarded<Self>([](Self& self) {
    if (self.clickLikesView) self.clickLikesView();
  }));
  header->commentsView->setTapAction(header->guarded<Self>([](Self& self) {
    if (self.clickCommentsView) self.clickCommentsView();
  }));
  return header;
}

void VQFriendCircleSolutionDetailHeaderView::setHeaderViewWithModel(const VQFriendCircleSolutionDetailHeaderViewModel& model) {
  // A missing field shows as empty text, and an empty count then takes no width in layout.
  unitLabel->setText(model.unit.value_or(""));
  usernameLabel->setText(model.username.value_or(""));
  commentsLabel->setText(model.numberOfComments.value_or(""));
  likesLabel->setText(model.numberOfPraises.value_or(""));
  VQWebImage::setImage(avatar, model.avatar.value_or(""));
  // The count widths set the widths of the name and unit labels, so a new model needs a fresh
  // layout.
  setNeedsLayout();
}

void VQFriendCircleSolutionDetailHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  avatar->setFrame({kMargin, 8, 34, 34});
  const double countsLeft =
      VQSolutionCounts::layout(bounds().size, *likesView, *likesLabel, VQSolutionCounts::countWidth(*likesLabel),
                               *commentsView, *commentsLabel, VQSolutionCounts::countWidth(*commentsLabel));
  // The name and unit start at 57 (a 15 margin, the 34 avatar and an 8 gap) and stop 10 points
  // before the counts. With the counts at 267 they are 200 wide; they are never negative.
  usernameLabel->setFrame({57, 7, std::max(0.0, countsLeft - 57 - 10), 19});
  unitLabel->setFrame({57, 27, std::max(0.0, countsLeft - 57 - 10), 16});
}

// --- Entry row -----------------------------------------------------------------------------------

VQFriendCircleSolutionDetailTableViewCell::VQFriendCircleSolutionDetailTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  indexLabel = label(gfx::Font::boldSystemFont(15), gfx::Color::redColor());
  timeLabel = label(gfx::Font::systemFont(12), VQColor::color999());
  timeLabel->setTextAlignment(gfx::TextAlignment::Right);
  imagesView = std::make_shared<ui::View>();
  contentLabel = label(kEntryFont, gfx::Color::blackColor());
  contentLabel->setNumberOfLines(0);
  for (auto& view : std::vector<std::shared_ptr<ui::View>>{indexLabel, timeLabel, contentLabel, imagesView}) {
    contentView().addSubview(view);
  }
  // Entry rows never highlight when tapped.
  setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

// Three pictures fit across the screen width less 30 for the margins and 40 for two 20-point gaps;
// on a 375-point screen each side is about 101.67.
double VQFriendCircleSolutionDetailTableViewCell::gridSide() { return (L::screenWidth() - 30 - 40) / 3; }

double VQFriendCircleSolutionDetailTableViewCell::gridHeight(size_t pictures) {
  // Rows round up, so 4 pictures take 2 rows. Each row counts a side plus kPictureGap, including
  // the last row, and the total is rounded up.
  const double rows = std::ceil(static_cast<double>(pictures) / 3);
  return std::ceil(rows * (gridSide() + kPictureGap));
}

double VQFriendCircleSolutionDetailTableViewCell::contentHeight(const std::optional<std::string>& content) {
  // Absent or empty text adds no height.
  if (!content || content->empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = L::screenWidth() - 30;
  return std::ceil(gfx::TextMetrics::boundingSize(*content, kEntryFont, options).height);
}

// With no pictures the fixed part is kHeaderRow alone. One picture makes it 212; two or more make
// it the grid height plus 47. The text height and a 25-point bottom are added to that, and the sum
// passes through float.
double VQFriendCircleSolutionDetailTableViewCell::cellHeightWithModel(const VQFriendCircleSolutionDetailCellModel& model) {
  const size_t n = model.imageList.size();
  double pictures = kHeaderRow;
  if (n == 1) pictures = 212;
  if (n >= 2) pictures = gridHeight(n) + 42 + 5;
  return static_cast<double>(static_cast<float>(pictures + contentHeight(model.content) + 25));
}

void VQFriendCircleSolutionDetailTableViewCell::setCellWithModel(const VQFriendCircleSolutionDetailCellModel& model,
                                                                 size_t index) {
  // The index is shown counting from 1.
  indexLabel->setText(std::to_string(index + 1));
  timeLabel->setText(model.time.value_or(""));
  // The model is kept so that clickContentImage can build the browser's list.
  dataModel = model;
  // Old pictures are removed while looping over a copy of the subview list, since each removal
  // changes the live list.
  for (auto view : std::vector<std::shared_ptr<ui::View>>(imagesView->subviews())) view->removeFromSuperview();
  const size_t n = model.imageList.size();
  const double areaWidth = L::screenWidth() - 30;
  // Each picture's tag is its index in imageList, and its tap passes that tag on as the browser's
  // starting photo.
  auto picture = [&](const gfx::Rect& frame, int tag, const std::string& address) {
    auto view = std::make_shared<ui::ImageView>();
    view->setFrame(frame);
    view->setTag(tag);
    view->setBackgroundColor(gfx::Color::rgb255(232, 236, 238));
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    view->setClipsToBounds(true);
    view->setUserInteractionEnabled(true);
    view->setAccessibilityLabel("solution picture " + std::to_string(tag + 1));
    view->setTapAction(guarded<VQFriendCircleSolutionDetailTableViewCell>(
        [tag](VQFriendCircleSolutionDetailTableViewCell& self) { self.clickContentImage(tag); }));
    imagesView->addSubview(view);
    VQWebImage::setImage(view, address);
  };
  imagesView->setHidden(n == 0);
  if (n == 1) {
    imagesViewHeight = kSinglePictureHeight;
    const auto& image = model.imageList.front();
    // For example, a 4:3 picture gets a width 4/3 of kSinglePictureHeight, capped at the area
    // width less kPictureGap.
    const double w = number(image.width), h = number(image.height);
    // Without a usable size the picture is shown square.
    const double natural = w > 0 && h > 0 ? w / h * kSinglePictureHeight : kSinglePictureHeight;
    // The single picture loads image.sets, grid pictures load image.img, and the browser always
    // opens the sets addresses.
    picture({0, 0, std::min(areaWidth - kPictureGap, natural), kSinglePictureHeight}, 0, image.sets.value_or(""));
  } else if (n >= 2) {
    const double g = gridSide();
    imagesViewHeight = gridHeight(n);
    for (size_t i = 0; i < n; ++i) {
      // Column i % 3 steps g + 20 across and row i / 3 steps g + kPictureGap down, so the picture
      // at index 4 sits in column 1, row 1.
      picture({(g + 20) * static_cast<double>(i % 3), (g + kPictureGap) * static_cast<double>(i / 3), g, g},
              static_cast<int>(i), model.imageList[i].img.value_or(""));
    }
  }
  contentLabel->setText(model.content.value_or(""));
  // The stored height is what layoutSubviews gives the text, the same amount cellHeightWithModel
  // counts.
  contentLabelHeight = contentHeight(model.content);
  setNeedsLayout();
}

void VQFriendCircleSolutionDetailTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  indexLabel->setFrame({kMargin, 6, 40, 20});
  timeLabel->setFrame({60, 6, std::max(0.0, w - 60 - kMargin), 20});
  contentLabel->setFrame({kMargin, kHeaderRow, w - 2 * kMargin, contentLabelHeight});
  // The pictures start kTextToPictures below the text, so the frames add up the same way as
  // cellHeightWithModel.
  imagesView->setFrame({kMargin, kHeaderRow + contentLabelHeight + kTextToPictures, w - 2 * kMargin, imagesViewHeight});
}

void VQFriendCircleSolutionDetailTableViewCell::clickContentImage(int tag) {
  // A row that has never had a model opens no browser.
  if (!dataModel) return;
  std::vector<std::string> addresses;
  for (const auto& image : dataModel->imageList) addresses.push_back(image.sets.value_or(""));
  // A negative tag starts the browser at the first photo.
  showPhotoBrowser(addresses, static_cast<size_t>(std::max(tag, 0)));
}

void VQFriendCircleSolutionDetailTableViewCell::showPhotoBrowser(const std::vector<std::string>& addresses, size_t start) {
  // An empty address list keeps the photos from the previous opening.
  if (!addresses.empty()) {
    photos.clear();
    for (const auto& address : addresses) photos.push_back(services::BrowserPhoto::withURL(address));
  }
  // The cell is handed to the browser, and numberOfPhotosInPhotoBrowser and photoAtIndex below
  // answer from photos.
  auto browser = VQPhotoBrowsing::photoBrowser(sharedThis<VQFriendCircleSolutionDetailTableViewCell>(), start);
  // Showing the browser is left to the delegate; with no delegate, the browser is built and then
  // dropped.
  if (auto d = delegate.lock()) d->handleContentImagesClick(browser);
}

size_t VQFriendCircleSolutionDetailTableViewCell::numberOfPhotosInPhotoBrowser(services::PhotoBrowser&) {
  return photos.size();
}

std::optional<services::BrowserPhoto> VQFriendCircleSolutionDetailTableViewCell::photoAtIndex(services::PhotoBrowser&,
                                                                                             size_t index) {
  // An index past the list gives no photo rather than reading outside photos.
  if (index >= photos.size()) return std::nullopt;
  return photos[index];
}

// --- Comment row ---------------------------------------------------------------------------------

VQFriendCircleSolutionDetailCommentTableViewCell::VQFriendCircleSolutionDetailCommentTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kNibName) {
  usernameLabel = label(gfx::Font::boldSystemFont(14), VQColor::nameColor());
  timeLabel = label(gfx::Font::systemFont(12), VQColor::color999());
  timeLabel->setTextAlignment(gfx::TextAlignment::Right);
  contentLabel = std::make_shared<ui::LinkLabel>();
  contentLabel->setFont(kCommentFont);
  contentLabel->setNumberOfLines(0);
  replyView = std::make_shared<ui::View>();
  auto replyWord = label(gfx::Font::systemFont(14), VQColor::color999());
  replyWord->setText("回复");
  // The "回复" word takes the first 30 points of replyView, and the reply name is placed from x 30
  // in layout.
  replyWord->setFrame({0, 0, 30, 17});
  replyUsernameLabel = label(gfx::Font::boldSystemFont(14), VQColor::nameColor());
  replyView->addSubview(replyWord);
  replyView->addSubview(replyUsernameLabel);
  for (auto& view : std::vector<std::shared_ptr<ui::View>>{usernameLabel, replyView, timeLabel, contentLabel}) {
    contentView().addSubview(view);
  }
}

void VQFriendCircleSolutionDetailCommentTableViewCell::setCellWithModel(
    const VQFriendCircleSolutionDetailCommentCellModel& model) {
  usernameLabel->setText(model.uname.value_or(""));
  // The reply part shows only when re_userId is non-empty; its name is still set while it is
  // hidden.
  replyView->setHidden(model.re_userId.value_or("").empty());
  replyUsernameLabel->setText(model.re_uname.value_or(""));
  timeLabel->setText(model.time.value_or(""));
  contentLabel->setAttributedText(commentText(model));
  // This is measured the same way as cellHeightWithModel, so the label fills the row's text room.
  contentLabelHeight = commentHeight(model);
  setNeedsLayout();
}

double VQFriendCircleSolutionDetailCommentTableViewCell::cellHeightWithModel(
    const VQFriendCircleSolutionDetailCommentCellModel& model) {
  // The row is 37 points for the top line (the text starts at 37) plus 15 under the text, so a
  // comment 40 points tall gives a row of 92.
  return static_cast<double>(static_cast<float>(commentHeight(model) + 37 + 15));
}

void VQFriendCircleSolutionDetailCommentTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  const double nameWidth = std::ceil(gfx::TextMetrics::width(usernameLabel->text(), usernameLabel->font()));
  // The name is as wide as its text, capped at a third of the row.
  usernameLabel->setFrame({kMargin, 10, std::min(nameWidth, w / 3), 17});
  const double replyWidth = std::ceil(gfx::TextMetrics::width(replyUsernameLabel->text(), replyUsernameLabel->font()));
  // The reply follows 5 points after the name, also capped at a third, and the time takes the last
  // third less the margin. In a row 375 wide the caps are 125, and the time sits at 250 and is 110
  // wide.
  replyView->setFrame({usernameLabel->frame().maxX() + 5, 10, std::min(30 + replyWidth, w / 3), 17});
  // The reply name gets what is left after the 30-point word, and never less than zero.
  replyUsernameLabel->setFrame({30, 0, std::max(0.0, replyView->frame().width() - 30), 17});
  timeLabel->setFrame({w * 2 / 3, 10, w / 3 - kMargin, 17});
  contentLabel->setFrame({kMargin, 37, w - 2 * kMargin, contentLabelHeight});
}

// --- Section header ------------------------------------------------------------------------------

std::shared_ptr<ui::View> solutionSectionHeader(double width, const std::string& title, const std::string& picture,
                                                const gfx::Color& background) {
  // Both list controllers report this same 50 as the header height.
  constexpr double kHeight = 50;
  auto header = std::make_shared<ui::View>(gfx::Rect{0, 0, width, kHeight});
  header->setBackgroundColor(background);
  const gfx::Font font = gfx::Font::systemFont(17);
  auto titleLabel = std::make_shared<ui::Label>(
      gfx::Rect{kMargin, 0, std::ceil(gfx::TextMetrics::width(title, font)), kHeight});
  titleLabel->setFont(font);
  titleLabel->setTextColor(gfx::Color::redColor());
  titleLabel->setText(title);
  header->addSubview(titleLabel);
  auto image = gfx::Image::named(picture);
  // If the named image cannot be found, a 20 by 20 size is assumed.
  const gfx::Size size = image ? image->size() : gfx::Size{20, 20};
  // The picture is scaled to 20 points high, so a 40 by 20 image is drawn 40 wide; a zero height
  // falls back to 20.
  const double imageWidth = size.height > 0 ? size.width / size.height * 20 : 20;
  auto imageView = std::make_shared<ui::ImageView>(image);
  imageView->setFrame({titleLabel->frame().maxX() + 5, (kHeight - 20) / 2, imageWidth, 20});
  header->addSubview(imageView);
  const double lineX = imageView->frame().maxX() + kMargin;
  // The divider runs from 15 points past the picture to 15 points from the right edge. It is 0.6
  // thick, centred vertically, and its width never goes below zero.
  auto line = std::make_shared<ui::View>(gfx::Rect{lineX, (kHeight - 0.6) / 2, std::max(0.0, width - kMargin - lineX), 0.6});
  line->setBackgroundColor(gfx::Color::rgb255(219, 219, 219));
  header->addSubview(line);
  return header;
}
