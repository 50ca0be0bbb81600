/*
 * Shows or hides a node together with one or two levels below it.
 */
#include "widgets/OOWidgetUtil.h"

#include "engine/Node.h"

namespace OOWidgetUtil {

void setAllVisible(engine::Node* node, bool visible, bool deep) {
    if (!node) return;
    node->setVisible(visible);
    for (size_t i = 0; i < node->childCount(); ++i) {
        engine::Node* child = node->childAt(i);
        if (!child) break;
        // Passing false ends the recursion at the grandchildren.
        if (deep)
            setAllVisible(child, visible, false);
        else
            child->setVisible(visible);
    }
}

}  // namespace OOWidgetUtil
