// The level driver: frame mode and the life of the level managers.
#include "game/level/CAIManager.h"

#include "game/camera/CGameCamera.h"
#include "game/flow/CCinematicManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/IAIManagerHost.h"
#include "game/system/CIrrDevice.h"
#include "game/flow/CGame.h"
#include "game/sfx/CSpecialFXManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include "engine/IrrlichtDevice.h"

namespace
{
// Makes the level's managers, links them to one another and runs them. InitializeAIManagerByStep
// has to come first; StartLoad and UpdateLoadByStep then pass loading on to the game-object
// manager, and Update and Render call the managers in a fixed order. Release empties a level while
// keeping the manager objects, and ReleaseAIManager deletes them. The frame mode set by
// SetAIFPSMode reaches the host as one of the period and class pairs below, and the actors and the
// background are told of it too.
const int FRAME_PERIOD_30HZ_MS = 30;
const int FRAME_PERIOD_15HZ_MS = 60;
const int FRAME_CLASS_30HZ = 2;
const int FRAME_CLASS_15HZ = 1;
} // namespace

// Goes through SetAIFPSMode so that the host gets its period and frame class at once; no manager
// has been made yet, which the null tests there allow for.
CAIManager::CAIManager(IAIManagerHost* host) : m_pHost(host)
{
    SetAIFPSMode(AI_FPS_MODE_30HZ);
}

CAIManager::~CAIManager()
{
    ReleaseAIManager();
}

void CAIManager::SetAIFPSMode(int mode)
{
    // A mode other than the two tested below is still stored and the managers are still told,
    // while the host keeps its earlier period and class.
    m_nAIFPSMode = mode;
    if (m_pHost)
    {
        if (mode == AI_FPS_MODE_30HZ)
        {
            m_pHost->SetFramePeriod(FRAME_PERIOD_30HZ_MS);
            m_pHost->SetDeviceFrameClass(FRAME_CLASS_30HZ);
        }
        else if (mode == AI_FPS_MODE_15HZ)
        {
            m_pHost->SetFramePeriod(FRAME_PERIOD_15HZ_MS);
            m_pHost->SetDeviceFrameClass(FRAME_CLASS_15HZ);
        }
    }
    // Frame counts held by the actors and the background follow the frame length.
    if (m_pActorsManager)
        m_pActorsManager->UpdateConstantWithAIFPSMode();
    if (m_pBackGround)
        m_pBackGround->SetAIFPSMode(mode);
}

int CAIManager::InitializeAIManagerByStep()
{
    // A second initialisation must not leak the first set of managers.
    ReleaseAIManager();
    // All five are made before any link is set, because they point at each other in both
    // directions.
    m_pGameObjectManager = new CGameObjectManager();
    m_pGameCamera = new CGameCamera();
    m_pBackGround = new CBackGround();
    m_pActorsManager = new CActorsManager();
    m_pCinematicManager = new CCinematicManager();
    // The background's level context; the engine parts come from the engine wrapper when it exists.
    m_pBackGround->m_pActorsManager = m_pActorsManager;
    m_pBackGround->m_pCamera = m_pGameCamera;
    m_pBackGround->m_pBackGround = m_pBackGround;
    m_pBackGround->m_pGameObjectManager = m_pGameObjectManager;
    m_pBackGround->m_pAIManager = this;
    if (irr::IrrlichtDevice* device = CIrrDevice::GetIrrlichtDevice())
    {
        m_pBackGround->m_pIrrDevice = device;
        m_pBackGround->m_pVideoDriver = device->getVideoDriver();
        m_pBackGround->m_pSceneManager = device->getSceneManager();
    }
    m_pGameCamera->m_pActorsManager = m_pActorsManager;
    m_pGameCamera->m_pBackGround = m_pBackGround;
    m_pGameCamera->m_pGameObjectManager = m_pGameObjectManager;
    m_pGameCamera->m_pAIManager = this;
    m_pGameCamera->m_pGame = CGame::GetGame();
    // Copied from the background, so the device block above must have run first; the actors
    // manager takes its engine parts the same way.
    m_pGameCamera->m_pIrrDevice = m_pBackGround->m_pIrrDevice;
    m_pGameCamera->m_pVideoDriver = m_pBackGround->m_pVideoDriver;
    m_pGameCamera->m_pSceneManager = m_pBackGround->m_pSceneManager;
    m_pActorsManager->m_pCamera = m_pGameCamera;
    m_pActorsManager->m_pBackGround = m_pBackGround;
    m_pActorsManager->m_pGameObjectManager = m_pGameObjectManager;
    m_pActorsManager->m_pAIManager = this;
    m_pActorsManager->m_pMyGame = CGame::GetGame();
    m_pActorsManager->m_pIrrDevice = m_pBackGround->m_pIrrDevice;
    m_pActorsManager->m_pVideoDriver = m_pBackGround->m_pVideoDriver;
    m_pActorsManager->m_pSceneManager = m_pBackGround->m_pSceneManager;
    m_pCinematicManager->m_pActorsManager = m_pActorsManager;
    m_pCinematicManager->m_pCamera = m_pGameCamera;
    m_pCinematicManager->m_pBackGround = m_pBackGround;
    m_pCinematicManager->m_pGameObjectManager = m_pGameObjectManager;
    m_pCinematicManager->m_pAIManager = this;
    m_pCinematicManager->m_pGame = CGame::GetGame();
    // Called once every link is in place, so that both initialisers can reach the other managers.
    m_pGameCamera->Initialize();
    m_pGameObjectManager->InitializeGameObjectManager(this, m_pCinematicManager);
    return 0;
}

void CAIManager::ReleaseAIManager()
{
    // The actors point into the level records and the collision world: they go first.
    delete m_pActorsManager;
    // Nulling lets this method run again, as when the destructor follows an earlier release. The
    // links between the managers are not cleared, so a manager's destructor must not follow one to
    // a manager already deleted.
    m_pActorsManager = nullptr;
    delete m_pBackGround;
    m_pBackGround = nullptr;
    delete m_pGameCamera;
    m_pGameCamera = nullptr;
    delete m_pGameObjectManager;
    m_pGameObjectManager = nullptr;
    delete m_pCinematicManager;
    m_pCinematicManager = nullptr;
}

int CAIManager::StartLoad(int stage, int entry)
{
    // The result is 0 whether or not there is a manager to take the request.
    if (m_pGameObjectManager)
        m_pGameObjectManager->StartLoad(stage, entry);
    return 0;
}

int CAIManager::UpdateLoadByStep()
{
    // Without a game-object manager there is nothing to load.
    return m_pGameObjectManager ? m_pGameObjectManager->UpdateLoadByStep() : 0;
}

// The camera comes after the objects and the background, so it works from their state of this same
// update. The actors manager is drawn in Render but gets no call here.
void CAIManager::Update(float ms)
{
    if (m_pCinematicManager)
        m_pCinematicManager->Update(ms);
    if (m_pGameObjectManager)
        m_pGameObjectManager->Update(ms);
    if (m_pBackGround)
        m_pBackGround->Update();
    if (m_pGameCamera)
        m_pGameCamera->UpdateCamera();
    if (m_pSpecialFXManager)
        m_pSpecialFXManager->Update();
}

void CAIManager::Render()
{
    if (m_pBackGround)
        m_pBackGround->Render();
    if (m_pGameObjectManager)
        m_pGameObjectManager->Render();
    if (m_pActorsManager)
        m_pActorsManager->Render();
}

void CAIManager::Release()
{
    // Actors first: they point into the collision world and the level records.
    if (m_pActorsManager)
        m_pActorsManager->ReleaseActors();
    // The camera follows the hero just released: a frame-mode change after play reads it for the far plane.
    if (m_pGameCamera)
        m_pGameCamera->SetTargetActor(nullptr);
    if (m_pBackGround)
        m_pBackGround->ReleaseBackGround();
    if (CGame* game = CGame::GetGame())
        game->ReleaseSFX();
    // ReleaseBackGround leaves the background object itself in place, so it can still be asked for
    // the scene manager.
    irr::scene::ISceneManager* scene = m_pBackGround ? m_pBackGround->m_pSceneManager : nullptr;
    // Comes last: removing the nodes drops the scene's references, which could destroy nodes that
    // the managers still pointed at had they not been released first.
    if (scene && scene->getRootSceneNode())
        scene->getRootSceneNode()->removeAll();
}
