#include "media/MediaRegistration.h"

#include "media/VQImageCropViewController.h"
#include "media/VQPlayShortVideoViewController.h"
#include "media/VQShortVideoCaptureController.h"

// One line per layout resource; the kit's other classes add theirs here.
void registerMedia() {
  VQImageCropViewController::registerNib();
  VQPlayShortVideoViewController::registerNib();
  VQShortVideoCaptureController::registerNib();
}
