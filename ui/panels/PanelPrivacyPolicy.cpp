/*
 * Shows a long fixed text in a popup that scrolls and has one closing button. DoInitPanel does the
 * whole layout once: it sizes the body, puts a scroll view inside it, measures the text and
 * stretches the scrolled item to fit. The order matters, as each rectangle is derived from the one
 * set before it. Later showings only move the view back to its start.
 */
#include "ui/panels/PanelPrivacyPolicy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

// The compiler joins these pieces into one string, so a piece that ends in mid-sentence needs its
// trailing space, and only "\n" starts a new line. The markup is nested: the first tag colours the
// whole text and is closed by the very last "[-]", while each heading opens bold, then its colour,
// and closes them in reverse. An edit has to keep these pairs balanced, or the style runs on into
// the following text.
const char* const PanelPrivacyPolicy::TEXT =
    "[CCCCCC]Harbrook takes the privacy of our customers and users seriously.\n"
    "This policy says what Tavors N Skells keeps about you, where it keeps it and who can see it.\n"
    "\n"
    "[b][FFFF55]1. How we protect your information[-][/b]\n"
    "The game needs only a user name and a password to create an account on the account server of "
    "Harbrook. You do not have to give an e-mail address, a real name, a telephone number or any other "
    "personal detail, and the game never asks for one. Without an account the game logs in with a random "
    "identifier made on your device, which tells nothing about you.\n"
    "The account server learns the network address you connect from, as any server does, and uses it "
    "only to slow down repeated wrong passwords; it does not keep it with your account.\n"
    "Your game data (coins, bought weapons, bought texture packs, your nickname, your statistics and the "
    "settings that follow you between devices) is stored with that account as cloud data, so that you "
    "can move it to another device by signing in there. Your own skin and cape pictures, the control "
    "layout and the identifier stay on your device.\n"
    "Harbrook does not sell, rent or share your game data with anyone, and shows you no advertising.\n"
    "When you play online, the rooms service of the region you choose receives what other players in a "
    "room need to see: your nickname, your identifier, your team, your moves and shots, your chat "
    "messages and the pictures of your own skin and cape.\n"
    "Other players in that room receive these too, and they may keep a copy on their own device while "
    "they play.\n"
    "The rooms service keeps them only while the room is open, and forgets them when the room closes.\n"
    "We collect no other personal or non-personal information: no location, no contacts, no advertising "
    "identifier and no usage tracking.\n"
    "The game sends nothing to anyone but the account server and the rooms service.\n"
    "\n"
    "[b][FFFF55]2. Information security[-][/b]\n"
    "Your user name and password are stored on a secured server of Harbrook. The password is never "
    "stored as typed: the server keeps only a salted hash of it, and your device keeps it in the "
    "protected credential store of the system.\n"
    "Repeated wrong passwords make the next try wait, so that nobody can guess them quickly.\n"
    "There is no password-reset mail: keep your password safe, as nobody at Harbrook can read it back to "
    "you.\n"
    "\n"
    "[b][FFFF55]3. Compliance with laws and law enforcement[-][/b]\n"
    "Harbrook cooperates with government and law enforcement officials to enforce and comply with the "
    "law.\n"
    "We may disclose the little we hold about an account (its user name, its cloud data and the rooms it "
    "joined) when we believe in good faith that the law requires it, or to protect the safety of our "
    "users and of the public.\n"
    "\n"
    "[b][FFFF55]4. Changes to our privacy policy[-][/b]\n"
    "We may change this policy from time to time, for example when the game learns something new.\n"
    "The policy shown in the game is always the one in force.\n"
    "If a change ever widens what we keep about you, the game will tell you before it keeps anything "
    "more.\n"
    "\n"
    "[b][FFFF55]5. Contact us[-][/b]\n"
    "Questions about this policy, or a wish to have your account and its cloud data removed, go to the "
    "makers by mail at privacy@harbrook.example.\n"
    "Please write from the game with your user name, so that we can find your account; we answer every "
    "question within thirty days.[-]";

void PanelPrivacyPolicy::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconWarning", "Privacy Policy");
  // Comes before the scroll area is made, because that area takes its size from the body.
  ResizeBodyDimension(CONTENT_HEIGHT);
  _buttonOk = WidgetEx::CreateButton(_bottom->transform(), _depth++, WidgetEx::FullRect(_bottom));
  WidgetEx::CreateButtonIcon(_buttonOk, "IconYes");
  _buttonOk->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
  // The gap on all four sides keeps the text off the body's edges.
  const engine::Rect inner = WidgetEx::ShrinkRect(_body, float(_BORDER_GAP));
  engine::Widget* area = WidgetEx::CreateWidget(_body->transform(), _depth++, inner);
  engine::Transform* view = WidgetEx::CreateScrollView(area);
  _sv = view->sceneObject()->GetComponent<engine::UIScrollView>();
  const engine::Rect full = WidgetEx::FullRect(area);
  // The item starts as large as the visible area; its real height is known only after the text has
  // been measured.
  engine::Widget* item = WidgetEx::CreateScrollViewItem(view, full, view);
  item->SetDepth(_depth);
  _label = WidgetEx::CreateNormalLabel(item->transform(), _depth++, 26, WidgetEx::FullRect(item));
  // Spacing counts towards the printed size, so it is set before the measuring below.
  _label->SetSpacing(2.f, 8.f);
  _label->SetAlignment(engine::UILabel::Alignment::Left);
  // The width stays fixed and the label grows in height with its lines; the top pivot makes that
  // growth go downwards.
  _label->SetOverflow(engine::UILabel::Overflow::ResizeHeight);
  _label->SetPivot(engine::Pivot::Top);
  _label->SetRect(WidgetEx::FullRect(item));
  _label->SetText(TEXT);
  // The drag area follows the text's height, so dragging anywhere on the text scrolls it.
  const float height = std::max(full.height, std::ceil(_label->CalculatePrintedSize(TEXT, full.width).y));
  // The y axis points up, so the lower edge is moved down to keep the top in place. With a view
  // from -200 to 200 and a height of 1251, y becomes -1051 and the top is still 200.
  item->SetRect({full.x, full.y + full.height - height, full.width, height});
  // The label was laid out for the item's first size and has to follow the new one.
  _label->SetRect(WidgetEx::FullRect(item));
  // The collider also dates from the smaller item; without this step, drags on the lower part of
  // the text would miss it.
  WidgetEx::ReCalcCollider(item);
}

void PanelPrivacyPolicy::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  // Each showing begins at the top of the text, not where the last reading stopped.
  if (_sv) _sv->ResetPosition();
}
