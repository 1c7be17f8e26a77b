#pragma once
// Puts the lines of a rich-text layout at fixed distances (point size × lineHeightMultiple apart,
// whatever fonts or images they hold), so that the height of N lines is known before display and
// matches what the label draws.
#include "platform/gfx/Font.h"
#include "platform/ui/RichTextLayout.h"

class VQTextLinePositionModifier : public ui::RichTextLinePositionModifier {
 public:
  // The system version of the simulated phone.
  static constexpr int kSystemMajorVersion = 9;

  // The line multiple depends on the system version the modifier is made under.
  explicit VQTextLinePositionModifier(int systemMajorVersion = kSystemMajorVersion);

  gfx::Font font = gfx::Font::systemFont(12);
  double paddingTop = 0;
  double paddingBottom = 0;
  double lineHeightMultiple = 1.36;

  void modifyLines(std::vector<ui::RichTextLine>& lines, const ui::RichText& text,
                   const ui::RichTextContainer& container) const override;
  std::shared_ptr<ui::RichTextLinePositionModifier> copy() const override;
  double heightForLineCount(size_t lineCount) const;
};
