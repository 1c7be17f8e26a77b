#pragma once
// One ratio choice of the crop screen as the caller gives it: free, or width : height.
#include <cstdint>
#include <memory>

class VQImageCropMenuItemModel {
 public:
  static std::shared_ptr<VQImageCropMenuItemModel> make(bool isFreedom, int64_t width = 0, int64_t height = 0) {
    auto model = std::make_shared<VQImageCropMenuItemModel>();
    model->isFreedom = isFreedom;
    model->width = width;
    model->height = height;
    return model;
  }

  bool isFreedom = false;  // no fixed ratio: width and height are not used
  int64_t width = 0;
  int64_t height = 0;
};
