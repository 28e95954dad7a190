// Archery at a target sliding from side to side: a finger takes the bow string, pulls it back towards the camera
// (aim and strength) and lets go; the arrow flies a ballistic arc and scores by how near the centre it lands.
#pragma once

#include "game/minigame/CMiniGame_Actor_Base.h"
#include "game/minigame/CMiniGame_Base.h"

#include "engine/video/SMaterial.h"

class ASprite;
namespace irr::video
{
class ITexture;
}

enum MINIGAME_ARCHERY_STATE
{
    MINIGAME_ARCHERY_WAIT = 0,
    MINIGAME_ARCHERY_READY = 1,
    MINIGAME_ARCHERY_DRAWING = 2,
    MINIGAME_ARCHERY_RELEASED = 3,
    MINIGAME_ARCHERY_FLYING = 4,
    MINIGAME_ARCHERY_HIT = 5,
    MINIGAME_ARCHERY_LEVEL_CHANGE = 6,
};

class CMiniGame_Archery : public CMiniGame_Base
{
public:
    static constexpr int LEVEL_COUNT = 7;
    static constexpr int LEVEL_TARGET = 50;
    //! The bow's centre; the string is taken, drawn and released about it.
    static const irr::core::vector3df BOW_POS;
    //! Draw length of the string at rest and fully drawn; the spring back per frame after release.
    static constexpr float DRAW_MIN = 100.0f;
    static constexpr float DRAW_MAX = 400.0f;
    //! Touches at or above this screen row (pixels) belong to the display, not to the bow.
    static constexpr int TOUCH_MIN_Y = 200;
    //! How near (pixels, in x and in y) to the string's middle a touch takes it.
    static constexpr int GRAB_RADIUS = 19;
    //! Cut points of the aiming plane y = 300 count only behind the bow (on the camera's side of this z).
    static constexpr float AIM_MIN_Z = 1720.0f;
    static constexpr float TARGET_Y = 300.0f;
    static constexpr float TARGET_RANGE = 800.0f;
    //! Ring radii and their points; a hit needs the last radius.
    static const float RING_RADIUS[3];
    static const int RING_POINTS[3];
    static constexpr float LOOK_AHEAD = 400.0f;
    //! Where a hit leaves the arrow's nock behind the cut point (the tip 20 into the target).
    static constexpr float ARROW_BACK = 380.0f;
    static constexpr float GRAVITY = 5.0f;
    static constexpr float ROPE_HALF_WIDTH = 2.0f;
    static constexpr float ROPE_REPEAT = 40.0f;
    static constexpr int OVER_WAIT_FRAMES = 40;

    //! One row of the level table: the target's z, its sideways step a frame, and its time (set at level 0,
    //! added above it).
    struct SLevel
    {
        int TargetDepth;
        int TargetStep;
        int TimeMs;
    };
    static const SLevel LEVELS[LEVEL_COUNT];
    //! The time bonus of entering each level (what the level table adds), shown by the session's award.
    static const int g_AwardTime[LEVEL_COUNT];

    CMiniGame_Archery();
    ~CMiniGame_Archery() override;

    void UpdateLevel(float dt) override;
    void EnterLevel(int level) override;
    bool IsGameOver() override;
    MINIGAME_TYPE GetType() override { return MINIGAME_ARCHERY; }
    void Initialize() override;
    void Update(float dt) override;
    void Render() override;
    void Render2D() override;

    void SetState(int state, int points = 0);
    void UpdateTarget();
    void UpdateBow();
    void UpdateArrow();
    void DrawBowRope();
    void DrawRope(const irr::core::vector3df& p, const irr::core::vector3df& q);

    //! The points of a hit r from the target's centre: 20, 10 or 5, 0 for a miss.
    static int PointsForDistance(float r);
    //! The launch angle (radians) of a shot released at a tension.
    static float LaunchAngle(float tension);
    //! The bow clip for a draw length, 0..10.
    static int BowClipForDraw(float draw);

    int m_nStringScreenX = 0;
    int m_nStringScreenY = 0;
    irr::core::vector3df m_vStringMid;
    irr::core::vector3df m_vGrip;
    int m_nDrawFrames = 0;
    irr::video::SMaterial m_RopeMaterial;
    irr::video::ITexture* m_pRopeTexture = nullptr;
    irr::scene::ISceneNode* m_pStringEnd1 = nullptr;
    irr::scene::ISceneNode* m_pStringEnd2 = nullptr;
    float m_fStateTime = 0.0f;
    int m_bOver = 0;
    int m_nTargetDepth = 0;
    int m_nTargetStep = 0;
    float m_fTimeLeft = 0.0f;
    int m_nLevelTarget = LEVEL_TARGET;
    int m_nLevelScore = 0;
    float m_fSinceHit = 0.0f;
    int m_nTotalScore = 0;
    CMiniGame_Actor_Base m_HitFlash;
    irr::core::vector3df m_vArrowLast;
    irr::scene::ISceneNode* m_pArrowHead = nullptr;
    irr::core::vector3df m_vShotDir;
    float m_fRise = 0.0f;
    float m_fSpeed = 0.0f;
    const void* m_pTouchId = nullptr;
    float m_fDraw = DRAW_MIN;
    float m_fTension = 0.0f;
    irr::core::vector3df m_vNock;
    int m_bTargetLeft = 1;
    int m_bTargetMoves = 1;
    CMiniGame_Actor_Base m_Stage;
    irr::scene::ISceneNode* m_pShadow = nullptr;
    CMiniGame_Actor_Base m_Bow;
    CMiniGame_Actor_Base m_Target;
    CMiniGame_Actor_Base m_Arrow;
    int m_nState = MINIGAME_ARCHERY_WAIT;
    ASprite* m_pHintSprite = nullptr;
    ASprite* m_pHud1Sprite = nullptr;
    ASprite* m_pHud2Sprite = nullptr;
    int m_nOverWait = 0;

private:
    //! Applies a touch point (screen pixels) to the string: takes it near its middle, or moves the grip.
    void UseTouchPoint(int x, int y);
    //! Unit vector from the nock point to the bow's centre (zero when they meet).
    irr::core::vector3df DrawDirection() const;
    //! The nock point put back 100 from the bow's centre on its line.
    void RestNock();
    //! Shows or hides a node, if there is one.
    static void Show(irr::scene::ISceneNode* node, bool visible);
    void PlaySound(int id);
};
