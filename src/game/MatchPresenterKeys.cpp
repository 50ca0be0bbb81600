// The keyboard beside the mouse: the same answers a click gives, through the same calls.
//   1-9    the hand card at that place, from the left     Enter  the hinted card
//   G, S   go or stop, when asked                          1/2 or Left/Right  the first or second
//                                                          of two matching table cards, when asked
#include "game/MatchPresenter.h"
#include "game/TableView.h"
#include "popups/GoStopPopup.h"
#include "popups/SelPaePopup.h"

bool MatchPresenter::onKey(const std::string& key) {
    if (auto* goStop = dynamic_cast<GoStopPopup*>(_openDialog)) {
        if (key == "g") goStop->answer(GoStopAnswer::Go);
        if (key == "s") goStop->answer(GoStopAnswer::Stop);
        return key == "g" || key == "s";
    }
    if (auto* pair = dynamic_cast<SelPaePopup*>(_openDialog)) {
        const int choice = key == "1" || key == "left" ? 0 : key == "2" || key == "right" ? 1 : -1;
        if (choice >= 0) pair->answer(choice);
        return choice >= 0;
    }
    if (!humanMayAct() || _flow.h.now != 0) return false;
    int pos = -1;
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') pos = key[0] - '1';
    if (key == "enter") pos = _flow.hint().handPos;
    if (pos < 0 || pos >= 10 - _flow.h.throwCnt) return false;
    if (!_table.findPaeInPot(_table.handPot(), _flow.h.playerPaes[0][pos])) return false;
    playHandPos(pos);
    return true;
}
