#pragma once
// The texts of the online screens: the profile message as it is stored, wrapped and shown, the
// nickname rule, and the one filled-in text whose pieces come from the server.
//
// Every length here counts characters (Unicode code points), never bytes, so a Hangul syllable is
// one character and is never cut in half.

#include <string>

namespace OnlineText {

// The message is stored wrapped in "[" and "]". A text that is not wrapped so (the empty message of
// a fresh record, a message the server wrote) is shown and sent as it is.
std::string withoutBrackets(const std::string& stored);
std::string withBrackets(const std::string& shown);

// The message with its line breaks taken out, then, when it is longer than `width`, broken into
// two lines (the message box shows two): between words at the last space that leaves both lines
// within `width`, else after the `width`-th character. The spaces at the break end the first line,
// so the second never starts with one and unwrapMessage gives back the text as typed.
std::string wrapMessage(const std::string& text, size_t width = 15);
// The message as typed: without its line breaks.
std::string unwrapMessage(const std::string& text);

// Characters the server refuses in a profile (control characters; line breaks too when
// `keepLineBreaks` is false) taken out.
std::string withoutControls(const std::string& text, bool keepLineBreaks);

// A nickname needs two characters at least.
bool isValidNickname(const std::string& name);

// Fills a dictionary text: each "%s" takes the next text of `texts`, each "%d" `number`, "%%" is
// one "%". Anything else after a "%" stays as written, and a field without a value stays empty,
// so a text from outside can never be read as a format.
std::string fill(const std::string& pattern, const std::string* texts, size_t textCount, long long number);

// "sender's gift: kind count" from the dictionary's "gift sent".
std::string giftSent(const std::string& sender, const std::string& kindText, int count);

}  // namespace OnlineText
