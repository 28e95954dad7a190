/*
 * Runs the dragon's sweeping laser attack, from wind-up to closing clip, along with the patches of
 * fire the beam leaves behind. Enter picks a side. Step then works through the phases held in the
 * dragon's m_nSubState: 0 aims at the first ring node, 1 moves a track point from node to node
 * with the beam following it, 2 turns back to the hero and hands over to FlyHover. Each beam step
 * cuts the beam at pillars, tests the hero and lights a fire spot where the beam ends. The spots
 * live apart from Step: AgeSpots, Burns and Disable work on them even when no beam is on.
 */
#include "game/bosses/CDragonLaser.h"

#include "game/bosses/CBossSkeleton.h"

#include <cmath>

#include "engine/core/CMatrix4.h"
#include "engine/scene/EPrimitiveTypes.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/S3DVertex.h"
#include "game/actors/ai/AIMath.h"
#include "game/bosses/CActor_DragonPillar.h"
#include "game/bosses/CBoss_Dragon.h"
#include "game/common/CRandom.h"
#include "game/common/CVectorHelper.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/sfx/CSFX_FireTailParticle.h"

using irr::core::vector3df;

namespace
{
//! The fire spots' particles stream back along the track's way.
constexpr float SPOT_TAIL_SPEED = 0.6f;
//! Sound 330 beats in these windows of the beam clip (ms).
constexpr int FLY_BEAT_1_FROM = 1301;
constexpr int FLY_BEAT_1_TO = 1399;
constexpr int FLY_BEAT_2_FROM = 2701;
constexpr int FLY_BEAT_2_TO = 2799;

vector3df Unit(const vector3df& v)
{
    return AIMath::NormalizedUnlessZero(v);
}

vector3df Flat(const vector3df& v)
{
    return vector3df(v.X, 0.0f, v.Z);
}

// Passes null through, so two steps can be chained on a ring that is missing or open without
// testing in between.
SDragonRingNode* RingStep(SDragonRingNode* node, bool forward)
{
    return node ? (forward ? node->pNext : node->pPrev) : nullptr;
}

} // namespace

CDragonLaser::CDragonLaser(CBoss_Dragon* dragon) : m_pDragon(dragon) {}

// Release reaches the driver through the dragon, so the dragon must still be alive here while a
// texture is set.
CDragonLaser::~CDragonLaser()
{
    Release();
}

irr::video::IVideoDriver* CDragonLaser::Driver() const
{
    return m_pDragon ? m_pDragon->m_pDriver : nullptr;
}

void CDragonLaser::Initialize()
{
    m_Material = irr::video::SMaterial();
    m_Material.setMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(13));
    if (irr::video::IVideoDriver* driver = Driver())
        m_Material.setTexture(0, driver->getTexture(TEXTURE));
    m_Material.setFlag(irr::video::EMF_LIGHTING, false);
    // The beam is made of flat quads that can be seen from either side, so culling would make them
    // vanish from behind.
    m_Material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    m_Material.setFlag(irr::video::EMF_WIREFRAME, false);
    for (SFireSpot& spot : m_Spots)
    {
        // Particles are created only once; a second Initialize keeps them and just puts the spots
        // back to idle, which is age -1 and bActive 0.
        if (!spot.pParticle)
        {
            spot.pParticle = new CSFX_FireTailParticle();
            spot.pParticle->m_pGame = m_pDragon && m_pDragon->m_pGame ? m_pDragon->m_pGame : CGame::GetGame();
            spot.pParticle->Load();
        }
        spot.bActive = 0;
        spot.nAge = -1;
    }
    m_fSwayOffset = 0.0f;
    m_fSwaySpeed = 0.0f;
}

void CDragonLaser::Release()
{
    for (SFireSpot& spot : m_Spots)
    {
        if (spot.pParticle)
        {
            spot.pParticle->Unload();
            delete spot.pParticle;
            spot.pParticle = nullptr;
        }
        spot.bActive = 0;
        spot.nAge = -1;
    }
    if (irr::video::ITexture* texture = m_Material.getTexture(0))
    {
        // The material lets go of the texture before the driver removes it, so it never holds a
        // removed one. With the pointer cleared, a second Release skips this part.
        m_Material.setTexture(0, nullptr);
        if (irr::video::IVideoDriver* driver = Driver())
            driver->removeTexture(texture);
    }
}

void CDragonLaser::Enter()
{
    m_nNextSpot = 0;
    if (!m_pDragon)
        return;
    // The side is drawn once and must hold for the whole sweep: TakeSweepNodes takes the end node
    // from it and MoveTrack the walking direction.
    m_pDragon->m_nSide = CRandom::Random(1000) >= 500 ? 1 : 0;
    m_pDragon->m_nSubState = 0;
    m_pDragon->SetCurrentAnimation(CLIP_WINDUP, false);
}

// The sweep covers the hero's ring segment and two nodes more on either side. If the segment runs
// from node 5 to node 6, side 1 sweeps from 3 forward to 8, and side 0 from 8 back to 3. Step
// calls this each time, so the nodes follow the hero's segment while m_pCurNode keeps the beam's
// own place.
void CDragonLaser::TakeSweepNodes()
{
    SDragonRingNode* s = m_pDragon->m_pHeroSegStart;
    SDragonRingNode* e = m_pDragon->m_pHeroSegEnd;
    SDragonRingNode* before = RingStep(RingStep(s, false), false);
    SDragonRingNode* after = RingStep(RingStep(e, true), true);
    if (m_pDragon->m_nSide == 1)
    {
        m_pStartNode = before;
        m_pEndNode = after;
    }
    else
    {
        m_pStartNode = after;
        m_pEndNode = before;
    }
}

void CDragonLaser::Step()
{
    if (!m_pDragon)
        return;
    TakeSweepNodes();
    // Only StepBeam sets this again, so a step in another phase leaves Render nothing to draw.
    m_bBeamOn = 0;
    // Without a ring there is nothing to sweep along: the laser ends as it would at the end node.
    if (!m_pStartNode || !m_pEndNode)
    {
        // Entered once only; otherwise the closing clip would restart on every step and StepEnd
        // would not see it finish.
        if (m_pDragon->m_nSubState != 2)
        {
            m_pDragon->m_nSubState = 2;
            m_pDragon->SetCurrentAnimation(CLIP_END, false);
            CBossSkeleton::StopSound(SOUND_LASER);
        }
        StepEnd();
        return;
    }
    switch (m_pDragon->m_nSubState)
    {
    case 0:
        StepAim();
        break;
    case 1:
        StepBeam();
        break;
    default:
        StepEnd();
        break;
    }
}

void CDragonLaser::StepAim()
{
    CBoss_Dragon& d = *m_pDragon;
    d.m_nTargetFacing =
        CVectorHelper::DegreeFromCoordinate(m_pStartNode->vPos.X - d.m_vPos.X, m_pStartNode->vPos.Z - d.m_vPos.Z);
    d.m_nFacing = CBossSkeleton::Turn(d.m_nFacing, d.m_nTargetFacing, d.FrameFactor(), AIM_RATE);
    // The beam waits for both: the dragon faces the start node exactly and the wind-up clip has
    // run out.
    if (d.m_nFacing != d.m_nTargetFacing || !d.IsAnimationEnd())
        return;
    m_vTrack = m_pStartNode->vPos;
    m_pCurNode = m_pStartNode;
    d.m_nSubState = 1;
    d.SetCurrentAnimation(CLIP_BEAM, true);
    // Needed before the first StepBeam, which works out the sway direction from this origin before
    // it reads the head position afresh.
    m_vOrigin = d.HeadPosition();
    m_fSwaySpeed = SWAY_SPEED;
    m_fSwayOffset = static_cast<float>(CRandom::Random(static_cast<int>(-SWAY_LIMIT), static_cast<int>(SWAY_LIMIT)));
    CBossSkeleton::PlaySound(SOUND_LASER, true);
    CBossSkeleton::PlaySound(SOUND_FLY, false);
}

// Moves the track point along the current segment and returns false when the sweep is over: at the
// end node, or where the ring has no further node.
bool CDragonLaser::MoveTrack(vector3df* along)
{
    const bool forward = m_pDragon->m_nSide == 1;
    SDragonRingNode* c = m_pCurNode;
    SDragonRingNode* n = RingStep(c, forward);
    if (!c || !n)
        return false;
    *along = Unit(n->vPos - c->vPos);
    m_vTrack += *along * (TRACK_SPEED * m_pDragon->FrameFactor());
    // The product is negative while the point lies between the two nodes. With nodes at 0 and 100,
    // a point at 60 gives -40 * 60, still inside; at 110 it gives 10 * 110, so the node is passed.
    if ((m_vTrack - n->vPos).dotProduct(m_vTrack - c->vPos) < 0.0f)
        return true;
    m_pCurNode = n;
    if (n == m_pEndNode)
        return false;
    // The overshoot is carried round the corner to keep the speed even: 10 past the node becomes
    // 10 along the next segment. With no next node the direction is zero and the point stays on
    // the node.
    const float beyond = (m_vTrack - n->vPos).getLength();
    SDragonRingNode* next = RingStep(n, forward);
    m_vTrack = n->vPos + Unit((next ? next->vPos : n->vPos) - n->vPos) * beyond;
    return true;
}

void CDragonLaser::StepBeam()
{
    CBoss_Dragon& d = *m_pDragon;
    irr::scene::ITimelineController* timeline = d.m_pTimeline;
    // Time within the clip, not on the whole timeline: a timeline at 5350 with the clip starting
    // at 4000 gives 1350, inside the first beat window.
    const int clipTime = timeline ? timeline->CurrentTime - timeline->getCurrentClipStart() : d.m_nAnimTime;
    if ((clipTime >= FLY_BEAT_1_FROM && clipTime <= FLY_BEAT_1_TO) ||
        (clipTime >= FLY_BEAT_2_FROM && clipTime <= FLY_BEAT_2_TO))
        CBossSkeleton::PlaySound(SOUND_FLY, false);

    vector3df along;
    if (!MoveTrack(&along))
    {
        d.m_nSubState = 2;
        d.SetCurrentAnimation(CLIP_END, false);
        CBossSkeleton::StopSound(SOUND_LASER);
        return;
    }

    // The sway bounces between the limits. The check comes before the move, so an offset that
    // stepped over a limit is pulled back and reversed on the next step.
    if (m_fSwayOffset < -SWAY_LIMIT)
    {
        m_fSwayOffset = -SWAY_LIMIT;
        m_fSwaySpeed = SWAY_SPEED;
    }
    else if (m_fSwayOffset > SWAY_LIMIT)
    {
        m_fSwayOffset = SWAY_LIMIT;
        m_fSwaySpeed = -SWAY_SPEED;
    }
    m_fSwayOffset += m_fSwaySpeed * d.FrameFactor();
    // The end point slides along the horizontal line from the head through the track point, nearer
    // or farther with the sway, while the track itself stays on the ring.
    m_vBeamEnd = m_vTrack + Unit(Flat(m_vTrack - m_vOrigin)) * (m_fSwayOffset + SWAY_SHIFT);

    m_vOrigin = d.HeadPosition();
    const vector3df dir = Unit(m_vBeamEnd - m_vOrigin);
    d.m_nFacing = CVectorHelper::DegreeFromCoordinate(dir.X, dir.Z);

    // Must come before the hero test and StartSpot: a pillar that cuts the beam shields the hero
    // from it, and the fire then starts at the pillar.
    m_bBlocked = ClipAtPillars() ? 1 : 0;

    CActor_Hero* hero = d.m_pHero;
    if (!m_bBlocked && hero && hero->IsAttackAble(ATTACKTER_TYPE_COMBAT))
        if (const irr::core::aabbox3df* box = hero->GetBeAttackBox())
            if (CActor_Enemy::SegmentHitsBox(m_vOrigin, m_vBeamEnd, *box))
                d.HitTarget(hero, ATTACK_TYPE_NORMAL, HERO_DAMAGE);

    m_bBeamOn = 1;
    StartSpot(along);
}

// Tells whether the pillar at p stands in the beam, and gives the beam's point level with it. The
// pillar's height plays no part. For a beam from (0,0,0) to (100,0,0) and a pillar at (40,0,5),
// the sideways value is 5; if that is under PILLAR_REACH, the cut is (40,0,0).
bool CDragonLaser::PillarBlocks(const vector3df& origin, const vector3df& end, const vector3df& p, vector3df* cut)
{
    const vector3df d = Unit(end - origin);
    const float flat2 = d.X * d.X + d.Z * d.Z;
    // A beam straight down (or up) has no upright plane across it: no pillar stands in its way.
    if (flat2 <= 0.0f)
        return false;
    const vector3df toPillar = p - origin;
    if (!(std::fabs(toPillar.dotProduct(vector3df(d.Z, 0.0f, -d.X))) < PILLAR_REACH))
        return false;
    // Dividing by flat2 turns horizontal distance into distance along a sloping beam. With d =
    // (0.8,-0.6,0) and a pillar 40 away, t = 32 / 0.64 = 50, and the cut is (40,-30,0).
    const float t = (toPillar.X * d.X + toPillar.Z * d.Z) / flat2;
    const vector3df x = origin + d * t;
    const float length = (end - origin).getLength();
    // A point behind the origin is farther from the end than the beam is long, and one past the
    // end is farther from the origin, so both checks together keep the cut on the beam.
    if (!((x - origin).getLength() <= length && (x - end).getLength() <= length))
        return false;
    if (cut)
        *cut = x;
    return true;
}

bool CDragonLaser::ClipAtPillars()
{
    bool blocked = false;
    for (CActor_DragonPillar* pillar : m_pDragon->m_Pillars)
    {
        if (!pillar || pillar->IsBroken())
            continue;
        vector3df cut;
        if (!PillarBlocks(m_vOrigin, m_vBeamEnd, pillar->m_vPos, &cut))
            continue;
        // Later pillars are tested against the shortened beam, so the end can only move closer to
        // the head.
        m_vBeamEnd = cut;
        blocked = true;
        pillar->Hurt(PILLAR_DAMAGE);
    }
    return blocked;
}

void CDragonLaser::StartSpot(const vector3df& along)
{
    // The slots are used in turn, one for each beam step; once all are taken, the oldest spot is
    // moved to the new place.
    SFireSpot& spot = m_Spots[m_nNextSpot];
    spot.nAge = 0;
    if (spot.pParticle)
    {
        spot.pParticle->Play(m_vBeamEnd, along * -SPOT_TAIL_SPEED, true);
        spot.pParticle->SetPosition(m_vBeamEnd);
    }
    spot.vPos = m_vBeamEnd;
    spot.bActive = 1;
    m_nNextSpot = (m_nNextSpot + 1) % SPOT_COUNT;
}

void CDragonLaser::StepEnd()
{
    CBoss_Dragon& d = *m_pDragon;
    d.m_nTargetFacing = d.m_nHeroAngle;
    d.m_nFacing = CBossSkeleton::Turn(d.m_nFacing, d.m_nTargetFacing, d.FrameFactor(), END_RATE);
    if (d.IsAnimationEnd())
        d.SetState(CBoss_Dragon::FlyHover);
}

// Ages the burning spots by the elapsed milliseconds and puts out those past SPOT_LIFE_MS. A
// negative age marks an idle slot.
void CDragonLaser::AgeSpots(float ms)
{
    for (SFireSpot& spot : m_Spots)
    {
        if (spot.nAge < 0)
            continue;
        spot.nAge += static_cast<int>(ms);
        if (spot.nAge > SPOT_LIFE_MS)
        {
            spot.nAge = -1;
            if (spot.pParticle)
                spot.pParticle->Stop();
            spot.bActive = 0;
        }
    }
}

void CDragonLaser::Disable()
{
    for (SFireSpot& spot : m_Spots)
    {
        if (spot.pParticle)
            spot.pParticle->Stop();
        spot.bActive = 0;
    }
}

// The hero burns inside an upright cylinder round an active spot; the reach is squared to match
// the squared distance.
bool CDragonLaser::Burns(const vector3df& heroPos) const
{
    for (const SFireSpot& spot : m_Spots)
        if (spot.bActive && std::fabs(spot.vPos.Y - heroPos.Y) < BURN_HEIGHT &&
            CActor_Enemy::HorizontalDistSq(spot.vPos, heroPos) < BURN_REACH * BURN_REACH)
            return true;
    return false;
}

void CDragonLaser::Render()
{
    // The state is checked as well, because the sub-state and beam flag keep their last values if
    // the dragon is taken out of the laser in mid-beam.
    if (m_pDragon && m_pDragon->GetState() == CBoss_Dragon::FlyLaser && m_pDragon->m_nSubState == 1 && m_bBeamOn)
        DrawLaser(m_vBeamEnd, m_vOrigin);
}

void CDragonLaser::DrawLaser(const vector3df& end, const vector3df& origin)
{
    irr::video::IVideoDriver* driver = Driver();
    if (!driver)
        return;
    const irr::core::CMatrix4 world = driver->getTransform(irr::video::ETS_WORLD);
    // The corners are already in world coordinates, so the world transform must be identity while
    // drawing; the saved one is put back at the end.
    driver->setTransform(irr::video::ETS_WORLD, irr::core::CMatrix4());
    driver->setMaterial(m_Material);

    const vector3df d = Unit(origin - end);
    // The two half-width vectors stand square to the beam and to each other: for d = (1,0,0), a
    // points along (0,0,-1) and b along (0,1,0). A vertical beam makes both zero, so its quads
    // have no width.
    const vector3df a = Unit(vector3df(0.0f, 1.0f, 0.0f).crossProduct(d)) * HALF_WIDTH;
    const vector3df b = Unit(d.crossProduct(a)) * HALF_WIDTH;
    // The texture coordinate grows with the beam's length, so the picture repeats instead of
    // stretching: a beam of three TEXTURE_REPEAT gives 3.
    const float v = (end - origin).getLength() / TEXTURE_REPEAT;
    const irr::video::SColor white(255, 255, 255, 255);
    const vector3df up(0.0f, 1.0f, 0.0f);
    const irr::u16 indices[4] = {0, 1, 2, 3};
    // The upright quad in the beam's plane, then the flat one across it.
    for (const vector3df& side : {b, a})
    {
        const irr::video::S3DVertex quad[4] = {
            irr::video::S3DVertex(origin + side, up, white, irr::core::vector2df(0.0f, 0.0f)),
            irr::video::S3DVertex(origin - side, up, white, irr::core::vector2df(1.0f, 0.0f)),
            irr::video::S3DVertex(end + side, up, white, irr::core::vector2df(0.0f, v)),
            irr::video::S3DVertex(end - side, up, white, irr::core::vector2df(1.0f, v)),
        };
        driver->drawVertexPrimitiveList(quad, indices, 0, 4, 2, irr::video::EVT_STANDARD,
                                        irr::scene::EPT_TRIANGLE_STRIP, irr::video::EIT_16BIT, nullptr);
    }
    driver->setTransform(irr::video::ETS_WORLD, world);
}
