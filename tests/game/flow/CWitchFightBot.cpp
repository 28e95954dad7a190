#include "tests/game/flow/CWitchFightBot.h"

#include "tools/content/CDemoWitchBoss.h"
#include "tools/fightbot/CTouchKeys.h"

#include "game/actors/ai/CActor_AIDecidedTraceMove.h"
#include "game/bosses/CBoss_WitchFly.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

using irr::core::vector3df;
using Arena = content::CDemoWitchBoss;
using Witch = CBoss_WitchFly;

namespace
{
//! Her level type.
constexpr int kWitchType = 182;
//! His jump attack's top over his ground, less what she may climb during his rise: her box's bottom must be lower.
constexpr float kStrikeTop = 650.0f;
//! Close enough over the ground when he leaves it: he keeps steering for her in the air.
constexpr float kStrikeReach = 300.0f;
//! Her loop looked along ahead of her in steps, a whole round at most, for a place he reaches before her; the frames
//! he wants there before she comes.
constexpr float kAheadStep = 100.0f;
constexpr int kAheadSteps = 100;
constexpr float kLeadFrames = 10.0f;
//! How far off a net's square he keeps: its beams run corner to corner at his height, and his body reaches some 200
//! either side of him; a beam's touch holds him reeling in place while it burns on.
constexpr float kNetMargin = 300.0f;
//! Frames the rise may take before the strike is pressed anyway, and the strike's play before he may jump again.
constexpr int kRiseFrames = 40;
constexpr int kStrikeFrames = 60;
//! A step longer than this is no pace but a jump of her trace (a new leg) or of him (a checkpoint).
constexpr float kMaxStep = 200.0f;

//! The nets' squares, grown by the margin he keeps.
struct SBox
{
    float MinX, MinZ, MaxX, MaxZ;
    bool Holds(const vector3df& p) const { return p.X > MinX && p.X < MaxX && p.Z > MinZ && p.Z < MaxZ; }
};

SBox NetBox(const int (&at)[2])
{
    const float h = static_cast<float>(Arena::NET_HALF) + kNetMargin;
    return {at[0] - h, at[1] - h, at[0] + h, at[1] + h};
}

const SBox kNets[2] = {NetBox(Arena::NET_A_AT), NetBox(Arena::NET_B_AT)};

vector3df Corner(int k)
{
    return vector3df(static_cast<float>(Arena::WITCH_CHAIN[k][0]), 0.0f, static_cast<float>(Arena::WITCH_CHAIN[k][2]));
}

//! Whether the segment a-b passes through the box (sampled: the boxes are far larger than a step).
bool Crosses(const SBox& box, const vector3df& a, const vector3df& b)
{
    constexpr int kSteps = 32;
    for (int i = 0; i <= kSteps; ++i)
        if (box.Holds(a + (b - a) * (static_cast<float>(i) / kSteps)))
            return true;
    return false;
}

//! p pushed out of the box over its nearest side.
vector3df PushOut(const SBox& box, vector3df p)
{
    const float d[4] = {p.X - box.MinX, box.MaxX - p.X, p.Z - box.MinZ, box.MaxZ - p.Z};
    const int side = static_cast<int>(std::min_element(d, d + 4) - d);
    if (side == 0)
        p.X = box.MinX - 1.0f;
    else if (side == 1)
        p.X = box.MaxX + 1.0f;
    else if (side == 2)
        p.Z = box.MinZ - 1.0f;
    else
        p.Z = box.MaxZ + 1.0f;
    return p;
}

} // namespace

CWitchFightBot::CWitchFightBot(CGame* game) : m_pGame(game), m_Fingers(game)
{
}

vector3df CWitchFightBot::Ahead(const CBoss_WitchFly* boss, const vector3df& from) const
{
    // Her loop's point nearest to her trace (the sway on top carries her off it every way) is where she is on it.
    const vector3df at(boss->m_pTrace->m_vPos.X, 0.0f, boss->m_pTrace->m_vPos.Z);
    float best = 1e30f;
    int leg = 0;
    float along = 0.0f;
    for (int k = 0; k < Arena::WITCH_POINTS; ++k)
    {
        const vector3df a = Corner(k);
        const vector3df ab = Corner((k + 1) % Arena::WITCH_POINTS) - a;
        const float t = std::clamp((at - a).dotProduct(ab) / ab.getLengthSQ(), 0.0f, 1.0f);
        const float d = (a + ab * t).getDistanceFromSQ(at);
        if (d < best)
        {
            best = d;
            leg = k;
            along = t * ab.getLength();
        }
    }
    // Her sway is slow beside her flight: she keeps about as far off her loop as she is now.
    const vector3df sway(boss->m_vPos.X - at.X, 0.0f, boss->m_vPos.Z - at.Z);
    // The first place ahead on her loop, off the nets, that he reaches before she does: he waits for her there
    // rather than chase her from behind.
    const float herStep = std::max(m_fHerStep, 1.0f);
    const float heroStep = std::max(m_fHeroStep, 1.0f);
    float flown = 0.0f;
    vector3df last = at;
    for (int n = 0; n < kAheadSteps; ++n)
    {
        along += kAheadStep;
        flown += kAheadStep;
        vector3df ab = Corner((leg + 1) % Arena::WITCH_POINTS) - Corner(leg);
        while (along > ab.getLength())
        {
            along -= ab.getLength();
            leg = (leg + 1) % Arena::WITCH_POINTS;
            ab = Corner((leg + 1) % Arena::WITCH_POINTS) - Corner(leg);
        }
        const vector3df p = Corner(leg) + ab * (along / ab.getLength()) + sway;
        last = p;
        bool onNet = false;
        for (const SBox& net : kNets)
            onNet = onNet || net.Holds(p);
        if (onNet)
            continue;
        if (CTouchKeys::GroundDistance(from, p) / heroStep + kLeadFrames <= flown / herStep)
            return p;
    }
    return last;
}

vector3df CWitchFightBot::Around(const vector3df& from, const vector3df& to) const
{
    for (const SBox& net : kNets)
    {
        if (net.Holds(from))
            return PushOut(net, from);
        if (!Crosses(net, from, to))
            continue;
        // The corner that makes the shorter way round, a little outside the box (and inside the arena's walls).
        constexpr float o = 30.0f;
        const vector3df corners[4] = {{net.MinX - o, 0.0f, net.MinZ - o},
                                      {net.MaxX + o, 0.0f, net.MinZ - o},
                                      {net.MaxX + o, 0.0f, net.MaxZ + o},
                                      {net.MinX - o, 0.0f, net.MaxZ + o}};
        vector3df best = corners[0];
        float bestWay = 1e30f;
        for (const vector3df& c : corners)
        {
            if (Crosses(net, from, c))
                continue;
            const float w = CTouchKeys::GroundDistance(from, c) + CTouchKeys::GroundDistance(c, to);
            if (w < bestWay)
            {
                bestWay = w;
                best = c;
            }
        }
        return best;
    }
    return to;
}

bool CWitchFightBot::CanStrike(CBoss_WitchFly* boss, const CActor_Hero* hero) const
{
    if (!boss->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return false;
    if (boss->GetState() != Witch::STATE_PATROL && boss->GetState() != Witch::STATE_CAST)
        return false;
    if (boss->GetBeAttackBox()->MinEdge.Y - m_fGround > kStrikeTop)
        return false;
    return CTouchKeys::GroundDistance(boss->m_vPos, hero->m_vPos) <= kStrikeReach;
}

void CWitchFightBot::Drive()
{
    m_Fingers.Step();
    CAIManager* ai = m_pGame->GetAIManager();
    CActorsManager* actors = ai ? ai->GetActorsManager() : nullptr;
    CActor_Hero* hero = actors ? actors->GetHero() : nullptr;
    auto* boss = actors ? dynamic_cast<CBoss_WitchFly*>(actors->FindFirstActor(kWitchType)) : nullptr;
    const CGameCamera* camera = ai ? ai->GetGameCamera() : nullptr;
    if (!hero || !boss)
    {
        m_Fingers.Steer(-1, nullptr);
        return;
    }
    m_nState = boss->GetState();
    m_nHP = boss->PROPERTY_GET(0);
    if (m_nLowestHP < 0 || hero->m_nHP < m_nLowestHP)
        m_nLowestHP = hero->m_nHP;
    if (m_nState == Witch::STATE_FLUNG || m_nState == Witch::STATE_GONE || m_nState == Witch::STATE_WAIT)
    {
        m_Fingers.Steer(-1, nullptr);
        return;
    }
    const bool onGround = hero->m_nState == HERO_STATE_WAIT || hero->m_nState == HERO_STATE_RUN;
    if (onGround && m_nPhase == 0)
    {
        m_fGround = hero->m_vPos.Y;
        m_bGroundKnown = true;
    }

    // In the air he keeps for her; on the ground he runs for her loop ahead of her, round the nets.
    const vector3df her(boss->m_vPos.X, 0.0f, boss->m_vPos.Z);
    const vector3df me(hero->m_vPos.X, 0.0f, hero->m_vPos.Z);
    // Their paces, measured: his top running pace, her pace along her loop.
    const vector3df trace(boss->m_pTrace->m_vPos.X, 0.0f, boss->m_pTrace->m_vPos.Z);
    if (m_bSeen)
    {
        if (hero->m_nState == HERO_STATE_RUN)
            m_fHeroStep = std::max(m_fHeroStep, CTouchKeys::GroundDistance(me, m_vHeroWas));
        const float step = CTouchKeys::GroundDistance(trace, m_vTraceWas);
        if (step > 0.0f && step < kMaxStep)
            m_fHerStep = step;
    }
    m_vHeroWas = me;
    m_vTraceWas = trace;
    m_bSeen = true;
    const vector3df goal = m_nPhase > 0 ? her : Ahead(boss, me);
    const vector3df way = Around(me, goal);
    // In the air he cannot turn round a net: he drops straight down rather than drift toward one.
    if (m_nPhase > 0 && (way - goal).getLengthSQ() > 1.0f)
        m_Fingers.Steer(-1, camera);
    else
        m_Fingers.Steer(CTouchKeys::FacingTo(me, way), camera);

    ++m_nPhaseFrames;
    if (m_nPhase == 0)
    {
        if (m_bGroundKnown && onGround && CanStrike(boss, hero) &&
            m_Fingers.Press(CTouchKeys::JUMP_X, CTouchKeys::JUMP_Y, 1))
        {
            ++m_nJumps;
            m_nPhase = 1;
            m_nPhaseFrames = 0;
        }
        return;
    }
    if (m_nPhase == 1)
    {
        // The top of the jump: his rise is over.
        const bool top = hero->m_nState == HERO_STATE_JUMP && hero->m_nSubState != 0;
        const bool landed = m_nPhaseFrames > 3 && hero->m_nState != HERO_STATE_JUMP;
        if (landed)
            m_nPhase = 0;
        else if ((top || m_nPhaseFrames >= kRiseFrames) &&
                 m_Fingers.Press(CTouchKeys::ATTACK_X, CTouchKeys::ATTACK_Y, 1))
        {
            ++m_nStrikes;
            m_nPhase = 2;
            m_nPhaseFrames = 0;
        }
        return;
    }
    // The strike plays out until he stands again.
    if ((m_nPhaseFrames > 3 && onGround) || m_nPhaseFrames >= kStrikeFrames)
        m_nPhase = 0;
}

std::string CWitchFightBot::Report() const
{
    return "her state " + std::to_string(m_nState) + " at " + std::to_string(m_nHP) + " hit points, " +
           std::to_string(m_nJumps) + " jumps, " + std::to_string(m_nStrikes) +
           " strikes, the hero's hit points down to " + std::to_string(m_nLowestHP);
}
