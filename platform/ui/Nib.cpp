/*
 * Maps names to factories that build views, and instantiates them by name. Each returned view and
 * its descendants get awakeFromNib, children before parents. An unknown name is reported on
 * standard error and yields an empty list.
 */
#include "platform/ui/Nib.h"

#include <cstdio>
#include <map>

#include "platform/ui/View.h"

namespace ui {
namespace {

std::map<std::string, Nib::Factory>& registry() {
  static auto* nibs = new std::map<std::string, Nib::Factory>;  // lives for the process
  return *nibs;
}

void awake(View& view) {
  // Walks a copy of the subview list, so an awakeFromNib that changes subviews does not disturb
  // the loop.
  for (auto& sub : std::vector(view.subviews())) awake(*sub);
  view.awakeFromNib();
}

}  // namespace

void Nib::registerNib(const std::string& name, Factory factory) { registry()[name] = std::move(factory); }

bool Nib::exists(const std::string& name) { return registry().count(name) > 0; }

std::vector<std::shared_ptr<View>> Nib::instantiate(const std::string& name) {
  auto it = registry().find(name);
  if (it == registry().end()) {
    std::fprintf(stderr, "ui: no nib named \"%s\" is registered\n", name.c_str());
    return {};
  }
  auto objects = it->second();
  for (auto& object : objects) {
    if (object) awake(*object);
  }
  return objects;
}

}  // namespace ui
