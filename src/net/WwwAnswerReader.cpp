/*
 * Turns the parser's events into writes to Prefs and Player, chosen by the action the reader was
 * built with. startElement opens a text buffer and, for the two lists, an entry; text fills the
 * innermost buffer; endElement takes it off and acts on it. Records change as elements close, so
 * an answer that breaks off midway leaves its earlier fields written. Once a code is set, buffers
 * are still opened and closed but elements are no longer acted on.
 */
#include "net/WwwAnswerReader.h"

#include <charconv>

#include "engine/Log.h"
#include "net/WwwAction.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/PrefsOnline.h"

namespace {

// The view points into the given text, so it must not outlive it. White space alone gives an empty
// view.
std::string_view trimmed(const std::string& text) {
    const char* ws = " \t\n\r\v\f";
    const size_t first = text.find_first_not_of(ws);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(ws);
    return std::string_view(text).substr(first, last - first + 1);
}

template <typename T>
std::optional<T> readStrict(const std::string& text) {
    const std::string_view t = trimmed(text);
    if (t.empty() || t.front() == '+') return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Both tests are needed: "12a" converts to 12 but stops at the "a", and 3000000000 read as
    // int32_t sets ec to out of range.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

// A number for a record field: kept only when it reads.
template <typename T>
void assignNumber(T& field, const std::string& text, const char* what) {
    if (auto v = readStrict<T>(text))
        field = *v;
    else
        engine::logWarning("WWW: the %s of the answer is not a number; left as it was", what);
}

}  // namespace

std::optional<int32_t> readInt32(const std::string& text) {
    return readStrict<int32_t>(text);
}
std::optional<int64_t> readInt64(const std::string& text) {
    return readStrict<int64_t>(text);
}

void WwwAnswerReader::startElement(const std::string& name, const engine::XmlAttributes&) {
    // Done even after completion, since endElement takes one buffer off for each element.
    _texts.emplace_back();
    if (_code) return;
    // A list entry begins with its first element; it is appended to what the caller left and
    // filled in place.
    if (_action == WWW_GET_RANK && name == "rank") {
        if (_entriesRead < kRankListLimit) {
            Prefs::ranks.push_back(RankItem{});
            // A position, not a pointer, because a later push_back may move the list. With 3
            // entries left by the caller, the first new one is at 3.
            _entry = static_cast<int>(Prefs::ranks.size()) - 1;
        }
    } else if (_action == WWW_GET_GIFT && name == "gift") {
        Prefs::gifts.push_back(GiftItem{});
        _entry = static_cast<int>(Prefs::gifts.size()) - 1;
    }
}

void WwwAnswerReader::text(std::string_view chars) {
    if (!_texts.empty()) _texts.back().append(chars);
}

void WwwAnswerReader::endElement(const std::string& name) {
    // Nothing is open, so there is no text to act on.
    if (_texts.empty()) return;
    const std::string text = std::move(_texts.back());
    _texts.pop_back();
    if (_code) return;

    switch (_action) {
        case WWW_SET_USERINFO:
        case WWW_UPDATE_USERINFO:
        case WWW_UPDATE_SCORE:
        case WWW_BUY_ITEM:
            if (name == "result") {
                // The match is exact: "True" or " true" counts as a refusal.
                complete(text == "true" ? 0 : 1);
                // A purchase leaves the registration unset, so the caller does not touch the
                // stored mark.
                if (text == "true" && _action != WWW_BUY_ITEM) _registered = true;
            } else if (name == "reason" && text == "invalid devid") {
                _registered = false;
            }
            break;

        case WWW_GET_MYRANK:
            if (name == "rank") {
                // Does not complete: score does, so a rank that came after score would be ignored.
                assignNumber(Prefs::myRank.rank, text, "rank");
            } else if (name == "score") {
                assignNumber(Prefs::myRank.score, text, "score");
                complete(0);
            } else if (name == "reason" && text == "invalid devid") {
                _registered = false;
                complete(1);
            }
            break;

        case WWW_GET_RANK: {
            // Null when no entry is open; the field branches below then do nothing.
            RankItem* e = _entry >= 0 && _entry < static_cast<int>(Prefs::ranks.size())
                              ? &Prefs::ranks[_entry]
                              : nullptr;
            if (name == "ranklist") {
                // The end of a list shorter than the limit; an empty list succeeds too.
                complete(0);
            } else if (e && name == "rank") {
                assignNumber(e->rank, text, "rank");
            } else if (e && name == "nickname") {
                e->nickname = text;
            } else if (e && name == "msg") {
                e->message = text;
            } else if (e && name == "avatar") {
                assignNumber(e->avatar, text, "avatar");
            } else if (e && name == "score") {
                assignNumber(e->score, text, "score");
                // score closes the entry, so it has to be the last field: one that follows it
                // finds no entry.
                _entry = -1;
                if (++_entriesRead == kRankListLimit) complete(0);
            }
            break;
        }

        case WWW_GET_GIFT: {
            GiftItem* g = _entry >= 0 && _entry < static_cast<int>(Prefs::gifts.size())
                              ? &Prefs::gifts[_entry]
                              : nullptr;
            if (name == "xml") {
                complete(0);
            } else if (g && name == "id") {
                assignNumber(g->id, text, "gift id");
            } else if (g && name == "kind") {
                // Read through an int32_t, as the number reader does not take an enum. It starts
                // from the present kind, so an unreadable text keeps that.
                int32_t kind = g->kind;
                assignNumber(kind, text, "gift kind");
                g->kind = static_cast<GiftKind>(kind);
            } else if (g && name == "count") {
                assignNumber(g->count, text, "gift count");
            } else if (g && name == "sender") {
                g->sender = text;
            } else if (name == "gift") {
                // Fields of a gift may come in any order, since its own end tag closes it.
                _entry = -1;
            }
            break;
        }

        case WWW_ACCEPT_GIFT:
            if (name == "result") {
                // Only noted here; the end of the document sets the code. Without a result element
                // the code is 0.
                _refused = text != "true";
            } else if (name == "xml") {
                complete(_refused ? 1 : 0);
            }
            break;

        case WWW_GET_USERINFO:
            if (name == "result") {
                // Opens the profile fields below, so result must come before nickname and msg.
                _resultTrue = text == "true";
                if (_resultTrue) {
                    Prefs::isFirstPlay = 0;
                    _registered = true;
                }
            } else if (name == "reason" && text == "no devid") {
                Prefs::isFirstPlay = 1;
                _registered = false;
            } else if (_resultTrue && name == "nickname") {
                Player::name = text;
            } else if (_resultTrue && name == "msg") {
                // Kept in its brackets, as every message of the record is.
                Player::message = "[" + text + "]";
                // Ends the reading at msg: a nickname after it would not be taken.
                complete(0);
            } else if (name == "xml") {
                // Reached without a msg, or after a result that was not "true"; a missing result
                // gives 1 here.
                complete(_resultTrue ? 0 : 1);
            }
            break;

        case WWW_GET_APP:
            if (name == "result") {
                Prefs::versionOK = text == "success";
            } else if (name == "xml") {
                // 0 even for an outdated version: the verdict is in Prefs::versionOK, not in the
                // code.
                complete(0);
            }
            break;

        default:
            break;
    }
}
