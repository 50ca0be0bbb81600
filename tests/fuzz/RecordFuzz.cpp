// Feeds arbitrary lines to the three record readers. Beyond not crashing, a line that is accepted
// must come back the same after formatting it and reading it again: what the game reads it can
// write, and what it writes it reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/RecordFormat.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    auto player = RecordFormat::parsePlayer(line);
    check(player.value.has_value() != !player.error.empty());
    if (player.value) {
        RecordFormat::PlayerFields p = *player.value;
        p.oddItems.clear();  // extra integers are read, never written
        const auto again = RecordFormat::parsePlayer(RecordFormat::formatPlayer(p, p.version));
        check(again.value.has_value() && *again.value == p);
    }

    const auto opp = RecordFormat::parseOpp(line);
    if (opp.value) {
        const auto again = RecordFormat::parseOpp(RecordFormat::formatOpp(*opp.value));
        check(again.value.has_value() && *again.value == *opp.value);
    }

    const auto setting = RecordFormat::parseSetting(line);
    if (setting.value) {
        const auto again = RecordFormat::parseSetting(RecordFormat::formatSetting(*setting.value));
        check(again.value.has_value() && *again.value == *setting.value);
    }
    return 0;
}
