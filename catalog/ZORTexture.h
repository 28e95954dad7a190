// One cover-flow texture: an image file decoded and stretched over a power-of-two square from 64 up, uploaded to
// OpenGL ES, drawn as a quad with an optional fading mirror image, and the outline it was last drawn with.
#pragma once

#include <GLES/gl.h>

#include <cstddef>

class ZORTexture
{
public:
    //! Decodes a PNG held in memory (at most 4096 pixels a side) and uploads it; format 0 RGBA, 2 RGB, 3 RGBA 5551.
    //! An image that does not decode gives a texture that draws nothing (isValid false).
    ZORTexture(const unsigned char* data, size_t length, bool landscape, int format);
    ~ZORTexture();
    ZORTexture(const ZORTexture&) = delete;
    ZORTexture& operator=(const ZORTexture&) = delete;

    bool isValid() const { return m_texture != 0; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    int side() const { return m_side; }

    void paint(float x, float y, float z, float scale, float angle, float alpha, float shade, bool reflection,
               float morph = 0.0f);
    //! Whether a view point lies in the outline of the last paint.
    bool pointInRect(float x, float y) const;
    //! The last projected outline: top-left, top-right, bottom-left, bottom-right (x, y pairs).
    const float* corners() const { return m_corners; }

    //! True when an OpenGL context is current on this thread (textures can be made).
    static bool glAvailable();

    static int totalUsedMemory;

private:
    void calcCollisionBox();

    float m_width = 0;
    float m_height = 0;
    bool m_landscape = false;
    GLuint m_texture = 0;
    int m_side = 0;
    float m_corners[8] = {};
    bool m_hasOutline = false;
    int m_bytes = 0;
};

//! Easing and hit-test helpers of the cover flow.
float lineal(float t, float d, float a, float b);
float parabolic(float t, float d, float a, float b);
float blendDif(float a, float b);
bool pointInTriangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy);
//! The GLU projection formula; false when w is 0.
bool gluProject(float objX, float objY, float objZ, const float* modelview, const float* projection,
                const int* viewport, float* winX, float* winY, float* winZ);
