#pragma once
// A short sound of the bundle played on an event (the scanner's "code found"). The simulated phone
// has no speaker: a play is counted and noted in the service journal ("Sound.play qrcode_found.wav"),
// which is what tests and the console look at. A sound file that is missing leaves the player silent.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class VQBeepPlayer {
 public:
  // The player of the bundle resource name.type; silent (but usable) when the file is missing.
  static std::shared_ptr<VQBeepPlayer> withResource(const std::string& name, const std::string& type);

  bool isLoaded() const { return file_.has_value(); }
  // Plays the sound from the start; false when there is nothing to play.
  bool play();
  int playCount() const { return plays_; }

 private:
  std::optional<std::filesystem::path> file_;
  int plays_ = 0;
};
