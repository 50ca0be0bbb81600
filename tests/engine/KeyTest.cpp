// Playing keys: which keys have a name, and who hears them (the newest listener first, until one
// takes the key; a listener that removes itself while hearing is safe).

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/KeyNames.h"

namespace engine::test {
namespace {

TEST(KeyNames, NamesThePlayingKeysOnly) {
    const std::pair<int, const char*> cases[] = {
        {SDLK_1, "1"},         {SDLK_9, "9"},          {SDLK_KP_3, "3"},
        {SDLK_0, ""},          {SDLK_LEFT, "left"},    {SDLK_RIGHT, "right"},
        {SDLK_UP, ""},         {SDLK_RETURN, "enter"}, {SDLK_KP_ENTER, "enter"},
        {SDLK_SPACE, "enter"}, {SDLK_g, "g"},          {SDLK_s, "s"},
        {SDLK_ESCAPE, ""},     {SDLK_F11, ""},         {SDLK_TAB, ""},
    };
    for (const auto& [key, name] : cases) EXPECT_EQ(keyName(key), name) << "key code " << key;
}

using KeyListeners = EngineTest;

TEST_F(KeyListeners, TheNewestListenerHearsFirstUntilOneTakesTheKey) {
    std::vector<std::string> heard;
    int a = 0, b = 0, c = 0;
    director->addKeyListener(&a, [&](const std::string& k) {
        heard.push_back("a:" + k);
        return true;
    });
    director->addKeyListener(&b, [&](const std::string& k) {
        heard.push_back("b:" + k);
        return k == "g";
    });
    director->addKeyListener(&c, [&](const std::string& k) {
        heard.push_back("c:" + k);
        director->removeKeyListener(&c);
        return false;
    });
    director->postKey("1");
    steps(1);
    director->postKey("g");
    steps(1);
    director->removeKeyListener(&b);
    director->postKey("g");
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"c:1", "b:1", "a:1", "b:g", "a:g"}));
}

}  // namespace
}  // namespace engine::test
