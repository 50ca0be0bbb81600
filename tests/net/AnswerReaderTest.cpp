// The answer reader on fixed documents: what each action writes into the records, the result
// codes, and the traps of a SAX reader (text in pieces, white space between elements, numbers
// that are not quite numbers, lists longer than fifty).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SaxParser.h"
#include "net/WwwAction.h"
#include "net/WwwAnswerReader.h"
#include "platform/ProcessState.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/PrefsOnline.h"

namespace {

// What one answer came to. code is empty when the reader reached no verdict, which the tests keep
// apart from 0 for success and 1 for a refusal; parsed tells whether the XML itself was well
// formed.
struct Read {
    std::optional<int> code;
    bool parsed;
};

// Each call gets a fresh reader, so no parsing state passes from one document to the next. The
// values read do not come back here: they land in the static records of Prefs and Player, where
// the tests look for them.
Read read(int action, const std::string& xml) {
    WwwAnswerReader reader(action);
    const bool ok = engine::parseXml(xml, reader).ok;
    return {reader.code(), ok};
}

// The records are static and outlive a test, so they are reset before each one. Name and message
// are emptied here so that what the profile test finds in them came from its own document.
class AnswerReader : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProcessState();
        Player::name.clear();
        Player::message.clear();
    }
};

// No white space between elements. The first entry carries entities, a non-ASCII letter and the
// largest 64-bit score; the second has an empty message and a negative avatar.
const char* kCompactRanks =
    "<?xml version=\"1.0\"?><xml><result><ranklist>"
    "<rank>1</rank><nickname>a&amp;b =#%+한</nickname><msg>hi &lt;there&gt;</msg><avatar>3</avatar>"
    "<score>9223372036854775807</score>"
    "<rank>2</rank><nickname>bob</nickname><msg></msg><avatar>-1</avatar><score>0</score>"
    "</ranklist></result></xml>";

// The same two entries with line breaks and indentation between the elements. A reader that let
// this white space into a field would give different records from the compact form.
const char* kPrettyRanks =
    "<?xml version=\"1.0\"?>\n<xml>\n  <result>\n    <ranklist>\n"
    "      <rank>1</rank>\n      <nickname>a&amp;b =#%+한</nickname>\n      <msg>hi &lt;there&gt;</msg>\n"
    "      <avatar>3</avatar>\n      <score>9223372036854775807</score>\n\n"
    "      <rank>2</rank>\n      <nickname>bob</nickname>\n      <msg></msg>\n      <avatar>-1</avatar>\n"
    "      <score>0</score>\n    </ranklist>\n  </result>\n</xml>\n";

TEST_F(AnswerReader, PrettyPrintedAndCompactRankListsReadTheSame) {
    for (const char* doc : {kCompactRanks, kPrettyRanks}) {
        // Cleared so that entries from the first document cannot pass for those of the second.
        Prefs::ranks.clear();
        const Read r = read(WWW_GET_RANK, doc);
        EXPECT_EQ(r.code, 0);
        // The checks below index the list, so a wrong size must end the test here.
        ASSERT_EQ(Prefs::ranks.size(), 2u) << doc;
        EXPECT_EQ(Prefs::ranks[0].rank, 1);
        EXPECT_EQ(Prefs::ranks[0].nickname, "a&b =#%+한");  // the entity arrives in pieces
        EXPECT_EQ(Prefs::ranks[0].message, "hi <there>");
        EXPECT_EQ(Prefs::ranks[0].avatar, 3);
        EXPECT_EQ(Prefs::ranks[0].score, INT64_MAX);
        EXPECT_EQ(Prefs::ranks[1].nickname, "bob");
        EXPECT_EQ(Prefs::ranks[1].avatar, -1);
        EXPECT_EQ(Prefs::ranks[1].score, 0);
    }
}

// Entry i is named p followed by i and scores 1000 - i, so an entry shows its place in the
// document. The fiftieth, at index 49, must be p50 with 950; the entry after it must leave no
// trace, and the result is still 0.
TEST_F(AnswerReader, FiftyOneEntriesKeepFiftyAndCompleteAtTheFiftieth) {
    std::string doc = "<xml><result><ranklist>";
    for (int i = 1; i <= 51; ++i)
        doc += "<rank>" + std::to_string(i) + "</rank><nickname>p" + std::to_string(i) +
               "</nickname><msg>m</msg><avatar>0</avatar><score>" + std::to_string(1000 - i) + "</score>";
    doc += "</ranklist></result></xml>";
    const Read r = read(WWW_GET_RANK, doc);
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(Prefs::ranks.size(), 50u);
    EXPECT_EQ(Prefs::ranks[49].nickname, "p50");
    EXPECT_EQ(Prefs::ranks[49].score, 950);
}

// A score is taken when the whole text is one decimal number that fits 64 bits, with white space
// around it allowed. Trailing letters, an inner space, a plus sign or an empty text refuse it.
TEST_F(AnswerReader, ScoresAreReadStrictly) {
    struct Case {
        const char* text;
        int64_t expected;  // the field keeps 77 when the text is refused
    };
    const Case cases[] = {
        {"42", 42},
        {" 42\n", 42},
        {"-5", -5},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", 77},  // overflow
        {"12a", 77},
        {"1 2", 77},
        {"+3", 77},
        {"", 77},
        {"٣", 77},  // a digit of another script is not a digit
    };
    for (const Case& c : cases) {
        // Set before each case so that a refused text is told from one read as zero: the field
        // must still hold 77 afterwards, whereas a fallback value of 0 would show.
        Prefs::myRank.score = 77;
        const Read r =
            read(WWW_GET_MYRANK, std::string("<xml><rank>4</rank><score>") + c.text + "</score></xml>");
        // A refused score does not fail the answer: the code stays 0 and the rank beside it is
        // still taken.
        EXPECT_EQ(r.code, 0) << c.text;
        EXPECT_EQ(Prefs::myRank.score, c.expected) << "[" << c.text << "]";
        EXPECT_EQ(Prefs::myRank.rank, 4);
    }
}

// The verdict depends on the action as well as the text. An empty document is a success for
// WWW_GET_GIFT, where it means no gifts, but leaves WWW_SET_USERINFO without a code.
TEST_F(AnswerReader, ResultCodesOfEveryAction) {
    struct Case {
        int action;
        const char* doc;
        std::optional<int> code;
    };
    // "true" must match exactly: "TRUE" and " true" both count as refusals with code 1. For
    // WWW_GET_MYRANK the reason decides: "invalid devid" gives 1, while "busy" gives no code at
    // all.
    const Case cases[] = {
        {WWW_SET_USERINFO, "<xml><result>true</result></xml>", 0},
        {WWW_UPDATE_USERINFO, "<xml>\n <result>true</result>\n</xml>", 0},
        {WWW_UPDATE_SCORE, "<xml><result>false</result><reason>invalid devid</reason></xml>", 1},
        {WWW_SET_USERINFO, "<xml><result>TRUE</result></xml>", 1},
        {WWW_SET_USERINFO, "<xml><result> true</result></xml>", 1},
        {WWW_SET_USERINFO, "<xml></xml>", std::nullopt},
        {WWW_BUY_ITEM, "<xml><result>true</result></xml>", 0},
        {WWW_GET_MYRANK, "<xml><reason>invalid devid</reason></xml>", 1},
        {WWW_GET_MYRANK, "<xml><reason>busy</reason></xml>", std::nullopt},
        {WWW_GET_RANK, "<xml><result><ranklist></ranklist></result></xml>", 0},
        {WWW_GET_GIFT, "<xml></xml>", 0},
        {WWW_ACCEPT_GIFT, "<xml><result>true</result></xml>", 0},
        {WWW_ACCEPT_GIFT, "<xml><result>false</result><reason>no such gift</reason></xml>", 1},
        {WWW_GET_USERINFO, "<xml><result>false</result><reason>no devid</reason></xml>", 1},
        {WWW_GET_APP, "<xml><result>success</result></xml>", 0},
    };
    for (const Case& c : cases) {
        const Read r = read(c.action, c.doc);
        EXPECT_EQ(r.code, c.code) << wwwWireName(c.action) << ": " << c.doc;
    }
}

TEST_F(AnswerReader, GiftsAreAppendedToWhatTheCallerLeft) {
    // Stands for an entry the caller kept. It must survive both reads at index 0, so a caller that
    // wants a fresh list has to clear it first.
    Prefs::gifts.push_back(GiftItem{9, GIFT_TAKE_ALL, 1, "old"});
    Read r = read(WWW_GET_GIFT, "<xml>\n</xml>");
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(Prefs::gifts.size(), 1u);
    // The new gifts follow in document order, making 1 + 2 = 3 entries. Kind 3 in the text must
    // come out as GIFT_TAKE_KWANG, and the line break between the two gifts must not reach a
    // field.
    r = read(WWW_GET_GIFT,
             "<xml><gift><id>4</id><kind>3</kind><count>2</count><sender>a&amp;b</sender></gift>\n"
             "<gift><id>5</id><kind>1</kind><count>1</count><sender>x</sender></gift></xml>");
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(Prefs::gifts.size(), 3u);
    EXPECT_EQ(Prefs::gifts[0].sender, "old");
    EXPECT_EQ(Prefs::gifts[1].id, 4);
    EXPECT_EQ(Prefs::gifts[1].kind, GIFT_TAKE_KWANG);
    EXPECT_EQ(Prefs::gifts[1].count, 2);
    EXPECT_EQ(Prefs::gifts[1].sender, "a&b");
    EXPECT_EQ(Prefs::gifts[2].id, 5);
}

// The brackets are not in the document: the reader puts them around the message, and the line
// break inside it is kept. The name gets no brackets.
TEST_F(AnswerReader, UserinfoFillsTheProfileAndKeepsTheMessageInItsBrackets) {
    const Read r = read(WWW_GET_USERINFO,
                        "<xml><result>true</result><nickname>a&amp;b</nickname><msg>one\ntwo</msg></xml>");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(Player::name, "a&b");
    EXPECT_EQ(Player::message, "[one\ntwo]");
}

}  // namespace
