#pragma once
// The launch picture and countdown the server chooses ("App/Page"). After each login the manager
// asks for them; a new picture is downloaded into Documents/LaunchImageFiles/launchimage (always as
// PNG) and its address and the countdown length are kept in the user defaults, so that the next
// launch shows them. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/Value.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"

class VQLaunchManager {
 public:
  // Made on first use and kept for the process.
  static VQLaunchManager& sharedInstance();

  // Sends "App/Page" with the token (left out when there is none). A reply with code 200 refreshes
  // the picture and the countdown; anything else, or a failed request, changes nothing.
  void requestLaunchData();

  // Downloads the picture at the address unless it is the one saved already. The empty address (or
  // none) removes the saved picture, so the bundle's picture shows again.
  void achieveNetworkImageURLStr(const std::optional<std::string>& imageURL);
  // The saved picture; the bundle's launch picture for the screen's display mode only when no file
  // is saved. A saved file that does not decode gives none (the screen shows its white background).
  gfx::ImagePtr localSaveImage() const;
  // The same picture, decoded on a background thread (a full-screen decode takes longer than a
  // frame) and handed to the completion on the main queue; the completion always runs, with none
  // when the saved file, or without one the bundle's picture, does not decode.
  void loadLocalSaveImage(std::function<void(gfx::ImagePtr)> completion) const;
  // The bundle's launch picture name for the main screen's current display mode.
  static std::string defaultLaunchImageName();

  void achieveLaunchTime(int64_t seconds);
  // The stored countdown, at least 3 s (none stored reads 0); no upper bound.
  int64_t localSaveLaunchTime() const;

  static std::string launchImageFolderPath();
  static std::string launchImageFilePath();

 private:
  VQLaunchManager() = default;
  void handleLaunchData(const base::Value& reply);
  void savePicture(const std::string& imageURL, std::string bytes);

  // Dropped by every answer about the picture, so that a picture still downloading or being saved in
  // the background when a newer answer arrives is dropped instead of replacing what it chose.
  base::ReplyScope pictureAnswers_;
};
