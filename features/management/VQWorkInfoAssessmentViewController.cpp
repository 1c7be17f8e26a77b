/*
 * Sets up the two approval channels as pages of a channel host. viewDidLoad builds each channel's
 * model, makes one list controller per channel from the storyboard, gives it that model, and then
 * hands the lists and their tag titles to setPages.
 */
#include "features/management/VQWorkInfoAssessmentViewController.h"

#include "features/management/VQWorkInfoAssessmentListViewController.h"
#include "platform/ui/Storyboard.h"

using Self = VQWorkInfoAssessmentViewController;

namespace {

// Fills a channel model from four literal fields.
VQChannelModel channel(const char* cId, const char* title, const char* ca, const char* type) {
  VQChannelModel model;
  model.cId = cId;
  model.title = title;
  model.ca = ca;
  model.type = type;
  return model;
}

}  // namespace

void Self::viewDidLoad() {
  VQChannelHostViewController::viewDidLoad();
  // The array is rebuilt from scratch, so loading again adds no duplicates.
  channelArray.clear();
  channelArray.push_back(channel("10", "工作信息审核", "Pending/ActList", "0"));
  channelArray.push_back(channel("11", "党员风采审核", "Pending/PartyList", "1"));

  std::vector<std::shared_ptr<ui::ViewController>> lists;
  std::vector<std::string> titles;
  for (const VQChannelModel& model : channelArray) {
    titles.push_back(model.title.value_or(""));
    auto list = ui::Storyboard::instantiateAs<VQWorkInfoAssessmentListViewController>(
        VQWorkInfoAssessmentListViewController::kStoryboard, VQWorkInfoAssessmentListViewController::kIdentifier);
    // A list that cannot be made from the storyboard is skipped.
    if (!list) continue;
    list->channelModel = model;
    lists.push_back(list);
  }
  setPages(std::move(lists), titles);
}

std::shared_ptr<VQWorkInfoAssessmentListViewController> Self::listAt(size_t index) const {
  // Every page set by viewDidLoad is a list controller, which this cast relies on.
  return std::static_pointer_cast<VQWorkInfoAssessmentListViewController>(pageAt(index));
}
