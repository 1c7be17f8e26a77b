#pragma once
// A table row that is one editable, multi-line text: a placeholder text view fills the row without
// scrolling of its own, and the row grows and shrinks with the text. Every change is reported to
// the table's delegate (text, and height when it changed) and the table re-measures its rows.
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace ui {
class PlaceholderTextView;
class TableView;
}  // namespace ui

class VQExpandableTextCell : public ui::TableViewCell {
 public:
  static constexpr double kFontSize = 16;
  // Space around the text view in the content view, and the extra left margin beside an image.
  static constexpr double kMargin = 5;
  static constexpr double kImageWidth = 40;
  static constexpr double kTextInsetVertical = 6;
  // Height changes of this size or less are not worth a relayout.
  static constexpr double kHeightTolerance = 0.01;

  explicit VQExpandableTextCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                std::string reuseIdentifier = "");
  ~VQExpandableTextCell() override;

  // The height a row needs for a text before any cell exists: 22 for an empty text, else the text in
  // the 16-point system font within the screen width - 10 (- 50 beside an image), rounded up, + 22.
  static double getCellHeight(const std::string& text, bool isShowImage);

  // The table's cell under the identifier, or a new one (default style, no selection style) that
  // reports to this table.
  static std::shared_ptr<VQExpandableTextCell> expandableTextCellWithId(ui::TableView& tableView,
                                                                        const std::string& identifier);

  bool showKeyboard() const { return showKeyboard_; }
  // NO makes the row read-only: touches no longer reach the text view.
  void setShowKeyboard(bool show);
  std::shared_ptr<ui::TableView> expandableTableView() const { return expandableTableView_.lock(); }
  void setExpandableTableView(std::weak_ptr<ui::TableView> tableView) { expandableTableView_ = std::move(tableView); }
  const std::string& text() const { return text_; }
  // Shows the text and reports it as if typed.
  void setText(std::string text);
  ui::PlaceholderTextView& textView();
  // The height the row needs for the text view's current text.
  double cellHeight();

  void awakeFromNib() override;
  void layoutSubviews() override;

 private:
  class TextViewHandler;
  friend class TextViewHandler;

  void textViewDidChange();
  bool textViewShouldBeginEditing();
  bool hasImage();

  bool showKeyboard_ = true;
  std::weak_ptr<ui::TableView> expandableTableView_;
  std::string text_;
  std::shared_ptr<ui::PlaceholderTextView> textView_;
  std::shared_ptr<TextViewHandler> handler_;
};
