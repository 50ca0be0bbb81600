/*
 * Gathers triangles from successive draw calls into one vertex and index list and hands them to
 * the backend in as few calls as texture and clip changes allow. Quads become two triangles and
 * join the same list. The pending batch belongs to one texture and one clip, so flush() has to run
 * before either changes, and the destructor flushes what remains.
 */
#include "engine/RenderContext.h"

#include <algorithm>

#include "engine/Texture.h"

namespace engine {

void RenderContext::drawQuad(Texture* texture, const Vertex (&quad)[4]) {
    // Two triangles, 0-1-2 and 2-1-3, share the diagonal from bottom-right to top-left.
    static constexpr int kIdx[6] = {0, 1, 2, 2, 1, 3};
    // The copy is picked before batching, so quads of one image drawn from different copies land
    // in different batches.
    if (texture) texture = texture->copyFor(texture->shownScale(quad, outputScale_));
    drawTriangles(texture, quad, 4, kIdx, 6);
}

void RenderContext::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount) {
    if (texture != batchTexture_) {
        flush();
        // Set only after flush(), which still draws with the old texture.
        batchTexture_ = texture;
    }
    // Indices arrive relative to the caller's own vertices; a second quad in the batch has base 4
    // and adds 4, 5, 6, 6, 5, 7.
    int base = int(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void RenderContext::flush() {
    if (!indices_.empty())
        backend_.drawTriangles(batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                               int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void RenderContext::pushClip(const Rect& r) {
    // What is already gathered must be drawn under the old clip.
    flush();
    Rect c = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
        float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
        // Rectangles that don't meet give size 0: x from 0 to 100 against 150 to 200 makes max(0,
        // 100 - 150) = 0.
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(c);
    backend_.setClip(&clips_.back());
}

void RenderContext::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    // Returns to the enclosing rectangle, or to no clip once the stack is empty.
    backend_.setClip(clips_.empty() ? nullptr : &clips_.back());
}

void makeQuad(Vertex (&out)[4], const Affine& world, const Rect& local, Color4B color, float u0, float v0,
              float u1, float v1) {
    // The bottom corners take v1, since v grows downwards in the image while y grows upwards here.
    out[0] = {world.apply({local.minX(), local.minY()}), color, {u0, v1}};
    out[1] = {world.apply({local.maxX(), local.minY()}), color, {u1, v1}};
    out[2] = {world.apply({local.minX(), local.maxY()}), color, {u0, v0}};
    out[3] = {world.apply({local.maxX(), local.maxY()}), color, {u1, v0}};
}

}  // namespace engine
