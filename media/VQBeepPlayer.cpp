/*
 * Resolves a bundle sound once, when the player is made. Each play is counted and the file's name
 * is recorded in the journal.
 */
#include "media/VQBeepPlayer.h"

#include "platform/base/Bundle.h"
#include "platform/services/ServiceJournal.h"

std::shared_ptr<VQBeepPlayer> VQBeepPlayer::withResource(const std::string& name, const std::string& type) {
  auto player = std::make_shared<VQBeepPlayer>();
  player->file_ = base::Bundle::main().pathForResource(name, type);
  return player;
}

bool VQBeepPlayer::play() {
  // A missing file is neither counted nor journalled.
  if (!file_) return false;
  ++plays_;
  services::ServiceJournal::shared().record("Sound.play " + file_->filename().string());
  return true;
}
