/*
 * Searches a node tree depth first for the tests, either for a visible sprite whose texture key
 * contains a given text or for the labels' strings.
 */
#include "OnlineFixture.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace online_test {

bool showsImage(const engine::Node* n, const std::string& file) {
    if (!n || !n->isVisible()) return false;
    if (auto* s = dynamic_cast<const engine::Sprite*>(n);
        s && s->texture() && s->texture()->key().find(file) != std::string::npos)
        return true;
    // A hidden node has already returned, so nothing below it counts as shown.
    for (size_t i = 0; i < n->childCount(); ++i)
        if (showsImage(n->childAt(i), file)) return true;
    return false;
}

std::vector<std::string> textsUnder(const engine::Node* n) {
    std::vector<std::string> out;
    if (!n) return out;
    if (auto* l = dynamic_cast<const engine::Label*>(n)) out.push_back(l->string());
    // Hidden labels are collected too, unlike in showsImage.
    for (size_t i = 0; i < n->childCount(); ++i)
        for (auto& t : textsUnder(n->childAt(i))) out.push_back(t);
    return out;
}

}  // namespace online_test
