#pragma once
// DesktopSettings: how the desktop host behaves, from a small settings file in the data folder
// and the game's command line (the command line wins).
//
// File "desktop_host.txt" in the data folder, one "key = value" a line; a '#' at the start of a
// line or after a space or tab starts a comment (one inside a word, as in a link's "#fragment", does
// not). Only a regular file of at most kMaxFileBytes is read:
//   interstitials = off        full-screen ads between matches (simulated)
//   video_ads = on             whether rewarded videos are offered at all (simulated)
//   video_seconds = 5          length of a simulated rewarded video, 1 to 60
//   test_skill_button = on     whether the title shows the test skill button
//   open_links = off           open banner and store links in the browser (else only logged)
//   banner_url_1 .. banner_url_4, store_url = https://...   link targets (http and https only)
//   server_url = http://host:5101/pelmora/   the game server (http or https); none: the game runs
//                              its own on loopback for this player alone
// Options: --interstitials, --no-interstitials, --video-ads, --no-video-ads, --video-seconds N,
//          --test-skill-button, --no-test-skill-button, --open-links, --no-open-links, --server URL.
// Bad lines and values are logged and skipped; the defaults above stand in for them.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DesktopSettings {
    static constexpr const char* kFileName = "desktop_host.txt";
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    bool interstitials = false;
    bool videoAds = true;
    int videoSeconds = 5;
    bool testSkillButton = true;
    bool openLinks = false;
    std::array<std::string, 4> bannerUrls;
    std::string storeUrl;
    std::string serverUrl;

    // Reads `dataFolder` + kFileName when it exists (a missing file is the defaults). True when
    // a file was read.
    bool loadFile(const std::string& dataFolder);
    // The lines of such a file.
    void loadText(std::string_view text);
    // Takes the options it knows out of `args` and leaves the others, in order.
    void applyArgs(std::vector<std::string>& args);
    // One "key = value" setting; false (and logged) when the key or the value is not understood.
    bool set(const std::string& key, const std::string& value);
};
