#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A small command-line reader: "--name value" options and "--flag" switches. Every failure is a
// message for the user, never an exception.
class Args {
  public:
    Args(int argc, char** argv, int first);

    bool flag(const std::string& name);  // true when --name is present
    std::optional<std::string> text(const std::string& name);
    // Reads --name as an integer in [lo, hi]; `fallback` when absent. A bad value sets the error.
    int64_t integer(const std::string& name, int64_t fallback, int64_t lo, int64_t hi);
    // Reads --name as comma-separated card numbers in [0, 50].
    std::vector<int> cardList(const std::string& name);

    // After all options were read: anything left over is an error.
    bool finish();
    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }

  private:
    std::vector<std::string> _words;
    std::vector<bool> _used;
    std::string _error;
    int find(const std::string& name);
    void fail(const std::string& message) {
        if (_error.empty()) _error = message;
    }
};
