/*
 * Each setter stores its flag and requests a redraw. CollectionView sets selection from its
 * selected set, while the cell sets highlight from its own touches.
 */
#pragma once
// An item of a collection view: a content view, selection and highlight, reused by identifier.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace ui {

class CollectionView;

class CollectionViewCell : public View {
 public:
  CollectionViewCell();
  explicit CollectionViewCell(const gfx::Rect& frame);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }
  View& contentView() const { return *contentView_; }
  std::shared_ptr<View> backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  bool isSelected() const { return selected_; }
  // Virtual so subclasses can restyle; the collection view calls it when realising, selecting and
  // deselecting.
  virtual void setSelected(bool selected) { selected_ = selected; setNeedsDisplay(); }
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; setNeedsDisplay(); }
  virtual void prepareForReuse() {}

  std::shared_ptr<CollectionView> collectionView() const;

  void layoutSubviews() override;
  void touchesBegan(const Touch& touch) override;
  void touchesMoved(const Touch& touch) override;
  void touchesEnded(const Touch& touch) override;
  void touchesCancelled(const Touch& touch) override;
  std::string debugDetails() const override;

 private:
  std::string reuseIdentifier_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<View> backgroundView_;
  bool selected_ = false;
  bool highlighted_ = false;
  // Set when the current touch moved too far, so touchesEnded reports no tap.
  bool moved_ = false;
};

}  // namespace ui
