#pragma once
// How the fingerprint unlock screen reports a successful unlock (the application delegate adopts it).

class VQFingerprintLoginViewController;

class VQFingerprintLoginDelegate {
 public:
  virtual ~VQFingerprintLoginDelegate() = default;
  virtual void fingerprintLoginSuccess(VQFingerprintLoginViewController& controller) = 0;
};
