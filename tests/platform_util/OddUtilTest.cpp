#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/util/OddUtil.h"

namespace {

struct MoneyCase {
    int64_t value;
    const char* text;   // text units, with suffix
    const char* atlas;  // atlas units, with suffix
};

// The grouping rules: at most two groups, lower groups dropped, no leading zeros after the lead.
const MoneyCase kMoneyCases[] = {
    {0, "0냥", "0*"},
    {9999, "9999냥", "9999*"},
    {10000, "1만냥", "1+*"},
    {10001, "1만1냥", "1+1*"},
    {12340005, "1234만5냥", "1234+5*"},
    {123456789, "1억2345만냥", "1,2345+*"},
    {100005000, "1억냥", "1,*"},
    {5000000000000, "5조냥", "5-*"},
    // A debt is grouped as the same credit is, behind its sign; in atlas mode the sign is ':' ('-'
    // draws 조).
    {-5000, "-5000냥", ":5000*"},
    {-10000, "-1만냥", ":1+*"},
    {-123456789, "-1억2345만냥", ":1,2345+*"},
    {-100005000, "-1억냥", ":1,*"},
    {std::numeric_limits<int64_t>::max(), "922경3372조냥", "922.3372-*"},
    {std::numeric_limits<int64_t>::min(), "-922경3372조냥", ":922.3372-*"},
};

TEST(OddUtil, KMoneyGroupsByTenThousand) {
    for (const auto& c : kMoneyCases) {
        EXPECT_EQ(OddUtil::getKMoney(c.value, false, false), c.text) << c.value;
        EXPECT_EQ(OddUtil::getKMoney(c.value, true, false), c.atlas) << c.value;
    }
}

TEST(OddUtil, KMoneyWithoutSuffixAndAtlasHasNoHangul) {
    EXPECT_EQ(OddUtil::getKMoney(123456789, false, true), "1억2345만");
    for (const auto& c : kMoneyCases) {
        const std::string s = OddUtil::getKMoney(c.value, true, true);
        for (const char ch : s) EXPECT_LT(static_cast<unsigned char>(ch), 0x80) << s;
        EXPECT_EQ(s.find('*'), std::string::npos) << s;
    }
}

// A debt on a digit sheet: the sign must be a cell of its own, never one of the unit cells, or -5000
// is drawn as "조5000"; behind the sign the debt reads exactly as the same credit does.
TEST(OddUtil, AtlasMoneyNeverWritesTheSignAsAUnit) {
    for (const int64_t v : {int64_t{-1}, int64_t{-5000}, int64_t{-123456789}, int64_t{-5000000000000},
                            std::numeric_limits<int64_t>::min() + 1}) {
        for (const bool atlas : {true, false}) {
            const std::string sign = atlas ? ":" : "-";
            const std::string s = OddUtil::getKMoney(v, atlas, true);
            EXPECT_EQ(s, sign + OddUtil::getKMoney(-v, atlas, true)) << v;
            EXPECT_EQ(s.find(':', 1), std::string::npos) << s;
            std::string number, unit;
            std::string credit, creditUnit;
            const std::string whole = OddUtil::getKSupMoney(v, number, unit, true, atlas);
            EXPECT_EQ(whole, number + unit) << v;
            OddUtil::getKSupMoney(-v, credit, creditUnit, true, atlas);
            EXPECT_EQ(number, sign + credit) << v;
            EXPECT_EQ(unit, creditUnit) << v;
        }
    }
}

TEST(OddUtil, KSupMoneySplitsNumberAndUnit) {
    struct Case {
        int64_t value;
        bool noSuffix, atlas;
        const char *number, *unit, *whole;
    };
    const Case cases[] = {
        {123456789, false, false, "1", "억냥", "1억냥"}, {99999999, false, false, "9999", "만냥", "9999만냥"},
        {99999999, true, true, "9999", "+", "9999+"},    {500, false, true, "500", "*", "500*"},
        {-70000, true, false, "-7", "만", "-7만"},       {-70000, true, true, ":7", "+", ":7+"},
        {-500, false, false, "-500", "냥", "-500냥"},
    };
    for (const auto& c : cases) {
        std::string number = "stale", unit;
        EXPECT_EQ(OddUtil::getKSupMoney(c.value, number, unit, c.noSuffix, c.atlas), c.whole) << c.value;
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(unit, c.unit);
    }
    // The unit part is appended to, as the callers rely on.
    std::string number, unit = "x";
    OddUtil::getKSupMoney(10000, number, unit, false, false);
    EXPECT_EQ(unit, "x만냥");
}

TEST(OddUtil, K3PriceSeparatesThousands) {
    struct Case {
        int64_t price;
        bool noSuffix;
        const char* text;
    };
    const Case cases[] = {
        {999, false, "999냥"},        {1000, false, "1,000냥"},
        {1000, true, "1,000"},        {1005, false, "1,005냥"},
        {12050, false, "12,050냥"},   {100000, true, "100,000"},
        {1234567, true, "1,234,567"}, {0, true, "0"},
        {-5000, true, "-5000"},
    };
    for (const auto& c : cases) EXPECT_EQ(OddUtil::getK3Price(c.price, c.noSuffix), c.text) << c.price;
}

TEST(OddUtil, EncodeUrlKeepsOnlyUnreservedBytes) {
    EXPECT_EQ(OddUtil::encodeURL("", true), "");
    EXPECT_EQ(OddUtil::encodeURL("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(OddUtil::encodeURL("a b&c=d/e?f+%"), "a%20b%26c%3Dd%2Fe%3Ff%2B%25");
    EXPECT_EQ(OddUtil::encodeURL("냥"), "%EB%83%A5");
    EXPECT_EQ(OddUtil::encodeURL(std::string_view("\0\xff", 2)), "%00%FF");
    EXPECT_EQ(OddUtil::encodeURL("x y", true), OddUtil::encodeURL("x y", false));
}

}  // namespace
