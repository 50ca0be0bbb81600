/*
 * Keeps one handler for the whole process in an atomic and sends each failed check to it. The
 * handler's answer decides between aborting and returning false to the rule.
 */
#include "rules/RulesAssert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Simulator threads check their matches at the same time as a test may swap the handler.
std::atomic<RulesAssertHandler> gHandler{nullptr};

}  // namespace

bool defaultRulesAssertHandler(const RulesAssertFailure& f) {
    std::fprintf(stderr, "%s:%d: rules check failed: %s%s%s\n", f.file, f.line, f.message,
                 f.condition[0] ? " | " : "", f.condition);
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

RulesAssertHandler setRulesAssertHandler(RulesAssertHandler handler) {
    return gHandler.exchange(handler);
}

bool rulesAssertFailed(const char* condition, const char* message, const char* file, int line) {
    const RulesAssertFailure failure{condition, message ? message : "", file, line};
    // Loaded once into a local: a swap by another thread between the null test and the call cannot
    // make this call a null handler.
    const RulesAssertHandler handler = gHandler.load();
    const bool stop = handler ? handler(failure) : defaultRulesAssertHandler(failure);
    if (stop) std::abort();
    return false;
}
