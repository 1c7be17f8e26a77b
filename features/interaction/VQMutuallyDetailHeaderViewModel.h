#pragma once
// A mutual-help question as "Help/Detail" sends it in "data", with the header's layout worked out
// once per change by VQMutuallyDetailHeaderView::configHeaderData.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/ModelMapping.h"
#include "platform/ui/RichText.h"
#include "platform/ui/RichTextLayout.h"

struct VQMutuallyDetailHeaderViewModel {
  std::string infoId;      // "id"
  std::string title;
  std::string content;
  std::string tags;        // "0" solving, "1" solved, anything else: no state shown
  std::string time;        // shown as sent
  std::string name;
  std::string favicon;
  std::string is_special;  // asker's role badge: "1", "2", "3"
  std::string isShowSolution;  // "button": "1" when the viewer may mark the question solved

  // Layout.
  double nameLabelHeight = 0, dateLabelHeight = 0, titleLabelHeight = 0;
  bool isShowMoreContentStatus = false;
  std::optional<ui::RichText> contentAttributedString;
  std::shared_ptr<const ui::RichTextLayout> contentTextLayout;
  double contentLabelRealHeight = 0;
  double contentLabelLimitHeight = 0;
  double headerHeight = 0;

  static const base::KeyTable<VQMutuallyDetailHeaderViewModel>& keyTable();
};
