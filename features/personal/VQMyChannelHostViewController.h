#pragma once
// The channel host of "我的评论", "我的赞" and "我的收藏": the server's channels as tags above a
// horizontally paging area, one list screen per channel. A channel's list is placed, and asks for
// its first page, only when its tag is first selected.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/VQBaseViewController.h"
#include "features/information/VQChannelModel.h"
#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/ui/ScrollView.h"
#include "widgets/TagBarWidget.h"

class VQMyChannelListViewController;

class VQMyChannelHostViewController : public VQBaseViewController,
                                      public TagBarWidgetProtocol,
                                      public ui::ScrollViewDelegate {
 public:
  static constexpr double kTagBarHeight = 44;
  // Where the channel lists are registered.
  static constexpr const char* kListStoryboard = "Me";

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  // The channel request.
  void requestChannelData();

  const std::vector<VQChannelModel>& channelArray() const { return channelArray_; }
  const std::shared_ptr<TagBarWidget>& tagBar() const { return tagBar_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  // The list of channel i (none before the channels arrived).
  std::shared_ptr<VQMyChannelListViewController> listAt(size_t index) const;

  void handleTagBarWidgetChangeTag(int index, bool forceRefresh) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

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

  // Only lists already shown come and go with the host: one never selected must not load its page
  // because the host reappeared.
  std::vector<std::shared_ptr<ui::ViewController>> childrenForAppearance() const override;

 private:
  void handleChannels(const base::Value& reply);
  void handleChannelFailure(const base::Error& error);
  void addChildControllers();
  void configTagBar();

  const Design design_;
  std::vector<VQChannelModel> channelArray_;
  std::vector<std::shared_ptr<VQMyChannelListViewController>> lists_;
  std::shared_ptr<TagBarWidget> tagBar_;
  std::shared_ptr<ui::ScrollView> scrollView_;
};
