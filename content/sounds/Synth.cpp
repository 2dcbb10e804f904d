/*
 * Builds game sounds as mono float samples from noise, sine waves and small filters, then packs
 * samples into WAV bytes. Synthesise seeds one Noise per item, and the recipe's switch case fills
 * a buffer through helpers such as Knock, Shot or Loop. Normalise then sets the loudest sample,
 * and FadeEdges softens the end of sounds outside the ambience category. Noise is passed by
 * reference and advances with each draw, so the order and number of draws shape all that follows
 * in an item. Filters also remember past input, so each signal needs its own instance.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr float PI = 3.14159265358979f;
constexpr float DT = 1.f / SAMPLE_RATE;

class Noise {
 public:
  // The odd multiplier keeps different seeds apart as different states. The added constant moves
  // seed 0 off state 0, where the shifts in Next() would stay for good.
  explicit Noise(uint32_t seed) : _state(seed * 2654435761u + 12345u) {}
  float Next() {  // uniform in -1..1
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // State 0x80000000 gives 0. The highest states round up to 2^32 as floats, so exactly 1 can
    // come out.
    return float(_state) / 2147483648.f - 1.f;
  }
  float Unit() { return (Next() + 1.f) * 0.5f; }

 private:
  uint32_t _state;
};

struct LowPass {
  float a, y = 0;
  // Share of the gap to the input that is closed per sample: a 500 Hz cutoff gives 1 -
  // exp(-0.142), about 0.13. Higher cutoffs bring it closer to 1, so the output follows faster.
  explicit LowPass(float cutoff) : a(1.f - std::exp(-2.f * PI * cutoff * DT)) {}
  float operator()(float x) { return y += a * (x - y); }
};

struct HighPass {
  LowPass low;
  explicit HighPass(float cutoff) : low(cutoff) {}
  // What the low pass keeps is taken away, leaving the fast changes.
  float operator()(float x) { return x - low(x); }
};

// Two-pole resonator: rings at one frequency (metal, wood, formants).
struct Resonator {
  float b1, b2, gain, y1 = 0, y2 = 0;
  Resonator(float frequency, float decaySeconds) {
    // The ringing falls to 1/e in decaySeconds: 0.02 s is 441 samples, so r = exp(-1/441), about
    // 0.9977. r must stay below 1 or the sound would never die away.
    const float r = std::exp(-DT / decaySeconds);
    b1 = 2.f * r * std::cos(2.f * PI * frequency * DT);
    b2 = -r * r;
    // Longer rings get a smaller input gain, which is why callers multiply the result up again.
    gain = 1.f - r;
  }
  float operator()(float x) {
    const float y = gain * x + b1 * y1 + b2 * y2;
    // The older value has to move on before y1 is overwritten.
    y2 = y1;
    y1 = y;
    return y;
  }
};

int Samples(float seconds) {
  // Truncates: 0.004 s is 88.2 samples and becomes 88.
  return int(seconds * SAMPLE_RATE);
}
float Env(float t, float attack, float decay) {
  // Rises in a straight line to 1 during the attack, then drops to 1/e every `decay` seconds. It
  // never quite reaches zero, so a sound can still be audible where its buffer ends.
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// A struck bell or chime: partials with their own decays.
void AddTone(std::vector<float>& out, float start, float frequency, float length, float volume, float decay,
             bool bright = false) {
  const int from = Samples(start);
  const int count = Samples(length);
  // Grows the buffer only when needed, so tones may overlap and be added in any order. The second
  // tone of Close starts at 1102 and lasts 3307 samples, giving 4409 in all.
  if (int(out.size()) < from + count) out.resize(from + count, 0.f);
  for (int i = 0; i < count; ++i) {
    const float t = i * DT;
    const float env = Env(t, 0.004f, decay);
    // The upper partials sit slightly off whole multiples, which gives the bell colour. Their own
    // decay is multiplied by env as well, so the second one fades three times as fast as the
    // first. Keep partials below 11025 Hz, half the sample rate, or they fold back as wrong
    // pitches.
    float v = std::sin(2 * PI * frequency * t) +
              0.35f * std::sin(2 * PI * frequency * 2.01f * t) * std::exp(-t / (decay * 0.5f));
    if (bright) v += 0.2f * std::sin(2 * PI * frequency * 3.98f * t) * std::exp(-t / (decay * 0.3f));
    out[from + i] += volume * env * v;
  }
}

// A gunshot: a noise crack, a falling body thump and a tail, shaped by the weapon's size.
std::vector<float> Shot(Noise& noise, float length, float crack, float body, float tail, float bodyPitch) {
  // `crack` and `tail` are filter cutoffs in Hz, while `body` is a decay time in seconds.
  std::vector<float> out(Samples(length));
  LowPass tailFilter(tail);
  HighPass crackFilter(crack);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i * DT;
    // One draw feeds both filters, so crack and tail are the high and low parts of the same noise.
    const float n = noise.Next();
    const float crackPart = crackFilter(n) * Env(t, 0.0005f, 0.012f);
    const float tailPart = tailFilter(n) * Env(t, 0.002f, length * 0.25f) * 1.6f;
    // The pitch drops from three times bodyPitch towards bodyPitch, for a pistol from 480 to 160
    // Hz. Summing the phase step by step keeps the wave continuous while the pitch moves.
    phase += 2 * PI * bodyPitch * (1.f + 2.f * std::exp(-t / 0.02f)) * DT;
    const float bodyPart = std::sin(phase) * Env(t, 0.001f, body);
    out[i] = crackPart * 0.9f + tailPart + bodyPart * 0.8f;
  }
  return out;
}

// A short metallic or wooden knock with a few bounces.
std::vector<float> Knock(Noise& noise, float frequency, float ring, int bounces, float spacing) {
  // Leaves room for four decay times of `ring` after the bounces.
  std::vector<float> out(Samples(spacing * bounces + ring * 4 + 0.05f));
  for (int b = 0; b < bounces; ++b) {
    // New resonators for each bounce start from silence, and the lower one is tuned 3% of the base
    // frequency higher each time.
    Resonator r1(frequency * (1.f + 0.03f * b), ring), r2(frequency * 2.76f, ring * 0.6f);
    // Gaps shrink like those of a dropped object: with 0.09 s spacing the bounces start at 0,
    // 0.0765 and 0.126 s. The start times only rise up to b = 3, so this suits at most four
    // bounces.
    const int from = Samples(spacing * b * (1.f - 0.15f * b));
    const float volume = std::pow(0.55f, float(b));
    for (int i = 0; from + i < int(out.size()); ++i) {
      // The strike is 40 samples of fading noise, about 1.8 ms. After that the resonators ring on
      // by themselves and no more noise is drawn.
      const float excite = i < 40 ? noise.Next() * (1.f - i / 40.f) : 0.f;
      out[from + i] += volume * (r1(excite) + 0.5f * r2(excite)) * 6.f;
    }
  }
  return out;
}

std::vector<float> Thud(Noise& noise, float length, float cutoff, float pitch) {
  std::vector<float> out(Samples(length));
  LowPass filter(cutoff);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i * DT;
    // A pitch of 0 makes the sine zero and leaves filtered noise only, as Footstep and the dust of
    // Impact use it.
    out[i] =
        (filter(noise.Next()) * 3.f + 0.5f * std::sin(2 * PI * pitch * t)) * Env(t, 0.003f, length * 0.25f);
  }
  return out;
}

std::vector<float> Explosion(Noise& noise, int variant) {
  std::vector<float> out(Samples(2.2f));
  LowPass rumble(120.f + 20.f * variant), mid(900.f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i * DT;
    const float n = noise.Next();
    // The first draw decides whether this sample crackles and a second one, made only on a hit,
    // sets its strength. Variant 0 hits on about 0.4% of samples, or 88 a second, and variant 1 on
    // about 0.6%.
    const float crackle = noise.Unit() > 0.996f - 0.002f * variant ? noise.Next() * std::exp(-t / 0.6f) : 0.f;
    out[i] = rumble(n) * 5.f * Env(t, 0.005f, 0.7f) + mid(n) * 1.2f * Env(t, 0.002f, 0.15f) + crackle;
  }
  return out;
}

std::vector<float> Voice(Noise& noise, float length, float startPitch, float endPitch, float formant) {
  std::vector<float> out(Samples(length));
  Resonator f1(formant, 0.01f), f2(formant * 2.3f, 0.008f);
  float phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = i * DT;
    const float pitch = startPitch + (endPitch - startPitch) * (t / length);
    // Phase counts cycles here, not radians, and its fraction becomes the sawtooth below.
    phase += pitch * DT;
    // The fraction 0..1 is stretched to -1..1, with a little noise for breath. The two resonators
    // then pick out the vowel-like bands.
    const float saw = 2.f * (phase - std::floor(phase)) - 1.f + 0.05f * noise.Next();
    out[i] = (f1(saw) + 0.6f * f2(saw)) * Env(t, 0.02f, length * 0.4f) * 8.f;
  }
  return out;
}

// Ambience loops: `seconds` long and seamless (the tail is crossfaded into the head).
template <typename Sample>
std::vector<float> Loop(float seconds, Sample sample) {
  const int length = Samples(seconds);
  const int fade = Samples(0.5f);
  std::vector<float> raw(length + fade);
  // Samples are asked for once each and in time order, which lets `sample` hold filters and draw
  // noise.
  for (int i = 0; i < length + fade; ++i) raw[i] = sample(i * DT);
  std::vector<float> out(raw.begin(), raw.begin() + length);
  for (int i = 0; i < fade; ++i) {
    const float w = float(i) / fade;
    // The head starts as raw[length], the sample that follows the loop's last one, and blends into
    // raw[i] over half a second. The wrap is therefore continuous. `seconds` must be at least 0.5,
    // or the fade would write past `out`.
    out[i] = raw[length + i] * (1.f - w) + raw[i] * w;
  }
  return out;
}

std::vector<float> Wind(Noise& noise, float seconds, float brightness, float gusts) {
  LowPass low(250.f * brightness), slow(0.3f);
  return Loop(seconds, [&](float t) {
    // The sine makes exactly two cycles per loop, so it meets itself at the seam. The 0.3 Hz
    // filter leaves only a tiny signal, hence the factor 20 on the gusts.
    const float swell =
        0.6f + 0.4f * std::sin(2 * PI * t / seconds * 2.f) + gusts * slow(noise.Next()) * 20.f;
    // Gusts can push the swell below zero, and the floor keeps the wind faintly present instead.
    return low(noise.Next()) * 2.5f * std::max(0.1f, swell);
  });
}

std::vector<float> Birds(Noise& noise, float seconds, float density, std::vector<float> bed) {
  // Density 3 puts 0.3 to 0.63 s between groups, and it must be above zero. Groups start at least
  // 0.5 s before the end; even five chirps take only 0.42 s, so none is cut at the seam.
  for (float start = noise.Unit() * 0.4f; start < seconds - 0.5f; start += 0.3f + noise.Unit() / density) {
    const float pitch = 2200.f + 1800.f * noise.Unit();
    const int chirps = 1 + int(noise.Unit() * 4);
    for (int c = 0; c < chirps; ++c) {
      const int from = Samples(start + c * 0.09f);
      const int count = Samples(0.06f);
      for (int i = 0; i < count && from + i < int(bed.size()); ++i) {
        const float t = i * DT;
        const float f = pitch * (1.f + 0.25f * std::sin(PI * t / 0.06f));
        // The second sine is a window that is zero at both ends of the chirp, which avoids clicks.
        bed[from + i] += 0.12f * std::sin(2 * PI * f * t) * std::sin(PI * t / 0.06f);
      }
    }
  }
  return bed;
}

std::vector<float> Pad(float seconds, std::initializer_list<float> chord, float volume) {
  // The tremolo runs three whole cycles per loop, and adding `f` to its phase makes the notes
  // swell at different times. The notes need not fit the loop, as the crossfade in Loop covers
  // their seam.
  return Loop(seconds, [&](float t) {
    float v = 0;
    for (float f : chord)
      v += std::sin(2 * PI * f * t) * (0.7f + 0.3f * std::sin(2 * PI * t / seconds * 3.f + f));
    return v * volume;
  });
}

void Normalise(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::fabs(s));
  // An empty or silent buffer has no peak to divide by and stays as it is.
  if (top <= 0) return;
  for (float& s : samples) s *= peak / top;
}

void FadeEdges(std::vector<float>& samples) {
  // Only the end is faded, by at most 88 samples or a quarter of the sound. The last sample is
  // multiplied by 0. An empty buffer gives a fade of 0 and skips the loop.
  const int fade = std::min<int>(int(samples.size()) / 4, Samples(0.004f));
  for (int i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / fade;
}

}  // namespace

std::vector<float> Synthesise(const SoundItem& item) {
  // The seed depends on recipe and variant alone, which makes results repeatable. Renumbering the
  // Recipe values would change every noise-based sound.
  Noise noise(uint32_t(item.recipe) * 7919u + uint32_t(item.variant) * 104729u + 1u);
  std::vector<float> out;
  float peak = 0.8f;
  const int v = item.variant;
  // A recipe without a case leaves `out` empty, and the steps after the switch accept that.
  switch (item.recipe) {
    case Recipe::Click:
      out = Knock(noise, 2400.f + 400.f * v, 0.004f, 1, 0.f);
      peak = 0.5f;
      break;
    case Recipe::Close:
      AddTone(out, 0, 660, 0.12f, 1, 0.04f);
      AddTone(out, 0.05f, 440, 0.15f, 1, 0.05f);
      peak = 0.5f;
      break;
    case Recipe::Choose:
      AddTone(out, 0, 880, 0.18f, 1, 0.06f, true);
      peak = 0.5f;
      break;
    case Recipe::Respawn:
      // Four steps of 1.26 climb about one octave, from 523 to 1046 Hz.
      for (int i = 0; i < 4; ++i)
        AddTone(out, i * 0.07f, 523.f * std::pow(1.26f, float(i)), 0.5f, 1, 0.15f, true);
      break;
    case Recipe::Error:
      for (int i = 0; i < 2; ++i) {
        AddTone(out, i * 0.14f, 180, 0.12f, 1, 0.08f, true);
      }
      break;
    case Recipe::Tab:
      out = Knock(noise, 1500.f, 0.006f, 1, 0.f);
      peak = 0.45f;
      break;
    case Recipe::Orb:
      AddTone(out, 0, 1318, 0.6f, 1, 0.2f, true);
      AddTone(out, 0.04f, 1976, 0.5f, 0.5f, 0.15f);
      peak = 0.55f;
      break;
    case Recipe::Harp:
      for (int i = 0; i < 6; ++i)
        AddTone(out, i * 0.05f, 392.f * std::pow(1.1225f, float(i * 2)), 0.8f, 1, 0.3f);
      break;
    case Recipe::Warning:
      for (int i = 0; i < 3; ++i) AddTone(out, i * 0.2f, 740, 0.15f, 1, 0.07f, true);
      break;
    case Recipe::Win:
      // The frequency also sets the start time: the notes enter at 0, 0.136, 0.261 and 0.523 s.
      for (float f : {523.f, 659.f, 784.f, 1046.f})
        AddTone(out, (f - 523.f) / 1000.f, f, 1.2f, 1, 0.4f, true);
      break;
    case Recipe::Finish:
      AddTone(out, 0, 440, 1.f, 1, 0.35f);
      AddTone(out, 0.25f, 349, 1.2f, 1, 0.4f);
      break;
    case Recipe::Headshot:
      AddTone(out, 0, 1568, 0.5f, 1, 0.12f, true);
      AddTone(out, 0.06f, 2093, 0.5f, 0.8f, 0.12f, true);
      break;
    case Recipe::Revenge:
      for (int i = 0; i < 5; ++i)
        AddTone(out, i * 0.06f, 330.f * std::pow(1.19f, float(i)), 0.6f, 1, 0.15f, true);
      break;
    case Recipe::HitBody:
      out = Thud(noise, 0.15f, 500.f + 150.f * v, 90.f);
      break;
    case Recipe::Die:
      out = Voice(noise, 0.6f + 0.1f * v, 180.f + 25.f * v, 90.f, 600.f + 80.f * v);
      break;
    case Recipe::Impact:
      out = Knock(noise, 700.f + 230.f * v, 0.02f, 1, 0.f);
      {
        auto dust = Thud(noise, 0.1f, 2500.f, 0.f);
        // The dust lasts 0.1 s and the knock 0.13 s, so the dust only colours its beginning.
        for (size_t i = 0; i < dust.size() && i < out.size(); ++i) out[i] += 0.4f * dust[i];
      }
      break;
    case Recipe::Explosion:
      out = Explosion(noise, v);
      break;
    case Recipe::NoAmmo:
      out = Knock(noise, 3100.f, 0.008f, 2, 0.06f);
      peak = 0.5f;
      break;
    case Recipe::Casing:
      out = Knock(noise, 3800.f + 350.f * v, 0.05f, 3, 0.09f + 0.01f * v);
      peak = 0.4f;
      break;
    case Recipe::Shell:
      out = Knock(noise, 1200.f + 150.f * v, 0.03f, 3, 0.11f);
      peak = 0.45f;
      break;
    case Recipe::FlagTeam:
      // Three rising notes, about 392, 523 and 699 Hz. FlagEnemy divides instead and falls from
      // 587 to about 415 Hz.
      for (int i = 0; i < 3; ++i)
        AddTone(out, i * 0.12f, 392.f * std::pow(1.335f, float(i)), 0.6f, 1, 0.2f, true);
      break;
    case Recipe::FlagEnemy:
      for (int i = 0; i < 3; ++i)
        AddTone(out, i * 0.12f, 587.f / std::pow(1.19f, float(i)), 0.6f, 1, 0.2f, true);
      break;
    case Recipe::FlagReturn:
      AddTone(out, 0, 523, 0.5f, 1, 0.15f);
      AddTone(out, 0.15f, 784, 0.7f, 1, 0.25f);
      break;
    case Recipe::LegHitGround:
      out = Thud(noise, 0.25f, 300.f, 60.f);
      break;
    case Recipe::Footstep:
      out = Thud(noise, 0.09f, 900.f + 300.f * v, 0.f);
      peak = 0.6f;
      break;
    case Recipe::Pistol:
      out = Shot(noise, 0.35f, 2500.f, 0.03f, 1800.f, 160.f);
      break;
    case Recipe::Rifle:
      out = Shot(noise, 0.5f, 2000.f, 0.05f, 1400.f, 120.f);
      break;
    case Recipe::Smg:
      out = Shot(noise, 0.25f, 3000.f, 0.02f, 2200.f, 180.f);
      break;
    case Recipe::Shotgun:
      out = Shot(noise, 0.7f, 1500.f, 0.08f, 1000.f, 90.f);
      break;
    case Recipe::Sniper:
      out = Shot(noise, 0.9f, 1800.f, 0.07f, 900.f, 100.f);
      break;
    case Recipe::Heavy:
      out = Shot(noise, 0.45f, 1200.f, 0.06f, 1100.f, 80.f);
      break;
    case Recipe::Launcher:
      out = Thud(noise, 0.5f, 600.f, 70.f);
      break;
    case Recipe::KnifeSwing: {
      HighPass air(1500.f);
      out.resize(Samples(0.22f));
      for (size_t i = 0; i < out.size(); ++i) {
        const float t = i * DT;
        // Half a sine wave over the full 0.22 s lets the swish rise from and return to silence.
        out[i] = air(noise.Next()) * std::sin(PI * t / 0.22f);
      }
      peak = 0.5f;
    } break;
    case Recipe::Reload: {
      auto a = Knock(noise, 900.f + 120.f * v, 0.015f, 1, 0.f);
      auto b = Knock(noise, 1400.f + 100.f * v, 0.02f, 1, 0.f);
      out.assign(Samples(0.7f), 0.f);
      // Has no check against out.size(), since `a` is 4 * 0.015 + 0.05 = 0.11 s long and fits in
      // 0.7 s. A much longer ring would need one.
      for (size_t i = 0; i < a.size(); ++i) out[i] += a[i];
      const int at = Samples(0.45f);
      for (size_t i = 0; i < b.size() && at + i < out.size(); ++i) out[at + i] += b[i];
    } break;
    case Recipe::Draw:
      out = Knock(noise, 1100.f, 0.02f, 2, 0.08f);
      peak = 0.5f;
      break;
    case Recipe::AmbienceWind:
      out = Wind(noise, 8.f, 1.f, 1.f);
      peak = 0.35f;
      break;
    case Recipe::AmbienceWar: {
      out = Wind(noise, 8.f, 0.7f, 0.5f);
      // Each boom draws new noise and so differs from the others. The last would run to 8.4 s and
      // is cut at the end of the buffer.
      for (float at : {1.3f, 4.1f, 6.2f}) {
        auto boom = Explosion(noise, 1);
        for (size_t i = 0; i < boom.size() && Samples(at) + i < out.size(); ++i)
          out[Samples(at) + i] += 0.05f * boom[i];
      }
      peak = 0.35f;
    } break;
    case Recipe::AmbienceRainforest: {
      HighPass hiss(3000.f);
      LowPass soft(6000.f);
      out = Birds(noise, 8.f, 3.f, Loop(8.f, [&](float) { return soft(hiss(noise.Next())) * 0.3f; }));
      peak = 0.3f;
    } break;
    case Recipe::AmbiencePark:
      // The wind is complete before Birds makes its first draw, so the order of draws is fixed.
      out = Birds(noise, 8.f, 1.2f, Wind(noise, 8.f, 0.6f, 0.3f));
      peak = 0.3f;
      break;
    case Recipe::AmbienceLobby:
      out = Pad(8.f, {130.8f, 196.f, 261.6f, 329.6f}, 0.25f);
      peak = 0.25f;
      break;
    case Recipe::AmbienceHall: {
      LowPass room(180.f);
      auto pad = Pad(8.f, {110.f, 164.8f, 220.f}, 0.2f);
      out = Loop(8.f, [&](float) { return room(noise.Next()); });
      // Both loops are 8 s long, so the sizes match and the sum is as seamless as its parts.
      for (size_t i = 0; i < out.size(); ++i) out[i] = out[i] * 2.f + pad[i];
      peak = 0.2f;
    } break;
    case Recipe::Waterfall: {
      LowPass body(1800.f);
      HighPass air(300.f);
      // The 0.5 Hz swell makes three whole cycles in 6 s and so meets itself at the seam.
      out = Loop(6.f, [&](float t) {
        return air(body(noise.Next())) * (0.9f + 0.1f * std::sin(2 * PI * t * 0.5f));
      });
      peak = 0.4f;
    } break;
  }
  Normalise(out, peak);
  // Fading would leave a dip in a loop at every repeat. The category decides this, not the recipe,
  // so a looping recipe needs an item in AMBIENCE.
  if (item.category != AMBIENCE) FadeEdges(out);
  return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
  std::vector<uint8_t> bytes;
  // Writing by shifts gives little-endian bytes, as WAV requires, on any machine.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    bytes.push_back(uint8_t(v));
    bytes.push_back(uint8_t(v >> 8));
  };
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  for (char c : {'R', 'I', 'F', 'F'}) bytes.push_back(uint8_t(c));
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  put32(36 + dataSize);
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) bytes.push_back(uint8_t(c));
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(SAMPLE_RATE);
  // Bytes per second, then bytes per frame and bits per sample. All three must change together
  // with the sample format.
  put32(SAMPLE_RATE * 2);
  put16(2);
  put16(16);
  for (char c : {'d', 'a', 't', 'a'}) bytes.push_back(uint8_t(c));
  put32(dataSize);
  for (float s : samples) {
    // Clamping comes first so that the product fits 16 bits; 1 becomes 32767 and -1 becomes
    // -32767.
    const int value = int(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    put16(uint16_t(int16_t(value)));
  }
  return bytes;
}

}  // namespace sounds
