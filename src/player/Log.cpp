/*
 * Passes messages to the function in sink(), or to standard error while none is set.
 */
#include "player/Log.h"

#include <cstdio>
#include <string>

namespace {
std::function<void(std::string_view)>& sink() {
    static std::function<void(std::string_view)> s;
    return s;
}
}  // namespace

namespace PlayerLog {

void write(std::string_view message) {
    if (sink()) {
        sink()(message);
        return;
    }
    // A string_view need not end in a null, so the length is passed.
    std::fprintf(stderr, "matgo: %.*s\n", static_cast<int>(message.size()), message.data());
}

void setSink(std::function<void(std::string_view)> s) {
    sink() = std::move(s);
}

}  // namespace PlayerLog
