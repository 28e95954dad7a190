/*
 * Carries an apple from the hero's hand through a straight or homing flight to its end. EnterHand
 * hangs the node under the hand, SetTarget stores the throw and enters STATE_FLY, and EnterFly
 * moves the node to the scene root. From then on Update drives each step itself: move, test the
 * life, try the strike, then place the node. A hit or a spent life enters STATE_GONE, which
 * switches the apple off until it is taken in hand or thrown again.
 */
#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"

#include "game/actors/ATTACK_PARAM.h"
#include "game/actors/ai/AIMath.h"
#include "game/bosses/projectiles/tables/FlyAppleTables.h"
#include "game/common/CVectorHelper.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CActorsManager.h"

#include "engine/core/CMatrix4.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cmath>

using irr::core::quaternion;
using irr::core::vector3df;
using namespace fly_apple_tables;

namespace
{
// No row has a step, because Update looks at m_nState itself and calls UpdateState_Fly.
const SProjectileStateRow FLY_APPLE_ROWS[] = {
    {CActor_WeaponFlyApple::STATE_HAND, PROJECTILE_HANDLER(CActor_WeaponFlyApple, EnterHand), nullptr},
    {CActor_WeaponFlyApple::STATE_FLY, PROJECTILE_HANDLER(CActor_WeaponFlyApple, EnterFly), nullptr},
    {CActor_WeaponFlyApple::STATE_GONE, PROJECTILE_HANDLER(CActor_WeaponFlyApple, EnterGone), nullptr},
};

constexpr float APPLE_PI = static_cast<float>(AIMath::PI);

} // namespace

CActor_WeaponFlyApple::CActor_WeaponFlyApple() : CActor_Projectile(FLY_APPLE_TABLE)
{
    SetStateTable(FLY_APPLE_ROWS, static_cast<int>(sizeof FLY_APPLE_ROWS / sizeof FLY_APPLE_ROWS[0]));
}

void CActor_WeaponFlyApple::Initialize()
{
    InitModel();
    m_fSpin = 0.0f;
    UpdateRotateAndPosition();
    EnterState(STATE_GONE);
}

void CActor_WeaponFlyApple::EnterState(int state)
{
    CActor_Projectile::EnterState(state);
    // Cleared after the entry has run, so the count starts from 0 whatever the entry did.
    m_nStateFrames = 0;
}

void CActor_WeaponFlyApple::EnterHand()
{
    const CActor_Hero* hero = GetHero();
    irr::scene::ISceneNode* hand =
        hero && hero->m_pSceneNode ? hero->m_pSceneNode->getSceneNodeFromName(FLY_APPLE_HAND_NODE) : nullptr;
    // While the apple is held its node is a child of the hand, so m_vPos is an offset from the
    // hand, not a place in the world.
    m_vPos.set(0.0f, 0.0f, 0.0f);
    if (m_pSceneNode)
    {
        if (hand)
        {
            hand->addChild(m_pSceneNode);
            m_pSceneNode->setRelativeTransformation(irr::core::CMatrix4());
        }
        else
            LogProjectile("no right hand to hold the apple: it waits where its node is");
        m_pSceneNode->setScale(vector3df(FLY_APPLE_HAND_SCALE, FLY_APPLE_HAND_SCALE, FLY_APPLE_HAND_SCALE));
        m_pSceneNode->setPosition(m_vPos);
    }
    SetActive(true);
    SetVisiable(true);
}

void CActor_WeaponFlyApple::EnterFly()
{
    if (!m_pSceneNode)
        return;
    // The world position must be read before the node changes parent: until now m_vPos was the
    // zero offset in the hand, and the flight would otherwise start at the world's origin.
    m_vPos = m_pSceneNode->getAbsolutePosition();
    if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pSceneNode);
    m_pSceneNode->setPosition(m_vPos);
    m_pSceneNode->setScale(vector3df(FLY_APPLE_FLY_SCALE, FLY_APPLE_FLY_SCALE, FLY_APPLE_FLY_SCALE));
}

void CActor_WeaponFlyApple::EnterGone()
{
    SetActive(false);
    SetVisiable(false);
}

void CActor_WeaponFlyApple::SetTarget(CActorBase* target, const vector3df& direction, int type)
{
    m_nFlyType = type;
    // Update adds to this clock in the hand as well, so it has to restart here or the waiting
    // would use up the flight's life.
    m_fFlyTime = 0.0f;
    m_vDirection = AIMath::NormalizedUnlessZero(direction);
    // A straight apple keeps no pointer, so it does not depend on how long the target exists.
    m_pTarget = type != TYPE_STRAIGHT ? target : nullptr;
    m_nReserved = 0;
    SetActive(true);
    SetVisiable(true);
    UpdateRotateAndPosition();
    EnterState(STATE_FLY);
}

// --- flight ------------------------------------------------------------------------------------------------------

void CActor_WeaponFlyApple::Step()
{
    m_vPrevPos = m_vPos;
    const vector3df step = m_vDirection * (FLY_APPLE_SPEED * FrameFactor());
    m_vPos += step;
    // A quarter turn of roll for every FLY_APPLE_SPEED flown.
    m_fSpin += step.getLength() * (APPLE_PI / 2.0f) / FLY_APPLE_SPEED;
}

void CActor_WeaponFlyApple::CheckLife()
{
    // Update adds the frame's time after the step, so this compares the time up to the previous
    // update.
    if (m_fFlyTime > FLY_APPLE_LIFE)
        EnterState(STATE_GONE);
}

void CActor_WeaponFlyApple::Update_Direct()
{
    Step();
    CheckLife();
}

void CActor_WeaponFlyApple::Update_Curve()
{
    Step();
    // The hero forgets a target for its apples when the target is deleted (CheckTmpPtrRefrence).
    CActorBase* target = m_pTarget;
    // A target that is inactive or hidden yields no box, and the apple flies on along its last
    // direction.
    irr::core::aabbox3df* box =
        target && target->IsActivate() && target->IsVisiable() ? target->GetBeAttackBox() : nullptr;
    if (box)
    {
        const vector3df u = AIMath::NormalizedUnlessZero(box->getCenter() - m_vPos);
        // Both vectors are of unit length, which makes their dot product the cosine of the angle
        // between them.
        const float cosine = m_vDirection.dotProduct(u);
        // Only a target ahead is followed; at its very centre there is nothing to turn toward.
        if (cosine >= 0.0f && u.getLengthSQ() > 0.0f)
        {
            const float turn = FLY_APPLE_HOMING_TURN * FrameFactor();
            // Rounding can lift the cosine a little above 1, where acos would give NaN.
            const float between = std::acos(std::min(1.0f, cosine));
            // Within one update's turn the apple takes the exact direction instead of swinging
            // past it. With a turn of 0.1 radians, a gap of 0.05 closes at once, while a gap of
            // 0.5 shrinks to 0.4.
            if (between <= turn)
                m_vDirection = u;
            else
            {
                vector3df axis = m_vDirection.crossProduct(u);
                axis = axis.getLengthSQ() > 0.0f ? AIMath::NormalizedUnlessZero(axis) : vector3df(0.0f, 1.0f, 0.0f);
                // Rotates the direction about the axis by the turn. The axis is perpendicular to
                // the direction, so these two terms suffice and the length stays 1.
                m_vDirection = m_vDirection * std::cos(turn) + axis.crossProduct(m_vDirection) * std::sin(turn);
            }
        }
    }
    CheckLife();
}

void CActor_WeaponFlyApple::UpdateState_Fly()
{
    if (m_nFlyType == TYPE_HOMING)
        Update_Curve();
    else
        Update_Direct();
    // The box is taken at the position just reached, and the strike is tried even in the update
    // that ended the life.
    irr::core::aabbox3df box = BoxAt(m_vPos);
    ATTACK_PARAM hit = MakeHit(m_Table.nHitType, m_Table.nDamage, m_vPos);
    CActorsManager* actors = GetActors();
    if (actors && actors->CheckAttckByAttackBox(&box, this, &hit, GetHero(), -1, -1) != 0)
    {
        PlaySoundInRange(FLY_APPLE_HIT_SOUND, -1.0f, true);
        EnterState(STATE_GONE);
    }
}

void CActor_WeaponFlyApple::Update()
{
    if (!IsActivate())
        return;
    if (m_nState == STATE_FLY)
    {
        UpdateState_Fly();
        UpdateRotateAndPosition();
        CalculateToHeroDistance();
    }
    ++m_nStateFrames;
    UpdateAnim();
    m_fFlyTime += m_fFrameTime;
}

void CActor_WeaponFlyApple::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    if (!m_pSceneNode)
        return;
    // Along the flight (the model looks the other way), rolling forward with the spin.
    const int heading = CVectorHelper::DegreeFromCoordinate(m_vDirection.X, m_vDirection.Z);
    // The heading counts 65536 to a full turn: 16384 becomes a quarter turn, pi / 2, and the added
    // pi makes it 3 pi / 2.
    const float yaw = static_cast<float>(heading) * 2.0f * APPLE_PI / 65536.0f + APPLE_PI;
    // A quaternion holds the sine and cosine of half the angle, so a yaw of pi gives (0, 1, 0, 0).
    const quaternion turn(0.0f, std::sin(yaw / 2.0f), 0.0f, std::cos(yaw / 2.0f));
    const quaternion roll(std::sin(-m_fSpin / 2.0f), 0.0f, 0.0f, std::cos(-m_fSpin / 2.0f));
    m_pSceneNode->setRotation(AIMath::Hamilton(turn, roll));
}
