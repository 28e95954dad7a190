// The chain witch: her states, the thrown chain and its catch, the hold and the burn, the pull back, the whirl on the
// hero's chain, the flight off, the blink, her boxes and her checkpoint record.
#include "game/enemies/CEnemy_WitchChain.h"

#include "game/actors/CObjectChain.h"
#include "game/actors/CObjectDynamicChain.h"
#include "game/actors/ai/CActor_AIConstantMove.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/CActor_AIRotateMove.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/CActor_AITacticPatrol.h"
#include "game/bosses/CActor_Boss_TarvikPobo.h"
#include "game/bosses/CActor_WeaponChain.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/tables/WitchChainAttack.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/input/CGamePad.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/physics/M3DXIntersect.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sfx/SSfx3DSprite.h"
#include "game/system/CIrrDevice.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

namespace
{
// Her set-up body, and the narrower one a restored witch keeps.
const SEnemyBody SET_UP_BODY{std::nextafter(240.0f, 1000.0f), std::nextafter(480.0f, 1000.0f),
                             std::nextafter(240.0f, 1000.0f)};
// std::nextafter gives the next float above the value, about 240.000015 for 240. Just the first
// measure differs from the set-up body, half as large here.
const SEnemyBody RESTORED_BODY{std::nextafter(120.0f, 1000.0f), std::nextafter(480.0f, 1000.0f),
                               std::nextafter(240.0f, 1000.0f)};
constexpr double WITCH_CHAIN_PI = 3.14159265358979323846;

// A zero vector comes back unchanged instead of being divided by zero, and callers count on that
// when two points coincide.
vector3df Unit(vector3df v)
{
    const float len = v.getLength();
    return len != 0.0f ? v / len : v;
}

void LogWitch(const char* text, const char* what)
{
    irr::os::Printer::log(text, what, irr::ELL_WARNING);
}

void SetUpChain(CObjectChain* chain)
{
    chain->m_pDriver = CIrrDevice::GetVideoDriver();
    chain->SetTexture(CEnemy_WitchChain::CHAIN_TEXTURE);
    chain->m_nRadius = 5;
}

//! The effect model under the scene root, hidden, its clip at 0 without looping.
void LoadSprite(SSfx3DSprite* sprite, const char* file, irr::scene::ISceneManager* smgr)
{
    // A missing effect is logged and the witch goes on without it. A loaded one may still have no
    // timeline, hence the second test.
    if (!sprite->Load(file, &SSfx3DSprite::AnimFinishedNew, false, smgr))
    {
        LogWitch("chain witch: no effect model", file);
        return;
    }
    if (sprite->m_pTimeline)
        sprite->m_pTimeline->jumpTo(0);
}
} // namespace

// The move components, chains and effects are made once and reused by each state that needs them;
// the destructor deletes them. The trail node needs a scene manager and stays null without one, so
// its users test it.
CEnemy_WitchChain::CEnemy_WitchChain()
{
    m_bKeepsRecord = true;
    m_pPatrolAI = IActor_AI::CreateActorAI(EAAI_TACTIC_PATROL, nullptr);
    m_pSwingAI = IActor_AI::CreateActorAI(EAAI_ROTATE_MOVE, nullptr);
    m_pLiftAI = IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr);
    m_pRadiusAI = IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr);
    m_pDieAI = IActor_AI::CreateActorAI(EAAI_TACTIC_DIE, nullptr);
    float gravity = FLUNG_GRAVITY;
    m_pFlungAI = IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, &gravity);
    m_pThrowAI = IActor_AI::CreateActorAI(EAAI_PARABOLA_MOVE, nullptr);
    m_pPullAI = IActor_AI::CreateActorAI(EAAI_CONSTANT_MOVE, nullptr);
    m_pChain = new CObjectChain();
    m_pFlyChain = new CObjectDynamicChain();
    SetUpChain(m_pChain);
    SetUpChain(m_pFlyChain);
    m_pShackles = new SSfx3DSprite();
    m_pFire = new SSfx3DSprite();
    if (irr::scene::ISceneManager* smgr = m_pSceneManager)
        m_pTrailNode = new CSfxTrailSceneNode(nullptr, smgr, -1);
}

CEnemy_WitchChain::~CEnemy_WitchChain()
{
    for (IActor_AI** ai : {&m_pPatrolAI, &m_pSwingAI, &m_pLiftAI, &m_pRadiusAI, &m_pDieAI, &m_pFlungAI, &m_pThrowAI,
                           &m_pPullAI})
    {
        delete *ai;
        *ai = nullptr;
    }
    delete m_pChain;
    delete m_pFlyChain;
    delete m_pShackles;
    delete m_pFire;
    if (m_pTrailNode)
    {
        // The trail is taken out of the effects manager before her own reference is dropped, so
        // the manager is not left with a node that may be gone.
        if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
            fx->RemoveTrailSfx(m_pTrailNode);
        m_pTrailNode->drop();
    }
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::Init()
{
    // Without her model nothing else is loaded: no shadow, no effects and no trail registration.
    // Past this line m_pSceneNode is used untested.
    if (!LoadEnemyScene(SCENE_FILE))
        return;
    m_pSceneNode->setScale(vector3df(1.2f, 1.2f, 1.2f));
    LoadShadow();
    LoadSprite(m_pShackles, SHACKLES_FILE, m_pSceneManager);
    LoadSprite(m_pFire, FIRE_FILE, m_pSceneManager);
    if (m_pTrailNode)
    {
        irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
        m_pTrailNode->getMaterial(0)->setTexture(0, driver ? driver->getTexture(TRAIL_TEXTURE) : nullptr);
        if (CSpecialFXManager* fx = m_pAIManager ? m_pAIManager->GetSpecialFXManager() : nullptr)
            fx->AddTrailSfx(m_pTrailNode);
    }
}

void CEnemy_WitchChain::InitEx()
{
    AddBodyGeom(SET_UP_BODY);
}

void CEnemy_WitchChain::InitForTemp()
{
    Init();
    InitEx();
    SetActive(true);
    if (m_pSceneNode)
        m_pSceneNode->setVisible(true);
}

void CEnemy_WitchChain::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
    // The position is recorded here, before a state has moved her.
    RecordSetUpPosition();
    m_nPatrolParam = PROPERTY_GET(7);
    m_vHomePos = m_vPos;
    EnterState(STATE_START);
}

void CEnemy_WitchChain::InitForCreate(vector3df position)
{
    CActor_Enemy::InitForCreate(position);
    m_vHomePos = position;
}

// The two unnamed numbers are ignored: she has no chase to set up. Property 0 is her hit points,
// 49 for a summoned witch, and the patrol radius comes from the caller instead of property 7.
void CEnemy_WitchChain::InitForCreate(int patrolParam, int /*a*/, int /*b*/, vector3df& position)
{
    m_bSummoned = true;
    m_nPatrolParam = patrolParam;
    m_vPos = m_vPrevPos = m_vHomePos = position;
    PROPERTY_SET(0, 49);
    EnterState(STATE_START);
}

// When no ground is found her position stays untouched.
bool CEnemy_WitchChain::PutOnGround()
{
    float y = 0.0f;
    if (!GroundBelow(y))
        return false;
    m_vPos.Y = y;
    return true;
}

bool CEnemy_WitchChain::GroundBelow(float& y)
{
    _M3DXIntersect_Info info{};
    // The search starts 1000 above her, so ground she has sunk a little way into is still found.
    // Without a background the answer is false, and y is worth reading after a true result alone.
    return m_pBackGround && m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y + 1000.0f, &y, this, 2,
                                                              &info);
}

// --- services ------------------------------------------------------------------------------------------------------

CActor_Hero* CEnemy_WitchChain::StageHero() const
{
    // The cast gives null for a missing hero and for a stage hero of another type.
    return dynamic_cast<CActor_Hero*>(GetStageHero());
}

int CEnemy_WitchChain::FrameMs() const
{
    // The fraction is dropped, 16.7 becoming 16. The fire's progress uses m_fFrameTime directly
    // instead.
    return static_cast<int>(m_fFrameTime);
}

vector3df CEnemy_WitchChain::HandPosition() const
{
    // Without a model or a node of this name the chain starts at her own position.
    irr::scene::ISceneNode* hand = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("Dummy_hand") : nullptr;
    return hand ? hand->getAbsolutePosition() : m_vPos;
}

vector3df CEnemy_WitchChain::HeroHandPosition(const CActorBase* hero)
{
    // Without a hand node the chain ends at the actor's position, and with no hero at the origin.
    const CActor_Hero* h = dynamic_cast<const CActor_Hero*>(hero);
    if (h && h->m_pTraceR)
        return h->m_pTraceR->getAbsolutePosition();
    return hero ? hero->m_vPos : vector3df();
}

bool CEnemy_WitchChain::IsNearChainLine(const vector3df& a, const vector3df& b, const vector3df& p)
{
    // The part of v along the chain is taken away and what is left is the distance. From (0, 0, 0)
    // to (0, 0, 100) with p at (30, 0, 400), v·d is 400, the rest is (30, 0, 0) and the distance
    // 30: the line is not cut off at its ends. When a and b coincide d is zero and the plain
    // distance to that point counts.
    const vector3df d = Unit(b - a);
    const vector3df v = p - a;
    const vector3df across = v - d * v.dotProduct(d);
    return across.getLength() < CATCH_DISTANCE;
}

// Gives the turn that takes +Z onto dir. For (1, 0, 0) dot is 0, the axis (0, 1, 0) and s about
// 1.414, so q is (0, 0.707, 0, 0.707), a quarter turn about Y.
irr::core::quaternion CEnemy_WitchChain::TurnFromForward(const vector3df& dir)
{
    const vector3df to = Unit(dir);
    const vector3df from(0.0f, 0.0f, 1.0f);
    const float dot = from.dotProduct(to);
    if (to.getLength() == 0.0f || dot >= 1.0f)
        return irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    // Straight backwards the cross product vanishes and s nears 0, so the division below would
    // fail; a half turn about Y is given instead.
    if (dot <= -1.0f + 1e-6f)
        return irr::core::quaternion(0.0f, 1.0f, 0.0f, 0.0f);
    const vector3df axis = from.crossProduct(to);
    const float s = std::sqrt(2.0f * (1.0f + dot));
    irr::core::quaternion q(axis.X / s, axis.Y / s, axis.Z / s, s * 0.5f);
    q.normalize();
    return q;
}

// This just sets the two ends of the straight chain; RenderChain draws it. The old points go
// first, or the chain would grow with each frame.
void CEnemy_WitchChain::DrawChain(const vector3df& a, const vector3df& b)
{
    m_pChain->Clear();
    m_pChain->AddPoint(a);
    m_pChain->AddPoint(b);
}

void CEnemy_WitchChain::PlaceShackles(const vector3df& at, bool turn)
{
    m_pShackles->SetPosition(at);
    // The turn follows the tip's last movement, so m_vPrevTip has to be saved before the tip
    // moves. The pull back does not keep it up to date and passes false.
    if (turn)
        m_pShackles->SetRotation(TurnFromForward(at - m_vPrevTip));
}

void CEnemy_WitchChain::ShowShackles(bool show)
{
    m_pShackles->SetVisible(show);
}

// --- per frame -----------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::Update()
{
    if (m_bInCinematic)
    {
        UpdateCinematic();
        UpdateRotateAndPosition();
        return;
    }
    // Her death's blink hides her every other switch: she keeps updating through her dying states, or a placed
    // witch would stop hidden halfway and never count.
    const bool dying = m_eState == STATE_DIE || m_eState == STATE_FLUNG || m_eState == STATE_BLINK;
    // Hidden and not dying, she gets no state update, just the camera test.
    if (!m_bTempActor && !m_bVisible && !dying)
    {
        UpdateForCameraClip();
        return;
    }
    // The order matters: the states test the clip after it has advanced, the catch is tested with
    // this frame's chain tip, and the model is placed once both may have moved or changed her.
    UpdateAnim();
    UpdateState();
    UpdateAttackAim();
    UpdateRotateAndPosition();
    // The swing's rotation goes on last, because UpdateRotateAndPosition would overwrite it with
    // her ordinary facing.
    if (m_eState == STATE_WHIRL && m_pSceneNode)
        m_pSceneNode->setRotation(m_qSwingRotation);
    UpdateForCameraClip();
}

void CEnemy_WitchChain::UpdateForCameraClip()
{
    // The range test relies on the death states standing together in the enum. The camera test is
    // left out for them, so it does not interfere with the blink.
    if (m_eState >= STATE_DIE && m_eState <= STATE_GONE)
        return;
    CActor_Enemy::UpdateForCameraClip();
}

void CEnemy_WitchChain::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    if (m_eState == STATE_DIE)
        UpdateShadowInDie();
    if (m_pPhysicsGeom)
    {
        m_pPhysicsGeom->m_vPosition = m_vPos;
        m_pPhysicsGeom->UpdateAABB();
    }
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

void CEnemy_WitchChain::UpdateState()
{
    m_vPrevPos = m_vPos;
    CActor_Hero* hero = StageHero();
    // The target is refreshed on each state update and becomes null when there is no hero, so the
    // states below have to allow for that.
    m_pTarget = hero;
    switch (m_eState)
    {
    case STATE_START:
        EnterState(STATE_PATROL);
        break;
    case STATE_PATROL:
    {
        m_pPatrolAI->Update(FrameMs());
        SAITacticState s;
        m_pPatrolAI->GetAIStateData(&s);
        m_vPos = s.vPos;
        m_nAngleY = s.nFacing;
        // Noticing is not enough: while the hero cannot be attacked she keeps patrolling and tries
        // again on the next update.
        if (s.bNotice && hero && hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
            EnterState(STATE_AIM);
        break;
    }
    case STATE_AIM:
        if (hero)
            RotateToAim(hero->m_vPos);
        // The throw starts 900 ms into the clip, and till then she keeps turning after the hero.
        if (IsCurrentAnimPlayToTime(900))
            EnterState(STATE_THROW);
        break;
    case STATE_THROW:
        UpdateThrow();
        break;
    case STATE_HOLD:
        m_vHand = HandPosition();
        // Both hands move with their animations, so the chain is laid anew each frame.
        DrawChain(m_vHand, HeroHandPosition(hero));
        if (CGamePad* pad = hero ? hero->GetGamePad() : nullptr)
            pad->m_bButton1Prompt = 1;
        m_nBindTime += FrameMs();
        // Held to the limit, the hero is burned next.
        if (m_nBindTime >= m_nBindLimit)
            EnterState(STATE_FIRE);
        break;
    case STATE_FIRE:
    {
        m_vHand = m_vFireFrom = HandPosition();
        m_vFireTo = HeroHandPosition(hero);
        DrawChain(m_vHand, m_vFireTo);
        // The progress runs from 0 to 1 and is capped there, so a long frame cannot carry the fire
        // past the hero. Frames of a quarter of FIRE_MS put it at 0.25, 0.5, 0.75 and 1 of the way
        // between the hands as they are now.
        m_fFireProgress = std::fmin(1.0f, m_fFireProgress + m_fFrameTime / FIRE_MS);
        m_pFire->SetPosition(m_vFireFrom + (m_vFireTo - m_vFireFrom) * m_fFireProgress);
        if (m_fFireProgress >= 1.0f)
        {
            m_pFire->SetVisible(false);
            m_pCaught = nullptr;
            // She enters the pull before the burn lands, so if the hit on the hero leads to
            // another state for her, this call does not overwrite it.
            EnterState(STATE_PULL);
            if (hero)
            {
                ATTACK_PARAM burn;
                burn.Type = 15;
                burn.Point.set(0.0f, 0.0f, 0.0f);
                burn.Damage = 10;
                burn.Attacker = this;
                hero->BeAttacked(&burn);
            }
        }
        break;
    }
    case STATE_PULL:
    {
        m_pPullAI->Update(FrameMs());
        IAIStateData s;
        m_pPullAI->GetAIStateData(&s);
        m_vTip = s.vPos;
        m_vHand = HandPosition();
        DrawChain(m_vHand, m_vTip);
        PlaceShackles(m_vTip, false);
        // While the tip is on the target's side of her hand the two directions roughly agree and
        // the product is near 1; once the tip has passed the hand it falls towards -1. This works
        // even if a long frame jumps over the hand.
        if (Unit(m_vTip - m_vHand).dotProduct(Unit(m_vChainTarget - m_vHand)) < PULL_DOT_LIMIT)
            EnterState(STATE_PATROL);
        break;
    }
    case STATE_WHIRL:
    case STATE_WHIRL_LET_GO:
        UpdateWhirl();
        break;
    case STATE_HURT:
        // After a hurt she goes back to the patrol and has to notice the hero again.
        if (IsAnimationEnd())
            EnterState(STATE_PATROL);
        break;
    case STATE_DIE:
    {
        m_pDieAI->Update(FrameMs());
        SAITacticDieState s;
        m_pDieAI->GetAIStateData(&s);
        m_vPos = s.vPos;
        if (s.bFinished)
            EnterState(STATE_GONE);
        break;
    }
    case STATE_FLUNG:
        UpdateFlung();
        break;
    case STATE_BLINK:
        UpdateBlinkState();
        break;
    default:
        break;
    }
    // The state is read again after the switch: the frame in which she is flung already counts,
    // while the one in which she lands or is lost does not.
    if (m_eState == STATE_WHIRL || m_eState == STATE_WHIRL_LET_GO || m_eState == STATE_FLUNG)
    {
        if (m_pTrailNode && hero)
            m_pTrailNode->AddTrackPointWithNormal(m_vPos, Unit(m_vPos - hero->m_vPos));
        CheckAttackForAllActor();
    }
}

void CEnemy_WitchChain::UpdateThrow()
{
    // Clip 4 follows clip 3 once; after that m_nCurAnim no longer matches.
    if (m_nCurAnim == 3 && IsAnimationEnd())
        CActorBase::SetCurrentAnimation(4, false);
    m_nChainTime += FrameMs();
    // The old tip is kept before the new one is worked out: the catch test and the shackles' turn
    // both use the stretch between them.
    m_vPrevTip = m_vTip;
    m_vPrevHand = m_vHand;
    m_vHand = HandPosition();
    const CActorBase* hero = m_pTarget;
    m_vTip = m_pFlyChain->SetDynamicParam(m_vHand, hero ? hero->m_vPos : m_vChainTarget, m_nChainTime, 100.0f);
    // The target lies 200 below where the hero stood. With him at 1000 it is at 800, the throw
    // counts as missed at -2200 or lower, and the tip is set to 830.
    if (m_vTip.Y <= m_vChainTarget.Y - 3000.0f)
    {
        // Missed and fallen: the shackle lies at the target's height and the chain comes back empty.
        m_vTip.Y = m_vChainTarget.Y + 30.0f;
        PlaceShackles(m_vTip, true);
        EnterState(STATE_PULL);
        return;
    }
    PlaceShackles(m_vTip, true);
}

// Despite the name nothing is aimed here: outside the throw a catch is forgotten in the listed
// states, and during the throw the chain is tested against the hero. It runs after UpdateState, so
// a throw that has just missed is already in the pull and catches nobody.
void CEnemy_WitchChain::UpdateAttackAim()
{
    switch (m_eState)
    {
    case STATE_START:
    case STATE_PATROL:
    case STATE_HURT:
    case STATE_DIE:
    case STATE_GONE:
        m_pCaught = nullptr;
        return;
    case STATE_THROW:
        break;
    default:
        return;
    }
    CActor_Hero* hero = StageHero();
    // A hero standing on her is not caught. On the frame the throw begins both tips are at her
    // hand, so the test is then the distance from the hand to the hero.
    if (!hero || hero->m_pStandActor == this || !IsNearChainLine(m_vPrevTip, m_vTip, hero->m_vPos))
        return;
    m_pCaught = hero;
    // The difference points from the hero to her.
    const int angle = CVectorHelper::DegreeFromCoordinate(m_vPos.X - hero->m_vPos.X, m_vPos.Z - hero->m_vPos.Z);
    hero->SetState(HERO_STATE_BEBOUND, 0, angle);
    // The hero gets her pointer along with the bound state, so both sides know of the catch before
    // the hold begins.
    hero->m_pBindWitch = this;
    EnterState(STATE_HOLD);
}

// A frame's place is built in steps: the point on the circle, a push along the radius, then the
// lift. The step towards it is made once at the end, and the chain is laid to where she really got
// to.
void CEnemy_WitchChain::UpdateWhirl()
{
    CActor_Hero* hero = StageHero();
    if (CGame* game = CGame::GetGame())
        game->MeetVillagers();
    // She circles the hero on the chain, and a wall on her round holds her in front of it till the round comes back.
    const vector3df before = m_vPos;
    SAIRotateMoveState swing;
    m_pSwingAI->Update(FrameMs());
    m_pSwingAI->GetAIStateData(&swing);
    m_vPos = swing.vPos;
    m_qSwingRotation = swing.qRotation;
    // One sound a round: with m_nSwingTurns at 1 it comes when the angle reaches 6.28, and the
    // count of 2 puts the next at 12.57.
    if (swing.fAngle >= static_cast<float>(m_nSwingTurns * 2.0 * WITCH_CHAIN_PI))
    {
        ++m_nSwingTurns;
        PlaySoundInRange(SOUND_TURN, -1.0f, false);
    }
    const vector3df centre = hero ? hero->m_vPos : m_vSwingStart;
    m_vPos += Unit(m_vPos - centre) * m_fSwingRadiusAdd;
    // A negative target means she began too far out and is drawn in. With -100, covered distances
    // of 40, 80 and 120 give -40, -80 and -120; the last is more than 100, so the target becomes 0
    // and -120 stays in force for the rest of the whirl.
    if (m_nSwingRadiusTarget != 0)
    {
        m_pRadiusAI->Update(FrameMs());
        IAIStateData r;
        m_pRadiusAI->GetAIStateData(&r);
        const float covered = r.vOffset.getLength();
        m_fSwingRadiusAdd = m_nSwingRadiusTarget < 0 ? -covered : covered;
        if (covered > static_cast<float>(std::abs(m_nSwingRadiusTarget)))
            m_nSwingRadiusTarget = 0;
    }
    m_pLiftAI->Update(FrameMs());
    IAIStateData lift;
    m_pLiftAI->GetAIStateData(&lift);
    const vector3df round = m_vPos + lift.vOffset;
    // The swing wrote straight into m_vPos, so it is put back first and StepFreely makes the real
    // move from where she stood.
    m_vPos = before;
    StepFreely(round);
    DrawChain(HeroHandPosition(hero), m_vPos);
    // The hero decides how long the whirl lasts: when he leaves his whirl state, or is gone, she
    // flies off.
    if (!hero || hero->m_nState != HERO_STATE_WHIRL)
    {
        const vector3df d = Unit(m_vPos - centre);
        // The flight is level and at right angles to the chain: with her at (1, 0, 0) from the
        // centre it goes along (0, 0, -1).
        vector3df tangent(d.Z, 0.0f, -d.X);
        EnterState(STATE_FLUNG, &tangent);
    }
}

void CEnemy_WitchChain::UpdateFlung()
{
    m_pFlungAI->Update(FrameMs());
    IAIStateData s;
    m_pFlungAI->GetAIStateData(&s);
    StepFreely(s.vPos);
    float ground = 0.0f;
    // Without a background there is nothing to look in: she flies on as over ground far below.
    const bool found = GroundBelow(ground) || !m_pBackGround;
    // A landing needs real ground: without a background the height is still 0, and she would land
    // there. The step may end below the surface, so she is set back onto it.
    if (m_pBackGround && found && m_vPos.Y <= ground)
    {
        m_vPos.Y = ground;
        if (m_pTrailNode)
            m_pTrailNode->m_bFading = true;
        EnterState(STATE_BLINK);
    }
    else if (IsLostInFall(found, m_fFlungFromY, m_vPos.Y))
    {
        // Flung where no ground is below: gone once fallen out of play, with no landing and no blink.
        if (m_pTrailNode)
            m_pTrailNode->m_bFading = true;
        EnterState(STATE_GONE);
    }
}

void CEnemy_WitchChain::UpdateBlinkState()
{
    m_nBlinkTime += FrameMs();
    // The time over is dropped at the reset below, so the blink lasts at least BLINK_TOGGLES times
    // BLINK_TOGGLE_MS. The first switch shows her, since m_bBlinkShow starts true, and the next
    // hides her.
    if (m_nBlinkTime < BLINK_TOGGLE_MS)
        return;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(m_bBlinkShow);
    m_bBlinkShow = !m_bBlinkShow;
    m_nBlinkTime = 0;
    if (++m_nBlinkCount >= BLINK_TOGGLES)
        EnterState(STATE_GONE);
}

// --- states --------------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::EnterState(int state, void* param)
{
    // The state changes before its set-up runs. param is read for STATE_FLUNG alone, as the
    // direction of the flight.
    m_eState = state;
    CActorBase* hero = GetStageHero();
    switch (state)
    {
    case STATE_PATROL:
    {
        SAITacticPatrolParam p;
        p.vStart = m_vPos;
        p.vHome = m_vHomePos;
        // The kind is 2 from the first patrol on, unlike the broom witch, who starts with one
        // taken from her mode.
        p.nPatrolKind = 2;
        p.nStartFacing = m_nAngleY;
        p.fRadius = static_cast<float>(m_nPatrolParam);
        p.fWalkSpeed = 50.0f;
        p.fTurnSpeed = 5.0f;
        p.pOwner = this;
        p.pTarget = hero;
        p.fNoticeDistance = m_bSummoned ? 15000.0f : 1500.0f;
        m_pPatrolAI->Initialize(&p);
        ShowShackles(false);
        break;
    }
    case STATE_AIM:
        CActorBase::SetCurrentAnimation(3, false);
        ShowShackles(false);
        if (hero)
            RotateToAim(hero->m_vPos);
        break;
    case STATE_THROW:
    {
        if (hero)
            RotateToAim(hero->m_vPos);
        m_pCaught = nullptr;
        m_vHand = HandPosition();
        // Starting all of these at the hand keeps the place of an earlier throw out of the first
        // catch test.
        m_vPrevTip = m_vTip = m_vPrevHand = m_vHand;
        m_vChainTarget = hero ? hero->m_vPos : m_vPos;
        // The 200 taken off here is added again when the pull back starts, so that begins at the
        // spot where the hero stood at the throw.
        m_vChainTarget.Y -= 200.0f;
        vector3df velocity;
        CActor_AIParabolaMove::CalcAimAt(m_vPos, m_vChainTarget, vector3df(50.0f, 5.0f, 50.0f), 500.0f, velocity,
                                         CActor_AIParabolaMove::DEFAULT_GRAVITY, true);
        SAIParabolaMoveParam p;
        p.vStart = m_vHand;
        p.fFactor = velocity.getLength();
        p.vDirection = Unit(velocity);
        m_pThrowAI->Initialize(&p);
        m_pChain->Clear();
        m_pChain->AddPoint(m_vHand);
        ShowShackles(true);
        // The flying chain is worked out from the time since the throw, so the clock and its old
        // points are cleared together.
        m_nChainTime = 0;
        m_pFlyChain->Clear();
        PlaySoundInRange(SOUND_THROW, -1.0f, false);
        // The count of rounds is cleared here and not on entering the whirl.
        m_nSwingTurns = 0;
        break;
    }
    case STATE_HOLD:
        m_nBindLimit = BIND_LIMIT_MS;
        m_nBindTime = 0;
        DrawChain(HandPosition(), HeroHandPosition(hero));
        ShowShackles(false);
        m_pCaught = m_pTarget;
        break;
    case STATE_FIRE:
        m_pFire->SetVisible(true);
        // The effect is reused, so its clip has to be wound back for each burn.
        if (m_pFire->m_pTimeline)
            m_pFire->m_pTimeline->jumpTo(0);
        m_fFireProgress = 0.0f;
        PlaySoundInRange(SOUND_FIRE, -1.0f, false);
        break;
    case STATE_PULL:
    {
        SAIConstantMoveParam p;
        p.vStart = m_vChainTarget + vector3df(0.0f, 200.0f, 0.0f);
        // The direction is fixed towards the hand as it was last seen. The hand moves on with the
        // clip, which is why UpdateState judges the end by direction and not by distance.
        p.vDirection = Unit(m_vHand - p.vStart);
        p.fSpeed = 2.0f;
        m_pPullAI->Initialize(&p);
        CActorBase::SetCurrentAnimation(5, true);
        ShowShackles(true);
        m_vTip = p.vStart;
        break;
    }
    case STATE_WHIRL:
    {
        // The circle keeps this centre, while UpdateWhirl measures the push along the radius from
        // where the hero is at the time.
        const vector3df centre = m_pTarget ? m_pTarget->m_vPos : m_vPos;
        SAIRotateMoveParam swing;
        swing.vPoint = m_vPos;
        swing.vCentre = centre;
        swing.vAxis.set(0.0f, -1.0f, 0.0f);
        swing.fSpeed = 0.008975979f;
        m_pSwingAI->Initialize(&swing);
        SAIConstantMoveParam lift;
        lift.vDirection.set(0.0f, 1.0f, 0.0f);
        lift.fSpeed = 0.2f;
        m_pLiftAI->Initialize(&lift);
        SAIConstantMoveParam radius;
        radius.vDirection.set(0.0f, 1.0f, 0.0f);
        radius.fSpeed = 2.0f;
        m_pRadiusAI->Initialize(&radius);
        m_fSwingRadiusAdd = 0.0f;
        // The difference is signed and cut to a whole number: 100 too close gives 100, 100 too far
        // gives -100, and less than 1 off gives 0, which needs no correction.
        m_nSwingRadiusTarget = static_cast<int>(WHIRL_RADIUS - m_vPos.getDistanceFrom(centre));
        CActorBase::SetCurrentAnimation(10, true);
        if (m_pTrailNode)
            m_pTrailNode->Start(STrailStartParam::GetStrongBossHitTrailParam());
        // ProcessDieed uses these to leave the chain weapon where the whirl began and not where
        // she was let go.
        m_bSwung = true;
        m_vSwingStart = m_vPos;
        PlaySoundInRange(SOUND_TURN, -1.0f, false);
        break;
    }
    case STATE_WHIRL_LET_GO:
    {
        // Her facing counts 65536 to a full turn, so 16384 is a quarter, and the axis becomes (0,
        // 0, -1). It lies level, so this swing goes up and over instead of round the hero.
        const double a = static_cast<double>(m_nAngleY) * 2.0 * WITCH_CHAIN_PI / 65536.0;
        SAIRotateMoveParam swing;
        swing.vPoint = m_vPos;
        swing.vCentre = m_pTarget ? m_pTarget->m_vPos : m_vPos;
        swing.vAxis.set(static_cast<float>(-std::cos(a)), 0.0f, static_cast<float>(-std::sin(a)));
        swing.fSpeed = 0.002855993f;
        m_pSwingAI->Initialize(&swing);
        break;
    }
    case STATE_HURT:
        CActorBase::SetCurrentAnimation(7, false);
        ShowShackles(false);
        PlaySoundInRange(SOUND_HURT, -1.0f, false);
        break;
    case STATE_DIE:
    {
        SAITacticDieParam p;
        p.vPos = m_vPos;
        // The height is left out so that she is thrown level; with the hero right above or below
        // her the direction stays zero.
        const vector3df away = hero ? vector3df(m_vPos.X - hero->m_vPos.X, 0.0f, m_vPos.Z - hero->m_vPos.Z)
                                    : vector3df(0.0f, 0.0f, 0.0f);
        p.vFlyDirection = Unit(away);
        p.fFlyDistance = 10.0f;
        p.nDeathKind = 3;
        p.bBlink = 1;
        p.pOwner = this;
        p.bPrepare = 1;
        m_pDieAI->Initialize(&p);
        ShowShackles(false);
        PlaySoundInRange(SOUND_HURT, -1.0f, false);
        // Being killed and being flung are separate ways to STATE_GONE, so what she leaves behind
        // is seen to in both.
        ProcessDieed();
        break;
    }
    case STATE_FLUNG:
    {
        SAIParabolaMoveParam p;
        p.vStart = m_vPos;
        p.vDirection = param ? *static_cast<const vector3df*>(param) : vector3df(0.0f, 1.0f, 0.0f);
        p.fFactor = 3.0f;
        m_pFlungAI->Initialize(&p);
        // UpdateFlung measures from this height whether she has fallen out of play.
        m_fFlungFromY = m_vPos.Y;
        ProcessDieed();
        break;
    }
    case STATE_BLINK:
        m_nBlinkCount = 0;
        m_bBlinkShow = true;
        m_nBlinkTime = 0;
        CActorBase::SetCurrentAnimation(10, false);
        break;
    case STATE_GONE:
        ShowShackles(false);
        GoneCounted();
        break;
    default:
        break;
    }
}

void CEnemy_WitchChain::SetCurrentAnimation(int id, bool loop)
{
    PlayTacticAnimation(id, loop);
}

int CEnemy_WitchChain::TacticClip(int type, int sub) const
{
    // A sub-index outside its table, and a tactic other than these two, give -1. Patrol subs 1 and
    // 3 share clip 1, and die subs 1, 4 and 5 share clip 8.
    if (type == EAAI_TACTIC_PATROL)
    {
        static const int PATROL[] = {0, 1, 2, 1};
        return sub >= 0 && sub < 4 ? PATROL[sub] : -1;
    }
    if (type == EAAI_TACTIC_DIE)
    {
        static const int DIE[] = {0, 8, 11, 12, 8, 8, 10};
        return sub >= 0 && sub < 7 ? DIE[sub] : -1;
    }
    return -1;
}

// --- hits ----------------------------------------------------------------------------------------------------------

bool CEnemy_WitchChain::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    // States from STATE_HURT to STATE_GONE refuse hits, so a new state's place in the enum decides
    // whether she can be hit in it. BeAttacked does not ask again.
    return m_eState < STATE_HURT || m_eState > STATE_GONE;
}

int CEnemy_WitchChain::BeAttacked(ATTACK_PARAM* hit)
{
    if (!hit)
        return 1;
    const int hp = PROPERTY_GET(0) - hit->Damage;
    // From 49 points, 48 damage leaves 1 and hurts her, while 49 leaves 0 and kills her. The
    // result is 0 for a kill and 1 otherwise, a null hit included.
    if (hp > 0)
    {
        PROPERTY_SET(0, hp);
        EnterState(STATE_HURT);
        AddAttackEffect();
        return 1;
    }
    PROPERTY_SET(0, 0);
    EnterState(STATE_DIE);
    if (CActor_Hero* hero = dynamic_cast<CActor_Hero*>(m_pTarget))
        hero->SetState(HERO_STATE_BEBOUND, 2, 0);
    AddAttackEffect();
    AddAwardBouns();
    return 0;
}

void CEnemy_WitchChain::CheckAttackForAllActor()
{
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    if (!actors)
        return;
    const vector3df half(WHIRL_HIT_HALF, WHIRL_HIT_HALF, WHIRL_HIT_HALF);
    // The box is centred on her and twice WHIRL_HIT_HALF wide. It is built anew for each frame of
    // the whirl and the flight, so the hits follow her.
    irr::core::aabbox3df box(m_vPos - half, m_vPos + half);
    ATTACK_PARAM hit;
    hit.Type = 16;
    hit.Point = m_vPos;
    hit.Damage = 100;
    hit.Attacker = this;
    actors->CheckAttckByAttackBox(&box, this, &hit, nullptr, -1, -1);
}

irr::core::aabbox3df* CEnemy_WitchChain::GetAttackBox()
{
    return GetTableAttackBox(WitchChainAttackTable());
}

// Returns -1 when no row reaches the target, otherwise 0 or 1 for the attack chosen. The first row
// that reaches decides, so the order of the table matters.
int CEnemy_WitchChain::CheckAttackTo(CActorBase* target)
{
    irr::core::aabbox3df* body = target ? target->GetBeAttackBox() : nullptr;
    if (!body)
        return -1;
    const int kept = m_nAngleY;
    // Close to the hero the boxes are tried as if she already faced him. A hit keeps that facing;
    // when no row reaches, the old one is put back.
    if (m_fHeroDistance < 400.0f)
        m_nAngleY = m_nHeroAngle;
    for (int i = 0; i < WITCH_CHAIN_ATTACK_ROWS; ++i)
    {
        irr::core::aabbox3df box;
        if (!GetTableEntryBox(WitchChainChoiceTable(), i, m_nAngleY, box) || !BoxesOverlap(box, *body))
            continue;
        if (i < WITCH_CHAIN_FIRST_ROWS)
            return 0;
        // The first rows give attack 0 outright; the later ones choose between the two at about
        // even odds.
        return CRandom::Random(0, 100) > 50 ? 1 : 0;
    }
    m_nAngleY = kept;
    return -1;
}

// --- rendering -----------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::Render()
{
    RenderChain();
}

void CEnemy_WitchChain::RenderChain()
{
    // In flight the moving chain is drawn, and from the hold to the end of the whirl the straight
    // one. The second test relies on those states following one another in the enum.
    if (m_eState == STATE_THROW)
        m_pFlyChain->Render();
    else if (m_eState >= STATE_HOLD && m_eState <= STATE_WHIRL_LET_GO)
        m_pChain->Render();
}

// --- death ---------------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::ProcessDieed()
{
    // A witch placed in the level leaves nothing; the slots and the chain weapon belong to the
    // boss fight.
    if (!m_bSummoned)
        return;
    LeaveFinalBossSlots();
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    CActorBase* boss = actors ? actors->FindFirstActor(TYPE_FINAL_BOSS) : nullptr;
    // A switched-off boss is out of the fight: no chain is left for it.
    if (!boss || !boss->IsActivate())
        return;
    // Neither actors nor the background is tested again: the boss could not have been found
    // without both.
    CActorBase* weapon = actors->CreateTempActor(SPAWN_CHAIN_WEAPON);
    if (!weapon)
    {
        LogWitch("chain witch: no chain weapon", "213");
        return;
    }
    vector3df point = m_bSwung ? m_vSwingStart : m_vPos;
    float ground = 0.0f;
    // The chain is laid 50 above the ground, at 170 for ground at 120. Where no ground is found it
    // keeps the height of the point.
    if (m_pBackGround->GetHeight(point.X, point.Z, 65535.0f, &ground, nullptr, nullptr, nullptr, 0, nullptr))
        point.Y = ground + 50.0f;
    // An actor of another type is simply placed at the point, without the weapon's own set-up.
    if (auto* chain = dynamic_cast<CActor_WeaponChain*>(weapon))
        chain->InitWeapon(point, dynamic_cast<CActor_Boss_TarvikPobo*>(boss));
    else
        weapon->m_vPos = weapon->m_vPrevPos = point;
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CEnemy_WitchChain::Load(void* buffer, int* size)
{
    // A record that cannot be restored leaves her home and state as they were; otherwise she
    // starts over from the restored position, which becomes her home.
    if (!RestoreFromRecord(buffer, size, RESTORED_BODY))
        return;
    m_vHomePos = m_vPos;
    EnterState(STATE_START);
}
