/*
 * Pins down the conversions between integers and text: oo_int2str for 32-bit and 64-bit values,
 * and oo_atoll for the way back. Most checks run through tables that pair an input with its exact
 * result, with the extremes of each type among them. Given no destination, oo_int2str answers from
 * a buffer it keeps, so a test reads or copies that text before calling the same variant again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <limits>
#include <string>

#include "platform/util/OoNumber.h"

namespace {

TEST(OoInt2Str, FormatsWithSeparatorsAndRadix) {
    struct Case {
        int value;
        char sep;
        int radix;
        const char* text;
    };
    // Decimal keeps the sign, while radix 16 shows the bit pattern, so -1 becomes FFFFFFFF. Radix
    // 36 still works, with Z as its digit for 35; 1 and 37 lie outside the range and give an empty
    // text.
    const Case cases[] = {
        {1234567, ',', 10, "1,234,567"},
        {-1000, ',', 10, "-1,000"},
        {255, '\0', 16, "FF"},
        {0, ',', 10, "0"},
        {999, ',', 10, "999"},
        {100, ',', 10, "100"},
        {INT_MIN, ',', 10, "-2,147,483,648"},
        {-1, '\0', 16, "FFFFFFFF"},
        {35, '\0', 36, "Z"},
        {5, '\0', 2, "101"},
        {12, '\0', 1, ""},
        {12, '\0', 37, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(oo_int2str(c.value, c.sep, nullptr, c.radix), c.text) << c.value;
}

TEST(OoInt2Str, Int64VariantCoversTheWholeRange) {
    EXPECT_STREQ(oo_int2str(int64_t{419760000000}, ',', nullptr, 10), "419,760,000,000");
    EXPECT_STREQ(oo_int2str(std::numeric_limits<int64_t>::min(), ',', nullptr, 10),
                 "-9,223,372,036,854,775,808");
    // The longest possible text: 64 binary digits with 21 separators.
    const std::string longest = oo_int2str(int64_t{-1}, ',', nullptr, 2);
    // 64 digits in groups of three make 21 full groups and one leading digit, hence 21 separators.
    EXPECT_EQ(longest.size(), 64u + 21u);
}

TEST(OoInt2Str, CopiesIntoDestinationOrKeepsItsOwnBuffer) {
    char dest[32];
    // Compares pointers: with a destination given, the answer is that destination itself.
    EXPECT_EQ(oo_int2str(42, '\0', dest, 10), dest);
    EXPECT_STREQ(dest, "42");
    // The two variants keep separate buffers.
    const char* a = oo_int2str(1, '\0', nullptr, 10);
    const char* b = oo_int2str(int64_t{2}, '\0', nullptr, 10);
    EXPECT_STREQ(a, "1");
    EXPECT_STREQ(b, "2");
}

TEST(OoAtoll, ReadsSignedDecimalAndSaturates) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // The limits come in pairs: 9223372036854775807 is read exactly, and one more stays at the
    // maximum instead of wrapping round to a negative number.
    const Case cases[] = {
        {"0", 0},
        {"12345", 12345},
        {"-419760000000", -419760000000},
        {"+7", 7},
        {"\t\n\r42", 42},
        {"12ab34", 12},  // stops at the first non-digit instead of folding letters in
        {"", 0},
        {"-", 0},
        {" 5", 0},  // only tab..carriage return are skipped
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(oo_atoll(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
