/*
 * Builds the profile screen with its three tabs and owns the player's saved profile values.
 * DoInitPanel creates the static store first, then the pages and the widgets of the Basic page;
 * DoRefreshBasic later copies the store and the cloud login state into those widgets. It runs on
 * showing, on activating the page and after a successful login, sign-up or import. Edits go the
 * other way through DoStoreNickName, on submit and when the screen is disabled. The store is
 * static, so it can be read without the screen, but its pointers are null before DoCreateStore and
 * after DoDropStore.
 */
#include "ui/panels/PanelProfile.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "frame/cloud/VECloud.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelProfileBasicPage.h"
#include "ui/panels/PanelProfileTab2.h"
#include "ui/panels/PanelProfileTab3.h"
#include "ui/panels/PanelSignBase.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"

using engine::Rect;

namespace {

// One generator serves identities and nicknames, seeded on the first call. Two draws from the
// device are joined, one shifted into the upper 32 bits, so that the seed covers all 64 bits.
std::mt19937_64& Random() {
  static std::mt19937_64 random{[] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }()};
  return random;
}

}  // namespace

void PanelProfile::DoInitPanel() {
  PanelWithPreview::DoInitPanel();
  // The store comes before the widgets, because DoRefreshBasic reads it and does nothing while
  // nickName is null.
  DoCreateStore();
  SetHeaderPanel("Profile", nullptr);
  _basicPage = DoCreateTabPage<PanelProfileBasicPage>(0, 3, "IconP0", "[55FFFF]Basic[-]", 0.78f);
  _skinsPage = DoCreateTabPage<PanelProfileTab2>(1, 3, "IconP1", "[55FFFF]Skins[-]", 0.78f);
  _capesPage = DoCreateTabPage<PanelProfileTab3>(2, 3, "IconP2", "[55FFFF]Capes[-]", 0.78f);
  _basicPage->onActive = [this] { DoRefreshBasic(); };

  // The Basic page.
  engine::Widget* content = _basicPage->rootWidget();
  // Lifts the counter above the page's own depth, so that the widgets created below get higher
  // depths than the page itself.
  _depth = std::max(_depth, _basicPage->depth() + 1);
  const float gap = _BORDER_GAP;
  DoCreateTitle(content, 4.f, "[55FF55]Nick Name:[-]");
  // The last two arguments are distances from the top edge, the lower edge first: 124 and 64 give
  // a strip 60 units high. The right inset leaves a width of 60 as well, so the icon's frame is
  // square and the input can start at gap + 60.
  WidgetEx::CreateSlicedSprite(content->transform(), _depth++, "PanelStyle10",
                               WidgetEx::ShrinkTop(content, gap, content->width() - gap - 60.f, 124.f, 64.f));
  const float inset = _PANEL_BORDER;
  _iconPlayer =
      WidgetEx::CreateTexture(content->transform(), _depth++,
                              WidgetEx::ShrinkTop(content, gap + inset, content->width() - gap - 60.f + inset,
                                                  124.f - inset, 64.f + inset));
  _inputName =
      WidgetEx::CreateInput(content->transform(), _depth,
                            WidgetEx::ShrinkTop(content, gap + 60.f, gap, 124.f, 64.f), "PanelStyle10Alpha");
  // CreateInput was given _depth without advancing it, so its depths are reserved here; otherwise
  // the next widget would share the input's depth.
  _depth += 2;
  _inputName->SetCharacterLimit(NICKNAME_LIMIT);
  _inputName->onSubmit.Add([](const std::string& typed) { DoStoreNickName(typed); });
  WidgetEx::CreateSlicedSprite(content->transform(), _depth++, "PanelStyle35",
                               WidgetEx::ShrinkTop(content, gap, gap, 144.f, 140.f));
  DoCreateTitle(content, 144.f, "[55FF55]Summary:[-]");
  // The rows follow at steps of 42, which is the row height fixed in DoCreateSummaryRow; change
  // both together or rows overlap.
  _labelKills = DoCreateSummaryRow(content, 204.f, "IconS0", "Kills", HexColors::YELLOW);
  _labelBeKills = DoCreateSummaryRow(content, 246.f, "IconS1", "Be Kills", HexColors::RED);
  _labelWins = DoCreateSummaryRow(content, 288.f, "IconS2", "Wins", HexColors::GREEN);
  _labelLoses = DoCreateSummaryRow(content, 330.f, "IconS3", "Loses", HexColors::CYAN);
  WidgetEx::CreateSlicedSprite(content->transform(), _depth++, "PanelStyle35",
                               WidgetEx::ShrinkTop(content, gap, gap, 392.f, 388.f));
  DoCreateTitle(content, 392.f, "[55FF55]Data Sync:[-]");

  // The three sync groups are laid over each other in this one area, from below the title to the
  // bottom of the content. DoRefreshBasic decides which of them is seen.
  engine::Widget* area =
      WidgetEx::CreateWidget(content->transform(), _depth++,
                             WidgetEx::ShrinkTop(content, gap, gap, float(content->height()), 452.f));
  _widgetNoNetwork = DoCreateSyncGroup(area, "[FF5555]Network error. Please check the network.", nullptr);
  _retryButton = DoCreateSyncButton(_widgetNoNetwork, 52.f, "[55FF55]Try to connect again[-]");
  _retryButton->onClick.Add([this] { DoRetryLogin(); });
  _widgetLinked = DoCreateSyncGroup(area, "[FFFF55]Your data is linked to account.", &_labelLinked);
  DoCreateSyncButton(_widgetLinked, 52.f, "[55FF55]Import from [FFFF55]EXISTING[-] account[-]")
      ->onClick.Add([this] { DoImport(); });
  _widgetNotLinked =
      DoCreateSyncGroup(area, "[FFFF55]Your data is synced by [55FF55]THIS DEVICE[-].[-]", nullptr);
  DoCreateSyncButton(_widgetNotLinked, 52.f, "[55FF55]Create [FFFF55]NEW[-] account[-]")->onClick.Add([this] {
    VEAudioPlayer::PlayUIClick();
    // The cast also gives null when no panel was shown, so the handler is attached only to a real
    // sign-up screen. The refresh on success updates the sync group to the new account.
    if (auto* signUp = dynamic_cast<PanelSignBase*>(PanelsManager::ShowUIPanel("PanelSignUp")))
      signUp->onSuccess = [this] { DoRefreshBasic(); };
  });
  DoCreateSyncButton(_widgetNotLinked, 127.f, "[55FF55]Import from [FFFF55]EXISTING[-] account[-]")
      ->onClick.Add([this] { DoImport(); });
}

// Builds a heading in a strip 60 units high that starts top units below the content's upper edge.
// Callers place what follows at top + 60: the title at 4 ends at 64, the one at 144 ends at 204,
// where the first row begins.
engine::UILabel* PanelProfile::DoCreateTitle(engine::Widget* content, float top, const std::string& text) {
  engine::UILabel* label = WidgetEx::CreateNormalBoldLabel(
      content->transform(), _depth++, 30,
      WidgetEx::ShrinkTop(content, _BORDER_GAP, _BORDER_GAP, top + 60.f, top));
  WidgetEx::SetPivotInPlace(label, engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  label->SetText(text);
  return label;
}

// Returns only the value label, since DoRefreshBasic fills in its text later; the icon and the
// caption are fixed and no pointer to them is kept.
engine::UILabel* PanelProfile::DoCreateSummaryRow(engine::Widget* content, float top, const std::string& icon,
                                                  const std::string& caption, std::string_view colour) {
  constexpr float h = 42.f;
  engine::Widget* row = WidgetEx::CreateWidget(
      content->transform(), _depth++, WidgetEx::ShrinkTop(content, _BORDER_GAP, _BORDER_GAP, top + h, top));
  // Positions count from the row's centre, so the left edge is minus half the width. A row 400
  // wide starts at -200, its icon is centred at -179 and its caption starts at -150.
  const float left = -float(row->width()) / 2.f;
  WidgetEx::CreateSimpleSprite(row->transform(), _depth++, icon, 0.84f * h, {left + h / 2.f, 0.f});
  engine::UILabel* name = WidgetEx::CreateNormalLabel(
      row->transform(), _depth++, 24, Rect(left + h + 8.f, -h / 2.f, row->width() - h - 8.f, h));
  WidgetEx::SetPivotInPlace(name, engine::Pivot::Left);
  name->SetAlignment(engine::UILabel::Alignment::Left);
  name->SetText(HexColors::ColorText(caption + ":", HexColors::YELLOW));
  // The value label spans the whole row and is aligned right, so numbers line up at the right edge
  // whatever the caption's length.
  engine::UILabel* value =
      WidgetEx::CreateNormalLabel(row->transform(), _depth++, 24, WidgetEx::FullRect(row));
  WidgetEx::SetPivotInPlace(value, engine::Pivot::Right);
  value->SetAlignment(engine::UILabel::Alignment::Right);
  value->SetColor(HexColors::hexToColor(colour));
  return value;
}

// Creates a group that fills the area, with a message in its top 42 units. The label argument is
// an optional output: null suits a fixed message, while the linked group needs the pointer to
// write the account name later.
engine::Widget* PanelProfile::DoCreateSyncGroup(engine::Widget* area, const std::string& text,
                                                engine::UILabel** label) {
  engine::Widget* group = WidgetEx::CreateWidget(area->transform(), _depth++, WidgetEx::FullRect(area));
  engine::UILabel* made = WidgetEx::CreateNormalLabel(group->transform(), _depth++, 24,
                                                      WidgetEx::ShrinkTop(group, 0.f, 0.f, 42.f, 0.f));
  WidgetEx::SetPivotInPlace(made, engine::Pivot::Left);
  made->SetAlignment(engine::UILabel::Alignment::Left);
  made->SetText(text);
  if (label) *label = made;
  return group;
}

engine::UIButton* PanelProfile::DoCreateSyncButton(engine::Widget* group, float top,
                                                   const std::string& text) {
  // Callers pass 52 or 127, giving buttons at 52 to 116 and 127 to 189. Any other top would also
  // end at 189, so a third position needs its own bottom here.
  const float bottom = top == 52.f ? 116.f : 189.f;
  engine::UIButton* button =
      WidgetEx::CreateButton(group->transform(), _depth, WidgetEx::ShrinkTop(group, 0.f, 0.f, bottom, top));
  _depth += 2;
  engine::UILabel* caption = WidgetEx::CreateButtonLabel(button);
  caption->SetText(text);
  return button;
}

void PanelProfile::DoBeforeShown() {
  PanelWithPreview::DoBeforeShown();
  DoRefreshBasic();
}

// Catches a name that was typed but not submitted. The comparison is with the text last put into
// the input, not with the store, which may have changed since.
void PanelProfile::DoWhenDisable() {
  // Only what the player typed: a value shown before an import must not overwrite the loaded one.
  if (_inputName && _inputName->value() != _shownNickName) DoStoreNickName(_inputName->value());
}

// Leaves the widgets as they are when the store has been dropped. Testing nickName alone is enough
// because DoCreateStore and DoDropStore make and clear the values together.
void PanelProfile::DoRefreshBasic() {
  if (!nickName) return;
  // The saved skin may be gone, so the default is tried next; if that is missing too, the icon is
  // cleared.
  _shownSkin = skinName ? MobSkinsManager::GetSkinFromLocal("Player", skinName->Value()) : nullptr;
  if (!_shownSkin) _shownSkin = MobSkinsManager::GetDefaultSkin("Player");
  _iconPlayer->SetTexture(_shownSkin ? _shownSkin->icon : nullptr);
  // This is the baseline for DoWhenDisable and must be set together with the input's text. If the
  // two drifted apart, a name the player never typed would be stored on leaving.
  _shownNickName = nickName->Value();
  WidgetEx::SetInputValue(_inputName, _shownNickName);
  if (_inputName->label()) _inputName->label()->SetSupportEncoding(false);  // shown as typed
  _labelKills->SetText(std::to_string(kills->Value()));
  _labelBeKills->SetText(std::to_string(beKills->Value()));
  _labelWins->SetText(std::to_string(wins->Value()));
  _labelLoses->SetText(std::to_string(loses->Value()));
  // An empty token counts as offline, just like a missing one. Exactly one group ends up active:
  // offline shows the network message whatever the user name is, online without a user name shows
  // the device sync, and online with one shows the linked account.
  const bool online = VECloud::sessionToken.has_value() && !VECloud::sessionToken->empty();
  const std::string user = VECloud::userName();
  _widgetNoNetwork->sceneObject()->SetActive(!online);
  _widgetNotLinked->sceneObject()->SetActive(online && user.empty());
  _widgetLinked->sceneObject()->SetActive(online && !user.empty());
  if (online && !user.empty())
    _labelLinked->SetText("[FFFF55]Your data is linked to: [55FF55]" + HexColors::EscapeMarkup(user) +
                          "[-].[-]");
}

// Covers the screen until the login callback runs. The callback removes the blocking panel first
// on both outcomes, before it refreshes or shows the error. It captures this, so the screen must
// outlive the request.
void PanelProfile::DoRetryLogin() {
  PanelsManager::ShowUIPanel<PanelBlocking>();  // no time-out: the account service always answers
  VECloud::LogInToCloudWithDevice([this](const std::optional<std::string>& error) {
    PanelsManager::HideUIPanel<PanelBlocking>();
    if (!error) {
      DoRefreshBasic();
    } else {
      VEAudioPlayer::PlayUIError();
      // Escaped so that brackets in the message appear as text and are not read as colour codes.
      PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{HexColors::EscapeMarkup(*error)});
    }
  });
}

// Used by both the linked and the not linked group. Answering yes only opens the sign-in screen;
// the page is refreshed once that screen reports success.
void PanelProfile::DoImport() {
  VEAudioPlayer::PlayUIWarning();
  auto* popup = PanelsManager::ShowUIPanel<PanelPopupYesNo>(
      std::vector<std::string>{"Your local game data will be overrided by cloud. Are you sure?"});
  if (popup)
    popup->OnButtonYes = [this] {
      if (auto* signIn = dynamic_cast<PanelSignBase*>(PanelsManager::ShowUIPanel("PanelSignIn")))
        signIn->onSuccess = [this] { DoRefreshBasic(); };
    };
}

// A saved skin or cape name is checked only when the list of its kind is available. Without a list
// every name would look missing and the player's choice would be replaced.
void PanelProfile::DoCreateStore() {
  // Assigning a new object to a unique_ptr frees the old one only after the new one is built.
  // Dropping first avoids two objects for the same key being alive at once.
  DoDropStore();
  identify = std::make_unique<ConfigStringValue>("ProfileIdentify", NewIdentify(), true);
  nickName = std::make_unique<ConfigStringValue>("ProfileNickName", NewNickName());
  skinName = std::make_unique<ConfigStringValue>("ProfileSkinName", DEFAULT_SKIN, true);
  capeName = std::make_unique<ConfigStringValue>("ProfileCapeName", DEFAULT_CAPE, true);
  // A stored name whose skin is gone (deleted, or a damaged value) falls back to the built-in one.
  if (MobSkinsManager::GetAllLocalSkins("Player") &&
      !MobSkinsManager::GetSkinFromLocal("Player", skinName->Value()))
    skinName->Value(DEFAULT_SKIN);
  // An empty cape name means no cape and is a valid choice, so it is kept; a skin name has no such
  // case.
  if (MobSkinsManager::GetAllLocalSkins("Cape") && !capeName->Value().empty() &&
      !MobSkinsManager::GetSkinFromLocal("Cape", capeName->Value()))
    capeName->Value(DEFAULT_CAPE);
  kills = std::make_unique<ConfigIntValue>("ProfileKills", 0);
  beKills = std::make_unique<ConfigIntValue>("ProfileBeKills", 0);
  wins = std::make_unique<ConfigIntValue>("ProfileWins", 0);
  loses = std::make_unique<ConfigIntValue>("ProfileLoses", 0);
}

// Leaves the pointers null, which DoRefreshBasic, DoStoreNickName and the texture pages test
// before use. A raw pointer taken from the store earlier is dangling after this.
void PanelProfile::DoDropStore() {
  identify.reset();
  nickName.reset();
  skinName.reset();
  capeName.reset();
  kills.reset();
  beKills.reset();
  wins.reset();
  loses.reset();
}

// Two 64-bit halves are drawn separately and printed with zero padding, so the text has 32 digits
// even when a half begins with zeros.
std::string PanelProfile::NewIdentify() {
  std::uniform_int_distribution<uint64_t> bits;
  uint64_t high = bits(Random());
  uint64_t low = bits(Random());
  // A random (version 4, variant 1) GUID.
  high = (high & ~0xF000ull) | 0x4000ull;
  // Sets the two top bits to 10, so digit 17 is 8, 9, a or b; a half starting with f then starts
  // with b. The line above turns a high half ending in cdef into one ending in 4def, which makes
  // digit 13 a 4.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
  // Room for 32 digits and the terminating zero.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return text;
}

// Both ends of the range are included, which matches the four digits of NickNameFor. Two players
// can draw the same number, so the nickname does not identify anyone.
std::string PanelProfile::NewNickName() {
  return NickNameFor(std::uniform_int_distribution<int>(0, 9999)(Random()));
}

// Pads to four digits, so 7 gives "Player 0007". The buffer is large enough for any int: the
// longest text, "Player -2147483648", takes 19 bytes with its terminator.
std::string PanelProfile::NickNameFor(int number) {
  char text[32];
  std::snprintf(text, sizeof text, "Player %04d", number);
  return text;
}

// Returns false and keeps the stored name when the text is empty or no store exists. It changes
// only the store, not the input.
bool PanelProfile::DoStoreNickName(const std::string& typed) {
  if (!nickName || typed.empty()) return false;
  // Cut at the limit in characters, never inside a UTF-8 sequence.
  size_t end = 0;
  // Each pass takes one character: its first byte, then the continuation bytes, whose top two bits
  // are 10. The two bytes C3 A9 form one character, so end grows by 2 and count by 1; 200 plain
  // letters stop at end 128.
  for (int count = 0; end < typed.size() && count < NICKNAME_LIMIT; ++count) {
    ++end;
    while (end < typed.size() && (static_cast<unsigned char>(typed[end]) & 0xC0) == 0x80) ++end;
  }
  nickName->Value(typed.substr(0, end));
  return true;
}
