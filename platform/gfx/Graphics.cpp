/*
 * Keeps, for each thread, a stack of drawing contexts. Image contexts are owned entries made by
 * beginImageContext, while pushContext adds borrowed ones. Taking and ending an image context look
 * down from the top for the innermost owned entry, skipping borrowed entries above it. popContext
 * only removes a borrowed top entry, so it never ends an image context. The default scale is one
 * value shared by all threads.
 */
#include "platform/gfx/Graphics.h"

#include <atomic>
#include <memory>
#include <vector>

#include "platform/gfx/BitmapContext.h"

namespace gfx {
namespace {

struct Entry {
  DrawingContext* context = nullptr;              // what drawing code draws into
  std::unique_ptr<BitmapContext> imageContext;    // set for contexts begun here (owned)
};

std::vector<Entry>& stack() {
  // thread_local: each thread sees and changes only its own stack.
  thread_local std::vector<Entry> entries;
  return entries;
}

std::atomic<double> gDefaultScale{2.0};

}  // namespace

void Graphics::beginImageContext(Size size, bool opaque, double scale) {
  // Any scale of 0 or below becomes the shared default, for example 2.0 before setDefaultScale
  // runs.
  if (scale <= 0) scale = defaultScale();
  auto context = std::make_unique<BitmapContext>(size, scale, opaque);
  DrawingContext* raw = context.get();
  stack().push_back({raw, std::move(context)});
}

ImagePtr Graphics::imageFromCurrentImageContext() {
  auto& entries = stack();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->imageContext) return it->imageContext->makeImage();
  }
  return nullptr;
}

void Graphics::endImageContext() {
  auto& entries = stack();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->imageContext) {
      // std::next(it).base() is the forward iterator to the same element it points at. Borrowed
      // entries above it stay on the stack.
      entries.erase(std::next(it).base());
      return;
    }
  }
}

DrawingContext* Graphics::currentContext() {
  auto& entries = stack();
  return entries.empty() ? nullptr : entries.back().context;
}

void Graphics::pushContext(DrawingContext& context) { stack().push_back({&context, nullptr}); }

void Graphics::popContext() {
  auto& entries = stack();
  // Does nothing when the top is an image context or the stack is empty.
  if (!entries.empty() && !entries.back().imageContext) entries.pop_back();
}

double Graphics::defaultScale() { return gDefaultScale.load(); }
void Graphics::setDefaultScale(double scale) {
  if (scale > 0) gDefaultScale.store(scale);
}

}  // namespace gfx
