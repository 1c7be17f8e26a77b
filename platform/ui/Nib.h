#pragma once
// The nib registry: a nib name stands for a factory of top-level views (rows and views that a
// feature lays out in code under the name the documents give). Instantiating makes new objects
// each time and tells each view (and its subviews) awakeFromNib.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;

class Nib {
 public:
  using Factory = std::function<std::vector<std::shared_ptr<View>>()>;

  // Registering a name again replaces its factory.
  static void registerNib(const std::string& name, Factory factory);
  static bool exists(const std::string& name);
  // The top-level objects, or nothing for a name no feature registered.
  static std::vector<std::shared_ptr<View>> instantiate(const std::string& name);

  template <typename T>
  static std::shared_ptr<T> first(const std::string& name) {
    auto objects = instantiate(name);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
  }
  template <typename T>
  static std::shared_ptr<T> last(const std::string& name) {
    auto objects = instantiate(name);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.back());
  }
};

}  // namespace ui
