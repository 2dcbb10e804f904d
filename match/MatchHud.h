#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

// What the match's players tell the in-match interface, which sits above them. The start-up sets each
// hook; unset, the call is skipped, so the players run headless and in tests without any display.
class MatchHud {
 public:
  // One piece of a media line of the message area: a text (markup allowed; peer names in it are
  // escaped by whoever builds it), a weapon's flat icon, or a sprite of the shared atlas by name.
  struct MediaPiece {
    enum class Kind { Text, WeaponIcon, Sprite };
    Kind kind = Kind::Text;
    std::string text;  // the text or the sprite name
    int weaponId = 0;  // for WeaponIcon
  };
  // The message area's filters.
  enum class Filter { All = 0, Players = 1, System = 2 };

  // The damage arrow toward the attack position, the splash and the hit shake.
  static inline std::function<void(const glm::vec3& attackPosition, bool showSplash, float minSplashAlpha,
                                   bool shake)>
      showDamage;
  // The event icons in the middle of the screen ("IconHeadShot", "IconRevenge").
  static inline std::function<void(const std::vector<std::string>& sprites)> showIndicators;
  // The spawn-protection bar: the fraction left, 0 hides it.
  static inline std::function<void(float fraction)> updateProtectedTime;
  // A chat line under the sender's nickname (the proxy's, never a name inside the text).
  static inline std::function<void(const std::string& senderNickName, const std::string& text)>
      addChatMessage;
  static inline std::function<void(const std::vector<MediaPiece>& pieces, Filter filter)> addMediaMessage;
  // The settings store's "Set_DisableChat".
  static inline std::function<bool()> chatDisabled;

  static void ShowDamage(const glm::vec3& attackPosition, bool showSplash, float minSplashAlpha, bool shake) {
    if (showDamage) showDamage(attackPosition, showSplash, minSplashAlpha, shake);
  }
  static void ShowIndicators(const std::vector<std::string>& sprites) {
    if (showIndicators) showIndicators(sprites);
  }
  static void UpdateProtectedTime(float fraction) {
    if (updateProtectedTime) updateProtectedTime(fraction);
  }
  static void AddChatMessage(const std::string& senderNickName, const std::string& text) {
    if (addChatMessage) addChatMessage(senderNickName, text);
  }
  static void AddMediaMessage(const std::vector<MediaPiece>& pieces, Filter filter) {
    if (addMediaMessage) addMediaMessage(pieces, filter);
  }
  static bool ChatDisabled() { return chatDisabled && chatDisabled(); }

  // For tests: unsets every hook.
  static void Reset() {
    showDamage = {};
    showIndicators = {};
    updateProtectedTime = {};
    addChatMessage = {};
    addMediaMessage = {};
    chatDisabled = {};
  }
};
