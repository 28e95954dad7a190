// Draws the view tree with OpenGL ES 1.1 over the GL view's last picture: backgrounds, pictures and text (FreeType)
// as textured quads in a 768 x 1024 top-left space, without animations. Pictures and texts keep their textures
// while they are drawn; the GL state it changes is put back.
#pragma once

#include "platform/views/CImage.h"
#include "platform/views/SFont.h"
#include "platform/views/SViewGeometry.h"

#include <GLES/gl.h>

#include <map>
#include <string>

namespace platform
{

class CView;
class CViewWindow;

class CViewCompositor
{
public:
    static constexpr int kWidth = 768;
    static constexpr int kHeight = 1024;

    CViewCompositor() = default;
    ~CViewCompositor();
    CViewCompositor(const CViewCompositor&) = delete;
    CViewCompositor& operator=(const CViewCompositor&) = delete;

    //! Keeps the bound framebuffer's picture as the GL view's last picture.
    void capturePicture();
    bool hasPicture() const { return m_picture != 0; }
    //! Draws the window's views and alerts into the bound framebuffer. With orientation 0 the views are laid out in
    //! the portrait view itself; with CLandscapeMapping::kLandscapeLeft or kLandscapeRight the roots and alerts are
    //! laid out in the landscape window (1024 x 768) and turned into the view as the surface shows it, so they stand
    //! upright. Subviews of the GL view always lie in its own portrait points and turn themselves (rotation).
    void compose(const CViewWindow& window, int orientation = 0);
    //! Deletes every texture (the context must be current).
    void releaseTextures();

    void fillRect(SRect rect, SColour colour, float alpha);
    void drawImage(const CImage& image, SRect rect, float alpha, bool mirror);
    void drawText(const std::string& text, const SFont& font, SColour colour, SRect rect, int align, int lines,
                  float alpha);
    void drawGLPicture(SRect rect, float alpha);

    //! Textures held now (pictures and texts).
    size_t textureCount() const { return m_images.size() + m_texts.size(); }

private:
    struct SCached
    {
        GLuint texture = 0;
        int width = 0, height = 0, side = 0;
        bool used = false;
    };
    //! The model-view matrix the compositor set, as a 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
    struct SAffine
    {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    };
    //! clip is in the framebuffer's points.
    void drawView(const CView& view, float ox, float oy, float alpha, SRect clip);
    void scissor(SRect clip);
    void loadMatrix(const SAffine& matrix);
    //! The bounding box in the framebuffer's points of a rectangle drawn under the current matrix.
    SRect toView(SRect rect) const;
    void quad(SRect rect, float u0, float v0, float u1, float v1);
    static SCached upload(const unsigned char* pixels, int width, int height, GLenum format);
    void prune(std::map<uint64_t, SCached>& cache);

    int m_orientation = 0;
    SAffine m_matrix;
    GLuint m_picture = 0;
    std::map<uint64_t, SCached> m_images;
    std::map<uint64_t, SCached> m_texts;
    std::map<std::string, uint64_t> m_textKeys;
    uint64_t m_nextTextKey = 1;
};

} // namespace platform
