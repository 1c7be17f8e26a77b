#pragma once
// A strip of tabs laid out left to right without overlapping, of which only those within reach of
// the part shown exist as views: a list of a hundred thousand names makes a few dozen labels.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

struct ReachableTabs {
  size_t first = 0;
  size_t end = 0;  // one past the last

  // The tabs (left edges `x`, widths `widths`) within half a strip beyond each side of the part
  // [offset, offset + shown) of the strip, so that a short swipe finds its tabs made.
  static ReachableTabs around(const std::vector<double>& x, const std::vector<double>& widths, double offset,
                              double shown) {
    const double left = offset - shown / 2;
    const double right = offset + shown + shown / 2;
    // The first reachable tab is found by halving.
    size_t first = 0;
    size_t past = x.size();
    while (first < past) {
      const size_t middle = first + (past - first) / 2;
      if (x[middle] + widths[middle] < left) {
        first = middle + 1;
      } else {
        past = middle;
      }
    }
    size_t end = first;
    while (end < x.size() && x[end] <= right) ++end;
    return {first, end};
  }

  bool contains(size_t index) const { return index >= first && index < end; }

  // Takes the made tabs out of reach off their strip and lets them go.
  template <typename View>
  void dropOthers(std::map<size_t, std::shared_ptr<View>>& made) const {
    for (auto it = made.begin(); it != made.end();) {
      if (contains(it->first)) {
        ++it;
      } else {
        it->second->removeFromSuperview();
        it = made.erase(it);
      }
    }
  }
};
