// State 1, the front end: one menu screen at a time over a slowly animated preview stage, the three preview stages
// taking turns visit by visit.
#pragma once

#include "game/flow/CHQGameWndSession.h"

class CGameMenuBase;
namespace irr
{
namespace scene
{
class ISceneNode;
}
namespace video
{
class ITexture;
}
} // namespace irr

class CGameSelect : public CHQGameWndSession
{
public:
    static constexpr int MUSIC_FRONTEND = 311;
    static constexpr int PREVIEW_STEP_MS = 60;
    static constexpr int LOADING_CLOCK_STEP = 20;

    CGameSelect();
    ~CGameSelect() override;

    void RenderPrivateData() override;
    bool InitiaMeshData() override;
    bool InitiaTexture() override;
    bool InitiaState() override;
    void DrawLoadingBar() override;

    //! Deletes the open screen and opens the screen of type with the from value. A type the front end has no screen
    //! for (the pad layout, 7, belongs to play) leaves no screen open, with a log line.
    void EnterMenu(int type, int from);
    void SetLightMap(int stage);

    CGameMenuBase* GetMenuScreen() const { return m_pMenu; }
    //! The open screen's type, -1 none.
    int GetMenu() const { return m_pMenu ? m_nMenuType : -1; }
    //! The from value handed to the open screen.
    int GetMenuArgument() const;
    //! The preview stage of this visit (1 to 3), 0 before it is chosen.
    int GetPreviewStage() const { return m_nPreviewStage; }
    irr::scene::ISceneNode* GetPreviewScene() const { return m_pScene; }
    //! Front-end visits counted so far (the preview rotation).
    static int GetVisitCount();
    static void ResetVisitCount();

private:
    static CGameMenuBase* CreateMenu(int type, CHQGameWndSession* session);

    CGameMenuBase* m_pMenu = nullptr;
    int m_nMenuType = -1;
    irr::scene::ISceneNode* m_pScene = nullptr;
    irr::scene::ISceneNode* m_pCameraScene = nullptr;
    irr::scene::ISceneNode* m_pSkyBox = nullptr;
    irr::video::ITexture* m_pLightMaps[3] = {};
    int m_nPreviewStage = 0;
};
