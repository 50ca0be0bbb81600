// Sound: a tone generated into the data folder, played as music (looping) and as an effect on
// every tap. The list shows every request the audio engine received (in a window through
// SDL2_mixer; offscreen through the recording null engine).

#include <cmath>
#include <cstdint>
#include <vector>

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of a sine at `hz`, fading out.
std::vector<uint8_t> toneWav(double hz, double seconds) {
    const int rate = 22050;
    // The fraction is dropped: 0.15 s gives 3307 samples, not 3307.5.
    const int n = int(rate * seconds);
    std::vector<uint8_t> out;
    // WAV numbers are little-endian. Shifting out the low byte first gives that order on any
    // machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(uint8_t(v));
        out.push_back(uint8_t(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus 2 bytes a
    // sample. One second gives 36 + 44100 = 44136.
    u32(uint32_t(36 + n * 2));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The format block is 16 bytes: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. The 2 in the byte rate and frame size is one channel of 16 bits, so
    // these fields must change together.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(uint32_t(n * 2));
    for (int i = 0; i < n; ++i) {
        // Falls in a straight line from 1 at the first sample to 1/n at the last, so the tone ends
        // near silence instead of with a click. With n = 0 the loop is skipped and nothing is
        // divided.
        double env = 1.0 - double(i) / n;
        // A peak of 9000 stays well inside the 16-bit limit of 32767.
        auto s = int16_t(std::sin(2 * M_PI * hz * i / rate) * 9000 * env);
        // The cast keeps the bits of a negative sample, which is how signed PCM stores it.
        u16(uint16_t(s));
    }
    return out;
}

// Writes its two tones first, then starts the music, and leaves effects to a touch layer. The log
// label is not told of requests: a timer reads the engine's list again every 0.1 s.
class SoundExample : public Application {
  public:
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        std::string dir = d.files().writablePath();
        // Both files must be written before anything plays them. The paths join directly, so dir
        // has to end with a separator.
        FileUtils::writeFile(dir + "example-tone.wav", toneWav(440, 1.0));
        FileUtils::writeFile(dir + "example-click.wav", toneWav(880, 0.15));
        auto s = Scene::create();
        Scene* scene = s.get();
        scene->addChild(ColorLayer::create({20, 40, 30, 255}));
        examples::addCaption(scene, "tap to play an effect", {240, 760}, 24);
        log_ = scene->addChild(
            Label::create("", examples::kFont, 16, {440, 600}, TextHAlign::Left, TextVAlign::Top));
        log_->setPosition(240, 420);

        d.audio().setMusicVolume(0.4f);
        d.audio().playMusic(dir + "example-tone.wav", true);
        // A local class can't use the variables of the function around it, so the director and the
        // click's path are handed over as fields. Both must be set before a touch arrives.
        struct Tapper : Layer {
            Director* d;
            std::string click;
            bool touchBegan(Touch&) override {
                d->audio().playEffect(click);
                return true;
            }
        };
        auto tapper = std::make_unique<Tapper>();
        tapper->d = &d;
        tapper->click = dir + "example-click.wav";
        tapper->setTouchEnabled(true);
        scene->addChild(std::move(tapper));
        scene->schedule(
            "log", [this, &d](float) { showLog(d.audio()); }, 0.1f);
        scene->scheduleOnce(
            "tap",
            [&d](float) {
                // Goes in as input, so the effect is started by the layer's own touch handler.
                d.postTap({240, 400});
            },
            0.2f);
        // Asks for a path that this example does not write.
        scene->scheduleOnce(
            "missing", [&d](float) { d.audio().playEffect("bgm/not-there.ogg"); }, 0.3f);
        d.runWithScene(std::move(s));
        return true;
    }

  private:
    void showLog(const AudioEngine& audio) {
        // Indexed by the request's kind, so the order must match that enum. A new kind needs its
        // name at the same index.
        static const char* names[] = {"play music",     "stop music",   "pause music",   "resume music",
                                      "music volume",   "play effect",  "stop effect",   "pause effects",
                                      "resume effects", "stop effects", "effects volume"};
        std::string text;
        for (const auto& r : audio.requests()) {
            // Keeps the file name only. Without a slash rfind gives npos, and npos + 1 wraps to 0,
            // so the whole string stays, even an empty one.
            std::string path = r.path.substr(r.path.rfind('/') + 1);
            text += std::string(names[int(r.kind)]) + " " + path + (r.loop ? " (loop)" : "") + "\n";
        }
        log_->setString(text);
    }
    Label* log_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    SoundExample app;
    return examples::runExample(app, argc, argv, "example-sound",
                                "Sound: a generated tone as looping music and as an effect on every tap.");
}
