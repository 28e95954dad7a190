/*
 * Turns a chain of way points into damaging segments and switches them between charging, burning
 * and off. InitEle fills the beam sprites and the beam segments under one shared index, so
 * m_nBeamCount bounds both drawing and hitting. StartLight begins a charge that goes over to
 * burning by itself, while METHOD_ACTIVATE jumps straight to burning or off. The state entries
 * show and hide the bolts; the steps run the timer and, while burning, the hit test.
 */
#include "game/bosses/projectiles/CActor_EleNet.h"

#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include "engine/scene/ISceneNode.h"

#include <cstdio>

using irr::core::vector3df;
using namespace ele_net_tables;

namespace
{
const SProjectileStateRow kNetRows[] = {
    {CActor_EleNet::STATE_CHARGE, PROJECTILE_HANDLER(CActor_EleNet, EnterCharge),
     PROJECTILE_HANDLER(CActor_EleNet, StepCharge)},
    {CActor_EleNet::STATE_ACTIVE, PROJECTILE_HANDLER(CActor_EleNet, EnterActive),
     PROJECTILE_HANDLER(CActor_EleNet, StepActive)},
    {CActor_EleNet::STATE_OFF, PROJECTILE_HANDLER(CActor_EleNet, EnterOff), nullptr},
};

//! A bolt standing at `at` and reaching to `toward`: its +z turned there and stretched over the distance.
void PlaceBolt(irr::scene::ISceneNode* node, const vector3df& at, const vector3df& toward)
{
    if (!node)
        return;
    const vector3df d = toward - at;
    node->setPosition(at);
    node->setRotation(CActor_Projectile::TurnFromZ(d));
    // The model is NET_BOLT_LENGTH long at scale 1, so a distance of twice that gives a z scale of
    // 2. Scale acts before rotation, which keeps the stretch along the bolt.
    node->setScale(vector3df(NET_BOLT_THICKNESS, NET_BOLT_THICKNESS, d.getLength() / NET_BOLT_LENGTH));
}
} // namespace

CActor_EleNet::CActor_EleNet() : CActor_Projectile(EleNetTable())
{
    SetStateTable(kNetRows, static_cast<int>(sizeof kNetRows / sizeof kNetRows[0]));
}

CActor_EleNet::~CActor_EleNet() = default;

void CActor_EleNet::Initialize()
{
    CActorBase::Initialize();
    InitModel();
    SetActive(true);
    InitEle();
    // Comes after InitEle because the entry hides the beams by m_nBeamCount.
    EnterState(STATE_OFF);
}

void CActor_EleNet::InitEle()
{
    for (SSfx3DSprite& sprite : m_aBeamSprites)
        sprite.Release();
    m_nPostCount = 0;
    m_nBeamCount = 0;
    CGameObject_WayPoint* point = FindWayPoint(m_nWayPoint1);
    if (!point)
        LogProjectile("the first way point names none: no posts");
    // Beams for more posts would not fit: a longer chain (or a ring, which repeats its posts) is cut.
    for (; point && m_nPostCount < NET_CHAIN_POSTS; point = point->GetLinkWayPoint())
    {
        if (m_nPostCount == NET_POSTS_FITTING)
        {
            char line[96];
            std::snprintf(line, sizeof line, "more than %d posts: the first %d taken", NET_POSTS_FITTING,
                          NET_POSTS_FITTING);
            LogProjectile(line);
            break;
        }
        m_aPosts[m_nPostCount++] = point->GetPosition();
    }
    const int n = m_nPostCount;
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < n; ++k)
        {
            const int gap = j > k ? j - k : k - j;
            // Skips a post paired with itself and neighbouring posts, where a gap of n - 1 joins
            // the last post to the first. Four posts leave 0-2, 1-3, 2-0 and 3-1, so four beams;
            // three posts or fewer leave none.
            if (gap == 0 || gap == 1 || gap == n - 1)
                continue;
            SBeam& beam = m_aBeams[m_nBeamCount];
            beam.From = m_aPosts[j];
            beam.To = m_aPosts[k];
            SSfx3DSprite& sprite = m_aBeamSprites[m_nBeamCount];
            // Counted before the model loads: a beam whose model fails still takes part in the hit
            // test.
            ++m_nBeamCount;
            if (!LoadSprite(sprite, NET_BOLT_MODEL))
                continue;
            ModifyMaterialType(sprite.m_pNode, "all_add", MATERIAL_TRANS_ADD);
            PlaceBolt(sprite.m_pNode, beam.To, beam.From);
        }
}

void CActor_EleNet::METHOD_ACTIVATE(int value)
{
    if (value > 0)
    {
        m_bPermanent = 1;
        EnterState(STATE_ACTIVE);
        return;
    }
    EnterState(STATE_OFF);
    m_bPermanent = 0;
}

void CActor_EleNet::StartLight(CActorBase* charger)
{
    m_pCharger = charger;
    // Without a charger the bolt keeps the last charge point.
    if (charger)
        m_vChargePoint = charger->m_vPos + vector3df(0.0f, NET_CHARGE_RISE, 0.0f);
    EnterState(STATE_CHARGE);
}

void CActor_EleNet::PlaceChargeBolt()
{
    PlaceBolt(m_pSceneNode, m_vPos, m_vChargePoint);
    SetVisiable(true);
}

void CActor_EleNet::EnterCharge()
{
    m_nTimer = 0;
    PlaceChargeBolt();
}

void CActor_EleNet::StepCharge()
{
    m_nTimer += FrameMs();
    if (m_nTimer > NET_CHARGE_MS)
    {
        // Returning after this keeps PlaceChargeBolt from showing the bolt that EnterActive has
        // just hidden.
        EnterState(STATE_ACTIVE);
        return;
    }
    if (!m_pCharger)
        return;
    m_vChargePoint = m_pCharger->m_vPos + vector3df(0.0f, NET_CHARGE_RISE, 0.0f);
    PlaceChargeBolt();
}

void CActor_EleNet::EnterActive()
{
    SetVisiable(false);
    m_nTimer = 0;
    for (int i = 0; i < m_nBeamCount; ++i)
    {
        m_aBeamSprites[i].SetVisible(true);
        LoopSprite(&m_aBeamSprites[i], false);
    }
}

void CActor_EleNet::StepActive()
{
    m_nTimer += FrameMs();
    // The net goes out by itself if it is not permanent, has burned longer than NET_BURN_MS and
    // the hero is farther off than NET_HERO_NEAR; with no hero it burns on.
    if (!m_bPermanent && m_nTimer > NET_BURN_MS)
        if (CActor_Hero* hero = GetHero())
            if (hero->GetAimPoint().getDistanceFrom(m_vPos) > NET_HERO_NEAR)
                EnterState(STATE_OFF);
    // Every beam the hero's box meets hurts him, the diagonals both ways round; his own rules take what counts.
    for (int i = 0; i < m_nBeamCount; ++i)
        HitHeroBySegment(m_aBeams[i].From, m_aBeams[i].To, m_Table.nHitType, m_Table.nDamage);
}

void CActor_EleNet::EnterOff()
{
    // Switched off while charging, the bolt to the charger goes too: nothing would move or hide it again.
    SetVisiable(false);
    m_pCharger = nullptr;
    for (int i = 0; i < m_nBeamCount; ++i)
        m_aBeamSprites[i].SetVisible(false);
}
