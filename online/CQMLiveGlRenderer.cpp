/*
 * Puts the current GL context into one fixed state for flat drawing: Init sets it and counts its
 * runs, using the two switch methods for culling and the perspective hint, and InvertAspect runs
 * Init again, ignoring its arguments.
 */
#include "online/CQMLiveGlRenderer.h"

#include <GLES/gl.h>

namespace
{
constexpr int kRendererViewWidth = 768;
constexpr int kRendererViewHeight = 1024;
} // namespace

void CQMLiveGlRenderer::Init()
{
    ++m_nInits;
    glShadeModel(GL_SMOOTH);
    glDisable(GL_DEPTH_TEST);
    BackFaceCulling(true);
    PerspectiveCorrection(true);
    glViewport(0, 0, kRendererViewWidth, kRendererViewHeight);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Modelview stays the current matrix mode; its contents are left as they were.
    glMatrixMode(GL_MODELVIEW);
}

void CQMLiveGlRenderer::BackFaceCulling(bool on)
{
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void CQMLiveGlRenderer::PerspectiveCorrection(bool nicest)
{
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, nicest ? GL_NICEST : GL_FASTEST);
}

void CQMLiveGlRenderer::InvertAspect(CQMLive*, void*)
{
    Init();
}
