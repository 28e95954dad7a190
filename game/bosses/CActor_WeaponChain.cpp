/*
 * Drives a throwable chain through a table of states whose rows pair an entry handler with a step
 * handler; Update has the current step run before the base's own update. The node's parent decides
 * who places it: under the scene root it follows m_vPos, under the hero's hand bone it takes its
 * place from the bone and gets only a swing here. From the release on, m_vHead leads, and m_vPos,
 * the node and the drawn strip are set from it. The flight rebuilds a parabola from hand to
 * m_vTarget in each step, while the pull uses a second, straight motion aimed once, on entry. Both
 * hand the boss over through m_pPulledBoss.
 */
#include "game/bosses/CActor_WeaponChain.h"

#include "game/actors/CObjectChain.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/HUD.h"
#include "game/physics/CM3DXPhysicsGeom.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;

namespace
{
constexpr const char* MODEL = "Actors/shackles_Garvo.bdae";
constexpr const char* MARKER = "Actors/chest_hint.bdae";
constexpr const char* STRIP_TEXTURE = "Actors/Chains.tga";
constexpr float PI = 3.14159265358979f;
constexpr float DEGREES = PI / 180.0f;
//! The arc rises this far above the target's height over the hand.
constexpr float ARC_RISE = 50.0f;
//! An aimless throw lands this far ahead of the hero and this much higher.
constexpr float AHEAD = 1000.0f;
constexpr float AHEAD_RISE = 100.0f;
//! The head ends its arc this far above the target.
constexpr float ARC_END_RISE = 30.0f;
//! The chain's scale while it hangs in the hand.
const vector3df HAND_SCALE(4.0f, 5.0f, 4.0f);

// Built on the first call and kept for the program's life, so the constructor can hand the base a
// reference to it. The only fields set here are the corners of a box reaching one unit each way on
// each axis.
const SProjectileTable& ChainTable()
{
    static const SProjectileTable table = []
    {
        SProjectileTable t;
        t.vBoxMin = vector3df(-1.0f, -1.0f, -1.0f);
        t.vBoxMax = vector3df(1.0f, 1.0f, 1.0f);
        return t;
    }();
    return table;
}

// Entry and step of each state.
const SProjectileStateRow CHAIN_ROWS[] = {
    {CActor_WeaponChain::CHAIN_ON_GROUND, PROJECTILE_HANDLER(CActor_WeaponChain, EnterOnGround),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepOnGround)},
    {CActor_WeaponChain::CHAIN_IN_HAND, PROJECTILE_HANDLER(CActor_WeaponChain, EnterInHand),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepInHand)},
    {CActor_WeaponChain::CHAIN_THROWN, nullptr, PROJECTILE_HANDLER(CActor_WeaponChain, StepThrown)},
    {CActor_WeaponChain::CHAIN_FLYING, PROJECTILE_HANDLER(CActor_WeaponChain, EnterFlying),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepFlying)},
    {CActor_WeaponChain::CHAIN_PULLING, PROJECTILE_HANDLER(CActor_WeaponChain, EnterPulling),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepPulling)},
    {CActor_WeaponChain::CHAIN_DROPPED, PROJECTILE_HANDLER(CActor_WeaponChain, EnterDropped),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepDropped)},
    {CActor_WeaponChain::CHAIN_VANISHING, PROJECTILE_HANDLER(CActor_WeaponChain, EnterVanishing),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepVanishing)},
    {CActor_WeaponChain::CHAIN_DONE, PROJECTILE_HANDLER(CActor_WeaponChain, EnterDone),
     PROJECTILE_HANDLER(CActor_WeaponChain, StepDone)},
    {CActor_WeaponChain::CHAIN_REMOVED, PROJECTILE_HANDLER(CActor_WeaponChain, EnterRemoved), nullptr},
};

// The weapon attack counts as carrying too, so starting a throw does not by itself make StepInHand
// drop the chain.
bool IsCarryingState(int heroState)
{
    return heroState == HERO_STATE_WAITWITHWEAPON || heroState == HERO_STATE_PICKWEAPON ||
           heroState == HERO_STATE_RUNWITHWEAPON || heroState == HERO_STATE_WEAPONATTACK;
}

// Takes its argument by value because normalize() works in place. A zero vector comes back
// unchanged, so callers get a zero direction instead of a division by zero when two points
// coincide.
vector3df UnitOrZero(vector3df v)
{
    return v.getLengthSQ() > 0.0f ? v.normalize() : v;
}
} // namespace

// Two motions are made: the parabola becomes the base's m_pMotion, which is why the flight code
// may cast that pointer to CActor_AIParabolaMove, and the straight one for the pull is this
// class's own to delete. Changing the kind passed to CreateMotion would break those casts.
CActor_WeaponChain::CActor_WeaponChain() : CActor_Projectile(ChainTable())
{
    float gravity = GRAVITY;
    CreateMotion(EAAI_PARABOLA_MOVE, &gravity);
    m_pStraight = IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr);
    m_pStrip = new CObjectChain();
    m_pStrip->m_pDriver = m_pDriver;
    m_pStrip->SetTexture(STRIP_TEXTURE);
    m_pStrip->m_nRadius = STRIP_RADIUS;
    SetStateTable(CHAIN_ROWS, static_cast<int>(sizeof CHAIN_ROWS / sizeof CHAIN_ROWS[0]));
}

CActor_WeaponChain::~CActor_WeaponChain()
{
    delete m_pStraight;
    delete m_pStrip;
    if (m_pHintNode)
    {
        // remove() takes the marker out of the scene tree and drop() gives up the reference held
        // here; the scene's reference alone would not keep the two in balance.
        m_pHintNode->remove();
        m_pHintNode->drop();
        m_pHintNode = nullptr;
    }
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CActor_WeaponChain::InitForAll()
{
    // A node that is already there is kept, so a repeated set-up does not load the model again.
    if (!m_pSceneNode)
        m_pSceneNode = LoadModelNode(MODEL);
    AddBodyGeom(GEOM_SIZE, GEOM_SIZE, GEOM_SIZE, 3, 0x43);
    UpdateRotateAndPosition();
    AddNodeToScene();
    EnterState(CHAIN_ON_GROUND);
    m_fGroundLife = GROUND_LIFE;
}

void CActor_WeaponChain::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
}

// Does not go through CActorBase::Initialize, unlike the other set-up, and so switches visibility
// and activity on itself.
void CActor_WeaponChain::InitForTemp()
{
    InitForAll();
    SetVisiable(true);
    SetActive(true);
}

void CActor_WeaponChain::InitWeapon(vector3df& point, CActor_Boss_TarvikPobo* boss)
{
    // The position has to be set first, since the marker's placement below reads m_vPos. Giving
    // the previous position the same value keeps the jump to this point from counting as a move.
    m_vPos = m_vPrevPos = point;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(point);
    m_pBoss = boss;
    InitHintEffect();
    ShowMarkerAt(m_vPos + vector3df(0.0f, MARKER_RISE, 0.0f));
    UpdateRotateAndPosition();
    if (HUD* hud = Hud())
        hud->SetTextOutActive(true, HINT_LYING, -1, -1, 0);
}

void CActor_WeaponChain::InitHintEffect()
{
    // The marker is loaded once and then reused. If loading fails the pointer stays null, and the
    // places that show, hide or remove the marker test for that, so the chain works without it.
    if (!m_pHintNode)
        m_pHintNode = LoadLoopingMarker(MARKER);
    if (!m_pHintNode)
        return;
    m_pHintNode->setPosition(m_vPos + vector3df(0.0f, MARKER_RISE, 0.0f));
    m_pHintNode->setScale(vector3df(MARKER_SCALE, MARKER_SCALE, MARKER_SCALE));
    // Facings count 65536 to a full turn, and a quaternion about the Y axis takes the sine and
    // cosine of half the angle, hence PI and not 2 PI. A facing of 16384 is a quarter turn: half
    // is PI / 4, and both components are about 0.707.
    const double half = static_cast<double>(m_nAngleY) * PI / 65536.0;
    m_pHintNode->setRotation(quaternion(0.0f, static_cast<float>(std::sin(half)), 0.0f,
                                        static_cast<float>(std::cos(half))));
}

void CActor_WeaponChain::ShowMarkerAt(const vector3df& p)
{
    if (!m_pHintNode)
        return;
    m_pHintNode->setPosition(p);
    m_pHintNode->setVisible(true);
}

void CActor_WeaponChain::SetThrowToTarget(int on)
{
    m_nAimed = on != 0 && m_nType == SPAWN_ID ? 1 : 0;
}

// --- what it reads of the world ----------------------------------------------------------------------------------

CActor_Boss_TarvikPobo* CActor_WeaponChain::ActiveBoss() const
{
    return m_pBoss && m_pBoss->IsActivate() ? m_pBoss : nullptr;
}

HUD* CActor_WeaponChain::Hud() const
{
    const CActor_Hero* hero = GetHero();
    return hero ? hero->GetHUD() : nullptr;
}

vector3df CActor_WeaponChain::HandPosition() const
{
    const CActor_Hero* hero = GetHero();
    if (m_pHandNode)
    {
        // The hero may have moved since the scene last placed his bones: they are placed again from his body down.
        if (hero && hero->m_pSceneNode)
            hero->m_pSceneNode->updateAbsolutePosition(true);
        else
            m_pHandNode->updateAbsolutePosition(false);
        return m_pHandNode->getAbsolutePosition();
    }
    // Without a hand node the hero's own position stands in, and without a hero the chain's, so
    // callers need no failure case.
    return hero ? hero->m_vPos : m_vPos;
}

irr::core::aabbox3df* CActor_WeaponChain::GetAttackBox()
{
    if (!m_pPhysicsGeom)
        return CActor_Projectile::GetAttackBox();
    // The bounds are copied before repair() orders them, so the physics geometry's own box is left
    // as it was. The returned pointer refers to a member that the next call overwrites.
    m_AttackBox = m_pPhysicsGeom->m_Box;
    m_AttackBox.repair();
    return &m_AttackBox;
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_WeaponChain::EnterOnGround()
{
    m_fStateTimer = 0.0f;
}

void CActor_WeaponChain::EnterInHand()
{
    m_fStateTimer = 0.0f;
    // The bone is looked up on the first pick-up and kept for later ones. If no hero or body was
    // there, the pointer stays null and the next entry tries again; until then the node stays
    // under the root.
    if (!m_pHandNode)
    {
        CActor_Hero* hero = GetHero();
        irr::scene::ISceneNode* body = hero ? hero->m_pSceneNode : nullptr;
        m_pHandNode = body ? body->getSceneNodeFromName("chain") : nullptr;
        if (!m_pHandNode && body)
        {
            // A model without the bone still carries the chain, in its right hand.
            if (!m_bHandMissingLogged)
                irr::os::Printer::log("shackle chain: the hero's model has no \"chain\" bone; his right hand holds it",
                                      irr::ELL_WARNING);
            m_bHandMissingLogged = true;
            m_pHandNode = body->getSceneNodeFromName("Bip01_R_Hand");
        }
    }
    if (m_pHintNode)
        m_pHintNode->setVisible(false);
}

// The hand position must be read before ReInitMoveAI, which launches from it. Head and previous
// head both start at the hand, so the first step's segment begins there and not at a place left
// from an earlier flight.
void CActor_WeaponChain::EnterFlying()
{
    m_pPulledBoss = nullptr;
    m_vHandPos = HandPosition();
    m_vHead = m_vPrevHead = m_vHandPos;
    // The target is chosen in order: the active boss if the throw is aimed, else a point 1000
    // ahead of the hero and 100 above him, else the same from the chain's own facing. The last two
    // stay fixed for the flight, while ReInitMoveAI renews the boss's position.
    if (CActor_Boss_TarvikPobo* boss = m_nAimed ? ActiveBoss() : nullptr)
        m_vTarget = boss->m_vPos;
    else if (const CActor_Hero* hero = GetHero())
        m_vTarget = hero->m_vPos + CVectorHelper::Vec3FromDegreeAndLen(AHEAD, hero->m_nAngleY) +
                    vector3df(0.0f, AHEAD_RISE, 0.0f);
    else
        m_vTarget = m_vPos + CVectorHelper::Vec3FromDegreeAndLen(AHEAD, m_nAngleY) + vector3df(0.0f, AHEAD_RISE, 0.0f);
    ReInitMoveAI();
    m_pStrip->Clear();
    m_pStrip->AddPoint(m_vHandPos);
    m_nFlightTime = 0;
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::EnterPulling()
{
    // The pull starts 400 above the target, not where the head was, so the head jumps there on
    // entry. The direction is taken once, toward the hand position last read in flight;
    // StepPulling does not steer it after a hero who moves.
    const vector3df start = m_vTarget + vector3df(0.0f, PULL_RISE, 0.0f);
    SAIConstantMoveParam param;
    param.vStart = start;
    param.vDirection = UnitOrZero(m_vHandPos - start);
    param.fSpeed = PULL_SPEED;
    m_pStraight->Initialize(&param);
    m_vHead = start;
    // Taken afresh whether or not the head crossed his box, so a boss the arc merely ended at is
    // dragged as well. It is null when he is switched off, and the head then returns alone.
    m_pPulledBoss = ActiveBoss();
}

void CActor_WeaponChain::EnterDropped()
{
    // The drop is straight above the hero's own spot, at the height of his hand. This has to
    // precede PlaceUnderRoot, which puts the node at m_vPos.
    if (const CActor_Hero* hero = GetHero())
        m_vPos = vector3df(hero->m_vPos.X, HandPosition().Y, hero->m_vPos.Z);
    PlaceUnderRoot();
    if (CActor_Hero* hero = GetHero())
        if (hero->m_pWeaponActor == this)
            hero->m_pWeaponActor = nullptr;
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::EnterVanishing()
{
    m_fStateTimer = 0.0f;
    m_nToggleCount = 0;
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
}

void CActor_WeaponChain::EnterDone()
{
    m_fStateTimer = 0.0f;
    SetVisiable(false);
    if (HUD* hud = Hud())
        if (hud->m_nHintType == HINT_CARRIED)
            hud->StopRenderHintAnim();
}

void CActor_WeaponChain::EnterRemoved()
{
    if (m_pHintNode)
        m_pHintNode->setVisible(false);
    EndProjectile();
}

void CActor_WeaponChain::PlaceUnderRoot()
{
    if (!m_pSceneNode)
        return;
    // Under the hand the node's position and scale were relative to the bone. Back under the root
    // it needs the world position, and scale 1 undoes the enlarged HAND_SCALE.
    if (irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr)
        if (m_pSceneNode->getParent() != root)
            root->addChild(m_pSceneNode);
    m_pSceneNode->setPosition(m_vPos);
    m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
}

// --- updates -----------------------------------------------------------------------------------------------------

void CActor_WeaponChain::Update()
{
    if (m_bEnded)
        return;
    UpdateState();
    CalculateToHeroDistance();
    CActorBase::Update();
}

void CActor_WeaponChain::StepOnGround()
{
    // EnterOnGround sets this timer to zero, so a chain that was picked up and dropped again lies
    // for the full 20 seconds once more.
    m_fStateTimer += m_fFrameTime;
    if (m_fStateTimer > m_fGroundLife)
        EnterState(CHAIN_VANISHING);
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::StepInHand()
{
    const CActor_Hero* hero = GetHero();
    // The first 100 ms of the pick-up clip still show the chain on the ground.
    const bool picking = hero && (hero->m_nCurAnim == 82 || hero->m_nCurAnim == 67) && hero->m_nAnimTime <= 99;
    irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    // The parent test makes this happen once per pick-up: after addChild the node's parent is the
    // hand bone and the condition fails until the chain is put back under the root.
    if (!picking && m_pSceneNode && m_pHandNode && m_pSceneNode->getParent() == root)
    {
        m_pSceneNode->setRotation(quaternion());
        m_pSceneNode->setScale(HAND_SCALE);
        // Under the hand the node's place is the hand's own.
        m_pSceneNode->setPosition(vector3df());
        m_pHandNode->addChild(m_pSceneNode);
    }
    m_fStateTimer += m_fFrameTime;
    // The timer starts from zero on the pick-up, so the hint first shows a little over 10 seconds
    // later and then repeats at that interval.
    if (m_fStateTimer > HINT_PERIOD)
    {
        if (HUD* hud = Hud())
            hud->SetTextOutActive(true, HINT_CARRIED, -1, -1, 0);
        m_fStateTimer = 0.0f;
    }
    UpdateRotateAngle();
    // Checked last, so that the drop undoes any attaching done earlier in this same step. A
    // missing hero counts as letting go.
    if (!hero || !IsCarryingState(hero->m_nState))
        EnterState(CHAIN_DROPPED);
}

void CActor_WeaponChain::UpdateRotateAngle()
{
    // Each call moves the swing by PI / 120, or 1.5 degrees, and the direction flips once the
    // angle has gone past 15 degrees. From the centre that takes about ten calls, and about twenty
    // from one side to the other.
    m_fSwingAngle += m_nSwingDir == 1 ? SWING_STEP : -SWING_STEP;
    if (m_fSwingAngle > SWING_LIMIT)
        m_nSwingDir = 0;
    else if (m_fSwingAngle < -SWING_LIMIT)
        m_nSwingDir = 1;
    if (!m_pSceneNode)
        return;
    // A fixed tilt of 30 degrees about Y and 75 about Z sets how the chain hangs; the swing about
    // X is the only part that changes between calls.
    const quaternion tilt(0.0f, 30.0f * DEGREES, 75.0f * DEGREES);
    quaternion swing;
    swing.fromAngleAxis(m_fSwingAngle, vector3df(1.0f, 0.0f, 0.0f));
    m_pSceneNode->setRotation(tilt * swing);
}

void CActor_WeaponChain::StepThrown()
{
    const CActor_Hero* hero = GetHero();
    // The chain stays in the hand until the hero's clip is past 350 ms, and is not released if he
    // no longer has a weapon.
    if (!hero || hero->m_nAnimTime <= RELEASE_MS || !hero->m_pWeaponActor)
        return;
    m_vPos = HandPosition();
    // The node must be back under the root before UpdateRotateAndPosition, which leaves a node
    // under another parent where it is.
    PlaceUnderRoot();
    m_nAngleY = hero->m_nAngleY;
    UpdateRotateAndPosition();
    EnterState(CHAIN_FLYING);
}

// Restarts the arc at time zero from the current m_vHandPos, so callers must set that first and
// then advance the motion by the whole time they want, not by one frame.
void CActor_WeaponChain::ReInitMoveAI()
{
    if (CActor_Boss_TarvikPobo* boss = m_nAimed ? ActiveBoss() : nullptr)
        m_vTarget = boss->m_vPos;
    auto* arc = static_cast<CActor_AIParabolaMove*>(m_pMotion);
    vector3df v;
    arc->CalcAimAt1(m_vHandPos, m_vTarget, v, GRAVITY, 0.5f, m_vTarget.Y + ARC_RISE, false, true);
    LaunchParabola(m_vHandPos, v);
}

int CActor_WeaponChain::StripTimes(int flightMs, int* out)
{
    // A 50 ms flight gives 50 / 20 + 1 = 3 points, at 20, 40 and 60 ms, so the last one is never
    // short of the head. The spacing holds up to 639 ms, which needs exactly 32 points; at 1600 ms
    // the other branch puts them 50 ms apart. The product there is widened to long long so that it
    // cannot overflow.
    const int wanted = flightMs / STRIP_STEP_MS + 1;
    if (wanted <= CObjectChain::MAX_POINTS)
    {
        for (int k = 0; k < wanted; ++k)
            out[k] = STRIP_STEP_MS * (k + 1);
        return wanted;
    }
    // The strip holds 32 points: spread over the whole flight they still reach the head.
    for (int k = 0; k < CObjectChain::MAX_POINTS; ++k)
        out[k] = static_cast<int>(static_cast<long long>(flightMs) * (k + 1) / CObjectChain::MAX_POINTS);
    return CObjectChain::MAX_POINTS;
}

void CActor_WeaponChain::StepFlying()
{
    m_nFlightTime += FrameMs();
    auto* arc = static_cast<CActor_AIParabolaMove*>(m_pMotion);
    // The arc is rebuilt from the hand and the boss as they are known now and then run for the
    // whole flight time in one go, so the head's path follows both as they move.
    ReInitMoveAI();
    const bool finished = arc->Update_Check(m_nFlightTime);
    IAIStateData state;
    arc->GetAIStateData(&state);
    m_vPrevHead = m_vHead;
    m_vHead = state.vPos;
    m_vHandPos = HandPosition();
    // Update_Check has used the arc up to the head's time. It is started again, from the hand
    // position just read, so that the strip can be traced from the beginning.
    ReInitMoveAI();

    int times[CObjectChain::MAX_POINTS];
    const int count = StripTimes(m_nFlightTime, times);
    m_pStrip->Clear();
    int at = 0;
    for (int k = 0; k < count; ++k)
    {
        // Update takes a span and not a moment, so the previous point's time is subtracted: times
        // of 20, 40 and 60 become three spans of 20.
        arc->Update(times[k] - at);
        at = times[k];
        arc->GetAIStateData(&state);
        m_pStrip->AddPoint(state.vPos);
    }

    if (finished)
    {
        m_vHead.Y = m_vTarget.Y + ARC_END_RISE;
        if (m_pSceneNode)
        {
            m_pSceneNode->setPosition(m_vHead);
            m_pSceneNode->setRotation(TurnFromDown(m_vPrevHead, m_vHead));
        }
        EnterState(CHAIN_PULLING);
        // Read after the state change, because EnterPulling moves the head to the start of the
        // pull.
        m_vPos = m_vHead;
        return;
    }
    if (m_pSceneNode)
    {
        m_pSceneNode->setPosition(m_vHead);
        m_pSceneNode->setRotation(TurnFromDown(m_vPrevHead, m_vHead));
    }
    m_vPos = m_vHead;
    if (CheckIfLockBoss())
        EnterState(CHAIN_PULLING);
}

int CActor_WeaponChain::CheckIfLockBoss()
{
    CActor_Boss_TarvikPobo* boss = ActiveBoss();
    const irr::core::aabbox3df* box = boss ? boss->GetBeAttackBox() : nullptr;
    // Tests the whole stretch the head covered in this update, so a fast head cannot skip over the
    // box between two positions. Both ends must therefore be up to date before the call. No active
    // boss or no box means no lock.
    if (!box || !CActor_Enemy::SegmentHitsBox(m_vPrevHead, m_vHead, *box))
        return 0;
    m_pPulledBoss = boss;
    boss->EnterState(CActor_Boss_TarvikPobo::STATE_LOCKED, 0);
    return 1;
}

void CActor_WeaponChain::StepPulling()
{
    m_pStraight->Update(FrameMs());
    IAIStateData state;
    m_pStraight->GetAIStateData(&state);
    m_vHandPos = HandPosition();
    // The old head is kept before the new one is stored: their difference is exactly what the boss
    // is moved by below, so he keeps pace with the head. At 4 units per ms a 16 ms frame moves
    // both by 64.
    m_vPrevHead = m_vHead;
    m_vHead = state.vPos;
    m_pStrip->Clear();
    m_pStrip->AddPoint(m_vHandPos);
    m_pStrip->AddPoint(m_vHead);
    m_vPos = m_vHead;
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vHead);
    // A boss switched off during the pull is dragged no more.
    if (m_pPulledBoss && !m_pPulledBoss->IsActivate())
        m_pPulledBoss = nullptr;
    if (m_pPulledBoss)
        m_pPulledBoss->MoveByPull(m_vHead - m_vPrevHead);
    // Arrival is the head passing the hand, seen as the directions from the hand to the head and
    // to the target turning opposite. With the target 1000 away and the head 30 short of the hand,
    // the product is 1; one 64-unit step later the head is 34 beyond, the product is -1 and the
    // pull ends. This needs no distance threshold that a long frame could jump over.
    const vector3df u = UnitOrZero(m_vHead - m_vHandPos);
    const vector3df w = UnitOrZero(m_vTarget - m_vHandPos);
    if (u.dotProduct(w) < 0.0f)
    {
        // Without a boss to drag the chain still comes home, or the hero would wait on it for ever.
        EnterState(CHAIN_DONE);
        if (m_pPulledBoss)
            m_pPulledBoss->StartQTEFlag();
        m_pPulledBoss = nullptr;
    }
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::StepDropped()
{
    float ground = 0.0f;
    // With ground below, the chain falls 80 per step at a time factor of 1: from 150 up it goes to
    // 70, then to -10, which is set back to the ground height before the marker is placed and the
    // state changes.
    if (GroundBelow(m_vPos.X, m_vPos.Z, &ground))
    {
        m_vPos.Y -= DROP_SPEED * GetCurFrameUseTimeScaleFactor();
        if (m_vPos.Y < ground)
        {
            m_vPos.Y = ground;
            ShowMarkerAt(vector3df(m_vPos.X, ground + MARKER_RISE, m_vPos.Z));
            EnterState(CHAIN_ON_GROUND);
        }
    }
    else
    {
        // With no ground found there is nothing to fall to, so the chain takes the hero's height
        // and lies down at once instead of falling without end.
        if (const CActor_Hero* hero = GetHero())
            m_vPos.Y = hero->m_vPos.Y;
        ShowMarkerAt(m_vPos + vector3df(0.0f, MARKER_RISE, 0.0f));
        EnterState(CHAIN_ON_GROUND);
    }
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::StepVanishing()
{
    m_fStateTimer += m_fFrameTime;
    if (m_fStateTimer > BLINK_MS)
    {
        m_fStateTimer = 0.0f;
        ++m_nToggleCount;
        SetVisiable(!m_bVisible);
        // The count has to exceed 5, so the sixth toggle ends the blinking, a little over 3
        // seconds after it began. The chain cannot be picked up meanwhile, since IsWeaponActor
        // holds for the ground state alone.
        if (m_nToggleCount > BLINKS)
        {
            EnterState(CHAIN_REMOVED);
            return;
        }
    }
    UpdateRotateAndPosition();
}

void CActor_WeaponChain::StepDone()
{
    m_fStateTimer += m_fFrameTime;
    // The chain is already hidden here; it stays for 5 more seconds before it is removed.
    if (m_fStateTimer > DONE_MS)
        EnterState(CHAIN_REMOVED);
}

// --- placement and drawing ---------------------------------------------------------------------------------------

quaternion CActor_WeaponChain::TurnFromDown(const vector3df& from, const vector3df& to)
{
    return CGameCamera::ShortestArc(vector3df(0.0f, -1.0f, 0.0f), UnitOrZero(to - from));
}

void CActor_WeaponChain::UpdateRotateAndPosition()
{
    // Carried, the node hangs from the hand: its place is the hand's.
    irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    if (m_pSceneNode && m_pSceneNode->getParent() == root)
    {
        // The base's placement comes first because the turns below replace the rotation it gives:
        // a quarter turn about Z lays the chain on its side, and in flight or pull it points along
        // the head's last move.
        CActorBase::UpdateRotateAndPosition();
        if (m_nState == CHAIN_ON_GROUND || m_nState == CHAIN_VANISHING)
        {
            quaternion side;
            side.fromAngleAxis(PI / 2.0f, vector3df(0.0f, 0.0f, 1.0f));
            m_pSceneNode->setRotation(side);
        }
        else if (m_nState == CHAIN_FLYING || m_nState == CHAIN_PULLING)
            m_pSceneNode->setRotation(TurnFromDown(m_vPrevHead, m_vHead));
    }
    // Outside the parent test, so the collision box is moved to m_vPos even when the node hangs
    // from the hand. Its bounds must be renewed after the move, as GetAttackBox reads them.
    if (m_pPhysicsGeom)
    {
        m_pPhysicsGeom->m_vPosition = m_vPos;
        m_pPhysicsGeom->UpdateAABB();
    }
}

void CActor_WeaponChain::Render()
{
    if (m_nState == CHAIN_FLYING || m_nState == CHAIN_PULLING)
        m_pStrip->Render();
}
