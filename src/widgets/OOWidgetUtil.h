#pragma once
// OOWidgetUtil: helpers over node trees.

namespace engine {
class Node;
}

namespace OOWidgetUtil {

// Sets the visibility of `node` and its children; with `deep` also of its grandchildren, never
// further. Widgets test only their own visibility, so this is how a popup's buttons are switched
// off together with it. Null does nothing.
void setAllVisible(engine::Node* node, bool visible, bool deep);

}  // namespace OOWidgetUtil
