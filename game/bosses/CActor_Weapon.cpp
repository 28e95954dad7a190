/*
 * Runs a weapon through its states, from lying on the ground to being held, thrown, sliding,
 * dropped, flown along an arc, locked to the dragon, broken or gone. EnterState does the work of
 * entering a state, and Update then runs the matching step, which moves m_vPos and may enter the
 * next state. While the weapon is held its scene node hangs under a hand bone; once loose it goes
 * back under the root node, where its position is a world position. An aim point must therefore be
 * set before Release, which starts either the straight flight or the arc. Checkpoints keep the
 * position alone, so a loaded weapon starts again from the ground.
 */
#include "game/bosses/CActor_Weapon.h"

#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/bosses/CBossSkeleton.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/core/CMatrix4.h"
#include "engine/core/quaternion.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISceneNodeAnimator.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

namespace
{
//! The weapons share the base's services; the model is loaded by type, so the table names none.
const SProjectileTable& WeaponTable()
{
    // Built once, at the first call. The table outlives every weapon, so the base may be given a
    // reference to it.
    static const SProjectileTable table = []
    {
        SProjectileTable t;
        t.vBoxMin = vector3df(-CActor_Weapon::HIT_REACH, -CActor_Weapon::HIT_REACH, -CActor_Weapon::HIT_REACH);
        t.vBoxMax = vector3df(CActor_Weapon::HIT_REACH, CActor_Weapon::HIT_REACH, CActor_Weapon::HIT_REACH);
        t.nHitType = 0;
        t.nDamage = CActor_Weapon::HIT_DAMAGE;
        return t;
    }();
    return table;
}

//! The checkpoint record: int 1, then the position.
struct SWeaponRecord
{
    int nTag = 1;
    float fX = 0.0f;
    float fY = 0.0f;
    float fZ = 0.0f;
};
// Four members of four bytes each, without padding. Adding a member changes the record size that
// Save and Load share.
static_assert(sizeof(SWeaponRecord) == CActor_Weapon::RECORD_SIZE, "the weapon's record is 16 bytes");

// The hero states in which a weapon may stay in the hand; KeepInHand drops it in any other.
bool IsHeroWeaponState(int state)
{
    return state == HERO_STATE_PICKWEAPON || state == HERO_STATE_WAITWITHWEAPON ||
           state == HERO_STATE_RUNWITHWEAPON || state == HERO_STATE_WEAPONATTACK || state == HERO_STATE_HOLDBESOM;
}
} // namespace

CActor_Weapon::CActor_Weapon() : CActor_Projectile(WeaponTable())
{
    // StartArc solves its throw with the same GRAVITY. The two must agree, or the arc no longer
    // passes through the aim point.
    float gravity = GRAVITY;
    CreateMotion(EAAI_PARABOLA_MOVE, &gravity);
}

CActor_Weapon::~CActor_Weapon() = default;

// TYPE_CLUB has no case of its own: it takes the default model, as does any unknown type.
const char* CActor_Weapon::ModelOf(int type)
{
    switch (type)
    {
    case TYPE_STONE:
    case TYPE_AIMED_STONE:
        return "Actors/weapons_stone.bdae";
    case TYPE_BROOM:
        return "Actors/saoba_2.bdae";
    case TYPE_SHACKLE:
        return "Actors/dragon_kao_shou.bdae";
    default:
        return "Actors/w_tree.bdae";
    }
}

float CActor_Weapon::GetWeaponSize() const
{
    return IsShackle() ? SIZE_SHACKLE : SIZE_OTHER;
}

int CActor_Weapon::GetWeaponDirection() const
{
    // -1 means that the direction does not matter, so a caller must test for it before using the
    // result as an angle.
    return IsStone() || IsShackle() ? -1 : m_nAngleY;
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CActor_Weapon::Initialize()
{
    CActorBase::Initialize();
    if (!m_pSceneNode)
        m_pSceneNode = LoadModelNode(ModelOf(m_nType));
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(GroundScale(), GroundScale(), GroundScale()));
    AddNodeToScene();
    UpdateRotateAndPosition();
    m_nAim = 0;
    // Puts the weapon on the ground below its X and Z; where there is no ground, it is gone
    // straight away.
    EnterState(ACTOR_WEAPON_ON_GROUND);
    m_bBound = 0;
    m_fThrowSpeed = THROW_SPEED;
}

void CActor_Weapon::InitForTemp()
{
    // Only two models are possible here: whatever is not a stone becomes a club.
    if (!m_pSceneNode)
        m_pSceneNode = LoadModelNode(IsStone() ? ModelOf(TYPE_STONE) : ModelOf(TYPE_CLUB));
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(GROUND_SCALE, GROUND_SCALE, GROUND_SCALE));
    AddNodeToScene();
    UpdateRotateAndPosition();
    m_nAim = 0;
    EnterState(ACTOR_WEAPON_ON_GROUND);
    m_fThrowSpeed = THROW_SPEED;
    SetActive(true);
    m_bTempActor = 1;
}

// --- states ------------------------------------------------------------------------------------------------------

void CActor_Weapon::MoveUnderRoot()
{
    // A shackle bound to the dragon must stay on its hand, so m_bBound has to be cleared before
    // this call can free the node.
    if (m_bBound || !m_pSceneNode || !m_pSceneManager)
        return;
    if (irr::scene::ISceneNode* root = m_pSceneManager->getRootSceneNode())
        if (m_pSceneNode->getParent() != root)
            root->addChild(m_pSceneNode);
}

void CActor_Weapon::PutDown()
{
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    MoveUnderRoot();
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(GroundScale(), GroundScale(), GroundScale()));
    // UpdateRotateAndPosition turns the slide speed into a stone's roll, so it is zeroed first and
    // the stone lies unrolled.
    m_fSlideSpeed = 0.0f;
    UpdateRotateAndPosition();
    PlayClip(false);
}

void CActor_Weapon::PlayClip(bool loop)
{
    // The clip's timeline lives in the node's animator, which a holder's clip change may have taken away.
    m_pTimeline = nullptr;
    // An animator of zero length gives no timeline, and the pointer then stays null.
    if (m_pSceneNode && !m_pSceneNode->getAnimators().empty())
        if (irr::scene::ISceneNodeAnimator* first = *m_pSceneNode->getAnimators().begin())
            if (first->getLength() > 0)
                m_pTimeline = first->getTimelineCtrl();
    SetCurrentAnimation(0, loop);
}

void CActor_Weapon::StartArc()
{
    // The aim point must be set by now. If the motion is not a parabola, v stays zero and the
    // speed with it.
    m_vStart = m_vPos;
    vector3df v;
    if (CActor_AIParabolaMove* arc = dynamic_cast<CActor_AIParabolaMove*>(m_pMotion))
        arc->CalcAimAt1(m_vStart, m_vAimPoint, v, GRAVITY, 0.5f, 100.0f, true, true);
    // A zero velocity still has a direction: straight up.
    const float speed = v.getLength();
    // The velocity is split into a unit direction and its speed: (30, 40, 0) becomes (0.6, 0.8, 0)
    // with factor 50. The test for zero avoids a division by zero.
    SAIParabolaMoveParam param;
    param.vStart = m_vStart;
    param.vDirection = speed != 0.0f ? v / speed : vector3df(0.0f, 1.0f, 0.0f);
    param.fFactor = speed;
    if (m_pMotion)
        m_pMotion->Initialize(&param);
}

void CActor_Weapon::EnterState(int state)
{
    // The state is set before its entry work, and that work may enter another state, as ground
    // does when none is found. After a call, read m_nState rather than assume the state asked for.
    m_nState = state;
    switch (state)
    {
    case ACTOR_WEAPON_ON_GROUND:
    {
        if (m_pHandBone)
        {
            // The bone's transformation is brought up to date before its height and heading are
            // read from it.
            m_pHandBone->updateAbsolutePosition(false);
            const irr::core::CMatrix4& m = m_pHandBone->getAbsoluteTransformation();
            m_vPos.Y = m_pHandBone->getAbsolutePosition().Y;
            vector3df ahead;
            m.transformVect(ahead, vector3df(0.0f, 0.0f, 1.0f));
            // A full turn is 0x10000, so 0x4000 is a quarter turn. The mask wraps negative
            // results: 0x1000 - 0x4000 gives 0xD000.
            m_nAngleY = (CVectorHelper::DegreeFromCoordinate(ahead.X - m_vPos.X, ahead.Z - m_vPos.Z) - 0x4000) & 0xFFFF;
        }
        float ground = 0.0f;
        if (!GroundBelow(m_vPos.X, m_vPos.Z, &ground))
        {
            // The nested call has already hidden the weapon, so the return skips putting it down.
            EnterState(ACTOR_WEAPON_GONE);
            return;
        }
        m_vPos.Y = ground;
        PutDown();
        break;
    }
    case ACTOR_WEAPON_IN_HAND:
        // The bone is kept through throws and drops and looked up again only after a broken or
        // gone state has cleared it.
        if (!m_pHandBone)
            m_pHandBone = FindHandBone(GetHero());
        break;
    case ACTOR_WEAPON_THROWN:
    case ACTOR_WEAPON_ALLY_HAND:
        // The clock starts with the throw, not the release: Update adds the frames spent in the
        // hand, so the first flight step already counts them.
        m_fTime = 0.0f;
        break;
    case ACTOR_WEAPON_SLIDING:
        m_fSlideSpeed = SLIDE_START;
        PlayClip(true);
        break;
    case ACTOR_WEAPON_DROPPED:
    {
        // The height comes from the node while it still hangs in the hand; X and Z then come from
        // the hero, so the weapon falls where he stands. PutDown moves the node and must come
        // after.
        if (m_pSceneNode)
        {
            m_pSceneNode->updateAbsolutePosition(false);
            m_vPos = m_pSceneNode->getAbsolutePosition();
        }
        if (const CActor_Hero* hero = GetHero())
        {
            m_vPos.X = hero->m_vPos.X;
            m_vPos.Z = hero->m_vPos.Z;
        }
        PutDown();
        break;
    }
    case ACTOR_WEAPON_AIMED:
    case ACTOR_WEAPON_TOSSED:
        StartArc();
        break;
    case ACTOR_WEAPON_BROKEN:
        // Broken lasts until the next Update, which turns it into gone.
        m_pHandBone = nullptr;
        SetVisiable(false);
        PlayProjectileSound(SOUND_BREAK);
        break;
    case ACTOR_WEAPON_GONE:
        m_pHandBone = nullptr;
        SetVisiable(false);
        break;
    default:
        break;
    }
}

void CActor_Weapon::SetThrowSpeed(float speed)
{
    m_fThrowSpeed = speed < THROW_SPEED_MIN ? THROW_SPEED_MIN : speed > THROW_SPEED_MAX ? THROW_SPEED_MAX : speed;
}

void CActor_Weapon::SetThrowToTarget(int on)
{
    if (!on)
    {
        m_nAim = 0;
        return;
    }
    // Only the aimed stone can follow m_pTarget's spine; any other type loses its target and flies
    // straight.
    if (m_nType != TYPE_AIMED_STONE)
    {
        m_pTarget = nullptr;
        m_nAim = 0;
        return;
    }
    irr::scene::ISceneNode* spine =
        m_pTarget && m_pTarget->m_pSceneNode ? m_pTarget->m_pSceneNode->getSceneNodeFromName("Bip01_Spine") : nullptr;
    if (!spine)
    {
        // Nothing to aim at: the stone flies straight.
        irr::os::Printer::log("weapon: the target has no \"Bip01_Spine\"; the stone is thrown straight",
                              irr::ELL_WARNING);
        m_nAim = 0;
        return;
    }
    // The target's whole node tree is refreshed first, so that the spine's position is the current
    // one. The point is taken once: the stone does not follow a target that moves later.
    m_pTarget->m_pSceneNode->updateAbsolutePosition(true);
    m_vAimPoint = spine->getAbsolutePosition() + vector3df(0.0f, AIM_RISE, 0.0f);
    m_nAim = 1;
}

void CActor_Weapon::SetThrowToTarget(int on, vector3df point)
{
    // Takes any weapon type, unlike the overload above. Switching off keeps the old point, which
    // Release ignores while m_nAim is 0.
    m_nAim = on;
    if (on)
        m_vAimPoint = point;
}

void CActor_Weapon::ResetTranslation(int mode)
{
    // Works only on a broom hanging under something other than the root, since the positions below
    // are relative to the hand.
    if (!IsBroom() || !m_pSceneNode || !m_pHandBone || !m_pSceneManager ||
        m_pSceneNode->getParent() == m_pSceneManager->getRootSceneNode())
        return;
    // The whole relative transformation becomes the translation (none turned, none scaled).
    m_pSceneNode->setRotation(irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    m_pSceneNode->setPosition(mode == 1 ? vector3df(0.0f, 0.0f, -1000.0f) : vector3df());
}

irr::scene::ISceneNode* CActor_Weapon::FindHandBone(CActorBase* hero)
{
    return FindHeroHandBone(hero, IsShackle() ? "chain" : "weapon01", m_bHandMissingLogged);
}

// --- hits and steps ----------------------------------------------------------------------------------------------

int CActor_Weapon::HitTest()
{
    CActorsManager* actors = GetActors();
    // Without an actors manager nothing is hit. StepArc breaks the stone on any result but 0; the
    // other steps ignore the result.
    if (!actors)
        return 0;
    irr::core::aabbox3df box = BoxAt(m_vPos);
    ATTACK_PARAM hit = MakeHit(0, HIT_DAMAGE, m_vPos);
    return actors->CheckAttckByAttackBox(&box, this, &hit, GetHero(), -1, -1);
}

void CActor_Weapon::Release(CActorBase* hero)
{
    // Update reads this pointer right after the call to tell that the weapon has left the hand.
    if (CActor_Hero* h = dynamic_cast<CActor_Hero*>(hero))
        h->m_pWeaponActor = nullptr;
    if (m_pSceneNode)
    {
        // The hero's node and its children are updated first, so the world position read next
        // belongs to the current pose. It must be read before MoveUnderRoot changes the parent.
        if (hero && hero->m_pSceneNode)
            hero->m_pSceneNode->updateAbsolutePosition(true);
        m_vPos = m_pSceneNode->getAbsolutePosition();
        m_pSceneNode->setPosition(m_vPos);
    }
    MoveUnderRoot();
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(GroundScale(), GroundScale(), GroundScale()));
    if (hero)
        m_nAngleY = hero->m_nAngleY;
    UpdateRotateAndPosition();
    // Comes last because StartArc takes m_vPos as the start of the arc.
    if (m_nAim)
        EnterState(ACTOR_WEAPON_AIMED);
}

void CActor_Weapon::StepStraight(CActorBase* hero)
{
    float ground = 0.0f;
    if (StepStraightThrow(m_fThrowSpeed, FALL_RATE, m_fTime, hero, &ground))
    {
        // Landing counts from LAND_ABOVE over the ground downwards, so a step that ends below the
        // ground lands too.
        if (m_vPos.Y <= ground + LAND_ABOVE)
            EnterState(ACTOR_WEAPON_SLIDING);
    }
    else
    {
        if (hero)
            m_vPos = hero->m_vPos;
        EnterState(ACTOR_WEAPON_GONE);
    }
    UpdateRotateAndPosition();
    HitTest();
    // Added after the step, so each step works with the time before this frame.
    m_fTime += m_fFrameTime;
}

void CActor_Weapon::StepSlide()
{
    // The result is kept until after the hit test, so the weapon can still hit in the frame it
    // comes to rest.
    const bool rested = StepRoll(m_fSlideSpeed, SLIDE_DECAY, this);
    HitTest();
    if (rested)
        EnterState(ACTOR_WEAPON_ON_GROUND);
}

void CActor_Weapon::StepDrop()
{
    // Scaled by the frame factor. Landing needs a height strictly below the ground; at exactly
    // ground height the weapon falls for one more frame.
    m_vPos.Y -= DROP_SPEED * FrameFactor();
    float ground = 0.0f;
    if (!GroundBelow(m_vPos.X, m_vPos.Z, &ground))
        EnterState(ACTOR_WEAPON_GONE);
    else if (m_vPos.Y < ground)
    {
        m_vPos.Y = ground;
        EnterState(ACTOR_WEAPON_ON_GROUND);
    }
    UpdateRotateAndPosition();
}

void CActor_Weapon::StepArc()
{
    bool arrived = false;
    if (CActor_AIParabolaMove* arc = dynamic_cast<CActor_AIParabolaMove*>(m_pMotion))
    {
        arrived = arc->Update_Check(FrameMs());
        IAIStateData state;
        arc->GetAIStateData(&state);
        m_vPos = state.vPos;
    }
    // An aimed stone ignores arrival: it flies on past its aim point until it hits something or
    // sinks below BREAK_DEPTH. A tossed weapon tests no hits and ends at its aim point.
    if (m_nState == ACTOR_WEAPON_AIMED)
    {
        if (m_vPos.Y < BREAK_DEPTH)
            EnterState(ACTOR_WEAPON_BROKEN);
        // A stone broken by its fall hits nothing more (nor breaks twice).
        else if (HitTest() != 0)
            EnterState(ACTOR_WEAPON_BROKEN);
    }
    else if (arrived)
    {
        // The last step may end beside the aim point, so the weapon is set on it before the ground
        // is looked for there.
        m_vPos = m_vAimPoint;
        UpdateRotateAndPosition();
        EnterState(ACTOR_WEAPON_ON_GROUND);
    }
    UpdateRotateAndPosition();
}

void CActor_Weapon::KeepInHand(CActorBase* hero)
{
    const CActor_Hero* h = dynamic_cast<const CActor_Hero*>(hero);
    // A missing hero fails the cast and drops the weapon as well.
    if (!h || !IsHeroWeaponState(h->m_nState))
    {
        EnterState(ACTOR_WEAPON_DROPPED);
        return;
    }
    // In a cinematic only the broom and the shackle stay in the hand.
    if (h->m_bInCinematic && !IsBroom() && !IsShackle())
    {
        EnterState(ACTOR_WEAPON_DROPPED);
        return;
    }
    // The pick-up clip's first 100 ms still show the weapon on the ground.
    if ((h->m_nCurAnim == 82 || h->m_nCurAnim == 67) && h->m_nAnimTime <= 99)
        return;
    // The node is attached once: after that its parent is the bone, and later frames return here,
    // leaving alone whatever ResetTranslation has set.
    if (!m_pSceneNode || !m_pSceneManager || m_pSceneNode->getParent() != m_pSceneManager->getRootSceneNode())
        return;
    if (IsBroom())
    {
        // These offsets are in the hand bone's space, as the node is hung under it below.
        m_pSceneNode->setRotation(irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
        m_pSceneNode->setPosition(vector3df(0.0f, -140.0f, -1000.0f));
    }
    else if (IsShackle())
    {
        m_pSceneNode->setRotation(AIMath::AxisAngle(vector3df(0.0f, 0.0f, 1.0f), irr::core::PI / 2.0f));
        m_pSceneNode->setPosition(vector3df(400.0f, -300.0f, -800.0f));
    }
    else
    {
        m_pSceneNode->setRotation(irr::core::quaternion(0.0f, 0.0f, 0.0f, 1.0f));
        m_pSceneNode->setPosition(vector3df());
    }
    m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    if (!m_bBound && m_pHandBone)
        m_pHandBone->addChild(m_pSceneNode);
}

void CActor_Weapon::ScaleShackle()
{
    // Shown again on each update, so hiding a shackle lasts only until the next one.
    SetVisiable(true);
    if (!m_pSceneNode)
        return;
    const irr::scene::ISceneNode* parent = m_pSceneNode->getParent();
    const irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    // Only the dragon's hands count: the hero's own hands are named alike.
    CActorsManager* actors = GetActors();
    irr::scene::ISceneNode* dragon = actors && actors->GetBossDragon() ? actors->GetBossDragon()->m_pSceneNode : nullptr;
    const bool onDragonHand = dragon && parent &&
                              (parent == dragon->getSceneNodeFromName("Bip01_L_Hand") ||
                               parent == dragon->getSceneNodeFromName("Bip01_R_Hand"));
    // Full size when loose or on the dragon's hand, SHACKLE_HAND_SCALE under any other parent.
    // This replaces the scale PutDown gave it.
    const float s = parent == root || onDragonHand ? 1.0f : SHACKLE_HAND_SCALE;
    m_pSceneNode->setScale(vector3df(s, s, s));
}

void CActor_Weapon::Update()
{
    CActor_Hero* hero = GetHero();
    switch (m_nState)
    {
    case ACTOR_WEAPON_THROWN:
        if (hero && hero->m_nAnimTime > RELEASE_MS && hero->m_pWeaponActor)
            Release(hero);
        // Not an else: Release has just cleared the pointer, so the weapon takes its first flight
        // step in the same frame. Without a hero it flies on too.
        if (!hero || !hero->m_pWeaponActor)
            StepStraight(hero);
        else
            m_fTime += m_fFrameTime;
        break;
    case ACTOR_WEAPON_SLIDING:
        StepSlide();
        break;
    case ACTOR_WEAPON_DROPPED:
        StepDrop();
        break;
    case ACTOR_WEAPON_AIMED:
    case ACTOR_WEAPON_TOSSED:
        StepArc();
        break;
    case ACTOR_WEAPON_BROKEN:
        // The return skips the base update for this one frame.
        EnterState(ACTOR_WEAPON_GONE);
        return;
    default:
        break;
    }
    if (m_nState == ACTOR_WEAPON_IN_HAND)
        KeepInHand(hero);
    if (m_nState != ACTOR_WEAPON_GONE && !m_bShown)
    {
        SetVisiable(true);
        m_bShown = 1;
    }
    CalculateToHeroDistance();
    CActorBase::Update();
    // Runs after the base update, so the scale set here is the one that stays.
    if (IsShackle())
        ScaleShackle();
}

void CActor_Weapon::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (!IsStone() || !m_pSceneNode)
        return;
    m_pSceneNode->setPosition(m_vPos + vector3df(0.0f, STONE_LIFT, 0.0f));
    // Adds half a turn and converts to radians: 0x4000 becomes 0xC000, which is 1.5 PI.
    const float yaw = static_cast<float>((m_nAngleY + 0x8000) & 0xFFFF) * 2.0f * irr::core::PI / 65536.0f;
    const irr::core::quaternion turn = AIMath::AxisAngle(vector3df(0.0f, 1.0f, 0.0f), yaw);
    // The roll follows the current slide speed and is not summed over frames: speed 10 gives 0.5
    // radians, and a stone at rest has none.
    const irr::core::quaternion roll = AIMath::AxisAngle(vector3df(1.0f, 0.0f, 0.0f), m_fSlideSpeed / 20.0f);
    m_pSceneNode->setRotation(turn * roll);
}

// --- scripts and records -----------------------------------------------------------------------------------------

void CActor_Weapon::LockShackle(int hand)
{
    CActorsManager* actors = GetActors();
    CActorBase* dragon = actors ? actors->GetBossDragon() : nullptr;
    if (!dragon || !m_pSceneNode)
        return;
    m_pSceneNode->setRotation(AIMath::AxisAngle(vector3df(0.0f, 0.0f, 1.0f), irr::core::PI / 2.0f));
    m_pSceneNode->setPosition(vector3df());
    m_pSceneNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
    // A hand above 0 means the left one; 0 and negative values mean the right.
    irr::scene::ISceneNode* bone =
        dragon->m_pSceneNode ? dragon->m_pSceneNode->getSceneNodeFromName(hand > 0 ? "Bip01_L_Hand" : "Bip01_R_Hand")
                             : nullptr;
    if (bone)
        bone->addChild(m_pSceneNode);
    else
        irr::os::Printer::log("weapon: the dragon's model has no hand to lock the shackle onto", irr::ELL_WARNING);
    // Keeps MoveUnderRoot from taking the node off the hand, until Load or Initialize clears it.
    m_bBound = 1;
    EnterState(ACTOR_WEAPON_LOCKED);
}

void CActor_Weapon::ExecuteMethod(int method, int argc, int* args)
{
    // Only shackles answer scripts, and method 8 does nothing even for them.
    if (!IsShackle() || method == 8)
        return;
    if (method == 9)
    {
        // Without an argument the hand is 0, the right one.
        LockShackle(args && argc > 0 ? args[0] : 0);
        return;
    }
    CActorBase::ExecuteMethod(method, argc, args);
}

void CActor_Weapon::Save(void* buffer, int* size)
{
    SWeaponRecord record;
    record.fX = m_vPos.X;
    record.fY = m_vPos.Y;
    record.fZ = m_vPos.Z;
    CBossSkeleton::WriteRecord(buffer, size, record);
}

void CActor_Weapon::Load(void* buffer, int* size)
{
    SWeaponRecord record;
    // Without a record the weapon stays exactly as it was.
    if (!CBossSkeleton::ReadRecord(buffer, size, record))
        return;
    m_bShown = 1;
    SetActive(true);
    SetVisiable(true);
    // Must be cleared before the next call, which does nothing for a bound weapon.
    m_bBound = 0; // the node leaves a dragon hand too
    MoveUnderRoot();
    m_nAim = 0;
    const vector3df p(record.fX, record.fY, record.fZ);
    if (IsFinitePlace(p))
        m_vPos = p;
    else
        irr::os::Printer::log("weapon: the checkpoint's position is not finite; the current one is kept",
                              irr::ELL_WARNING);
    UpdateRotateAndPosition();
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(GroundScale(), GroundScale(), GroundScale()));
    // Last, so the ground is looked for below the restored position; without any there, the weapon
    // is gone.
    EnterState(ACTOR_WEAPON_ON_GROUND);
}
