/*
 * Runs one pooled particle as a small quad with its own mesh. SetupParticleForUse picks start
 * values by kind through SetKind and takes the first step at once. FrameStep does a frame's work:
 * it runs UpdateParticle when a tick is due, then derives size, colour and position from the tick
 * state and returns the particle to the pool at the end of its life. Ticks change _prevPos and
 * _thisPos, and frames glide between the two, so motion looks smooth although it is computed in
 * steps. A null MapsManager::activated means no collisions.
 */
#include "effects/ParticleItem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "effects/ParticlesManager.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frame/ObjectsPool.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

using T = ParticleType;

float R() {
  return engine::Random::value();
}
// An integer a..b, both included.
int RandomInt(int a, int b) {
  return engine::Random::Range(a, b + 1);
}
float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
glm::vec4 Grey(float c, float a = 1.f) {
  return {c, c, c, a};
}
engine::Color32 ToColor32(const glm::vec4& c) {
  auto channel = [](float v) { return uint8_t(std::lround(Clamp01(v) * 255.f)); };
  return engine::Color32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}
// Life in ticks, longer for small random values: R() = 0.5 gives 8 / 0.6 = 13.3, cut to 13, while
// R() = 0 gives 40.
int SmokeLife() {
  return int(8.f / (0.8f * R() + 0.2f));
}

}  // namespace

const std::array<glm::vec3, 4> ParticleItem::_vertices{
    {{-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}}};

void ParticleItem::InitVEComponent() {
  VEComponent::InitVEComponent();
  // Each particle needs its own mesh, since FrameStep and SetUvRect rewrite its vertices, colours
  // and uv.
  _mesh = std::make_shared<engine::Mesh>();
  _mesh->name = "Particle";
  _mesh->vertices.assign(_vertices.begin(), _vertices.end());
  _mesh->normals.assign(4, glm::vec3(0, 0, 1));
  _mesh->uv = {{0, 0}, {0, 0.00001f}, {0.00001f, 0.00001f}, {0.00001f, 0}};
  _mesh->colors.assign(4, engine::Color32(255, 255, 255, 255));
  _mesh->subMeshCount(1);
  _mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  _mesh->MarkDynamic();
  sceneObject()->AddComponent<engine::MeshFilter>()->mesh = _mesh;
  meshRenderer = sceneObject()->AddComponent<engine::MeshRenderer>();
  _prevScale = 0;
  _prevColor = glm::vec4(0, 0, 0, 1);
}

engine::Transform* ParticleItem::faceTo() const {
  // The handle is resolved on each call, so callers must expect null even after a target was set.
  engine::SceneObject* object = _faceTo.Get();
  return object != nullptr ? &object->transform() : nullptr;
}

void ParticleItem::faceTo(engine::Transform* value) {
  _faceTo = engine::ObjectHandle(value != nullptr ? value->sceneObject() : nullptr);
}

glm::vec2 ParticleItem::uvCorner() const {
  return _mesh->uv[0];
}

void ParticleItem::SetUvRect(float u, float v, float w, float h) {
  if (_mesh->uv[0] == glm::vec2(u, v)) return;
  _mesh->uv = {{u, v}, {u, v + h}, {u + w, v + h}, {u + w, v}};
  _mesh->MarkChanged();
}

// Cells are counted from the top left, 16 to a row and 32 rows down. Index 65 is column 1 of row
// 4: u = 0.0625, v = 0.96875 - 0.125 = 0.84375.
void ParticleItem::SetTextureIndex(int index) {
  SetUvRect(float(index % 16) / 16.f, 0.96875f - float(index / 16) / 32.f, 1.f / 16.f, 1.f / 32.f);
}

// The same top-left counting on a grid of 4 columns and 4 rows, whose top row starts at v = 0.375.
// Index 5 gives u = 0.25 and v = 0.25.
void ParticleItem::SetExplodeIndex(int index) {
  SetUvRect(float(index % 4) * 0.25f, 0.375f - float(index / 4) * 0.125f, 0.25f, 0.125f);
}

// Picks a random patch a quarter of the face wide and high. Taking w and h off the upper limits
// keeps the patch inside the face.
void ParticleItem::SetBlockFaceUvRect(const engine::Rect& rect) {
  const float w = rect.width / 4.f, h = rect.height / 4.f;
  SetUvRect(engine::Random::Range(rect.xMin(), rect.xMax() - w),
            engine::Random::Range(rect.yMin(), rect.yMax() - h), w, h);
}

// Resets the state shared by the kinds, so SetKind calls it before its own values; anything set
// earlier would be overwritten. The given motion gets up to 0.4 of noise per axis, is rescaled to
// a length of 0.06 to 0.18, and then gets a lift of 0.1. Kinds that need an exact motion assign
// _motion again afterwards.
void ParticleItem::CommonSetup(const glm::vec3& initPos, const glm::vec3& m) {
  _prevPos = _thisPos = initPos;
  _thisColor = glm::vec4(1.f);
  // Differs from the scale of 1 or more set next, so FrameStep rebuilds a reused quad even if its
  // last use had the same scale.
  _prevScale = 0.01f;
  _thisScale = 2.f * (0.5f * R() + 0.5f);
  _particleMaxAge = int(4.f / (0.9f * R() + 0.1f));
  _motion = m;
  for (int a = 0; a < 3; ++a) _motion[a] += (2.f * R() - 1.f) * 0.4f;
  const float length = glm::length(_motion);
  // A zero motion cannot be normalised; it stays zero before the lift.
  if (length > 0.f) _motion *= (R() + R() + 1.f) * 0.15f / length * 0.4f;
  _motion.y += 0.1f;
  _rawScale = 0;
  _particleAge = 0;
  _gravity = 0;
  // Zero makes a tick due at the next FrameStep, whatever the clock says.
  _nextUpdateTime = 0;
  _noClip = false;
  _isOnGround = false;
  position(initPos);
}

void ParticleItem::SetupParticleForUse(ParticleType type, const glm::vec3& initPos,
                                       const glm::vec3& initMotion) {
  // _type must be set before SetKind, because the crit kinds already call UpdateParticle there,
  // and it branches on _type. The FrameStep then gives the quad its size, colour and place before
  // the first draw.
  _type = type;
  SetKind(type, initPos, initMotion);
  FrameStep();
}

// The vector g means different things by kind: a velocity for smoke or flame, a colour for
// mobSpell and reddust, a start offset for portal, a facing direction for bulletHole, and a plain
// number in g.x for note and largeexplode.
void ParticleItem::SetKind(ParticleType type, const glm::vec3& p, const glm::vec3& g) {
  const glm::vec3 zero(0.f);
  auto spellStart = [&] {
    CommonSetup(p, glm::vec3(0.5f - R(), g.y, 0.5f - R()));
    _motion.y *= 0.2f;
    // With no sideways input the random spread is cut to a tenth, so the particles rise in a
    // narrow column.
    if (g.x == 0.f && g.z == 0.f) {
      _motion.x *= 0.1f;
      _motion.z *= 0.1f;
    }
    _thisScale *= 0.75f;
    _particleMaxAge = SmokeLife();
  };
  auto critStart = [&](int cell) {
    CommonSetup(p, zero);
    _motion = _motion * 0.1f + g * 0.4f;
    const float c = 0.3f * R() + 0.6f;
    _thisColor = type == T::crit ? Grey(c) : glm::vec4(0.3f * c, 0.8f * c, c, 1.f);
    _thisScale *= 0.75f;
    _rawScale = _thisScale;
    // The inner division is cut to a whole number before scaling: 6 / 1.0 = 6 and a scale of 1.125
    // give 6.75, so 6 ticks.
    _particleMaxAge = int(_thisScale * float(int(6.f / (0.8f * R() + 0.6f))));
    SetTextureIndex(cell);
    // This extra tick comes on top of the one in SetupParticleForUse, so crits are first seen at
    // age 2.
    UpdateParticle();
  };
  switch (type) {
    case T::hugeexplosion:
      CommonSetup(p, zero);
      _motion = g;
      _particleMaxAge = 8;
      break;
    case T::largeexplode:
      CommonSetup(p, zero);
      _thisColor = Grey(0.6f * R() + 0.4f);
      // g.x is the progress of the parent hugeexplosion: at 0.5 the scale is 3, at its end 2, so
      // later blasts are smaller.
      _thisScale = 4.f * (1.f - 0.5f * g.x);
      _particleMaxAge = 6 + RandomInt(0, 3);
      break;
    case T::depthsuspend:
    case T::townaura:
      CommonSetup(p, g);
      _motion *= 0.02f;
      _thisColor = Grey(0.1f * R() + 0.2f);
      _thisScale *= 0.6f * R() + 0.5f;
      _particleMaxAge = int(20.f / (0.8f * R() + 0.2f));
      SetTextureIndex(0);
      _noClip = true;
      break;
    case T::crit:
      critStart(65);
      break;
    case T::magicCrit:
      critStart(66);
      break;
    case T::smoke:
    case T::largesmoke: {
      CommonSetup(p, zero);
      _motion = _motion * 0.1f + g;
      _thisColor = Grey(0.3f * R());
      _thisScale *= type == T::smoke ? 0.75f : 1.875f;
      _rawScale = _thisScale;
      const int life = SmokeLife();
      _particleMaxAge = type == T::smoke ? life : int(float(life) * 2.5f);
      break;
    }
    case T::mobSpell:
    case T::spell:
    case T::instantSpell:
    case T::mobSpellAmbient:
    case T::witchMagic:
      spellStart();
      if (type == T::mobSpell) _thisColor = glm::vec4(g, 1.f);
      if (type == T::mobSpellAmbient) _thisColor = glm::vec4(g, 0.15f);
      if (type == T::witchMagic) {
        const float c = 0.5f * R() + 0.35f;
        _thisColor = glm::vec4(c, 0.f, c, 1.f);
      }
      SetTextureIndex(type == T::instantSpell || type == T::witchMagic ? 144 : 128);
      break;
    case T::note: {
      CommonSetup(p, zero);
      _motion *= 0.01f;
      _motion.y += 0.2f;
      const float tau = glm::two_pi<float>();
      // g.x runs round a colour wheel, with the channels a third of a turn apart. For 0 they are
      // 0.35, 0.92 and -0.22, the last clamped to 0 on conversion: a green.
      _thisColor =
          glm::vec4(std::sin(tau * g.x) * 0.65f + 0.35f, std::sin(tau * (g.x + 0.33f)) * 0.65f + 0.35f,
                    std::sin(tau * (g.x + 0.67f)) * 0.65f + 0.35f, 1.f);
      _thisScale *= 1.5f;
      _rawScale = _thisScale;
      _particleMaxAge = 6;
      SetTextureIndex(64);
      break;
    }
    case T::portal: {
      CommonSetup(p, g);
      _motion = g;
      // _rawPos is the point where the flight ends; _motion serves as the offset from it, not as a
      // velocity.
      _thisPos = _rawPos = p;
      const float c = 0.6f * R() + 0.4f;
      _thisColor = glm::vec4(0.9f * c, 0.3f * c, c, 1.f);
      _thisScale = _rawScale = 0.2f * R() + 0.5f;
      _particleMaxAge = int(10.f * R()) + 40;
      SetTextureIndex(int(8.f * R()));
      _noClip = true;
      break;
    }
    case T::enchantmenttable: {
      CommonSetup(p, g);
      _motion = g;
      _rawPos = p;
      _prevPos = _thisPos = p + g;
      const float c = 0.6f * R() + 0.4f;
      _thisColor = glm::vec4(0.9f * c, 0.9f * c, c, 1.f);
      _thisScale = _rawScale = 0.5f * R() + 0.2f;
      _particleMaxAge = int(10.f * R()) + 30;
      SetTextureIndex(std::min(251, int(26.f * R() + 225.f)));
      _noClip = true;
      break;
    }
    case T::explode:
      CommonSetup(p, g);
      _motion = g;
      for (int a = 0; a < 3; ++a) _motion[a] += (2.f * R() - 1.f) * 0.05f;
      _thisColor = Grey(0.3f * R() + 0.7f);
      _thisScale = R() * R() * 0.6f + 1.f;
      _particleMaxAge = int(16.f / (0.8f * R() + 0.2f)) + 2;
      break;
    case T::flame:
      CommonSetup(p, g);
      _motion = _motion * 0.01f + g;
      _rawScale = _thisScale;
      _particleMaxAge = int(8.f / (0.8f * R() + 0.2f)) + 4;
      SetTextureIndex(48);
      _noClip = true;
      break;
    case T::lava:
      CommonSetup(p, zero);
      _motion *= 0.8f;
      _motion.y = 0.4f * R() + 0.05f;
      _thisScale *= 2.f * R() + 0.2f;
      _rawScale = _thisScale;
      _particleMaxAge = int(16.f / (0.8f * R() + 0.2f));
      SetTextureIndex(49);
      break;
    case T::cloud:
      CommonSetup(p, zero);
      _motion = _motion * 0.1f + g;
      _thisColor = Grey(1.f - 0.3f * R());
      _thisScale *= 1.875f;
      _rawScale = _thisScale;
      _particleMaxAge = int(float(int(8.f / (0.8f * R() + 0.3f))) * 2.5f);
      break;
    case T::reddust: {
      CommonSetup(p, zero);
      _motion *= 0.1f;
      const float f = 0.4f * R() + 0.6f;
      // Zero red counts as full red, so a zero vector gives plain red dust.
      const float x = g.x == 0.f ? 1.f : g.x;
      _thisColor = glm::vec4(f * x * (0.2f * R() + 0.8f), f * g.y * (0.2f * R() + 0.8f),
                             f * g.z * (0.2f * R() + 0.8f), 1.f);
      _thisScale *= 0.75f;
      _rawScale = _thisScale;
      _particleMaxAge = SmokeLife();
      break;
    }
    case T::dripWater:
    case T::dripLava:
      CommonSetup(p, zero);
      _motion = zero;
      _thisColor = type == T::dripWater ? glm::vec4(0, 0, 1, 1) : glm::vec4(1, 0, 0, 1);
      _particleMaxAge = 60;
      SetTextureIndex(113);
      _noClip = true;
      _gravity = 0.06f;
      _bobTime = 20;
      break;
    case T::snowshovel:
      CommonSetup(p, g);
      _motion = _motion * 0.1f + g;
      _thisColor = Grey(1.f - 0.3f * R());
      _thisScale *= 0.75f;
      _rawScale = _thisScale;
      _particleMaxAge = SmokeLife();
      break;
    case T::heart:
    case T::angryVillager:
      CommonSetup(type == T::heart ? p : p + glm::vec3(0, 0.5f, 0), zero);
      _motion *= 0.01f;
      _motion.y += 0.1f;
      _thisScale *= type == T::heart ? 0.825f : 1.5f;
      _rawScale = _thisScale;
      _particleMaxAge = 16;
      SetTextureIndex(type == T::heart ? 80 : 81);
      break;
    case T::happyVillager:
      CommonSetup(p, g);
      _motion *= 0.02f;
      _thisScale *= 0.6f * R() + 0.5f;
      _particleMaxAge = int(20.f / (0.8f * R() + 0.2f));
      SetTextureIndex(82);
      _noClip = true;
      break;
    case T::bulletHole:
      CommonSetup(p, zero);
      _motion = zero;
      _thisColor = glm::vec4(0.1f, 0.1f, 0.1f, 0.8f);
      // Unlike _thisScale, which FrameStep recomputes, _rawScale holds the full size.
      _rawScale = _thisScale * 0.75f;
      _particleMaxAge = RandomInt(80, 120);
      SetTextureIndex(163);
      // Without a target FrameStep leaves the rotation alone, so the mark keeps the direction set
      // here and its random spin.
      faceTo(nullptr);
      if (glm::length(g) > 0.f) forward(g);
      RotateArroundSelf(glm::vec3(0, 0, engine::Random::Range(0.f, 360.f)));
      break;
    case T::blockCrack:
    case T::blockDust:
    case T::blood:
      CommonSetup(p, g);
      _thisColor = type == T::blood ? glm::vec4(0.85f, 0, 0, 1) : Grey(0.6f);
      _thisScale *= type == T::blockCrack ? 0.5f : (type == T::blockDust ? 0.32f : 1.3f);
      // The two block kinds choose no cell here; they keep their uv until SetBlockFaceUvRect is
      // called.
      if (type == T::blood) SetTextureIndex(115);
      _gravity = 1.f;
      break;
    default:  // kinds without a set-up keep the age and life of their last use
      break;
  }
}

// Plays eight cells backwards from k + 7 to k over the life. At half life it shows k + 7 - 4 = k +
// 3; at the end the formula gives -1, which max lifts to 0.
void ParticleItem::Sheet(int k) {
  const float t = float(_particleAge) / float(_particleMaxAge);
  SetTextureIndex(k + std::max(0, 7 - int(std::floor(8.f * t))));
}

// An unchanged height, as after a blocked move, speeds up the sideways motion, so smoke under a
// ceiling spreads out.
void ParticleItem::Stuck(float prevY) {
  if (_thisPos.y == prevY) {
    _motion.x *= 1.1f;
    _motion.z *= 1.1f;
  }
}

void ParticleItem::Ground() {
  if (_isOnGround) {
    _motion.x *= 0.7f;
    _motion.z *= 0.7f;
  }
}

void ParticleItem::UpdateParticle() {
  _particleAge += 1;
  // Must come before any move: MoveEntity starts from _prevPos, and FrameStep glides from it to
  // _thisPos.
  _prevPos = _thisPos;
  const float t = _particleMaxAge > 0 ? float(_particleAge) / float(_particleMaxAge) : 1.f;
  auto moveStuck = [&] {
    MoveEntity();
    Stuck(_prevPos.y);
  };
  switch (_type) {
    case T::hugeexplosion:
      // Six blasts a tick over a life of 8 ticks make 48. An axis with motion scatters them only
      // to that side, an axis without it to both.
      for (int n = 0; n < 6; ++n) {
        glm::vec3 at = _thisPos;
        for (int a = 0; a < 3; ++a) {
          const float d = R() - R();
          if (_motion[a] == 0.f)
            at[a] += 4.f * d;
          else if (_motion[a] > 0.f)
            at[a] += 4.f * std::abs(d);
          else
            at[a] -= 4.f * std::abs(d);
        }
        ParticlesManager::DoSpawnParticle(T::largeexplode, at, glm::vec3(t, 0, 0), faceTo());
      }
      break;
    case T::largeexplode: {
      const int i = int(std::floor(15.f * t));
      if (i <= 15) SetExplodeIndex(i);
      break;
    }
    case T::depthsuspend:
    case T::townaura:
    case T::happyVillager:
      MoveEntity();
      Drag(0.99f);
      break;
    case T::crit:
    case T::magicCrit:
      MoveEntity();
      _thisColor.g *= 0.96f;
      _thisColor.b *= 0.9f;
      Drag(0.7f);
      _motion.y -= 0.02f;
      Ground();
      break;
    case T::smoke:
    case T::largesmoke:
    case T::mobSpell:
    case T::spell:
    case T::mobSpellAmbient:
    case T::instantSpell:
    case T::witchMagic:
      Sheet(_type == T::smoke || _type == T::largesmoke          ? 0
            : _type == T::instantSpell || _type == T::witchMagic ? 144
                                                                 : 128);
      _motion.y += 0.004f;
      moveStuck();
      Drag(0.96f);
      Ground();
      break;
    case T::note:
      moveStuck();
      Drag(0.66f);
      Ground();
      break;
    case T::portal: {
      // The factor is 1 at t = 0 and t = 0.5 and falls to 0 at t = 1, while the added height
      // shrinks from 1 to 0, so the particle sinks into _rawPos.
      const float f = 1.f - (2.f * t * t - t);
      _thisPos = _rawPos + _motion * f;
      _thisPos.y += 1.f - t;
      break;
    }
    case T::enchantmenttable: {
      // The offset shrinks evenly, but the drop grows with the fourth power: 0.075 at half life
      // and 1.2 at the end.
      const float s = 1.f - t;
      _thisPos = _rawPos + _motion * s;
      _thisPos.y -= 1.2f * t * t * t * t;
      break;
    }
    case T::explode:
      Sheet(0);
      _motion.y += 0.004f;
      MoveEntity();
      Drag(0.9f);
      Ground();
      break;
    case T::flame:
      MoveEntity();
      Drag(0.96f);
      Ground();
      break;
    case T::lava:
      // The chance of a smoke puff is 1 - t, so the trail thins out as the lava ages.
      if (_particleAge >= 2 && R() > t)
        ParticlesManager::DoSpawnParticle(T::smoke, _thisPos, _motion, nullptr);
      _motion.y -= 0.03f;
      MoveEntity();
      Drag(0.999f);
      Ground();
      break;
    case T::cloud:
      Sheet(0);
      MoveEntity();
      Drag(0.96f);
      Ground();
      break;
    case T::reddust:
      Sheet(0);
      moveStuck();
      Drag(0.96f);
      Ground();
      break;
    case T::dripWater:
    case T::dripLava:
      if (_type == T::dripWater) {
        _thisColor = glm::vec4(0.2f, 0.3f, 1.f, _thisColor.a);
      } else {
        // At the first tick _bobTime is 20, so green is 16 / 36 = 0.44 and blue 4 / 28 = 0.14.
        // Both fall as u grows, turning the drop redder.
        const float u = 40.f - float(_bobTime);
        _thisColor = glm::vec4(1.f, 16.f / (u + 16.f), 4.f / (u + 8.f), _thisColor.a);
      }
      _motion.y -= _gravity;
      // For the first 20 ticks the drop nearly hangs, its motion cut to a fiftieth each tick; then
      // it falls freely with another picture.
      if (_bobTime >= 1) {
        _motion *= 0.02f;
        SetTextureIndex(113);
      } else {
        SetTextureIndex(112);
      }
      _bobTime -= 1;
      MoveEntity();
      Drag(0.98f);
      Ground();
      break;
    case T::snowshovel:
      Sheet(0);
      _motion.y -= 0.03f;
      MoveEntity();
      Drag(0.99f);
      Ground();
      break;
    case T::heart:
    case T::angryVillager:
      moveStuck();
      Drag(0.86f);
      Ground();
      break;
    case T::bulletHole: {
      // The last 30% of the life fades out. For a life of 100, alpha is 0.8 at age 70, 0.3 at 85
      // and 0 at 94; lower values are clamped on conversion.
      const float fade = 0.7f * float(_particleMaxAge);
      if (float(_particleAge) >= fade)
        _thisColor.a = 0.8f - (float(_particleAge) - fade) / (0.3f * float(_particleMaxAge));
      break;
    }
    case T::blockCrack:
    case T::blockDust:
    case T::blood:
      _motion.y -= 0.04f * _gravity;
      MoveEntity();
      Drag(0.98f);
      Ground();
      break;
    default:
      break;
  }
}

void ParticleItem::MoveEntity() {
  const glm::vec3 target = _prevPos + _motion;
  const MapData* map = MapsManager::activated;
  // Only the cell holding the target is tested. Falling from y 5.1 to 4.8 into a filled cell
  // crosses from cell 5 to 4, so the particle counts as grounded and _thisPos stays put. If the
  // particle is already inside that cell, the move goes ahead, so it can leave again.
  if (!_noClip && map != nullptr && !map->GetBlock(Vector3i::Floor(target)).IsEmpty()) {
    const Vector3i a = Vector3i::Floor(_prevPos), b = Vector3i::Floor(target);
    if (!(a == b)) {
      if (b.y + 1 == a.y)
        _isOnGround = true;
      else if (b.y - 1 == a.y)
        _motion.y = 0;
      if (std::abs(b.x - a.x) == 1) _motion.x = 0;
      if (std::abs(b.z - a.z) == 1) _motion.z = 0;
      return;
    }
  }
  _thisPos = target;
}

void ParticleItem::FrameStep() {
  const double now = engine::Time::realtimeSinceStartup();
  // At most one tick runs per call, and the next is timed from now, so a long frame is not caught
  // up with several ticks.
  if (now >= _nextUpdateTime) {
    _nextUpdateTime = now + TICK;
    UpdateParticle();
  }
  // A _rawScale of zero means the kind has no size curve and keeps the _thisScale its set-up
  // chose.
  if (_rawScale != 0.f) {
    const float t = _particleMaxAge > 0 ? float(_particleAge) / float(_particleMaxAge) : 1.f;
    float curve;
    switch (_type) {
      case T::flame:
        curve = 1.f - 0.5f * Clamp01(t) * Clamp01(t);
        break;
      case T::portal:
        curve = 1.f - (1.f - t) * (1.f - t);
        break;
      case T::lava:
        curve = 1.f - t * t;
        break;
      default:
        // Full size is reached at 1/32 of the life: with a life of 40 the first tick gives 0.8,
        // with 32 or fewer it gives 1.
        curve = Clamp01(32.f * t);
        break;
    }
    _thisScale = _rawScale * curve;
  }
  if (_thisColor != _prevColor) {
    _prevColor = _thisColor;
    _mesh->colors.assign(4, ToColor32(_thisColor));
    _mesh->MarkChanged();
  }
  if (_thisScale != _prevScale) {
    _prevScale = _thisScale;
    const float k = _type == T::hugeexplosion || _type == T::largeexplode ? 1.f : 0.2f;
    for (size_t i = 0; i < 4; ++i) _mesh->vertices[i] = _vertices[i] * _thisScale * k;
    _mesh->MarkChanged();
  }
  // Zero right after a tick and 0.5 after 25 ms, so the drawn position trails the computed one.
  // The clamp stops it at _thisPos if the next tick is late.
  const float s = Clamp01(float((now - (_nextUpdateTime - TICK)) * 20.0));
  position(_prevPos + (_thisPos - _prevPos) * s);
  if (const engine::Transform* target = faceTo()) {
    const glm::vec3 away = position() - target->position();
    // The length test avoids a direction from a zero vector when particle and target coincide.
    if (glm::length(away) > 1e-6f) forward(away);
  }
  // Release comes last because the particle may be reused once it is back in the pool. It happens
  // in the same step as the final tick, so the glide of that tick is not played.
  if (_particleAge >= _particleMaxAge) ObjectsPool<ParticleItem>::instance().Release(this);
}
