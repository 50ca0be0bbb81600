#include "platform/util/OddUtil.h"

#include <array>

namespace {

constexpr std::array<const char*, 5> kTextUnits = {"만", "억", "조", "경", "해"};
constexpr std::array<const char*, 5> kAtlasUnits = {"+", ",", "-", ".", "/"};

const char* unit(bool atlas, int index) {
    return atlas ? kAtlasUnits[index] : kTextUnits[index];
}
const char* suffix(bool atlas) {
    return atlas ? "*" : "냥";
}

// The sign of a debt. In atlas mode it is ':', the cell after the digits on the money sheets: '-' is
// the 조 cell there, and a debt would read as trillions.
const char* minusSign(bool atlas) {
    return atlas ? ":" : "-";
}

// The magnitude cut into groups of four digits from the right; a debt is grouped exactly as the same
// credit is, with the sign in front. The magnitude is unsigned so that the most negative int64 has
// one too. It has at most 19 digits, so at most four groups are split off and the unit tables are
// never indexed past their end.
struct Groups {
    bool negative = false;
    std::array<uint64_t, 5> amounts{};
    int count = 0;      // groups split off below the lead
    uint64_t lead = 0;  // what is left: 1..9999 when count > 0, the whole magnitude otherwise
};

Groups split(int64_t value) {
    Groups g;
    g.negative = value < 0;
    uint64_t magnitude = g.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    while (magnitude > 9999) {
        g.amounts[g.count++] = magnitude % 10000;
        magnitude /= 10000;
    }
    g.lead = magnitude;
    return g;
}

std::string leadText(const Groups& g, bool atlas) {
    return (g.negative ? minusSign(atlas) : "") + std::to_string(g.lead);
}

}  // namespace

namespace OddUtil {

std::string getKMoney(int64_t value, bool atlas, bool noSuffix) {
    const Groups g = split(value);
    std::string out = leadText(g, atlas);
    if (g.count == 1) {
        out += unit(atlas, 0);
        if (g.amounts[0] != 0) out += std::to_string(g.amounts[0]);
    } else if (g.count >= 2) {
        // Only the next group is shown: "1억2345만", never "1억2345만6789".
        out += unit(atlas, g.count - 1);
        const uint64_t next = g.amounts[g.count - 1];
        if (next != 0) {
            out += std::to_string(next);
            out += unit(atlas, g.count - 2);
        }
    }
    if (!noSuffix) out += suffix(atlas);
    return out;
}

std::string getKSupMoney(int64_t value, std::string& numberPart, std::string& unitPart, bool noSuffix,
                         bool atlas) {
    const Groups g = split(value);
    numberPart = leadText(g, atlas);
    if (g.count > 0) unitPart += unit(atlas, g.count - 1);
    if (!noSuffix) unitPart += suffix(atlas);
    return numberPart + unitPart;
}

std::string getK3Price(int64_t price, bool noSuffix) {
    std::string out;
    if (price < 1000) {
        out = std::to_string(price);
    } else {
        const std::string digits = std::to_string(price);
        const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
        out = digits.substr(0, lead);
        for (size_t i = lead; i < digits.size(); i += 3) out += "," + digits.substr(i, 3);
    }
    if (!noSuffix) out += "냥";
    return out;
}

std::string encodeURL(std::string_view text, bool /*flag*/) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                                b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
    return out;
}

}  // namespace OddUtil
