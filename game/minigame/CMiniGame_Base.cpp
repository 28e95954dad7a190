/*
 * Builds the game for a type and gives it its shared set-up and its way to the session.
 * Construction looks up the engine's objects and swaps in a camera of the game's own; Initialize,
 * which derived games extend, then works on the loaded scene, and destruction undoes the swap.
 * Pointers that could not be had stay null, and later calls test for that. Requests to the session
 * look it up afresh through GetSession and are dropped when there is none.
 */
#include "game/minigame/CMiniGame_Base.h"

#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/level/CBackGround.h"
#include "game/sfx/CSFX_PetalBombParticle.h"
#include "game/system/CIrrDevice.h"
#include "game/system/GameAllocator.h"

// Each game adds its header here.
// cowboy
#include "game/minigame/CMiniGame_Cowboy.h"

// archery
#include "game/minigame/CMiniGame_Archery.h"

// basketball
#include "game/minigame/CMiniGame_Basketball.h"

// dancing
#include "game/minigame/CMiniGame_Dancing.h"

#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"

#include <algorithm>

CMiniGame_Base* CMiniGame_Base::CreateMiniGame(MINIGAME_TYPE type)
{
    CMiniGame_Base* game = nullptr;
    switch (type)
    {
    // Each game adds its case here.
    // cowboy
    case MINIGAME_COWBOY:
        game = GAME_NEW CMiniGame_Cowboy();
        break;

    // archery
    case MINIGAME_ARCHERY:
        game = GAME_NEW CMiniGame_Archery();
        break;

    // basketball
    case MINIGAME_BASKETBALL:
        game = GAME_NEW CMiniGame_Basketball();
        break;

    // dancing
    case MINIGAME_DANCING:
        game = GAME_NEW CMiniGame_Dancing();
        break;

    default:
        break;
    }
    // Run here and not in the base constructor: a virtual call made there would reach the base's
    // version, before the derived members exist.
    if (game)
        game->Initialize();
    return game;
}

CMiniGame_Base::CMiniGame_Base()
{
    m_pGame = CGame::GetGame();
    m_pDriver = CIrrDevice::GetVideoDriver();
    m_pSceneMgr = CIrrDevice::GetSceneManager();
    m_pDevice = CIrrDevice::GetIrrlichtDevice();
    m_pAIManager = m_pGame ? m_pGame->GetAIManager() : nullptr;
    m_pStringMgr = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_pPetalBomb = GAME_NEW CSFX_PetalBombParticle();
    if (!m_pSceneMgr)
        return;
    // Must be read before the new camera is made active, or the destructor would have no old one
    // to bring back.
    m_pOldCamera = m_pSceneMgr->getActiveCamera();
    // The scene manager gives the old camera's reference back when another becomes active: keep our own.
    if (m_pOldCamera)
        m_pOldCamera->grab();
    m_pCamera = m_pSceneMgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 400, -1000),
                                                irr::core::vector3df(0, 0, 0), -1);
    // Without a camera node the old one stays active; SetupCamera and the destructor test for
    // null.
    if (!m_pCamera)
        return;
    m_pSceneMgr->setActiveCamera(m_pCamera);
    m_pCamera->setFOV(CAMERA_FOV);
    m_pCamera->setNearValue(CAMERA_NEAR);
    m_pCamera->setFarValue(CAMERA_FAR);
    // Replaces the position passed at creation; this view is a default until a game calls
    // SetupCamera.
    m_pCamera->setPosition(irr::core::vector3df(0, 0, 1000));
    m_pCamera->setTarget(irr::core::vector3df(0, 0, 0));
    m_pCamera->setUpVector(irr::core::vector3df(0, 1, 0));
}

CMiniGame_Base::~CMiniGame_Base()
{
    if (m_pCamera)
        m_pCamera->remove();
    // Must come before the drop below: the scene manager takes its own reference while ours still
    // keeps the old camera alive.
    if (m_pSceneMgr)
        m_pSceneMgr->setActiveCamera(m_pOldCamera);
    if (m_pOldCamera)
        m_pOldCamera->drop();
    m_pCamera = m_pOldCamera = nullptr;
    if (m_pPetalBomb)
    {
        m_pPetalBomb->EnterState(SFX_PETAL_END);
        m_pPetalBomb->Unload();
        delete m_pPetalBomb;
        m_pPetalBomb = nullptr;
    }
}

void CMiniGame_Base::Initialize()
{
    CBackGround* background = m_pAIManager ? m_pAIManager->GetBackGround() : nullptr;
    if (background && m_pSceneMgr)
        background->OptimizeHierarchy(m_pSceneMgr->getRootSceneNode(), 0, 1);
    if (m_pPetalBomb)
    {
        m_pPetalBomb->m_pGame = m_pGame;
        m_pPetalBomb->Load();
    }
}

void CMiniGame_Base::SetupCamera(const irr::core::vector3df& position, const irr::core::vector3df& target,
                                 const irr::core::vector3df& up)
{
    if (!m_pCamera)
        return;
    m_pCamera->setPosition(position);
    m_pCamera->setTarget(target);
    m_pCamera->setUpVector(up);
}

CGameMiniGame* CMiniGame_Base::GetSession() const
{
    // The cast is unchecked: whatever is filed under GAMESTATE_MINIGAME must be a CGameMiniGame. A
    // null session stays null through it.
    return m_pGame ? static_cast<CGameMiniGame*>(m_pGame->GetSession(GAMESTATE_MINIGAME)) : nullptr;
}

bool CMiniGame_Base::IsStoryRun() const
{
    const CGameMiniGame* session = GetSession();
    // No session counts as no story run, so the rodeo then goes on to its next level instead of
    // ending.
    return session && session->IsStoryRun();
}

void CMiniGame_Base::ReportResult(int level, int levelCount, int score) const
{
    if (CGameMiniGame* session = GetSession())
        session->SetReprotInfo(ReportMiniGame{level, levelCount, score});
}

void CMiniGame_Base::StartLevelUpBanner() const
{
    if (CGameMiniGame* session = GetSession())
        session->StartAnimLevelUp();
}

// Layout units become pixels by one factor, the larger of the two screen proportions, so both axes
// scale alike. With proportions 2.0 and 1.5, the point (100, 40) starts at (200, 80).
void CMiniGame_Base::StartTimeAward(int x, int y, int seconds) const
{
    CGameMiniGame* session = GetSession();
    if (!session)
        return;
    // The session's awards start in screen pixels.
    const float e = std::max(GetWidthProportionS2R(), GetHeightProportionS2R());
    session->StartAinmWardTime(static_cast<int>(static_cast<float>(x) * e), static_cast<int>(static_cast<float>(y) * e),
                               seconds);
}

// Unlike StartTimeAward this passes the point on unscaled, so the caller gives screen pixels, as
// basketball does with the basket's projected position.
void CMiniGame_Base::StartScoreAward(int x, int y, int points) const
{
    if (CGameMiniGame* session = GetSession())
        session->StartAinmWardScore(x, y, points);
}

void CMiniGame_Base::SwitchOffSessionTimeLimit() const
{
    if (CGameMiniGame* session = GetSession())
        session->SetTimeLimit(0);
}
