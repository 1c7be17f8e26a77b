#include "platform/gfx/AttributedString.h"

#include <algorithm>

namespace gfx {

Size TextAttachment::layoutSize() const {
  if (bounds.size.width > 0 || bounds.size.height > 0) return bounds.size;
  return image ? image->size() : Size{};
}

TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
  TextAttributes merged = *this;
  if (other.font) merged.font = other.font;
  if (other.foregroundColor) merged.foregroundColor = other.foregroundColor;
  if (other.paragraphStyle) merged.paragraphStyle = other.paragraphStyle;
  if (other.link) merged.link = other.link;
  if (other.highlight) merged.highlight = other.highlight;
  if (other.attachment) merged.attachment = other.attachment;
  return merged;
}

bool TextAttributes::operator==(const TextAttributes& other) const {
  // Attachments compare by identity: two inserted emoticons stay two runs.
  return font == other.font && foregroundColor == other.foregroundColor && paragraphStyle == other.paragraphStyle &&
         link == other.link && highlight == other.highlight && attachment == other.attachment;
}

AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : text_(base::toUtf16(utf8)) {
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
  size_t offset = text_.size();
  text_ += other.text_;
  for (const Run& run : other.runs_) runs_.push_back({{run.range.location + offset, run.range.length}, run.attributes});
  normalize();
}

void AttributedString::append(std::string_view utf8, const TextAttributes& attributes) {
  append(AttributedString(utf8, attributes));
}

void AttributedString::replace(TextRange range, const AttributedString& with) {
  size_t start = std::min(range.location, text_.size());
  size_t end = std::min(start + std::min(range.length, text_.size() - start), text_.size());
  AttributedString result = substring({0, start});
  result.append(with);
  result.append(substring({end, text_.size() - end}));
  *this = std::move(result);
}

AttributedString AttributedString::substring(TextRange range) const {
  AttributedString result;
  size_t start = std::min(range.location, text_.size());
  size_t end = start + std::min(range.length, text_.size() - start);
  result.text_ = text_.substr(start, end - start);
  for (const Run& run : runs_) {
    size_t s = std::max(run.range.location, start), e = std::min(run.range.end(), end);
    if (s < e) result.runs_.push_back({{s - start, e - s}, run.attributes});
  }
  return result;
}

void AttributedString::setAttributes(TextRange range, const TextAttributes& attributes) {
  size_t start = std::min(range.location, text_.size());
  size_t end = start + std::min(range.length, text_.size() - start);
  if (start == end) return;
  std::vector<Run> runs;
  for (const Run& run : runs_) {
    if (run.range.location < start) {
      runs.push_back({{run.range.location, std::min(run.range.end(), start) - run.range.location}, run.attributes});
    }
  }
  runs.push_back({{start, end - start}, attributes});
  for (const Run& run : runs_) {
    if (run.range.end() > end) {
      size_t s = std::max(run.range.location, end);
      runs.push_back({{s, run.range.end() - s}, run.attributes});
    }
  }
  runs_ = std::move(runs);
  normalize();
}

void AttributedString::addAttributes(TextRange range, const TextAttributes& attributes) {
  size_t start = std::min(range.location, text_.size());
  size_t end = start + std::min(range.length, text_.size() - start);
  std::vector<Run> runs;
  for (const Run& run : runs_) {
    size_t s = std::max(run.range.location, start), e = std::min(run.range.end(), end);
    if (s >= e) {
      runs.push_back(run);
      continue;
    }
    if (run.range.location < s) runs.push_back({{run.range.location, s - run.range.location}, run.attributes});
    runs.push_back({{s, e - s}, run.attributes.mergedWith(attributes)});
    if (e < run.range.end()) runs.push_back({{e, run.range.end() - e}, run.attributes});
  }
  runs_ = std::move(runs);
  normalize();
}

std::string AttributedString::string() const { return base::toUtf8(text_); }

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effective) const {
  for (const Run& run : runs_) {
    if (index >= run.range.location && index < run.range.end()) {
      if (effective) *effective = run.range;
      return run.attributes;
    }
  }
  if (effective) *effective = {index, 0};
  return {};
}

bool AttributedString::operator==(const AttributedString& other) const {
  if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    if (runs_[i].range != other.runs_[i].range || !(runs_[i].attributes == other.runs_[i].attributes)) return false;
  }
  return true;
}

void AttributedString::normalize() {
  std::vector<Run> runs;
  for (Run& run : runs_) {
    if (run.range.length == 0) continue;
    if (!runs.empty() && runs.back().attributes == run.attributes && runs.back().range.end() == run.range.location) {
      runs.back().range.length += run.range.length;
    } else {
      runs.push_back(std::move(run));
    }
  }
  runs_ = std::move(runs);
}

}  // namespace gfx
