#pragma once
// The emoji keyboard's paging grid: a scroll view that holds its scrolling still while a finger is down (so a press can move across the keys) and
// tells its delegate where the touch is.
#include <memory>

#include "input/VQMyScrollViewDelegate.h"
#include "platform/ui/ScrollView.h"

class VQMyScrollView : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;

  void setDelegate(std::weak_ptr<VQMyScrollViewDelegate> delegate);
  std::shared_ptr<VQMyScrollViewDelegate> delegate() const { return delegate_.lock(); }

  void touchesBegan(const ui::Touch& touch) override;
  void touchesMoved(const ui::Touch& touch) override;
  void touchesEnded(const ui::Touch& touch) override;
  void touchesCancelled(const ui::Touch& touch) override;

 private:
  void holdStill(bool still);

  std::weak_ptr<VQMyScrollViewDelegate> delegate_;
};
