// The chain witch (level type and spawn id 104): patrols in the air and throws a shackle on a chain at the hero; a
// caught hero is held, burnt along the chain and let go; a hero who breaks free whirls her around himself until she
// is flung away. Her own state machine and eight motion and tactic components move her; no behaviour object.
#pragma once

#include "game/enemies/CActor_Enemy.h"

#include "engine/core/quaternion.h"

class CActor_Hero;
class CObjectChain;
class CObjectDynamicChain;
class CSfxTrailSceneNode;
class IActor_AI;
struct SSfx3DSprite;

class CEnemy_WitchChain : public CActor_Enemy
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_PATROL = 1,
        STATE_AIM = 2,
        STATE_THROW = 3,
        STATE_HOLD = 4,
        STATE_FIRE = 5,
        STATE_PULL = 6,
        STATE_WHIRL = 7,
        STATE_WHIRL_LET_GO = 8,
        //! The body attack after dragging a held hero back: never reached (the burn lets him go first).
        STATE_BODY_ATTACK = 9,
        STATE_HURT = 10,
        STATE_DIE = 11,
        STATE_FLUNG = 12,
        STATE_BLINK = 13,
        STATE_GONE = 14,
    };

    static constexpr const char* SCENE_FILE = "Actors/shackleswitch_anim.bdae";
    static constexpr const char* SHACKLES_FILE = "Actors/shackles.bdae";
    static constexpr const char* FIRE_FILE = "Actors/skeleton_fire.bdae";
    static constexpr const char* CHAIN_TEXTURE = "Actors/chains_mine.tga";
    static constexpr const char* TRAIL_TEXTURE = "sfx/reds_trace.tga";
    static constexpr int SAVE_SIZE = RECORD_SIZE;
    static constexpr int BIND_LIMIT_MS = 1500;
    static constexpr float FIRE_MS = 300.0f;
    static constexpr float CATCH_DISTANCE = 120.0f;
    static constexpr float PULL_DOT_LIMIT = 0.89f;
    static constexpr float WHIRL_RADIUS = 1000.0f;
    static constexpr float WHIRL_HIT_HALF = 200.0f;
    static constexpr int BLINK_TOGGLE_MS = 501;
    static constexpr int BLINK_TOGGLES = 10;
    static constexpr float FLUNG_GRAVITY = 0.00098f;
    static constexpr int SOUND_THROW = 436;
    static constexpr int SOUND_FIRE = 401;
    static constexpr int SOUND_TURN = 440;
    static constexpr int SOUND_HURT = 384;
    static constexpr int SPAWN_CHAIN_WEAPON = 213;

    CEnemy_WitchChain();
    ~CEnemy_WitchChain() override;

    // CActorBase and CActor_Enemy.
    bool PutOnGround() override;
    void Load(void* buffer, int* size) override;
    irr::core::aabbox3df* GetAttackBox() override;
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void Render() override;
    void Update() override;
    void UpdateRotateAndPosition() override;
    //! The components' clip requests (type x 1000 + their state) mapped onto her clips.
    void SetCurrentAnimation(int id, bool loop) override;
    int TacticClip(int type, int sub) const override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    void Initialize() override;
    void InitForTemp() override;
    int CheckAttackTo(CActorBase* target) override;
    void Init() override;
    void InitEx() override;
    void UpdateForCameraClip() override;

    //! Enters a state; the hero drives 7 (whirled: param points to an int 0), 8 (let go) and 0 (he died bound).
    //! State 12 reads param as the flight direction (a vector3df), else straight up.
    void EnterState(int state, void* param = nullptr);
    void UpdateState();
    //! Catches the hero with the flying chain's last stretch.
    void UpdateAttackAim();
    //! Every actor within 200 of her takes a type-16 hit of 100.
    void CheckAttackForAllActor();
    void RenderChain();
    //! A summoned witch leaves the chain weapon behind (while her boss is there).
    void ProcessDieed();
    //! A spawner's release: her home is where she is let go, not the world's origin.
    void InitForCreate(irr::core::vector3df position) override;
    //! Placed by the final boss: patrol radius, the point; a and b are not read.
    void InitForCreate(int patrolParam, int a, int b, irr::core::vector3df& position);

    //! The absolute position of her hand node (her own position without it).
    irr::core::vector3df HandPosition() const;
    //! The hero's right-hand node (his position without it).
    static irr::core::vector3df HeroHandPosition(const CActorBase* hero);
    //! Whether the point p lies within CATCH_DISTANCE of the line through a and b (the point a without a direction).
    static bool IsNearChainLine(const irr::core::vector3df& a, const irr::core::vector3df& b,
                                const irr::core::vector3df& p);
    //! The shortest turn carrying (0, 0, 1) onto dir; a half turn about the y axis for the opposite direction.
    static irr::core::quaternion TurnFromForward(const irr::core::vector3df& dir);

    int m_eState = STATE_START;
    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pSwingAI = nullptr;
    IActor_AI* m_pLiftAI = nullptr;
    IActor_AI* m_pRadiusAI = nullptr;
    IActor_AI* m_pDieAI = nullptr;
    IActor_AI* m_pFlungAI = nullptr;
    IActor_AI* m_pThrowAI = nullptr;
    IActor_AI* m_pPullAI = nullptr;
    CObjectChain* m_pChain = nullptr;
    CObjectDynamicChain* m_pFlyChain = nullptr;
    CSfxTrailSceneNode* m_pTrailNode = nullptr;
    int m_nChainTime = 0;
    float m_fSwingRadiusAdd = 0.0f;
    int m_nSwingRadiusTarget = 0;
    bool m_bSwung = false;
    irr::core::vector3df m_vSwingStart;
    int m_nSwingTurns = 0;
    irr::core::vector3df m_vHand;
    irr::core::vector3df m_vChainTarget;
    irr::core::vector3df m_vPrevTip;
    irr::core::vector3df m_vTip;
    irr::core::vector3df m_vPrevHand;
    CActorBase* m_pCaught = nullptr;
    int m_nPatrolParam = 0;
    irr::core::vector3df m_vHomePos;
    SSfx3DSprite* m_pShackles = nullptr;
    int m_nBindTime = 0;
    int m_nBindLimit = BIND_LIMIT_MS;
    SSfx3DSprite* m_pFire = nullptr;
    irr::core::vector3df m_vFireFrom;
    irr::core::vector3df m_vFireTo;
    float m_fFireProgress = 0.0f;
    irr::core::quaternion m_qSwingRotation{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_bSummoned = false;
    int m_nBlinkTime = 0;
    int m_nBlinkCount = 0;
    bool m_bBlinkShow = true;
    //! The height her flight off began at.
    float m_fFlungFromY = 0.0f;

private:
    //! The stage's hero as the hero class, or null.
    CActor_Hero* StageHero() const;
    void UpdateThrow();
    void UpdateWhirl();
    void UpdateFlung();
    void UpdateBlinkState();
    //! The straight chain from a to b.
    void DrawChain(const irr::core::vector3df& a, const irr::core::vector3df& b);
    void PlaceShackles(const irr::core::vector3df& at, bool turn);
    void ShowShackles(bool show);
    //! The ground under her from 1000 above; false when there is none.
    bool GroundBelow(float& y);
    int FrameMs() const;
};
