/*
 * Turns text keys into display strings, using a dictionary that is read on first use and falling
 * back to the key itself. getText() answers from `texts` or `misses`, and both own the characters
 * behind the pointers it returns; resetText() empties both.
 */
#include "platform/G.h"

#include <map>
#include <set>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "platform/PlatformState.h"
#include "platform/TextDictionary.h"

namespace G {

int& playMode = PlatformState::state.playMode;

namespace {

struct Dictionary {
    bool loaded = false;
    std::map<std::string, std::string> texts;
    std::set<std::string> misses;  // also owns the text returned for a missing key
};

Dictionary& dictionary() {
    static Dictionary d;
    return d;
}

void load(Dictionary& d) {
    engine::Director* director = engine::Director::get();
    if (!director) return;  // try again once there are files to read
    // Set before the read, so a missing file is warned about once and not looked for again on
    // every text.
    d.loaded = true;
    auto xml = director->files().readText("strings.xml");
    if (!xml) {
        engine::logWarning("text dictionary strings.xml not found: every text shows its key");
        return;
    }
    TextDictionary::Result r = TextDictionary::read(*xml);
    d.texts = std::move(r.texts);
    if (!r.ok) engine::logWarning("text dictionary strings.xml: %s", r.error.c_str());
}

}  // namespace

const char* getText(const char* key) {
    if (!key) return "";
    Dictionary& d = dictionary();
    if (!d.loaded) load(d);
    if (auto it = d.texts.find(key); it != d.texts.end()) return it->second.c_str();
    // The set keeps its own copy of the key, so the result outlives the caller's string, and later
    // inserts do not move it.
    auto [it, fresh] = d.misses.insert(key);
    if (fresh) engine::logWarning("text \"%s\" is missing from the dictionary", key);
    return it->c_str();
}

void resetText() {
    Dictionary& d = dictionary();
    d.loaded = false;
    d.texts.clear();
    d.misses.clear();
}

}  // namespace G
