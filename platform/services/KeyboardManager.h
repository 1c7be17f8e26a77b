#pragma once
// The keyboard manager that keeps the edited field visible above the keyboard. The client only
// switches its automatic toolbar (previous / next / done above the keyboard) and sets, per field,
// the distance to keep between the field and the keyboard; screens that move fields read them here.
#include <functional>
#include <map>
#include <memory>

namespace ui {
class View;
}

namespace services {

class KeyboardManager {
 public:
  static constexpr double kDefaultKeyboardDistance = 10;  // points

  static KeyboardManager& shared();

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void setEnableAutoToolbar(bool on) { enableAutoToolbar_ = on; }
  bool enableAutoToolbar() const { return enableAutoToolbar_; }

  // Distance for fields that set none of their own.
  void setKeyboardDistanceFromTextField(double points) { defaultDistance_ = points; }
  double keyboardDistanceFromTextField() const { return defaultDistance_; }

  // A field's own distance; held weakly, so a field that goes away takes its entry with it.
  void setKeyboardDistance(const std::shared_ptr<const ui::View>& field, double points);
  // The field's own distance, else the default one.
  double keyboardDistance(const std::shared_ptr<const ui::View>& field) const;

 private:
  KeyboardManager() = default;

  bool enabled_ = true;
  bool enableAutoToolbar_ = true;
  double defaultDistance_ = kDefaultKeyboardDistance;
  std::map<std::weak_ptr<const ui::View>, double, std::owner_less<std::weak_ptr<const ui::View>>> distances_;
};

}  // namespace services
