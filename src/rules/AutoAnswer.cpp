/*
 * Turns a flow question into the integer MatchFlow expects, leaving every judgement to the
 * computer player's own decision methods.
 */
#include "rules/AutoAnswer.h"

#include "rules/GoStopAnswer.h"

int AutoAnswer::answer(const FlowReport& r) {
    switch (r.question) {
        case Question::ChooseCard: {
            // A blunder skips the hint. With throwCnt 3, positions 0 to 6 remain, so this gives 6.
            if (_ai.isMistake(0)) return 10 - _flow.h.throwCnt - 1;
            // Without hints in the reports the flow gives the same card on request.
            const int hinted = _flow.reportHints ? r.questionValue : _flow.pendingHint();
            // 99 means no hint; position 0 keeps the answer a usable index.
            return hinted != 99 ? hinted : 0;
        }
        case Question::SamePae:
            return _ai.decideSamePae(r.questionSlot, 0);
        case Question::GoStop:
            return answerValue(_ai.decideGoStop(0) ? GoStopAnswer::Go : GoStopAnswer::Stop);
        case Question::President:
            return answerValue(_ai.decidePresident(0) ? GoStopAnswer::Go : GoStopAnswer::Stop);
        case Question::Move9P:
            return _ai.decideMove9P(0) ? 1 : 0;
        case Question::None:
            break;
    }
    return 0;
}
