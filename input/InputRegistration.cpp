/*
 * Fills the nib registry with one factory per input-kit view class, keyed by that class's
 * kNibName; loading such a nib yields a newly constructed view each time, never a shared one.
 */
#include "input/InputRegistration.h"

#include <memory>
#include <vector>

#include "input/VQExpressionView.h"
#include "input/VQInputTextView.h"
#include "input/VQInputVoiceAnimationView.h"
#include "input/VQInputAccessoryView.h"
#include "input/VQMoreFunctionView.h"
#include "input/VQRichTextInputAccessoryView.h"
#include "platform/ui/Nib.h"

namespace {

template <typename T>
void registerViewNib(const char* name) {
  // The nib's sole top-level view is a default-constructed T, so everything the view shows must be
  // set up by T's own constructor.
  ui::Nib::registerNib(name, [] { return std::vector<std::shared_ptr<ui::View>>{std::make_shared<T>()}; });
}

}  // namespace

// One line per layout resource; the kit's other classes add theirs here.
void registerInput() {
  registerViewNib<VQExpressionView>(VQExpressionView::kNibName);
  registerViewNib<VQMoreFunctionView>(VQMoreFunctionView::kNibName);
  registerViewNib<VQInputAccessoryView>(VQInputAccessoryView::kNibName);
  registerViewNib<VQRichTextInputAccessoryView>(VQRichTextInputAccessoryView::kNibName);
  registerViewNib<VQInputTextView>(VQInputTextView::kNibName);
  registerViewNib<VQInputVoiceAnimationView>(VQInputVoiceAnimationView::kNibName);
}
