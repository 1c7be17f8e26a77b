#pragma once
// One chip of the grid editor: draws a VQChannelCompactGridModel (text, colours, an optional small
// picture, a delete badge for movable chips) and reports its taps, long presses, badge taps and raw
// touches to its delegate. Its position in its level is its view tag.
#include <memory>
#include <string>

#include "features/interaction/VQChannelCompactGridModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
struct Touch;
}  // namespace ui
class VQChannelCompactGrid;

// Every operation is optional: a chip whose delegate does not override one ignores that event.
class VQChannelCompactGridDelegate {
 public:
  virtual ~VQChannelCompactGridDelegate() = default;
  virtual void handleGridClickWithLevel(const std::string& level, int index) {}
  virtual void handleGridLongPressWithLevel(const std::string& level, int index) {}
  virtual void handleDeleteBtnClickWithIndex(int index) {}
  virtual void handleGridTouchesBegan(const ui::Touch& touch, VQChannelCompactGrid& grid) {}
  virtual void handleGridTouchesMoved(const ui::Touch& touch, VQChannelCompactGrid& grid) {}
  virtual void handleGridTouchesEnded(const ui::Touch& touch, VQChannelCompactGrid& grid) {}
  virtual void handleGridTouchesCancelled(const ui::Touch& touch, VQChannelCompactGrid& grid) {}
};

class VQChannelCompactGrid : public ui::View {
 public:
  static constexpr const char* kNibName = "VQChannelCompactGrid";
  static constexpr double kCornerRadius = 4;

  VQChannelCompactGrid();
  // A chip from the nib (a plain one when the nib is not registered).
  static std::shared_ptr<VQChannelCompactGrid> getInstance();
  static void registerNib();
  void awakeFromNib() override;

  std::weak_ptr<VQChannelCompactGridDelegate> delegate;
  VQChannelCompactGridModel dataModel;

  void initIndex(int index) { setTag(index); }
  void refreshView();

  const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }
  const std::shared_ptr<ui::ImageView>& tagImageView() const { return tagImageView_; }

  void contentLabelClick();
  void contentLabelLongPress();
  void deleteBtnClick();

  // Raw touches go to the delegate and no further.
  void touchesBegan(const ui::Touch& touch) override;
  void touchesMoved(const ui::Touch& touch) override;
  void touchesEnded(const ui::Touch& touch) override;
  void touchesCancelled(const ui::Touch& touch) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::Button> deleteBtn_;
  std::shared_ptr<ui::ImageView> tagImageView_;
};
