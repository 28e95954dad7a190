// The broom witch: her state machine over the patrol, chase and die tactics, the clip mapping, the apples, her box
// and checkpoint record.
#include "game/enemies/CEnemy_WitchBesom.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticChase.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/tables/WitchBesomAttack.h"
#include "game/flow/CGame.h"
#include "game/props/CActor_Bonus.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>


using irr::core::vector3df;

namespace
{
// Both the set-up and the restore from a checkpoint build this body, so a change here reaches a
// restored witch too.
constexpr SEnemyBody WITCH_BESOM_BODY{200.0f, 400.0f, 200.0f};

// Tactic set-ups: speeds in hundredths (units and degrees per ms).
constexpr float PATROL_WALK_SPEED = 50.0f;
constexpr float PATROL_TURN_SPEED = 5.0f;
constexpr float CHASE_RUN_SPEED = 150.0f;
constexpr float CHASE_TURN_SPEED = 50.0f;
constexpr float CHASE_REACH = 1500.0f;
constexpr float CHASE_GIVE_UP = 150000.0f;
constexpr float DIE_FLY_HUNDREDS = 10.0f;
constexpr int DIE_KIND_FLUNG = 3;

// Her own clips.
constexpr int BESOM_CLIP_TURN_BACK = 9;
constexpr int BESOM_CLIP_TURN_OVER = 8;
constexpr int BESOM_CLIP_THROW = 4;
constexpr int BESOM_CLIP_HURT = 10;
constexpr int BESOM_CLIP_HURT_FLYING = 11;

//! The clip a tactic's animation sub-index plays, or -1.
int MapTacticClip(int type, int sub, bool turnFlag)
{
    // The turn flag matters to the patrol alone: with it set she patrols on clips 2 and 3, the
    // pair the chase uses, and without it on 0 and 7. Sub 2 then gives clip 2 or 0, sub 3 gives 3
    // or 7. Sub 4 is known to the chase but gives -1 on patrol.
    switch (type)
    {
    case EAAI_TACTIC_PATROL:
        if (sub == 0 || sub == 2)
            return turnFlag ? 2 : 0;
        if (sub == 1 || sub == 3)
            return turnFlag ? 3 : 7;
        return -1;
    case EAAI_TACTIC_CHASE:
        if (sub == 0 || sub == 2)
            return 2;
        if (sub == 1 || sub == 3 || sub == 4)
            return 3;
        return -1;
    case EAAI_TACTIC_DIE:
    {
        static const int DIE_CLIPS[] = {0, 6, 6, 15, 12, 12, 14};
        // sub indexes the seven entries directly, so the range test has to grow with the table:
        // sub 3 gives clip 15, sub 7 gives -1.
        return sub >= 0 && sub <= 6 ? DIE_CLIPS[sub] : -1;
    }
    default:
        return -1;
    }
}
} // namespace

// The three tactics are made once and owned until the destructor; entering a state sets the
// matching one up afresh with Initialize instead of making a new one.
CEnemy_WitchBesom::CEnemy_WitchBesom()
    : m_pPatrolAI(IActor_AI::CreateActorAI(EAAI_TACTIC_PATROL, nullptr)),
      m_pChaseAI(IActor_AI::CreateActorAI(EAAI_TACTIC_CHASE, nullptr)),
      m_pDieAI(IActor_AI::CreateActorAI(EAAI_TACTIC_DIE, nullptr))
{
    m_bKeepsRecord = true;
    m_bRecordKeepsActive = true;
    // Her record keeps where she is at the save, not where she was set up.
    m_bRecordWhereStanding = true;
}

CEnemy_WitchBesom::~CEnemy_WitchBesom()
{
    delete m_pPatrolAI;
    delete m_pChaseAI;
    delete m_pDieAI;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CEnemy_WitchBesom::Init()
{
    if (LoadEnemyScene(SCENE_FILE))
        LoadShadow();
}

void CEnemy_WitchBesom::InitEx()
{
    AddBodyGeom(WITCH_BESOM_BODY);
}

void CEnemy_WitchBesom::InitForTemp()
{
    Init();
    InitEx();
    // A model asked for and missing keeps her out of play.
    const bool missing = m_pSceneManager && !m_pSceneNode;
    // Without a scene manager no model can be asked for, and that does not count as missing: she
    // stays active with a null node.
    SetActive(!missing);
    SetVisiable(!missing);
}

// The timer starts full, so the first frame in reach already brings a throw: with a limit of 2000
// a frame of 33 ms takes it to 2033, past the limit. Later throws start from 0 and wait the whole
// time. m_nChaseTime must be set before this runs.
void CEnemy_WitchBesom::ResetChaseClock()
{
    // Outside data: the product is clamped before it becomes an int.
    m_nChaseLimit = m_nChaseTimer = AIMath::TruncToInt(static_cast<float>(m_nChaseTime) * FRAME_DIVISOR);
}

void CEnemy_WitchBesom::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
    m_bRestartPatrol = true;
    m_nPatrolMode = PROPERTY_GET(6);
    m_nPatrolParam = PROPERTY_GET(7);
    m_nChaseParam = PROPERTY_GET(8);
    m_nChaseTime = PROPERTY_GET(9);
    // Mode 2 starts her with the flag set, so her first patrol is on the chase's clips and
    // noticing the hero leads straight into the chase.
    m_bTurnFlag = m_nPatrolMode == 2;
    m_vHomePos = m_vPos;
    ResetChaseClock();
    EnterState(STATE_START);
}

void CEnemy_WitchBesom::InitForCreate(vector3df position)
{
    CActor_Enemy::InitForCreate(position);
    // No state is entered here: m_eState begins as STATE_START, which UpdateState turns into a
    // patrol.
    m_vHomePos = position;
    m_bRestartPatrol = true;
}

void CEnemy_WitchBesom::InitForCreate(int patrolParam, int chaseParam, int chaseTime, vector3df& position)
{
    m_bSummoned = true;
    m_nPatrolParam = patrolParam;
    m_nChaseParam = chaseParam;
    m_nChaseTime = chaseTime;
    m_bRestartPatrol = true;
    m_vPos = m_vPrevPos = m_vHomePos = position;
    m_nPatrolMode = 0;
    // Property 0 holds her hit points, 11 the scatter of her apples and 10 how many a throw makes:
    // 40 gives a spread of 40 × 50 = 2000, for two apples.
    PROPERTY_SET(0, 49);
    PROPERTY_SET(11, 40);
    PROPERTY_SET(10, 2);
    ResetChaseClock();
    EnterState(STATE_START);
}

// --- clips ---------------------------------------------------------------------------------------------------------

void CEnemy_WitchBesom::SetCurrentAnimation(int id, bool loop)
{
    PlayTacticAnimation(id, loop);
}

int CEnemy_WitchBesom::TacticClip(int type, int sub) const
{
    return MapTacticClip(type, sub, m_bTurnFlag);
}

// --- states --------------------------------------------------------------------------------------------------------

CActorBase* CEnemy_WitchBesom::Hero() const
{
    // The result is null when the stage has no hero and no target was taken before, so callers
    // have to test it.
    CActorBase* hero = GetStageHero();
    return hero ? hero : m_pTarget;
}

void CEnemy_WitchBesom::EnterState(ACTOR_STATE state, void* param)
{
    // The state changes before its set-up runs, so code called from below sees the new one. param
    // is read for STATE_HURT alone, as an int; STATE_DIE is handed the hit and does not look at
    // it.
    m_eState = state;
    switch (state)
    {
    case STATE_TURN_BACK:
    case STATE_STOP:
        // The base class is named outright because her own override would take 9 for a tactic's
        // animation id and send it through the clip mapping.
        CActorBase::SetCurrentAnimation(BESOM_CLIP_TURN_BACK, false);
        break;
    case STATE_TURN_OVER:
    case STATE_TURN_TO_CHASE:
        CActorBase::SetCurrentAnimation(BESOM_CLIP_TURN_OVER, false);
        break;
    case STATE_PATROL:
    {
        SAITacticPatrolParam p;
        p.vStart = m_vPos;
        p.vHome = m_vHomePos;
        p.nPatrolKind = 2;
        // The first patrol after a set-up or a restore takes its kind from the mode: 1 and 2 give
        // kind 1, other modes kind 0. The flag is used up here, and later returns to the patrol
        // use kind 2.
        if (m_bRestartPatrol)
        {
            p.nPatrolKind = m_nPatrolMode == 1 || m_nPatrolMode == 2 ? 1 : 0;
            m_bRestartPatrol = false;
        }
        p.nStartFacing = m_nAngleY;
        p.fRadius = static_cast<float>(m_nPatrolParam);
        p.fWalkSpeed = PATROL_WALK_SPEED;
        p.fTurnSpeed = PATROL_TURN_SPEED;
        p.pOwner = this;
        p.pTarget = Hero();
        p.fNoticeDistance = m_bSummoned ? SUMMONED_NOTICE_DISTANCE : NOTICE_DISTANCE;
        m_pPatrolAI->Initialize(&p);
        break;
    }
    case STATE_CHASE:
    {
        StartChase(m_pChaseAI, Hero(), m_vHomePos, static_cast<float>(m_nChaseParam), CHASE_RUN_SPEED,
                   CHASE_TURN_SPEED, CHASE_REACH, CHASE_GIVE_UP);
        break;
    }
    case STATE_THROW:
        // The clip starts here, but the apples leave later, when UpdateState sees it reach
        // THROW_RELEASE_MS.
        CActorBase::SetCurrentAnimation(BESOM_CLIP_THROW, false);
        PlaySoundInRange(SOUND_THROW, -1.0f, false);
        break;
    case STATE_HURT:
    {
        const bool flying = param && *static_cast<const int*>(param) == 2;
        CActorBase::SetCurrentAnimation(flying ? BESOM_CLIP_HURT_FLYING : BESOM_CLIP_HURT, false);
        PlaySoundInRange(SOUND_INJURE, -1.0f, false);
        break;
    }
    case STATE_DIE:
    {
        SAITacticDieParam p;
        p.vPos = m_vPos;
        const CActorBase* hero = Hero();
        // She flies away from the hero, height included: with her at (300, 0, 400) and him at the
        // origin the direction is (0.6, 0, 0.8). On the same spot, or without a hero, it is zero.
        p.vFlyDirection = hero ? AIMath::NormalizedUnlessZero(m_vPos - hero->m_vPos) : vector3df();
        p.fFlyDistance = DIE_FLY_HUNDREDS;
        p.nDeathKind = DIE_KIND_FLUNG;
        p.bBlink = 1;
        p.pOwner = this;
        p.bPrepare = 1;
        m_pDieAI->Initialize(&p);
        PlaySoundInRange(SOUND_INJURE, -1.0f, false);
        if (m_bSummoned)
        {
            LeaveFinalBossSlots();
            CActor_Bonus::CreateAwardBouns(CGame::GetGame(), 1, 1, m_vPos, vector3df(0.0f, 0.0f, -1.0f), 0,
                                           m_pAIManager);
        }
        break;
    }
    case STATE_GONE:
        // UpdateState has no case for this state and IsAttackAble refuses hits in it, so the count
        // is made once.
        GoneCounted();
        break;
    default:
        break;
    }
}

void CEnemy_WitchBesom::UpdateState()
{
    // The tactics and the throw clock run on whole milliseconds, 16.7 becoming 16. A state entered
    // during the switch takes its first step on the next update.
    const int ms = AIMath::TruncToInt(m_fFrameTime);
    switch (m_eState)
    {
    case STATE_START:
        EnterState(STATE_PATROL);
        break;
    case STATE_TURN_BACK:
    case STATE_TURN_OVER:
        if (IsAnimationEnd())
            EnterState(STATE_PATROL);
        break;
    case STATE_PATROL:
    {
        m_pPatrolAI->Update(ms);
        SAITacticState out;
        m_pPatrolAI->GetAIStateData(&out);
        m_vPos = out.vPos;
        m_nAngleY = out.nFacing;
        // Noticing the hero goes before being bored. With the flag set she is already on the
        // chase's clips and chases at once; otherwise the turn-over clip comes first.
        if (out.bNotice)
            EnterState(m_bTurnFlag ? STATE_CHASE : STATE_TURN_TO_CHASE);
        else if (out.bBored)
        {
            // The choice must read the flag before it flips. Unset, she turns over and then
            // patrols on clips 2 and 3; the next time she turns back and returns to 0 and 7.
            EnterState(m_bTurnFlag ? STATE_TURN_BACK : STATE_TURN_OVER);
            m_bTurnFlag = !m_bTurnFlag;
        }
        break;
    }
    case STATE_TURN_TO_CHASE:
    case STATE_HURT:
        // Both lead to the chase, so a witch hit on patrol goes after the hero even if she had not
        // noticed him.
        if (IsAnimationEnd())
            EnterState(STATE_CHASE);
        break;
    case STATE_CHASE:
    {
        SAITacticChaseState out;
        FollowChase(m_pChaseAI, ms, out);
        if (out.bFinished)
        {
            // Emptying the timer makes the next chase wait the full time before a throw.
            m_nChaseTimer = 0;
            EnterState(STATE_STOP);
        }
        else if (out.bInRange)
        {
            // Time out of reach is not counted, but it does not reset the timer either.
            AIMath::AddMs(m_nChaseTimer, ms);
            if (m_nChaseTimer > m_nChaseLimit)
            {
                m_nChaseTimer = 0;
                EnterState(STATE_THROW);
            }
        }
        break;
    }
    case STATE_STOP:
        EnterState(STATE_PATROL);
        break;
    case STATE_THROW:
        // ThrowApples aims at m_pTarget, so the hero is looked up first. A hit before this moment
        // moves her to STATE_HURT and no apples leave.
        if (IsCurrentAnimPlayToTime(THROW_RELEASE_MS))
        {
            m_pTarget = Hero();
            ThrowApples();
        }
        if (IsAnimationEnd())
            EnterState(STATE_CHASE);
        break;
    case STATE_DIE:
    {
        m_pDieAI->Update(ms);
        SAITacticDieState out;
        m_pDieAI->GetAIStateData(&out);
        m_vPos = out.vPos;
        if (out.bFinished)
            EnterState(STATE_GONE);
        break;
    }
    default:
        break;
    }
}

void CEnemy_WitchBesom::ThrowApples()
{
    // Where the hand is in this frame; without a box (no timeline) the apples start at her.
    const irr::core::aabbox3df* box = GetAttackBox();
    const vector3df from = box ? box->getCenter() : m_vPos;
    // Without a target the apples are aimed at her own position.
    const vector3df to = m_pTarget ? m_pTarget->m_vPos : m_vPos;
    const int count = PROPERTY_GET(10);
    // Outside data: the product is clamped before it becomes an int, and a negative spread scatters nothing.
    const int spread = std::max(0, AIMath::TruncToInt(static_cast<float>(PROPERTY_GET(11)) * 50.0f));
    for (int i = 0; i < count; ++i)
    {
        // One random number serves all three scatter values: r = 1000 gives 1000, 333 and 1000,
        // the middle one by whole division.
        const int r = CRandom::Random(0, spread);
        const float block[9] = {from.X,
                                from.Y,
                                from.Z,
                                to.X,
                                to.Y,
                                to.Z,
                                static_cast<float>(r),
                                static_cast<float>(r / 3),
                                static_cast<float>(r)};
        // A manager with every slot taken makes nothing: the rest of the throw would fare no better.
        if (!CreateCaster(APPLE_SPAWN_ID, const_cast<float*>(block)))
            break;
    }
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CEnemy_WitchBesom::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    // BeAttacked does not test the state itself, so this is what keeps a second hit from
    // restarting the hurt clip or the death and its award.
    return m_eState != STATE_HURT && m_eState != STATE_DIE && m_eState != STATE_GONE;
}

// Returns 0 when the hit kills her and 1 when she lives, a null hit included.
int CEnemy_WitchBesom::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // The wide type keeps the subtraction from overflowing on extreme damage. From 49 points, 48
    // damage leaves 1 and hurts her, 49 leaves 0 and kills her.
    const long long left = static_cast<long long>(PROPERTY_GET(0)) - hit->Damage;
    if (left < 1)
    {
        PROPERTY_SET(0, 0);
        EnterState(STATE_DIE, hit);
        AddAttackEffect();
        AddAwardBouns();
        return 0;
    }
    PROPERTY_SET(0, static_cast<int>(left));
    // This has to be read before EnterState overwrites m_eState; 2 picks the flying hurt clip.
    int kind = m_eState == STATE_TURN_TO_CHASE || m_eState == STATE_CHASE || m_eState == STATE_STOP ? 2 : 1;
    EnterState(STATE_HURT, &kind);
    AddAttackEffect();
    return 1;
}

irr::core::aabbox3df* CEnemy_WitchBesom::GetAttackBox()
{
    return GetTableAttackBox(WitchBesomAttackTable());
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CEnemy_WitchBesom::Update()
{
    if (m_bInCinematic)
    {
        // The state machine stands still during a cinematic, so its timers and tactics resume
        // where they were.
        UpdateCinematic();
        UpdateRotateAndPosition();
        if (m_pShadowNode)
            m_pShadowNode->setVisible(false);
        return;
    }
    // The death's blink hides her every other switch: she keeps updating through it, or a placed witch would
    // stop hidden halfway and never count.
    if (m_bTempActor || m_bVisible || m_eState == STATE_DIE)
    {
        CActorBase::Update();
        // The states move her first, so the placement below puts the model and the body where she
        // is in this frame.
        UpdateState();
        UpdateRotateAndPosition();
    }
    UpdateForCameraClip();
}

void CEnemy_WitchBesom::UpdateForCameraClip()
{
    if (m_eState != STATE_DIE)
        CActorBase::UpdateForCameraClip();
}

void CEnemy_WitchBesom::MoveEnemy()
{
    // The stored velocity is unscaled; the frame's time factor is applied to the step alone.
    m_vMoveVelocity = CVectorHelper::Vec3FromDegreeAndLen(static_cast<float>(m_nMoveSpeed), m_nAngleY);
    StepFreely(m_vPos + m_vMoveVelocity * GetCurFrameUseTimeScaleFactor());
}

void CEnemy_WitchBesom::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    if (m_eState == STATE_DIE)
        UpdateShadowInDie();
    PlaceBodyAndGeom(true);
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CEnemy_WitchBesom::Load(void* buffer, int* size)
{
    // A record that cannot be restored leaves the fields below as they were.
    if (!RestoreFromRecord(buffer, size, WITCH_BESOM_BODY))
        return;
    // The record holds where she stood at the save, so that spot becomes her new home.
    m_vHomePos = m_vPos;
    m_bRestartPatrol = true;
    m_bTurnFlag = m_nPatrolMode == 2;
    ResetChaseClock();
    EnterState(STATE_START);
}
