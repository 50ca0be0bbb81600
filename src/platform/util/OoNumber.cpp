/*
 * Converts integers to text and decimal text back to int64_t. Both oo_int2str overloads reduce the
 * value to an unsigned magnitude and a sign flag, let format write the digits backwards into a
 * per-thread buffer, and pass the result to deliver, which returns that pointer or a copy in dest.
 * oo_atoll builds an unsigned magnitude digit by digit, checking each step against a limit that
 * depends on the sign.
 */
#include "platform/util/OoNumber.h"

#include <cstring>
#include <limits>

namespace {

// 64 binary digits, 21 separators, a sign and the terminator fit in 90 bytes.
constexpr int kBufferSize = 90;

// Formats magnitude right-aligned into buf and returns the first character.
char* format(uint64_t magnitude, bool negative, char separator, int radix, char (&buf)[kBufferSize]) {
    char* p = buf + kBufferSize - 1;
    *p = '\0';
    // Checked before the loop, where radix 0 would divide by zero and radix 1 would never shrink
    // the magnitude.
    if (radix < 2 || radix > 36) return p;
    int digits = 0;
    do {
        // Written just before the next digit, so none ever leads or trails: 123 stays "123", 1234
        // becomes "1,234".
        if (separator != '\0' && digits > 0 && digits % 3 == 0) *--p = separator;
        const int d = static_cast<int>(magnitude % static_cast<uint64_t>(radix));
        *--p = static_cast<char>(d < 10 ? '0' + d : 'A' + (d - 10));
        magnitude /= static_cast<uint64_t>(radix);
        ++digits;
    } while (magnitude != 0);
    if (negative) *--p = '-';
    return p;
}

char* deliver(char* text, char* dest) {
    if (dest == nullptr) return text;
    // memmove, because dest may overlap the buffer, for instance when it came from an earlier
    // call.
    std::memmove(dest, text, std::strlen(text) + 1);
    return dest;
}

}  // namespace

char* oo_int2str(int value, char separator, char* dest, int radix) {
    thread_local char buf[kBufferSize];
    const bool negative = radix == 10 && value < 0;
    // The magnitude is taken in unsigned arithmetic so that INT_MIN does not overflow.
    const uint32_t bits = static_cast<uint32_t>(value);
    // Staying in 32 bits makes -1 in radix 16 "FFFFFFFF" rather than sixteen digits.
    const uint32_t magnitude = negative ? 0u - bits : bits;
    return deliver(format(magnitude, negative, separator, radix, buf), dest);
}

char* oo_int2str(int64_t value, char separator, char* dest, int radix) {
    thread_local char buf[kBufferSize];
    const bool negative = radix == 10 && value < 0;
    const uint64_t bits = static_cast<uint64_t>(value);
    const uint64_t magnitude = negative ? 0u - bits : bits;
    return deliver(format(magnitude, negative, separator, radix, buf), dest);
}

int64_t oo_atoll(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] >= 9 && text[i] <= 13) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulate the magnitude as unsigned; one past INT64_MAX is still representable, for INT64_MIN.
    const uint64_t limit =
        negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const auto d = static_cast<uint64_t>(text[i] - '0');
        // Tests magnitude * 10 + d > limit without overflowing. For a positive number at
        // 922337203685477580, d = 7 still passes and d = 8 saturates.
        if (magnitude > (limit - d) / 10) {
            saturated = true;
            break;
        }
        magnitude = magnitude * 10 + d;
    }
    if (saturated)
        return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return negative ? static_cast<int64_t>(0u - magnitude) : static_cast<int64_t>(magnitude);
}
