// The fixed OpenGL ES set-up the online client draws with: smooth shading, no depth test, back-face culling, the
// portrait 768 x 1024 viewport, no lighting or blending, identity projection.
#pragma once

class CQMLive;
class CQMLiveGL3DCamera;

class CQMLiveGlRenderer
{
public:
    //! Applies the set-up to the current context.
    void Init();
    void BackFaceCulling(bool on);
    //! The nicest perspective correction, or the fastest.
    void PerspectiveCorrection(bool nicest);
    void SetCamera(CQMLiveGL3DCamera* camera) { m_pCamera = camera; }
    CQMLiveGL3DCamera* GetCamera() const { return m_pCamera; }
    //! The view's aspect changes with the landscape side: the set-up is applied again for owner.
    void InvertAspect(CQMLive* owner, void* unused);
    //! How often the set-up has been applied (the front object applies it twice).
    int GetInitCount() const { return m_nInits; }

private:
    CQMLiveGL3DCamera* m_pCamera = nullptr;
    int m_nInits = 0;
};
