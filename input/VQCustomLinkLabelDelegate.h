#pragma once
// What a custom link label tells its owner of a tap outside its links. Optional.
class VQCustomLinkLabel;

class VQCustomLinkLabelDelegate {
 public:
  virtual ~VQCustomLinkLabelDelegate() = default;
  virtual void onClickLinkLabelOutsideLink(VQCustomLinkLabel& label) {}
};
