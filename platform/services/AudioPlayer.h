#pragma once
// A player of one sound file of the bundle. The simulated phone has no speaker: a play is counted
// and noted in the service journal ("Sound.play MicrophoneTurnOn.mp3"), which is what tests and the
// console look at. A sound that cannot be found gives no player.
#include <filesystem>
#include <memory>
#include <string>

namespace services {

class AudioPlayer {
 public:
  // The player of the bundle resource name.type, or none when there is no such file.
  static std::shared_ptr<AudioPlayer> withResource(const std::string& name, const std::string& type);
  explicit AudioPlayer(std::filesystem::path file) : file_(std::move(file)) {}

  const std::filesystem::path& file() const { return file_; }
  // Plays the sound from its start.
  void play();
  int playCount() const { return plays_; }

 private:
  std::filesystem::path file_;
  int plays_ = 0;
};

}  // namespace services
