/*
 * Picks the screen a search result opens from its kind, then fills that screen in the setup
 * callback each segue helper receives before pushing it. The return value tells the caller whether
 * anything was opened.
 */
#include "features/information/VQInformationSearchOpening.h"

#include "core/ui/VQBranchHomeProperties.h"
#include "core/ui/VQSegues.h"
#include "features/information/VQActivityDetailViewController.h"
#include "features/information/VQWebDetailViewController.h"

namespace VQInformationSearchOpening {

bool openResult(const std::shared_ptr<ui::ViewController>& from, const VQInformationSearchSectionModel& result,
                const std::string& title) {
  using namespace VQSegues;
  // Kinds 1 and 2 share one path, and a non-empty url wins over the id: a result with both opens
  // the web page, and its sID is not passed on.
  switch (result.type) {
    case 1:
    case 2:
      if (!result.url.empty()) {
        vq_showWebDetailViewControllerWithSegue(
            from, kSeguePush,
            [url = result.url](const std::shared_ptr<ui::ViewController>& screen) {
              // If the segue hands over some other kind of screen, the cast fails quietly and
              // nothing is set; the callback still answers true.
              if (auto web = std::dynamic_pointer_cast<VQWebDetailViewController>(screen)) web->urlString = url;
              return true;
            },
            true);
      } else {
        vq_showActivityDetailViewControllerWithSegue(
            from, kSeguePush,
            [id = result.sID, title, type = result.type](const std::shared_ptr<ui::ViewController>& screen) {
              if (auto detail = std::dynamic_pointer_cast<VQActivityDetailViewController>(screen)) {
                // The activity detail page gets three things: the result's id, the caller's title,
                // and the result's kind.
                detail->newsID = id;
                detail->titleString = title;
                detail->newsOrActivityType = type;
              }
              return true;
            },
            true);
      }
      return true;
    case 3:
      vq_showBranchHomeViewControllerWithSegue(
          from, kSeguePush,
          [id = result.sID](const std::shared_ptr<ui::ViewController>& screen) {
            if (auto home = std::dynamic_pointer_cast<VQBranchHomeProperties>(screen)) home->branchID = id;
            return true;
          },
          true);
      return true;
    default:
      return false;
  }
}

}  // namespace VQInformationSearchOpening
