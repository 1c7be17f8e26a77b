#pragma once
// What the more-function panel reports: taps on its photo tile and its camera tile. Both optional.
class VQMoreFunctionViewDelegate {
 public:
  virtual ~VQMoreFunctionViewDelegate() = default;
  // The first tile, "照片".
  virtual void moreFunctionViewPhotoAlbumBtnClick() {}
  // The second tile, "拍摄".
  virtual void moreFunctionViewTakePhotosBtnClick() {}
};
