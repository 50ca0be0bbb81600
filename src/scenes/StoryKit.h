#pragma once
// What the story screens share: their sounds, their notices and the step from one screen to the
// next.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "popups/ShopNotice.h"

class NoticePopup;
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace StoryKit {

// ---- Screens ----------------------------------------------------------------------------------------
enum class Screen { Menu, Select, Prologue, Audition, Versus, Match };

// A new scene holding `screen` (the match screen with the game's match options).
std::unique_ptr<engine::Scene> scene(Screen screen);
// Replaces the running scene with `screen`, through a fade of `fade` seconds when above 0.
void go(Screen screen, float fade = 0);

// Hooks the story screens into the rest of the game: the pause menu's main-menu entry, and the
// host's answers about the skill pack and installs (credited on the records whatever screen is up).
// Call once at start-up, after resetHostCallbacks.
void attach();

// ---- File names -------------------------------------------------------------------------------------
// A resource name from a printf pattern: fileName("vs/character/%d.png", 3), fileName("result/%s.png",
// "boy"). The patterns stay whole in the code, so the resource checks can read them.
std::string fileName(const char* pattern, int n);
std::string fileName(const char* pattern, const std::string& text);

// ---- Sounds (only while the sound setting is on) -------------------------------------------------
// The effect bgm/NAME.ogg.
void playSound(const std::string& name);
// The voice effect/NAME_M.ogg for the boy, effect/NAME_W.ogg for the girl.
void playVoice(const std::string& name, bool girl);

// ---- Notices -----------------------------------------------------------------------------------------
// The stone notice over `parent`: the picture `titleImage` (or the text `title` when no picture is
// given) on top, `text` below (its "\n" breaks it into lines), and the buttons in the order they
// stand (yes then no, or the single OK). Every button closes the notice and then acts; the back
// key does what the last button does.
NoticePopup* notice(engine::Node* parent, const std::string& titleImage, const std::string& title,
                    const std::string& text, std::vector<ShopNoticeButton> buttons);
// One OK button that runs `then` (may be empty).
NoticePopup* message(engine::Node* parent, const std::string& text, std::function<void()> then = nullptr);

// The line a notice adds when the records could not be written.
inline constexpr const char* kNotSaved = "기록을 저장하지 못했습니다.";

}  // namespace StoryKit
