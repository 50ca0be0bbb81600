/*
 * Maps the flow's step and end-reason codes to short fixed labels for text output. Both switches
 * list every enumerator and have no default, so a compiler that warns about unhandled enumerators
 * can point at a newly added one. The labels are string literals: callers may keep the pointer and
 * must not free it.
 */
#include "rules/FlowReport.h"

const char* flowStepName(FlowStep step) {
    switch (step) {
        case FlowStep::PreStage:
            return "pre-stage";
        case FlowStep::StartTurn:
            return "start-turn";
        case FlowStep::Throw:
            return "throw";
        case FlowStep::CheckThrow:
            return "check-throw";
        case FlowStep::JokerEnd:
            return "joker-end";
        case FlowStep::ThrowEvent:
            return "throw-event";
        case FlowStep::OpenGiri:
            return "flip";
        case FlowStep::GiriEvent:
            return "flip-event";
        case FlowStep::Eat:
            return "eat";
        case FlowStep::TakePis:
            return "take-pi";
        case FlowStep::CheckMission:
            return "check-mission";
        case FlowStep::JokboEvent:
            return "jokbo-event";
        case FlowStep::Card9P:
            return "card-32";
        case FlowStep::EndTurn:
            return "end-turn";
        case FlowStep::Result:
            return "result";
        case FlowStep::Done:
            return "done";
    }
    // Reached only by a value outside the enum, such as 16 cast to FlowStep, so the result is
    // never null.
    return "?";
}

const char* endReasonName(EndReason reason) {
    switch (reason) {
        // The value a fresh report starts with.
        case EndReason::None:
            return "none";
        case EndReason::Stop:
            return "stop";
        case EndReason::LastCycle:
            return "last-cycle";
        case EndReason::ThreeBbuk:
            return "three-bbuk";
        case EndReason::President:
            return "president";
        case EndReason::Nagari:
            return "nagari";
    }
    return "?";
}
