#pragma once
// Every key the client keeps in the user-defaults store and every keychain item it touches, in one
// place. Code reads and writes these stores only through these names.

namespace VQUserDefaultsKeys {

// Dictionary: the last remote notification not yet handled; absent: nothing pending.
inline constexpr char kNotificationCache[] = "com.vqzt.kUserDefaults_NotificationCache";
// Integer: whether to unlock by fingerprint (see VQTouchIDChoice); absent reads 0.
inline constexpr char kUseTouchID[] = "com.vqzt.kUserDefaults_UseTouchID";
// Boolean: the remember-password check box at the last successful password login; absent: NO.
inline constexpr char kRememberPassword[] = "com.vqzt.kUserDefaults_rememberPassword";
// Text: the short version whose user agreement was accepted at the last password login.
inline constexpr char kReadAgreementOfLastAppVision[] = "com.vqzt.kUserDefaults_ReadAgreementOfLastAppVision";
// Dictionary of text to text: tab index ("1", "3") -> badge text ("1" to "99").
inline constexpr char kMainTabbarItemBadge[] = "com.vqzt.kUserDefaults_MainTabbarItemBadge";
// Single-precision float: the font-size scale; absent reads 0, which counts as 1.
inline constexpr char kSystemFontSizeScale[] = "com.vqzt.kUserDefault_SystemFontSizeScale";
// Unsigned integer: the short-video autoplay setting plus 1; absent or 0 reads as setting 1.
inline constexpr char kShortVideoAutoplay[] = "com.vq.userDefault.applicationConfig.shortVideoAutoplay";
// Integer: the server edition the user last dismissed or chose in the update alert; absent: 0.
inline constexpr char kApplicationLatestLocationBuild[] = "com.vq.userDefault_ApplicationLatestLocationBuild";
// Text: the address of the launch image saved in Documents/LaunchImageFiles/launchimage.
inline constexpr char kLaunchImageData[] = "com.vqzt.launchInfo.imageData";
// Integer: the launch countdown in seconds; absent reads 0.
inline constexpr char kLaunchTime[] = "com.vqzt.launchInfo.time";

}  // namespace VQUserDefaultsKeys

// The stored values of kUseTouchID: 0 tells "never asked" apart from a choice.
namespace VQTouchIDChoice {
inline constexpr int kNeverAsked = 0;
inline constexpr int kUse = 1;
inline constexpr int kDoNotUse = 2;
}  // namespace VQTouchIDChoice

namespace VQKeychainKeys {

// The credentials of the last successful password login.
inline constexpr char kLastLoginUserService[] = "com.vq.lastLoginUser";
inline constexpr char kUsername[] = "com.vq.userdata.username.key";
inline constexpr char kPassword[] = "com.vq.userdata.password.key";
inline constexpr char kUserIdentifer[] = "com.vq.userdata.userid.key";

// The item older versions kept (service and account both this name); deleted at start-up.
inline constexpr char kDeprecatedUserData[] = "com.vq.userdata";

}  // namespace VQKeychainKeys
