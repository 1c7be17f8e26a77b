/*
 * Binds the server keys of a detail reply to the basic model and works out the header's layout
 * heights from its texts and the screen width.
 */
#include "features/shared/VQNewsDetailBasicModel.h"

#include <cmath>

#include "core/ui/theme/VQFont.h"
#include "platform/gfx/TextMetrics.h"

namespace {

// The float cast drops tiny excesses before rounding up: 20.0000001 becomes 20 as a float and
// rounds to 20, where a double would round to 21.
double ceilSingle(double value) { return std::ceil(static_cast<float>(value)); }

// The height of the text wrapped at the width with unlimited height; nothing measures 0.
double measuredHeight(const std::optional<std::string>& text, const gfx::Font& font, double width) {
  if (!text || text->empty()) return 0;
  gfx::TextLayoutOptions options;
  options.maxWidth = width;
  return gfx::TextMetrics::boundingSize(*text, font, options).height;
}

}  // namespace

const base::KeyTable<VQBannerImageModel>& VQBannerImageModel::keyTable() {
  static const base::KeyTable<VQBannerImageModel> table{{"img", &VQBannerImageModel::image}};
  return table;
}

double VQNewsDetailBasicModel::publisherLineWidth(double screenWidth) const {
  // On a 375-point screen the name gets 345 for a non-branch item, 240 beside the follow button
  // and 300 without it.
  if (!isBranchItem()) return screenWidth - 30;
  // Margin, avatar, gaps and the 50-point follow button; without the button the name has its room.
  return is_attn.value_or("") == "1" ? screenWidth - 135 : screenWidth - 75;
}

void VQNewsDetailBasicModel::configHeights(double screenWidth, double publisherWidth) {
  titleHeight = ceilSingle(measuredHeight(title, gfx::Font::boldSystemFont(20), screenWidth - 30));
  sourceHeight = ceilSingle(measuredHeight(source, VQFont::describeFont(), publisherWidth));
  // The date wraps at the full screen width, the title 30 points narrower.
  dateLabelHeight = ceilSingle(measuredHeight(publishDate, VQFont::describeFont(), screenWidth));
  bannerHeight = ceilSingle(screenWidth * 2 / 3);
  // The constants are the gaps between parts; a 250 banner, 24 title, 17 source and 17 date give
  // 350.
  titleHeaderHeight = bannerHeight + titleHeight + 12 + 12 + sourceHeight + 3 + dateLabelHeight + 15;
}

const base::KeyTable<VQNewsDetailBasicModel>& VQNewsDetailBasicModel::keyTable() {
  using M = VQNewsDetailBasicModel;
  static const base::KeyTable<M> table{
      {"unit_id", &M::unitId},
      {"branch_id", &M::branchId},
      {"title", &M::title},
      {"icon", &M::avatar},
      {"name", &M::source},
      {"time", &M::publishDate},
      {"type", &M::type},
      {"is_attn", &M::is_attn},
      {"atten_status", &M::isSubscribe},
      {"imglist", &M::imageArray},
      {"video_thumb", &M::videoPicture},
      {"video", &M::videoUrl},
      {"cmt_num", &M::commentCount},
      {"praise_num", &M::likeCount},
      {"coll_status", &M::isCollected},
      {"praise_status", &M::isLiked},
      {"praise_list", &M::isHaveLikeList},
  };
  return table;
}
