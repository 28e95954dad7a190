// The online client's drawing interface: clip, colour and scale state, and the operations expressed through others.
#pragma once

#include <cstdint>

namespace qmlive
{

class CQMLiveImage;

class CQMLiveGraphics
{
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    virtual ~CQMLiveGraphics() = default;

    virtual void SetClip(int x, int y, int w, int h);
    virtual void ResetClip();
    virtual void SaveClip();
    virtual void LoadClip();
    virtual unsigned ToNativeColor(unsigned color) = 0;
    virtual unsigned ToRGB24Color(unsigned color) = 0;
    virtual void SetPixel(int x, int y, unsigned color) = 0;
    //! A region of image, clipped and translated; transform 0..7 (see TransformToFlag).
    virtual void DrawRegion(CQMLiveImage* image, int srcX, int srcY, int srcW, int srcH, int transform, int dstX,
                            int dstY, unsigned unused);
    //! The whole image at (x, y) placed by the anchor bits (1 centre x, 2 centre y, 8 right, 32 bottom).
    virtual void DrawImage(CQMLiveImage* image, int x, int y, int anchor);
    virtual void DrawRegion_NoClip_NoTranslat(CQMLiveImage* image, int srcX, int srcY, int srcW, int srcH,
                                              int transform, int dstX, int dstY, unsigned unused) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void DrawArc(int x, int y, int w, int h) = 0;
    virtual void DrawLine(int x0, int y0, int x1, int y1);
    virtual void DrawLine_NoClip_NoTranslat(int x0, int y0, int x1, int y1) = 0;
    virtual void DrawCircle(int x, int y, int r) = 0;
    virtual void FillCircle(int x, int y, int r) = 0;
    //! A software fill made of row rectangles and the three edges.
    virtual void FillTriangle(int x0, int y0, int x1, int y1, int x2, int y2);
    virtual void BeginDraw2D(int /*width*/, int /*height*/) {}
    virtual void EndDraw2D() {}
    virtual void BeginScale(float /*sx*/, float /*sy*/, int /*cx*/, int /*cy*/) {}
    virtual void EndScale() {}
    virtual void BeginScaleIn3D(float /*sx*/, float /*sy*/, int /*cx*/, int /*cy*/) {}
    virtual void EndScaleIn3D() {}
    virtual void EnableBatch(bool /*batch*/) {}
    virtual void BeginDraw3D() {}
    virtual void EndDraw3D() {}
    virtual void BeginRotate(float /*angle*/, int /*cx*/, int /*cy*/) {}
    virtual void EndRotate() {}
    virtual void FillHLineT(int, int, int, int, CQMLiveImage*, void*, int, int, unsigned) = 0;

    //! Flag bits of a transform: 1 mirror horizontally, 2 mirror vertically, 4 quarter turn.
    static int TransformToFlag(int transform);

    int16_t GetClipLeft() const { return m_clipLeft; }
    int16_t GetClipTop() const { return m_clipTop; }
    int16_t GetClipRight() const { return m_clipRight; }
    int16_t GetClipBottom() const { return m_clipBottom; }

    int16_t m_clipLeft = 0;
    int16_t m_clipTop = 0;
    int16_t m_clipRight = 0;
    int16_t m_clipBottom = 0;
    int16_t m_savedClipLeft = 0;
    int16_t m_savedClipTop = 0;
    int16_t m_savedClipRight = 0;
    int16_t m_savedClipBottom = 0;
    int16_t m_translateX = 0;
    int16_t m_translateY = 0;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_scaleOffsetX = 0.0f;
    float m_scaleOffsetY = 0.0f;
    //! 0xAARRGGBB.
    uint32_t m_color = 0xFF000000u;
    void* m_pTarget = nullptr;
    uint32_t m_targetWord = 0;
    //! While false a drawn region sets the colour to opaque white first.
    bool m_bTintImages = false;
    //! While true an immediate region is followed by its faded mirror image under it.
    bool m_bReflection = false;
};

//! The screen's size, short for the screens' layout code.
inline constexpr int kSw = CQMLiveGraphics::kScreenWidth;
inline constexpr int kSh = CQMLiveGraphics::kScreenHeight;

} // namespace qmlive
