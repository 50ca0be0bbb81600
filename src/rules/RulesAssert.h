#pragma once

// The rules' checks of their own invariants, and the one handler every failed check goes to.
//
//   RULES_ASSERT(cond, message)  true when cond holds; otherwise reports the failure to the handler
//                                and, when the handler lets the program go on, is false, so the rule
//                                can take its safe way out instead of writing past an array.
//   RULES_FAIL(message)          reports a failure where the code already knows it has one.
//
// The default handler prints the failure and, in a build with checks (no NDEBUG), aborts like assert;
// in a release build it lets the rule go on. A test installs its own handler, so a broken invariant
// fails that test (and the suite goes on) instead of stopping the whole program or hanging it.
// The conditions are cheap and always evaluated, in every build.

struct RulesAssertFailure {
    const char* condition;  // the text of the condition, or "" for RULES_FAIL
    const char* message;
    const char* file;
    int line;
};

// Returns true to stop the program at once, false to let the rule carry on with its safe way out.
using RulesAssertHandler = bool (*)(const RulesAssertFailure& failure);

// Installs `handler` for every thread (null: the default) and returns the one it replaces.
RulesAssertHandler setRulesAssertHandler(RulesAssertHandler handler);
// The default handler, for a handler that wants to pass a failure on.
bool defaultRulesAssertHandler(const RulesAssertFailure& failure);
// Reports a failure to the installed handler; stops the program when the handler says so, else false.
bool rulesAssertFailed(const char* condition, const char* message, const char* file, int line);

// Installs a handler for the life of a scope (a test) and puts the previous one back at its end.
class ScopedRulesAssertHandler {
  public:
    explicit ScopedRulesAssertHandler(RulesAssertHandler handler)
        : _previous(setRulesAssertHandler(handler)) {}
    ~ScopedRulesAssertHandler() { setRulesAssertHandler(_previous); }
    ScopedRulesAssertHandler(const ScopedRulesAssertHandler&) = delete;
    ScopedRulesAssertHandler& operator=(const ScopedRulesAssertHandler&) = delete;

  private:
    RulesAssertHandler _previous;
};

#define RULES_ASSERT(cond, message) \
    (static_cast<bool>(cond) || rulesAssertFailed(#cond, (message), __FILE__, __LINE__))
#define RULES_FAIL(message) static_cast<void>(rulesAssertFailed("", (message), __FILE__, __LINE__))
