// The dragon boss: its states and phases, the ring of way points it walks and flies round, its clips loaded one file
// at a time, bobbing, shadow, checkpoint record and life cycle. Attacks and the hit model: CBoss_DragonAttacks.cpp.
#include "game/bosses/CBoss_Dragon.h"

#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CActor_WeaponDragonFireBall.h"
#include "game/bosses/CDragonLaser.h"
#include "game/bosses/tables/DragonTables.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_WayPoint.h"
#include "game/system/CNDSFile.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using irr::core::vector3df;
using namespace dragon_tables;

namespace
{
constexpr const char* SKIN_FILE = "Actors/enemy_dargon_skin.bdae";
constexpr const char* CLIP_FILE = "Actors/Dragon/%d.bdae";
constexpr const char* DRAGON_SHADOW_FILE = "Actors/shadow.bdae";

void LogDragon(const char* line)
{
    irr::os::Printer::log(line, irr::ELL_WARNING);
}


// Relies on the flying states being numbered without a gap from FlyLaser to FlyHurt; a new flying
// state has to go between them to bob and to fall back to FlyHover.
bool IsFlyingState(int state)
{
    return state >= CBoss_Dragon::FlyLaser && state <= CBoss_Dragon::FlyHurt;
}

// Angles in this file count 65536 to the full circle: 0x4000 is a quarter turn, 0x8000 half a
// circle.
int AngleTo(const vector3df& from, const vector3df& to)
{
    return CVectorHelper::DegreeFromCoordinate(to.X - from.X, to.Z - from.Z);
}

float HorizontalDistance(const vector3df& a, const vector3df& b)
{
    const float dx = a.X - b.X, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dz * dz);
}

#define DRAGON_STEP(Function) ACTOR_STATE_HANDLER(CBoss_Dragon, Function)

SBossStateRow MakeRow(int state, int clip, bool loop, int sound, int stop0, int stop1, SActorStateRow::Handler enter,
                      SActorStateRow::Handler step)
{
    SBossStateRow r;
    r.nState = state;
    r.nClip = clip;
    r.bLoop = loop;
    r.nSound = sound;
    r.aStopSounds[0] = stop0;
    r.aStopSounds[1] = stop1;
    r.pEnter = enter;
    r.pStep = step;
    return r;
}
} // namespace

// The states as data: clip and looping, the sound started and those stopped (besides the laser's, which every state
// but the laser's stops), entry and step. Entries that choose their clip themselves leave the row's clip at -1.
const SBossStateRow* CBoss_Dragon::StateRows()
{
    static const SBossStateRow rows[STATE_COUNT] = {
        MakeRow(GroundWait, CLIP_IDLE, true, -1, -1, -1, nullptr, DRAGON_STEP(StepGroundWait)),
        MakeRow(GroundRun, CLIP_RUN, true, -1, -1, -1, nullptr, DRAGON_STEP(StepGroundRun)),
        MakeRow(GroundTurn, -1, true, -1, -1, -1, DRAGON_STEP(EnterGroundTurn), DRAGON_STEP(StepGroundTurn)),
        MakeRow(GroundFireAimed, CLIP_FIRE_AIMED, false, SOUND_STINGOUT, -1, -1, DRAGON_STEP(EnterVolley),
                DRAGON_STEP(ProcessState_GroundFire)),
        MakeRow(GroundFireSweep, -1, false, SOUND_STINGOUT, -1, -1, DRAGON_STEP(EnterSweep),
                DRAGON_STEP(ProcessState_GroundFire)),
        MakeRow(GroundFireSpray, CLIP_SPRAY, false, SOUND_STINGOUT, -1, -1, DRAGON_STEP(EnterSpray),
                DRAGON_STEP(ProcessState_GroundFireSpray)),
        MakeRow(GroundHurt, -1, false, SOUND_INJURE, SOUND_LASER, SOUND_STINGOUT, DRAGON_STEP(EnterGroundHurt),
                DRAGON_STEP(StepGroundHurt)),
        MakeRow(GroundAttack, -1, false, -1, -1, -1, DRAGON_STEP(EnterGroundAttack),
                DRAGON_STEP(ProcessState_GroundAttack)),
        MakeRow(GroundFlyAway, dragon_tables::CLIP_TAKE_OFF, false, SOUND_FLY, -1, -1, DRAGON_STEP(EnterFlyAway),
                DRAGON_STEP(StepFlyAway)),
        MakeRow(GroundHipAttack, dragon_tables::CLIP_TAKE_OFF, false, SOUND_FLY, -1, -1, DRAGON_STEP(EnterHipAttack),
                DRAGON_STEP(ProcessState_GroundHipAttack)),
        MakeRow(GroundAirDive, dragon_tables::CLIP_TAKE_OFF, false, SOUND_FLY, -1, -1, DRAGON_STEP(EnterAirDive),
                DRAGON_STEP(ProcessState_GroundAirDive)),
        MakeRow(GroundIdle, CLIP_IDLE, true, SOUND_GASP, -1, -1, nullptr, DRAGON_STEP(StepGroundIdle)),
        MakeRow(FlyLaser, -1, false, -1, -1, -1, DRAGON_STEP(EnterFlyLaser), DRAGON_STEP(ProcessState_FlyLaser)),
        MakeRow(FlyFire, CLIP_FLY_FIRE, false, SOUND_STINGOUT, -1, -1, DRAGON_STEP(EnterVolley),
                DRAGON_STEP(ProcessState_FlyFire)),
        MakeRow(FlyTurn, dragon_tables::CLIP_FLIGHT, true, -1, -1, -1, DRAGON_STEP(EnterFlyTurn),
                DRAGON_STEP(StepFlyTurn)),
        MakeRow(FlyHover, dragon_tables::CLIP_FLIGHT, false, -1, -1, -1, DRAGON_STEP(EnterFlyHover),
                DRAGON_STEP(StepFlyHover)),
        MakeRow(FlyHurt, CLIP_HURT_HIGH, false, SOUND_INJURE, SOUND_LASER, SOUND_STINGOUT, nullptr,
                DRAGON_STEP(StepFlyHurt)),
    };
    return rows;
}

// The phases: where their hit points come from, the key their end runs and the camera their set-up asks for. Phase
// 1's end runs key 14 the first time (back into the air) and key 9 the second; the phase logic decides.
const SBossPhaseRow* CBoss_Dragon::PhaseRows()
{
    // UpdatePhase takes only the camera mode from these rows. Its Property and OnDestroyed calls
    // repeat the property numbers and keys as literals, so a change here needs the same change
    // there. A camera mode of -1 leaves the camera alone.
    static const SBossPhaseRow rows[PHASE_COUNT] = {
        {0, 1, 8, CAMERAMODE_CIRCLE, 1},
        {1, 2, 9, CAMERAMODE_CIRCLE, 2},
        {2, 3, 10, CAMERAMODE_REVERSEVIEW, 3},
        {3, -1, 11, -1, 4},
        {4, -1, -1, -1, -1},
    };
    return rows;
}

// --- life cycle ----------------------------------------------------------------------------------------------------

CBoss_Dragon::CBoss_Dragon() : m_Skeleton(this)
{
    for (int i = 0; i < ANIMATION_COUNT; ++i)
        m_aAnimators[i].nID = i;
    m_Skeleton.SetStates(StateRows(), STATE_COUNT);
    m_Skeleton.SetPhases(PhaseRows(), PHASE_COUNT);
    m_pLaser = new CDragonLaser(this);
}

CBoss_Dragon::~CBoss_Dragon()
{
    // The order matters: FreeRing also clears the node pointers held by the laser, so it has to
    // run before the laser is deleted.
    ReleaseAnimator();
    for (CActor_WeaponDragonFireBall*& ball : m_pFireBall)
    {
        delete ball;
        ball = nullptr;
    }
    FreeRing();
    // The pillars were found in the actors manager's list, not made here, so only the references
    // are forgotten.
    m_Pillars.clear();
    m_Stones.Clear();
    if (m_pShadowNode)
    {
        // remove() lets go of the parent's reference and drop() of the dragon's own.
        if (m_pShadowNode->getParent())
            m_pShadowNode->remove();
        m_pShadowNode->drop();
        m_pShadowNode = nullptr;
    }
    if (m_pLaser)
    {
        m_pLaser->Release();
        delete m_pLaser;
        m_pLaser = nullptr;
    }
    m_Skeleton.RemoveParts();
    RemoveBodyGeom();
}

void CBoss_Dragon::Initialize()
{
    CActorBase::Initialize();
    m_nFacing = m_nTargetFacing = m_nAngleY;
    // A first value only; SetUpActor replaces it with Property(1), the hit points of phase 0.
    m_nHP = Property(0);
    if (m_pSceneManager)
    {
        m_pSceneNode = m_pSceneManager->loadColladaScene(SKIN_FILE);
        if (m_pSceneNode)
        {
            // The skin carries no clip of its own: every clip comes from its own file.
            m_pSceneNode->removeAnimators();
            if (irr::scene::ISceneNode* root = m_pSceneManager->getRootSceneNode())
                root->addChild(m_pSceneNode);
        }
        else
            LogDragon("dragon: the skin \"Actors/enemy_dargon_skin.bdae\" did not load; the dragon is not drawn");
    }
    m_pTimeline = nullptr;
    m_nCurAnim = -1;
    // This loads the clip without playing it; the first SetState chooses what plays.
    LoadMultiAnimator(CLIP_IDLE);
    if (m_pSceneManager)
    {
        m_pShadowNode = m_pSceneManager->loadColladaScene(DRAGON_SHADOW_FILE);
        if (m_pShadowNode)
            if (irr::scene::ISceneNode* root = m_pSceneManager->getRootSceneNode())
                root->addChild(m_pShadowNode);
    }
    AddBodyGeom(dragon_tables::BODY_SIZE[0], dragon_tables::BODY_SIZE[1], dragon_tables::BODY_SIZE[2], 4, 0x43);
    // Bones are looked up once and kept. Any of them may be null, so the users either fall back to
    // m_vPos or skip the part.
    if (m_pSceneNode)
    {
        m_pLeftHand = m_pSceneNode->getSceneNodeFromName("Bip01_L_Hand");
        m_pRightHand = m_pSceneNode->getSceneNodeFromName("Bip01_R_Hand");
        m_pLeftToe = m_pSceneNode->getSceneNodeFromName("Bip01_L_Toe0");
        m_pRightToe = m_pSceneNode->getSceneNodeFromName("Bip01_R_Toe0");
        m_pSpine = m_pSceneNode->getSceneNodeFromName("Bip01_Spine");
        m_pHead = m_pSceneNode->getSceneNodeFromName("Bip01_Head");
    }
    // The order is shared with PartBone: 0 and 1 are the left and right hand, 2 and 3 the left and
    // right toe. PlacePart joins the two by index, so both have to change together.
    static const SBossPart parts[PART_COUNT] = {
        {"Bip01_L_Hand", {dragon_tables::PART_SIZE[0], dragon_tables::PART_SIZE[1], dragon_tables::PART_SIZE[2]}},
        {"Bip01_R_Hand", {dragon_tables::PART_SIZE[0], dragon_tables::PART_SIZE[1], dragon_tables::PART_SIZE[2]}},
        {"Bip01_L_Toe0", {dragon_tables::PART_SIZE[0], dragon_tables::PART_SIZE[1], dragon_tables::PART_SIZE[2]}},
        {"Bip01_R_Toe0", {dragon_tables::PART_SIZE[0], dragon_tables::PART_SIZE[1], dragon_tables::PART_SIZE[2]}},
    };
    m_Skeleton.AddParts(m_pBackGround ? m_pBackGround->m_pPhysics : nullptr, parts, PART_COUNT);
    for (int i = 0; i < PART_COUNT; ++i)
        if (irr::scene::ISceneNode* bone = PartBone(i))
            m_Skeleton.PlacePart(i, bone->getAbsolutePosition());
    m_fYOffset = 0.0f;
    m_fYSpeed = BOB_SPEED_LIMIT;
    for (int k = 0; k < FIREBALL_COUNT; ++k)
    {
        // The fireballs are made directly, not through the actors manager. The dragon therefore
        // hands them its own context before Initialize, updates them in Update and deletes them in
        // its destructor.
        CActor_WeaponDragonFireBall* ball = new CActor_WeaponDragonFireBall();
        ball->m_pBackGround = m_pBackGround;
        ball->m_pAIManager = m_pAIManager;
        ball->m_pDriver = m_pDriver;
        ball->m_pSceneManager = m_pSceneManager;
        ball->m_pDevice = m_pDevice;
        ball->m_pGame = m_pGame;
        ball->m_bActive = m_bActive;
        ball->m_nType = m_nType;
        ball->m_vPos = ball->m_vPrevPos = m_vPos;
        ball->m_nCurAnim = 0;
        ball->Initialize();
        m_pFireBall[k] = ball;
        m_aGroundFire[k].bActive = 0;
    }
    if (m_pLaser)
        m_pLaser->Initialize();
    UpdateRotateAndPosition();
    RearmCountdown();
    BuildRing();
}

// Prepares the fight among the other actors: it gathers the pillars, makes two stones, finds the
// hero and starts phase 0 in the air. Pillars have to be in the actors manager's list by now, as
// they are not searched for again here.
void CBoss_Dragon::SetUpActor()
{
    CActorsManager* actors = Actors();
    m_Pillars.clear();
    if (actors)
        for (int i = 0; i < actors->m_nActorCount; ++i)
            if (CActorBase* a = actors->m_ppActors[i])
                if (a->m_nType == PILLAR_TYPE)
                    if (CActor_DragonPillar* pillar = dynamic_cast<CActor_DragonPillar*>(a))
                        m_Pillars.push_back(pillar);
    m_Stones.Clear();
    m_Stones.Make(this, STONE_TYPE, 2);
    for (int i = 0; i < 2; ++i)
    {
        CActor_Weapon* stone = dynamic_cast<CActor_Weapon*>(m_Stones.Get(i));
        if (stone)
        {
            stone->m_pBackGround = m_pBackGround;
            stone->m_pAIManager = m_pAIManager;
            stone->m_nType = STONE_TYPE;
            stone->SetActive(true);
            stone->SetVisiable(false);
            stone->EnterState(CActor_Weapon::ACTOR_WEAPON_GONE);
        }
        else
            m_Stones.Put(i, nullptr);
        m_pStone[i] = stone;
    }
    FindHero();
    m_nDesignatedPart = -1;
    // Phase 0's set-up puts the dragon back here when it returns to the air after its first ground
    // phase.
    m_vStartPos = m_vPos;
    m_nRepeat = 0;
    m_bRope[0] = m_bRope[1] = 0;
    // 1 means no phase set-up is waiting, so the fight opens without the one in UpdatePhase; that
    // runs when a later phase change sets the flag to 0.
    m_bCameraSet = 1;
    m_nPhase = 0;
    m_nHP = Property(1);
    SetState(FlyHover);
    // Setting each show clip in turn gets its file loaded; the last one stays current.
    if (GetCurrentStage() == SHOW_STAGE)
        for (int clip = CLIP_SHOW_FIRST; clip <= CLIP_SHOW_LAST; ++clip)
            SetCurrentAnimation(clip, true);
}

void CBoss_Dragon::FindHero()
{
    CActorsManager* actors = Actors();
    // The carried hero is preferred. If neither search gives a CActor_Hero, m_pHero stays null and
    // Update stops after the base step outside cinematics.
    m_pHero = actors ? dynamic_cast<CActor_Hero*>(actors->FindFirstActor(CARRIED_HERO_TYPE)) : nullptr;
    if (m_pHero)
        return;
    // A stage whose hero is not the carried one still has a hero to fight.
    m_pHero = dynamic_cast<CActor_Hero*>(GetStageHero());
    LogDragon(m_pHero ? "dragon: no carried hero (193) on the stage; the stage's hero is fought instead"
                      : "dragon: the stage has no hero; the dragon only idles");
}

// --- states --------------------------------------------------------------------------------------------------------

void CBoss_Dragon::SetState(int state, int arg)
{
    // The argument has to be stored before EnterState, because the entry handlers read it: the
    // turns take their target angle from it and GroundHurt its clip.
    m_nStateArg = arg;
    if (state != FlyLaser)
        CBossSkeleton::StopSound(SOUND_LASER);
    m_Skeleton.EnterState(state);
    // Gives back the camera focus that EnterSpray took. Spray itself is excepted, since its entry
    // has just run and the focus would be lost at once.
    if (state != GroundFireSpray)
        if (CGameCamera* camera = Camera())
            if (camera->m_nFocusMode != 0)
                camera->SetFocusPosition(nullptr, 0.0f);
    // Each flying state starts its bob from the rest height, moving up at full speed.
    if (IsFlyingState(state))
    {
        m_fYOffset = 0.0f;
        m_fYSpeed = BOB_SPEED_LIMIT;
    }
    // StepGroundIdle measures its pause by this count, so it has to start from zero at each entry.
    m_Skeleton.SetFramesInState(0);
}

void CBoss_Dragon::UpdateState()
{
    // The state steps before the countdown falls, so a countdown rearmed by the step already loses
    // one in the same update.
    m_Skeleton.StepState();
    if (m_nAttackCountdown > 0)
        --m_nAttackCountdown;
    m_Skeleton.Tick(m_fFrameTime);
    // Only hovering starts an attack. A countdown that runs out in another state waits at zero and
    // fires on the first update that ends in FlyHover.
    if (m_nAttackCountdown == 0 && GetState() == FlyHover)
        SetState(CRandom::Random(1000) < 500 ? FlyFire : FlyLaser);
}

void CBoss_Dragon::RearmCountdown()
{
    // The wait is drawn in nominal frames and converted to the current frame mode, because
    // UpdateState takes off one per update.
    m_nAttackCountdown = FramesOfMode(CRandom::Random(COUNTDOWN_SPREAD) + COUNTDOWN_BASE);
}

void CBoss_Dragon::EnterGroundTurn()
{
    // The mask keeps the target within 0 to 0xFFFF, the range of one circle; StepGroundTurn waits
    // for the facing to equal it exactly.
    m_nTargetFacing = m_nStateArg & 0xFFFF;
    SetCurrentAnimation(CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing) < 0 ? CLIP_TURN_NEGATIVE
                                                                                   : CLIP_TURN_POSITIVE,
                        true);
}

void CBoss_Dragon::EnterVolley()
{
    // Entry shared by GroundFireAimed and FlyFire: both count their shots from zero.
    m_nFireCount = 0;
}

void CBoss_Dragon::EnterSweep()
{
    m_nFireCount = 0;
    // Side and clip are chosen together and have to stay paired, as the side outlives this call in
    // m_nSide.
    if (CRandom::Random(1000) < 500)
    {
        m_nSide = 1;
        SetCurrentAnimation(CLIP_SWEEP_SIDE1, false);
    }
    else
    {
        m_nSide = 0;
        SetCurrentAnimation(CLIP_SWEEP_SIDE0, false);
    }
}

void CBoss_Dragon::EnterSpray()
{
    m_bSprayLaunched = 0;
    // Only a spray entered with the count at zero takes the camera focus, a point SPRAY_RISE above
    // the head. Since each entry raises the count, later sprays leave the camera alone until the
    // count is reset.
    if (m_nSprayCount == 0)
        if (CGameCamera* camera = Camera())
        {
            const vector3df focus = HeadPosition() + vector3df(0.0f, SPRAY_RISE, 0.0f);
            camera->SetFocusPosition(&focus, SPRAY_FOCUS_DISTANCE);
        }
    ++m_nSprayCount;
}

void CBoss_Dragon::EnterGroundHurt()
{
    SetCurrentAnimation(m_nStateArg == 1 ? CLIP_HURT_HIGH : dragon_tables::CLIP_HURT, false);
}

void CBoss_Dragon::EnterGroundAttack()
{
    // Chooses the swipe by where the hero stands relative to the facing. A difference of 0x2000,
    // an eighth of a turn, takes the positive clip; 0 takes the negative one; -0x5000 is beyond a
    // quarter turn and keeps the default.
    const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nHeroAngle);
    int clip = CLIP_SWIPE_AHEAD;
    if (d >= -0x4000 && d <= 0)
        clip = CLIP_SWIPE_NEGATIVE;
    else if (d >= 1 && d <= 0x4000)
        clip = CLIP_SWIPE_POSITIVE;
    SetCurrentAnimation(clip, false);
}

void CBoss_Dragon::EnterFlyAway()
{
    // Sub-states of the flight: 0 rises, 1 flies level, 2 lands. Current and target node are both
    // set to the farthest one, so that a turn after the landing ends in GroundWait and not in a
    // run.
    m_nSubState = 0;
    SDragonRingNode* far = FarthestNode();
    m_pCurNode = m_pTargetNode = far;
    if (far)
        m_vTarget = far->vPos;
}

void CBoss_Dragon::EnterHipAttack()
{
    m_bLanded = 0;
}

void CBoss_Dragon::EnterAirDive()
{
    m_nSubState = 0;
    // The dive's goal is read once at entry, from where the hero's ground point is at that moment.
    m_vTarget = HeroGroundPoint();
}

void CBoss_Dragon::EnterFlyLaser()
{
    if (m_pLaser)
        m_pLaser->Enter();
}

void CBoss_Dragon::EnterFlyTurn()
{
    m_nTargetFacing = m_nStateArg & 0xFFFF;
}

void CBoss_Dragon::EnterFlyHover()
{
    // SetUpActor and Load also enter the hover; no gasp is played while the objects are still
    // loading.
    CGameObjectManager* objects = GetGameObjectManager();
    if (!objects || !objects->IsLoading())
        CBossSkeleton::PlaySound(SOUND_GASP);
}

void CBoss_Dragon::StepGroundWait()
{
    // With the hero dead the dragon drops its route and goes to GroundIdle, which holds it there.
    if (HeroState() == HERO_STATE_DIE)
    {
        m_bRoute = 0;
        SetState(GroundIdle);
        return;
    }
    const float distance = m_fHeroDistance;
    // The waiting state is where the ground fight is decided: the tests run in order and the first
    // match wins. From phase 2 on the dragon no longer walks the ring, so a route still set is
    // cleared by way of an idle pause.
    if (m_nPhase >= 2)
    {
        if (distance < STOMP_REACH)
            SetState(GroundHipAttack);
        else if (distance < SWIPE_REACH)
            SetState(GroundAttack);
        else if (m_bRoute)
        {
            m_bRoute = 0;
            SetState(GroundIdle);
        }
        else
        {
            // Below 300 sprays, 300 to 599 fires aimed, 600 and up sweeps: r = 450 fails both
            // tests and gives GroundFireAimed.
            const int r = CRandom::Random(1000);
            SetState(r < 300 ? GroundFireSpray : r >= 600 ? GroundFireSweep : GroundFireAimed);
        }
    }
    else if (!m_bRoute)
    {
        if (distance < FLEE_REACH)
            SetState(GroundFlyAway);
        else if (distance < SWIPE_REACH)
            SetState(GroundAttack);
        else
        {
            // Up to 199 dives, 200 to 599 fires aimed, 600 and up sweeps.
            const int r = CRandom::Random(1000);
            SetState(r <= 199 ? GroundAirDive : r >= 600 ? GroundFireSweep : GroundFireAimed);
        }
    }
    else
        StepRouteChoice();
    // Keeps the waiting dragon on the ground, also in the update that has just chosen another
    // state. Where no ground is found the height stays.
    float ground = m_vPos.Y;
    if (GroundBelow(m_vPos.X, m_vPos.Z, GROUND_SEARCH_TOP, ground))
        m_vPos.Y = ground;
}

void CBoss_Dragon::StepRouteChoice()
{
    // The walk stops near the hero: at either end of his segment or one node beyond. With the hero
    // between nodes 3 and 4, the nodes 2, 3, 4 and 5 all end the route.
    SDragonRingNode* cur = m_pCurNode;
    const bool nearHero = !cur || cur == m_pHeroSegStart || cur == m_pHeroSegEnd ||
                          (m_pHeroSegStart && cur == m_pHeroSegStart->pPrev) ||
                          (m_pHeroSegEnd && cur == m_pHeroSegEnd->pNext);
    if (nearHero)
    {
        m_bRoute = 0;
        SetState(GroundIdle);
        return;
    }
    // A new target is taken only once the last one was reached, so a target already chosen is
    // kept. The side comes from DecideApprochHeroRoute, which ran earlier in the same update.
    if (cur == m_pTargetNode || !m_pTargetNode)
        m_pTargetNode = m_nDirection ? cur->pNext : cur->pPrev;
    const int angle = AngleTo(cur->vPos, m_pTargetNode->vPos);
    const int d = CVectorHelper::DegreeDiff(m_nFacing, angle);
    // A larger error is turned out on the spot first, after which StepGroundTurn goes on to the
    // run; a smaller one is corrected while running.
    if (d > RUN_TURN_TOLERANCE || d < -RUN_TURN_TOLERANCE)
        SetState(GroundTurn, angle);
    else
        SetState(GroundRun);
}

void CBoss_Dragon::StepGroundRun()
{
    if (!m_pCurNode || !m_pTargetNode)
    {
        SetState(GroundWait);
        return;
    }
    m_nTargetFacing = AngleTo(m_pCurNode->vPos, m_pTargetNode->vPos);
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    vector3df to = m_pTargetNode->vPos - m_vPos;
    // Arrival is tested before normalising, so a vector of almost no length is not turned into a
    // direction.
    if (to.getLength() < NODE_REACH)
    {
        // Making the target current lets the next route choice pick a new node. Clearing the route
        // makes GroundWait attack instead of walking straight on.
        m_pCurNode = m_pTargetNode;
        m_bRoute = 0;
        WaitOrTurnToHero();
        return;
    }
    to.normalize();
    m_vPos += to * (RUN_SPEED * FrameFactor());
}

// After arriving at a node the dragon faces the hero before it waits. Both callers have set the
// current node equal to the target, so the turn leads back to GroundWait.
void CBoss_Dragon::WaitOrTurnToHero()
{
    const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nHeroAngle);
    if (d < FACING_TOLERANCE && d > -FACING_TOLERANCE)
        SetState(GroundWait);
    else
        SetState(GroundTurn, m_nHeroAngle);
}

void CBoss_Dragon::StepGroundTurn()
{
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    // The turn ends on exact equality, so it depends on Turn landing on the target and not
    // stepping past it.
    if (m_nFacing != m_nTargetFacing)
        return;
    // Different nodes mean a run was about to start and this was the turn toward it; equal nodes
    // mean the turn was toward the hero.
    if (m_nPhase >= 2 || m_pCurNode == m_pTargetNode)
        SetState(GroundWait);
    else
        SetState(GroundRun);
}

void CBoss_Dragon::StepGroundHurt()
{
    // The dragon may be hurt above the ground, so it sinks a fixed amount per update, stopped at
    // the ground, while the clip plays. The end of the clip sets it down whatever height is left.
    float ground = m_vPos.Y;
    const bool found = GroundBelow(m_vPos.X, m_vPos.Z, GROUND_SEARCH_TOP, ground);
    if (found)
        m_vPos.Y = m_vPos.Y - HURT_DROP_PER_UPDATE < ground ? ground : m_vPos.Y - HURT_DROP_PER_UPDATE;
    if (!IsAnimationEnd())
        return;
    if (found)
        m_vPos.Y = ground;
    SetState(GroundWait);
}

void CBoss_Dragon::StepFlyAway()
{
    m_nTargetFacing = AngleTo(m_vPos, m_vTarget);
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    if (m_nSubState == 0)
    {
        // The rise is a fixed step per update and lasts as long as the take-off clip, so the
        // height gained depends on the clip's length.
        m_vPos.Y += RISE_PER_UPDATE;
        if (IsAnimationEnd())
        {
            m_nSubState = 1;
            SetCurrentAnimation(dragon_tables::CLIP_FLIGHT, false);
            CBossSkeleton::PlaySound(SOUND_FLY);
        }
        return;
    }
    if (m_nSubState == 1)
    {
        FlyToTarget();
        return;
    }
    float ground = m_vPos.Y;
    const bool found = GroundBelow(m_vPos.X, m_vPos.Z, GROUND_SEARCH_TOP, ground);
    m_vPos.Y -= FLEE_DROP_PER_UPDATE;
    if (found && m_vPos.Y <= ground)
    {
        m_vPos.Y = ground;
        // FlyToTarget clears the flag when the landing starts, so the smoke comes once, at the
        // first touch.
        if (!m_bLanded)
        {
            PlayLandingSmoke();
            m_bLanded = 1;
        }
    }
    if (!IsAnimationEnd())
        return;
    // The clip can end before the drop reaches the ground; the dragon is then set down at once.
    if (found)
        m_vPos.Y = ground;
    m_pCurNode = m_pTargetNode;
    m_bRoute = 0;
    WaitOrTurnToHero();
}

// Moves one step toward m_vTarget and returns true in the update that arrives, with the sub-state
// already at 2. Height is left out on both counts, since the dragon flies above its target.
bool CBoss_Dragon::FlyToTarget()
{
    // The horizontal flight of the flee and the dive: on arrival the landing follows.
    if (HorizontalDistance(m_vPos, m_vTarget) < NODE_REACH)
    {
        m_nSubState = 2;
        m_bLanded = 0;
        SetCurrentAnimation(CLIP_LANDING, false);
        return true;
    }
    vector3df to(m_vTarget.X - m_vPos.X, 0.0f, m_vTarget.Z - m_vPos.Z);
    to.normalize();
    m_vPos += to * (FLIGHT_SPEED * FrameFactor());
    // The flight clip is played without looping, so each restart can also start the wing sound
    // again.
    if (IsAnimationEnd())
    {
        SetCurrentAnimation(dragon_tables::CLIP_FLIGHT, false);
        CBossSkeleton::PlaySound(SOUND_FLY);
    }
    return false;
}

void CBoss_Dragon::StepGroundIdle()
{
    m_nAngleY = m_nTargetFacing = m_nHeroAngle;
    const int before = m_nFacing;
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    // The second test keeps the turning clip for the update in which the turn is completed. The
    // side is judged from the facing before the turn, because afterwards the difference may be 0,
    // which would pick the positive clip.
    if (m_nFacing != m_nTargetFacing || before != m_nFacing)
    {
        const int clip = CVectorHelper::DegreeDiff(before, m_nTargetFacing) < 0 ? CLIP_TURN_NEGATIVE
                                                                                : CLIP_TURN_POSITIVE;
        if (m_nCurAnim != clip)
            SetCurrentAnimation(clip, true);
    }
    else if (m_nCurAnim != CLIP_IDLE && (IsAnimationEnd() || !m_pTimeline))
        SetCurrentAnimation(CLIP_IDLE, true);
    if (HeroState() == HERO_STATE_DIE)
    {
        // With the hero dead the count is held at zero, so the pause does not run out.
        m_Skeleton.SetFramesInState(0);
        return;
    }
    const int frames = m_Skeleton.FramesInState();
    // The limit is drawn anew on every update, from 30 nominal frames upward, so the pause has no
    // fixed length.
    bool end = frames > FramesOfMode(CRandom::Random(20) + 30);
    // A hero within swipe reach cuts the pause short, but not after a dive, which keeps its full
    // pause, nor while the black screen's back state is 1.
    if (!end && m_fHeroDistance < SWIPE_REACH && m_Skeleton.GetPreviousState() != GroundAirDive)
    {
        CGame* game = CGame::GetGame();
        CBlackScreen* black = game ? game->GetBlackScreen() : nullptr;
        end = !black || black->GetBackState() != 1;
    }
    if (end)
        SetState(GroundWait);
}

void CBoss_Dragon::StepFlyTurn()
{
    m_nFacing = CBossSkeleton::Turn(m_nFacing, m_nTargetFacing, FrameFactor(), RATE_NORMAL);
    const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nTargetFacing);
    // A tolerance is enough here, because StepFlyHover sets the facing straight to the hero's
    // angle.
    if (d <= FLY_TURN_DONE && d >= -FLY_TURN_DONE)
        SetState(FlyHover);
}

void CBoss_Dragon::StepFlyHover()
{
    m_nAngleY = m_nFacing = m_nTargetFacing = m_nHeroAngle;
    if (IsAnimationEnd())
    {
        SetCurrentAnimation(dragon_tables::CLIP_FLIGHT, false);
        CBossSkeleton::PlaySound(SOUND_FLY);
    }
}

void CBoss_Dragon::StepFlyHurt()
{
    if (!IsAnimationEnd())
        return;
    // Without the new countdown, one that had run out during the hurt clip would start an attack
    // as soon as the dragon hovers.
    RearmCountdown();
    HoverOrTurnToHero();
}

void CBoss_Dragon::HoverOrTurnToHero()
{
    const int d = CVectorHelper::DegreeDiff(m_nFacing, m_nHeroAngle);
    if (d < FACING_TOLERANCE && d > -FACING_TOLERANCE)
        SetState(FlyHover);
    else
        SetState(FlyTurn, m_nHeroAngle);
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CBoss_Dragon::Update()
{
    CActorBase::Update();
    // Remembered before the flag is set: the dragon is shown at the end of its first full update,
    // once its node has been placed.
    const bool first = !m_bFirstUpdate;
    m_bFirstUpdate = 1;
    if (m_bInCinematic)
    {
        CBossSkeleton::StopSound(SOUND_LASER);
        CActorBase::UpdateCinematic();
    }
    else
    {
        // Without a hero there is nothing to fight: only the base and cinematic steps run.
        if (!m_pHero)
            return;
        // The route comes first because the state step reads its segments and direction. The
        // states turn m_nFacing; the copy into m_nAngleY after them is what the model is drawn
        // with.
        DecideApprochHeroRoute();
        UpdateState();
        UpdatePillar();
        m_nAngleY = m_nFacing;
        CheckHeroHurtFeet();
    }
    // The stones the dragon made are forgotten once the manager is done with them.
    if (m_Stones.Size() > 0)
    {
        // The sweep goes first and the pointers are read again after it, so m_pStone does not keep
        // a stone that the list has let go.
        m_Stones.Sweep();
        for (int i = 0; i < 2; ++i)
            m_pStone[i] = dynamic_cast<CActor_Weapon*>(m_Stones.Get(i));
    }
    // No manager updates the fireballs, so it is done here, during cinematics too, with the
    // dragon's own frame time.
    for (CActor_WeaponDragonFireBall* ball : m_pFireBall)
        if (ball && ball->IsActivate())
        {
            ball->m_fFrameTime = m_fFrameTime;
            ball->Update();
        }
    // The bob has to be worked out before UpdateRotateAndPosition, which adds it to the node's
    // position.
    UpdateYOffset();
    UpdateGroundPosition();
    if (m_pLaser)
        m_pLaser->AgeSpots(m_fFrameTime);
    UpdateRotateAndPosition();
    m_nLastHeroAngle = m_nHeroAngle;
    if (first)
        SetVisiable(true);
    // The distance is measured after the states have run, so their next step works with the value
    // from the end of this update.
    CalculateToHeroDistance();
    UpdatePhase();
}

void CBoss_Dragon::UpdatePhase()
{
    CGameCamera* camera = Camera();
    const bool cinematic = camera && camera->m_nMode == CAMERAMODE_CINEMATIC;
    const SBossPhaseRow* row = m_Skeleton.Phase(m_nPhase);
    // The phases run 0, 1, 0, 1, 2, 3, 4, with m_nRepeat telling the two visits to phase 1 apart.
    // Phases 0 to 2 have a set-up, run once while m_bCameraSet is 0 and no cinematic is playing,
    // and an end when the hit points run out. The end clears m_bCameraSet, which puts off the next
    // set-up until a cinematic in between is over.
    switch (m_nPhase)
    {
    case 0:
        if (!cinematic && !m_bCameraSet)
        {
            m_bRoute = 1;
            m_nAngleY = m_nFacing = m_nTargetFacing = m_nHeroAngle;
            m_vPos = m_vStartPos;
            SetCameraMode(row);
            m_bCameraSet = 1;
        }
        if (m_nHP <= 0)
        {
            OnDestroyed(0);
            m_nPhase = 1;
            m_nHP = Property(2);
            // The route is worked out again so the segment fits the present position. The dragon
            // is then put on a ring node, where walking can start.
            DecideApprochHeroRoute();
            if (m_pDragonSegStart)
            {
                m_vPos = m_pDragonSegStart->vPos;
                m_pCurNode = m_pTargetNode = m_pDragonSegStart;
            }
            m_bCameraSet = 0;
        }
        break;
    case 1:
    case 2:
        if (!cinematic && !m_bCameraSet)
        {
            m_bRoute = 0;
            m_nAngleY = m_nFacing = m_nTargetFacing = m_nHeroAngle;
            m_pCurNode = m_pTargetNode;
            SetState(GroundWait);
            SetCameraMode(row);
            m_bCameraSet = 1;
        }
        if (m_nHP > 0)
            break;
        if (m_nPhase == 2)
        {
            OnDestroyed(2);
            m_nPhase = 3;
            // Phase 3 has no hit points to lose: it ends when both ropes are marked through
            // METHOD_ACTIVATE, beginning with part 0.
            m_nHP = 0;
            m_bRope[0] = m_bRope[1] = 0;
            m_nDesignatedPart = 0;
        }
        else if (m_nRepeat == 0)
        {
            // Argument 6 runs key 14 (8 + 6), which sends the dragon back into the air for its
            // second visit to phase 0.
            OnDestroyed(6);
            m_nPhase = 0;
            m_nHP = Property(1);
            SetState(FlyHover);
            m_nRepeat = 1;
        }
        else
        {
            OnDestroyed(1);
            m_nPhase = 2;
            m_nHP = Property(3);
        }
        m_bCameraSet = 0;
        break;
    case 3:
        if (m_bRope[0] && m_bRope[1])
        {
            OnDestroyed(3);
            m_nPhase = 4;
        }
        break;
    default:
        break;
    }
}

void CBoss_Dragon::SetCameraMode(const SBossPhaseRow* row)
{
    CGameCamera* camera = Camera();
    if (!camera || !row || row->nCameraMode < 0)
        return;
    camera->SetCameraMode(row->nCameraMode);
    camera->StickCameraDirToWPDir(1);
}

void CBoss_Dragon::UpdateYOffset()
{
    // In flight the speed is pulled toward the rest height and limited both ways, so the offset
    // swings about zero. The sign of the offset alone decides the pull.
    const float f = FrameFactor();
    if (IsFlyingState(GetState()))
    {
        if (m_fYOffset > 0.0f)
            m_fYSpeed = std::fmax(m_fYSpeed - BOB_ACCEL * f, -BOB_SPEED_LIMIT);
        else
            m_fYSpeed = std::fmin(m_fYSpeed + BOB_ACCEL * f, BOB_SPEED_LIMIT);
        m_fYOffset += m_fYSpeed;
        return;
    }
    // Outside flight the offset is worn down to zero. With 5 left and a step of 2 it goes 3, 1, 0;
    // the last branch stops it from jumping back and forth across zero.
    const float step = BOB_ACCEL * f;
    if (m_fYOffset > step)
        m_fYOffset -= step;
    else if (m_fYOffset < -step)
        m_fYOffset += step;
    else
        m_fYOffset = 0.0f;
}

void CBoss_Dragon::UpdateGroundPosition()
{
    float ground = 0.0f;
    // The search begins a little above the dragon, so ground at its own height is still found.
    m_bShadowGround = GroundBelow(m_vPos.X, m_vPos.Z, m_vPos.Y + SHADOW_SEARCH_RISE, ground) ? 1 : 0;
    if (!m_pShadowNode)
        return;
    if (!m_bShadowGround)
    {
        m_pShadowNode->setVisible(false);
        return;
    }
    m_vShadowPos.set(m_vPos.X, ground + dragon_tables::SHADOW_LIFT, m_vPos.Z);
    // The shadow shrinks as the dragon rises, down to the limit set by SHADOW_FADE_MAX. At a
    // quarter of SHADOW_FADE_HEIGHT, if the limit allows it, s is 0.25 and the shadow has 0.75 of
    // its full scale.
    const float s = std::fmin((m_vPos.Y - ground) / SHADOW_FADE_HEIGHT, SHADOW_FADE_MAX);
    const float scale = dragon_tables::SHADOW_SCALE * (1.0f - s);
    m_pShadowNode->setPosition(m_vShadowPos);
    m_pShadowNode->setScale(vector3df(scale, scale, scale));
    m_pShadowNode->setVisible(true);
}

void CBoss_Dragon::UpdateRotateAndPosition()
{
    if (m_pSceneNode)
    {
        // The model faces away from the facing: turned half a circle.
        const double h = static_cast<double>((m_nAngleY + 0x8000) & 0xFFFF) * 3.14159265358979323846 / 65536.0;
        m_pSceneNode->setRotation(
            irr::core::quaternion(0.0f, static_cast<float>(std::sin(h)), 0.0f, static_cast<float>(std::cos(h))));
        // The bob is added only to what is drawn; m_vPos stays level for distances and ground
        // tests.
        m_pSceneNode->setPosition(m_vPos + vector3df(0.0f, m_fYOffset, 0.0f));
    }
    PlaceBodyGeom(m_pSpine ? m_pSpine->getAbsolutePosition() : m_vPos, 0.0f);
    for (int i = 0; i < PART_COUNT; ++i)
        if (irr::scene::ISceneNode* bone = PartBone(i))
            m_Skeleton.PlacePart(i, bone->getAbsolutePosition());
}

void CBoss_Dragon::Render()
{
    if (m_pLaser)
        m_pLaser->Render();
}

// --- script, defeat, clean-up --------------------------------------------------------------------------------------

void CBoss_Dragon::METHOD_ACTIVATE(int n)
{
    // Marks the rope of the designated part and names the next. From part 0, the first call marks
    // rope 0 and moves on to part 1; the second marks rope 1, sets -1 and counts the defeat. A
    // call while the part is -1 marks nothing and only names the first part still open.
    if (n == 1 || n == 3)
    {
        if (m_nDesignatedPart == 0 || m_nDesignatedPart == 1)
            m_bRope[m_nDesignatedPart] = 1;
        if (!m_bRope[0])
            m_nDesignatedPart = 0;
        else if (!m_bRope[1])
            m_nDesignatedPart = 1;
        else
        {
            m_nDesignatedPart = -1;
            CountDefeat();
        }
        return;
    }
    // Once both ropes are marked, any other argument counts the defeat as well.
    if (m_bRope[0] && m_bRope[1])
    {
        CountDefeat();
        return;
    }
    // Argument 10 goes straight to phase 2 on the ground with that phase's hit points.
    if (n == 10)
    {
        m_nPhase = 2;
        m_nHP = Property(3);
        SetState(GroundWait);
    }
}

void CBoss_Dragon::CountDefeat()
{
    m_Skeleton.BookDefeat();
}

void CBoss_Dragon::OnDestroyed(int n)
{
    // The end of a phase puts the fireballs away, even when n is outside 0 to 6 and no key is run.
    // The keys are 8 to 14: n = 3 runs key 11.
    for (CActor_WeaponDragonFireBall* ball : m_pFireBall)
        if (ball)
        {
            ball->SetVisiable(false);
            ball->SetActive(false);
        }
    if (n >= 0 && n <= 6)
        m_Skeleton.RunEventKey(8 + n);
}

void CBoss_Dragon::DisableAllFireAndLaser()
{
    for (int k = 0; k < FIREBALL_COUNT; ++k)
    {
        if (m_pFireBall[k])
        {
            m_pFireBall[k]->SetActive(false);
            m_pFireBall[k]->SetVisiable(false);
        }
        m_aGroundFire[k].bActive = 0;
    }
    if (m_pLaser)
        m_pLaser->Disable();
    // The resting state depends on the present one, so a caller that wants a particular rest has
    // to set its state first, as Load does: FlyHover stays FlyHover, while GroundWait becomes
    // GroundIdle.
    SetState(IsFlyingState(GetState()) ? FlyHover : GroundIdle);
    RearmCountdown();
}

void CBoss_Dragon::Save(void* buffer, int* size)
{
    // Only the position is kept; Load works out phase and hit points from the stage.
    SRecord record;
    record.aPos[0] = m_vPos.X;
    record.aPos[1] = m_vPos.Y;
    record.aPos[2] = m_vPos.Z;
    CBossSkeleton::WriteRecord(buffer, size, record);
}

void CBoss_Dragon::Load(void* buffer, int* size)
{
    SRecord record;
    // An unreadable record changes nothing, neither the position nor the phase.
    if (!CBossSkeleton::ReadRecord(buffer, size, record))
        return;
    // A stage's places are within ten million units of its origin; anything else is no place (and its distances
    // would not fit the whole numbers the attacks read).
    constexpr float WORLD_REACH = 1e7f;
    auto inWorld = [&](float v) { return std::isfinite(v) && std::fabs(v) <= WORLD_REACH; };
    if (inWorld(record.aPos[0]) && inWorld(record.aPos[1]) && inWorld(record.aPos[2]))
        m_vPos.set(record.aPos[0], record.aPos[1], record.aPos[2]);
    else
        LogDragon("dragon: the checkpoint's position is no place of a stage; the dragon stays where it is");
    // The first stage resumes in the air at phase 0, any other on the ground at phase 2, each with
    // full hit points. Progress within a phase is not restored.
    if (GetCurrentStage() == FIRST_STAGE)
    {
        m_nPhase = 0;
        m_nHP = Property(1);
        SetState(FlyHover);
        RearmCountdown();
    }
    else
    {
        m_nPhase = 2;
        m_nHP = Property(3);
        SetState(GroundWait);
    }
    // Has to follow the SetState calls above, since it picks the resting state from the current
    // one.
    DisableAllFireAndLaser();
    m_nRepeat = 0;
    m_bRope[0] = m_bRope[1] = 0;
    m_nDesignatedPart = 0;
    if (m_pHero)
        m_pHero->METHOD_BIND(0);
}

// --- animation -----------------------------------------------------------------------------------------------------

bool CBoss_Dragon::LoadMultiAnimator(int n)
{
    if (n < 0 || n >= ANIMATION_COUNT)
        return false;
    _Actor_Animator& entry = m_aAnimators[n];
    if (entry.pAnimator)
        return true;
    // One bit per clip remembers a failure, so a missing file is neither opened nor logged again
    // each time its clip is asked for. The mask has 64 bits, so clip numbers have to stay below
    // 64.
    const unsigned long long bit = 1ull << n;
    if (m_nMissingClips & bit)
        return false;
    char name[64];
    std::snprintf(name, sizeof name, CLIP_FILE, n);
    {
        // The file is opened only to learn whether it exists; the inner block ends its life before
        // the animator is built from the same name.
        CNDSFile file;
        if (!file.Open(name))
        {
            m_nMissingClips |= bit;
            char line[128];
            std::snprintf(line, sizeof line, "dragon: the clip file \"%s\" is missing; that clip stands still", name);
            LogDragon(line);
            return false;
        }
    }
    irr::collada::CSceneNodeAnimator* animator =
        irr::collada::CColladaDatabase::constructAnimator(name, &irr::collada::CColladaDatabase::DefaultFactory);
    if (!animator)
    {
        m_nMissingClips |= bit;
        return false;
    }
    entry.pAnimator = animator;
    entry.pTimeline = animator->getTimelineCtrl();
    // The table keeps its own reference to the timeline beside the animator's.
    if (entry.pTimeline)
        entry.pTimeline->grab();
    return true;
}

void CBoss_Dragon::SetCurrentAnimation(int n, bool loop)
{
    // A number outside the table is only noted as current; no clip is started for it.
    if (n < 0 || n >= ANIMATION_COUNT)
    {
        m_nCurAnim = n;
        m_bAnimLoop = loop ? 1 : 0;
        return;
    }
    // The result is not needed: for a clip that failed to load, the entry goes on with null
    // pointers.
    LoadMultiAnimator(n);
    // The carried hero hangs under the dragon's node: its own clips stay.
    CActorBase::SetCurrentAnimation(&m_aAnimators[n], loop, m_pHero ? m_pHero->m_pSceneNode : nullptr);
}

void CBoss_Dragon::ReleaseAnimator()
{
    // The clips are only ever added to the dragon's own node, so its own list is all there is to take off; the
    // hero (and its node) may already be gone when the stage's actors are released.
    if (m_pSceneNode)
        m_pSceneNode->removeAnimators();
    for (_Actor_Animator& entry : m_aAnimators)
    {
        if (entry.pAnimator)
        {
            // The tracks are taken off before the animator's reference is dropped.
            if (irr::collada::CSceneNodeAnimator* animator =
                    dynamic_cast<irr::collada::CSceneNodeAnimator*>(entry.pAnimator))
                animator->removeAnimationTracks();
            entry.pAnimator->drop();
        }
        // Matches the extra grab made in LoadMultiAnimator.
        if (entry.pTimeline)
            entry.pTimeline->drop();
        entry.pAnimator = nullptr;
        entry.pTimeline = nullptr;
    }
    // The current timeline may be one of those just dropped, so it must not be kept.
    m_pTimeline = nullptr;
}

// --- the ring ------------------------------------------------------------------------------------------------------

void CBoss_Dragon::BuildRing()
{
    // Follows the way points' links from m_nWayPoint1 and closes them into a ring linked both
    // ways. An old ring is freed first, so this can run again. At least one node results, so the
    // users of the ring find no null neighbour.
    FreeRing();
    std::vector<SDragonRingNode*> nodes;
    CGameObject_WayPoint* wp = FindWayPoint(m_nWayPoint1);
    char line[160];
    if (!wp)
    {
        std::snprintf(line, sizeof line, "dragon: no way point %d for its ring; a ring of one node at the dragon",
                      m_nWayPoint1);
        LogDragon(line);
        SDragonRingNode* node = new SDragonRingNode();
        node->vPos = m_vPos;
        nodes.push_back(node);
    }
    while (wp)
    {
        SDragonRingNode* node = new SDragonRingNode();
        node->pWayPoint = wp;
        node->vPos = wp->GetPosition();
        node->nIndex = static_cast<int>(nodes.size());
        nodes.push_back(node);
        CGameObject_WayPoint* next = wp->GetLinkWayPoint();
        if (!next)
        {
            std::snprintf(line, sizeof line,
                          "dragon: the ring's chain ends at way point %d after %d points; closed over them",
                          wp->m_Record.ID, static_cast<int>(nodes.size()));
            LogDragon(line);
            break;
        }
        // The regular end: the chain has come back to its first point.
        if (next == nodes.front()->pWayPoint)
            break;
        bool seen = false;
        // Comparing with every point read so far is what stops the loop on a chain that turns back
        // into its middle.
        for (const SDragonRingNode* n : nodes)
            seen = seen || n->pWayPoint == next;
        if (seen)
        {
            // A chain that loops back to a later point would never come round to the first.
            std::snprintf(line, sizeof line,
                          "dragon: the ring's chain loops back to way point %d; closed over the %d points read",
                          next->m_Record.ID, static_cast<int>(nodes.size()));
            LogDragon(line);
            break;
        }
        wp = next;
    }
    const int count = static_cast<int>(nodes.size());
    if (count == 1 && nodes.front()->pWayPoint)
        LogDragon("dragon: its ring has a single way point; it stays by it");
    for (int i = 0; i < count; ++i)
    {
        // The remainder joins the ends: with 4 nodes, node 3 gets node 0 as next and node 0 gets
        // (0 + 3) % 4 = 3 as previous. A single node becomes its own neighbour on both sides.
        nodes[static_cast<size_t>(i)]->pNext = nodes[static_cast<size_t>((i + 1) % count)];
        nodes[static_cast<size_t>(i)]->pPrev = nodes[static_cast<size_t>((i + count - 1) % count)];
    }
    m_pRing = nodes.front();
    m_nRingCount = count;
    m_pCurNode = m_pTargetNode = m_pRing;
}

void CBoss_Dragon::FreeRing()
{
    // A ring has no null end, so the count ends the loop, and the next pointer is read before its
    // node is deleted.
    SDragonRingNode* node = m_pRing;
    for (int i = 0; i < m_nRingCount && node; ++i)
    {
        SDragonRingNode* next = node->pNext;
        delete node;
        node = next;
    }
    m_pRing = nullptr;
    m_nRingCount = 0;
    // Pointers into the ring, the laser's included, are cleared with it, as they would otherwise
    // lead to deleted nodes.
    m_pCurNode = m_pTargetNode = nullptr;
    m_pDragonSegStart = m_pDragonSegEnd = m_pHeroSegStart = m_pHeroSegEnd = nullptr;
    if (m_pLaser)
        m_pLaser->m_pStartNode = m_pLaser->m_pEndNode = m_pLaser->m_pCurNode = nullptr;
}

void CBoss_Dragon::FindSegment(const vector3df& pos, SDragonRingNode*& start, SDragonRingNode*& end) const
{
    SDragonRingNode* nearest = m_pRing;
    float best = 0.0f;
    SDragonRingNode* node = m_pRing;
    for (int i = 0; i < m_nRingCount && node; ++i, node = node->pNext)
    {
        const float d = (node->vPos - pos).getLength();
        // The first node is taken whatever its distance, because best starts at 0 and no distance
        // is smaller.
        if (i == 0 || d < best)
        {
            best = d;
            nearest = node;
        }
    }
    if (!nearest)
    {
        start = end = nullptr;
        return;
    }
    SDragonRingNode* next = nearest->pNext;
    // The sign tells on which side of the nearest node the position lies. With that node at x = 0
    // and the next at 10, a position at -2 gives 2 * -10 = -20, so the segment is the one before;
    // a position at 3 gives 30 and the one after.
    if ((nearest->vPos - pos).dotProduct(nearest->vPos - next->vPos) < 0.0f)
    {
        start = nearest->pPrev;
        end = nearest;
    }
    else
    {
        start = nearest;
        end = next;
    }
}

void CBoss_Dragon::DecideApprochHeroRoute()
{
    if (!m_pRing)
        return;
    FindSegment(m_vPos, m_pDragonSegStart, m_pDragonSegEnd);
    FindSegment(HeroPosition(), m_pHeroSegStart, m_pHeroSegEnd);
    // Counts the nodes passed each way until an end of the hero's segment is met. On a ring of 8
    // with the dragon between 0 and 1 and the hero between 3 and 4, forward passes 1 and 2 (2
    // steps), backward 0, 7, 6 and 5 (4 steps), so the direction is 1, along pNext. A tie goes
    // backward.
    int forward = 0;
    for (SDragonRingNode* n = m_pDragonSegEnd; n && n != m_pHeroSegStart && n != m_pHeroSegEnd; n = n->pNext)
        if (++forward > m_nRingCount)
            break;
    int backward = 0;
    for (SDragonRingNode* n = m_pDragonSegStart; n && n != m_pHeroSegEnd && n != m_pHeroSegStart; n = n->pPrev)
        if (++backward > m_nRingCount)
            break;
    m_nDirection = forward < backward ? 1 : 0;
}

SDragonRingNode* CBoss_Dragon::FarthestNode() const
{
    SDragonRingNode* farthest = nullptr;
    float best = 0.0f;
    SDragonRingNode* node = m_pRing;
    for (int i = 0; i < m_nRingCount && node; ++i, node = node->pNext)
    {
        const float d = (node->vPos - m_vPos).getLength();
        // The first node is accepted without a comparison, so null is returned only when there is
        // no ring.
        if (!farthest || d > best)
        {
            best = d;
            farthest = node;
        }
    }
    return farthest;
}

// --- helpers -------------------------------------------------------------------------------------------------------

float CBoss_Dragon::FrameFactor()
{
    return GetCurFrameUseTimeScaleFactor();
}

int CBoss_Dragon::FramesOfMode(int frames) const
{
    return m_Skeleton.FramesOfMode(frames);
}

int CBoss_Dragon::Property(int index) const
{
    // A value that is not there reads as 0; for hit points that means UpdatePhase takes the phase
    // as finished.
    return m_pProperty && index >= 0 && index < m_nPropertyCount ? m_pProperty[index] : 0;
}

CActorsManager* CBoss_Dragon::Actors() const
{
    return CBossSkeleton::ActorsOf(this);
}

CGameCamera* CBoss_Dragon::Camera() const
{
    return CBossSkeleton::CameraOf(this);
}

irr::scene::ISceneNode* CBoss_Dragon::PartBone(int part) const
{
    switch (part)
    {
    case 0:
        return m_pLeftHand;
    case 1:
        return m_pRightHand;
    case 2:
        return m_pLeftToe;
    case 3:
        return m_pRightToe;
    default:
        return nullptr;
    }
}

vector3df CBoss_Dragon::HeadPosition() const
{
    return m_pHead ? m_pHead->getAbsolutePosition() : m_vPos;
}

bool CBoss_Dragon::GroundBelow(float x, float z, float from, float& result) const
{
    if (!m_pBackGround)
        return false;
    // result is both input and output: its value is handed to GetHeight as the starting height and
    // is replaced only on success. Callers load it first, mostly with the dragon's own height, so
    // a failed search leaves something usable.
    float y = result;
    vector3df normal;
    if (!m_pBackGround->GetHeight(x, z, from, &y, nullptr, nullptr, &normal, 0, nullptr))
        return false;
    result = y;
    return true;
}

vector3df CBoss_Dragon::HeroPosition() const
{
    // Without a hero the dragon's own position stands in, here and in the two methods below, so
    // callers need no null test.
    return m_pHero ? m_pHero->m_vPos : m_vPos;
}

vector3df CBoss_Dragon::HeroAimPoint() const
{
    return m_pHero ? m_pHero->GetAimPoint() : m_vPos;
}

vector3df CBoss_Dragon::HeroGroundPoint() const
{
    return m_pHero ? m_pHero->m_vGroundPoint : m_vPos;
}

int CBoss_Dragon::HeroState() const
{
    // -1 stands for having no hero.
    return m_pHero ? m_pHero->m_nState : -1;
}
