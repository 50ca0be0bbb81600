#pragma once
#include <cstdint>
#include <string_view>

// Integer <-> text converters shared by the screens and the save-file code.

// Writes value in the given radix (2..36; digits 0-9 then A-Z). In radix 10 a negative value gets a
// minus sign; in any other radix the value's two's-complement bits are written, as printf's %X does.
// A separator other than '\0' goes between groups of three digits counted from the right.
// With dest (which must hold the whole text and its terminator, at most 90 bytes) the text is copied
// there and dest is returned; otherwise the result points into a buffer owned by this variant, valid
// until its next call on the same thread. An unsupported radix gives an empty text.
char* oo_int2str(int value, char separator, char* dest, int radix);
char* oo_int2str(int64_t value, char separator, char* dest, int radix);

// Reads a decimal int64: leading characters 9..13 (tab to carriage return) are skipped, then an
// optional sign, then digits up to the first non-digit. A value beyond the int64 range saturates at
// INT64_MAX or INT64_MIN; text without digits reads as 0.
int64_t oo_atoll(std::string_view text);
