/*
 * Pushes an item's detail screen by segue. The prepare block fills in the item id, the channel's
 * title and the kind, then lets configure add more. It returns false for a screen that does not
 * carry detail properties.
 */
#include "features/personal/VQMyChannelListViewController.h"

#include "core/ui/VQSegues.h"
#include "core/ui/VQActivityDetailProperties.h"

void VQMyChannelListViewController::openDetail(const std::string& newsID, int64_t type,
                                               const std::function<void(VQActivityDetailProperties&)>& configure) {
  // Copied into the block so it does not need the list itself.
  const std::string title = channelModel.title.value_or("");
  VQSegues::vq_showActivityDetailViewControllerWithSegue(
      sharedThis<VQMyChannelListViewController>(), VQSegues::kSeguePush,
      [newsID, type, title, configure](const std::shared_ptr<ui::ViewController>& screen) {
        auto detail = std::dynamic_pointer_cast<VQActivityDetailProperties>(screen);
        if (!detail) return false;
        detail->newsID = newsID;
        detail->titleString = title;
        detail->newsOrActivityType = type;
        if (configure) configure(*detail);
        return true;
      },
      true);
}
