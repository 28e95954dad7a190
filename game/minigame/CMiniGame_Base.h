// What the four carnival games share: their camera, the petal burst they own, the frame calls the mini-game session
// makes, and the factory that builds a game by its type.
#pragma once

#include "game/flow/CGameMiniGame.h"

#include "engine/core/vector3d.h"

class CAIManager;
class CGame;
class CSFX_PetalBombParticle;
class StringManager;
namespace irr
{
class IrrlichtDevice;
namespace scene
{
class ICameraSceneNode;
class ISceneManager;
} // namespace scene
namespace video
{
class IVideoDriver;
} // namespace video
} // namespace irr

class CMiniGame_Base
{
public:
    //! Game time before play may change anything: the session's count-down runs meanwhile.
    static constexpr float START_DELAY_MS = 3200.0f;
    //! The game's camera as every game starts with it.
    static constexpr float CAMERA_FOV = 0.785398f;
    static constexpr float CAMERA_NEAR = 10.0f;
    static constexpr float CAMERA_FAR = 60000.0f;
    //! The end message: time out at the final level, or earlier.
    static constexpr int STRING_END_FINAL = 1150;
    static constexpr int STRING_END_EARLY = 1041;

    //! Builds and initialises the game of a type (0 cowboy, 1 archery, 2 basketball, 3 dancing); null for any
    //! other type. The caller owns the game.
    static CMiniGame_Base* CreateMiniGame(MINIGAME_TYPE type);

    CMiniGame_Base();
    CMiniGame_Base(const CMiniGame_Base&) = delete;
    CMiniGame_Base& operator=(const CMiniGame_Base&) = delete;

    virtual void UpdateLevel(float) {}
    virtual void EnterLevel(int level) { m_nLevel = level; }
    //! Removes the camera and makes the one active at construction active again; stops and frees the petal burst.
    virtual ~CMiniGame_Base();
    //! Polled every frame, also while paused and after it first answered true: once true it must stay true.
    virtual bool IsGameOver() { return false; }
    virtual MINIGAME_TYPE GetType() = 0;
    //! Each game calls it after building its models: optimises the scene under the root and loads the petal burst.
    virtual void Initialize();
    virtual void Update(float dt) { m_fElapsed += dt; }
    virtual void Render() = 0;
    virtual void Render2D() {}
    virtual void RenderSFX() {}
    //! Never called by the session.
    virtual void Render3D() {}

    void SetupCamera(const irr::core::vector3df& position, const irr::core::vector3df& target,
                     const irr::core::vector3df& up);

    //! Whether the count-down is over: the first state change of play happens in the first Update after that.
    bool IsPlayStarted() const { return m_fElapsed > START_DELAY_MS; }

    // The session's side of a game. Every call below does nothing when no mini-game session runs; the game
    // plays on without it.
    //! The running mini-game session, or null.
    CGameMiniGame* GetSession() const;
    //! Started from a stage of the story (no time bonus, no level-up banner, no level caption).
    bool IsStoryRun() const;
    //! Hands the result (level reached from 0, level count, score) to the session.
    void ReportResult(int level, int levelCount, int score) const;
    void StartLevelUpBanner() const;
    //! The time award rising from the layout point (x, y).
    void StartTimeAward(int x, int y, int seconds) const;
    void StartScoreAward(int x, int y, int points) const;
    //! Archery, basketball and dancing have their own clock: the session's overall limit goes.
    void SwitchOffSessionTimeLimit() const;

    int m_nLevel = 0;
    float m_fElapsed = 0.0f;
    irr::scene::ICameraSceneNode* m_pCamera = nullptr;
    irr::scene::ICameraSceneNode* m_pOldCamera = nullptr;
    CAIManager* m_pAIManager = nullptr;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ISceneManager* m_pSceneMgr = nullptr;
    irr::IrrlichtDevice* m_pDevice = nullptr;
    CGame* m_pGame = nullptr;
    StringManager* m_pStringMgr = nullptr;
    CSFX_PetalBombParticle* m_pPetalBomb = nullptr;
};
