/*
 * Keeps the current touch level as one counter in WidgetsState.
 */
#include "widgets/OOPriorityManager.h"

#include "widgets/WidgetsState.h"

int& OOPriorityManager::_priority = WidgetsState::state.priority;

int OOPriorityManager::genPriority(bool fresh) {
    // Lowered before it is returned: after init() the first fresh level is 2147483646, and
    // genPriority(false) then repeats it.
    if (fresh) --_priority;
    return _priority;
}

void OOPriorityManager::init() {
    _priority = kStart;
}

void OOPriorityManager::updateBasePriority(int priority) {
    _priority = priority;
}
