#pragma once
// Sound: background music (one track at a time) and short effects.
//
// Two engines behind one interface: MixerAudio plays through SDL2_mixer; NullAudio plays nothing
// and records every request, which tests read. Either way a file that cannot be found is logged
// once, recorded as a missing resource, and the call returns normally: a missing sound never
// stops a flow.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils;

struct AudioRequest {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        EffectsVolume,
    };
    Kind kind;
    std::string path;  // the name as asked for (music and effects)
    bool loop = false;
    float volume = 0;  // volume requests
};

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    void setFileUtils(FileUtils* files) {
        files_ = files;
        found_.clear();
    }

    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // 0..1
    virtual void setMusicVolume(float v) = 0;
    virtual float musicVolume() const = 0;

    // Returns an id for stopEffect (0 when nothing plays).
    virtual int playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float effectsVolume() const = 0;

    // Every request so far, in order (the latest kRequestsKept at least: a headless run plays
    // for days and must not grow). The mixer engine records too, so a windowed run can be
    // inspected the same way.
    static constexpr size_t kRequestsKept = 4096;
    const std::vector<AudioRequest>& requests() const { return log_; }
    void clearRequests() { log_.clear(); }

  protected:
    void record(AudioRequest r) {
        if (log_.size() >= 2 * kRequestsKept) log_.erase(log_.begin(), log_.end() - kRequestsKept);
        log_.push_back(std::move(r));
    }
    // The full path, or empty after logging the miss (once per name). A name found once is not
    // looked for again: a match plays the same few effects hundreds of times, and each search
    // asks the file system about every resource folder.
    std::string resolve(const std::string& path);

  private:
    FileUtils* files_ = nullptr;
    std::vector<AudioRequest> log_;
    std::vector<std::string> warned_;
    std::unordered_map<std::string, std::string> found_;
};

class NullAudio : public AudioEngine {
  public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVolume_; }
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }

  private:
    bool hasMusic_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    int nextId_ = 1;
};

class MixerAudio : public AudioEngine {
  public:
    // Null when no audio device can be opened (the caller then uses NullAudio).
    static std::unique_ptr<MixerAudio> create();
    ~MixerAudio() override;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVolume_; }
    int playEffect(const std::string& path, bool loop) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return effectsVolume_; }

  private:
    MixerAudio() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace engine
