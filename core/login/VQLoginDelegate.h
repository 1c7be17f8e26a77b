#pragma once
// How the password login screen reports a successful login (the application delegate adopts it).

class VQLoginViewController;

class VQLoginDelegate {
 public:
  virtual ~VQLoginDelegate() = default;
  virtual void loginSuccess(VQLoginViewController& controller) = 0;
};
