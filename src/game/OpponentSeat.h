#pragma once
#include <string>

#include "engine/Geometry.h"
#include "game/MatchView.h"
#include "game/ScreenRandom.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The opponent at the table: its round portrait in the top right corner of the table, between the
// computer's captures and its money, with its name and level, a small fan of face-down backs for
// the cards in its hand, and the cue of whose turn it is (a gold glow round the portrait on the
// computer's turn, a gold light along the top of the human's hand on the human's).
//
// The seat lies under the board layer and the figures (built before them on the same screen), so a
// card, a capture count, a doubling badge or the money passing over it is never hidden by it.
//
// It only reads the match. It changes when told: follow() after every step of the match table
// (the hand count and the turn), seatOpponent() when a match starts, talk() when the computer calls
// something out. Its eyes blink at irregular intervals drawn from a generator of the seat's own, so
// neither the match table's numbers nor the screen's (who plays first against a new opponent)
// depend on how often it blinked. The blinking is one endless animation, like the hint's pulse: a
// window left alone lets it stand still with the rest, and no timer of the seat wakes the table.
class OpponentSeat {
  public:
    // Where the seat lies, in design space (y upwards).
    static constexpr float kPortraitX = 453, kPortraitY = 705;  // the portrait's centre
    static constexpr float kPortraitSize = 48;
    static constexpr int kMaxBacks = 10;

    explicit OpponentSeat(MatchView match) : _match(match) {}

    // Puts the seat and the human's turn light onto `screen` at `z`.
    void build(engine::Node& screen, int z);
    // Opponent `opponentId` (its ladder index) takes the seat: portrait, name and level.
    void seatOpponent(int opponentId);
    // The hand backs follow the computer's hand; a report of the start of a turn moves the turn cue
    // to its player.
    void follow(bool turnStarted, int player);
    // The match is over (or a new one is dealt): no one's turn.
    void clearTurn();
    // The computer speaks: its mouth moves for a moment, then rests.
    void talk();

    // ---- the hand's cards leaving the fan and coming back ----
    // Where back `index` of a fan of `count` backs lies, in design space: its centre, its turn
    // (degrees, clockwise) and its size. A card of the computer's hand sets off from there, and a
    // card dealt or drawn into the hand flies there.
    struct BackPose {
        engine::Vec2 centre;
        float rotation = 0;
        engine::Size size;
    };
    BackPose backPose(int index, int count) const;
    // Cards of the hand that are out of the fan for a while (shown off for a shake, on their way in
    // from the pile) take their backs with them: the fan shows the hand's cards less those `cards`
    // until they come back (a negative count brings them back). A new match starts with all home.
    void leaveFan(int cards);

    // ---- what is on screen (tests, pictures) ----
    enum class Cue { None, Computer, Human };
    Cue cue() const { return _cue; }
    bool glowShown() const;                         // the computer's cue on screen
    bool handLightShown() const;                    // the human's cue on screen
    int opponentNumber() const { return _number; }  // game/seat/N.png, 1..375
    int backsShown() const;
    bool mouthOpen() const;
    bool talking() const;
    bool eyesClosed() const;
    int talks() const { return _talks; }
    std::string nameFile() const;
    std::string levelText() const;
    // The seat on screen: portrait, name, level and backs (the glow around it excepted).
    engine::Rect area() const;
    // The human's turn light, and the tag at its end.
    engine::Rect handLightArea() const;
    engine::Rect myTurnTagArea() const;

  private:
    void buildPortrait();
    void layOutBacks(int n);
    void startBlinking();
    void showCue(Cue cue);

    MatchView _match;
    engine::Node* _seat = nullptr;  // holds everything at the top
    engine::Sprite* _glow = nullptr;
    engine::Sprite* _face = nullptr;
    engine::Sprite* _eyes = nullptr;
    engine::Sprite* _mouth = nullptr;
    engine::Sprite* _name = nullptr;
    engine::Label* _level = nullptr;
    engine::Sprite* _backs[kMaxBacks] = {};
    engine::Sprite* _handLight = nullptr;
    engine::Sprite* _myTurn = nullptr;
    int _number = 0;
    int _shownBacks = -1;
    int _offFan = 0;  // cards of the hand away from the fan
    int _talks = 0;
    Cue _cue = Cue::None;
    ScreenRandom _random;
};
