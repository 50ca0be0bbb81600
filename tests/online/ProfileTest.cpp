// The profile editor and the avatar grid against a real server: typed and pasted Hangul, the
// nickname rule, the message's line break, the avatar choice, and what is stored and sent.

#include "OnlineFixture.h"
#include "engine/Label.h"
#include "engine/Utf8.h"
#include "popups/AvatarItem.h"
#include "popups/AvatarSelPopup.h"
#include "popups/InfoEditPopup.h"
#include "popups/NoticePopup.h"
#include "popups/OnlineText.h"
#include "popups/ShopNotice.h"
#include "widgets/OOButton.h"

namespace online_test {
namespace {

// Drives the editor through taps and posted input events, so the popups' own handlers run as they
// would for a player.
class ProfileTest : public OnlineTest {
  protected:
    InfoEditPopup* openEditor() {
        InfoEditPopup* e = InfoEditPopup::open(scene);
        EXPECT_NE(e, nullptr);
        steps(2);
        return e;
    }
    // The tap has to come first, because posted text goes to the box being edited. It is only
    // queued until the step delivers it.
    void type(engine::TextField* box, const std::string& text) {
        tapNode(box);
        ASSERT_TRUE(box->isEditing());
        director->postText(text);
        director->step(0);
    }
    // The box is emptied first, or the typed text would be added to the old one. Ending the edit
    // matters for the message box, which puts its line break in at that point.
    void replaceText(engine::TextField* box, const std::string& text) {
        box->setText("");
        type(box, text);
        box->endEditing();
    }
    // Null when the top popup is of another kind or there is none, so a null result means that no
    // notice is in front.
    NoticePopup* notice() const { return dynamic_cast<NoticePopup*>(OOPopupManager::top()); }
    AvatarSelPopup* openGrid(InfoEditPopup* e) {
        tapNode(e->avatarButton());
        auto* grid = dynamic_cast<AvatarSelPopup*>(OOPopupManager::top());
        EXPECT_NE(grid, nullptr);
        return grid;
    }
    // Taps an avatar of the grid (scrolled into sight first).
    void tapAvatar(AvatarSelPopup* grid, int avatar) {
        AvatarItem* item = grid->item(avatar);
        ASSERT_NE(item, nullptr);
        const float rowY = item->position().y;
        // Item positions count up from the bottom of the content, so the row ends up 10 above the
        // view's lower edge: avatar 0 at y 708 gives an offset of -698.
        grid->scrollView()->setContentOffset({0, -rowY + 10});
        steps();
        tapNode(item);
    }
    // Reads what is drawn, which includes a syllable still being composed, whereas text() holds
    // only what was committed.
    std::string labelText(engine::TextField* box) const { return textsUnder(box).at(0); }
};

struct NameCase {
    const char* name;
    bool accepted;
};
// Each case runs SetUp again and so has a new server database in which this device is not yet
// registered.
class Nicknames : public ProfileTest, public ::testing::WithParamInterface<NameCase> {};
TEST_P(Nicknames, TwoCharactersAtLeast) {
    Player::avatarID = 3;
    // A name that no case uses, so a refused case can show that the old one was left alone.
    Player::name = "원래";
    InfoEditPopup* e = openEditor();
    replaceText(e->nicknameBox(), GetParam().name);
    tapNode(e->confirmButton());
    if (!GetParam().accepted) {
        ASSERT_NE(notice(), nullptr);
        EXPECT_EQ(shopNoticeTexts(notice()).at(1), G::getText("invalid name"));
        // The device was never registered in this database, so a nickname in the answer could only
        // have come from this edit.
        EXPECT_EQ(serverProfile().find("<nickname>"), std::string::npos) << "nothing is sent";
        EXPECT_EQ(Player::name, "원래");
        return;
    }
    // The editor sends the profile after the tap; waiting for the request to end makes the checks
    // on the closed popup and on the server's answer dependable.
    settle();
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_EQ(Player::name, GetParam().name);
    EXPECT_NE(serverProfile().find("<nickname>" + std::string(GetParam().name) + "</nickname>"),
              std::string::npos)
        << serverProfile();
}
// Characters are counted, not bytes: "가" takes three bytes in UTF-8 and is refused, while "ab"
// takes two and is accepted.
INSTANTIATE_TEST_SUITE_P(Names, Nicknames,
                         ::testing::Values(NameCase{"", false}, NameCase{"가", false}, NameCase{"a", false},
                                           NameCase{"가나", true}, NameCase{"ab", true},
                                           NameCase{"맞고왕김철수님", true}));

TEST_F(ProfileTest, ATwentyCharacterMessageIsStoredWithItsLineBreakAndSentWithoutBrackets) {
    Player::avatarID = 1;
    Player::name = "나그네";
    InfoEditPopup* e = openEditor();
    const std::string message = "가나다라마바사아자차카타파하거너더러머버";  // 20 syllables
    replaceText(e->messageBox(), message);
    const std::string first15 = "가나다라마바사아자차카타파하거", last5 = "너더러머버";
    // The text has no space to break at, so it is cut after the 15th character, leaving five for
    // the second line.
    EXPECT_EQ(e->messageBox()->text(), first15 + "\n" + last5);
    tapNode(e->confirmButton());
    settle();
    // The brackets belong to the local record only; the check on the server's answer below finds
    // the same text without them.
    EXPECT_EQ(Player::message, "[" + first15 + "\n" + last5 + "]");
    // The server writes the line break as a character reference.
    EXPECT_NE(serverProfile().find("<msg>" + first15 + "&#10;" + last5 + "</msg>"), std::string::npos)
        << serverProfile();
    // Opened again, the message reads as typed while it is edited.
    InfoEditPopup* again = openEditor();
    tapNode(again->messageBox());
    // Starting to edit takes the break out again, so it never counts as something the player
    // typed.
    EXPECT_EQ(again->messageBox()->text(), message);
}

TEST_F(ProfileTest, TypedHangulShowsItsCompositionAndLimitsCountCharacters) {
    InfoEditPopup* e = openEditor();
    engine::TextField* name = e->nicknameBox();
    name->setText("");
    type(name, "맞고");
    // The input method composes the next syllable: shown after the text before it is committed.
    director->postEvent({engine::InputEvent::Kind::TextEditing, 0, {}, "ㅎ"});
    director->step(0);
    EXPECT_EQ(name->composition(), "ㅎ");
    EXPECT_NE(labelText(name).find("맞고ㅎ"), std::string::npos) << labelText(name);
    // The finished syllable arrives first as composition and then as committed text. The commit
    // replaces the composition, so "한" appears once and not twice.
    director->postEvent({engine::InputEvent::Kind::TextEditing, 0, {}, "한"});
    director->postText("한");
    director->step(0);
    EXPECT_EQ(name->text(), "맞고한");
    EXPECT_EQ(name->composition(), "");
    // A paste longer than the box: cut at eight characters, never inside one.
    director->postText("판더하자고요친구야");
    director->step(0);
    // Three characters are there already, so only five of the nine pasted ones fit. Those eight
    // syllables take 24 bytes, which shows that the limit is not in bytes.
    EXPECT_EQ(name->text(), "맞고한판더하자고");
    EXPECT_EQ(engine::utf8Length(name->text()), 8u);
}

struct PasteCase {
    const char* pasted;
    const char* kept;  // as typed, without the line break the box adds
};
class MessagePaste : public ProfileTest, public ::testing::WithParamInterface<PasteCase> {};
TEST_P(MessagePaste, KeepsTwentyFiveCharacters) {
    InfoEditPopup* e = openEditor();
    e->messageBox()->setText("");
    type(e->messageBox(), GetParam().pasted);
    // Compared while the box is still being edited; the wrapped form is checked only after
    // endEditing.
    EXPECT_EQ(OnlineText::unwrapMessage(e->messageBox()->text()), GetParam().kept);
    e->messageBox()->endEditing();
    EXPECT_EQ(e->messageBox()->text(), OnlineText::wrapMessage(GetParam().kept, 15));
}
// The second text has 28 characters and loses its last three, the third has 26 and loses only the
// "z". The first, with 21, and the last are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Pastes, MessagePaste,
    ::testing::Values(PasteCase{"하나둘셋넷다섯여섯일곱여덟아홉열열하나열둘",
                                "하나둘셋넷다섯여섯일곱여덟아홉열열하나열둘"},
                      PasteCase{"가나다라마바사아자차카타파하가나다라마바사아자차카타파하",
                                "가나다라마바사아자차카타파하가나다라마바사아자차카"},
                      PasteCase{"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxy"},
                      PasteCase{"짧은 말", "짧은 말"}));

TEST_F(ProfileTest, WithoutAnAvatarANoticeAsksForOne) {
    // -1 stands for no avatar chosen.
    Player::avatarID = -1;
    InfoEditPopup* e = openEditor();
    // The name is a valid one, so the notice can only be about the avatar.
    replaceText(e->nicknameBox(), "가나다");
    tapNode(e->confirmButton());
    ASSERT_NE(notice(), nullptr);
    EXPECT_EQ(shopNoticeTexts(notice()).at(1), G::getText("need avatar"));
    EXPECT_EQ(serverProfile().find("<nickname>"), std::string::npos);
}

TEST_F(ProfileTest, TheGridStartsOnTheCurrentAvatarAndReTappingUnticksButKeepsIt) {
    Player::avatarID = 7;
    InfoEditPopup* e = openEditor();
    AvatarSelPopup* grid = openGrid(e);
    ASSERT_NE(grid, nullptr);
    // Exactly one item is ticked, the one whose index equals Player::avatarID.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(grid->item(i)->state(), i == 7 ? 1 : 0) << i;
    // Three a row, 0 to 2 on top, 18 and 19 at the bottom.
    EXPECT_FLOAT_EQ(grid->item(0)->position().y, 708);
    // Twenty avatars fill six rows and leave two for a seventh, so 19 stands in the second column
    // of the lowest row.
    EXPECT_FLOAT_EQ(grid->item(19)->position().x, 116);
    EXPECT_FLOAT_EQ(grid->item(19)->position().y, 0);
    tapAvatar(grid, 7);
    EXPECT_EQ(grid->item(7)->state(), 0);
    // The tick and the choice are separate: the second tap clears the tick, but the choice stays
    // at 7 and confirming stores it again.
    EXPECT_EQ(grid->chosen(), 7);
    tapNode(grid->confirmButton());
    steps(30);
    EXPECT_EQ(Player::avatarID, 7);
    // Avatar numbers start at 0 and the image files at 1, so avatar 7 is drawn from 8.png.
    EXPECT_TRUE(showsImage(e->avatar(), "sel_avatar/avatar/8.png"));
}

TEST_F(ProfileTest, TappingAnotherAvatarMovesTheTickAndConfirmingShowsIt) {
    Player::avatarID = 7;
    InfoEditPopup* e = openEditor();
    AvatarSelPopup* grid = openGrid(e);
    tapAvatar(grid, 18);
    EXPECT_EQ(grid->chosen(), 18);
    EXPECT_EQ(grid->item(18)->state(), 1);
    EXPECT_EQ(grid->item(7)->state(), 0);
    // showsImage skips hidden nodes, so this also proves that the tick is visible.
    EXPECT_TRUE(showsImage(grid->item(18), "sel_avatar/check.png"));
    tapNode(grid->confirmButton());
    steps(30);
    EXPECT_EQ(Player::avatarID, 18);
    EXPECT_TRUE(showsImage(e->avatar(), "sel_avatar/avatar/19.png"));
}

TEST_F(ProfileTest, ClosingTheGridChangesNothing) {
    Player::avatarID = 7;
    InfoEditPopup* e = openEditor();
    AvatarSelPopup* grid = openGrid(e);
    // The tap changes only the grid's own choice; Player::avatarID is written on confirming, so
    // closing leaves it at 7.
    tapAvatar(grid, 2);
    tapNode(grid->closeButton());
    steps(30);
    EXPECT_EQ(Player::avatarID, 7);
    // The same editor must be back on top, not a new one.
    EXPECT_EQ(dynamic_cast<InfoEditPopup*>(OOPopupManager::top()), e);
}

TEST_F(ProfileTest, AServerThatCannotBeReachedStillKeepsTheProfile) {
    Player::avatarID = 5;
    // The base URL still names the stopped server's port, so the requests are really tried and
    // fail.
    server.reset();  // nobody listens there any more
    InfoEditPopup* e = openEditor();
    replaceText(e->nicknameBox(), "홀로서기");
    replaceText(e->messageBox(), "연결 없이도 저장");
    tapNode(e->confirmButton());
    settle();
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_GE(logged("code:[2]"), 1);
    // Wipes the values in memory, so what is compared below can only come from the saved record
    // that load reads back.
    Player::resetDefaults();
    ASSERT_TRUE(Player::load());
    EXPECT_EQ(Player::name, "홀로서기");
    EXPECT_EQ(Player::message, "[연결 없이도 저장]");
    EXPECT_EQ(Player::avatarID, 5);
}

}  // namespace
}  // namespace online_test
