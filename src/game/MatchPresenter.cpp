#include "game/MatchPresenter.h"

#include "game/EffectLayer.h"
#include "game/PaeNode.h"
#include "game/TableView.h"
#include "rules/H2Effect.h"

// The presenter's own state around the steps: a match's start and end, the flow's steps and answers,
// what the human may do now, and the speed factor.

MatchPresenter::MatchPresenter(engine::Node& stage, MatchFlow& flow, TableView& table, EffectLayer& effects,
                               Policy policy, Links links)
    : _stage(stage),
      _flow(flow),
      _table(table),
      _effects(effects),
      _motions(table, table.match()),
      _policy(policy),
      _links(std::move(links)),
      _autoAnswer(std::make_unique<AutoAnswer>(flow, policy.autoLevel)) {
    _table.onCardTapped = [this](PaeNode* n) { onHandClicked(n); };
}

MatchPresenter::~MatchPresenter() = default;

void MatchPresenter::startMatch() {
    _lastEnd = EndReason::None;
    _missionJustDone = false;
    _handRegistered = false;
    _thrownNode = nullptr;
    _checkThrowReport.reset();
    _questionReport.reset();
    _busy = false;
    _waitingForCard = false;
    _dealStep = -1;
    processDistribution();
}

void MatchPresenter::endMatch() {
    _waitingForCard = false;
    _table.setInTurn(false);
    _table.clearHint();
}

const FlowReport& MatchPresenter::step() {
    if (_links.beforeStep) _links.beforeStep(_flow.nextStep());
    const FlowReport& r = _flow.step();
    stepped(&r);
    return r;
}

const FlowReport& MatchPresenter::answer(int value) {
    if (_links.beforeStep) _links.beforeStep(_flow.nextStep());
    const FlowReport& r = _flow.answer(value);
    stepped(&r);
    return r;
}

void MatchPresenter::noteEnd(const FlowReport& r) {
    if (r.end != EndReason::None) _lastEnd = r.end;
    if (r.eventCode != H2E_NONE || r.step == FlowStep::CheckThrow || r.step == FlowStep::OpenGiri)
        _eventCode = r.eventCode;
}

bool MatchPresenter::humanMayAct() const {
    return _waitingForCard && !_busy && !_effects.isPlaying();
}

void MatchPresenter::applySpeed(float speed) {
    _motions.setSpeed(speed);
    // A human turn showing its hint starts again, so the hint is computed afresh.
    if (_waitingForCard && _table.hintHandNode() && !_busy) {
        _table.clearHint();
        showHint();
    }
}
