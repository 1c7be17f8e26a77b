/*
 * Makes the timeline row for a post with pictures or a video. configCellModel measures the post
 * text once into the model and fixes the row at the picture's height. refreshView picks the
 * picture to show and the count text, then asks for layout, and layoutSubviews places everything
 * at fixed offsets right of the date column. getInstance is how the table's factory makes the row,
 * so the tap is wired only after the cell has a shared owner.
 */
#include "features/interaction/VQFriendCircleTimeLineImageCell.h"

#include "core/ui/VQWebImage.h"
#include "features/interaction/VQFriendCircleLayout.h"
#include "input/VQRichTextLabel.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace L = VQFriendCircleLayout;

// Picture, video mark, text and labels all go inside imageAndTextBgView so one tap target covers
// them; contentLabel comes from the base class and is parented here.
VQFriendCircleTimeLineImageCell::VQFriendCircleTimeLineImageCell() : VQFriendCircleTimeLineCell(kCellId) {
  imageAndTextBgView = std::make_shared<ui::View>();
  postImageView = std::make_shared<ui::ImageView>();
  // Aspect fill with clipping keeps any picture inside the 80-point square, and the placeholder
  // colour shows until the image loads.
  postImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  postImageView->setClipsToBounds(true);
  postImageView->setBackgroundColor(L::placeholderColor());
  postImageNumLabel = std::make_shared<ui::Label>();
  postImageNumLabel->setFont(gfx::Font::systemFont(12));
  passLabel = std::make_shared<ui::Label>();
  videoIcon = std::make_shared<ui::ImageView>();
  videoIcon->setImage(gfx::Image::named("playback"));
  contentView().addSubview(imageAndTextBgView);
  for (const auto& view : std::vector<std::shared_ptr<ui::View>>{postImageView, videoIcon, contentLabel,
                                                                 postImageNumLabel, passLabel}) {
    imageAndTextBgView->addSubview(view);
  }
}

void VQFriendCircleTimeLineImageCell::initPeroperty() {
  makeTappable(*imageAndTextBgView, &VQFriendCircleTimeLineCellDelegate::handleVQFriendCircleTimeLineImageCellClick);
}

std::shared_ptr<VQFriendCircleTimeLineImageCell> VQFriendCircleTimeLineImageCell::getInstance() {
  // The tap is wired after make_shared, not in the constructor, because the header asks for the
  // row to be owned first.
  auto cell = std::make_shared<VQFriendCircleTimeLineImageCell>();
  cell->initPeroperty();
  return cell;
}

void VQFriendCircleTimeLineImageCell::configCellModel(VQFriendCircleTimeLineTableViewCellModel& model) {
  // The text is measured at screen width minus 185, the same width layoutSubviews gives the label
  // when the row spans the screen.
  model.contentAttributedString =
      VQRichTextLabel::getAttributedTextWithText(model.content, L::textFont(), L::linkColor(), L::kEmoticonParser, std::nullopt);
  model.contentTextLayout = VQRichTextLabel::getTextLayoutWithAttributedText(model.contentAttributedString,
                                                                            L::textFont(), L::screenWidth() - 185);
  // The row height is always kPictureSize (80), however long the text; the controller adds the gap
  // below.
  model.cellHeight = kPictureSize;
}

void VQFriendCircleTimeLineImageCell::refreshView() {
  VQFriendCircleTimeLineCell::refreshView();
  const auto model = dataModel.value_or(VQFriendCircleTimeLineTableViewCellModel{});
  // A post counts as video when either the video or its thumbnail is non-empty.
  const bool isVideo = (model.video && !model.video->empty()) || (model.video_thumb && !model.video_thumb->empty());
  videoIcon->setHidden(!isVideo);
  // A video shows its thumbnail, which may be empty; otherwise the first picture's img, or an
  // empty string when there is no picture.
  const std::string picture =
      isVideo ? model.video_thumb.value_or("") : (model.imageArray.empty() ? "" : model.imageArray[0].img.value_or(""));
  VQWebImage::setImage(postImageView, picture);
  // Two or more pictures show a count, for example three give "共3张"; a single picture shows
  // nothing.
  postImageNumLabel->setText(model.imageArray.size() >= 2 ? "共" + std::to_string(model.imageArray.size()) + "张" : "");
  passLabel->setText("");
  passLabelLeftSpaceConstrint = 0;
  // Layout is requested because layoutSubviews reads passLabelLeftSpaceConstrint, which was just
  // reset.
  setNeedsLayout();
}

void VQFriendCircleTimeLineImageCell::layoutSubviews() {
  VQFriendCircleTimeLineCell::layoutSubviews();
  const double width = contentView().bounds().width();
  // The body starts right of the 80-point date column and keeps 10 points on the right; a
  // 375-point row gives a body 285 wide.
  imageAndTextBgView->setFrame({kDateColumnWidth, 0, width - kDateColumnWidth - 10, kPictureSize});
  postImageView->setFrame({0, 0, kPictureSize, kPictureSize});
  // The 30-point video mark is centred on the picture: 80 / 2 - 15 = 25 on both axes.
  videoIcon->setFrame({kPictureSize / 2 - 15, kPictureSize / 2 - 15, 30, 30});
  // The text stops 20 points above the bottom, leaving room for the count label at y = 62.
  contentLabel->setFrame({kPictureSize + 5, 0, width - 185, kPictureSize - 20});
  postImageNumLabel->setFrame({kPictureSize + 5, kPictureSize - 18, 100, 16});
  passLabel->setFrame({kPictureSize + 5 + passLabelLeftSpaceConstrint, kPictureSize - 18, 0, 16});
}
