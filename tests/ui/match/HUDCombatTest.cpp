// The combat feedback of the head-up display: the crosshair kinds and the scope, the damage arrows and
// their pool, and the kill icons.
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "tests/ui/match/HudFixture.h"
#include "ui/match/HUDCrosshair.h"
#include "ui/match/HUDDamage.h"
#include "ui/match/HUDDamageIndicator.h"
#include "ui/match/HUDIndicator.h"

using hudtest::HudFixture;

namespace {

bool Shown(const engine::Component* c) {
  return c->sceneObject()->activeSelf();
}

// The instance is read only after the base SetUp has run, and the display is shown last, so each
// test starts from a freshly shown crosshair.
class Crosshair : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    crosshair = HUDCrosshair::instance;
    ASSERT_NE(crosshair, nullptr);
    ShowHud();
  }
  // Which of the styles' widgets are shown: simple, arms, ring.
  std::vector<bool> Visible() const {
    // Arms counts as shown only with all four visible, and ring only with both the ring and its
    // label, so a half-shown style reads as false and fails the comparison.
    bool arms = true;
    for (int i = 0; i < 4; ++i) arms = arms && Shown(crosshair->arm(i));
    return {Shown(crosshair->simpleCrosshair()), arms,
            Shown(crosshair->reloadingRing()) && Shown(crosshair->reloadingLabel())};
  }
  HUDCrosshair* crosshair = nullptr;
};

TEST_F(Crosshair, EachKindShowsItsOwnWidgets) {
  struct Case {
    CrosshairCategory category;
    std::vector<bool> visible;  // simple, arms, ring
    float shotSpread;           // read back for 40 units of spread
  };
  // 40 units read back as 40 * 0.5 / 768, about 0.026, even in the kinds that draw no arms. Only
  // the simple kind reads 0.
  const Case cases[] = {
      {CrosshairCategory::None, {false, false, false}, 40.f * 0.5f / 768.f},
      {CrosshairCategory::Simple, {true, false, false}, 0.f},
      {CrosshairCategory::DynamicStyle1, {false, true, false}, 40.f * 0.5f / 768.f},
      {CrosshairCategory::Reloading, {false, false, true}, 40.f * 0.5f / 768.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.category));
    // As the weapon controllers write it, taken on the display's next frame.
    WeaponCrosshair::category = c.category;
    WeaponCrosshair::spread = 40.f;
    Step(0.05f);
    EXPECT_EQ(crosshair->category(), c.category);
    EXPECT_EQ(Visible(), c.visible);
    EXPECT_FLOAT_EQ(crosshair->spread(), c.shotSpread);
    EXPECT_FLOAT_EQ(WeaponCrosshair::ShotSpread(), c.shotSpread);  // what the firing code reads
    EXPECT_FALSE(Shown(crosshair->scope()));
  }
}

// A spread set in another style is kept and applied when the four arms appear. The 60 set here
// then puts the arm at 40, while the later 20 is taken as it is.
TEST_F(Crosshair, ArmsFollowTheSpreadOnlyInTheFourArmStyle) {
  crosshair->category(CrosshairCategory::Simple);
  crosshair->spread(60.f);
  EXPECT_FLOAT_EQ(crosshair->arm(0)->transform()->localPosition().x, -10.f);  // not moved
  crosshair->category(CrosshairCategory::DynamicStyle1);                      // the kept spread comes back
  EXPECT_FLOAT_EQ(crosshair->arm(0)->transform()->localPosition().x, -40.f);
  crosshair->spread(20.f);
  // The arms are in the order left, right, up, down.
  const glm::vec3 expected[4] = {{-20, 0, 0}, {20, 0, 0}, {0, 20, 0}, {0, -20, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(crosshair->arm(i)->transform()->localPosition(), expected[i]) << i;
  // The same style again refreshes nothing.
  crosshair->arm(1)->sceneObject()->SetActive(false);
  // The arm hidden by hand gives a refresh away: applying the style again would show it.
  crosshair->category(CrosshairCategory::DynamicStyle1);
  EXPECT_FALSE(Shown(crosshair->arm(1)));
}

// The label cuts off decimals instead of rounding, so 0.257 reads 25% while the ring keeps 0.257.
// A full 1 is held at 0.99 in both, and a negative value becomes 0.
TEST_F(Crosshair, TheReloadRingShowsWholePercentsUpTo99) {
  crosshair->reloadingProgress(0.5f);  // not reloading: ignored
  EXPECT_EQ(crosshair->reloadingLabel()->text(), "");
  crosshair->category(CrosshairCategory::Reloading);
  struct Case {
    float progress;
    const char* label;
    float fill;
  };
  for (const Case& c : {Case{0.5f, "50%", 0.5f}, Case{1.f, "99%", 0.99f}, Case{-2.f, "0%", 0.f},
                        Case{0.257f, "25%", 0.257f}}) {
    crosshair->reloadingProgress(c.progress);
    EXPECT_EQ(crosshair->reloadingLabel()->text(), c.label) << c.progress;
    EXPECT_FLOAT_EQ(crosshair->reloadingRing()->fillAmount(), c.fill) << c.progress;
  }
}

// The scope is 590 wide, so it reaches 295 from the centre, and the masks start at 291: they
// overlap it by 4 and leave no gap at its rim. Their greater depth tells them apart from the
// scope. The outer edges go 4 past the left and right of the screen.
TEST_F(Crosshair, TheScopeAndItsFourMasksCoverTheScreen) {
  WeaponCrosshair::scopeSprite = "Scope";
  WeaponCrosshair::category = CrosshairCategory::None;
  Step(0.05f);
  ASSERT_TRUE(Shown(crosshair->scope()));
  EXPECT_EQ(crosshair->scope()->spriteName(), "Scope");
  ASSERT_NE(crosshair->scope()->sprite(), nullptr) << "the atlas has the rifle's scope";
  EXPECT_EQ(crosshair->scope()->width(), 590);
  EXPECT_EQ(crosshair->scope()->depth(), 1);
  const float W = VEConfiguration::ScreenWidthF();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Shown(crosshair->scopeMask(i)));
    EXPECT_EQ(crosshair->scopeMask(i)->depth(), 2);
  }
  // Works out a widget's sides on the assumption that its position is its centre.
  auto edges = [](const engine::Widget* w) {
    const glm::vec3 at = w->transform()->localPosition();
    return glm::vec4(at.x - w->width() / 2.f, at.x + w->width() / 2.f, at.y - w->height() / 2.f,
                     at.y + w->height() / 2.f);  // left, right, bottom, top
  };
  // The masks are in the order left, right, top, bottom. The side masks end at 380, inside the top
  // mask's span of 291 to 388, so the corners are covered too.
  EXPECT_EQ(edges(crosshair->scopeMask(0)), glm::vec4(-W / 2.f - 4.f, -291.f, -388.f, 380.f));
  EXPECT_EQ(edges(crosshair->scopeMask(1)), glm::vec4(291.f, W / 2.f + 4.f, -388.f, 380.f));
  EXPECT_EQ(edges(crosshair->scopeMask(2)), glm::vec4(-W / 2.f - 4.f, W / 2.f + 4.f, 291.f, 388.f));
  EXPECT_EQ(edges(crosshair->scopeMask(3)), glm::vec4(-W / 2.f - 4.f, W / 2.f + 4.f, -388.f, -291.f));
  // Shown again, the display starts without a crosshair and without the scope.
  PanelsManager::HideUIPanel("PanelHUD");
  ShowHud();
  EXPECT_FALSE(Shown(crosshair->scope()));
  // The shared name is emptied as well; Step takes the scope from it, so a name left there would
  // bring the scope back on the next frame.
  EXPECT_EQ(WeaponCrosshair::scopeSprite, "");
  // The name can also be set on the display directly, and an empty one takes the masks away with
  // the scope.
  crosshair->scopeSprite("Scope");
  crosshair->scopeSprite("");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(crosshair->scopeMask(i)));
}

// The player stands at the origin facing +z, with +x on the right, so attacker positions in the
// tests read directly as directions. The fixed seed makes random choices the same in each run.
class Damage : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    engine::Random::Seed(7);
    local = MakeLocalPlayer();
    local->position({0.f, 0.f, 0.f});
    local->forward({0.f, 0.f, 1.f});
    damage = HUDDamage::instance;
    ASSERT_NE(damage, nullptr);
    ShowHud();
  }
  // Sums the three body hit sounds, so a test does not depend on which of them was played.
  int HitSounds() const { return Played("HitBody1") + Played("HitBody2") + Played("HitBody3"); }
  ProjectLocalPlayer* local = nullptr;
  HUDDamage* damage = nullptr;
};

// Only the horizontal direction counts: an attacker at (0, 3, -10) gives the same arrow as one at
// (0, 0, -10), 150 below the centre. Straight above or below, no horizontal direction is left to
// normalise.
TEST_F(Damage, ArrowsPointTowardAttackersAroundAndNoneFromStraightAbove) {
  struct Case {
    glm::vec3 attacker;
    bool shown;
    glm::vec2 at;  // the arrow's place around the screen centre
  };
  const Case cases[] = {
      {{0, 1, 10}, true, {0, 150}},     // ahead
      {{10, 0, 0}, true, {150, 0}},     // right
      {{0, 3, -10}, true, {0, -150}},   // behind
      {{-10, -2, 0}, true, {-150, 0}},  // left
      {{0, 10, 0}, false, {}},          // straight above
      {{0, -5, 0}, false, {}},          // straight below
  };
  for (const Case& c : cases) {
    // The number tells which case failed: 1000 is ahead, 10 is right. Above and below both give 0.
    SCOPED_TRACE(c.attacker.x + 100 * c.attacker.z);
    damage->ShowDamage(c.attacker, true, false);
    // The newest arrow is at the end of the list.
    HUDDamageIndicator* arrow = damage->shownIndicators().back();
    const glm::vec3 at = arrow->transform()->localPosition();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "no NaN";
    EXPECT_EQ(arrow->hasDirection(), c.shown);
    EXPECT_EQ(Shown(arrow->indicatorSprite), c.shown);
    if (!c.shown) continue;
    EXPECT_NEAR(at.x, c.at.x, 0.01f);
    EXPECT_NEAR(at.y, c.at.y, 0.01f);
    EXPECT_FLOAT_EQ(arrow->indicatorSprite->transform()->localScale().x, 1.6f);
    // The arrow points outwards: its up axis is its direction from the centre.
    const glm::vec3 up = arrow->transform()->localRotation() * glm::vec3(0, 1, 0);
    // Both vectors have length 1, so a dot product of 1 means the same direction.
    EXPECT_NEAR(glm::dot(glm::vec2(up), glm::normalize(c.at)), 1.f, 1e-4f);
  }
  // Hits without a direction are in the list too, with their sprite hidden; that is what lets an
  // arrow appear later when the player moves.
  EXPECT_EQ(damage->shownIndicators().size(), std::size(cases));
  EXPECT_TRUE(Shown(damage->damageSplash()));
  EXPECT_EQ(HitSounds(), 0);  // no shake asked

  // The arrow follows the player's turning: the attacker ahead is on the left once the player faces right.
  PanelsManager::HideUIPanel("PanelHUD");
  ShowHud();
  EXPECT_TRUE(damage->shownIndicators().empty()) << "a new showing releases every arrow";
  damage->ShowDamage({0, 0, 10}, false, false);
  // Facing +x, the player has +z on the left, so the arrow moves from the top to x = -150.
  local->forward({1.f, 0.f, 0.f});
  Step(0.05f);
  EXPECT_NEAR(damage->shownIndicators().back()->transform()->localPosition().x, -150.f, 0.01f);
  // An attacker above who then steps aside gets its arrow.
  damage->ShowDamage({0, 10, 0}, false, false);
  EXPECT_FALSE(damage->shownIndicators().back()->hasDirection());
  // Three units back, the attacker overhead is now three units ahead on the ground, which is
  // enough for a direction.
  local->position({0.f, 0.f, -3.f});
  Step(0.05f);
  EXPECT_TRUE(damage->shownIndicators().back()->hasDirection());
}

// The second argument of ShowDamage asks for the splash, the third for the shake and its sound.
// The first arrow starts at 0 s and the second at 0.3 s; each has its own lifetime, while both
// hits share one splash.
TEST_F(Damage, SplashAndArrowsFadeAndTheShakePlaysABodyHit) {
  damage->ShowDamage({5, 0, 5}, true, true);
  EXPECT_EQ(HitSounds(), 1);
  EXPECT_FLOAT_EQ(damage->damageSplash()->alpha(), 1.f);
  StepSeconds(0.3f);
  EXPECT_TRUE(Shown(damage->damageSplash()));
  damage->ShowDamage({-5, 0, 5}, true, false);  // a second hit restarts the splash
  EXPECT_FLOAT_EQ(damage->damageSplash()->alpha(), 1.f);
  EXPECT_EQ(damage->shownIndicators().size(), 2u);
  // Now 0.9 s after the first hit but only 0.6 s after the second, so just the first arrow has
  // gone. The 0.4 s below bring the second to 1.0 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown(damage->damageSplash()));
  EXPECT_EQ(damage->shownIndicators().size(), 1u) << "the first arrow's 0.83 s are over";
  StepSeconds(0.4f);
  EXPECT_TRUE(damage->shownIndicators().empty());
  // Released arrows stay in the pool for reuse, so they are checked to be inactive, not gone.
  for (HUDDamageIndicator* arrow : ObjectsPool<HUDDamageIndicator>::instance().cache())
    EXPECT_FALSE(arrow->active());
}

// No time passes between the hits, so no arrow fades and each hit needs another one. 25 hits make
// the pool grow once; the 500 after them take it to its limit, where it stays.
TEST_F(Damage, ThePoolOfArrowsHasAnUpperBound) {
  auto& pool = ObjectsPool<HUDDamageIndicator>::instance();
  EXPECT_EQ(pool.cache().size(), size_t(HUDDamage::POOL_SIZE));
  for (int i = 0; i < 25; ++i) damage->ShowDamage({float(i), 0, 5}, false, false);
  EXPECT_EQ(pool.cache().size(), size_t(HUDDamage::POOL_SIZE + HUDDamage::POOL_GROWTH));
  for (int i = 0; i < 500; ++i) damage->ShowDamage({1, 0, float(i)}, false, false);
  EXPECT_EQ(pool.cache().size(), size_t(HUDDamage::MAX_INDICATORS));
  EXPECT_EQ(damage->shownIndicators().size(), size_t(HUDDamage::MAX_INDICATORS));
  // The newest hit is shown with full alpha, in place of the oldest.
  HUDDamageIndicator* newest = damage->shownIndicators().back();
  // The last of the 500 hits came from z = 499, so this arrow was reused for it and not left with
  // an older attacker.
  EXPECT_EQ(newest->attackPosition, glm::vec3(1, 0, 499));
  EXPECT_GT(newest->indicatorSprite->alpha(), 0.9f);
  StepSeconds(1.f);
  EXPECT_TRUE(damage->shownIndicators().empty());
}

class Indicator : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    indicator = HUDIndicator::instance;
    ASSERT_NE(indicator, nullptr);
    ShowHud();
  }
  // Keeps the order of the display's sprites, so the tests can compare the icons with the names by
  // position.
  std::vector<engine::UISprite*> ShownIcons() const {
    std::vector<engine::UISprite*> shown;
    for (engine::UISprite* s : indicator->sprites())
      if (Shown(s)) shown.push_back(s);
    return shown;
  }
  HUDIndicator* indicator = nullptr;
};

// The container carries the animation: its scale starts at 0.25 and is 1 after half a second, and
// 2.2 s after a call everything is hidden again. The icons' own positions only spread them evenly
// around the centre.
TEST_F(Indicator, IconsSideBySideCentredAboveTheMiddleGrowHoldAndShrink) {
  indicator->ShowIndicators({"IconHeadShot", "IconRevenge"});
  std::vector<engine::UISprite*> shown = ShownIcons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->spriteName(), "IconHeadShot");
  EXPECT_EQ(shown[1]->spriteName(), "IconRevenge");
  const float left = shown[0]->transform()->localPosition().x,
              right = shown[1]->transform()->localPosition().x;
  EXPECT_LT(left, 0.f);
  EXPECT_FLOAT_EQ(left, -right);
  EXPECT_EQ(indicator->container()->localPosition(), glm::vec3(0, 160, 0));
  EXPECT_FLOAT_EQ(indicator->container()->localScale().x, 0.25f);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(indicator->container()->localScale().x, 1.f);
  // A second call during the hold starts again from a quarter.
  indicator->ShowIndicators({"IconHeadShot"});
  EXPECT_FLOAT_EQ(indicator->container()->localScale().x, 0.25f);
  ASSERT_EQ(ShownIcons().size(), 1u);
  EXPECT_FLOAT_EQ(ShownIcons()[0]->transform()->localPosition().x, 0.f);
  StepSeconds(2.2f);
  EXPECT_TRUE(ShownIcons().empty());
  EXPECT_FALSE(indicator->isAnimating());

  // More than eight names: the first eight; an unknown one shows where it was and adds no width.
  indicator->ShowIndicators(std::vector<std::string>(10, "IconRevenge"));
  EXPECT_EQ(ShownIcons().size(), 8u);
  indicator->ShowIndicators({"IconHeadShot", "NoSuchIcon"});
  // Had the unknown icon been given a width, the first one would sit left of the centre.
  EXPECT_FLOAT_EQ(ShownIcons()[0]->transform()->localPosition().x, 0.f);
  // Hiding the display stops the animation at once; its end does not run later.
  PanelsManager::HideUIPanel("PanelHUD");
  EXPECT_TRUE(ShownIcons().empty());
  EXPECT_FLOAT_EQ(indicator->container()->localScale().x, 1.f);
  // Longer than the 2.2 s that a whole run fits in, so an end still pending would have run by now.
  StepSeconds(2.5f);
  EXPECT_FLOAT_EQ(indicator->container()->localScale().x, 1.f);
}

}  // namespace
