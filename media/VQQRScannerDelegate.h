#pragma once
// Optional observer of the QR scanner: told of a code read and of a cancel. Both methods are
// optional; the defaults do nothing.
#include <string>

class VQQRScannerViewController;

class VQQRScannerDelegate {
 public:
  virtual ~VQQRScannerDelegate() = default;
  virtual void reader(VQQRScannerViewController& reader, const std::string& didScanResult) {}
  virtual void readerDidCancel(VQQRScannerViewController& reader) {}
};
