#pragma once
#include <string_view>

// Small text routines of the profile and ranking screens.

// Copies up to n 16-bit characters from source, stopping after a copied 0. dest[n] is set to 0 first,
// so dest must hold n + 1 characters. Returns the position after the last copied character
// (dest itself when n <= 0).
char16_t* oo_gstrncpy(char16_t* dest, const char16_t* source, int n);

// Breaks a UTF-8 text into two lines after its n-th character: texts of fewer than n characters come
// back unchanged; otherwise "\r\n" is put after the n-th character unless the text already holds one.
// Characters are counted as whole code points, so a character is never cut in two. The result lives
// in a buffer of this thread, valid until the next call.
const char* cookLongString(std::string_view text, int n);
