#pragma once
// Runs of one kind of rich-text mark over a text (UTF-16 ranges), kept beside the attributed text
// so that replacing, cutting and copying move the marks the way they move the attributes: a mark
// keeps what lies outside a replaced range (both sides of it), shifted by the change in length.
// Values are shared and compared by identity, so two neighbouring emoticons stay two marks.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/Strings.h"

namespace ui {

template <typename T>
class RichTextMarks {
 public:
  struct Mark {
    base::Range range;
    std::shared_ptr<const T> value;
  };

  const std::vector<Mark>& marks() const { return marks_; }
  bool empty() const { return marks_.empty(); }

  // Sets (null: clears) the value over the range; what other marks held there is cut away.
  void set(base::Range range, std::shared_ptr<const T> value) {
    if (range.length == 0) return;
    std::vector<Mark> result;
    bool inserted = false;
    for (const Mark& m : marks_) {
      if (m.range.end() <= range.location || m.range.location >= range.end()) {
        if (!inserted && m.range.location >= range.end()) insert(result, range, value, inserted);
        result.push_back(m);
        continue;
      }
      if (m.range.location < range.location) result.push_back({{m.range.location, range.location - m.range.location}, m.value});
      insert(result, range, value, inserted);
      if (m.range.end() > range.end()) result.push_back({{range.end(), m.range.end() - range.end()}, m.value});
    }
    insert(result, range, value, inserted);
    marks_ = std::move(result);
  }

  // The value at a UTF-16 index (null when none); `effective` gets the mark's range.
  std::shared_ptr<const T> at(size_t index, base::Range* effective = nullptr) const {
    for (const Mark& m : marks_) {
      if (index >= m.range.location && index < m.range.end()) {
        if (effective) *effective = m.range;
        return m.value;
      }
    }
    return nullptr;
  }

  // Every mark that meets the range, clipped to it, in order, until the callback sets stop.
  void enumerate(base::Range range, const std::function<void(base::Range, const std::shared_ptr<const T>&, bool&)>& fn) const {
    bool stop = false;
    for (const Mark& m : marks_) {
      const size_t s = std::max(m.range.location, range.location), e = std::min(m.range.end(), range.end());
      if (s >= e) continue;
      fn({s, e - s}, m.value, stop);
      if (stop) return;
    }
  }

  // The marks of [range] moved to start at 0.
  RichTextMarks substring(base::Range range) const {
    RichTextMarks out;
    for (const Mark& m : marks_) {
      const size_t s = std::max(m.range.location, range.location), e = std::min(m.range.end(), range.end());
      if (s < e) out.marks_.push_back({{s - range.location, e - s}, m.value});
    }
    return out;
  }

  // The text's [range] was replaced by a text of `newLength` units carrying `inserted`.
  void replace(base::Range range, size_t newLength, const RichTextMarks& inserted) {
    std::vector<Mark> result;
    for (const Mark& m : marks_) {
      if (m.range.location < range.location) {
        result.push_back({{m.range.location, std::min(m.range.end(), range.location) - m.range.location}, m.value});
      }
    }
    for (const Mark& m : inserted.marks_) {
      const size_t e = std::min(m.range.end(), newLength);
      if (m.range.location < e) result.push_back({{m.range.location + range.location, e - m.range.location}, m.value});
    }
    for (const Mark& m : marks_) {
      if (m.range.end() > range.end()) {
        const size_t s = std::max(m.range.location, range.end());
        result.push_back({{s - range.end() + range.location + newLength, m.range.end() - s}, m.value});
      }
    }
    marks_.clear();
    for (Mark& m : result) {
      if (!marks_.empty() && marks_.back().value == m.value && marks_.back().range.end() == m.range.location) {
        marks_.back().range.length += m.range.length;
      } else {
        marks_.push_back(std::move(m));
      }
    }
  }

  friend bool operator==(const RichTextMarks& a, const RichTextMarks& b) {
    return std::equal(a.marks_.begin(), a.marks_.end(), b.marks_.begin(), b.marks_.end(),
                      [](const Mark& x, const Mark& y) { return x.range == y.range && x.value == y.value; });
  }

 private:
  static void insert(std::vector<Mark>& out, base::Range range, const std::shared_ptr<const T>& value, bool& inserted) {
    if (inserted) return;
    inserted = true;
    if (value) out.push_back({range, value});
  }

  std::vector<Mark> marks_;
};

}  // namespace ui
