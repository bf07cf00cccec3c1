/*
 * Renders the game's sound effects and music as float samples from oscillators, filters and seeded
 * noise. A table pairs each clip name with the function that makes it and a loop flag. Such a
 * function fills a Track, mostly through Writer, which adds layers on top of each other and wraps
 * on loops, and then hands it to Finish, which sets the final peak. The work can run on several
 * threads at once, so the functions share nothing but constant wave tables built on first use.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <system_error>

namespace eng {
namespace {

constexpr int kRate = AudioClip::kSampleRate;
constexpr float kTwoPi = 6.28318530718f;

// Rounds to the nearest sample, so very short times can give 0; callers that divide by a count
// raise it to 1 or skip the division.
int SamplesOf(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
// Note 69 is 440 Hz and 12 steps double the frequency: 84 gives 440 * 2^(15/12), about 1046.5 Hz.
// Fractional notes work too.
float MidiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
// Takes a phase of any size, also negative: -0.25 becomes 0.75.
float Wrap(float phase) { return phase - std::floor(phase); }
// For a phase at most one cycle outside [0, 1): cheaper than floor.
float Wrap1(float phase) {
  if (phase >= 1.0f) return phase - 1.0f;
  if (phase < 0.0f) return phase + 1.0f;
  return phase;
}

// Deterministic noise (xorshift), so every run makes the same sounds.
class Rng {
 public:
  // Xorshift never leaves the state 0, so a zero seed is replaced by 1.
  explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1u) {}
  float Uniform() {  // [0, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24 and rounding cannot
    // produce 1.
    return static_cast<float>(s_ >> 8) * (1.0f / 16777216.0f);
  }
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }
  float Range(float a, float b) { return a + (b - a) * Uniform(); }

 private:
  std::uint32_t s_;
};

// One cycle of a waveform built from sine harmonics, peak 1, read with
// linear interpolation at a phase in cycles [0, 1).
class Wave {
 public:
  static constexpr int kSize = 2048;
  // The list gives the strengths of harmonics 1, 2, 3 and so on. At least one must be nonzero,
  // because the table is divided by its peak.
  explicit Wave(std::initializer_list<float> harmonics) : table_(kSize + 1) {
    float peak = 0.0f;
    for (int i = 0; i < kSize; ++i) {
      double x = static_cast<double>(i) / kSize, v = 0.0;
      int k = 1;
      for (float a : harmonics) v += a * std::sin(2.0 * 3.14159265358979323846 * k++ * x);
      table_[static_cast<std::size_t>(i)] = static_cast<float>(v);
      peak = std::max(peak, std::fabs(static_cast<float>(v)));
    }
    for (float& v : table_) v /= peak;
    // The extra last entry repeats the first, so interpolation in the last step reads the start of
    // the next cycle without a wrap test. It is copied after scaling so that both ends match.
    table_[kSize] = table_[0];
  }
  float operator()(float phase) const {
    float x = phase * kSize;
    // Wrap1 can round a tiny negative phase up to exactly 1. Then x is 2048, i is held at 2047 and
    // f is 1, which reads the repeated entry.
    int i = std::min(static_cast<int>(x), kSize - 1);
    float f = x - static_cast<float>(i);
    const float* t = table_.data() + i;
    return t[0] + (t[1] - t[0]) * f;
  }

 private:
  std::vector<float> table_;
};

const Wave& Sine() {
  // A function-local static is initialised once even when several threads arrive together, which
  // matters because looping clips render on worker threads.
  static const Wave w{1.0f};
  return w;
}
const Wave& Soft() {  // plucked and pad chords
  static const Wave w{1.0f, 0.3f, 0.12f, 0.05f};
  return w;
}
const Wave& Round() {  // bass
  static const Wave w{1.0f, 0.45f, 0.15f, 0.05f};
  return w;
}
const Wave& Brass() {  // horn, fanfare
  static const Wave w{1.0f, 0.62f, 0.45f, 0.32f, 0.22f, 0.15f, 0.1f, 0.06f, 0.04f};
  return w;
}
const Wave& Mellow() {  // the sad trombone
  static const Wave w{1.0f, 0.5f, 0.3f, 0.16f, 0.08f, 0.04f};
  return w;
}

// A buffer being rendered. A looping track wraps what runs past its end to
// its start, so tails of the last notes ring into the first beat.
struct Track {
  // Sized once here. Writer keeps a raw pointer into it, so it must not be resized or moved from
  // while a Writer is in use.
  std::vector<float> s;
  bool wrap = false;
  Track(double seconds, bool loop) : s(static_cast<std::size_t>(SamplesOf(seconds))), wrap(loop) {}
  int Size() const { return static_cast<int>(s.size()); }
};

// Adds consecutive samples to a track from `first` on, wrapping on a loop.
class Writer {
 public:
  Writer(Track& tr, int first) : s_(tr.s.data()), n_(tr.Size()), wrap_(tr.wrap) {
    i_ = first;
    if (wrap_ && n_ > 0) {
      // Brings any start into [0, n). C++ keeps the sign in %, so a start of -1 needs the added n
      // to become the last sample.
      i_ %= n_;
      if (i_ < 0) i_ += n_;
    }
  }
  // False once a one-shot track has no room left.
  bool Put(float v) {
    // Adds instead of overwriting, so notes can overlap. On a one-shot, samples before the start
    // are skipped while the position still moves on.
    if (i_ >= 0 && i_ < n_) s_[i_] += v;
    if (++i_ >= n_ && wrap_) i_ = 0;
    // A loop never reports itself full, so callers must bound their own sample count.
    return wrap_ || i_ < n_;
  }

 private:
  float* s_;
  int n_, i_;
  bool wrap_;
};

// Attack from silence, exponential decay towards `sustain` (decay 0: hold),
// linear release after the note's length.
struct Env {
  // Times are in seconds and `sustain` is a level from 0 to 1. With decay 0 the level holds at 1
  // and `sustain` is not used.
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 0.0f;
  float release = 0.05f;
};

struct Tone {
  // Ignored by the main oscillator when fmIndex is above 0, which uses a sine instead.
  const Wave* wave = &Sine();
  float hz = 440.0f;
  float gain = 0.2f;
  Env env;
  float detuneCents = 0.0f;  // adds a second, detuned oscillator
  // Depth is a fraction of the frequency: 0.004 swings the pitch by 0.4 percent each way, about 7
  // cents.
  float vibratoHz = 0.0f, vibratoDepth = 0.0f;
  float fmIndex = 0.0f, fmRatio = 1.0f, fmDecay = 0.3f;  // bell / electric-piano colour (sine only)
  float glideToHz = 0.0f, glideStart = 0.0f;              // slides over the note's remaining length
};

// Mixes one note into the track, sample by sample: envelope level, then current frequency, then
// oscillator output. Phases are advanced by the current frequency rather than computed from time,
// so glides and vibrato bend the pitch without jumps. The release is added after `length`, so the
// note takes up length plus release seconds.
void AddTone(Track& tr, double start, double length, const Tone& tone) {
  const int first = SamplesOf(start);
  const int lenN = SamplesOf(length);
  // At least one sample, since the release and attack counts are divisors below.
  const int releaseN = std::max(1, SamplesOf(tone.env.release));
  const int n = lenN + releaseN;
  const int attackN = std::max(1, SamplesOf(tone.env.attack));
  // The per-sample factor that shrinks the decaying part to 1/e after `decay` seconds. With decay
  // 0.25 and sustain 0.6, the level 0.25 s after the attack is 0.6 + 0.4 * 0.368, about 0.75.
  const float decayK = tone.env.decay > 0.0f ? std::exp(-1.0f / (tone.env.decay * kRate)) : 1.0f;
  const float fmK = std::exp(-1.0f / (std::max(tone.fmDecay, 0.001f) * kRate));
  // 1200 cents make an octave, so 6 cents is a factor of about 1.0035.
  const float detune = std::exp2(tone.detuneCents / 1200.0f);
  const int glideN = SamplesOf(tone.glideStart);
  // The slide is measured in octaves so that it moves evenly in pitch. From note 64 to 62.5 it is
  // -1.5/12 = -0.125.
  const float glideOctaves = tone.glideToHz > 0.0f ? std::log2(tone.glideToHz / tone.hz) : 0.0f;
  const Wave& wave = *tone.wave;
  const Wave& sine = Sine();
  // Dividing by two pi turns the modulation index from radians into the cycles used for phases.
  float decayed = 1.0f, fm = tone.fmIndex / kTwoPi;
  // Phases of the main oscillator, the detuned one, the modulator and the vibrato, in that order.
  float p1 = 0.0f, p2 = 0.0f, pm = 0.0f, pv = 0.0f;
  Writer out(tr, first);
  for (int j = 0; j < n; ++j) {
    float a;
    if (j < attackN) {
      a = static_cast<float>(j) / attackN;
    } else {
      a = tone.env.decay > 0.0f ? tone.env.sustain + (1.0f - tone.env.sustain) * decayed : 1.0f;
      // Decay starts counting only after the attack, so the level leaves the attack at 1 without a
      // step.
      decayed *= decayK;
    }
    // Multiplies whatever level the envelope has, so a note that ends during its attack also fades
    // smoothly.
    if (j > lenN) a *= std::max(0.0f, 1.0f - static_cast<float>(j - lenN) / releaseN);

    float hz = tone.hz;
    // The second length test keeps the divisor above zero. The slide reaches its target at the end
    // of the note's length and holds it through the release.
    if (glideOctaves != 0.0f && j > glideN && lenN > glideN)
      hz *= std::exp2(glideOctaves * std::min(1.0f, static_cast<float>(j - glideN) / (lenN - glideN)));
    if (tone.vibratoDepth > 0.0f) {
      hz *= 1.0f + tone.vibratoDepth * sine(pv);
      pv = Wrap1(pv + tone.vibratoHz / kRate);
    }
    const float inc = hz / kRate;
    float v;
    if (tone.fmIndex > 0.0f) {
      // The largest index used here is 1.6, or about 0.25 cycles, so the shifted phase stays
      // within the one cycle that Wrap1 can correct.
      v = sine(Wrap1(p1 + fm * sine(pm)));
      pm = Wrap1(pm + inc * tone.fmRatio);
      fm *= fmK;
    } else {
      v = wave(p1);
    }
    p1 = Wrap1(p1 + inc);
    if (tone.detuneCents != 0.0f) {
      // Halving the sum keeps two oscillators within the peak of one.
      v = 0.5f * (v + wave(p2));
      p2 = Wrap1(p2 + inc * detune);
    }
    // Stops early once a one-shot track is full, since later samples would be dropped anyway.
    if (!out.Put(v * a * tone.gain)) break;
  }
}

// One-pole filters.
struct LowPass {
  float a = 1.0f, y = 0.0f;
  // The share of the gap to the input closed per sample. A cutoff of 800 Hz at 44100 samples a
  // second gives about 0.11. The filter remembers its last output, so each separate sound needs
  // its own.
  explicit LowPass(float hz) : a(1.0f - std::exp(-kTwoPi * hz / kRate)) {}
  float operator()(float x) { return y += a * (x - y); }
};

// Band-pass with 0 dB peak (RBJ biquad).
struct BandPass {
  float b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // The pass band is about hz / q wide: 800 Hz with q 6 lets through roughly 133 Hz around the
  // centre. The middle input coefficient is zero in this filter, so x1 is missing from the sum
  // below.
  BandPass(float hz, float q) {
    const float w = kTwoPi * hz / kRate, alpha = std::sin(w) / (2.0f * q), a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2.0f * std::cos(w) / a0;
    a2 = (1.0f - alpha) / a0;
  }
  float operator()(float x) {
    float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be moved first, or x1 and y1 would be lost before they reach x2 and y2.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A burst of band-limited noise: claps, hats, snares.
void AddNoiseHit(Track& tr, double start, float gain, float tau, float lowHz, float highHz, Rng& rng) {
  // Seven time constants bring the level down to e^-7, under a thousandth, so the cut at the end
  // is not heard. A tau of 0.05 lasts 0.35 s.
  const int first = SamplesOf(start), n = SamplesOf(tau * 7.0f), attackN = SamplesOf(0.0008);
  // Both are low-pass filters; `hp` becomes a high-pass below, where its output is subtracted from
  // the signal.
  LowPass lp(highHz), hp(lowHz);
  const float k = std::exp(-1.0f / (tau * kRate));
  float e = 1.0f;
  Writer out(tr, first);
  for (int j = 0; j < n; ++j) {
    // Draws one number per sample from the caller's generator, so changing the length of one hit
    // also changes the noise of the hits after it.
    float x = lp(rng.Bipolar());
    x -= hp(x);
    // The decay factor is applied only once the attack is over, so the burst starts falling from
    // full level.
    float a = j < attackN ? static_cast<float>(j) / attackN : (e *= k);
    if (!out.Put(x * a * gain)) break;
  }
}

// A soft kick: a sine falling from ~140 Hz to 50 Hz.
void AddKick(Track& tr, double start, float gain) {
  const int first = SamplesOf(start), n = SamplesOf(0.45), attackN = SamplesOf(0.002);
  const float kAmp = std::exp(-1.0f / (0.11f * kRate)), kPitch = std::exp(-1.0f / (0.035f * kRate));
  float amp = 1.0f, sweep = 1.0f, phase = 0.0f;
  const Wave& sine = Sine();
  Writer out(tr, first);
  for (int j = 0; j < n; ++j) {
    float a = j < attackN ? static_cast<float>(j) / attackN : (amp *= kAmp);
    if (!out.Put(sine(phase) * a * gain)) break;
    // The sweep fades from 1 to 0, so the frequency starts near 140 Hz, is about 83 Hz after 35 ms
    // (50 + 90 * 0.368) and settles at 50 Hz.
    phase = Wrap1(phase + (50.0f + 90.0f * (sweep *= kPitch)) / kRate);
  }
}

// A voice: a band-limited sawtooth through three vowel formants.
struct Vocal {
  float f0Start = 300, f0Peak = 400, f0End = 350;
  // `rise` is the time from f0Start to f0Peak; the pitch then moves to f0End over the rest. Unlike
  // a Tone, the release lies inside `duration`.
  float rise = 0.1f, duration = 1.0f;
  float vibratoHz = 5.5f, vibratoDepth = 0.02f, jitter = 0.01f;
  std::array<float, 3> formants{800, 1200, 2800};
  float q = 6.0f, breath = 0.1f, gain = 0.3f;
  float attack = 0.04f, release = 0.2f;
  std::uint32_t seed = 1;
};

// A correction that rounds off the sawtooth's jump within one sample step on either side, which
// reduces aliasing. `t` is the phase and `dt` the phase step. At t = 0 it returns -1, and just
// below t = 1 it nears +1; subtracted from a saw of -1 and +1, both sides meet at 0.
float PolyBlep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

void AddVocal(Track& tr, double start, const Vocal& v) {
  Rng rng(v.seed);
  const int first = SamplesOf(start), n = SamplesOf(v.duration);
  const int attackN = std::max(1, SamplesOf(v.attack)), releaseN = std::max(1, SamplesOf(v.release));
  const int riseN = std::max(1, SamplesOf(v.rise));
  BandPass f1(v.formants[0], v.q), f2(v.formants[1], v.q), f3(v.formants[2], v.q);
  // Noise filtered this low becomes a slow drift that moves the pitch unevenly, beside the regular
  // vibrato.
  LowPass wobble(7.0f);
  // A random vibrato start keeps voices with different seeds from swaying in step.
  float phase = 0.0f, pv = rng.Uniform();
  const Wave& sine = Sine();
  Writer writer(tr, first);
  for (int j = 0; j < n; ++j) {
    float f0;
    if (j < riseN) {
      f0 = v.f0Start + (v.f0Peak - v.f0Start) * static_cast<float>(j) / riseN;
    } else {
      // Guards against a zero divisor when the rise takes up the whole duration.
      f0 = v.f0Peak + (v.f0End - v.f0Peak) * static_cast<float>(j - riseN) / std::max(1, n - riseN);
    }
    // The 7 Hz filter leaves very little of the noise, and the factor 8 makes up for part of that
    // loss.
    f0 *= 1.0f + v.vibratoDepth * sine(pv) + v.jitter * 8.0f * wobble(rng.Bipolar());
    pv = Wrap1(pv + v.vibratoHz / kRate);
    const float dt = f0 / kRate;
    float src = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    phase = Wrap1(phase + dt);
    src += v.breath * rng.Bipolar();
    // The three formants filter the same source side by side, with the higher ones mixed in more
    // quietly.
    float out = f1(src) + 0.6f * f2(src) + 0.25f * f3(src);
    float a = 1.0f;
    if (j < attackN) a = static_cast<float>(j) / attackN;
    // A second factor, not a replacement, so attack and release may overlap in a short voice.
    if (j > n - releaseN) a *= static_cast<float>(n - j) / releaseN;
    if (!writer.Put(out * a * v.gain)) break;
  }
}

// One-shots: guaranteed silent first and last samples, then a fixed peak.
std::vector<float> Finish(Track& tr, float peak, bool fadeEdges) {
  // Scales to a fixed peak, so the gains inside a clip matter only in relation to each other.
  // Loops pass false for `fadeEdges`, because fades would leave a dip at the seam.
  std::vector<float>& s = tr.s;
  if (fadeEdges) {
    // Each fade covers at most a quarter of the track, so the two cannot overlap. When a count is
    // 0 its loop does not run and nothing is divided by it.
    const int in = std::min(tr.Size() / 4, SamplesOf(0.002)), out = std::min(tr.Size() / 4, SamplesOf(0.012));
    for (int i = 0; i < in; ++i) s[static_cast<std::size_t>(i)] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) s[s.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / out;
  }
  // Measured after the fades, so the peak is exact even if the loudest sample lay in a faded edge.
  float m = 0.0f;
  for (float x : s) m = std::max(m, std::fabs(x));
  // A silent track is left as it is, which avoids dividing by zero.
  if (m > 0.0f)
    for (float& x : s) x *= peak / m;
  // Moves the samples out, leaving the track empty.
  return std::move(s);
}

// ---- the clips --------------------------------------------------------------

std::vector<float> Click() {
  Track tr(0.05, false);
  Rng rng(11);
  LowPass lp(6000.0f);
  // The noise dies away almost three times as fast as the tones (2.5 ms against 7 ms), so it
  // colours only the very start.
  const float kTone = std::exp(-1.0f / (0.007f * kRate)), kNoise = std::exp(-1.0f / (0.0025f * kRate));
  float eTone = 1.0f, eNoise = 1.0f, p1 = 0.0f, p2 = 0.0f;
  const int attackN = SamplesOf(0.0006);
  for (int j = 0; j < tr.Size(); ++j) {
    float a = j < attackN ? static_cast<float>(j) / attackN : 1.0f;
    float v = (0.65f * Sine()(p1) + 0.35f * Sine()(p2)) * eTone + 0.5f * lp(rng.Bipolar()) * eNoise;
    p1 = Wrap(p1 + 1750.0f / kRate);
    p2 = Wrap(p2 + 2900.0f / kRate);
    // Both decays wait for the end of the short attack, so the click reaches full strength first.
    if (j >= attackN) {
      eTone *= kTone;
      eNoise *= kNoise;
    }
    tr.s[static_cast<std::size_t>(j)] = v * a;
  }
  return Finish(tr, 0.45f, true);
}

std::vector<float> Horn() {
  Track tr(0.7, false);
  Tone t;
  t.wave = &Brass();
  // Decay 0 holds the level at full until the release. The notes end at 0.56 + 0.09 = 0.65 s,
  // inside the 0.7 s track.
  t.env = Env{0.012f, 0.0f, 1.0f, 0.09f};
  t.gain = 0.5f;
  t.hz = 392.0f;
  AddTone(tr, 0.0, 0.56, t);
  // About 1.26 times the first note, a major third above it, and sounding together with it.
  t.hz = 494.0f;
  AddTone(tr, 0.0, 0.56, t);
  return Finish(tr, 0.55f, true);
}

// One second holding exactly 30 cycles of the firing note (30 Hz at pitch 1),
// so every part repeats seamlessly; the noise is filtered circularly.
std::vector<float> EngineLoop() {
  constexpr int kCycle = kRate / 30;  // 1470 samples
  constexpr int kHarmonics = 24;
  const int n = kRate;
  std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
  Rng rng(7);
  // Index 0 stays unused so that the index equals the harmonic number.
  std::array<float, kHarmonics + 1> amp{}, phase{};
  for (int k = 1; k <= kHarmonics; ++k) {
    // Harmonics near 160 Hz are lifted, and all of them fall off with k. For k = 5, at 150 Hz,
    // this is about (0.4 + 0.99) / 3.62 = 0.38.
    float hz = 30.0f * k, hump = (hz - 160.0f) / 110.0f;
    amp[static_cast<std::size_t>(k)] = (0.4f + std::exp(-hump * hump)) / std::pow(static_cast<float>(k), 0.8f);
    // Scattered start phases keep the harmonics from peaking together.
    phase[static_cast<std::size_t>(k)] = rng.Uniform();
  }
  // Noise, low-passed around the loop twice so its end runs into its start.
  std::vector<float> noise(static_cast<std::size_t>(n));
  for (float& x : noise) x = rng.Bipolar();
  LowPass lp1(800.0f), lp2(800.0f);
  // Pass 0 only brings the filters to the state they have at the loop's end and leaves the noise
  // untouched. Pass 1 carries on from that state over the same input, and can write in place
  // because each sample is read before it is replaced.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      float y = lp2(lp1(noise[static_cast<std::size_t>(i)]));
      if (pass == 1) noise[static_cast<std::size_t>(i)] = y;
    }
  const Wave& sine = Sine();
  std::array<int, kHarmonics + 1> step{};  // k * i mod kCycle, kept by adding k
  for (int i = 0; i < n; ++i) {
    float tonal = 0.0f;
    for (int k = 1; k <= kHarmonics; ++k) {
      const std::size_t kk = static_cast<std::size_t>(k);
      // The position is counted in whole samples, so no rounding error builds up over the second
      // and the last cycle meets the first exactly.
      float ph = static_cast<float>(step[kk]) * (1.0f / kCycle) + phase[kk];
      tonal += amp[kk] * sine(Wrap1(ph));
      step[kk] += k;
      // One subtraction is enough because k is far below kCycle: for k = 24, 1464 goes to 1488 and
      // then to 18.
      if (step[kk] >= kCycle) step[kk] -= kCycle;
    }
    // One swing spans two firing cycles, 2940 samples, and fits the second 15 times, so it also
    // meets itself at the seam. It varies the tonal part by 20 percent each way.
    const float half = Sine()(Wrap(static_cast<float>(i % (2 * kCycle)) / (2 * kCycle)));  // 15 Hz lope
    const float cycle = static_cast<float>(i % kCycle) / kCycle;
    // The quarter-cycle shift puts the peak at the start of each firing cycle. Cubing narrows it:
    // the half-way value 0.5 drops to 0.125, so the noise comes in short puffs.
    float pulse = 0.5f + 0.5f * Sine()(Wrap(cycle + 0.25f));
    pulse = pulse * pulse * pulse;
    s[static_cast<std::size_t>(i)] =
        tonal * (1.0f + 0.2f * half) + 3.5f * noise[static_cast<std::size_t>(i)] * pulse;
  }
  // Wrapped in a Track only so that Finish can set the peak; the edges stay unfaded to keep the
  // seam intact.
  Track tr(1.0, true);
  tr.s = std::move(s);
  return Finish(tr, 0.5f, false);
}

std::vector<float> Bonus() {
  Track tr(0.7, false);
  Tone t;
  t.fmIndex = 1.2f;
  t.fmRatio = 2.0f;
  t.fmDecay = 0.12f;
  t.env = Env{0.002f, 0.16f, 0.0f, 0.12f};
  t.gain = 0.35f;
  // A rising C major chord, one note every 0.07 s, each ringing on under the next. The last ends
  // at 0.21 + 0.3 + 0.12 = 0.63 s, before the track does.
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) {
    t.hz = MidiHz(static_cast<float>(notes[i]));
    AddTone(tr, 0.07 * i, 0.3, t);
  }
  return Finish(tr, 0.5f, true);
}

std::vector<float> Complete() {
  Track tr(1.75, false);
  Tone t;
  t.wave = &Brass();
  t.env = Env{0.015f, 0.25f, 0.6f, 0.06f};
  t.gain = 0.3f;
  // Four quick notes lead up to the held chord. The last starts at 0.36 s and lasts longer, so its
  // release ends at 0.58 s, just after the chord enters at 0.55 s.
  const float run[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) {
    t.hz = MidiHz(run[i]);
    AddTone(tr, 0.12 * i, i == 3 ? 0.16 : 0.1, t);
  }
  // The longer release fills the track: 0.55 + 0.7 + 0.45 = 1.7 s of 1.75 s.
  t.env = Env{0.02f, 0.5f, 0.55f, 0.45f};
  t.vibratoHz = 5.0f;
  t.vibratoDepth = 0.004f;
  t.gain = 0.22f;
  for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
    t.hz = MidiHz(m);
    AddTone(tr, 0.55, 0.7, t);
  }
  Tone bass;
  bass.wave = &Round();
  bass.hz = MidiHz(48);
  bass.env = Env{0.01f, 0.4f, 0.4f, 0.4f};
  bass.gain = 0.3f;
  AddTone(tr, 0.55, 0.7, bass);
  Tone sparkle;
  sparkle.fmIndex = 1.0f;
  sparkle.fmRatio = 2.0f;
  sparkle.hz = MidiHz(96);
  sparkle.env = Env{0.002f, 0.2f, 0.0f, 0.2f};
  sparkle.gain = 0.12f;
  AddTone(tr, 0.55, 0.5, sparkle);
  return Finish(tr, 0.5f, true);
}

std::vector<float> Fail() {
  Track tr(1.85, false);
  Tone t;
  t.wave = &Mellow();
  t.env = Env{0.05f, 0.0f, 1.0f, 0.12f};
  t.gain = 0.35f;
  // Falls by a semitone at a time, each note doubled one octave lower and more softly.
  const float notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) {
    t.hz = MidiHz(notes[i]);
    AddTone(tr, 0.3 * i, 0.22, t);
    Tone low = t;
    low.hz *= 0.5f;
    low.gain = 0.2f;
    AddTone(tr, 0.3 * i, 0.22, low);
  }
  t.hz = MidiHz(64);
  t.vibratoHz = 5.0f;
  t.vibratoDepth = 0.012f;
  // The last note holds its pitch for 0.35 s and then sags by one and a half semitones until 0.65
  // s.
  t.glideToHz = MidiHz(62.5f);
  t.glideStart = 0.35f;
  t.env.release = 0.25f;
  AddTone(tr, 0.9, 0.65, t);
  t.hz *= 0.5f;
  // The target must be halved along with the note; otherwise the lower voice would slide up by
  // 0.875 octaves instead of down by 0.125.
  t.glideToHz *= 0.5f;
  t.gain = 0.2f;
  AddTone(tr, 0.9, 0.65, t);
  return Finish(tr, 0.45f, true);
}

std::vector<float> Scream() {
  Track tr(0.95, false);
  Vocal v;
  v.f0Start = 480.0f;
  v.f0Peak = 950.0f;
  v.f0End = 760.0f;
  v.rise = 0.12f;
  v.duration = 0.92f;
  v.vibratoHz = 6.5f;
  v.vibratoDepth = 0.025f;
  v.jitter = 0.012f;
  v.formants = {850.0f, 1250.0f, 2900.0f};
  v.q = 5.0f;
  v.breath = 0.25f;
  v.attack = 0.03f;
  v.release = 0.28f;
  v.seed = 21;
  AddVocal(tr, 0.0, v);
  // The same voice again, 1.2 percent higher (about 21 cents), softer, 10 ms later and with other
  // noise, so the two beat against each other and sound thicker.
  v.f0Start *= 1.012f;
  v.f0Peak *= 1.012f;
  v.f0End *= 1.012f;
  v.gain = 0.15f;
  v.seed = 22;
  AddVocal(tr, 0.01, v);
  return Finish(tr, 0.5f, true);
}

std::vector<float> Cheer() {
  Track tr(2.0, false);
  Rng rng(33);
  const std::array<std::array<float, 3>, 4> vowels{{
      {660, 1700, 2400}, {530, 1850, 2500}, {730, 1090, 2440}, {300, 870, 2240}}};
  // Ten voices, alternating between a low and a high range. The latest start plus the longest
  // duration is 0.35 + 1.45 = 1.8 s, so none is cut off by the 2 s track.
  for (int i = 0; i < 10; ++i) {
    Vocal v;
    const bool high = i % 2 == 1;
    v.f0Start = high ? rng.Range(230, 320) : rng.Range(115, 170);
    v.f0Peak = v.f0Start * rng.Range(1.25f, 1.5f);
    v.f0End = v.f0Start * rng.Range(0.9f, 1.1f);
    v.rise = rng.Range(0.15f, 0.3f);
    v.duration = rng.Range(0.9f, 1.45f);
    v.vibratoHz = rng.Range(4.5f, 6.5f);
    v.vibratoDepth = 0.015f;
    // Uniform is below 1, so the index runs from 0 to 3 and picks one vowel's three formants.
    v.formants = vowels[static_cast<std::size_t>(rng.Uniform() * 4.0f) % 4];
    v.q = 4.0f;
    v.breath = 0.3f;
    v.gain = rng.Range(0.25f, 0.4f);
    v.attack = 0.06f;
    v.release = 0.35f;
    v.seed = 100u + static_cast<std::uint32_t>(i);
    AddVocal(tr, rng.Range(0.0f, 0.35f), v);
  }
  // The crowd's hubbub swelling and fading.
  {
    LowPass lp(2500.0f), hp(400.0f);
    const int n = tr.Size();
    Writer out(tr, 0);
    for (int j = 0; j < n; ++j) {
      float t = static_cast<float>(j) / kRate;
      // Rises over the first 0.3 s, holds until 1.2 s, then falls to zero at 2 s.
      float a = std::min(1.0f, t / 0.3f) * std::min(1.0f, std::max(0.0f, (2.0f - t) / 0.8f));
      float x = lp(rng.Bipolar());
      x -= hp(x);
      out.Put(x * a * 0.35f);
    }
  }
  // Clap-like bursts of 7 * 12 = 84 ms each; even the latest, at 1.5 s, ends well inside the
  // track.
  for (int i = 0; i < 26; ++i)
    AddNoiseHit(tr, rng.Range(0.05f, 1.5f), rng.Range(0.25f, 0.45f), 0.012f, 900.0f, 4500.0f, rng);
  return Finish(tr, 0.5f, true);
}

std::vector<float> BarComplete() {
  Track tr(0.75, false);
  Tone t;
  t.fmIndex = 1.6f;
  t.fmRatio = 3.5f;  // inharmonic: a bell
  t.fmDecay = 0.15f;
  t.env = Env{0.002f, 0.22f, 0.0f, 0.2f};
  t.gain = 0.3f;
  Tone body;
  body.env = t.env;
  body.gain = 0.15f;
  // Seven semitones apart, a fifth. Each strike gets a plain sine an octave below it for body.
  const float notes[] = {79, 86};
  for (int i = 0; i < 2; ++i) {
    t.hz = MidiHz(notes[i]);
    AddTone(tr, 0.09 * i, 0.35, t);
    body.hz = t.hz * 0.5f;
    AddTone(tr, 0.09 * i, 0.35, body);
  }
  return Finish(tr, 0.45f, true);
}

// ---- music ------------------------------------------------------------------

struct Note {
  // In the lists given to Bars, `beat` counts from the start of the bar; Bars turns it into beats
  // from the start of the song.
  float beat, beats;
  int midi;
};

// `chords` and `roots` need at least `bars` entries, because the music functions index them by bar
// number.
struct Song {
  float bpm;
  int bars;
  std::vector<std::array<int, 3>> chords;  // one per bar
  std::vector<int> roots;                  // bass root per bar
  std::vector<Note> melody;                // beats from the start of the song
};

std::vector<Note> Bars(std::initializer_list<std::initializer_list<Note>> bars) {
  std::vector<Note> out;
  int b = 0;
  for (const auto& bar : bars) {
    for (Note n : bar) {
      // Each bar has four beats, so beat 2.5 of the fourth bar (b = 3) becomes 14.5.
      n.beat += 4.0f * b;
      out.push_back(n);
    }
    ++b;
  }
  return out;
}

// `beat` is the length of one beat in seconds, used to turn the song's beats into track times.
void AddMelody(Track& tr, const Song& song, float beat, float gain, float fmIndex) {
  Tone lead;
  lead.fmIndex = fmIndex;
  lead.fmRatio = 1.0f;
  lead.fmDecay = 0.35f;
  lead.env = Env{0.008f, 0.55f, 0.35f, 0.12f};
  lead.vibratoHz = 5.0f;
  lead.vibratoDepth = 0.002f;
  lead.gain = gain;
  for (const Note& n : song.melody) {
    lead.hz = MidiHz(static_cast<float>(n.midi));
    // Notes are held for 92 percent of their length before the release, so repeated notes stay
    // distinct.
    AddTone(tr, n.beat * beat, n.beats * beat * 0.92f, lead);
  }
}

// Sunny day in town: upbeat plucked chords, walking bass, kick and hats.
std::vector<float> Music1() {
  Song song{120.0f, 8,
            {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}, {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}},
            {48, 43, 45, 41, 48, 43, 41, 43},
            Bars({
                {{0, 1, 76}, {1, 1, 79}, {2, 0.5f, 81}, {2.5f, 0.5f, 79}, {3, 1, 76}},
                {{0, 1.5f, 74}, {1.5f, 0.5f, 71}, {2, 1, 74}, {3, 1, 79}},
                {{0, 1, 72}, {1, 1, 76}, {2, 1.5f, 81}, {3.5f, 0.5f, 79}},
                {{0, 1, 77}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 2, 72}},
                {{0, 0.5f, 76}, {0.5f, 0.5f, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 81}},
                {{0, 1, 83}, {1, 1, 79}, {2, 1, 74}, {3, 1, 79}},
                {{0, 1, 81}, {1, 0.5f, 79}, {1.5f, 0.5f, 77}, {2, 1, 76}, {3, 1, 74}},
                {{0, 1, 74}, {1, 0.5f, 76}, {1.5f, 0.5f, 74}, {2, 1, 71}, {3, 1, 67}},
            })};
  // 120 beats a minute make 0.5 s a beat, so eight bars of four beats loop after 16 s.
  const float beat = 60.0f / song.bpm;
  Track tr(static_cast<double>(song.bars) * 4 * beat, true);
  Rng rng(41);

  Tone pluck;
  pluck.wave = &Soft();
  pluck.env = Env{0.004f, 0.11f, 0.0f, 0.05f};
  pluck.gain = 0.055f;
  Tone pad;
  pad.wave = &Soft();
  pad.env = Env{0.25f, 0.0f, 1.0f, 0.35f};
  pad.detuneCents = 6.0f;
  pad.gain = 0.03f;
  Tone bass;
  bass.wave = &Round();
  bass.env = Env{0.006f, 0.3f, 0.4f, 0.06f};
  bass.gain = 0.2f;

  for (int b = 0; b < song.bars; ++b) {
    const double bar = 4.0 * b * beat;
    for (int m : song.chords[static_cast<std::size_t>(b)]) {
      pad.hz = pluck.hz = MidiHz(static_cast<float>(m));
      // The pad's length stops 0.1 s before the bar line, but its 0.35 s release carries into the
      // next chord; in the last bar it wraps into the first.
      AddTone(tr, bar, 4 * beat - 0.1, pad);
      // Plucks fall half a beat after each beat, between the bass notes on the beat and together
      // with the hats.
      for (int k = 0; k < 4; ++k) AddTone(tr, bar + (k + 0.5) * beat, 0.3, pluck);
    }
    const int root = song.roots[static_cast<std::size_t>(b)];
    // Pairs of beat and semitones above the root: 7 is the fifth and 12 the octave. Notes on beats
    // 0 and 2 are held longer than the rest.
    const std::pair<float, int> walk[] = {{0.0f, 0}, {1.5f, 0}, {2.0f, 7}, {3.0f, 12}, {3.5f, 7}};
    for (auto [at, step] : walk) {
      bass.hz = MidiHz(static_cast<float>(root + step));
      AddTone(tr, bar + at * beat, (at == 0.0f || at == 2.0f) ? 0.9 * beat : 0.4 * beat, bass);
    }
    // Kicks on beats 0 and 2, claps on 1 and 3, then short high hats on the half beats.
    AddKick(tr, bar, 0.3f);
    AddKick(tr, bar + 2 * beat, 0.26f);
    AddNoiseHit(tr, bar + beat, 0.09f, 0.05f, 900.0f, 5000.0f, rng);
    AddNoiseHit(tr, bar + 3 * beat, 0.09f, 0.05f, 900.0f, 5000.0f, rng);
    for (int k = 0; k < 4; ++k) AddNoiseHit(tr, bar + (k + 0.5) * beat, 0.05f, 0.02f, 6000.0f, 12000.0f, rng);
  }
  AddMelody(tr, song, beat, 0.17f, 0.8f);
  return Finish(tr, 0.42f, false);
}

// Evening at the lot: slow pad chords, a rolling electric-piano arpeggio.
std::vector<float> Music2() {
  Song song{96.0f, 4,
            {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}},
            {45, 41, 48, 43},
            Bars({
                {{0, 1.5f, 76}, {1.5f, 0.5f, 74}, {2, 1.5f, 72}, {3.5f, 0.5f, 69}},
                {{0, 1, 72}, {1, 1, 69}, {2, 1.5f, 77}, {3.5f, 0.5f, 76}},
                {{0, 1.5f, 76}, {1.5f, 0.5f, 79}, {2, 1, 76}, {3, 1, 72}},
                {{0, 2, 74}, {2, 1, 71}, {3, 0.75f, 74}},
            })};
  // 96 beats a minute make 0.625 s a beat, so four bars loop after 10 s.
  const float beat = 60.0f / song.bpm;
  Track tr(static_cast<double>(song.bars) * 4 * beat, true);
  Rng rng(43);

  Tone pad;
  pad.wave = &Soft();
  pad.env = Env{0.3f, 0.0f, 1.0f, 0.5f};
  pad.detuneCents = 7.0f;
  pad.gain = 0.045f;
  Tone arp;
  arp.fmIndex = 0.9f;
  arp.fmRatio = 1.0f;
  arp.fmDecay = 0.2f;
  arp.env = Env{0.004f, 0.25f, 0.0f, 0.08f};
  arp.gain = 0.07f;
  Tone bass;
  bass.wave = &Round();
  bass.env = Env{0.01f, 0.6f, 0.5f, 0.12f};
  bass.gain = 0.22f;

  for (int b = 0; b < song.bars; ++b) {
    const double bar = 4.0 * b * beat;
    const auto& c = song.chords[static_cast<std::size_t>(b)];
    for (int m : c) {
      pad.hz = MidiHz(static_cast<float>(m));
      AddTone(tr, bar, 4 * beat - 0.15, pad);
    }
    // Eight half-beat steps up and down the chord, raised another octave below. For the chord 57,
    // 60, 64 the first four notes played are 69, 72, 76 and 81.
    const int pattern[] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1], c[0] + 12, c[2]};
    for (int k = 0; k < 8; ++k) {
      arp.hz = MidiHz(static_cast<float>(pattern[k] + 12));
      AddTone(tr, bar + k * 0.5 * beat, 0.4 * beat, arp);
    }
    const int root = song.roots[static_cast<std::size_t>(b)];
    bass.hz = MidiHz(static_cast<float>(root));
    AddTone(tr, bar, 1.8 * beat, bass);
    // Odd bars move to the fifth for their second half, while even bars repeat the root.
    bass.hz = MidiHz(static_cast<float>(root + (b % 2 ? 7 : 0)));
    AddTone(tr, bar + 2 * beat, 1.8 * beat, bass);
    AddKick(tr, bar, 0.2f);
    AddKick(tr, bar + 2.5 * beat, 0.14f);
    for (int k = 0; k < 4; ++k) AddNoiseHit(tr, bar + k * beat, 0.035f, 0.025f, 6000.0f, 12000.0f, rng);
  }
  AddMelody(tr, song, beat, 0.15f, 0.5f);
  return Finish(tr, 0.42f, false);
}

struct Recipe {
  const char* name;
  std::vector<float> (*make)();
  // Passed on to the clip and also used by GenerateAll to choose what runs on a worker thread. It
  // must agree with whether `make` renders a seamless loop.
  bool loop;
};

// The order here is the order of both Names and GenerateAll.
const std::array<Recipe, 11>& Recipes() {
  static const std::array<Recipe, 11> recipes{{
      {"Click", &Click, false},
      {"Horn", &Horn, false},
      {"EngineLoop", &EngineLoop, true},
      {"Bonus", &Bonus, false},
      {"Complete", &Complete, false},
      {"Fail", &Fail, false},
      {"Scream", &Scream, false},
      {"Cheer", &Cheer, false},
      {"BarComplete", &BarComplete, false},
      {"Music1", &Music1, true},
      {"Music2", &Music2, true},
  }};
  return recipes;
}

}  // namespace

const std::vector<std::string>& ClipSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Recipe& r : Recipes()) v.emplace_back(r.name);
    return v;
  }();
  return names;
}

// Renders anew on each call and returns null for an unknown name.
std::shared_ptr<AudioClip> ClipSynth::Generate(std::string_view name) {
  for (const Recipe& r : Recipes())
    if (name == r.name) return std::make_shared<AudioClip>(r.name, r.make(), r.loop);
  return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> ClipSynth::GenerateAll() {
  // The long loops (the music) render on worker threads while this thread
  // makes the short clips; every clip is independent and deterministic.
  const auto& recipes = Recipes();
  // A default-made future is not valid, and that marks the clips still to be rendered on this
  // thread.
  std::vector<std::future<std::vector<float>>> pending(recipes.size());
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    if (!recipes[i].loop) continue;
    try {
      // The async policy forces a real thread; without it the work could be put off until get()
      // and run here.
      pending[i] = std::async(std::launch::async, recipes[i].make);
    } catch (const std::system_error&) {
      // No thread to spare: made inline below.
    }
  }
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const Recipe& r = recipes[i];
    // A clip being rendered elsewhere gets an empty placeholder, so positions in `clips` keep
    // matching the recipes. Short clips, and loops whose thread failed to start, are made here.
    std::vector<float> samples = pending[i].valid() ? std::vector<float>() : r.make();
    clips.push_back(std::make_shared<AudioClip>(r.name, std::move(samples), r.loop));
  }
  // Collected last, so this thread finishes its own clips before it waits. get() blocks until the
  // samples are ready and can be called only once per future.
  for (std::size_t i = 0; i < recipes.size(); ++i)
    if (pending[i].valid()) clips[i] = std::make_shared<AudioClip>(recipes[i].name, pending[i].get(), recipes[i].loop);
  return clips;
}

}  // namespace eng
