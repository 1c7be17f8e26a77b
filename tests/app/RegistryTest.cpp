// Every screen the code names and every picture it asks for exists once the application has
// registered its modules. The names are read from the source tree itself, so a new opener, a new
// screen constant or a new picture name is checked without touching this file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppScreens.h"
#include "core/store/VQRealmManager.h"
#include "core/ui/VQMainTabBarViewController.h"
#include "core/ui/VQStudyHomeProperties.h"
#include "features/information/VQInformationViewController.h"
#include "features/information/VQNewsListViewController.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "tests/support/ScreenHarness.h"

namespace {

namespace fs = std::filesystem;

struct SourceFile {
  std::string path;  // relative to the source tree
  std::string text;
};

// The client's code: everything above the platform.
const std::vector<SourceFile>& clientSources() {
  static const std::vector<SourceFile> files = [] {
    std::vector<SourceFile> found;
    const fs::path root = LUMORA_SOURCE_DIR;
    for (const char* dir : {"app", "core", "features", "input", "media", "widgets"}) {
      for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
        const auto extension = entry.path().extension();
        if (extension != ".h" && extension != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        found.push_back({fs::relative(entry.path(), root).string(), text.str()});
      }
    }
    return found;
  }();
  return files;
}

// The text between the parenthesis at `open` and its partner, skipping string literals.
std::string argumentsAt(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return text.substr(open + 1, i - open - 1);
    }
  }
  return {};
}

std::vector<std::string> literalsIn(const std::string& text) {
  static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

// Each call of one of the functions, with the file it is in and its argument text.
std::vector<std::pair<std::string, std::string>> callsOf(const std::regex& function) {
  std::vector<std::pair<std::string, std::string>> calls;
  for (const auto& file : clientSources()) {
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), function), end; it != end; ++it) {
      const size_t open = it->position() + it->length() - 1;
      calls.emplace_back(file.path, argumentsAt(file.text, open));
    }
  }
  return calls;
}

struct ScreenName {
  std::string storyboard;
  std::string identifier;
  std::string className;  // empty where only the name is known
  std::string declaredIn;
};

// The shared names of screens opened across modules, as VQScreenNames spells them.
std::map<std::string, ScreenName> sharedScreenNames() {
  static const std::regex entry(R"re(inline\s+constexpr\s+Name\s+(\w+)\s*\{\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\})re");
  std::map<std::string, ScreenName> names;
  for (const auto& file : clientSources()) {
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), entry), end; it != end; ++it) {
      names[(*it)[1]] = {(*it)[2], (*it)[3], "", file.path};
    }
  }
  return names;
}

// Every class that declares kStoryboard and kIdentifier, with the values they stand for.
std::vector<ScreenName> screenConstants() {
  static const std::regex classHead(R"(\n(?:class|struct)\s+(\w+)\s*(?::[^{;]*)?\{)");
  static const std::regex constant(R"re(static\s+constexpr\s+const\s+char\s*\*\s*(kStoryboard|kIdentifier)\s*=\s*([^;]+);)re");
  static const std::regex shared(R"(VQScreenNames::(\w+)\.(storyboard|identifier))");
  const auto sharedNames = sharedScreenNames();
  std::vector<ScreenName> screens;
  for (const auto& file : clientSources()) {
    std::map<std::string, ScreenName> byClass;
    std::vector<std::pair<size_t, std::string>> heads;
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), classHead), end; it != end; ++it) {
      heads.emplace_back(it->position(), (*it)[1]);
    }
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), constant), end; it != end; ++it) {
      std::string owner;
      for (const auto& [position, name] : heads) {
        if (position < static_cast<size_t>(it->position())) owner = name;
      }
      const std::string value = (*it)[2];
      std::string resolved;
      std::smatch reference;
      if (std::regex_search(value, reference, shared)) {
        const auto found = sharedNames.find(reference[1]);
        if (found == sharedNames.end()) {
          ADD_FAILURE() << file.path << ": " << owner << " refers to the unknown shared name " << reference[1];
          continue;
        }
        resolved = reference[2] == "storyboard" ? found->second.storyboard : found->second.identifier;
      } else if (auto literals = literalsIn(value); literals.size() == 1) {
        resolved = literals[0];
      } else {
        ADD_FAILURE() << file.path << ": cannot read " << owner << "'s " << (*it)[1] << " = " << value;
        continue;
      }
      ScreenName& screen = byClass[owner];
      screen.className = owner;
      screen.declaredIn = file.path;
      ((*it)[1] == "kStoryboard" ? screen.storyboard : screen.identifier) = resolved;
    }
    for (auto& [owner, screen] : byClass) {
      if (!screen.storyboard.empty() && !screen.identifier.empty()) screens.push_back(screen);
    }
  }
  return screens;
}

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { registerAppScreens(); }
};

}  // namespace

// The floor is the number of screen classes in the tree; the scan is held to the registry below,
// so a screen it cannot read is a failure there, not a smaller figure here.
TEST_F(Registry, EveryScreenConstantNamesARegisteredScreenOfItsClass) {
  const auto screens = screenConstants();
  ASSERT_GE(screens.size(), 19u) << "the scan of the sources found too few screens";
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.declaredIn + ": " + screen.storyboard + " / " + screen.identifier);
    auto instance = ui::Storyboard::instantiate(screen.storyboard, screen.identifier);
    ASSERT_TRUE(instance) << "nothing is registered under the name";
    EXPECT_EQ(ui::runtimeClassName(*instance), screen.className);
  }
}

// The other way round: every screen class the application registers (not a stand-in, not the
// navigation wrapper of one) declares its names in the form the scan reads. A screen whose names
// are spelled some other way would otherwise escape the checks above unnoticed.
TEST_F(Registry, EveryRegisteredScreenClassIsFoundByTheScan) {
  std::set<std::string> scanned;
  std::set<std::string> storyboards;
  for (const auto& screen : screenConstants()) {
    scanned.insert(screen.className);
    storyboards.insert(screen.storyboard);
  }
  for (const auto& [constant, name] : sharedScreenNames()) storyboards.insert(name.storyboard);
  size_t registered = 0;
  for (const auto& storyboard : storyboards) {
    for (const auto& identifier : ui::Storyboard::identifiers(storyboard)) {
      auto instance = ui::Storyboard::instantiate(storyboard, identifier);
      if (!instance || dynamic_cast<ui::NavigationController*>(instance.get())) continue;
      const std::string className = ui::runtimeClassName(*instance);
      if (className == "VQPlaceholderViewController") continue;
      ++registered;
      EXPECT_TRUE(scanned.contains(className))
          << storyboard << " / " << identifier << " makes " << className << ", which the scan of the sources missed";
    }
  }
  EXPECT_GE(registered, 19u);
}

TEST_F(Registry, EverySharedScreenNameAndEveryTabResolves) {
  auto names = sharedScreenNames();
  ASSERT_GE(names.size(), 10u);
  for (const auto& [constant, name] : names) {
    SCOPED_TRACE(constant);
    EXPECT_TRUE(ui::Storyboard::instantiate(name.storyboard, name.identifier));
  }
  const base::Value tabs = base::Bundle::main().listNamed(VQMainTabBarViewController::kTabListName);
  ASSERT_TRUE(tabs.is_array());
  for (const auto& tab : tabs) {
    const std::string storyboard = base::stringValue(tab, "storyboard_name");
    const std::string identifier = base::stringValue(tab, "storyboard_id");
    SCOPED_TRACE(storyboard + " / " + identifier);
    EXPECT_TRUE(identifier.empty() ? ui::Storyboard::instantiateInitial(storyboard)
                                   : ui::Storyboard::instantiate(storyboard, identifier));
  }
}

// A screen named by a literal pair could be opened without being registered; openers and
// registrations name screens only through the constants the checks above cover.
TEST_F(Registry, NoScreenIsOpenedOrRegisteredByALiteralName) {
  static const std::regex storyboardCall(R"(Storyboard::(?:instantiate|instantiateAs|exists|registerScreen)\s*(?:<[^>]*>)?\s*\()");
  const auto calls = callsOf(storyboardCall);
  ASSERT_GE(calls.size(), 20u) << "the scan of the sources found too few storyboard calls";
  for (const auto& [path, arguments] : calls) {
    EXPECT_TRUE(literalsIn(arguments).empty()) << path << ": Storyboard call with a literal name: " << arguments;
  }
}

namespace {

// The picture names the code asks for: literals handed to the image helpers (both sides of a
// choice), literals kept in a name that says it holds an image, and literals that the functions
// named ...ImageName return. Names put together at run time (a suffix added) are not seen.
std::map<std::string, std::string> imageNamesInSources() {
  static const std::regex helper(R"((?:Image::named|setImageNamed)\s*\()");
  static const std::regex imageVariable(R"re(\b[\w:]*[iI]mage\w*\s*=\s*"((?:[^"\\]|\\.)*)")re");
  static const std::regex imageNameFunction(R"(\b\w*ImageName\s*\([^;{)]*\)\s*(?:const\s*)?\{)");
  static const std::regex returned(R"(return\s+([^;]*);)");
  std::map<std::string, std::string> names;  // name -> where
  for (const auto& [path, arguments] : callsOf(helper)) {
    if (arguments.find('+') != std::string::npos) continue;
    for (const auto& name : literalsIn(arguments)) names.emplace(name, path);
  }
  // Each pattern only where its fixed part is: the regular expressions are slow on a whole file.
  for (const auto& file : clientSources()) {
    const std::string& text = file.text;
    if (text.find("mage") == std::string::npos) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), imageVariable), end; it != end; ++it) {
      names.emplace((*it)[1], file.path);
    }
    if (text.find("ImageName") == std::string::npos) continue;
    for (std::sregex_iterator it(text.begin(), text.end(), imageNameFunction), end; it != end; ++it) {
      const size_t bodyEnd = text.find("\n}", it->position());
      const std::string body = text.substr(it->position(), bodyEnd - it->position());
      for (std::sregex_iterator r(body.begin(), body.end(), returned), rend; r != rend; ++r) {
        for (const auto& name : literalsIn((*r)[1])) names.emplace(name, file.path);
      }
    }
  }
  names.erase("");  // the empty name asks for no picture
  return names;
}

}  // namespace

TEST(ImageNames, EveryPictureTheCodeAsksForIsInTheResources) {
  auto names = imageNamesInSources();
  ASSERT_GE(names.size(), 50u) << "the scan of the sources found too few picture names";
  const base::Value tabs = base::Bundle::main().listNamed(VQMainTabBarViewController::kTabListName);
  for (const auto& tab : tabs) {
    for (const char* key : {"image", "image_s"}) names.emplace(base::stringValue(tab, key), "the tab list");
  }
  for (const auto& [name, where] : names) {
    const auto image = gfx::Image::named(name);
    EXPECT_TRUE(image && image->size().width > 0 && image->size().height > 0)
        << where << " asks for the picture \"" << name << "\", which is not in resources/images";
  }
}

namespace {

class Openers : public ScreenHarness {
 protected:
  void SetUp() override {
    registerAppScreens();
    VQRealmManager::realmUpdate();
    signIn();
  }
  std::shared_ptr<ui::ViewController> topScreen() const { return navigation->viewControllers().back(); }
};

}  // namespace

// The publish chooser and the news list's header buttons open screens of features that are only
// stand-ins so far; each must still arrive, with what its opener hands over.
TEST_F(Openers, ThePublishChooserPushesTheChosenActivityForm) {
  struct Case {
    int64_t chosen;
    const char* className;
  };
  for (const Case c : {Case{2, "VQPartyBranchActivityIssueViewController"},
                       Case{1, "VQPartyDepartmentActivitiesIssueViewController"}}) {
    SCOPED_TRACE(c.className);
    answer("App/News", {{"code", 200}, {"data", base::Value::array()}, {"publish", base::Value::array()}});
    auto tab = open<VQInformationViewController>(VQInformationViewController::kStoryboard,
                                                 VQInformationViewController::kIdentifier);
    ASSERT_TRUE(tab);
    tab->informationPublishViewDidHidden(*VQInformationPublishView::loadFromNib(), c.chosen);
    settle();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(ui::runtimeClassName(*topScreen()), c.className);
    EXPECT_TRUE(topScreen()->hidesBottomBarWhenPushed());
  }
}

TEST_F(Openers, AHeaderButtonOpensTheStudyMaterialHomeWithItsTile) {
  answer("Study/Channel", {{"code", 200}, {"data", base::Value::array()}});
  auto list = open<VQNewsListViewController>(VQNewsListViewController::kStoryboard,
                                             VQNewsListViewController::kIdentifier, [](VQNewsListViewController& screen) {
                                               screen.model.ca = "Study/Channel";
                                               screen.model.type = "3";
                                             });
  ASSERT_TRUE(list);
  VQInformationHomeButtonModel button;
  button.ca = "Study/Materials";
  button.title = "学习资料";
  list->toStudyDataViewWithModel(button);
  settle();
  ASSERT_EQ(navigation->viewControllers().size(), 2u);
  auto home = std::dynamic_pointer_cast<VQStudyHomeProperties>(topScreen());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->model.ca, "Study/Materials");
  EXPECT_EQ(home->model.title, "学习资料");
  EXPECT_EQ(topScreen()->title(), "学习资料");
  EXPECT_TRUE(driver.hasText("学习资料"));
}
