/*
 * A bundle sound whose plays are counted and noted in the service journal by file name.
 */
#include "platform/services/AudioPlayer.h"

#include "platform/base/Bundle.h"
#include "platform/services/ServiceJournal.h"

namespace services {

std::shared_ptr<AudioPlayer> AudioPlayer::withResource(const std::string& name, const std::string& type) {
  auto file = base::Bundle::main().pathForResource(name, type);
  // There is no player when the bundle has no file name.type.
  if (!file) return nullptr;
  return std::make_shared<AudioPlayer>(*file);
}

void AudioPlayer::play() {
  ++plays_;
  ServiceJournal::shared().record("Sound.play " + file_.filename().string());
}

}  // namespace services
