/*
 * Formats printf-style messages into a string and hands each to the installed sink, or to stderr
 * when there is none.
 */
#include "engine/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

void emit(LogLevel level, const char* fmt, va_list args) {
    // Measuring uses up a va_list, so the first pass runs on a copy and args stays fresh for the
    // second.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A failed format (negative n) gives an empty message, which is still reported.
    std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
    if (sink()) {
        sink()(level, text);
        return;
    }
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    std::fprintf(stderr, "[engine %s] %s\n", tag, text.c_str());
}

}  // namespace

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

#define ENGINE_LOG_FN(name, level)    \
    void name(const char* fmt, ...) { \
        va_list args;                 \
        va_start(args, fmt);          \
        emit(level, fmt, args);       \
        va_end(args);                 \
    }
ENGINE_LOG_FN(logInfo, LogLevel::Info)
ENGINE_LOG_FN(logWarning, LogLevel::Warning)
ENGINE_LOG_FN(logError, LogLevel::Error)
#undef ENGINE_LOG_FN

}  // namespace engine
