#pragma once
// Segments with titles side by side; a tap on a segment selects it and sends value-changed.
//
// Drawn as the toolkit draws it: lines around and between the segments and the titles in the tint
// colour, and a box of the selection indicator's colour (the tint unless set) behind the selected
// segment. Titles take their font and colour from the text attributes of their state (the selected
// segment's from ControlStateSelected, else those of ControlStateNormal), else the system font of
// 13 points; an unselected title without a colour is drawn in the tint. A selected title without a
// colour of its own, or with the indicator's colour, is cut out of the indicator and shows what lies
// beneath the control, so it never vanishes into its own box.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/AttributedString.h"
#include "platform/ui/Control.h"

namespace ui {

class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  explicit SegmentedControl(std::vector<std::string> titles = {});

  size_t numberOfSegments() const { return titles_.size(); }
  std::string titleForSegment(size_t index) const { return index < titles_.size() ? titles_[index] : ""; }
  void setTitle(std::string title, size_t index);
  void insertSegment(std::string title, size_t index);
  void removeAllSegments();
  int selectedSegmentIndex() const { return selected_; }
  // Programmatic selection sends no event.
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return momentary_; }
  void setMomentary(bool momentary) { momentary_ = momentary; }
  // The segment under a point of the control's coordinates, or kNoSegment.
  int segmentAt(gfx::Point point) const;
  gfx::Rect rectForSegment(size_t index) const;

  // The font and colour of the titles in a state; nothing removes that state's own.
  void setTitleTextAttributes(std::optional<gfx::TextAttributes> attributes, unsigned state);
  std::optional<gfx::TextAttributes> titleTextAttributes(unsigned state) const;
  // The box behind the selected segment, and how far it stays inside the segment's edges.
  gfx::Color selectionIndicatorColor() const { return indicatorColor_.value_or(tintColor()); }
  void setSelectionIndicatorColor(std::optional<gfx::Color> color);
  gfx::EdgeInsets selectionIndicatorInsets() const { return indicatorInsets_; }
  void setSelectionIndicatorInsets(gfx::EdgeInsets insets);
  // The width of the lines around and between the segments (1); 0 draws none.
  double segmentBorderWidth() const { return borderWidth_; }
  void setSegmentBorderWidth(double width);

  // Segments of one width, that of the widest title in the widest of its states' fonts plus 5
  // points on each side; at least 29 points high.
  gfx::Size sizeThatFits(gfx::Size size) const override;
  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  // The title's attributes in the segment's state, defaults filled in (no colour: the default).
  gfx::TextAttributes titleAttributes(bool selected) const;

  std::vector<std::string> titles_;
  int selected_ = kNoSegment;
  bool momentary_ = false;
  std::map<unsigned, gfx::TextAttributes> titleAttributes_;
  std::optional<gfx::Color> indicatorColor_;
  gfx::EdgeInsets indicatorInsets_;
  double borderWidth_ = 1;
};

}  // namespace ui
