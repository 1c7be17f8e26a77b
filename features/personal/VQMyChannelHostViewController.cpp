/*
 * Fetches the channel list from design_.channelPath and turns each channel into a paged list
 * screen that is built only when its tag is first selected. viewDidLoad clears the channels and
 * sends the request. Replies reach handleChannels or handleChannelFailure only while the host is
 * alive. design_.placeholderOnFailure chooses between the failed-to-load placeholder and an
 * overlay message. pageWillShow stamps each list with its index.
 */
#include "features/personal/VQMyChannelHostViewController.h"

#include "core/login/VQUserHelper.h"
#include "core/net/VQErrorInfo.h"
#include "core/net/VQNetworking.h"
#include "core/ui/RXEmptyDataView.h"
#include "core/ui/VQProgressHUD.h"
#include "features/personal/VQMyChannelListViewController.h"
#include "platform/ui/Storyboard.h"

namespace {
using Self = VQMyChannelHostViewController;
}

void VQMyChannelHostViewController::viewDidLoad() {
  VQChannelHostViewController::viewDidLoad();
  setTitle(design_.title);
  channelArray_.clear();
  // Raised above the other subviews so a failure placeholder is not hidden beneath them.
  if (emptyDataView()) view()->bringSubviewToFront(emptyDataView().get());
  requestChannelData();
}

void VQMyChannelHostViewController::requestChannelData() {
  showActivityIndicatorViewInView();
  base::Value parameters = base::Value::object();
  // With no token, the parameter is left out.
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  VQNetworking::sharedInstance().POST(
      design_.channelPath, parameters,
      // A host that says its errors in the overlay still says them when it has gone meanwhile (the
      // likes and collections hosts); one that shows a placeholder has nothing left to show.
      [weak = weakThis<Self>(), says = !design_.placeholderOnFailure](const VQNetworking::Task&,
                                                                        const base::Value& reply) {
        // The weak capture keeps a pending request from holding the host alive.
        if (auto self = weak.lock()) {
          self->handleChannels(reply);
        } else if (says && base::intValue(reply, "code") != 200) {
          VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
        }
      },
      [weak = weakThis<Self>(), says = !design_.placeholderOnFailure](const VQNetworking::Task&,
                                                                        const base::Error& error) {
        if (auto self = weak.lock()) {
          self->handleChannelFailure(error);
        } else if (says) {
          VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
        }
      });
}

void VQMyChannelHostViewController::handleChannels(const base::Value& reply) {
  hideActivityIndicatorViewInView();
  if (base::intValue(reply, "code") != 200) {
    if (!design_.placeholderOnFailure) {
      VQProgressHUD::showErrorWithStatus(base::stringValue(reply, "msg"));
    } else if (auto placeholder = emptyDataView()) {
      // No tap action is armed here; one a transport failure armed earlier stays.
      placeholder->showFailedToLoad();
    }
    return;
  }
  // The channels arrive once; a second answer (a retry after a failure) must not add lists twice.
  if (pageCount() > 0) return;
  // Hides a placeholder left from an earlier failure once the retry succeeds.
  if (design_.placeholderOnFailure && emptyDataView()) emptyDataView()->hide();
  // A reply without "data" leaves no channels, and the tag bar is then set up with no titles.
  if (const base::Value* data = base::member(reply, "data")) {
    channelArray_ = base::modelsFromArray<VQChannelModel>(*data);
  }
  addChildControllers();
}

void VQMyChannelHostViewController::handleChannelFailure(const base::Error& error) {
  hideActivityIndicatorViewInView();
  if (!design_.placeholderOnFailure) {
    VQProgressHUD::showErrorWithStatus(VQErrorInfo::errorInfoStatus(error));
    return;
  }
  if (auto placeholder = emptyDataView()) {
    // Tapping the placeholder runs the channel request again.
    placeholder->singleTapRecognizerBlock = bind(&Self::requestChannelData);
    placeholder->showFailedToLoad();
  }
}

void VQMyChannelHostViewController::addChildControllers() {
  std::vector<std::string> titles;
  titles.reserve(channelArray_.size());
  for (const VQChannelModel& channel : channelArray_) titles.push_back(channel.title.value_or(""));
  // The factory runs once per index when a tag is first selected. If the host is gone, or the
  // index is past the channels, it yields no page.
  setPages(titles, guardedOr<Self>(std::shared_ptr<ui::ViewController>(),
                                   [identifier = design_.listIdentifier](Self& self, size_t index)
                                       -> std::shared_ptr<ui::ViewController> {
                                     if (index >= self.channelArray_.size()) return nullptr;
                                     auto list = ui::Storyboard::instantiateAs<VQMyChannelListViewController>(
                                         kListStoryboard, identifier);
                                     // The channel is set before the list's view loads, so the
                                     // list's first request already knows its path and type.
                                     if (list) list->channelModel = self.channelArray_[index];
                                     return list;
                                   }));
}

std::shared_ptr<VQMyChannelListViewController> VQMyChannelHostViewController::listAt(size_t index) const {
  return std::static_pointer_cast<VQMyChannelListViewController>(pageAt(index));
}

void VQMyChannelHostViewController::pageWillShow(ui::ViewController& page, int index) {
  // Every page comes from the factory in addChildControllers, hence the cast.
  static_cast<VQMyChannelListViewController&>(page).index = index;
}
