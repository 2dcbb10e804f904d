/*
 * Holds the constant tables that say which interface art exists, and hands them out without
 * copying. A row ties a name or path to a size, a cell size, a painter and the variant passed to
 * that painter; UiAtlasGenerator walks the rows and calls the painter through its function
 * pointer. Row order matters for the atlas: it is the order of the list in Atlas.json, and it
 * decides which of two equally tall sprites is packed first. So moving a row can move sprites
 * within the image, and image and list have to be generated together.
 */
#include "content/uiart/gen/UiSprites.h"

namespace {

using P = UiPainters;
// SpriteKind is a scoped enum, so these two short names spare each row the prefix. Simple rows go
// with NONE as their borders.
constexpr SpriteKind SIMPLE = SpriteKind::SIMPLE;
// Rows of this kind carry real borders. The generator writes kind and borders to the list just as
// they stand here, so the two have to be kept in step by hand.
constexpr SpriteKind SLICED = SpriteKind::SLICED;
// Empty braces take the defaults of SpriteBorders, which are 0 on all four sides. Simple sprites
// still have to name it, because the rows are filled by position and the painter comes right after
// the borders.
constexpr SpriteBorders NONE{};
// 6 pixels are 3 cells at cell size 2. A 32 x 32 sprite so keeps a 3-cell rim and stretches the 20
// x 20 pixels (10 x 10 cells) in the middle; the 32 x 24 one stretches 20 x 12. Opposite borders
// must add up to less than the sprite's size to leave a middle at all, which is why the smaller
// sprites give their own: the 8 x 8 squares use 2 and keep 4, while 6 + 6 would already be more
// than 8.
constexpr SpriteBorders FRAME{6, 6, 6, 6};
// The order is left, right, bottom, top, so the 44 belongs to the right side, where the next tab
// follows. Of the 128 pixels, columns 6 to 83 stretch (78 pixels), and the last 44 (22 cells at
// cell size 2) keep their shape whatever the tab's width. The active look uses the same size and
// borders as the plain one, so switching between them does not shift the slices.
constexpr SpriteBorders TAB_FIRST{6, 44, 6, 6};
// Has a neighbour on both sides, so both ends are fixed: 44 + 44 = 88 pixels, which leaves 40 to
// stretch. Drawn 200 pixels wide, the ends stay at 44 each and the middle grows from 40 to 112.
constexpr SpriteBorders TAB_MIDDLE{44, 44, 6, 6};
// TAB_FIRST mirrored: the wide fixed part is on the left, and columns 44 to 121 stretch.
constexpr SpriteBorders TAB_LAST{44, 6, 6, 6};

// Every sprite of the interface atlas, in the order they are packed. Names are the keys the screens use.
constexpr UiSprite SPRITES[] = {
    // Panels, buttons, tabs and bars (sliced).
    {"PanelStyle3", 32, 32, 2, SLICED, FRAME, P::Panel, P::DARK},
    {"PanelStyle3Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_55},
    {"PanelStyle4", 32, 32, 2, SLICED, FRAME, P::Panel, P::LIGHT},
    {"PanelStyle4Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_BUTTON},
    {"PanelStyle6", 32, 32, 2, SLICED, FRAME, P::Panel, P::TITLE},
    {"PanelStyle7", 32, 32, 2, SLICED, FRAME, P::Panel, P::SLATE},
    {"PanelStyle7Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_BUTTON},
    {"PanelStyle8", 32, 32, 2, SLICED, FRAME, P::Panel, P::SLATE_PRESSED},
    {"PanelStyle8Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_PRESSED},
    {"PanelStyle9", 32, 32, 2, SLICED, FRAME, P::Panel, P::RED_BANNER},
    {"PanelStyle10", 32, 32, 2, SLICED, FRAME, P::Panel, P::LIGHT_PRESSED},
    {"PanelStyle10Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::INPUT},
    {"PanelStyle13Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_PRESSED},
    {"PanelStyle16", 32, 32, 2, SLICED, FRAME, P::Panel, P::DARK_BODY},
    {"PanelStyle16Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_50},
    {"PanelStyle19", 128, 72, 2, SLICED, TAB_FIRST, P::Panel, P::ARROW_TAB_FIRST},
    {"PanelStyle19Actived", 128, 72, 2, SLICED, TAB_FIRST, P::Panel, P::ARROW_TAB_FIRST_ACTIVE},
    {"PanelStyle20", 128, 72, 2, SLICED, TAB_MIDDLE, P::Panel, P::ARROW_TAB_MIDDLE},
    {"PanelStyle20Actived", 128, 72, 2, SLICED, TAB_MIDDLE, P::Panel, P::ARROW_TAB_MIDDLE_ACTIVE},
    {"PanelStyle21", 128, 72, 2, SLICED, TAB_LAST, P::Panel, P::ARROW_TAB_LAST},
    {"PanelStyle21Actived", 128, 72, 2, SLICED, TAB_LAST, P::Panel, P::ARROW_TAB_LAST_ACTIVE},
    {"PanelStyle23", 32, 32, 2, SLICED, FRAME, P::Panel, P::HIGHLIGHT},
    {"PanelStyle26", 32, 32, 2, SLICED, FRAME, P::Panel, P::BAR_BACK},
    {"PanelStyle27Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_40},
    {"PanelStyle28Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_55},
    {"PanelStyle29", 32, 32, 2, SLICED, FRAME, P::Panel, P::TAB_ACTIVE},
    {"PanelStyle30", 32, 32, 2, SLICED, FRAME, P::Panel, P::TAB},
    {"PanelStyle31Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::GROUP_HEADER},
    {"PanelStyle32", 32, 32, 2, SLICED, FRAME, P::Panel, P::AVATAR},
    {"PanelStyle33Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_50},
    {"PanelStyle34Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_50},
    {"PanelStyle35", 16, 4, 2, SLICED, {2, 2, 1, 1}, P::Panel, P::DIVIDER},
    {"PanelStyle36", 32, 32, 2, SLICED, FRAME, P::Panel, P::CELL_FRAME},
    {"PanelStyle37", 32, 32, 2, SLICED, FRAME, P::Panel, P::SLOT_EMPTY},
    {"PanelStyle38", 32, 32, 2, SLICED, FRAME, P::Panel, P::SLOT_FULL},
    {"PanelStyle39Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM2},
    {"PanelStyle40Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM1},
    {"PanelStyle41Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_45},
    {"PanelStyle44Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_PRESSED},
    {"PanelStyle46Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM1_BRIGHT},
    {"PanelStyle46Alpha2", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM1},
    {"PanelStyle47Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM2_BRIGHT},
    {"PanelStyle47Alpha2", 32, 32, 2, SLICED, FRAME, P::Panel, P::TEAM2},
    {"PanelStyle49Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::SHADE_35},
    {"PanelStyle50Alpha", 32, 32, 2, SLICED, FRAME, P::Panel, P::COUNTDOWN_BAND},
    {"PanelHeader", 32, 32, 2, SLICED, FRAME, P::Panel, P::HEADER},
    {"PGStyle1", 16, 16, 2, SLICED, {4, 4, 4, 4}, P::Panel, P::BAR_FILL},
    {"ProgressStyle1Bg", 32, 24, 2, SLICED, FRAME, P::Panel, P::PROGRESS_BACK},
    {"ProgressStyle1Fg", 24, 16, 2, SLICED, {4, 4, 4, 4}, P::Panel, P::PROGRESS_FILL},
    {"SquarWhite", 8, 8, 1, SLICED, {2, 2, 2, 2}, P::Panel, P::PLAIN_WHITE},
    {"SquarBlack", 8, 8, 1, SLICED, {2, 2, 2, 2}, P::Panel, P::PLAIN_BLACK},

    // Marks and small controls.
    {"IconYes", 64, 64, 4, SIMPLE, NONE, P::Yes, 0},
    {"IconNo", 64, 64, 4, SIMPLE, NONE, P::No, 0},
    {"IconAdd", 64, 64, 4, SIMPLE, NONE, P::Plus, 0},
    {"IconDel", 64, 64, 4, SIMPLE, NONE, P::Minus, 0},
    {"CheckBoxOff", 56, 56, 4, SIMPLE, NONE, P::CheckBox, 0},
    {"IconEnabled", 56, 56, 4, SIMPLE, NONE, P::CheckBox, 1},
    {"IconDisabled", 56, 56, 4, SIMPLE, NONE, P::CheckBox, 2},
    {"RadioOn", 48, 48, 3, SIMPLE, NONE, P::Radio, 1},
    {"RadioOff", 48, 48, 3, SIMPLE, NONE, P::Radio, 0},
    {"IconArrowStyle1Up", 48, 48, 3, SIMPLE, NONE, P::TriangleArrow, P::UP},
    {"IconArrowStyle1Down", 48, 48, 3, SIMPLE, NONE, P::TriangleArrow, P::DOWN},
    {"IconArrowStyle2Left", 48, 48, 3, SIMPLE, NONE, P::ChevronArrow, P::LEFT},
    {"IconArrowStyle2Right", 48, 48, 3, SIMPLE, NONE, P::ChevronArrow, P::RIGHT},
    {"IconPrev", 64, 64, 4, SIMPLE, NONE, P::BlockArrow, P::LEFT},
    {"IconNext", 64, 64, 4, SIMPLE, NONE, P::BlockArrow, P::RIGHT},
    {"IconStar", 24, 24, 2, SIMPLE, NONE, P::Star, 0},
    {"IconCoins", 40, 38, 2, SIMPLE, NONE, P::Coin, 0},

    // Screen and button icons.
    {"IconLock", 64, 64, 4, SIMPLE, NONE, P::Lock, 0},
    {"IconChat", 64, 64, 4, SIMPLE, NONE, P::Chat, 0},
    {"IconTime", 64, 64, 4, SIMPLE, NONE, P::Clock, 0},
    {"IconView", 64, 64, 4, SIMPLE, NONE, P::Eye, 0},
    {"IconSettings", 64, 64, 4, SIMPLE, NONE, P::Gear, 0},
    {"IconPlayer", 64, 64, 4, SIMPLE, NONE, P::Person, P::ONE},
    {"IconPlayers", 64, 64, 4, SIMPLE, NONE, P::Person, P::GROUP},
    {"IconProfile", 64, 64, 4, SIMPLE, NONE, P::Person, P::FRAMED},
    {"IconP0", 64, 64, 4, SIMPLE, NONE, P::Person, P::BUST},
    {"IconP1", 64, 64, 4, SIMPLE, NONE, P::Shirt, 0},
    {"IconP2", 64, 64, 4, SIMPLE, NONE, P::Cape, 0},
    {"IconExit", 64, 64, 4, SIMPLE, NONE, P::Exit, 0},
    {"IconFilter", 64, 64, 4, SIMPLE, NONE, P::Filter, 0},
    {"IconRefresh", 64, 64, 4, SIMPLE, NONE, P::Refresh, 0},
    {"IconReturn", 64, 64, 4, SIMPLE, NONE, P::Return, 0},
    {"IconRandom", 64, 64, 4, SIMPLE, NONE, P::Dice, 0},
    {"IconConnect", 64, 64, 4, SIMPLE, NONE, P::Play, 0},
    {"IconCreate", 64, 64, 4, SIMPLE, NONE, P::Create, 0},
    {"IconControl", 64, 64, 4, SIMPLE, NONE, P::Gamepad, 0},
    {"IconTexturePack", 64, 64, 4, SIMPLE, NONE, P::GrassBlock, 0},
    {"IconWarning", 64, 64, 4, SIMPLE, NONE, P::Warning, 0},
    {"IconMode1", 64, 64, 4, SIMPLE, NONE, P::GameMode, P::MODE_TEAM},
    {"IconMode2", 64, 64, 4, SIMPLE, NONE, P::GameMode, P::MODE_KNIFE},
    {"IconMode3", 64, 64, 4, SIMPLE, NONE, P::GameMode, P::MODE_FLAG},
    {"IconMode1Small", 32, 32, 2, SIMPLE, NONE, P::GameMode, P::MODE_TEAM},
    {"IconMode2Small", 32, 32, 2, SIMPLE, NONE, P::GameMode, P::MODE_KNIFE},
    {"IconMode3Small", 32, 32, 2, SIMPLE, NONE, P::GameMode, P::MODE_FLAG},

    // Weapons and ammunition.
    {"IconWeapons", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_RIFLE},
    {"IconWeaponsSmall", 48, 48, 3, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_RIFLE},
    {"IconWeapons0", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_EQUIPPED},
    {"IconWeapons1", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_PISTOL},
    {"IconWeapons2", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_RIFLE},
    {"IconWeapons3", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_KNIFE},
    {"IconWeapons4", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_HEAVY},
    {"IconWeaponBlank", 64, 64, 4, SIMPLE, NONE, P::WeaponIcon, P::WEAPON_BLANK},
    {"IconBullets", 36, 18, 3, SIMPLE, NONE, P::Bullets, 0},
    {"IconClips", 36, 30, 3, SIMPLE, NONE, P::Clips, 0},

    // Scores, ranks and connection quality.
    {"IconS0", 48, 48, 3, SIMPLE, NONE, P::StatIcon, P::STAT_KILLS},
    {"IconS1", 48, 48, 3, SIMPLE, NONE, P::StatIcon, P::STAT_DEATHS},
    {"IconS2", 48, 48, 3, SIMPLE, NONE, P::StatIcon, P::STAT_WIN},
    {"IconS3", 48, 48, 3, SIMPLE, NONE, P::StatIcon, P::STAT_NO_WIN},
    {"IconSign0", 72, 60, 4, SIMPLE, NONE, P::Signal, 0},
    {"IconSign1", 72, 60, 4, SIMPLE, NONE, P::Signal, 1},
    {"IconSign2", 72, 60, 4, SIMPLE, NONE, P::Signal, 2},
    {"IconSign3", 72, 60, 4, SIMPLE, NONE, P::Signal, 3},
    {"IconSign4", 72, 60, 4, SIMPLE, NONE, P::Signal, 4},
    {"IconSign5", 72, 60, 4, SIMPLE, NONE, P::Signal, 5},
    {"IconRank1", 48, 48, 3, SIMPLE, NONE, P::Rank, 1},
    {"IconRank2", 48, 48, 3, SIMPLE, NONE, P::Rank, 2},
    {"IconRank3", 48, 48, 3, SIMPLE, NONE, P::Rank, 3},

    // Teams, kills and match results.
    {"IconTavor", 32, 32, 2, SIMPLE, NONE, P::TeamTag, P::TAG_TEAM1_MATE},
    {"IconTavor2", 32, 32, 2, SIMPLE, NONE, P::TeamTag, P::TAG_TEAM1_ENEMY},
    {"IconSkell2", 32, 32, 2, SIMPLE, NONE, P::TeamTag, P::TAG_TEAM2_MATE},
    {"IconSkell", 32, 32, 2, SIMPLE, NONE, P::TeamTag, P::TAG_TEAM2_ENEMY},
    {"IconTeamTavors", 440, 104, 4, SIMPLE, NONE, P::Banner, P::BANNER_TEAM1},
    {"IconTeamSkells", 440, 104, 4, SIMPLE, NONE, P::Banner, P::BANNER_TEAM2},
    {"IconVictory", 440, 104, 4, SIMPLE, NONE, P::Banner, P::BANNER_VICTORY},
    {"IconDefeat", 440, 104, 4, SIMPLE, NONE, P::Banner, P::BANNER_DEFEAT},
    {"IconTie", 440, 104, 4, SIMPLE, NONE, P::Banner, P::BANNER_TIE},
    {"IconHeadShot", 96, 96, 4, SIMPLE, NONE, P::HeadShotIcon, 0},
    {"IconRevenge", 96, 96, 4, SIMPLE, NONE, P::RevengeIcon, 0},
    {"HeadShot", 108, 58, 2, SIMPLE, NONE, P::HeadShotMark, 0},

    // Head-up display.
    {"HUDCross", 40, 40, 2, SIMPLE, NONE, P::Crosshair, 0},
    {"ChStyle1", 20, 20, 2, SIMPLE, NONE, P::CrosshairArm, 0},
    {"IconProgress2", 80, 80, 2, SIMPLE, NONE, P::ProgressRing, 0},
    {"ChScope", 256, 256, 2, SIMPLE, NONE, P::Scope, 0},
    {"Scope", 256, 256, 2, SIMPLE, NONE, P::Scope, 1},  // the sniper rifle's, with range marks
    {"DamageSplash", 128, 72, 1, SIMPLE, NONE, P::DamageSplash, 0},
    {"DamageArrow", 48, 32, 2, SIMPLE, NONE, P::DamageArrow, 0},
    {"HealthBackground", 306, 33, 3, SIMPLE, NONE, P::HealthBar, P::HEALTH_BACK},
    {"HealthMidground", 306, 33, 3, SIMPLE, NONE, P::HealthBar, P::HEALTH_TRAIL},
    {"HealthForeground", 306, 33, 3, SIMPLE, NONE, P::HealthBar, P::HEALTH_FRONT},

    // The blocking overlay's spinner, frame by frame.
    {"LoadingStyle200", 48, 48, 3, SIMPLE, NONE, P::Loading, 0},
    {"LoadingStyle201", 48, 48, 3, SIMPLE, NONE, P::Loading, 1},
    {"LoadingStyle202", 48, 48, 3, SIMPLE, NONE, P::Loading, 2},
    {"LoadingStyle203", 48, 48, 3, SIMPLE, NONE, P::Loading, 3},
    {"LoadingStyle204", 48, 48, 3, SIMPLE, NONE, P::Loading, 4},
    {"LoadingStyle205", 48, 48, 3, SIMPLE, NONE, P::Loading, 5},
    {"LoadingStyle206", 48, 48, 3, SIMPLE, NONE, P::Loading, 6},
    {"LoadingStyle207", 48, 48, 3, SIMPLE, NONE, P::Loading, 7},

    // Region flags of the server list.
    {"FlagEU", 96, 72, 3, SIMPLE, NONE, P::Flag, P::FLAG_EU},
    {"FlagUS", 96, 72, 3, SIMPLE, NONE, P::Flag, P::FLAG_US},
    {"FlagSG", 96, 72, 3, SIMPLE, NONE, P::Flag, P::FLAG_SG},
    {"FlagJP", 96, 72, 3, SIMPLE, NONE, P::Flag, P::FLAG_JP},
    {"FlagAU", 96, 72, 3, SIMPLE, NONE, P::Flag, P::FLAG_AU},
};

// Pictures of their own: the touch controls (loaded by name from "Controls"), the loading screen's
// backgrounds (every picture of "Backgrounds") and the avatar preview's shadow.
constexpr UiPicture PICTURES[] = {
    {"Controls/JoystickBg", 256, 256, 4, P::PadBase, 0},
    {"Controls/JoystickFg", 128, 128, 4, P::PadKnob, 0},
    {"Controls/ButtonAttack", 160, 160, 4, P::ControlButton, P::CONTROL_ATTACK},
    {"Controls/ButtonJump", 128, 128, 4, P::ControlButton, P::CONTROL_JUMP},
    {"Controls/ButtonDash", 128, 128, 4, P::ControlButton, P::CONTROL_DASH},
    {"Controls/ButtonSneak", 128, 128, 4, P::ControlButton, P::CONTROL_SNEAK},
    {"Controls/ButtonReload", 128, 128, 4, P::ControlButton, P::CONTROL_RELOAD},
    {"Backgrounds/Meadow", 1024, 576, 8, P::Landscape, P::SCENERY_MEADOW},
    {"Backgrounds/Dusk", 1024, 576, 8, P::Landscape, P::SCENERY_DUSK},
    {"Shadows/Shadow", 64, 64, 1, P::Shadow, 0},
};

}  // namespace

// The span points into the constant table, so it and pointers to its rows stay valid for the whole
// run. An index into it is also the index of the sprite's placement from UiAtlasGenerator::Pack.
// New rows must have a width and height that divide by the cell size, or Generate reports failure:
// the health bar's 306 x 33 with cell 3 gives 102 x 11 cells.
std::span<const UiSprite> UiSprites::All() {
  // The length comes from the array's type, so adding a row needs no count to be changed.
  return SPRITES;
}

// These rows are written as one PNG each and appear neither in the atlas nor in its list. The path
// may contain folders, which the generator creates, and must leave out ".png", which it adds.
// Sizes have to divide by the cell size here too: a background of 1024 x 576 with cell 8 is
// painted on 128 x 72 cells.
std::span<const UiPicture> UiSprites::Pictures() {
  return PICTURES;
}

// Looks a sprite up by its exact, case-sensitive name, so "IconMode1" does not find
// "IconMode1Small". It walks the table from the top, which makes the cost grow with the table, and
// the first match wins: a second row of the same name could not be reached this way. Pictures are
// not searched.
const UiSprite* UiSprites::Find(std::string_view name) {
  // Taken by reference, because the address returned below must be that of the table's row and not
  // of a local copy.
  for (const UiSprite& s : SPRITES) {
    if (s.name == name) return &s;
  }
  // An unknown name is no error here; the caller has to test for null before using the result.
  return nullptr;
}
