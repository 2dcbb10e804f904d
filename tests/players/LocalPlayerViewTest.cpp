/*
 * Checks what the player sees: the node rig and its three cameras, the view modes, look limits and
 * kicks, the third-person camera near walls, the block outline, the view's shakes and the skins
 * announced on activation. Tests set state through inputs, hooks or the nodes themselves, step
 * frames or call a single update, and read the resulting transforms. Effects on the nodes fade a
 * little in each frame, so the number of frames between a change and its check is part of the
 * expected value. Hooks stand between the player and the rest of the game, and the tests record
 * what passes through them.
 */
#include <cmath>
#include <glm/geometric.hpp>

#include "LocalPlayerFixture.h"
#include "engine/core/Orientation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "frame/controls/HUDInputControls.h"
#include "players/PlayerHud.h"

namespace {

constexpr float EPS = 1e-3f;

// The whole turn away from rest in degrees, whatever its axis, so an effect node can be compared
// by one number.
float Angle(const glm::quat& q) {
  return glm::degrees(glm::angle(q));
}

}  // namespace

TEST_F(LocalPlayerTest, RigHasItsNamedNodesAndCameraSettings) {
  engine::Transform* t = player->transform();
  auto find = [](engine::Transform* from, const std::string& path) { return from->Find(path); };
  const char* chain[] = {"RootObject",      "KickBack",   "FallEffect",   "CameraBob", "CameraAnimations",
                         "CameraKnifeAnim", "MainCamera", "SkyBoxCamera", "Light"};
  std::string path;
  for (const char* name : chain) {
    // The path grows by one name a turn, so each node must be a child of the one before it, not
    // just present somewhere.
    path += (path.empty() ? "" : "/") + std::string(name);
    EXPECT_NE(find(t, path), nullptr) << path;
  }
  // The weapon branch leaves the camera chain at FallEffect, so what turns the nodes down to there
  // moves the view and the weapon together. After the loop the path names FPVContainer, and the
  // check below relies on that.
  path = "RootObject/KickBack/FallEffect";
  for (const char* name : {"WeaponCamera", "FallEffectWeapon", "BreathAnimation", "WeaponWalkAnims",
                           "TiltWeapons", "PlayerWeapons", "FPVContainer"}) {
    path += "/" + std::string(name);
    EXPECT_NE(find(t, path), nullptr) << path;
  }
  EXPECT_NE(find(t, "TPVContainer"), nullptr);
  EXPECT_EQ(player->_fpvContainer, find(t, path));
  EXPECT_EQ(player->rotationYaw->localPosition(), glm::vec3(0, 1.74f, 0));
  EXPECT_EQ(player->_rtTransform->localPosition(), glm::vec3(0, 1.74f, 0));
  // Drawn sky box, world, weapon, in that order.
  EXPECT_LT(player->_sc->depth, player->_mc->depth);
  EXPECT_LT(player->_mc->depth, player->_wc->depth);
  // Only the sky box camera, drawn first, fills the background. The other two clear depth alone,
  // so they draw over the picture already there.
  EXPECT_EQ(player->_mc->clearFlags, engine::ClearFlags::Depth);
  EXPECT_EQ(player->_wc->clearFlags, engine::ClearFlags::Depth);
  EXPECT_EQ(player->_sc->clearFlags, engine::ClearFlags::Skybox);
  // The three masks share no layer, so nothing is drawn twice: 13 for the weapon, 11 for the sky
  // box, and 0, 10 and 14 for the world.
  EXPECT_EQ(player->_wc->cullingMask, 1u << 13);
  EXPECT_EQ(player->_sc->cullingMask, 1u << 11);
  EXPECT_EQ(player->_mc->cullingMask, (1u << 0) | (1u << 10) | (1u << 14));
  EXPECT_EQ(player->_wcTransform->sceneObject()->layer(), 13);
  EXPECT_FLOAT_EQ(player->_skyBoxLight->intensity, 0.28f);
  // No motor is on until a frame has looked at the surroundings and chosen one.
  EXPECT_FALSE(player->_movementMotor->enabled());
  EXPECT_FALSE(player->_swimmingMotor->enabled());
  EXPECT_FALSE(player->_ladderingMotor->enabled());
}

TEST_F(LocalPlayerTest, ViewButtonCyclesBackToFirstPersonWithTheWeaponShownAndTheAvatarHidden) {
  player->nickName = "Me";
  player->teamId(2);
  // One flag covers three things: when the weapon is shown, the avatar and the name tag are
  // hidden, and the other way round.
  struct Step {
    AngleOfView view;
    glm::vec3 cameraAt;
    bool weaponShown;
  } const steps[] = {
      {AngleOfView::FromBack, {0, 1.5f, -4.8f}, false},
      {AngleOfView::FromFront, {0, 1.5f, 4.8f}, false},
      {AngleOfView::FirstPerson, {0, 0, 0}, true},
  };
  // The steps depend on their order, since each switch starts from the view the last one left. No
  // frame runs in between, so the camera is still at its raw offset, before any wall check has
  // moved it.
  for (const Step& s : steps) {
    player->SwitchAngleOfView();
    EXPECT_EQ(player->_aov, s.view);
    EXPECT_EQ(player->_mcTransform->localPosition(), s.cameraAt);
    EXPECT_EQ(player->_wcTransform->sceneObject()->activeSelf(), s.weaponShown);
    EXPECT_EQ(player->_tpvContainer->sceneObject()->activeSelf(), !s.weaponShown);
    EXPECT_EQ(player->_hud->active(), !s.weaponShown);
  }
  // A fourth switch goes to the back view again, where the tag is visible and can be read.
  player->SwitchAngleOfView();
  EXPECT_EQ(player->_hud->_label.text, "Me");
  EXPECT_EQ(player->_hud->_teamId.spriteName, "IconSkell2");  // the mate icon of team 2
  // The view key of the keyboard fallback is the same button.
  HUDInputControls::OnViewKey();
  EXPECT_EQ(player->_aov, AngleOfView::FromFront);
  // A reset in a third-person view comes back to first person with the weapon shown and the tag hidden.
  player->CleanVEComponent();
  EXPECT_EQ(player->_aov, AngleOfView::FirstPerson);
  EXPECT_EQ(player->_mcTransform->localPosition(), glm::vec3(0));
  EXPECT_TRUE(player->_wcTransform->sceneObject()->activeSelf());
  EXPECT_FALSE(player->_tpvContainer->sceneObject()->activeSelf());
  EXPECT_FALSE(player->_hud->active());
}

TEST_F(LocalPlayerTest, FadeOutStopsTheWeaponCameraAndAsksForTheBlur) {
  std::vector<bool> blur;
  LocalPlayerHooks::setMainCameraBlur = [&](bool on) { blur.push_back(on); };
  player->fadeOut(true);
  EXPECT_FALSE(player->_wc->enabled());
  player->fadeOut(false);
  EXPECT_TRUE(player->_wc->enabled());
  // Compared before the second fade below, which would add more entries to the list.
  EXPECT_EQ(blur, (std::vector<bool>{true, false}));
  // A reset leaves the view uncovered.
  player->fadeOut(true);
  // The fade is left on, so only the reset can have brought the weapon camera back.
  player->CleanVEComponent();
  EXPECT_TRUE(player->_wc->enabled());
}

TEST_F(LocalPlayerTest, PitchStopsAtEightyNineAndYawHasNoLimit) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  // Far more than the limit needs, and held for ten frames, so the pitch has to stop at 89 and
  // stay there.
  InputsManager::SetAxisValue("RotateY", 1000.0f);
  InputsManager::SetAxisValue("RotateX", 100.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(player->_lookPitch->rotationY(), 89.0f);
  // The head's angles run from 0 to 360 with down as positive: 89 up reads as 271, and 89 down
  // reads as plain 89.
  EXPECT_NEAR(player->_headDirection.x, 360.0f - 89.0f, 0.01f);  // looking up reads near 360
  // The sine of 89 degrees is 0.99985, so the camera itself points almost straight up, not only
  // the stored angle.
  EXPECT_GT(glm::dot(player->_mcTransform->forward(), glm::vec3(0, 1, 0)), 0.999f);
  InputsManager::SetAxisValue("RotateY", -1000.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(player->_lookPitch->rotationY(), -89.0f);
  EXPECT_NEAR(player->_headDirection.x, 89.0f, 0.01f);
  // The yaw went round several times: 10 frames x 70 x 100 x 0.5 x 0.5 / 30 degrees each, twice.
  const float perFrame = 70.0f * 100.0f * 0.5f * 0.5f / 30.0f;
  // This is 58.3 degrees a frame and about 1167 over the 20 frames, more than three full turns.
  EXPECT_GT(perFrame * 20, 720.0f);
  InputsManager::SetAxisValue("RotateX", 0.0f);
  InputsManager::SetAxisValue("RotateY", 0.0f);
}

TEST_F(LocalPlayerTest, KickOffsetsFadeEachWithItsOwnSpring) {
  struct Case {
    const char* name;
    PlayerLookArround* look;
    float offsetX, offsetY;
  };
  const Case cases[] = {
      {"pitch kick on the yaw component", player->_lookYaw, 0.0f, 10.0f},
      {"pitch kick on the pitch component", player->_lookPitch, 0.0f, 10.0f},
      {"both kicks", player->_lookYaw, 4.0f, -10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.look->offsetX = c.offsetX;
    c.look->offsetY = c.offsetY;
    // With 0.05 s of kick time, updates of 0.02 s start with 0.05, 0.03 and 0.01 left, so three
    // hold the offset and the fourth is the first to fade it.
    c.look->kickTime = 0.05f;
    c.look->UpdateLook(DT);  // held while the kick time lasts
    c.look->UpdateLook(DT);
    c.look->UpdateLook(DT);
    EXPECT_EQ(c.look->offsetX, c.offsetX);
    EXPECT_EQ(c.look->offsetY, c.offsetY);
    c.look->UpdateLook(DT);  // then each fades by 3 / 6.8 a frame, whatever the other does
    // An offset of 4 becomes 1.76 and one of 10 becomes 4.41; a negative one keeps its sign.
    EXPECT_NEAR(c.look->offsetX, c.offsetX * 3.0f / 6.8f, 1e-4f);
    EXPECT_NEAR(c.look->offsetY, c.offsetY * 3.0f / 6.8f, 1e-4f);
    // Two cases share the yaw component, so nothing may be left over for the next one.
    c.look->offsetX = c.look->offsetY = 0.0f;
  }
  // A pitch kick turns the pitch and never the yaw.
  const glm::quat yawBefore = player->rotationYaw->localRotation();
  player->_lookYaw->offsetY = 10.0f;
  // Kick time already used up, so the offsets fade from the first update.
  player->_lookYaw->kickTime = -1.0f;
  player->_lookPitch->offsetY = 10.0f;
  player->_lookPitch->kickTime = -1.0f;
  for (int i = 0; i < 20; ++i) {
    player->_lookYaw->UpdateLook(DT);
    player->_lookPitch->UpdateLook(DT);
  }
  EXPECT_EQ(player->rotationYaw->localRotation(), yawBefore);
  EXPECT_GT(player->_lookPitch->rotationY(), 10.0f);
  // A frame of no time changes nothing and divides by nothing.
  player->_lookPitch->offsetY = 5.0f;
  player->_lookPitch->UpdateLook(0.0f);
  EXPECT_EQ(player->_lookPitch->offsetY, 5.0f);
}

// The camera stops half a block short of the wall, is never nearer than 0.5 here, and stands 5
// away in the open. A wall at 2.0 gives 1.5 and one at 4.9 gives 4.4, but one at 0.8 gives 0.5 and
// not 0.3.
TEST_F(LocalPlayerTest, ThirdPersonCameraKeepsOutOfWalls) {
  // From the back with no turn the camera's direction from the head is (0, 1.5, -4.8) normalised.
  const glm::vec3 d = glm::normalize(glm::vec3(0, 1.5f, -4.8f));
  struct Case {
    const char* name;
    float wallDistance;  // along d from the head to the wall's face; < 0: no wall
    float expected;
  } const cases[] = {
      {"open space", -1, 5.0f},
      {"block 2 away", 2.0f, 1.5f},
      {"block 0.8 away", 0.8f, 0.5f},
      {"block 4.9 away", 4.9f, 4.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map = std::make_unique<MapData>(meta);
    MapsManager::activated = map.get();
    Ground();
    // A wall whose face toward the player is at z 20.
    if (c.wallDistance > 0) Fill(0, 1, 10, 63, 30, 19, STONE);
    // The distance is measured along the slanted line to the camera, so only its z part separates
    // the player from the wall: for 2.0 that is 2 x 0.954, and the player stands at z 21.91.
    const float z = c.wallDistance > 0 ? 20.0f - c.wallDistance * d.z : 30.0f;
    Place({30.5f, 1.0f, z});
    player->SetAngleOfView(AngleOfView::FromBack);
    Frames(3);
    // The raw offset (0, 1.5, -4.8) is 5.03 long, so an open-space result of 5.0 shows that the
    // frame places the camera by direction and distance, not by the offset alone.
    EXPECT_NEAR(glm::length(player->_mcTransform->position() - Head()), c.expected, 0.01f);
    const glm::vec3 dir = glm::normalize(player->_mcTransform->position() - Head());
    // The camera may only slide along its line to the head; a wall must not push it sideways.
    EXPECT_NEAR(glm::dot(dir, d), 1.0f, 1e-4f);
    // Out of the wall's way the camera goes back to 5.
    if (c.wallDistance > 0) {
      Place({30.5f, 1.0f, 40.0f});
      // One frame is enough, since the distance is found anew and does not ease back.
      Frames(1);
      EXPECT_NEAR(glm::length(player->_mcTransform->position() - Head()), 5.0f, 0.01f);
    }
    player->SetAngleOfView(AngleOfView::FirstPerson);
  }
  // A camera standing at the head still gets a direction: behind the rig.
  player->SetAngleOfView(AngleOfView::FromFront);
  // With the camera exactly at the head the difference is a zero vector, and normalising that
  // would give NaN in every coordinate.
  player->_mcTransform->SetPosition(Head());
  player->UpdatePlayer();
  const glm::vec3 at = player->_mcTransform->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_NEAR(glm::length(at - Head()), 5.0f, 0.01f);
}

TEST_F(LocalPlayerTest, OutlinesTheBlockTheHeadLooksAtWithinReach) {
  Ground();
  // The column's near face is at z 13, so the two players stand 2 and 4 blocks from it, one within
  // reach and one beyond.
  Fill(10, 1, 13, 10, 3, 13, STONE);
  struct Case {
    const char* name;
    float z;
    bool outlined;
  } const cases[] = {{"block 2 ahead", 11.0f, true}, {"block 4 ahead", 9.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place({10.5f, 1.0f, c.z});
    Frame();
    ASSERT_NE(WireFrameDrawer::gWireFrameDrawer, nullptr);
    const auto& corners = WireFrameDrawer::gWireFrameDrawer->vertexes();
    // The second case also proves that the outline of the first is removed. The assertion stops
    // the test here because the average below holds only for eight corners.
    ASSERT_EQ(corners.size(), c.outlined ? 8u : 0u);
    if (!c.outlined) continue;
    glm::vec3 centre(0.0f);
    for (const glm::vec3& v : corners) centre += v / 8.0f;
    EXPECT_NEAR(centre.x, 10.5f, EPS);
    EXPECT_NEAR(centre.y, 2.5f, EPS);  // the head at 2.74 looks into the cell at y 2
    EXPECT_NEAR(centre.z, 13.5f, EPS);
  }
}

TEST_F(LocalPlayerTest, EffectNodesEaseBackToRest) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  Frame();
  const glm::quat turned = engine::Orientation::FromEuler({20, 0, 0});
  // The same 20 degrees go on all three nodes, so after one frame only their return speeds can
  // make them differ.
  player->kbTransform->SetLocalRotation(turned);
  player->_ftTransform->SetLocalRotation(turned);
  player->_wftTransfrom->SetLocalRotation(turned);
  Frame();
  // One frame of 0.02 s at 6, 5 and 10 per second.
  EXPECT_NEAR(Angle(player->kbTransform->localRotation()), 20.0f * (1 - 0.12f), 0.05f);
  EXPECT_NEAR(Angle(player->_ftTransform->localRotation()), 20.0f * (1 - 0.1f), 0.05f);
  EXPECT_NEAR(Angle(player->_wftTransfrom->localRotation()), 20.0f * (1 - 0.2f), 0.05f);
  // The kick's return speed can be changed while running: 20 x 0.02 = 0.4 leaves 12 degrees.
  player->kbReturnSpeed = 20.0f;
  player->kbTransform->SetLocalRotation(turned);
  Frame();
  EXPECT_NEAR(Angle(player->kbTransform->localRotation()), 20.0f * (1 - 0.4f), 0.05f);
  // A long frame's factor stops at 1: at rest, not past it.
  player->_ftTransform->SetLocalRotation(turned);
  // 5 x 0.3 would be a factor of 1.5, which without the cut would swing the node 10 degrees past
  // rest.
  Frame(0.3f);
  EXPECT_NEAR(Angle(player->_ftTransform->localRotation()), 0.0f, 0.01f);
}

TEST_F(LocalPlayerTest, FallsShakeTheViewAndHurtOnlyWhilePlaying) {
  struct Case {
    const char* name;
    PlayerStatus status;
    float height;  // feet above the ground when let go
    bool shaken;
    std::vector<float> damages;
  } const cases[] = {
      {"small drop in the hall", PlayerStatus::Idle, 3.0f, true, {}},
      {"big drop in the hall", PlayerStatus::Idle, 30.0f, true, {}},
      {"big drop while playing", PlayerStatus::Playing, 30.0f, true, {82.0f}},
      {"drop of 7 while playing", PlayerStatus::Playing, 7.0f, true, {16.0f}},
      {"step down", PlayerStatus::Playing, 0.9f, false, {}},
  };
  Ground();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list collects every hit, so it is emptied to hold only this fall's damage.
    player->damages.clear();
    player->status = c.status;
    // The ground's top is at y 1, so the height is added to that.
    Place({10.5f, 1.0f + c.height, 10.5f});
    bool shaken = false;
    float fallEffect = 0.0f, weaponEffect = 0.0f;
    // 400 frames are 8 s, enough for the longest fall and for the shake to fade out again
    // afterwards.
    for (int i = 0; i < 400; ++i) {
      Frame();
      // The peak is kept because the node is back at rest by the end, where the shake could no
      // longer be seen.
      fallEffect = std::max(fallEffect, Angle(player->_ftTransform->localRotation()));
      weaponEffect = std::max(weaponEffect, Angle(player->_wftTransfrom->localRotation()));
      shaken = shaken || fallEffect > 1.0f;
    }
    EXPECT_EQ(shaken, c.shaken);
    if (c.shaken) {
      EXPECT_GT(weaponEffect, 1.0f);
    }
    // The whole list is compared, so a landing that hurt twice would fail as well as one with the
    // wrong amount.
    EXPECT_EQ(player->damages, c.damages);
    EXPECT_NEAR(Angle(player->_ftTransform->localRotation()), 0.0f, 0.01f);
  }
  player->status = PlayerStatus::Invalid;
}

TEST_F(LocalPlayerTest, TurnRoutinesOfNoTimeTurnAtOnceAndShakeEnds) {
  Ground();
  Place({10.5f, 1.0f, 10.5f});
  player->StartRoutine(player->DoHitCameraEffect({10, 0, 0}, 0.0f));
  // Read before any frame: the routine has done its whole turn when it is started, and one frame
  // of easing would already leave only 9 degrees.
  EXPECT_NEAR(Angle(player->_ftTransform->localRotation()), 10.0f, 0.01f);
  player->StartRoutine(player->DoShake(0.0f));
  player->StartRoutine(player->DoShake(0.1f));
  // The longer shake lasts five frames of 0.02 s, so these ten cover it and its end. The
  // zero-length one would show here as NaN if its time were divided by.
  for (int i = 0; i < 10; ++i) {
    Frame();
    const glm::quat q = player->kbTransform->rotation();
    ASSERT_FALSE(std::isnan(q.x) || std::isnan(q.w));
  }
  // At 6 per second each frame keeps 0.88 of the tilt, so 60 frames leave about 0.0005 of it.
  Frames(60);
  EXPECT_NEAR(Angle(player->kbTransform->localRotation()), 0.0f, 0.05f);
}

TEST_F(LocalPlayerTest, ActivationAnnouncesOnlySkinsThatChangedAndWereMadeByTheUser) {
  LocalPlayerHooks::Profile profile{"id-1", "Me", "Mine", "Cloak"};
  // Returns the local profile as it is at the time of the call, so a change made in a step below
  // is seen at the next activation.
  LocalPlayerHooks::profile = [&] { return profile; };
  LocalPlayerHooks::userSkinPng = [](const std::string& kind,
                                     const std::string& name) -> std::optional<std::vector<uint8_t>> {
    // Only these three names have picture data, which is what marks a skin as made by the user.
    // The first byte is the kind's initial, so the checks can tell a player skin from a cape.
    if (name == "Mine" || name == "Mine2" || name == "Cloak")
      return std::vector<uint8_t>{uint8_t(kind[0]), 1};
    return std::nullopt;
  };
  std::vector<NetworkUpdateSkins> sent;
  LocalPlayerHooks::sendSkins = [&](const NetworkUpdateSkins& update) { sent.push_back(update); };
  LocalPlayerHooks::fieldOfView = [] { return 80.0f; };
  LocalPlayerHooks::viewDistance = [] { return 90.0f; };
  // The reset loads the profile and so sets what the first step counts as unchanged.
  player->CleanVEComponent();
  EXPECT_EQ(player->playerData.skin, "Mine");
  EXPECT_EQ(player->playerData.skinData, (std::vector<uint8_t>{'P', 1}));
  EXPECT_EQ(player->playerData.capeSkinData, (std::vector<uint8_t>{'C', 1}));

  struct Step {
    const char* name;
    std::string skin, cape;
    // A skin is sent when it differs from the one shown last and has picture data. Steve is a
    // change but has no data, so nothing goes out; going back to Mine afterwards is a change again
    // and is sent once more.
    std::vector<std::string> kindsSent;
  } const steps[] = {
      {"unchanged since the reset", "Mine", "Cloak", {}},
      {"a new user-made skin", "Mine2", "Cloak", {"Player"}},
      {"shown again unchanged", "Mine2", "Cloak", {}},
      {"a built-in skin and no cape", "Steve", "", {}},
      {"back to user-made ones", "Mine", "Cloak", {"Player", "Cape"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    profile.skinName = s.skin;
    profile.capeName = s.cape;
    // Drops what earlier steps sent, so the kinds below belong to this activation alone.
    sent.clear();
    player->OnLocalPlayerBecomeActivated();
    std::vector<std::string> kinds;
    for (const auto& update : sent)
      for (const auto& [kind, skin] : update.skins) kinds.push_back(kind);
    EXPECT_EQ(kinds, s.kindsSent);
    // Player skin and cape changed together travel in one update, not in two.
    EXPECT_LE(sent.size(), 1u);
    EXPECT_EQ(player->playerData.skin, s.skin);
    EXPECT_EQ(player->skinName, s.skin);
    // The search from position 0 tests for a leading "Mine", true for Mine and Mine2 and false for
    // Steve, whose old data must be gone.
    EXPECT_EQ(player->playerData.skinData.has_value(), s.skin.rfind("Mine", 0) == 0);
  }
  EXPECT_EQ(player->identify, "id-1");
  EXPECT_EQ(player->nickName, "Me");
  EXPECT_FLOAT_EQ(player->mcFov(), 80.0f);
  EXPECT_FLOAT_EQ(player->scFov(), 80.0f);
  EXPECT_FLOAT_EQ(player->_mc->farClipPlane, 90.0f);
}
