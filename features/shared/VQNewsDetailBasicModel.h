#pragma once
// The descriptive part of one news item or activity as the detail replies carry it (at the top level
// of the reply), with the layout heights of the native header. Flags and counts stay in the server's
// text form ("1"/"0", decimal texts); the detail page rewrites them after its own toggles.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/ModelMapping.h"

// One picture of the header carousel.
struct VQBannerImageModel {
  std::optional<std::string> image;  // "img"

  static const base::KeyTable<VQBannerImageModel>& keyTable();
};

struct VQNewsDetailBasicModel {
  std::optional<std::string> unitId;        // "unit_id"
  std::optional<std::string> branchId;      // "branch_id"
  std::optional<std::string> title;
  std::optional<std::string> avatar;        // "icon"
  std::optional<std::string> source;        // "name"
  std::optional<std::string> publishDate;   // "time"
  std::optional<std::string> type;          // "1": published by a branch
  std::optional<std::string> is_attn;       // "1": the header offers the follow button
  std::optional<std::string> isSubscribe;   // "atten_status"
  std::vector<VQBannerImageModel> imageArray;  // "imglist"
  std::optional<std::string> videoPicture;  // "video_thumb"
  std::optional<std::string> videoUrl;      // "video"; empty or missing: no video
  std::optional<std::string> commentCount;  // "cmt_num"
  std::optional<std::string> likeCount;     // "praise_num"
  std::optional<std::string> isCollected;   // "coll_status"
  std::optional<std::string> isLiked;       // "praise_status"
  int64_t isHaveLikeList = 0;               // "praise_list", news only

  // Written only by configHeights.
  double titleHeaderHeight = 0;
  double titleHeight = 0;
  double sourceHeight = 0;
  double dateLabelHeight = 0;
  double bannerHeight = 0;

  bool isBranchItem() const { return type.value_or("") == "1"; }
  bool hasVideo() const { return videoUrl && !videoUrl->empty(); }

  // The width the publisher line leaves the name: W - 30 for items not published by a branch;
  // for branch items W - 135 beside the follow button ("is_attn" "1") and W - 75 without it (any
  // other value: only "1" offers the button).
  double publisherLineWidth(double screenWidth) const;
  // The header height rule: each part rounded up to a whole point (single precision) before the sum.
  void configHeights(double screenWidth, double publisherWidth);

  static const base::KeyTable<VQNewsDetailBasicModel>& keyTable();
};
