#pragma once
// The simulated phone's camera: the values its interfaces share.
#include <string>

#include "platform/gfx/Geometry.h"

namespace services {

// The video permission, with the platform's values.
enum class CameraAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

enum class CameraPosition { Unspecified = 0, Back = 1, Front = 2 };

// The platform's names of the machine-readable code types a metadata output reports.
namespace CameraMetadataType {
inline constexpr char UPCE[] = "org.gs1.UPC-E";
inline constexpr char Code39[] = "org.iso.Code39";
inline constexpr char Code39Mod43[] = "org.iso.Code39Mod43";
inline constexpr char EAN13[] = "org.gs1.EAN-13";
inline constexpr char EAN8[] = "org.gs1.EAN-8";
inline constexpr char Code93[] = "com.intermec.Code93";
inline constexpr char Code128[] = "org.iso.Code128";
inline constexpr char PDF417[] = "org.iso.PDF417";
inline constexpr char QRCode[] = "org.iso.QRCode";
inline constexpr char Aztec[] = "org.iso.Aztec";
inline constexpr char Interleaved2of5[] = "org.ansi.Interleaved2of5";
inline constexpr char ITF14[] = "org.gs1.ITF14";
inline constexpr char DataMatrix[] = "org.iso.DataMatrix";
inline constexpr char Codabar[] = "org.iso.Codabar";
inline constexpr char GS1DataBar[] = "org.gs1.GS1DataBar";
}  // namespace CameraMetadataType

// One machine-readable code seen in a frame: its type (a CameraMetadataType name), its text and
// where it lies in the frame's pixels.
struct CameraMetadataObject {
  std::string type;
  std::string stringValue;
  gfx::Rect bounds;
};

}  // namespace services

namespace services {

// How a capture connection turns the picture, with the platform's values (the same numbers as the
// interface orientations they follow).
enum class CameraVideoOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

}  // namespace services
