/*
 * Registers the personal centre's list screens with the storyboard registry through a small
 * template that reads each class's storyboard and identifier constants.
 */
#include "features/personal/PersonalRegistration.h"
#include "features/personal/VQDraftsViewController.h"
#include "features/personal/VQFeedbackViewController.h"
#include "features/personal/VQMyCollectionViewController.h"
#include "features/personal/VQMyCommentListViewController.h"
#include "features/personal/VQMyCommentViewController.h"
#include "features/personal/VQMyLikeViewController.h"
#include "features/personal/VQMyNewsRowListViewController.h"
#include "features/personal/VQMyPublishViewController.h"
#include "features/personal/VQMySubscribeViewController.h"
#include "platform/ui/Storyboard.h"

namespace {

// T must declare static kStoryboard and kIdentifier members, or the call fails to compile.
template <class T>
void registerScreen() {
  ui::Storyboard::registerScreen<T>(T::kStoryboard, T::kIdentifier);
}

}  // namespace

// Ten screens: comment, like and collection pages with their list screens, plus publications,
// subscriptions, drafts and feedback.
void registerMyListsScreens() {
  registerScreen<VQMyCommentViewController>();
  registerScreen<VQMyLikeViewController>();
  registerScreen<VQMyCollectionViewController>();
  registerScreen<VQMyCommentListViewController>();
  registerScreen<VQMyLikeListViewController>();
  registerScreen<VQMyCollectionListViewController>();
  registerScreen<VQMyPublishViewController>();
  registerScreen<VQMySubscribeViewController>();
  registerScreen<VQDraftsViewController>();
  registerScreen<VQFeedbackViewController>();
}
