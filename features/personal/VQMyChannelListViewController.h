#pragma once
// One channel's list inside a channel host (my comments, likes or collections): pages of the
// channel's `ca` by "last_id", sending the channel's "type". The host sets `channelModel` before the
// view loads and `index` on each selection.
#include "features/shared/VQChannelModel.h"
#include "features/personal/VQMyPagedListViewController.h"

class VQMyChannelListViewController : public VQMyPagedListViewController {
 public:
  VQChannelModel channelModel;
  int index = 0;

 protected:
  VQMyChannelListViewController() : VQMyPagedListViewController(Paging::LastID, Refusal::FailedToLoad) {}

  std::string requestPath() const override { return channelModel.ca.value_or(""); }
  bool addParameters(base::Value& parameters) const override {
    parameters["type"] = channelModel.type.value_or("");
    return true;
  }
  // Opens the news and activity detail page of an item under the channel's title; `configure` adds
  // the page's status blocks.
  void openDetail(const std::string& newsID, int64_t type,
                  const std::function<void(class VQActivityDetailProperties&)>& configure);
};
