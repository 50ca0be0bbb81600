/*
 * Records sound requests and, in the mixer engine, plays them through SDL_mixer. Both engines log
 * a play request before resolving its name, so requests for missing files appear in the log too.
 * resolve turns a name into a full path, and an empty result ends the play call early. The mixer
 * engine keeps one music track and a cache of loaded effects, which must be freed while the mixer
 * is still open.
 */
#include "engine/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

using K = AudioRequest::Kind;

std::string AudioEngine::resolve(const std::string& path) {
    // Without file utilities names pass through unchanged, so any name that is not empty counts as
    // found.
    if (!files_) return path;
    // Only hits are cached. A missing name is searched for again on each call, so a file that
    // turns up later can be found, but it is recorded as missing just once.
    if (auto known = found_.find(path); known != found_.end()) return known->second;
    if (auto found = files_->findFile(path)) return found_[path] = *found;
    if (std::find(warned_.begin(), warned_.end(), path) == warned_.end()) {
        warned_.push_back(path);
        files_->recordMissing(path);
    }
    return {};
}

// ---- NullAudio ---------------------------------------------------------------------------------

void NullAudio::playMusic(const std::string& path, bool loop) {
    record({K::PlayMusic, path, loop, 0});
    // hasMusic_ stays true through a pause, which lets resumeMusic tell a paused track from a
    // stopped or missing one.
    hasMusic_ = !resolve(path).empty();
    musicPlaying_ = hasMusic_;
}
void NullAudio::stopMusic() {
    record({K::StopMusic, {}, false, 0});
    hasMusic_ = musicPlaying_ = false;
}
void NullAudio::pauseMusic() {
    record({K::PauseMusic, {}, false, 0});
    musicPlaying_ = false;
}
void NullAudio::resumeMusic() {
    record({K::ResumeMusic, {}, false, 0});
    musicPlaying_ = hasMusic_;
}
void NullAudio::setMusicVolume(float v) {
    // Clamped before recording, so the log holds the volume in force: a request for 1.5 is logged
    // as 1.
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    record({K::MusicVolume, {}, false, musicVolume_});
}
int NullAudio::playEffect(const std::string& path, bool loop) {
    record({K::PlayEffect, path, loop, 0});
    // Ids count up from 1 and are used up only by files that were found; 0 is kept for "nothing
    // plays".
    return resolve(path).empty() ? 0 : nextId_++;
}
void NullAudio::stopEffect(int id) {
    // The id travels as text in the path field, as a request has no field for it.
    record({K::StopEffect, std::to_string(id), false, 0});
}
void NullAudio::pauseAllEffects() {
    record({K::PauseAllEffects, {}, false, 0});
}
void NullAudio::resumeAllEffects() {
    record({K::ResumeAllEffects, {}, false, 0});
}
void NullAudio::stopAllEffects() {
    record({K::StopAllEffects, {}, false, 0});
}
void NullAudio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    record({K::EffectsVolume, {}, false, effectsVolume_});
}

// ---- MixerAudio --------------------------------------------------------------------------------

struct MixerAudio::Impl {
    Mix_Music* music = nullptr;
    std::map<std::string, Mix_Chunk*> chunks;  // effects stay loaded: they are short and replayed
    ~Impl() {
        // Playback stops first, so that nothing is still playing from memory about to be freed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        for (auto& [k, c] : chunks) Mix_FreeChunk(c);
    }
};

namespace {

// While the sound system starts, the libraries under SDL (ALSA, PulseAudio, PipeWire) write their
// complaints about a missing sound card straight to the standard error stream, several lines per
// start. The player needs one line: stderr points at /dev/null meanwhile, and SDL's own log is
// silenced, and the one reason is told afterwards.
class QuietStart {
  public:
    QuietStart() {
        SDL_LogGetOutputFunction(&oldLog_, &oldData_);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
        // Flushed before the switch so that earlier text reaches the real stream; the flush in the
        // destructor sends text buffered meanwhile to /dev/null.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Redirects only if the old stream was saved, as it could not be restored otherwise.
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStart() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
        SDL_LogSetOutputFunction(oldLog_, oldData_);
    }
    // A copy would restore and close the same descriptor a second time.
    QuietStart(const QuietStart&) = delete;
    QuietStart& operator=(const QuietStart&) = delete;

  private:
    SDL_LogOutputFunction oldLog_ = nullptr;
    void* oldData_ = nullptr;
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::create() {
    std::string failure;
    {
        QuietStart quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            // Copied into a string at once, because SDL may overwrite its error text during the
            // clean-up calls.
            failure = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_OGG);
            // 44100 Hz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    // Tested after the block, when QuietStart has given stderr back; inside it the warning would
    // be lost.
    if (!failure.empty()) {
        logWarning("no sound (%s): the game plays silently", failure.c_str());
        return nullptr;
    }
    // At most 16 effects sound at once. With all channels busy, playEffect returns 0.
    Mix_AllocateChannels(16);
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    a->impl_ = std::make_unique<Impl>();
    return a;
}

MixerAudio::~MixerAudio() {
    // Music and chunks go before the mixer closes; the rest undoes create in reverse order.
    impl_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playMusic(const std::string& path, bool loop) {
    record({K::PlayMusic, path, loop, 0});
    std::string full = resolve(path);
    // Returns before the halt, so a missing file leaves the current track playing.
    if (full.empty()) return;
    Mix_HaltMusic();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    impl_->music = Mix_LoadMUS(full.c_str());
    if (!impl_->music) {
        logWarning("cannot play %s: %s", full.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(int(musicVolume_ * MIX_MAX_VOLUME));
    // For music 1 means play once, whereas Mix_PlayChannel takes 0 for that, as it counts repeats;
    // -1 loops forever in both.
    Mix_PlayMusic(impl_->music, loop ? -1 : 1);
}
void MixerAudio::stopMusic() {
    record({K::StopMusic, {}, false, 0});
    Mix_HaltMusic();
}
void MixerAudio::pauseMusic() {
    record({K::PauseMusic, {}, false, 0});
    Mix_PauseMusic();
}
void MixerAudio::resumeMusic() {
    record({K::ResumeMusic, {}, false, 0});
    Mix_ResumeMusic();
}
bool MixerAudio::isMusicPlaying() const {
    // SDL_mixer reports paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}
void MixerAudio::setMusicVolume(float v) {
    musicVolume_ = std::clamp(v, 0.0f, 1.0f);
    record({K::MusicVolume, {}, false, musicVolume_});
    Mix_VolumeMusic(int(musicVolume_ * MIX_MAX_VOLUME));
}
int MixerAudio::playEffect(const std::string& path, bool loop) {
    record({K::PlayEffect, path, loop, 0});
    std::string full = resolve(path);
    if (full.empty()) return 0;
    // A reference into the map: a new name starts as null and is filled by the load below. A
    // failed load erases the entry, so the next call tries again.
    Mix_Chunk*& chunk = impl_->chunks[full];
    if (!chunk) chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) {
        logWarning("cannot play %s: %s", full.c_str(), Mix_GetError());
        impl_->chunks.erase(full);
        return 0;
    }
    Mix_VolumeChunk(chunk, int(effectsVolume_ * MIX_MAX_VOLUME));
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Channel 0 becomes id 1, and the failure value -1 becomes 0. The id names a channel, so it is
    // valid only while that effect plays.
    return channel + 1;
}
void MixerAudio::stopEffect(int id) {
    record({K::StopEffect, std::to_string(id), false, 0});
    if (id > 0) Mix_HaltChannel(id - 1);
}
void MixerAudio::pauseAllEffects() {
    record({K::PauseAllEffects, {}, false, 0});
    Mix_Pause(-1);
}
void MixerAudio::resumeAllEffects() {
    record({K::ResumeAllEffects, {}, false, 0});
    Mix_Resume(-1);
}
void MixerAudio::stopAllEffects() {
    record({K::StopAllEffects, {}, false, 0});
    Mix_HaltChannel(-1);
}
void MixerAudio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
    record({K::EffectsVolume, {}, false, effectsVolume_});
    Mix_Volume(-1, int(effectsVolume_ * MIX_MAX_VOLUME));
}

}  // namespace engine
