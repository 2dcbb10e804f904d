/*
 * Shows the agreement text under a header whose confirm button leads on to the server list. The
 * panel is laid out once, and each showing only turns on the lobby blur.
 */
#include "ui/panels/PanelEULA.h"

#include "engine/ui/UILabel.h"
#include "frame/HexColors.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

const char* const PanelEULA::TEXT =
    "You understand that by playing the game, you may encounter dialogue or nickname from other players "
    "that you may find offensive, even after the game has filtered them. You can disable chat messages "
    "in the settings at any time, and you can mute or report a player who offends you. You play the game "
    "at your own risk: the provider of the game is not liable for any dialogue, nickname or other "
    "content that other players create or send.\n"
    "Offensive speech, cheating or harassment in a room can lead to a kick by the moderators of that "
    "room. A player who is reported by other players may be rejected by the game and refused entry to "
    "its rooms, for a time or for good. If you do not accept these terms, go back to the lobby and do "
    "not join any room of the game.";

void PanelEULA::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  // Confirming hides this panel before the server list is shown, and hands this panel over in the
  // list argument. The acceptance is not recorded here.
  SetHeaderPanel("EULA", nullptr, "IconYes", [this] {
    HidePanel();
    PanelsManager::ShowUIPanel("PanelServers", {this});
  });
  // The body is anchored at the bottom and is 768 less the header's height, so it ends where the
  // header begins.
  engine::Widget* body = WidgetEx::CreateWidget(
      _root, _depth++, WidgetEx::ShrinkBottom(_rootWidget, 0, 0, 0, 768.f - _HEADER_HEIGHT));
  WidgetEx::CreateSlicedSprite(body->transform(), _depth++, "PanelStyle3Alpha", WidgetEx::FullRect(body));
  const engine::Rect text = WidgetEx::ShrinkRect(body, float(_BORDER_GAP));
  _label = WidgetEx::CreateNormalLabel(body->transform(), _depth++, 30, text);
  _label->SetSpacing(0.f, 8.f);
  _label->SetColor(HexColors::hexToColor(HexColors::CYAN));
  // A top pivot makes the text start at the upper edge. The rectangle is set again afterwards
  // because it has to be applied with the new pivot.
  _label->SetPivot(engine::Pivot::Top);
  _label->SetRect(text);
  _label->SetText(TEXT);
}

void PanelEULA::DoBeforeShown() {
  PanelLobby::SetLobbyBlur(true);
}
