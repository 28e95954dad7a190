// The hero's punches: the attack-box table and boxes, the turn towards the nearest enemy, the combo and the Hit step.
#include "game/hero/CActor_Hero.h"

#include "game/actors/CAttackBoxHelper.h"
#include "game/common/CVectorHelper.h"
#include "game/level/CActorsManager.h"
#include "game/level/CBackGround.h"

#include "engine/scene/ITimelineController.h"

#include <cstdlib>

using irr::core::aabbox3df;
using irr::core::vector3df;

namespace
{
//! Runs of frames sharing one box: first and last frame, centre, scale.
struct SAttackRow
{
    // Both ends are inclusive, so a row with First equal to Last covers one frame.
    int First;
    int Last;
    float Position[3];
    float Scale[3];
};

// Rows stand in ascending frame order without overlaps, and the expansion keeps that order in the
// Time column. Frames in the gaps, such as 191 to 223, get no entry.
const SAttackRow kAttackRows[] = {
    {188, 188, {6.5366f, 206.626f, 207.31001f}, {0.986851f, 0.986851f, 2.28696f}},
    {189, 190, {6.5366f, 206.626f, 187.9796f}, {2.71138f, 0.986851f, 1.85545f}},
    {224, 224, {29.4434f, 210.47f, 250.58f}, {1.61869f, 0.965982f, 2.02693f}},
    {225, 226, {-26.0268f, 210.47f, 243.11002f}, {2.52717f, 0.965982f, 2.01977f}},
    {227, 227, {-26.0268f, 210.47f, 233.90201f}, {2.52717f, 0.965982f, 2.19445f}},
    {244, 244, {6.5366f, 222.25801f, 110.17741f}, {0.589172f, 0.929956f, 0.589172f}},
    {245, 245, {6.5366f, 218.90201f, 154.7632f}, {0.696452f, 1.17288f, 0.696452f}},
    {246, 246, {6.5366f, 215.71202f, 197.1382f}, {0.798412f, 1.40375f, 0.798412f}},
    {247, 247, {6.5366f, 213.022f, 232.88f}, {0.884414f, 1.59849f, 0.884414f}},
    {248, 248, {6.5366f, 211.16399f, 257.568f}, {0.943817f, 1.733f, 0.943817f}},
    {249, 258, {6.5366f, 210.47f, 266.78f}, {0.965982f, 1.78319f, 0.965982f}},
    {259, 259, {6.5366f, 220.58f, 132.47081f}, {0.642814f, 1.05142f, 0.642814f}},
    {269, 271, {6.5366f, 210.47f, 237.572f}, {0.965982f, 1.78319f, 2.33252f}},
    {308, 324, {0.0f, 230.68999f, 39.8238f}, {3.75638f, 3.25528f, 3.34277f}},
    {325, 325, {0.679802f, 230.68999f, 35.4908f}, {3.39896f, 2.94998f, 3.02836f}},
    {326, 326, {2.30088f, 230.68999f, 25.1582f}, {2.54665f, 2.22194f, 2.27863f}},
    {327, 327, {4.2357f, 230.68999f, 12.825681f}, {1.52937f, 1.35299f, 1.38378f}},
    {328, 328, {5.85678f, 230.68999f, 2.49304f}, {0.677063f, 0.624949f, 0.634048f}},
    {896, 901, {6.5366f, -209.846f, 26.9628f}, {2.44213f, 2.32042f, 2.44213f}},
    {1523, 1540, {6.5366f, 230.68999f, -1.840012f}, {3.61805f, 3.61805f, 3.61805f}},
    {2053, 2055, {6.5366f, 210.47f, 237.572f}, {0.965982f, 1.78319f, 2.33252f}},
    {3003, 3014, {6.5366f, 230.68999f, -1.840012f}, {3.86678f, 3.86678f, 3.86678f}},
    {5129, 5135, {6.5366f, 114.507996f, 388.952f}, {1.95132f, 1.95132f, 3.7238f}},
};

//! The three parallel tables of the hero's frames, expanded once from the rows.
struct SHeroAttackTables
{
    float Time[CActor_Hero::ATTACK_ENTRIES] = {};
    float Position[CActor_Hero::ATTACK_ENTRIES * 3] = {};
    float Scale[CActor_Hero::ATTACK_ENTRIES * 3] = {};
    SAttackBoxTable Table;

    SHeroAttackTables()
    {
        // n counts expanded entries, not rows: {189, 190} fills two slots with the same box. The
        // bound on n stops the expansion at ATTACK_ENTRIES, so frames added beyond that size would
        // be dropped silently.
        int n = 0;
        for (const SAttackRow& row : kAttackRows)
            for (int frame = row.First; frame <= row.Last && n < CActor_Hero::ATTACK_ENTRIES; ++frame, ++n)
            {
                Time[n] = static_cast<float>(frame);
                for (int a = 0; a < 3; ++a)
                {
                    Position[3 * n + a] = row.Position[a];
                    Scale[3 * n + a] = row.Scale[a];
                }
            }
        // Table points into this object's own arrays, so it stays valid only as long as the object
        // does, and a copied object would still point at the arrays of the first.
        Table.pTime = Time;
        Table.nCount = n;
        Table.pPosition = Position;
        Table.pScale = Scale;
        Table.fK = 55.5646f;
    }
};

//! Both horizontal sides of box move out by 40 where the extent along that axis is less than 80.
void WidenNarrowSides(aabbox3df& box)
{
    // The limit is strict and the step is fixed: an extent of 60 becomes 140, while exactly 80
    // stays 80. The centre doesn't move.
    if (box.MaxEdge.X - box.MinEdge.X < 80.0f)
    {
        box.MinEdge.X -= 40.0f;
        box.MaxEdge.X += 40.0f;
    }
    if (box.MaxEdge.Z - box.MinEdge.Z < 80.0f)
    {
        box.MinEdge.Z -= 40.0f;
        box.MaxEdge.Z += 40.0f;
    }
}
} // namespace

const SAttackBoxTable& CActor_Hero::GetAttackTable()
{
    // Built on the first call and kept until the program ends, which keeps the pointers inside the
    // returned table valid.
    static const SHeroAttackTables tables;
    return tables.Table;
}

int CActor_Hero::FindAttackEntry(int ms)
{
    // The Time column holds frame numbers, so the milliseconds have to pass through FrameKey
    // before the lookup.
    return CAttackBoxHelper::FindEntry(GetAttackTable(), CAttackBoxHelper::FrameKey(ms));
}

// Gives the box for the timeline's current time, or null when there is no timeline or the helper
// reports no box. The result points at m_AttackBox, which the next successful call overwrites.
aabbox3df* CActor_Hero::GetAttackBox()
{
    if (!m_pTimeline)
        return nullptr;
    // The box keeps the world axes in Dash and Spin; elsewhere it turns with the hero.
    SAttackBoxTable table = GetAttackTable();
    // The flag is set on a local copy, so the shared table stays the same for other callers; the
    // copy still uses the shared arrays.
    table.bTurnWithFacing = m_nState != HERO_STATE_DASH && m_nState != HERO_STATE_SPIN;
    aabbox3df box;
    if (!CAttackBoxHelper::GetAttackBox(table, m_pTimeline->CurrentTime, m_nAngleY, m_vFootPos, box))
        return nullptr;
    WidenNarrowSides(box);
    m_AttackBox = box;
    return &m_AttackBox;
}

aabbox3df* CActor_Hero::GetBeAttackBox()
{
    // x -200..200, y 0..300, z -70..70 in the hero's space, turned with it; a side narrower than 70 is -70..70.
    static const float kCentre[3] = {0.0f, 150.0f, 0.0f};
    static const float kHalf[3] = {200.0f, 150.0f, 70.0f};
    SAttackBoxTable table;
    table.nCount = 1;
    table.pPosition = kCentre;
    table.pScale = kHalf;
    table.fK = 1.0f;
    aabbox3df box;
    // The box is built around the origin, not at the feet, because the side checks below write
    // absolute values of -70 and 70. The foot position may be added only after them.
    CAttackBoxHelper::GetAttackBox(table, 0, m_nAngleY, vector3df(0, 0, 0), box);
    if (box.MaxEdge.X - box.MinEdge.X < 70.0f)
    {
        box.MinEdge.X = -70.0f;
        box.MaxEdge.X = 70.0f;
    }
    if (box.MaxEdge.Z - box.MinEdge.Z < 70.0f)
    {
        box.MinEdge.Z = -70.0f;
        box.MaxEdge.Z = 70.0f;
    }
    box.MinEdge += m_vFootPos;
    box.MaxEdge += m_vFootPos;
    m_BeAttackBox = box;
    return &m_BeAttackBox;
}

// Serves a pending m_bFaceTarget request. The flag is cleared only once an active target is found,
// so a search that finds nobody is repeated on the next call.
void CActor_Hero::CheckForceFaceForHit()
{
    if (!m_bFaceTarget)
        return;
    CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
    // A target that is still active is kept without a new search, even when it is now more than
    // 800 away.
    if ((!m_pFaceTarget || !m_pFaceTarget->IsActivate()) && actors)
    {
        m_pFaceTarget = nullptr;
        // Larger than any difference in degrees, so the first actor that passes the filters is
        // always taken.
        int best = 0x10000;
        for (int i = 0; i < actors->m_nActorCount; ++i)
        {
            CActorBase* a = actors->m_ppActors[i];
            if (!a || a == this || !a->IsActivate() || !a->IsAttackAble(ATTACKTER_TYPE_COMBAT) || !a->IsVisiable())
                continue;
            const vector3df d = a->m_vPos - m_vPos;
            if (d.getLength() > 800.0f)
                continue;
            const int toActor = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
            // The choice goes by the smallest turn, not by distance: an actor 700 away at 10
            // degrees wins over one 100 away at 90. On a tie the earlier actor in the list stays.
            const int diff = std::abs(CVectorHelper::DegreeDiff(m_nFacing, toActor));
            if (diff < best)
            {
                best = diff;
                m_pFaceTarget = a;
            }
        }
    }
    if (m_pFaceTarget && m_pFaceTarget->IsActivate())
    {
        m_bFaceTarget = 0;
        const vector3df d = m_pFaceTarget->m_vPos - m_vPos;
        // Facing and target facing get the same value, so the hero snaps round with no turn left
        // to make.
        m_nFacing = m_nTargetFacing = CVectorHelper::DegreeFromCoordinate(d.X, d.Z);
    }
}

// Starts a punch from a pressed, held or queued attack and returns true if it did. Within the
// first 400 of the state time the combo goes 0, 1, 2, 0, but step 2 needs a nonzero m_nHitStop;
// without it step 1 falls back to 0.
bool CActor_Hero::CheckComboAndHit()
{
    if (!(m_nKeyPressed & KEY_ATTACK) && !(m_nKeyHeld & KEY_ATTACK) && !m_bAttackQueued)
        return false;
    if (m_nStateTime < 400)
        m_nCombo = m_nCombo == 0 ? 1 : m_nCombo == 1 && m_nHitStop != 0 ? 2 : 0;
    else
        m_nCombo = 0;
    m_bSwingSound = 1;
    SetState(HERO_STATE_HIT, 0, 0);
    return true;
}

void CActor_Hero::ProcessState_Hit()
{
    const float f = GetTimeFactor();
    // A zero frame time (a frozen script, a zero-time cinematic frame) takes the frame mode's own factor.
    const float hitFactor = f > 0.0f ? f : (GetFrameMode() == 1 ? 0.45f : 0.9f);
    const bool attack = (m_nKeyPressed & KEY_ATTACK) || (m_nKeyHeld & KEY_ATTACK);
    CheckInputDirection();

    bool jumped = false;
    // Attack comes first in this chain, so roar and jump are ignored while it is pressed or held.
    // Presses are queued here only after 400 of animation time.
    if (attack)
    {
        if (m_nAnimTime > 400)
            m_bAttackQueued = 1;
    }
    else if (m_nKeyPressed & KEY_ROAR)
    {
        EndTrails();
        SetState(HERO_STATE_ROAR, 0, 0);
        ProcessState_Roar();
        return;
    }
    else if (m_nKeyPressed & KEY_JUMP)
    {
        SetState(HERO_STATE_JUMP, 0, 0);
        EndTrails();
        ProcessState_Jump();
        // ProcessState_Jump may itself change the state. Only if the hero is still in Jump does
        // the frame go on to the hit test.
        jumped = m_nState == HERO_STATE_JUMP;
        if (!jumped)
            return;
    }

    if (!jumped && IsDirectionHeld())
    {
        m_fRunHold += m_fFrameTime;
        if (m_fRunHold > 500.0f)
        {
            SetState(HERO_STATE_RUN, 0, 0);
            ProcessState_Run();
            return;
        }
    }

    // The hit test; it also runs once in the frame that switched to Jump, with the jump's record.
    aabbox3df* box = GetAttackBox();
    // A miss leaves m_bHitLanded clear, so the test repeats every frame until one call reports a
    // hit.
    if (box && !m_bHitLanded)
    {
        ATTACK_PARAM param;
        switch (m_nState)
        {
        case HERO_STATE_HIT:
            param.Type = m_nCombo == 2 ? 2 : 1;
            // Combo steps 0, 1 and 2 read properties 1, 2 and 3; the default case, which a jump
            // reaches, reads 4.
            param.Damage = PROPERTY_GET(m_nCombo + 1);
            break;
        case HERO_STATE_DASH:
        case HERO_STATE_SPIN:
            param.Type = 4;
            param.Damage = PROPERTY_GET(5);
            break;
        default:
            param.Type = 1;
            param.Damage = PROPERTY_GET(4);
            break;
        }
        param.Point = box->getCenter();
        param.Attacker = this;
        CActorsManager* actors = m_pBackGround ? m_pBackGround->m_pActorsManager : nullptr;
        if (actors && actors->CheckAttckByAttackBox(box, this, &param, nullptr, -1, -1) != 0)
        {
            m_bHitLanded = 1;
            if (m_bSwingSound)
            {
                // The hit sound replaces the swing sound of the same step, for step 2 sound 279
                // instead of 285. Clearing the flag limits this to once per punch.
                m_bSwingSound = 0;
                StopSound(283 + m_nCombo);
                PlaySound(277 + m_nCombo);
            }
            // The cast truncates: with a factor of 0.9, steps 0 and 1 get 8 and step 2 gets 2. A
            // factor above 2 makes step 2 zero, and the animation then keeps normal speed.
            m_nHitStop = static_cast<int>((m_nCombo == 2 ? 2.0f : 8.0f) / hitFactor);
            SetAnimSpeed(m_nHitStop == 0 ? 1.0f : (m_nCombo == 2 ? 0.1f : 0.3f));
        }
    }
    if (jumped)
        return;

    // The lunge.
    if (m_nCombo == 0 || m_nCombo == 1)
        m_fSpeed = m_nStateTime >= 80 && m_nStateTime <= 200 ? (m_nCombo == 0 ? 50.0f : 60.0f) * f : 0.0f;
    else if (m_nStateTime <= 200)
        m_fSpeed = 40.0f * f;
    else
    {
        // Without a target, at f 0.9 the speed falls from 36 by 9 a frame and reaches zero in four
        // frames.
        m_fSpeed -= 10.0f * f;
        if (m_fSpeed < 0.0f)
            m_fSpeed = 0.0f;
    }
    if (m_pFaceTarget && m_pFaceTarget->IsActivate())
    {
        const float dist = (m_pFaceTarget->m_vPos - m_vPos).getLength();
        if (m_fSpeed < dist)
        {
            // Closes a sixth of the gap per frame, or a twelfth in frame mode 1: from speed 0 at
            // distance 120 this gives 20 or 10. It also works outside the lunge window, is capped
            // at walking speed, and slows with the animation during a hit stop.
            m_fSpeed += (dist - m_fSpeed) / (GetFrameMode() == 1 ? 12.0f : 6.0f);
            if (m_fSpeed > m_fWalkSpeed * f)
                m_fSpeed = m_fWalkSpeed * f;
            m_fSpeed *= m_fAnimSpeed;
        }
    }

    // Steps 0 and 1 can chain before their animation ends; step 2 has to play out.
    const bool early = (m_nCombo == 0 && m_nStateTime > 266.67f) || (m_nCombo == 1 && m_nStateTime > 333.33f);
    if (!m_bAnimEnd && !early)
        return;
    if (m_nCombo >= 0 && m_nCombo < 3)
        m_nTrailSlot[m_nCombo] = -1;
    if (m_nCombo == 2)
    {
        m_nTrailEffect[0] = m_nTrailEffect[1] = -1;
        m_nHitSmokeTimer = m_nHitSmokeAccum = -1;
    }
    if (attack)
        m_bAttackQueued = 1;
    // With nothing queued, an early frame just lets the swing continue, and only the end of the
    // animation leads to Wait.
    if (!m_bAttackQueued)
    {
        if (m_bAnimEnd)
        {
            m_nStateTime = 0;
            SetState(HERO_STATE_WAIT, 0, 0);
        }
        return;
    }
    // early stays true for steps 0 and 1, so here they advance even after 400, unlike in
    // CheckComboAndHit.
    if (m_nStateTime < 400 || early)
        m_nCombo = m_nCombo == 0 ? 1 : m_nCombo == 1 && m_nHitStop != 0 ? 2 : 0;
    else
        m_nCombo = 0;
    m_bSwingSound = 1;
    SetState(HERO_STATE_HIT, 0, 0);
    // Runs the new punch in the same frame. The recursion stops once the new swing has neither
    // m_bAnimEnd nor early set.
    ProcessState_Hit();
}
