// The flying witch: her state rows over the straight flight, the way-point trace, the sway and the death motion; her
// casts; hits, clips and the checkpoint record.
#include "game/bosses/CBoss_WitchFly.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/actors/ai/CActor_AIRandMove.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/bosses/projectiles/CActor_EleNet.h"
#include "game/bosses/projectiles/CActor_WeaponGuitarSound.h"
#include "game/common/CRandom.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/sfx/CSfxHitChipParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using irr::core::vector3df;

namespace
{

// The rows bind each state to its clip, sound and handlers; EnterState runs the entry handler
// through the skeleton and UpdateState runs the step. She waits until the script activates her,
// flies straight to her way point, then patrols and casts until her chain of way points ends and
// she leaves upward. A blow diverts her to the hurt state or, when it is the last, to the fling
// that ends in STATE_GONE. Four motion objects compute her places, and the step handlers copy the
// results into m_vPos. Init must run before any flight, because it sets the speed, start, target
// and variant they use.
constexpr SEnemyBody WITCH_FLY_BODY{200.0f, 400.0f, 200.0f, 4};
constexpr float DEATH_FLY_HUNDREDS = 10.0f;
constexpr int DEATH_KIND_FLUNG = 3;
constexpr int TRACE_STRAIGHT_LEGS = 2;
constexpr float LAVA_SIDE_TURN = 0.78539816f;  // 45 degrees
constexpr float FIRST_CONE_TURN = -0.628318f;  // 36 degrees, +z toward -x
constexpr float CONE_EDGE_TURN = -0.523598f;   // 30 degrees further the same way
constexpr float WAVE_STEP_TURN = 0.52359878f;  // 30 degrees a wave about the cone's axis

void LogWitch(const char* line)
{
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

//! A block for CreateCaster: floats, with the words that hold int32 values as they stand.
void PutWhole(float* block, int word, int value)
{
    int32_t v = value;
    // Copying the bytes keeps the integer's bits. A plain assignment would store 1 as 1.0f, whose
    // bits read back as the integer 1065353216.
    std::memcpy(block + word, &v, sizeof v);
}

// A vector takes three words in a row, so vectors at 0, 3 and 6 leave word 9 as the next one free.
void PutVector(float* block, int word, const vector3df& v)
{
    block[word] = v.X;
    block[word + 1] = v.Y;
    block[word + 2] = v.Z;
}

const vector3df UP(0.0f, 1.0f, 0.0f);

} // namespace

// A clip or sound of -1 means that the row names none. STATE_GONE has no step, so nothing leads
// out of it from within; only an outside call such as Load does.
const SBossStateRow WITCH_FLY_ROWS[] = {
    {CBoss_WitchFly::STATE_WAIT, -1, false, -1, {-1, -1}, 0, false, nullptr,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, StepWait)},
    {CBoss_WitchFly::STATE_FLY_TO, CBoss_WitchFly::CLIP_FLY, true, -1, {-1, -1}, 0, false,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterFlyTo), ACTOR_STATE_HANDLER(CBoss_WitchFly, StepFlyTo)},
    {CBoss_WitchFly::STATE_FLY_AWAY, CBoss_WitchFly::CLIP_FLY, true, -1, {-1, -1}, 0, false,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterFlyAway), ACTOR_STATE_HANDLER(CBoss_WitchFly, StepFlyAway)},
    {CBoss_WitchFly::STATE_PATROL, CBoss_WitchFly::CLIP_FLY, true, -1, {-1, -1}, 0, false,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterPatrol), ACTOR_STATE_HANDLER(CBoss_WitchFly, StepPatrol)},
    // The cast's clip is the variant's: its entry plays it.
    {CBoss_WitchFly::STATE_CAST, -1, false, CBoss_WitchFly::SOUND_CAST, {-1, -1}, 0, false,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterCast), ACTOR_STATE_HANDLER(CBoss_WitchFly, StepCast)},
    {CBoss_WitchFly::STATE_HURT, CBoss_WitchFly::CLIP_HURT, false, CBoss_WitchFly::SOUND_INJURE, {-1, -1}, 0, false,
     nullptr, ACTOR_STATE_HANDLER(CBoss_WitchFly, StepHurt)},
    // The death motion chooses the clips of the fall.
    {CBoss_WitchFly::STATE_FLUNG, -1, false, CBoss_WitchFly::SOUND_INJURE, {-1, -1}, 0, false,
     ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterFlung), ACTOR_STATE_HANDLER(CBoss_WitchFly, StepFlung)},
    {CBoss_WitchFly::STATE_GONE, -1, false, -1, {-1, -1}, 0, false, ACTOR_STATE_HANDLER(CBoss_WitchFly, EnterGone),
     nullptr},
};

// The four motions belong to the witch and are deleted in her destructor. The trace is kept under
// its own type because its node count is read directly.
CBoss_WitchFly::CBoss_WitchFly()
    : m_Skeleton(this),
      m_pStraight(IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr)),
      m_pTrace(static_cast<CActor_AIDecidedTraceMove*>(IActor_AI::CreateActorAI(EAAI_DECIDED_TRACE_MOVE, nullptr))),
      m_pSway(IActor_AI::CreateActorAI(EAAI_RAND_MOVE, nullptr)),
      m_pDeath(IActor_AI::CreateActorAI(EAAI_TACTIC_DIE, nullptr))
{
    m_Skeleton.SetStates(WITCH_FLY_ROWS, static_cast<int>(sizeof WITCH_FLY_ROWS / sizeof WITCH_FLY_ROWS[0]),
                         STATE_HURT);
    // The skeleton has to play clips through PlayOwnClip: during play the overridden
    // SetCurrentAnimation drops ids that do not belong to the death motion.
    m_Skeleton.SetClipPlayer(static_cast<CBossSkeleton::ClipPlayer>(&CBoss_WitchFly::PlayOwnClip));
}

CBoss_WitchFly::~CBoss_WitchFly()
{
    delete m_pStraight;
    delete m_pTrace;
    delete m_pSway;
    delete m_pDeath;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CBoss_WitchFly::Initialize()
{
    // The order matters: Init reads the properties and the starting place, InitEx puts the body
    // there, and the first state is entered once both are ready.
    CActor_Enemy::Initialize();
    Init();
    InitEx();
    EnterState(STATE_WAIT);
}

void CBoss_WitchFly::Init()
{
    if (LoadEnemyScene(SCENE_FILE) && m_pSceneNode)
        m_pSceneNode->setScale(vector3df(SCENE_SCALE, SCENE_SCALE, SCENE_SCALE));
    m_fSpeed = static_cast<float>(PROPERTY_GET(6)) / FRAME_DIVISOR;
    if (!(m_fSpeed > 0.0f))
        LogWitch("flying witch: a speed not above 0 keeps her in her flight");
    m_nCastInterval = PROPERTY_GET(7);
    // The variant later indexes CLIP_CAST, so a property outside the range is moved to the nearest
    // valid end.
    m_nVariant = std::min(std::max(PROPERTY_GET(8), static_cast<int>(VARIANT_LAVA)), static_cast<int>(VARIANT_WAVES));
    m_vStart = m_vPos;
    // The target defaults to her own place. With a missing way point the flight has length 0 and
    // ends on its first step, provided her speed is above 0.
    m_vFlightTarget = m_vPos;
    if (PROPERTY_GET(9) == 0)
    {
        if (const CGameObject_WayPoint* point = FindWayPoint(m_nWayPoint1))
            m_vFlightTarget.set(static_cast<float>(point->m_Record.Pos[0]), static_cast<float>(point->m_Record.Pos[1]),
                                static_cast<float>(point->m_Record.Pos[2]));
        else
            LogWitch("flying witch: her way point is missing; she flies to where she stands");
    }
    // The timer starts full, so the first cast comes almost at once on patrol: with an interval of
    // 3000, a first frame of 16 ms gives 3016 and passes the test.
    m_nCastTimer = m_nCastInterval;
}

// Load calls this too, when her body geometry is gone.
void CBoss_WitchFly::InitEx()
{
    AddBodyGeom(WITCH_FLY_BODY);
    PlaceBodyGeom(m_vPos + vector3df(0.0f, BODY_RISE, 0.0f), 0.0f);
}

// --- script, clips, camera -----------------------------------------------------------------------------------------

void CBoss_WitchFly::METHOD_ACTIVATE(int value)
{
    // Only the value 1 counts, and only while she waits, so a repeated activation cannot restart
    // her flight.
    if (value == 1 && PROPERTY_GET(9) == 0 && GetState() == STATE_WAIT)
        EnterState(STATE_FLY_TO);
}

void CBoss_WitchFly::PlayOwnClip(int clip, bool loop)
{
    // The qualified call bypasses her own override, which would take the clip number for a
    // motion's packed id.
    CActorBase::SetCurrentAnimation(clip, loop);
}

// In a cinematic, ids are plain clip numbers and pass straight through. In play they come from the
// motion objects as packed ids, and only those of the death motion change her clip.
void CBoss_WitchFly::SetCurrentAnimation(int id, bool loop)
{
    if (m_bInCinematic)
    {
        CActorBase::SetCurrentAnimation(id, loop);
        return;
    }
    int type = 0;
    int index = 0;
    IActor_AI::CalcAITypeByAnimID(id, type, index);
    if (type != EAAI_TACTIC_DIE)
        return;
    // Positions are the death motion's clip indices: 0 gives clip 0, 1 gives 5, 2 gives 6, and 3
    // to 6 all give 7. An index outside the table leaves the current clip playing.
    static const int DEATH_CLIPS[] = {0, 5, 6, 7, 7, 7, 7};
    if (index >= 0 && index < static_cast<int>(sizeof DEATH_CLIPS / sizeof DEATH_CLIPS[0]))
        CActorBase::SetCurrentAnimation(DEATH_CLIPS[index], loop);
}

void CBoss_WitchFly::UpdateForCameraClip()
{
    // Gone is gone: the frame she leaves play in would otherwise show her again.
    if (GetState() == STATE_FLUNG || GetState() == STATE_GONE)
        return;
    // Update calls this after moving her, so the distance is judged from the new place. Being too
    // far off hides her but does not stop her states.
    CalculateToHeroDistance();
    const bool seen = m_fHeroDistance <= CLIP_DISTANCE;
    SetVisiable(seen);
    m_bInView = seen ? 1 : 0;
}

// --- hits ----------------------------------------------------------------------------------------------------------

irr::core::aabbox3df* CBoss_WitchFly::GetBeAttackBox()
{
    // The box starts 600 above m_vPos and is 1200 tall and 500 wide each way: at height 1000 it
    // spans 1600 to 2800. It does not turn with her.
    m_BeAttackBox.MinEdge.set(m_vPos.X - 250.0f, m_vPos.Y + 600.0f, m_vPos.Z - 250.0f);
    m_BeAttackBox.MaxEdge.set(m_vPos.X + 250.0f, m_vPos.Y + 1800.0f, m_vPos.Z + 250.0f);
    return &m_BeAttackBox;
}

// BeAttacked does not repeat this test, so callers are expected to ask here first.
bool CBoss_WitchFly::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    const int state = GetState();
    return state != STATE_HURT && state != STATE_FLUNG && state != STATE_GONE;
}

int CBoss_WitchFly::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    // The wider type keeps the subtraction from overflowing when the damage is negative:
    // 2147483647 less -1 does not fit an int and is cut back below.
    const long long left = static_cast<long long>(PROPERTY_GET(0)) - hit->Damage;
    if (left > 0)
    {
        PROPERTY_SET(0, static_cast<int>(std::min<long long>(left, 0x7FFFFFFF)));
        // This must be noted before EnterState changes the state, since StepHurt uses it to decide
        // where she returns.
        m_nHurtFrom = GetState();
        EnterState(STATE_HURT);
        AddAttackEffect();
        return 1;
    }
    // Exactly 0 is stored, however large the blow. Save writes that value, and Load takes 0 or
    // less to mean that she is beaten.
    PROPERTY_SET(0, 0);
    EnterState(STATE_FLUNG);
    AddAttackEffect();
    AddAwardBouns();
    // The enemies' convention: a blow that ends her answers 0.
    return 0;
}

void CBoss_WitchFly::AddAttackEffect()
{
    CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr;
    if (CSfxHitChipParticle* chip = fx ? fx->GetHitChipParticle() : nullptr)
    {
        chip->Play(m_vPos + vector3df(0.0f, BODY_RISE, 0.0f), vector3df(0.0f, 0.0f, 0.0f), false);
        // Play leaves the chip at its own size: hers is three times that.
        chip->SetScale(vector3df(3.0f, 3.0f, 3.0f));
    }
}

// --- states --------------------------------------------------------------------------------------------------------

void CBoss_WitchFly::EnterState(ACTOR_STATE state, void* argument)
{
    // The argument points to a single byte that is read at once, so a caller's local variable is
    // enough. It has to be stored before the skeleton runs the entry handler, because EnterPatrol
    // reads it; an entry without an argument clears it.
    m_bArrival = argument && *static_cast<const unsigned char*>(argument) != 0 ? 1 : 0;
    m_Skeleton.EnterState(state);
}

void CBoss_WitchFly::UpdateState()
{
    m_Skeleton.StepState();
}

void CBoss_WitchFly::StartStraight(const vector3df& from, const vector3df& direction, int distance)
{
    SAIConstantMoveParam p;
    p.vStart = from;
    // A zero direction stays zero instead of being divided by its length, so she then holds her
    // place.
    p.vDirection = AIMath::NormalizedUnlessZero(direction);
    // A speed not above 0 keeps her where her flight starts: she never goes backwards.
    p.fSpeed = m_fSpeed > 0.0f ? m_fSpeed : 0.0f;
    m_pStraight->Initialize(&p);
    m_nFlyDistance = distance;
}

bool CBoss_WitchFly::StepStraight()
{
    m_pStraight->Update(AIMath::TruncToInt(m_fFrameTime));
    IAIStateData out;
    m_pStraight->GetAIStateData(&out);
    m_vPos = out.vPos;
    // Her flight in ends at her first way point, which may lie below the ground: she comes down onto it.
    KeepOverGround();
    // The distance is taken from the motion's own offset, not from m_vPos, which KeepOverGround
    // may have lifted. Without a positive speed this never reports arrival.
    return m_fSpeed > 0.0f && out.vOffset.getLength() >= static_cast<float>(m_nFlyDistance);
}

void CBoss_WitchFly::KeepOverGround()
{
    FindGroundBelow();
    // The ground only raises her: she is lifted to the clearance above it when lower and left
    // alone when higher.
    m_vPos.Y = std::max(m_vPos.Y, m_fGroundHeight + FEET_CLEARANCE);
}

void CBoss_WitchFly::EnterFlyTo()
{
    // The length is truncated to whole units, so a way of 1000.7 counts as flown at 1000.
    StartStraight(m_vStart, m_vFlightTarget - m_vStart,
                  AIMath::TruncToInt((m_vFlightTarget - m_vStart).getLength()));
}

void CBoss_WitchFly::EnterFlyAway()
{
    StartStraight(m_vPos, UP, FLY_AWAY_DISTANCE);
}

void CBoss_WitchFly::EnterPatrol()
{
    // The net found earlier is forgotten on each entry, so StepPatrol has to find one again before
    // she can charge it.
    m_pFoundNet = nullptr;
    // Only the arrival from the first flight sets up the trace and sway. Coming back from a cast
    // or a hurt must leave them running, or she would start her route over.
    if (!m_bArrival)
        return;
    StartTrace(m_nWayPoint1);
    SAIRandMoveParam sway;
    // The sway is centred on zero because MoveFly adds it as an offset to the trace's place.
    sway.vCentre.set(0.0f, 0.0f, 0.0f);
    sway.fRadius = SWAY_RANGE;
    sway.fSpeed = m_fSpeed / 5.0f;
    m_pSway->Initialize(&sway);
}

void CBoss_WitchFly::StartTrace(int firstWayPoint)
{
    SAIDecidedTraceMoveParam trace;
    trace.pObjects = GetGameObjectManager();
    trace.nFirstWayPoint = firstWayPoint;
    trace.fSpeed = m_fSpeed;
    trace.nTripType = TRACE_STRAIGHT_LEGS;
    m_pTrace->Initialize(&trace);
    // ChainGoesOnFrom counts its links from this way point, so it must change together with the
    // trace.
    m_nTraceFirst = firstWayPoint;
}

// This follows the links from the trace's first way point to the last one it holds and returns
// that one's id if the chain continues, otherwise -1. For a chain A, B, C, D with three nodes
// held, two links lead to C, which links on to D, so C is returned.
int CBoss_WitchFly::ChainGoesOnFrom() const
{
    const CGameObject_WayPoint* point = FindWayPoint(m_nTraceFirst);
    for (int k = 1; point && k < m_pTrace->m_nNodeCount; ++k)
        point = point->GetLinkWayPoint();
    return point && point->GetLinkWayPoint() ? WayPointId(point) : -1;
}

void CBoss_WitchFly::EnterCast()
{
    // Only StepPatrol advances this timer, so the interval measures patrol time and the length of
    // a cast does not count toward it.
    m_nCastTimer = 0;
    PlayOwnClip(CLIP_CAST[m_nVariant], false);
}

void CBoss_WitchFly::EnterFlung()
{
    const CActorBase* hero = GetStageHero();
    // She is flung directly away from the hero; with no hero the direction is zero.
    const vector3df away = hero ? AIMath::NormalizedUnlessZero(m_vPos - hero->m_vPos) : vector3df();
    StartFlightFrom(m_pDeath, m_vPos, away, DEATH_FLY_HUNDREDS, DEATH_KIND_FLUNG, true, true);
}

void CBoss_WitchFly::EnterGone()
{
    RemoveBodyGeom();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    m_bVisible = 0;
    SetActive(false);
    // Beaten (not flown off at the end of her chain): her defeat is booked as an enemy's and her stage's script
    // hears of it.
    if (m_Skeleton.GetPreviousState() == STATE_FLUNG)
    {
        // The previous state is what tells a defeat from a departure, as both end here.
        // STATE_FLUNG is entered only by a blow that takes her last hit points.
        m_Skeleton.BookDefeat();
        m_Skeleton.RunEventKey(EVENT_KEY_DEFEAT);
    }
}

void CBoss_WitchFly::StepWait()
{
    m_pTarget = GetStageHero();
}

void CBoss_WitchFly::StepFlyTo()
{
    if (StepStraight())
    {
        unsigned char arrival = 1;
        EnterState(STATE_PATROL, &arrival);
    }
}

void CBoss_WitchFly::StepFlyAway()
{
    if (StepStraight())
        EnterState(STATE_GONE);
}

void CBoss_WitchFly::StepPatrol()
{
    // The net variant uses no timer and never enters STATE_CAST from here: a net within reach is
    // the trigger, and the charge happens inside the patrol step.
    if (m_nVariant == VARIANT_NET)
    {
        CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
        if (!actors && m_pBackGround)
            actors = m_pBackGround->m_pActorsManager;
        CActorBase* net = actors ? actors->IsActorNearWeaponEleNet(m_vPos, NET_REACH) : nullptr;
        if (net)
        {
            // As long as a net is that near she charges it, every frame.
            m_pFoundNet = dynamic_cast<CActor_EleNet*>(net);
            // EmitterWeapon reads m_pFoundNet, so it has to be set first. If the actor found is
            // not a CActor_EleNet the pointer is null and nothing is charged.
            EmitterWeapon();
            PlayOwnClip(CLIP_CAST[VARIANT_NET], false);
        }
    }
    else
    {
        AIMath::AddMs(m_nCastTimer, AIMath::TruncToInt(m_fFrameTime));
        if (m_nCastTimer > m_nCastInterval)
            EnterState(STATE_CAST);
    }
    // She keeps moving in the very step that starts a cast. If the chain ends in that step,
    // MoveFly enters the flight away last and the cast is dropped.
    MoveFly();
}

void CBoss_WitchFly::StepCast()
{
    if (IsAnimationEnd())
    {
        // The shot leaves when the clip ends, so a blow during the cast cancels it: she returns to
        // patrol with the timer at 0.
        if (m_nVariant != VARIANT_NET)
            EmitterWeapon();
        EnterState(STATE_PATROL);
    }
    MoveFly();
}

void CBoss_WitchFly::StepHurt()
{
    // This is worked out before the state changes below, so she also moves in the step in which
    // she recovers. Hurt during the wait or a straight flight, she stays still until the clip
    // ends.
    const bool patrolling = m_nHurtFrom == STATE_PATROL || m_nHurtFrom == STATE_CAST;
    if (IsAnimationEnd())
    {
        if (patrolling)
            EnterState(STATE_PATROL);
        else
        {
            // Hurt before her patrol was set up: back to the wait or the flight she was in, its motion going on.
            m_Skeleton.SetStateDirect(m_nHurtFrom);
            // The state was set without its entry handler, which would have restarted the flight,
            // so the flying loop has to be started by hand. The waiting row names no clip.
            if (m_nHurtFrom != STATE_WAIT)
                PlayOwnClip(CLIP_FLY, true);
        }
    }
    if (patrolling)
        MoveFly();
}

void CBoss_WitchFly::StepFlung()
{
    m_pDeath->Update(AIMath::TruncToInt(m_fFrameTime));
    SAITacticDieState out;
    m_pDeath->GetAIStateData(&out);
    // During the fall the death motion alone sets her place, without the ground check the flights
    // use.
    m_vPos = out.vPos;
    if (out.bFinished)
        EnterState(STATE_GONE);
}

void CBoss_WitchFly::MoveFly()
{
    const int ms = AIMath::TruncToInt(m_fFrameTime);
    m_pTrace->Update(ms);
    SAIDecidedTraceMoveState trace;
    m_pTrace->GetAIStateData(&trace);
    m_pSway->Update(ms);
    IAIStateData sway;
    m_pSway->GetAIStateData(&sway);
    // A chain that named no way point gives no place: she stays where she is.
    if (m_pTrace->m_nNodeCount > 0)
    {
        // The trace gives the place on the route and the sway a small shift around it: a trace at
        // x = 500 with a sway of -20 puts her at 480.
        m_vPos = trace.vPos + sway.vOffset;
        KeepOverGround();
    }
    if (const CActorBase* hero = GetStageHero())
        RotateToAim(hero->m_vPos);
    if (!trace.bFinished)
        return;
    // The trace holds only so many of her chain's points: a chain that goes on past them (one closed into a loop)
    // is flown on from where the trace stopped, so that only the chain's own end sends her away.
    const int goesOn = ChainGoesOnFrom();
    // The new trace starts at the last way point the old one held, so the route continues without
    // a gap.
    if (goesOn >= 0)
        StartTrace(goesOn);
    else
        EnterState(STATE_FLY_AWAY);
}

// --- casts ---------------------------------------------------------------------------------------------------------

vector3df CBoss_WitchFly::TurnAbout(const vector3df& v, const vector3df& axis, float angle)
{
    // With a zero axis the formula below would shrink the vector instead of turning it: at 60
    // degrees it would come out half as long.
    if (axis.getLengthSQ() == 0.0f)
        return v;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // This is Rodrigues' rotation formula and needs an axis of length 1. About UP, a positive
    // quarter turn carries +X to -Z, and a negative angle turns +Z toward -X.
    return v * c + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1.0f - c));
}

void CBoss_WitchFly::LavaVolley(const vector3df& aim, bool turned, SLavaShot out[13])
{
    // This side vector is level and at right angles to the aim. Its length is that of the aim's
    // horizontal part, so it shrinks as the aim grows steeper.
    vector3df b(-aim.Z, 0.0f, aim.X);
    vector3df a = UP;
    if (turned)
    {
        // Turning both side vectors by 45 degrees changes the figure from a plus to a diagonal
        // cross.
        b = TurnAbout(b, aim, LAVA_SIDE_TURN);
        a = TurnAbout(a, aim, LAVA_SIDE_TURN);
    }
    const vector3df velocity = aim * LAVA_SPEED;
    // The first ball has no side motion and flies straight for its whole life.
    out[0] = {velocity, vector3df(0.0f, 0.0f, 0.0f), LAVA_LIFETIME};
    const vector3df sides[4] = {a, b, -a, -b};
    // The other twelve form three groups of four, one ball to each side, and each group turns
    // aside one delay later than the last. For i = 5 the side is b and the delay is one
    // LAVA_GROUP_DELAY.
    for (int i = 0; i < 12; ++i)
        out[i + 1] = {velocity, sides[i % 4], (i / 4) * LAVA_GROUP_DELAY};
}

void CBoss_WitchFly::WaveCones(const vector3df& aim, SWaveShot out[2 * WAVES_PER_CONE])
{
    const vector3df cones[2] = {TurnAbout(aim, UP, FIRST_CONE_TURN), aim};
    for (int k = 0; k < 2; ++k)
    {
        const vector3df& c = cones[k];
        // The edge is the cone's direction turned 30 degrees aside; turning it step by step about
        // the axis yields the waves, so wave 3 lies 90 degrees round from wave 0.
        const vector3df edge = TurnAbout(c, UP, CONE_EDGE_TURN);
        // TurnAbout needs a unit axis, so the direction is normalised again after its height is
        // dropped. A direction straight up or down leaves a zero axis, and the edge is then not
        // turned at all.
        const vector3df axis = AIMath::NormalizedUnlessZero(vector3df(c.X, 0.0f, c.Z));
        for (int j = 0; j < WAVES_PER_CONE; ++j)
            out[k * WAVES_PER_CONE + j] = {TurnAbout(edge, axis, WAVE_STEP_TURN * static_cast<float>(j)) * WAVE_SPEED,
                                           c * WAVE_SPIN};
    }
}

// The origin is filled in even when there is no hero. The aim is then zero, and shots built from
// it have no velocity.
vector3df CBoss_WitchFly::CastAim(vector3df& origin) const
{
    origin = m_vPos + vector3df(0.0f, CAST_RISE, 0.0f);
    const CActorBase* hero = GetStageHero();
    if (!hero)
        return vector3df();
    return AIMath::NormalizedUnlessZero(hero->m_vPos - origin);
}

void CBoss_WitchFly::EmitterWeapon()
{
    switch (m_nVariant)
    {
    case VARIANT_LAVA:
        EmitterWeaponRank0();
        break;
    case VARIANT_NET:
        if (m_pFoundNet)
            m_pFoundNet->StartLight(this);
        break;
    default:
    {
        vector3df origin;
        const vector3df aim = CastAim(origin);
        SWaveShot shots[2 * WAVES_PER_CONE];
        WaveCones(aim, shots);
        for (const SWaveShot& shot : shots)
        {
            float block[10];
            // The words are the origin at 0, the velocity at 3 and the spin at 6, with a single
            // float at 9.
            PutVector(block, 0, origin);
            PutVector(block, 3, shot.vVelocity);
            PutVector(block, 6, shot.vSpin);
            block[9] = 1.0f;
            // A full actor table makes nothing: that wave is skipped.
            if (auto* wave = dynamic_cast<CActor_WeaponGuitarSound*>(CreateCaster(WAVE_SPAWN_ID, block)))
                wave->m_nLifetime = WAVE_LIFETIME;
        }
        break;
    }
    }
}

void CBoss_WitchFly::EmitterWeaponRank0()
{
    vector3df origin;
    const vector3df aim = CastAim(origin);
    // Draws from 0 to 49 turn the figure and draws from 50 up leave it upright. The choice is made
    // once, so all thirteen balls share it.
    const bool turned = !(CRandom::Random(0, 100) > 49);
    SLavaShot shots[13];
    LavaVolley(aim, turned, shots);
    for (const SLavaShot& shot : shots)
    {
        float block[11];
        PutVector(block, 0, origin);
        PutVector(block, 3, shot.vVelocity);
        PutVector(block, 6, shot.vSide);
        // Words 9 and 10 are integers and must go through PutWhole; stored as floats they would be
        // read as huge times.
        PutWhole(block, 9, LAVA_LIFETIME);
        PutWhole(block, 10, shot.nStraightTime);
        // A ball the full table could not make is skipped; CreateCaster answers null then.
        CreateCaster(LAVA_SPAWN_ID, block);
    }
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CBoss_WitchFly::Update()
{
    // In a cinematic the states, timers and distance check stand still, while her place and body
    // geometry are still updated.
    if (m_bInCinematic)
    {
        UpdateCinematic();
        UpdateRotateAndPosition();
        return;
    }
    CActorBase::Update();
    // The state step moves m_vPos, so it has to run before the call that places the node and body,
    // or they would lag one update behind.
    UpdateState();
    UpdateRotateAndPosition();
    UpdateForCameraClip();
}

void CBoss_WitchFly::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    if (GetState() == STATE_FLUNG)
        UpdateShadowInDie();
    PlaceBodyGeom(m_vPos + vector3df(0.0f, BODY_RISE, 0.0f), 0.0f);
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CBoss_WitchFly::Save(void* buffer, int* size)
{
    // Only hit points and place are kept, not the state, which is why Load puts her back in the
    // wait.
    const SRecord record = {PROPERTY_GET(0), 0, {m_vPos.X, m_vPos.Y, m_vPos.Z}};
    CBossSkeleton::WriteRecord(buffer, size, record);
}

void CBoss_WitchFly::Load(void* buffer, int* size)
{
    SRecord record = {};
    if (!CBossSkeleton::ReadRecord(buffer, size, record))
        return;
    // A beaten witch is hidden and switched off here, and her place and state are left as they
    // were.
    if (record.nHp <= 0)
    {
        PROPERTY_SET(0, 0);
        SetVisiable(false);
        SetActive(false);
        return;
    }
    PROPERTY_SET(0, record.nHp);
    const vector3df at(record.aPos[0], record.aPos[1], record.aPos[2]);
    // A damaged record's place that is no number keeps her where she is.
    if (std::isfinite(at.X) && std::isfinite(at.Y) && std::isfinite(at.Z))
        m_vPos = m_vPrevPos = at;
    else
        LogWitch("flying witch: a saved place that is no number; she stays where she is");
    // EnterGone removes the body geometry, so returning to a checkpoint after her defeat has to
    // build it again.
    if (!m_pPhysicsGeom)
        InitEx();
    // She starts hidden, and UpdateForCameraClip shows her again once she is found to be within
    // CLIP_DISTANCE.
    SetVisiable(false);
    m_bInView = 0;
    SetActive(true);
    m_nHurtFrom = STATE_PATROL;
    EnterState(STATE_WAIT);
}
