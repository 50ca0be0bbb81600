#include "widgets/OOPriorityManager.h"

int OOPriorityManager::_priority = OOPriorityManager::kStart;

int OOPriorityManager::genPriority(bool fresh) {
    if (fresh) --_priority;
    return _priority;
}

void OOPriorityManager::init() { _priority = kStart; }

void OOPriorityManager::updateBasePriority(int priority) { _priority = priority; }
