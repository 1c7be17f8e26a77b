#include "tools/lumora/Gallery.h"

#include <algorithm>
#include <cstdio>
#include <typeinfo>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/base/Value.h"
#include "platform/net/Reachability.h"
#include "platform/testing/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tools/lumora/AppHost.h"

namespace lumora_console {

namespace {

// Forgotten screens are swept from the list of made ones every so many new ones.
constexpr size_t kSweepEvery = 64;

base::Value toValue(const GalleryRecorder::ScreenName& name) {
  base::Value value = base::Value::object();
  if (name.registered()) {
    value["storyboard"] = name.storyboard;
    value["identifier"] = name.identifier;
  }
  value["class"] = name.className;
  return value;
}

// The top-most window's screen (a lock screen's window lies over the application's), down through
// what it presents, the selected tab and the navigation's top screen.
std::shared_ptr<ui::ViewController> topScreen() {
  for (const auto& window : testing::Driver::windows()) {
    auto screen = window->rootViewController();
    if (!screen) continue;
    while (screen->presentedViewController()) screen = screen->presentedViewController();
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(screen); tabs && tabs->selectedViewController())
      screen = tabs->selectedViewController();
    if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(screen);
        navigation && navigation->topViewController())
      screen = navigation->topViewController();
    return screen;
  }
  return nullptr;
}

// Whether the screen's view shows in the top screen's window (its view loaded, never loaded here).
bool shows(ui::ViewController& screen, ui::ViewController& top) {
  if (!screen.isViewLoaded() || !top.isViewLoaded()) return false;
  const auto window = screen.view()->window();
  return window && window == top.view()->window() && testing::Driver::isVisible(*screen.view());
}

void addShownChildren(const ui::ViewController& screen, ui::ViewController& top,
                      std::vector<std::shared_ptr<ui::ViewController>>& into) {
  for (const auto& child : screen.childViewControllers()) {
    if (shows(*child, top)) into.push_back(child);
    addShownChildren(*child, top, into);
  }
}

std::string pictureName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%03d.png", number);
  return name;
}

}  // namespace

GalleryRecorder::GalleryRecorder(std::filesystem::path folder, AppHost& app) : folder_(std::move(folder)), app_(app) {}

std::unique_ptr<GalleryRecorder> GalleryRecorder::start(const std::filesystem::path& folder, AppHost& app,
                                                        std::string& error) {
  const auto absolute = std::filesystem::absolute(folder);
  if (!base::FileSystem::createDirectories(absolute)) {
    error = "cannot make the gallery folder " + absolute.string();
    return nullptr;
  }
  // A folder used before holds the pictures of that run, which this one replaces.
  base::FileSystem::remove(absolute / "screens.jsonl");
  base::FileSystem::remove(absolute / "registered.json");
  std::unique_ptr<GalleryRecorder> recorder(new GalleryRecorder(absolute, app));
  ui::Storyboard::setInstantiationObserver(
      [self = recorder.get()](const std::string& storyboard, const std::string& identifier,
                              const std::shared_ptr<ui::ViewController>& screen) {
        self->noteMade(storyboard, identifier, screen);
      });
  return recorder;
}

std::optional<std::string> GalleryRecorder::listRegisteredScreens() {
  base::Value registered = base::Value::array();
  for (const auto& storyboard : ui::Storyboard::names()) {
    for (const auto& identifier : ui::Storyboard::identifiers(storyboard)) {
      registered.push_back({{"storyboard", storyboard}, {"identifier", identifier}});
      auto [entry, isNew] = byIdentifier_.try_emplace(identifier, storyboard);
      if (!isNew) entry->second.reset();
    }
  }
  if (!base::FileSystem::writeAtomically(folder_ / "registered.json", registered.dump(1) + "\n"))
    return "gallery: cannot write into " + folder_.string();
  return std::nullopt;
}

GalleryRecorder::~GalleryRecorder() { ui::Storyboard::setInstantiationObserver({}); }

void GalleryRecorder::noteMade(const std::string& storyboard, const std::string& identifier,
                               const std::shared_ptr<ui::ViewController>& screen) {
  if (++madeSinceSweep_ == kSweepEvery) {
    std::erase_if(made_, [](const auto& made) { return made.second.screen.expired(); });
    madeSinceSweep_ = 0;
  }
  ScreenName name{storyboard, identifier, ui::runtimeClassName(*screen)};
  made_[screen.get()] = {screen, name};
  auto [entry, isNew] = byClass_.try_emplace(std::type_index(typeid(*screen)), name);
  if (!isNew && entry->second && entry->second->key() != name.key()) entry->second.reset();
}

GalleryRecorder::ScreenName GalleryRecorder::nameOf(const ui::ViewController& screen) const {
  if (auto made = made_.find(&screen); made != made_.end() && made->second.screen.lock().get() == &screen)
    return made->second.name;
  if (auto byClass = byClass_.find(std::type_index(typeid(screen))); byClass != byClass_.end() && byClass->second)
    return *byClass->second;
  // Made in code, never by a storyboard: registered under its class's name, the screens' custom.
  const std::string className = ui::runtimeClassName(screen);
  if (auto named = byIdentifier_.find(className); named != byIdentifier_.end() && named->second)
    return {*named->second, className, className};
  return {"", "", className};
}

GalleryRecorder::OnScreen GalleryRecorder::onScreen() const {
  OnScreen shown;
  shown.top = topScreen();
  if (!shown.top) return shown;
  for (auto parent = shown.top->parentViewController(); parent; parent = parent->parentViewController())
    shown.around.push_back(parent);
  addShownChildren(*shown.top, *shown.top, shown.around);
  const auto listed = [&shown](const std::shared_ptr<ui::ViewController>& screen) {
    return screen == shown.top || std::find(shown.around.begin(), shown.around.end(), screen) != shown.around.end();
  };
  for (const auto& [address, made] : made_) {
    auto screen = made.screen.lock();
    if (screen && !listed(screen) && shows(*screen, *shown.top)) shown.around.push_back(screen);
  }
  return shown;
}

std::optional<std::string> GalleryRecorder::look(const CommandRunner::Line& line) {
  // Worth a picture: a screen on top not pictured yet, or a registered one around or inside it.
  const auto isNew = [this](const OnScreen& shown) {
    if (!shown.top) return false;
    if (!pictured_.count(nameOf(*shown.top).key())) return true;
    for (const auto& screen : shown.around) {
      const ScreenName name = nameOf(*screen);
      if (name.registered() && !pictured_.count(name.key())) return true;
    }
    return false;
  };
  // A screen that has not changed is left alone, moving or not: the next command finds it as it
  // would without the gallery.
  if (!isNew(onScreen())) return std::nullopt;
  // The screen as a person sees it once it has loaded, which may have led on to another.
  app_.settle();
  const OnScreen shown = onScreen();
  if (!isNew(shown)) return std::nullopt;

  const std::string picture = pictureName(++pictures_);
  if (auto error = app_.writeShot(folder_ / picture)) return "gallery: " + *error;
  base::Value note = base::Value::object();
  note["picture"] = picture;
  const ScreenName top = nameOf(*shown.top);
  note["screen"] = toValue(top);
  pictured_.insert(top.key());
  note["around"] = base::Value::array();
  for (const auto& screen : shown.around) {
    const ScreenName name = nameOf(*screen);
    note["around"].push_back(toValue(name));
    pictured_.insert(name.key());
  }
  note["source"] = line.source;
  note["line"] = line.number;
  note["command"] = line.text;
  // A screen pictured while the phone's network is off shows its failure, not its content.
  if (!net::Reachability::shared().isNetworkEnabled()) note["offline"] = true;
  if (!base::FileSystem::appendBytes(folder_ / "screens.jsonl", note.dump() + "\n"))
    return "gallery: cannot write into " + folder_.string();
  return std::nullopt;
}

}  // namespace lumora_console
