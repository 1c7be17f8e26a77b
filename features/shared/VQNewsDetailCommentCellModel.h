#pragma once
// One comment of a thread, as the server sends it, with the whole row layout cached on it. The
// cache is written only by VQNewsDetailCommentTableViewCell::configCellData and follows from the
// content, the quote, the like count, the fold flag and the screen width: whoever changes one of
// those runs configCellData again before the row is measured or shown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/shared/VQReplayCommentModel.h"
#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

struct VQNewsDetailCommentCellModel {
  // Reply fields.
  std::optional<std::string> commentId;  // "id"; sent as "cmt_id" of a like and "rid" of a reply
  std::optional<std::string> userId;     // "uid"; sent as "re_uid" of a reply
  std::optional<std::string> name;
  std::optional<std::string> avatar;     // "favicon"
  std::optional<std::string> time;
  std::optional<std::string> content;    // "comment"
  std::optional<std::string> gender;     // never read from a reply; a locally added comment sets it
  std::optional<std::string> type;       // "special": role code "1", "2", "3"
  std::optional<std::string> isLiked;    // "cmt_praise_stauts": "1" liked, "0" not
  std::optional<std::string> likeCount;  // "praises", decimal text
  std::optional<VQReplayCommentModel> replayDic;  // "re_cmt"

  // Layout cache.
  double nameLabelHeight = 0;
  double dateLabelHeight = 0;
  double likeButtonWidth = 0;
  bool isShowMoreContentStatus = false;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  std::optional<ui::RichText> contentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  double toCommentContentRealHeight = 0;
  double toCommentContentLimitHeight = 0;
  std::optional<ui::RichText> toCommentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> toCommentTextLayout;
  double cellHeight = 0;

  bool hasQuote() const { return replayDic && replayDic->hasQuote(); }

  // Flips the like mark after the server accepted a like toggle: "1" -> "0" with one like fewer,
  // "0" -> "1" with one more, the count held within 0 ... the 64-bit maximum. Any other mark (the
  // reply did not say) changes neither. The caller runs configCellData afterwards.
  void toggleLikedState();

  static const base::KeyTable<VQNewsDetailCommentCellModel>& keyTable();
  // One shared model per dictionary of the array, in order.
  static std::vector<std::shared_ptr<VQNewsDetailCommentCellModel>> modelsFromArray(const base::Value& array);
};
