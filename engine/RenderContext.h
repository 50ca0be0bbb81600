#pragma once
// What nodes draw into during one frame. Quads with the same texture are gathered and handed to
// the backend together; a change of texture or of clip rectangle flushes the batch.

#include <vector>

#include "engine/Backend.h"

namespace engine {

class RenderContext {
  public:
    explicit RenderContext(Backend& backend) : backend_(backend), outputScale_(backend.outputScale()) {}
    ~RenderContext() { flush(); }

    // Corners in the order bottom-left, bottom-right, top-left, top-right. An image with copies at
    // other resolutions is drawn from the one that fits the quad's size in the picture.
    void drawQuad(Texture* texture, const Vertex (&quad)[4]);
    // The backend's pixels per design unit for this frame.
    float outputScale() const { return outputScale_; }
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);
    // Clips nest: the visible area is the intersection of every pushed rectangle.
    void pushClip(const Rect& designRect);
    void popClip();
    void flush();

  private:
    Backend& backend_;
    float outputScale_ = 1;
    Texture* batchTexture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
};

// A quad's vertices from a local rectangle under `world`, with one colour and texture coordinates
// (u0, v0) at the top-left and (u1, v1) at the bottom-right of the image area.
void makeQuad(Vertex (&out)[4], const Affine& world, const Rect& local, Color4B color, float u0, float v0,
              float u1, float v1);

}  // namespace engine
