/*
 * Creates three buttons at the right of the root and routes their clicks to screens or to the
 * local player. Activation decides whether the weapons button is there, and the frame update keeps
 * the view button in step with the player. Both screen buttons go through OpenFromHud, which swaps
 * the display for the target panel.
 */
#include "ui/match/HUDHeaderButtons.h"

#include "engine/ui/UIButton.h"
#include "frame/sound/VEAudioPlayer.h"
#include "match/ProjectLocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

namespace {

constexpr float SIZE = 90.f;

engine::UIButton* HeaderButton(engine::Widget* part, int depth, float right, const char* icon) {
  const float w = float(part->width());
  // `right` is the distance from the part's right edge to the button's left edge: steps of 100
  // with a size of 90 leave gaps of 10.
  engine::UIButton* button =
      WidgetEx::CreateButton(part->transform(), depth, {w / 2 - right, -SIZE / 2, SIZE, SIZE},
                             "PanelStyle4Alpha", "PanelStyle44Alpha");
  WidgetEx::CreateButtonIcon(button, icon);
  return button;
}

bool StandsOnHall() {
  const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  return local != nullptr && local->isStandOnHall();
}

}  // namespace

void HUDHeaderButtons::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
  _buttonPlayers = HeaderButton(_root, _depth++, 90, "IconPlayers");
  _buttonAov = HeaderButton(_root, _depth++, 190, "IconView");
  _buttonWeapons = HeaderButton(_root, _depth++, 290, "IconWeaponsSmall");
  _buttonPlayers->onClick.Add([this] { OnButtonPlayers(); });
  _buttonAov->onClick.Add([this] { OnButtonAov(); });
  _buttonWeapons->onClick.Add([this] { OnButtonWeapons(); });
}

void HUDHeaderButtons::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HUDHeaderButtons::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}

void HUDHeaderButtons::OnPanelHUDActivated() {
  // Read only on activation, so a change of place while the display stays up shows at the next
  // one.
  _buttonWeapons->sceneObject()->SetActive(StandsOnHall());
}

void HUDHeaderButtons::OnPanelHUDUpdated() {
  const ProjectLocalPlayer* local = ProjectLocalPlayer::instance();
  const bool canSwitch = local == nullptr || local->canSwitchWeapon();
  // Compared first, so the button is touched only when the state changes.
  if (_buttonAov->isEnabled() != canSwitch) WidgetEx::SetIsEnabled(_buttonAov, canSwitch);
}

void HUDHeaderButtons::OpenFromHud(const char* panel) {
  // A screen that is not registered is not opened: the display stays rather than leaving nothing shown.
  if (PanelsManager::GetUIPanel(panel) == nullptr) return;
  PanelBase* hud = PanelsManager::GetUIPanel(PANEL_HUD);
  PanelsManager::HideUIPanel(PANEL_HUD);
  std::vector<PanelBase*> back;
  // A null entry is kept out of the way back, so without a registered display the list is empty.
  if (hud != nullptr) back.push_back(hud);
  PanelsManager::ShowUIPanel(panel, back);
}

void HUDHeaderButtons::OnButtonPlayers() {
  VEAudioPlayer::PlayUIClick();
  // The place is looked up at the click, not when the button is built.
  OpenFromHud(StandsOnHall() ? PANEL_PLAYERS_HALL : PANEL_PLAYERS_GAME);
}

void HUDHeaderButtons::OnButtonAov() {
  // A disabled button takes no clicks; this guards calls made in code as well.
  if (!_buttonAov->isEnabled()) return;
  VEAudioPlayer::PlayUIClick();
  // The cast also gives null for a null player, and then only the click sounds.
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) local->SwitchAngleOfView();
}

void HUDHeaderButtons::OnButtonWeapons() {
  VEAudioPlayer::PlayUIClick();
  OpenFromHud(PANEL_WEAPONS);
}
