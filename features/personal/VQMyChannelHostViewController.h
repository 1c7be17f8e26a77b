#pragma once
// The channel host of "我的评论", "我的赞" and "我的收藏": the server's channels as tags above a
// horizontally paging area, one list screen per channel. A channel's list is placed, and asks for
// its first page, only when its tag is first selected.
#include <memory>
#include <string>
#include <vector>

#include "features/shared/VQChannelModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "widgets/VQChannelHostViewController.h"

class VQMyChannelListViewController;

class VQMyChannelHostViewController : public VQChannelHostViewController {
 public:
  // Where the channel lists are registered.
  static constexpr const char* kListStoryboard = "Me";

  void viewDidLoad() override;

  // The channel request.
  void requestChannelData();

  const std::vector<VQChannelModel>& channelArray() const { return channelArray_; }
  // The list of channel i (none before the channels arrived).
  std::shared_ptr<VQMyChannelListViewController> listAt(size_t index) const;

 protected:
  struct Design {
    const char* title;
    const char* channelPath;
    const char* listIdentifier;  // in the storyboard "Me"
    // A refused or failed channel request shows the failed-to-load placeholder (a transport failure's
    // tap asks again), else an overlay message.
    bool placeholderOnFailure;
  };
  explicit VQMyChannelHostViewController(Design design) : design_(design) {}

  void pageWillShow(ui::ViewController& page, int index) override;

 private:
  void handleChannels(const base::Value& reply);
  void handleChannelFailure(const base::Error& error);
  void addChildControllers();

  const Design design_;
  std::vector<VQChannelModel> channelArray_;
};
