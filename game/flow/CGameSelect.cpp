// The front-end session: screens, the preview stage behind them and the loading spinner.
#include "game/flow/CGameSelect.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/level/CBackGround.h"
#include "game/menu/CGameMenuBase.h"
#include "game/menu/CGameMenu_Achievement.h"
#include "game/menu/CGameMenu_Info.h"
#include "game/menu/CGameMenu_LoadLevel.h"
#include "game/menu/CGameMenu_Main.h"
#include "game/menu/CGameMenu_MiniGame.h"
#include "game/menu/CGameMenu_Option.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ILightSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>

namespace
{
// Counts the front-end visits so that the preview stages take turns.
int s_nSceneIndex = 0;

// The same banks the play session draws its level pictures from and unloads after its loading
// screen.
const int MENU_BANKS_FIRST = 33;
const int MENU_BANKS_LAST = 43;

//! Sets an animated scene's first animator to clip 0, looping, when it has a clip.
void LoopFirstClip(irr::scene::ISceneNode* node)
{
    if (!node || node->getAnimators().empty())
        return;
    irr::scene::ISceneNodeAnimator* animator = *node->getAnimators().begin();
    irr::scene::ITimelineController* timeline = animator ? animator->getTimelineCtrl() : nullptr;
    if (timeline && timeline->getClipCount() > 0)
    {
        timeline->setClip(0);
        timeline->setLoop(true);
    }
}

// Builds a path such as Stage/PreviewStage1/scene.bdae and hangs the loaded scene under the root.
// It returns null when the file does not load, and the rest of the session accepts a missing
// preview node.
irr::scene::ISceneNode* LoadPreviewFile(irr::scene::ISceneManager* scene, int stage, const char* file)
{
    if (!scene)
        return nullptr;
    char path[96];
    std::snprintf(path, sizeof path, "Stage/PreviewStage%d/%s", stage, file);
    irr::scene::ISceneNode* node = scene->loadColladaScene(path);
    if (!node)
        return nullptr;
    scene->getRootSceneNode()->addChild(node);
    return node; // the root holds it now; the loader's reference is ours and dropped at the end
}

// Removing the node gives up the root's reference while ours still keeps it alive; dropping ours
// comes second. The pointer is taken by reference so that it can be cleared, which makes a
// repeated call harmless.
void DropPreviewNode(irr::scene::ISceneNode*& node)
{
    if (!node)
        return;
    node->remove();
    node->drop();
    node = nullptr;
}
} // namespace

CGameSelect::CGameSelect() = default;

CGameSelect::~CGameSelect()
{
    if (m_pGame)
    {
        static const int unloaded[] = {0, 2, 3, 6, 7, 8, 9, 10, 11};
        for (int bank : unloaded)
            m_pGame->UnLoadSprite(bank);
        for (int bank = MENU_BANKS_FIRST; bank <= MENU_BANKS_LAST; ++bank)
            m_pGame->UnLoadSprite(bank);
    }
    // The screen goes first: its Release reads the exit code and unloads its own banks.
    delete m_pMenu;
    m_pMenu = nullptr;
    // These banks and the fonts are freed only when the session is done with exit code 8; after
    // any other exit they stay loaded.
    if (m_pGame && m_nExitCode == 8 && m_bDone)
    {
        for (int bank : {1, 4, 5})
            m_pGame->UnLoadSprite(bank);
        if (m_pGame->GetStringManager())
            m_pGame->GetStringManager()->FreeAllFontRes();
    }
    // The preview nodes go before the lightmaps, because SetupLightMapTex gave those textures to
    // the scene's segments.
    DropPreviewNode(m_pScene);
    DropPreviewNode(m_pSkyBox);
    DropPreviewNode(m_pCameraScene);
    if (m_pSceneManager)
        m_pSceneManager->getRootSceneNode()->removeAll();
    if (m_pDriver)
        for (irr::video::ITexture*& lightMap : m_pLightMaps)
            if (lightMap)
            {
                m_pDriver->removeTexture(lightMap);
                lightMap = nullptr;
            }
}

// Counts runs of InitiaMeshData, not menu changes. The counter is static to the file, so it
// outlives the session object.
int CGameSelect::GetVisitCount()
{
    return s_nSceneIndex;
}

// After a reset the next front-end session shows preview stage 1.
void CGameSelect::ResetVisitCount()
{
    s_nSceneIndex = 0;
}

// A result of 0 can also mean that no screen is open.
int CGameSelect::GetMenuArgument() const
{
    return m_pMenu ? m_pMenu->GetFromMenu() : 0;
}

// The caller owns the screen and initializes it; null stands for a type the front end does not
// have.
CGameMenuBase* CGameSelect::CreateMenu(int type, CHQGameWndSession* session)
{
    switch (type)
    {
    case GAMEMENU_MAIN:
        return GAME_NEW CGameMenu_Main(session);
    case GAMEMENU_LOADLEVEL:
        return GAME_NEW CGameMenu_LoadLevel(session);
    case GAMEMENU_INFO:
        return GAME_NEW CGameMenu_Info(session);
    case GAMEMENU_OPTION:
        return GAME_NEW CGameMenu_Option(session);
    case GAMEMENU_MINIGAME:
        return GAME_NEW CGameMenu_MiniGame(session);
    case GAMEMENU_ACHIEVEMENT:
        return GAME_NEW CGameMenu_Achievement(session);
    default:
        return nullptr;
    }
}

// Deletes the open screen before it creates the next, so the two never hold their resources
// together. An unknown type leaves no screen open, while m_nMenuType still records what was asked
// for; RenderPrivateData then draws the preview alone.
void CGameSelect::EnterMenu(int type, int from)
{
    delete m_pMenu;
    m_pMenu = CreateMenu(type, this);
    m_nMenuType = type;
    if (!m_pMenu)
    {
        // The pad layout belongs to play.
        char line[80];
        std::snprintf(line, sizeof line, "front end: there is no screen %d, so no screen is open", type);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    // Initialize runs before the from value is set, so a screen cannot use that value during its
    // own initialization.
    m_pMenu->Initialize();
    m_pMenu->SetFromMenu(from);
}

// A screen that is already open is kept; the title menu is entered only when there is none.
bool CGameSelect::InitiaState()
{
    m_pLoadingSprite = m_pGame ? m_pGame->GetSprite(CGame::BANK_LOADING) : nullptr;
    // The splash has the player choose the language before the title, so the front end starts on the title menu.
    if (!m_pMenu)
        EnterMenu(GAMEMENU_MAIN, 0);
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlayMusic(MUSIC_FRONTEND, true, 0);
    return true;
}

bool CGameSelect::InitiaTexture()
{
    if (!m_pGame)
        return true;
    for (int bank = MENU_BANKS_FIRST; bank <= MENU_BANKS_LAST; ++bank)
        m_pGame->LoadSprite(bank);
    for (int bank : {4, 5, 1})
        m_pGame->LoadSprite(bank);
    return true;
}

bool CGameSelect::InitiaMeshData()
{
    // The stages take turns: counts 0, 1 and 2 give stages 1, 2 and 3, and count 3 gives stage 1
    // again. The count goes up even when there is no scene manager to load into.
    const int stage = s_nSceneIndex % 3 + 1;
    ++s_nSceneIndex;
    m_nPreviewStage = stage;
    if (!m_pSceneManager)
        return true;
    m_pScene = LoadPreviewFile(m_pSceneManager, stage, "scene.bdae");
    m_pCameraScene = LoadPreviewFile(m_pSceneManager, stage, "camera.bdae");
    if (m_pCameraScene)
    {
        m_pSceneManager->getSceneNodeFromName("Camera01", m_pCameraScene);
        // The cast holds because the search asks for the COLLADA camera type. If the file has no
        // such node, the active camera is left as it was.
        auto* camera = static_cast<irr::scene::ICameraSceneNode*>(
            m_pSceneManager->getSceneNodeFromType(irr::scene::ESNT_COLLADA_CAMERA, m_pCameraScene));
        if (camera)
        {
            camera->setNearValue(1000.0f);
            camera->setFarValue(180000.0f);
            m_pSceneManager->setActiveCamera(camera);
        }
        LoopFirstClip(m_pCameraScene);
    }
    m_pSkyBox = LoadPreviewFile(m_pSceneManager, stage, "skybox.bdae");
    // With a null parent the light hangs under the root and no member keeps it, so removeAll in
    // the destructor is what takes it out.
    irr::scene::ILightSceneNode* light = m_pSceneManager->addLightSceneNode(
        nullptr, irr::core::vector3df(0, 0, 0), irr::video::SColorf(1.0f, 1.0f, 1.0f), 100.0f, -1);
    if (light)
    {
        irr::video::SLight& data = light->getLightData();
        data.Type = static_cast<irr::video::E_LIGHT_TYPE>(2);
        data.Radius = 500.0f;
        data.AmbientColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, 1.0f);
        data.DiffuseColor = irr::video::SColorf(0.9f, 0.9f, 0.9f, 1.0f);
    }
    // Needs m_pScene to be loaded already, because the segments are looked up below it.
    SetLightMap(stage);
    LoopFirstClip(m_pScene);
    return true;
}

// Loads the stage's three lightmaps and gives each numbered segment one of them by its index. The
// textures are kept in m_pLightMaps, from which the destructor removes them.
void CGameSelect::SetLightMap(int stage)
{
    if (!m_pDriver)
        return;
    static const char* const names[3] = {"lightmap.tga", "lightmap2.tga", "lightmap3.tga"};
    for (int i = 0; i < 3; ++i)
    {
        char path[96];
        std::snprintf(path, sizeof path, "Stage/PreviewStage%d/%s", stage, names[i]);
        m_pLightMaps[i] = m_pDriver->getTexture(path);
    }
    if (!m_pScene || !m_pSceneManager)
        return;
    // First segment of the second and third lightmaps, by stage.
    int second = 64, third = 64;
    if (stage == 1)
        second = 5;
    else if (stage == 2)
        second = 3;
    else if (stage == 3)
    {
        second = 8;
        third = 13;
    }
    // The segments must be numbered without gaps from segment0: the first missing name ends the
    // loop, and later ones would get no lightmap.
    for (int i = 0; i < 64; ++i)
    {
        char name[24];
        std::snprintf(name, sizeof name, "segment%d", i);
        irr::scene::ISceneNode* segment = m_pSceneManager->getSceneNodeFromName(name, m_pScene);
        if (!segment)
            break;
        // Stage 3 puts segments 0 to 7 on the first map, 8 to 12 on the second and 13 onwards on
        // the third. Stage 1 leaves third at 64, which no index reaches, so segments from 5 on use
        // the second map.
        const int map = i >= third ? 2 : (i >= second ? 1 : 0);
        SetupLightMapTex(segment, m_pLightMaps[map]);
    }
}

void CGameSelect::DrawLoadingBar()
{
    // The spinner turns over the picture the player left (the title, the screen before the catalog or a link); black
    // only when there is none.
    const bool kept = m_pGame && m_pGame->KeepLastPicture();
    CIrrDevice::BeginScene2D();
    if (!kept)
        CIrrDevice::FillScreen(0xFF000000u);
    if (m_pLoadingSprite)
    {
        EXT_DRAW_INFO info;
        info.angle = m_nLoadingClock; // the spinner turns with the session clock
        for (int i = 0; i < m_pLoadingSprite->GetFModules(CGame::FRAME_LOADING); ++i)
            m_pLoadingSprite->PaintFModule(CGame::FRAME_LOADING, i, 400, 320, 0, 0, 0, 255, 0, 100, 100, &info);
    }
    m_nLoadingClock += LOADING_CLOCK_STEP;
    CIrrDevice::EndScene2D();
}

// A pause stops the menu, the sky and the scene from advancing, but the last state is still drawn
// every frame.
void CGameSelect::RenderPrivateData()
{
    if (!m_pGame || !m_pGame->IsPaused())
    {
        if (m_pMenu)
        {
            m_pMenu->Update();
            // The screen may have replaced itself or ended the session inside its own call: read it again.
            if (m_pMenu && m_pMenu->IsChangeMenu())
            {
                // Both values are read before the call, since EnterMenu deletes the screen they
                // come from. The frame then ends without drawing, and the new screen gets its
                // first Update in the next one.
                EnterMenu(m_pMenu->GetNextMenu(), m_pMenu->GetFromMenu());
                if (m_pGame)
                    m_pGame->KeepLastPicture();
                return;
            }
        }
        // The sky box follows the camera, so the camera never comes closer to its sides. It runs
        // before the scene update and so uses the camera position of the previous frame.
        if (m_pSkyBox && m_pSceneManager && m_pSceneManager->getActiveCamera())
            m_pSkyBox->setPosition(m_pSceneManager->getActiveCamera()->getAbsolutePosition());
        // The step is fixed and not measured, so the preview's speed depends on the frame rate.
        if (m_pSceneManager)
            m_pSceneManager->update(PREVIEW_STEP_MS, false);
    }
    if (m_pSceneManager)
        m_pSceneManager->drawAll();
    CIrrDevice::BeginScene2D();
    if (m_pDriver)
        m_pDriver->set2DUseVertexAlpha(true);
    if (m_pMenu)
        m_pMenu->Render();
    CIrrDevice::EndScene2D();
}
