#pragma once
// The cells of a table or collection view: the factories registered by reuse identifier, the cells
// that left the screen kept for the next dequeue, and the cells realised on screen by index path.
// Both views realise only what is inside their visible rectangle, so they share this bookkeeping;
// what differs (cell type, how a cell shows its selection) comes in as the template argument and
// the hook given at construction. A row realised again (after a reload) gets back the cell it had
// when that cell is free, as the platform does, so that a cell keeps showing what it showed.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/ui/IndexPath.h"

namespace ui {

template <typename Cell>
class ReusableCells {
 public:
  using Factory = std::function<std::shared_ptr<Cell>()>;
  using Realised = std::map<IndexPath, std::shared_ptr<Cell>>;

  // `clearState` takes off what a cell must not carry into its next use (selection, highlight).
  explicit ReusableCells(std::function<void(Cell&)> clearState) : clearState_(std::move(clearState)) {}

  void registerFactory(const std::string& identifier, Factory factory) { factories_[identifier] = std::move(factory); }
  bool isRegistered(const std::string& identifier) const { return factories_.count(identifier) > 0; }

  // A kept cell, prepared for reuse (while a row is realised, the one it had before if free), else
  // a new one from the registration, else null.
  std::shared_ptr<Cell> dequeue(const std::string& identifier) {
    auto& pool = pool_[identifier];
    if (!pool.empty()) {
      auto kept = pool.end() - 1;
      if (realising_) {
        for (auto it = pool.begin(); it != pool.end(); ++it) {
          if (it->lastIndexPath == *realising_) kept = it;
        }
      }
      auto cell = std::move(kept->cell);
      pool.erase(kept);
      cell->prepareForReuse();
      return cell;
    }
    auto it = factories_.find(identifier);
    if (it == factories_.end()) return nullptr;
    auto cell = it->second();
    if (cell) cell->setReuseIdentifier(identifier);
    return cell;
  }

  // --- Cells on screen.
  const Realised& realised() const { return realised_; }
  std::shared_ptr<Cell> cellAt(const IndexPath& indexPath) const {
    auto it = realised_.find(indexPath);
    return it == realised_.end() ? nullptr : it->second;
  }
  std::optional<IndexPath> indexPathOf(const Cell* cell) const {
    for (const auto& [ip, c] : realised_) {
      if (c.get() == cell) return ip;
    }
    return std::nullopt;
  }
  std::vector<std::shared_ptr<Cell>> cells() const {
    std::vector<std::shared_ptr<Cell>> cells;
    for (const auto& [ip, c] : realised_) cells.push_back(c);
    return cells;
  }
  std::vector<IndexPath> indexPaths() const {
    std::vector<IndexPath> paths;
    for (const auto& [ip, c] : realised_) paths.push_back(ip);
    return paths;
  }

  // Makes the cells on screen exactly those of `wanted`: cells no longer wanted go back to the pool,
  // cells still wanted move to `frameFor(path)`, and each missing one comes from `make(path, frame)`,
  // which hands back the cell already framed and placed in the view. `didRealise(path, cell)` runs
  // once the new cell counts as on screen, so that it can already be found by its path.
  template <typename FrameFor, typename Make, typename DidRealise>
  void realise(const std::vector<IndexPath>& paths, FrameFor frameFor, Make make, DidRealise didRealise) {
    const std::set<IndexPath> wanted(paths.begin(), paths.end());
    for (auto it = realised_.begin(); it != realised_.end();) {
      if (!wanted.count(it->first)) {
        recycle(it->first, it->second);
        it = realised_.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& ip : wanted) {
      const gfx::Rect frame = frameFor(ip);
      if (auto it = realised_.find(ip); it != realised_.end()) {
        it->second->setFrame(frame);
        continue;
      }
      realising_ = ip;
      std::shared_ptr<Cell> cell = make(ip, frame);
      realising_.reset();
      realised_[ip] = cell;
      didRealise(ip, *cell);
    }
  }

  // Takes the cell at `indexPath` off screen (it is made again at the next realise).
  void discard(const IndexPath& indexPath) {
    if (auto it = realised_.find(indexPath); it != realised_.end()) {
      recycle(it->first, it->second);
      realised_.erase(it);
    }
  }
  void discardAll() {
    for (auto& [ip, cell] : realised_) recycle(ip, cell);
    realised_.clear();
  }

 private:
  struct Kept {
    std::shared_ptr<Cell> cell;
    IndexPath lastIndexPath;
  };

  void recycle(const IndexPath& indexPath, const std::shared_ptr<Cell>& cell) {
    cell->removeFromSuperview();
    clearState_(*cell);
    if (!cell->reuseIdentifier().empty()) pool_[cell->reuseIdentifier()].push_back({cell, indexPath});
  }

  std::function<void(Cell&)> clearState_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::vector<Kept>> pool_;
  Realised realised_;
  std::optional<IndexPath> realising_;  // the row whose cell is being made
};

}  // namespace ui
