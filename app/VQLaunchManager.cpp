#include "app/VQLaunchManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>

#include "core/login/VQUserHelper.h"
#include "core/net/VQNetworking.h"
#include "core/store/VQUserDefaultsKeys.h"
#include "platform/base/Background.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProcessReset.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/net/RequestOperation.h"
#include "platform/ui/Screen.h"

namespace {

constexpr int64_t kMinimumLaunchTime = 3;

base::UserDefaults& defaults() { return base::UserDefaults::standard(); }

bool modeIs(const std::optional<gfx::Size>& mode, double width, double height) {
  return mode && mode->width == width && mode->height == height;
}

}  // namespace

VQLaunchManager& VQLaunchManager::sharedInstance() {
  static VQLaunchManager* instance = [] {
    auto* made = new VQLaunchManager();  // lives for the process
    base::registerReset(base::ResetStage::Client, [made] {
      made->~VQLaunchManager();
      new (made) VQLaunchManager();
    });
    return made;
  }();
  return *instance;
}

std::string VQLaunchManager::launchImageFolderPath() {
  return (base::Device::documents() / "LaunchImageFiles").string();
}

std::string VQLaunchManager::launchImageFilePath() {
  return (std::filesystem::path(launchImageFolderPath()) / "launchimage").string();
}

void VQLaunchManager::requestLaunchData() {
  base::Value parameters = base::Value::object();
  if (const auto& token = VQUserHelper::sharedInstance().token()) parameters["token"] = *token;
  VQNetworking::sharedInstance().POST("App/Page", parameters,
                                      [](const VQNetworking::Task&, const base::Value& reply) {
                                        VQLaunchManager::sharedInstance().handleLaunchData(reply);
                                      });
}

void VQLaunchManager::handleLaunchData(const base::Value& reply) {
  if (base::intValue(reply, "code") != 200) return;
  // A "data" that is neither a text nor missing says nothing usable about the picture: keep the
  // saved one rather than deleting it.
  const base::Value* data = base::member(reply, "data");
  if (!data || data->is_null()) {
    achieveNetworkImageURLStr(std::nullopt);
  } else if (data->is_string()) {
    achieveNetworkImageURLStr(data->get<std::string>());
  }
  // Likewise a "time" that is neither a number nor a text keeps the stored countdown.
  const base::Value* time = base::member(reply, "time");
  if (!time || time->is_null() || time->is_number() || time->is_string()) {
    achieveLaunchTime(time ? base::intValue(*time) : 0);
  }
}

void VQLaunchManager::achieveNetworkImageURLStr(const std::optional<std::string>& imageURL) {
  const auto saved = defaults().stringForKey(VQUserDefaultsKeys::kLaunchImageData);
  if (imageURL && saved && *imageURL == *saved) return;
  pictureAnswers_.drop();

  if (imageURL && !imageURL->empty()) {
    base::FileSystem::createDirectories(launchImageFolderPath());
    auto operation = net::RequestOperation::GET(*imageURL);
    const std::string url = *imageURL;
    operation->setCompletionBlock(
        pictureAnswers_.whileCurrent([this, url](const std::shared_ptr<net::RequestOperation>&,
                                                 const std::string& bytes) { savePicture(url, bytes); }),
        [](const std::shared_ptr<net::RequestOperation>&, const base::Error&) {});
    operation->start();
    return;
  }

  base::FileSystem::remove(launchImageFilePath());
  defaults().removeObject(VQUserDefaultsKeys::kLaunchImageData);
  defaults().synchronize();
}

namespace {

// The picture in PNG form, written beside the saved one; the path of that file, or none when the
// bytes are not a picture or the write failed. A PNG that decodes is kept as it came; anything else
// is decoded and encoded again, so the saved file is always a PNG.
std::optional<std::string> stagePicture(const std::string& bytes, uint64_t generation) {
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const auto image = gfx::Image::decode(data);
  if (!image) return std::nullopt;
  std::vector<uint8_t> encoded;
  std::string_view png(bytes);
  if (gfx::Image::sniffFormat(data) != gfx::ImageFormat::Png) {
    encoded = image->pngData();
    if (encoded.empty()) return std::nullopt;
    png = std::string_view(reinterpret_cast<const char*>(encoded.data()), encoded.size());
  }
  const std::string staged = VQLaunchManager::launchImageFilePath() + ".new-" + std::to_string(generation);
  if (!base::FileSystem::createDirectories(VQLaunchManager::launchImageFolderPath()) ||
      !base::FileSystem::writeAtomically(staged, png)) {
    return std::nullopt;
  }
  return staged;
}

}  // namespace

// Decoding, encoding and writing a full-screen picture takes tens of milliseconds, so they run in
// the background; only the rename into place and the stored address happen on the main thread, and
// only when no newer answer about the picture came in meanwhile.
void VQLaunchManager::savePicture(const std::string& imageURL, std::string bytes) {
  const base::ReplyScope::Ticket ticket = pictureAnswers_.ticket();
  auto staged = std::make_shared<std::optional<std::string>>();
  base::runInBackground([staged, generation = ticket.generation(), bytes = std::move(bytes)] {
    *staged = stagePicture(bytes, generation);
  },
                        [staged, ticket, imageURL] {
                          if (!*staged) return;
                          if (!ticket.isCurrent() || !base::FileSystem::move(**staged, launchImageFilePath())) {
                            base::FileSystem::remove(**staged);
                            return;
                          }
                          defaults().setString(imageURL, VQUserDefaultsKeys::kLaunchImageData);
                          defaults().synchronize();
                        });
}

namespace {

// Safe on any thread: the path and the name are found on the main thread beforehand.
gfx::ImagePtr decodeLaunchPicture(const std::string& savedPath, const std::string& bundleName) {
  // Only a missing file selects the bundle's picture; a saved file that does not decode shows none.
  if (base::FileSystem::exists(savedPath)) return gfx::Image::fromFile(savedPath);
  return gfx::Image::named(bundleName);
}

}  // namespace

gfx::ImagePtr VQLaunchManager::localSaveImage() const {
  return decodeLaunchPicture(launchImageFilePath(), defaultLaunchImageName());
}

void VQLaunchManager::loadLocalSaveImage(std::function<void(gfx::ImagePtr)> completion) const {
  auto picture = std::make_shared<gfx::ImagePtr>();
  base::runInBackground(
      [picture, path = launchImageFilePath(), name = defaultLaunchImageName()] {
        *picture = decodeLaunchPicture(path, name);
      },
      [picture, completion = std::move(completion)] { completion(std::move(*picture)); });
}

std::string VQLaunchManager::defaultLaunchImageName() {
  const auto mode = ui::Screen::main().currentMode();
  if (modeIs(mode, 640, 960)) return "DefaultLaunch3.5";
  if (modeIs(mode, 640, 1136)) return "DefaultLaunch4";
  if (modeIs(mode, 1242, 2208) || modeIs(mode, 1125, 2001)) return "DefaultLaunch5.5";
  return "DefaultLaunch4.7";
}

void VQLaunchManager::achieveLaunchTime(int64_t seconds) {
  defaults().setInteger(seconds, VQUserDefaultsKeys::kLaunchTime);
  defaults().synchronize();
}

int64_t VQLaunchManager::localSaveLaunchTime() const {
  const int64_t stored = defaults().integerForKey(VQUserDefaultsKeys::kLaunchTime);
  return std::max(stored, kMinimumLaunchTime);
}
