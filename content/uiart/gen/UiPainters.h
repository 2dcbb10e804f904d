#pragma once

#include "content/uiart/gen/PixelCanvas.h"

// The painters of the interface sprites. Each paints one sprite on a canvas of cells; the argument picks a
// variant (a panel look, a direction, a level). A painter leaves clear the cells it does not use.
class UiPainters {
 public:
  using Paint = void (*)(PixelCanvas&, int);

  // Looks of the framed panels, buttons, tabs and bars (the argument of Panel).
  enum Look : int {
    LIGHT,          // raised light grey button
    LIGHT_PRESSED,  // sunken darker grey
    SLATE,          // raised blue-grey strip or button
    SLATE_PRESSED,
    DARK,       // opaque dark band
    DARK_BODY,  // opaque popup body
    TITLE,      // opaque title strip
    HEADER,     // opaque header band
    RED_BANNER,
    SHADE_35,  // translucent dark fills, by opacity
    SHADE_40,
    SHADE_45,
    SHADE_50,
    SHADE_55,
    SHADE_60,
    SHADE_BUTTON,   // translucent dark, raised
    SHADE_PRESSED,  // translucent light, sunken
    INPUT,          // translucent dark, sunken, for text inputs
    TEAM1,
    TEAM2,
    TEAM1_BRIGHT,
    TEAM2_BRIGHT,
    GROUP_HEADER,
    HIGHLIGHT,   // yellow frame with a clear middle
    CELL_FRAME,  // thin grey frame with a clear middle
    SLOT_EMPTY,
    SLOT_FULL,
    AVATAR,
    TAB,
    TAB_ACTIVE,
    ARROW_TAB_FIRST,
    ARROW_TAB_MIDDLE,
    ARROW_TAB_LAST,  // tabs that overlap like arrows
    ARROW_TAB_FIRST_ACTIVE,
    ARROW_TAB_MIDDLE_ACTIVE,
    ARROW_TAB_LAST_ACTIVE,
    BAR_BACK,
    BAR_FILL,  // bar fill is white so that a tint colours it
    DIVIDER,
    PROGRESS_BACK,
    PROGRESS_FILL,
    COUNTDOWN_BAND,
    PLAIN_WHITE,
    PLAIN_BLACK,
  };
  static void Panel(PixelCanvas& c, int look);

  enum Direction : int { UP, DOWN, LEFT, RIGHT };
  static void TriangleArrow(PixelCanvas& c, int direction);
  static void ChevronArrow(PixelCanvas& c, int direction);
  static void BlockArrow(PixelCanvas& c, int direction);

  static void Plus(PixelCanvas& c, int);
  static void Minus(PixelCanvas& c, int);
  static void Yes(PixelCanvas& c, int);
  static void No(PixelCanvas& c, int);
  static void CheckBox(PixelCanvas& c, int state);  // 0 empty, 1 ticked, 2 crossed out
  static void Radio(PixelCanvas& c, int on);
  static void Coin(PixelCanvas& c, int);
  static void Lock(PixelCanvas& c, int);
  static void Star(PixelCanvas& c, int);
  static void Chat(PixelCanvas& c, int);
  static void Clock(PixelCanvas& c, int);
  static void Eye(PixelCanvas& c, int);
  static void Gear(PixelCanvas& c, int);
  enum People : int { ONE, FRAMED, GROUP, BUST };
  static void Person(PixelCanvas& c, int people);
  static void Exit(PixelCanvas& c, int);
  static void Filter(PixelCanvas& c, int);
  static void Refresh(PixelCanvas& c, int);
  static void Return(PixelCanvas& c, int);
  static void Dice(PixelCanvas& c, int);
  static void Play(PixelCanvas& c, int);
  static void Create(PixelCanvas& c, int);
  static void Gamepad(PixelCanvas& c, int);
  static void GrassBlock(PixelCanvas& c, int);
  static void Warning(PixelCanvas& c, int);
  enum Mode : int { MODE_TEAM, MODE_KNIFE, MODE_FLAG };
  static void GameMode(PixelCanvas& c, int mode);
  static void Shirt(PixelCanvas& c, int);
  static void Cape(PixelCanvas& c, int);
  enum Weapon : int {
    WEAPON_EQUIPPED,
    WEAPON_PISTOL,
    WEAPON_RIFLE,
    WEAPON_HEAVY,
    WEAPON_KNIFE,
    WEAPON_BLANK
  };
  static void WeaponIcon(PixelCanvas& c, int weapon);
  static void Bullets(PixelCanvas& c, int);
  static void Clips(PixelCanvas& c, int);
  enum Stat : int { STAT_KILLS, STAT_DEATHS, STAT_WIN, STAT_NO_WIN };
  static void StatIcon(PixelCanvas& c, int stat);
  static void Signal(PixelCanvas& c, int bars);
  static void Rank(PixelCanvas& c, int rank);
  static void HeadShotIcon(PixelCanvas& c, int);
  static void RevengeIcon(PixelCanvas& c, int);
  static void HeadShotMark(PixelCanvas& c, int);
  enum Tag : int { TAG_TEAM1_MATE, TAG_TEAM1_ENEMY, TAG_TEAM2_MATE, TAG_TEAM2_ENEMY };
  static void TeamTag(PixelCanvas& c, int tag);
  enum Banner : int { BANNER_VICTORY, BANNER_DEFEAT, BANNER_TIE, BANNER_TEAM1, BANNER_TEAM2 };
  static void Banner(PixelCanvas& c, int banner);

  static void Crosshair(PixelCanvas& c, int);
  static void CrosshairArm(PixelCanvas& c, int);
  static void Scope(PixelCanvas& c, int);
  static void DamageSplash(PixelCanvas& c, int);
  static void DamageArrow(PixelCanvas& c, int);
  static void ProgressRing(PixelCanvas& c, int);
  static void Loading(PixelCanvas& c, int frame);
  static constexpr int LOADING_FRAMES = 8;
  enum Health : int { HEALTH_BACK, HEALTH_TRAIL, HEALTH_FRONT };
  static void HealthBar(PixelCanvas& c, int part);

  enum Flag : int { FLAG_EU, FLAG_US, FLAG_SG, FLAG_JP, FLAG_AU };
  static void Flag(PixelCanvas& c, int flag);

  // The pictures of the on-screen touch controls.
  enum Control : int { CONTROL_ATTACK, CONTROL_JUMP, CONTROL_DASH, CONTROL_SNEAK, CONTROL_RELOAD };
  static void PadBase(PixelCanvas& c, int);
  static void PadKnob(PixelCanvas& c, int);
  static void ControlButton(PixelCanvas& c, int control);

  // The loading screen's backgrounds and the soft shadow under the avatar preview.
  enum Scenery : int { SCENERY_MEADOW, SCENERY_DUSK };
  static void Landscape(PixelCanvas& c, int scenery);
  static void Shadow(PixelCanvas& c, int);
};
