/*
 * Holds UTF-16 text with a sorted list of attribute runs that cover it end to end, without gaps or
 * empty runs. Edits split runs at the range's edges with splitAt, rewrite the runs between them,
 * and then call mergeRuns only around the changed seams, so that equal neighbours join again.
 * Appends go through pushRun, which extends the last run when the attributes match.
 */
#include "platform/gfx/AttributedString.h"

#include <algorithm>

namespace gfx {

Size TextAttachment::layoutSize() const {
  // Explicit bounds win when either side is positive; otherwise the size is the image's, or zero
  // when there is no image.
  if (bounds.size.width > 0 || bounds.size.height > 0) return bounds.size;
  return image ? image->size() : Size{};
}

TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
  TextAttributes merged = *this;
  if (other.font) merged.font = other.font;
  if (other.foregroundColor) merged.foregroundColor = other.foregroundColor;
  if (other.paragraphStyle) merged.paragraphStyle = other.paragraphStyle;
  if (other.obliqueness) merged.obliqueness = other.obliqueness;
  if (other.link) merged.link = other.link;
  if (other.highlight) merged.highlight = other.highlight;
  if (other.attachment) merged.attachment = other.attachment;
  return merged;
}

bool TextAttributes::operator==(const TextAttributes& other) const {
  // Attachments compare by identity: two inserted emoticons stay two runs.
  return font == other.font && foregroundColor == other.foregroundColor && paragraphStyle == other.paragraphStyle &&
         obliqueness == other.obliqueness && link == other.link && highlight == other.highlight && attachment == other.attachment;
}

AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : text_(base::toUtf16(utf8)) {
  // Empty text gets no run, so the run list is empty exactly when the text is.
  if (!text_.empty()) runs_.push_back({{0, text_.size()}, attributes});
}

AttributedString AttributedString::attachment(std::shared_ptr<const TextAttachment> attachment,
                                              const TextAttributes& attributes) {
  AttributedString result;
  result.text_ = std::u16string(1, kAttachmentCharacter);
  TextAttributes withAttachment = attributes;
  withAttachment.attachment = std::move(attachment);
  result.runs_.push_back({{0, 1}, withAttachment});
  return result;
}

void AttributedString::append(const AttributedString& other) {
  if (&other == this) {
    // Appending a string to itself copies it first, since its text and runs would grow while they
    // were being read.
    const AttributedString copy = other;
    append(copy);
    return;
  }
  const size_t offset = text_.size();
  text_ += other.text_;
  for (const Run& run : other.runs_) pushRun({run.range.location + offset, run.range.length}, run.attributes);
}

void AttributedString::append(std::string_view utf8, const TextAttributes& attributes) {
  const size_t offset = text_.size();
  text_ += base::toUtf16(utf8);
  pushRun({offset, text_.size() - offset}, attributes);
}

void AttributedString::replace(TextRange range, const AttributedString& with) {
  if (&with == this) {
    const AttributedString copy = with;
    replace(range, copy);
    return;
  }
  // Both splits run before the text changes, because splitAt checks the old length. The end split
  // comes second, so its index counts the run that the first split may add.
  const auto [start, end] = clamp(range);
  const size_t first = splitAt(start);
  const size_t last = splitAt(end);
  runs_.erase(runs_.begin() + first, runs_.begin() + last);
  // Everything after the replaced range moves by the difference in length.
  for (size_t i = first; i < runs_.size(); ++i) {
    // Every such run starts at or after end, so subtracting end cannot wrap. For example,
    // replacing {6,5} with six characters moves a run at 11 to 12.
    runs_[i].range.location = runs_[i].range.location - end + start + with.text_.size();
  }
  std::vector<Run> inserted;
  inserted.reserve(with.runs_.size());
  for (const Run& run : with.runs_) inserted.push_back({{run.range.location + start, run.range.length}, run.attributes});
  runs_.insert(runs_.begin() + first, std::make_move_iterator(inserted.begin()), std::make_move_iterator(inserted.end()));
  text_.replace(start, end - start, with.text_);
  // Only the seams on either side of the new runs can join equal neighbours.
  const size_t after = first + inserted.size();
  // The later seam is merged first so that the index first stays valid. With an empty replacement,
  // both calls look at the same seam.
  mergeRuns(after == 0 ? 0 : after - 1, after);
  mergeRuns(first == 0 ? 0 : first - 1, first);
}

AttributedString AttributedString::substring(TextRange range) const {
  AttributedString result;
  const auto [start, end] = clamp(range);
  if (start == end) return result;
  result.text_ = text_.substr(start, end - start);
  // Starts with the run that holds start and clips each run to the range, shifted to begin at
  // zero: runs [0,5) and [5,11) give [0,2) and [2,4) for {3,4}.
  for (size_t i = runIndexAt(start); i < runs_.size() && runs_[i].range.location < end; ++i) {
    const Run& run = runs_[i];
    const size_t s = std::max(run.range.location, start), e = std::min(run.range.end(), end);
    result.runs_.push_back({{s - start, e - s}, run.attributes});
  }
  return result;
}

void AttributedString::setAttributes(TextRange range, const TextAttributes& attributes) {
  const auto [start, end] = clamp(range);
  if (start == end) return;
  const size_t first = splitAt(start);
  const size_t last = splitAt(end);
  // After the two splits, the runs from first up to last cover exactly the range, so one run takes
  // the new attributes whole and the others are erased.
  runs_[first] = {{start, end - start}, attributes};
  runs_.erase(runs_.begin() + first + 1, runs_.begin() + last);
  mergeRuns(first == 0 ? 0 : first - 1, first + 1);
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
  const auto [start, end] = clamp(range);
  if (start == end) return;
  const size_t first = splitAt(start);
  const size_t last = splitAt(end);
  for (size_t i = first; i < last; ++i) runs_[i].attributes = runs_[i].attributes.mergedWith(attributes);
  mergeRuns(first == 0 ? 0 : first - 1, last);
}

std::string AttributedString::string() const { return base::toUtf8(text_); }

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effective) const {
  // Past the end there is no run: the answer is empty attributes and a zero-length range at the
  // index.
  if (index >= text_.size()) {
    if (effective) *effective = {index, 0};
    return {};
  }
  const Run& run = runs_[runIndexAt(index)];
  if (effective) *effective = run.range;
  return run.attributes;
}

bool AttributedString::operator==(const AttributedString& other) const {
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i].range != other.runs_[i].range || !(runs_[i].attributes == other.runs_[i].attributes)) return false;
  }
  return true;
}

std::pair<size_t, size_t> AttributedString::clamp(TextRange range) const {
  // Start is limited to the text's length, and the length to what follows start, so {20,5} on 11
  // characters gives (11,11) and the sum never passes the text's length.
  const size_t start = std::min(range.location, text_.size());
  return {start, start + std::min(range.length, text_.size() - start)};
}

size_t AttributedString::runIndexAt(size_t index) const {
  // The last run that starts at or before the index; the runs cover the text without gaps.
  auto after = std::upper_bound(runs_.begin(), runs_.end(), index,
                                [](size_t i, const Run& run) { return i < run.range.location; });
  // Requires a non-empty run list and an index below the text's length, which every caller checks
  // first.
  return static_cast<size_t>(after - runs_.begin()) - 1;
}

size_t AttributedString::splitAt(size_t index) {
  // A split at or past the end returns runs_.size(), the position after the last run.
  if (index >= text_.size()) return runs_.size();
  const size_t i = runIndexAt(index);
  Run& run = runs_[i];
  if (run.range.location == index) return i;
  // For example, run [0,10) split at 4 becomes [0,4) and [4,10), and the index of the second run
  // is returned.
  Run tail{{index, run.range.end() - index}, run.attributes};
  run.range.length = index - run.range.location;
  runs_.insert(runs_.begin() + i + 1, std::move(tail));
  return i + 1;
}

void AttributedString::pushRun(TextRange range, const TextAttributes& attributes) {
  if (range.length == 0) return;
  if (!runs_.empty() && runs_.back().range.end() == range.location && runs_.back().attributes == attributes) {
    runs_.back().range.length += range.length;
  } else {
    runs_.push_back({range, attributes});
  }
}

void AttributedString::mergeRuns(size_t first, size_t last) {
  if (runs_.empty()) return;
  // last may point past the final run, since addAttributes passes the index after the range, so it
  // is limited to the last run.
  last = std::min(last, runs_.size() - 1);
  if (first >= last) return;
  size_t kept = first;
  // kept is the run that absorbs equal neighbours, and a differing run moves down next to it. Runs
  // A, A, B over 0..2 become a merged A and B, and the spare slot is erased.
  for (size_t i = first + 1; i <= last; ++i) {
    if (runs_[kept].attributes == runs_[i].attributes) {
      runs_[kept].range.length += runs_[i].range.length;
    } else if (++kept != i) {
      runs_[kept] = std::move(runs_[i]);
    }
  }
  runs_.erase(runs_.begin() + kept + 1, runs_.begin() + last + 1);
}

}  // namespace gfx
