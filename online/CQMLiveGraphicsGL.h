// The online client's renderer: OpenGL ES 1.1 fixed-function drawing on the view's context with fixed-point arrays,
// drawing immediately or grouping textured quads into batches by texture and colour.
#pragma once

#include "online/CQMLiveGraphics.h"

#include <GLES/gl.h>

namespace qmlive
{

// DrawLine and DrawRegion are inherited: the base class translates and clips, then calls the
// NoClip methods here. While batching is on, textured quads wait in m_regions; rectangles, lines
// and triangles go to GL at once.
class CQMLiveGraphicsGL : public CQMLiveGraphics
{
public:
    static constexpr int kRegions = 32;
    static constexpr int kQuadsPerRegion = 512;

    CQMLiveGraphicsGL();

    unsigned ToNativeColor(unsigned) override { return 0; }
    unsigned ToRGB24Color(unsigned) override { return 0; }
    void SetPixel(int, int, unsigned) override {}
    void DrawRegion_NoClip_NoTranslat(CQMLiveImage* image, int srcX, int srcY, int srcW, int srcH, int transform,
                                      int dstX, int dstY, unsigned unused) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int x0, int y0, int x1, int y1) override;
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2) override;
    void BeginDraw2D(int width, int height) override;
    void EndDraw2D() override;
    void BeginScale(float sx, float sy, int cx, int cy) override;
    void EndScale() override;
    void BeginScaleIn3D(float sx, float sy, int cx, int cy) override;
    void EndScaleIn3D() override;
    // Call before BeginDraw2D, which turns the depth test on or off by this flag. Switching off
    // does not draw quads already gathered; they wait for RenderRegions or EndDraw2D.
    void EnableBatch(bool batch) override { m_bBatch = batch; }
    void BeginDraw3D() override;
    void EndDraw3D() override;
    void BeginRotate(float angle, int cx, int cy) override;
    void EndRotate() override;
    void FillHLineT(int, int, int, int, CQMLiveImage*, void*, int, int, unsigned) override {}

    //! Draws the open batches and empties them.
    void RenderRegions();
    int GetRegionCount() const { return m_regionCount; }
    bool IsBatching() const { return m_bBatch; }
    //! GL draw calls since the counter was last reset (for measuring).
    int GetDrawCalls() const { return m_drawCalls; }
    void ResetDrawCalls() { m_drawCalls = 0; }

private:
    // One batch: quads sharing a texture and a colour, each with four corners of three position
    // and two texture values in 16.16.
    struct Region
    {
        GLfixed vertices[kQuadsPerRegion * 4 * 3];
        GLfixed texCoords[kQuadsPerRegion * 4 * 2];
        uint16_t texture;
        uint16_t quadCount;
        uint32_t color;
    };

    void ResetRegions();
    void AddRegion(uint32_t texture, uint32_t color, const GLfixed* vertices, const GLfixed* texCoords);
    void SetColorArray(GLfloat* colors, uint32_t color) const;

    // 32 batches of 40968 bytes, about 1.3 MB inside the object itself, so it does not belong on a
    // small stack.
    Region m_regions[kRegions];
    int m_regionCount = 0;
    uint16_t m_quadIndices[kQuadsPerRegion * 6];
    // z of the next primitive in 16.16: back to 0 at each BeginDraw2D and raised only while
    // batching.
    GLfixed m_depth = 0;
    bool m_bBatch = false;
    int m_drawCalls = 0;
};

} // namespace qmlive
