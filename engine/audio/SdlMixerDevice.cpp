/*
 * Connects the game's voice calls to SDL's audio thread through one shared VoiceMixer. The game
 * side changes voices under the mutex; for each block SDL calls Hook, which has Fill mix the
 * voices under the same mutex, convert them to 16-bit and add them to SDL's buffer. Open installs
 * the hook last and Close removes it first, so the audio thread meets only a mixer that is ready.
 * Voice calls touch just the mixer and so also work while the device is closed.
 */
#include "engine/audio/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace eng {
namespace {
constexpr int kBlockFrames = 1024;  // ~23 ms at 44.1 kHz
// Shared by all instances. Once Open has claimed it, each failing path has to release it, or no
// device could open again.
std::atomic<bool> g_deviceOpen{false};
}  // namespace

struct SdlMixerDevice::Impl {
  mutable std::mutex mutex;  // guards mixer: the audio thread mixes while the game calls
  VoiceMixer mixer;
  bool open = false;
  bool subsystem = false;
  int rate = AudioClip::kSampleRate;
  std::string error;
  std::atomic<long long> blocks{0};
  std::vector<float> mixBuffer;
  std::vector<std::int16_t> pcm;

  // `len` is in bytes: 4096 bytes are 2048 samples, or 1024 stereo frames.
  static void SDLCALL Hook(void* user, Uint8* stream, int len) {
    static_cast<Impl*>(user)->Fill(reinterpret_cast<std::int16_t*>(stream), len / static_cast<int>(sizeof(std::int16_t)));
  }

  // Called on the audio thread: adds our voices to the (already silent) block.
  void Fill(std::int16_t* out, int samples) {
    const int frames = samples / 2;
    // The buffers only grow, so blocks of the usual size allocate nothing after the first. Only
    // Fill uses them, so they need no lock.
    if (static_cast<int>(mixBuffer.size()) < samples) {
      mixBuffer.resize(static_cast<std::size_t>(samples));
      pcm.resize(static_cast<std::size_t>(samples));
    }
    {
      // Held for the mixing alone; converting and adding run outside it, so game calls wait less.
      std::lock_guard<std::mutex> lock(mutex);
      mixer.Mix(mixBuffer.data(), frames);
    }
    VoiceMixer::ToPcm16(mixBuffer.data(), pcm.data(), frames * 2);
    // Added as int and then clamped: 30000 + 10000 gives 32767 instead of wrapping to a negative
    // value.
    for (int i = 0; i < frames * 2; ++i)
      out[i] = static_cast<std::int16_t>(std::clamp(static_cast<int>(out[i]) + pcm[static_cast<std::size_t>(i)], -32768, 32767));
    blocks.fetch_add(1, std::memory_order_relaxed);
  }
};

SdlMixerDevice::SdlMixerDevice() : impl_(std::make_unique<Impl>()) {}

SdlMixerDevice::~SdlMixerDevice() { Close(); }

bool SdlMixerDevice::Open() {
  if (impl_->open) return true;
  // The exchange tests and claims in one step, so two devices opening at once cannot both get
  // through.
  if (g_deviceOpen.exchange(true)) {
    impl_->error = "another SdlMixerDevice is open";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    impl_->error = SDL_GetError();
    g_deviceOpen = false;
    return false;
  }
  impl_->subsystem = true;
  // Ask for exactly 44.1 kHz stereo 16-bit: SDL converts if the hardware differs.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kBlockFrames, nullptr, 0) != 0) {
    impl_->error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
    g_deviceOpen = false;
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // Fill writes interleaved 16-bit stereo, so no other layout will do. The rate may differ, since
  // the mixer is built for whatever rate is reported.
  if (format != AUDIO_S16SYS || channels != 2) {
    impl_->error = "unexpected output format";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystem = false;
    g_deviceOpen = false;
    return false;
  }
  impl_->rate = rate;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Replaces the whole mixer, so voices started before Open are gone.
    impl_->mixer = VoiceMixer(rate);
  }
  impl_->open = true;
  impl_->blocks = 0;
  // From here the audio thread may call Fill, so the mixer and counter must be set up by now. SDL
  // keeps a raw pointer to Impl, which is why Close has to run before it is destroyed.
  Mix_HookMusic(&Impl::Hook, impl_.get());
  return true;
}

void SdlMixerDevice::Close() {
  if (!impl_ || !impl_->open) return;
  Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread is out of our hook
  Mix_CloseAudio();
  if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  impl_->subsystem = false;
  impl_->open = false;
  // Released only after the device is shut, so another instance cannot start opening it halfway
  // through.
  g_deviceOpen = false;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.StopAll();
  // StopAll only marks voices; it is Mix that erases them, and a stopping voice needs just one
  // pass, however short.
  float scratch[2 * 8];
  impl_->mixer.Mix(scratch, 8);  // drops the stopped voices and their clips
}

bool SdlMixerDevice::IsOpen() const { return impl_->open; }
const std::string& SdlMixerDevice::LastError() const { return impl_->error; }
int SdlMixerDevice::OutputRate() const { return impl_->rate; }
long long SdlMixerDevice::MixedBlocks() const { return impl_->blocks.load(); }

// Like the calls below, takes the lock and forwards; the audio thread picks up the change when it
// next mixes a block.
VoiceId SdlMixerDevice::PlayVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->mixer.Play(std::move(clip), volume, pitch, loop);
}

void SdlMixerDevice::SetVolume(VoiceId voice, float volume) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.SetVolume(voice, volume);
}

void SdlMixerDevice::SetPitch(VoiceId voice, float pitch) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.SetPitch(voice, pitch);
}

void SdlMixerDevice::Stop(VoiceId voice) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.Stop(voice);
}

void SdlMixerDevice::Pause(VoiceId voice) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.Pause(voice);
}

void SdlMixerDevice::Resume(VoiceId voice) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.Resume(voice);
}

bool SdlMixerDevice::IsPlaying(VoiceId voice) const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->mixer.IsPlaying(voice);
}

void SdlMixerDevice::SetGlobalPause(bool paused) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.SetGlobalPause(paused);
}

bool SdlMixerDevice::GlobalPaused() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->mixer.GlobalPaused();
}

void SdlMixerDevice::StopAll() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->mixer.StopAll();
}

}  // namespace eng
