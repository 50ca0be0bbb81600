// Arbitrary text as desktop_host.txt, and as desktop host options: beyond not crashing, every
// setting that is taken stays in its range, and only plain web addresses reach the browser.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/Log.h"
#include "platform/desktop/DesktopSettings.h"

namespace {

bool webAddressOrNothing(const std::string& url) {
    if (url.empty()) return true;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return url.size() < 2048;
}

void checkRanges(const DesktopSettings& s) {
    fuzz::check(s.videoSeconds >= 1 && s.videoSeconds <= 60);
    fuzz::check(webAddressOrNothing(s.storeUrl));
    for (const std::string& url : s.bannerUrls) fuzz::check(webAddressOrNothing(url));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    DesktopSettings fromFile;
    fromFile.loadText(text);
    checkRanges(fromFile);

    // The same bytes as a command line, one argument per line.
    std::vector<std::string> args;
    size_t start = 0;
    while (start <= text.size() && args.size() < 64) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        args.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const size_t before = args.size();
    fromFile.applyArgs(args);
    fuzz::check(args.size() <= before);
    checkRanges(fromFile);
    return 0;
}
