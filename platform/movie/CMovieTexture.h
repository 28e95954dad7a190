// The movie's picture on OpenGL ES 1.1: one texture, made once at the picture's size rounded up to powers of two and
// updated in place for every new frame, drawn over the whole portrait framebuffer so that the landscape window shows
// it upright, as large as fits with its aspect kept, on black. The GL state it changes is put back.
#pragma once

#include "platform/views/SViewGeometry.h"

#include <GLES/gl.h>

#include <cstdint>

namespace platform
{

class CMovieTexture
{
public:
    CMovieTexture() = default;
    ~CMovieTexture();
    CMovieTexture(const CMovieTexture&) = delete;
    CMovieTexture& operator=(const CMovieTexture&) = delete;

    //! Uploads width x height RGB bytes (rows from the top). The context must be current.
    void update(const uint8_t* rgb, int width, int height);
    //! Clears the bound framebuffer (768 x 1024) to black and draws the picture for the surface orientation
    //! (CLandscapeMapping::kLandscapeLeft or kLandscapeRight).
    void draw(int orientation) const;
    //! Deletes the texture (the context must be current).
    void release();

    GLuint texture() const { return m_texture; }
    //! Where the picture lies in the landscape window (1024 x 768 points).
    static SRect windowRect(int width, int height);

private:
    GLuint m_texture = 0;
    int m_width = 0, m_height = 0;
    int m_side[2] = {0, 0};
};

} // namespace platform
