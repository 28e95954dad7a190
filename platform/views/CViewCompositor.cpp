#include "platform/views/CViewCompositor.h"

#include "platform/CGLStateSnapshot.h"
#include "platform/CLandscapeMapping.h"
#include "platform/views/CFontRenderer.h"
#include "platform/views/CView.h"
#include "platform/views/CViewWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform
{

namespace
{
int powerOfTwo(int n)
{
    int side = 1;
    while (side < n)
        side <<= 1;
    return side;
}

SRect intersect(SRect a, SRect b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

CViewCompositor::~CViewCompositor()
{
    // The owner deletes textures while its context is current (releaseTextures); a lost context frees them.
}

void CViewCompositor::releaseTextures()
{
    for (auto* cache : {&m_images, &m_texts})
    {
        for (auto& [key, cached] : *cache)
            glDeleteTextures(1, &cached.texture);
        cache->clear();
    }
    m_textKeys.clear();
    if (m_picture)
        glDeleteTextures(1, &m_picture);
    m_picture = 0;
}

void CViewCompositor::capturePicture()
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!m_picture)
    {
        glGenTextures(1, &m_picture);
        glBindTexture(GL_TEXTURE_2D, m_picture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1024, 1024, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, m_picture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, kWidth, kHeight);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

CViewCompositor::SCached CViewCompositor::upload(const unsigned char* pixels, int width, int height, GLenum format)
{
    SCached c;
    c.width = width;
    c.height = height;
    c.side = powerOfTwo(std::max(width, height));
    glGenTextures(1, &c.texture);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), c.side, c.side, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    c.used = true;
    return c;
}

void CViewCompositor::prune(std::map<uint64_t, SCached>& cache)
{
    for (auto it = cache.begin(); it != cache.end();)
    {
        if (!it->second.used)
        {
            glDeleteTextures(1, &it->second.texture);
            it = cache.erase(it);
        }
        else
        {
            it->second.used = false;
            ++it;
        }
    }
}

void CViewCompositor::quad(SRect r, float u0, float v0, float u1, float v1)
{
    const GLfloat vertices[] = {r.x, r.y, r.x + r.width, r.y, r.x, r.y + r.height, r.x + r.width, r.y + r.height};
    const GLfloat uv[] = {u0, v0, u1, v0, u0, v1, u1, v1};
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void CViewCompositor::fillRect(SRect rect, SColour colour, float alpha)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(colour.r, colour.g, colour.b, colour.a * alpha);
    quad(rect, 0, 0, 0, 0);
    glEnable(GL_TEXTURE_2D);
}

void CViewCompositor::drawImage(const CImage& image, SRect rect, float alpha, bool mirror)
{
    if (image.width() <= 0 || image.height() <= 0)
        return;
    auto it = m_images.find(image.serial());
    if (it == m_images.end())
        it =
            m_images.emplace(image.serial(), upload(image.rgba().data(), image.width(), image.height(), GL_RGBA)).first;
    SCached& c = it->second;
    c.used = true;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glColor4f(1, 1, 1, alpha);
    const float u = static_cast<float>(c.width) / static_cast<float>(c.side);
    const float v = static_cast<float>(c.height) / static_cast<float>(c.side);
    mirror ? quad(rect, u, 0, 0, v) : quad(rect, 0, 0, u, v);
}

void CViewCompositor::drawText(const std::string& text, const SFont& font, SColour colour, SRect rect, int align,
                               int lines, float alpha)
{
    const int width = std::min(4096, static_cast<int>(std::ceil(rect.width)));
    const int height = std::min(4096, static_cast<int>(std::ceil(rect.height)));
    if (width <= 0 || height <= 0)
        return;
    const std::string key = text + '\x1f' + std::to_string(font.size) + '\x1f' + std::to_string(font.style) + '\x1f' +
                            std::to_string(width) + 'x' + std::to_string(height) + '\x1f' + std::to_string(align) +
                            '\x1f' + std::to_string(lines);
    uint64_t& id = m_textKeys[key];
    if (id == 0)
        id = m_nextTextKey++;
    auto it = m_texts.find(id);
    if (it == m_texts.end())
    {
        const std::vector<uint8_t> pixels = CFontRenderer::shared().render(text, font, width, height, align, lines);
        it = m_texts.emplace(id, upload(pixels.data(), width, height, GL_ALPHA)).first;
    }
    SCached& c = it->second;
    c.used = true;
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glColor4f(colour.r, colour.g, colour.b, colour.a * alpha);
    quad({rect.x, rect.y, static_cast<float>(width), static_cast<float>(height)}, 0, 0,
         static_cast<float>(width) / static_cast<float>(c.side),
         static_cast<float>(height) / static_cast<float>(c.side));
}

void CViewCompositor::drawGLPicture(SRect rect, float alpha)
{
    if (!m_picture)
        return;
    glBindTexture(GL_TEXTURE_2D, m_picture);
    glColor4f(1, 1, 1, alpha);
    // Texture rows run from the framebuffer's bottom.
    quad(rect, 0, static_cast<float>(kHeight) / 1024.0f, static_cast<float>(kWidth) / 1024.0f, 0);
}

void CViewCompositor::loadMatrix(const SAffine& m)
{
    m_matrix = m;
    const GLfloat columns[16] = {m.a, m.b, 0, 0, m.c, m.d, 0, 0, 0, 0, 1, 0, m.tx, m.ty, 0, 1};
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(columns);
}

void CViewCompositor::drawView(const CView& view, float ox, float oy, float alpha, SRect clip)
{
    if (view.hidden() || view.alpha() <= 0.0f)
        return;
    alpha *= std::min(view.alpha(), 1.0f);
    const SAffine outerMatrix = m_matrix;
    const SSize size = view.size();
    SRect where{ox + view.frame().x, oy + view.frame().y, size.width, size.height};
    const bool turned = view.rotation() != 0.0f;
    if (turned)
    {
        // Draw in the view's own points, centred on the origin, then turn and place the centre.
        const SPoint middle = view.center();
        const SPoint turn = view.turnVector();
        const float px = ox + middle.x, py = oy + middle.y;
        const SAffine& m = outerMatrix;
        loadMatrix({m.a * turn.x + m.c * turn.y, m.b * turn.x + m.d * turn.y, -m.a * turn.y + m.c * turn.x,
                    -m.b * turn.y + m.d * turn.x, m.a * px + m.c * py + m.tx, m.b * px + m.d * py + m.ty});
        where = {-size.width / 2, -size.height / 2, size.width, size.height};
    }
    if (!view.backgroundColour().isClear())
        fillRect(where, view.backgroundColour(), alpha);
    view.drawContent(*this, where, alpha);
    const SRect outer = clip;
    if (view.clipsToBounds())
    {
        clip = intersect(clip, toView(where));
        scissor(clip);
    }
    const SPoint offset = view.contentOffset();
    for (const auto& child : view.subviews())
        drawView(*child, where.x - offset.x, where.y - offset.y, alpha, clip);
    if (view.clipsToBounds())
        scissor(outer);
    if (turned)
        loadMatrix(outerMatrix);
}

SRect CViewCompositor::toView(SRect rect) const
{
    const SAffine& m = m_matrix;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int k = 0; k < 4; ++k)
    {
        const float x = rect.x + ((k & 1) ? rect.width : 0), y = rect.y + ((k & 2) ? rect.height : 0);
        const float vx = m.a * x + m.c * y + m.tx, vy = m.b * x + m.d * y + m.ty;
        x0 = k ? std::min(x0, vx) : vx;
        x1 = k ? std::max(x1, vx) : vx;
        y0 = k ? std::min(y0, vy) : vy;
        y1 = k ? std::max(y1, vy) : vy;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void CViewCompositor::scissor(SRect clip)
{
    if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.width >= kWidth && clip.y + clip.height >= kHeight)
    {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Whole pixels: a cut on a half pixel would keep or lose a row by rounding.
    const float x0 = std::round(clip.x), y0 = std::round(clip.y);
    const float x1 = std::round(clip.x + clip.width), y1 = std::round(clip.y + clip.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(kHeight) - y1),
              static_cast<GLsizei>(std::max(0.0f, x1 - x0)), static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

void CViewCompositor::compose(const CViewWindow& window, int orientation)
{
    m_orientation = orientation == CLandscapeMapping::kLandscapeLeft || orientation == CLandscapeMapping::kLandscapeRight
                        ? orientation
                        : 0;
    CGLStateSnapshot saved;
    saved.capture();
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    GLboolean cull = glIsEnabled(GL_CULL_FACE);
    // A light-mapped scene drawn last leaves its second texture unit selected and on.
    CGLStateSnapshot::useFirstTextureUnitOnly();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrthof(0, kWidth, kHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    SAffine layout;
    if (m_orientation != 0)
    {
        // The landscape layout's axes and origin as the surface's mapping places them in the view.
        const SPoint origin = CLandscapeMapping::viewFromWindow(m_orientation, {0, 0});
        const SPoint right = CLandscapeMapping::viewFromWindow(m_orientation, {1, 0});
        const SPoint down = CLandscapeMapping::viewFromWindow(m_orientation, {0, 1});
        layout = {right.x - origin.x, right.y - origin.y, down.x - origin.x, down.y - origin.y, origin.x, origin.y};
    }
    loadMatrix(layout);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    const SRect whole{0, 0, kWidth, kHeight};
    glDisable(GL_SCISSOR_TEST);
    for (const auto& root : window.roots())
        drawView(*root, 0, 0, 1, whole);
    if (window.overlaysGLPicture())
    {
        // The game's view is the portrait surface itself: its subviews are placed in its points.
        loadMatrix({});
        for (const auto& view : window.glViewIfMade()->subviews())
            drawView(*view, 0, 0, 1, whole);
        loadMatrix(layout);
    }
    if (CAlertView* alert = window.frontAlert())
    {
        const SRect screen =
            m_orientation != 0 ? SRect{0, 0, CLandscapeMapping::kWindowWidth, CLandscapeMapping::kWindowHeight} : whole;
        fillRect(screen, {0, 0, 0, 0.4f}, 1);
        drawView(*alert, 0, 0, 1, whole);
    }
    glDisable(GL_SCISSOR_TEST);
    prune(m_images);
    prune(m_texts);
    for (auto it = m_textKeys.begin(); it != m_textKeys.end();)
        it = m_texts.count(it->second) ? std::next(it) : m_textKeys.erase(it);
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
    cull ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    saved.restore();
}

} // namespace platform
