#pragma once
// The points screen's section header: the server's sentence with "[all]" and "[haved]" replaced by
// the day's limit and the points already gained, the first of each value in red where it stands.
#include <memory>
#include <string>

#include "platform/gfx/AttributedString.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

class VQIntegralManagementViewCellHeader : public ui::View {
 public:
  static constexpr const char* kNibName = "VQIntegralManagementViewCellHeader";

  std::shared_ptr<ui::Label> titleLabel;

  static void registerNib();
  static std::shared_ptr<VQIntegralManagementViewCellHeader> getInstance();
  // Every "[all]" becomes the limit, then every "[haved]" the current value; the first value put in
  // for each placeholder is red.
  static gfx::AttributedString sentence(const std::string& limit, const std::string& current, const std::string& words,
                                        const gfx::Font& font, const gfx::Color& colour);
  static double getHeaderHeightWithLimitNum(const std::string& limit, const std::string& current, const std::string& words);

  VQIntegralManagementViewCellHeader();
  void initPeroperty();
  void configHeaderWithLimitNum(const std::string& limit, const std::string& current, const std::string& words);
  void layoutSubviews() override;
};
