// The ball of the basketball game: read from the finger at the throwing spot, thrown along a parabola aimed at the
// basket, bounced off the sloped board, the backboard and the rim, and counted when it drops through the rim. It also
// keeps the game's clock, level and score, and ends the game when the time runs out.
#pragma once

#include "game/input/CMouseEventManager.h"
#include "game/minigame/CMiniGame_Actor_Base.h"

class CMiniGame_Actor_Basket;
class CMiniGame_Base;
class CSfxTrailSceneNode;
class IActor_AI;
struct SSfx3DSprite;

enum BASKETBALL_STATE
{
    //! The time ran out at the final level.
    BASKETBALL_END_FINAL = 0,
    //! The time ran out at a lower level.
    BASKETBALL_END_EARLY = 1,
    //! Waiting at the throwing spot for a touch.
    BASKETBALL_READY = 2,
    BASKETBALL_FLYING = 3,
    //! Made ready again in the next frame.
    BASKETBALL_RESET = 5,
};

class CMiniGame_Actor_Ball : public CMiniGame_Actor_Base
{
public:
    static constexpr const char* MODEL_FILE = "Actors/ball.bdae";
    static constexpr const char* SHADOW_FILE = "Actors/shadow.bdae";
    static constexpr const char* FLASH_FILE = "Actors/ball_flash1.bdae";
    static constexpr const char* TRAIL_TEXTURE = "sfx/bule_trace.tga";
    static constexpr float GRAVITY = 0.00882f;
    //! Turns a millisecond while flying (pi / 100 radians).
    static constexpr float SPIN_SPEED = 0.0314159f;
    static constexpr int START_TIME_MS = 30000;
    static constexpr int POINTS_PER_BASKET = 10;
    //! The ball is made ready again once it drops below this height.
    static constexpr float RESET_HEIGHT = 120.0f;
    //! Sounds: any bounce, a throw, a basket.
    static constexpr int SOUND_BOUNCE = 276;
    static constexpr int SOUND_THROW = 286;
    static constexpr int SOUND_BASKET = 294;

    CMiniGame_Actor_Ball();
    ~CMiniGame_Actor_Ball() override;

    void UpdateRotateAndPosition() override;
    void Initialize() override;
    void Update(float dt) override;
    void Render() override {}

    void EnterBallState(BASKETBALL_STATE state);
    void UpdateBallState(float dt);
    //! Each true when the ball bounced off the sloped board, the backboard or the rim in this frame.
    bool ProcessCollide_DeclineFlat();
    bool ProcessCollide_Flat();
    bool ProcessCollide_Ring();
    void CheckWinScore();
    //! The level rule, run each time the ball is made ready.
    void UpdateGameLevel();
    void UpdateBallShadow();
    void UpdateSfxEffect();
    void UpdateFlyingEffect();
    void InitSfxEffect();
    void AddFlyingEffect();
    //! Where the ray through a screen pixel meets the plane through point with normal n; (0, 0, 0) when it runs
    //! along the plane.
    irr::core::vector3df GetIntersectByScreenPnt(int x, int y, const irr::core::vector3df& point,
                                                 const irr::core::vector3df& normal) const;
    //! The parabola's current velocity.
    irr::core::vector3df GetVelocity() const;
    //! Starts the flight again from a point along a velocity's direction at a speed.
    void RestartFlight(const irr::core::vector3df& from, const irr::core::vector3df& velocity, float speed);
    //! Plays the hit flash unless its last play still runs.
    void PlayHitFlash();
    bool IsEnded() const { return m_nBallState == BASKETBALL_END_FINAL || m_nBallState == BASKETBALL_END_EARLY; }

    int m_nTimeLeft = 0;
    int m_nLevel = 0;
    int m_nScore = 0;
    int m_nShownScore = 0;
    bool m_bCanScore = false;
    IActor_AI* m_pParabola = nullptr;
    IActor_AI* m_pSpin = nullptr;
    CMiniGame_Actor_Basket* m_pBasket = nullptr;
    //! The game the ball plays in (not owned): its session's report, awards and banner go through it.
    const CMiniGame_Base* m_pMiniGame = nullptr;
    BASKETBALL_STATE m_nBallState = BASKETBALL_READY;
    irr::scene::ISceneNode* m_pShadow = nullptr;
    SSfx3DSprite* m_pFlash1 = nullptr;
    int m_nStartX = 0;
    int m_nStartY = 0;
    bool m_bGrabbed = false;
    const void* m_pTouchId = nullptr;
    STouchEvent m_FlickStart{};
    STouchEvent m_LastEvent{};
    float m_fMaxSpeed = 0.0f;
    bool m_bFlicking = false;
    bool m_bShadowTilted = false;
    CSfxTrailSceneNode* m_pTrail = nullptr;

    //! How often the ball started its sounds: what a player hears, kept for checks.
    int m_nBounceSounds = 0;
    int m_nThrowSounds = 0;
    int m_nBasketSounds = 0;

private:
    //! The touch began inside the start area (layout units).
    bool StartedInStartArea() const;
    void PlaySound(int id, bool unlessPlaying);
};
