#pragma once
// Segments with titles side by side; a tap on a segment selects it and sends value-changed.
#include <string>
#include <vector>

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

  void draw(gfx::DrawingContext& context, const gfx::Rect& rect) override;
  std::string debugDetails() const override;

 protected:
  void endTracking(const Touch& touch, bool inside) override;

 private:
  std::vector<std::string> titles_;
  int selected_ = kNoSegment;
  bool momentary_ = false;
};

}  // namespace ui
