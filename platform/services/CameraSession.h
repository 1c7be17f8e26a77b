#pragma once
// A capture session: camera inputs to outputs. While it runs, every frame the camera sees (a picture
// given through Camera) is shown to its preview and read by its metadata outputs.
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/services/CameraTypes.h"

namespace services {

class CameraDeviceInput;
class CameraMetadataOutput;

class CameraSession : public std::enable_shared_from_this<CameraSession> {
 public:
  ~CameraSession();

  // One input per camera; false when the input is missing or its camera is already attached.
  bool canAddInput(const std::shared_ptr<CameraDeviceInput>& input) const;
  bool addInput(const std::shared_ptr<CameraDeviceInput>& input);
  void removeInput(const std::shared_ptr<CameraDeviceInput>& input);
  const std::vector<std::shared_ptr<CameraDeviceInput>>& inputs() const { return inputs_; }

  bool addOutput(const std::shared_ptr<CameraMetadataOutput>& output);
  const std::vector<std::shared_ptr<CameraMetadataOutput>>& outputs() const { return outputs_; }
  bool hasOutput(const CameraMetadataOutput* output) const;

  // Changes between the two calls take effect together; counted so a test can see them grouped.
  void beginConfiguration() { ++configuring_; }
  void commitConfiguration();
  int committedConfigurations() const { return committed_; }

  void startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }

  // The last frame shown while running (the preview's picture), and who wants to hear of new ones
  // (the preview layer). Called on the main thread.
  const gfx::ImagePtr& currentFrame() const { return currentFrame_; }
  void setFrameObserver(std::function<void(const gfx::ImagePtr&)> observer) { frameObserver_ = std::move(observer); }

  // From Camera: a frame and the codes read in it. Without a camera input nothing is captured.
  void frameArrived(const gfx::ImagePtr& frame, const std::vector<CameraMetadataObject>& codes);

 private:
  std::vector<std::shared_ptr<CameraDeviceInput>> inputs_;
  std::vector<std::shared_ptr<CameraMetadataOutput>> outputs_;
  int configuring_ = 0;
  int committed_ = 0;
  bool running_ = false;
  gfx::ImagePtr currentFrame_;
  std::function<void(const gfx::ImagePtr&)> frameObserver_;
};

}  // namespace services
