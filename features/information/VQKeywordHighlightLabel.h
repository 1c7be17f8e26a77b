#pragma once
// A label that marks the words of a search in its text: every CJK character of the keyword wherever
// it occurs, on its own, and the rest of the keyword (spaces removed) as a whole, regardless of case.
#include <string>
#include <vector>

#include "platform/ui/Label.h"

class VQKeywordHighlightLabel : public ui::Label {
 public:
  using ui::Label::Label;

  const std::string& keyWord() const { return keyWord_; }
  // Stores the keyword and restyles the label's current text; set the text first.
  void setKeyWord(std::string keyWord);

  // The one-character texts of the keyword's UTF-16 units in U+4E01...U+9FFE, in order, repeats kept.
  static std::vector<std::string> IsChinese(const std::string& text);

 private:
  std::string keyWord_;
};
