#pragma once
// The storyboard registry: a (storyboard name, identifier) pair stands for a factory of a screen,
// and each storyboard may name its initial screen. Features register their screens in one explicit
// registration call at start-up; screens instantiate one another through here by name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class ViewController;

class Storyboard {
 public:
  using Factory = std::function<std::shared_ptr<ViewController>()>;

  // Registering the same pair again replaces its factory.
  static void registerScreen(const std::string& storyboard, const std::string& identifier, Factory factory);
  template <typename T>
  static void registerScreen(const std::string& storyboard, const std::string& identifier) {
    registerScreen(storyboard, identifier, [] { return std::make_shared<T>(); });
  }
  static void setInitialScreen(const std::string& storyboard, const std::string& identifier);

  // A new screen, or null (with a message on standard error) when nothing is registered.
  static std::shared_ptr<ViewController> instantiate(const std::string& storyboard, const std::string& identifier);
  static std::shared_ptr<ViewController> instantiateInitial(const std::string& storyboard);
  template <typename T>
  static std::shared_ptr<T> instantiateAs(const std::string& storyboard, const std::string& identifier) {
    return std::dynamic_pointer_cast<T>(instantiate(storyboard, identifier));
  }

  static bool exists(const std::string& storyboard, const std::string& identifier);
  static std::vector<std::string> identifiers(const std::string& storyboard);
  // The storyboards that have screens, by name.
  static std::vector<std::string> names();

  // Told of every screen instantiate() makes, with the pair it was made as (the console's gallery
  // names the screen on top by it). One observer at a time; an empty one removes it.
  using InstantiationObserver = std::function<void(const std::string& storyboard, const std::string& identifier,
                                                   const std::shared_ptr<ViewController>& screen)>;
  static void setInstantiationObserver(InstantiationObserver observer);
};

}  // namespace ui
