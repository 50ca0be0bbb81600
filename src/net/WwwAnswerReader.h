#pragma once
// WwwAnswerReader: reads one answer of the game server into the player's records.
//
// Each element's text is gathered whole and acted on at its end tag: the parser may hand one text
// over in pieces ("a&amp;b" arrives as "a", "&", "b"), and white space between elements belongs to
// the enclosing element, so a pretty-printed answer reads exactly like a compact one.
//
// The first completion point fixes the result code (0 success, 1 refused); the records are not
// touched after it, so a ranking list stops at its 50th entry. Numbers are read strictly: a text
// that is not a whole decimal number in range leaves its field as it was.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SaxParser.h"

class WwwAnswerReader : public engine::SaxDelegate {
  public:
    static constexpr int kRankListLimit = 50;

    explicit WwwAnswerReader(int action) : _action(action) {}

    void startElement(const std::string& name, const engine::XmlAttributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(std::string_view chars) override;

    // The code of the first completion point reached, if any.
    std::optional<int> code() const { return _code; }
    // What the answer said about this device's registration on the server, if anything.
    std::optional<bool> registered() const { return _registered; }

  private:
    void complete(int code) {
        if (!_code) _code = code;
    }

    int _action;
    std::optional<int> _code;
    std::optional<bool> _registered;
    std::vector<std::string> _texts;  // one gathered text per open element
    int _entry = -1;                  // list position of the entry being filled, -1 none
    int _entriesRead = 0;
    bool _refused = false;
    bool _resultTrue = false;
};

// Strict decimal readers: optional surrounding white space, an optional "-", digits, nothing
// else, and in range.
std::optional<int32_t> readInt32(const std::string& text);
std::optional<int64_t> readInt64(const std::string& text);
