/*
 * Moves a bolt model down onto a target or up to its height, with a hint before the strike and an
 * effect on the ground. Active_Init stores the points and times and picks the path: FLASH_AT_HERO
 * goes through wait, warn and fall to done, FLASH_RISING through rise to done, and FLASH_RING
 * rests in ready and returns there after a fall. Ready has no step, so a call to EnterState must
 * move it on. EnterWarn measures the bolt's length, so warn has to come before fall. The steps
 * move m_vHead; sprite and hit test follow it.
 */
#include "game/bosses/projectiles/CActor_FlashEle.h"

#include "game/bosses/projectiles/tables/FlashEleTables.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

using irr::core::vector3df;
using namespace flash_ele_tables;

namespace
{
using Flash = CActor_FlashEle;
const SProjectileStateRow kFlashRows[] = {
    {Flash::FLASH_WAIT, PROJECTILE_HANDLER(Flash, EnterWait), PROJECTILE_HANDLER(Flash, StepWait)},
    {Flash::FLASH_WARN, PROJECTILE_HANDLER(Flash, EnterWarn), PROJECTILE_HANDLER(Flash, StepWarn)},
    {Flash::FLASH_FALL, PROJECTILE_HANDLER(Flash, EnterFall), PROJECTILE_HANDLER(Flash, StepFall)},
    {Flash::FLASH_READY, PROJECTILE_HANDLER(Flash, EnterReady), nullptr},
    {Flash::FLASH_RISE, PROJECTILE_HANDLER(Flash, EnterRise), PROJECTILE_HANDLER(Flash, StepRise)},
    {Flash::FLASH_DONE, PROJECTILE_HANDLER(Flash, EnterDone), nullptr},
    {Flash::FLASH_DEACTIVATED, PROJECTILE_HANDLER(Flash, EnterDeactivated), nullptr},
};

bool PlayPaused()
{
    CGame* game = CGame::GetGame();
    CGamePlay* play = game ? game->GetGamePlay() : nullptr;
    return play && play->IsPaused();
}
} // namespace

CActor_FlashEle::CActor_FlashEle() : CActor_Projectile(FlashEleTable()), m_pParticle(new CSFX_ButterflyParticle())
{
    SetStateTable(kFlashRows, static_cast<int>(sizeof kFlashRows / sizeof kFlashRows[0]));
    // The first particle a projectile owns always finds room.
    OwnParticle(m_pParticle);
}

void CActor_FlashEle::InitForAll()
{
    // Repeated initialisation adds no second set: one sprite already there is enough to skip the
    // block.
    if (!m_pHint && !m_pBolt && !m_pGround)
    {
        m_pHint = AddSprite(FLASH_HINT_MODEL);
        if (m_pHint)
            m_pHint->SetScale(vector3df(FLASH_HINT_SCALE, FLASH_HINT_SCALE, FLASH_HINT_SCALE));
        m_pBolt = AddSprite(FLASH_BOLT_MODEL);
        if (m_pBolt)
            ModifyMaterialType(m_pBolt->m_pNode, "all_add", MATERIAL_TRANS_ADD);
        m_pGround = AddSprite(FLASH_GROUND_MODEL);
    }
    if (!m_bParticleLoaded)
    {
        m_pParticle->m_nType = FLASH_SPARK_KIND;
        LoadParticle(m_pParticle);
        m_bParticleLoaded = true;
    }
    m_bGroundEffect = 0;
}

void CActor_FlashEle::InitForTemp()
{
    InitForAll();
    SetActive(true);
    EnterState(FLASH_CREATED);
}

void CActor_FlashEle::Initialize()
{
    CActorBase::Initialize();
    InitForAll();
    EnterState(FLASH_CREATED);
}

void CActor_FlashEle::Update()
{
    // Once out of the scene for good the manager's last update finds nothing to do.
    if (IsEnded())
        return;
    // A pause stops the state's step, and with it the timers and the bolt's movement; distance,
    // base update and placement go on.
    if (!PlayPaused())
        UpdateState();
    CalculateToHeroDistance();
    CActorBase::Update();
    UpdateRotateAndPosition();
}

void CActor_FlashEle::Active_Init(const vector3df& head, const vector3df& target, float wait, float duration, int type)
{
    m_vHead = head;
    m_vTarget = target;
    m_fWait = wait;
    m_fDuration = duration;
    m_nFlashType = type;
    // The first ring fall uses this thickness; EnterFall then stores FLASH_RING_THICKNESS for
    // those after it.
    m_fScaleFactor = FLASH_RING_FIRST_THICKNESS;
    switch (type)
    {
    case FLASH_AT_HERO:
        EnterState(FLASH_WAIT);
        break;
    case FLASH_RING:
        EnterState(FLASH_READY);
        break;
    case FLASH_RISING:
        // The climb starts FLASH_RISING_DROP below the given head.
        m_vHead.Y -= FLASH_RISING_DROP;
        EnterState(FLASH_RISE);
        break;
    default:
        break;
    }
}

void CActor_FlashEle::ResetFootAnimPos(vector3df centre, float distance)
{
    // Keeps the level direction from the centre to the old target and puts the target at the given
    // distance along it. With centre (0, 0, 0), target (3, 5, 4) and distance 10 the direction is
    // (0.6, 0, 0.8) and the target becomes (6, 0, 8). A target straight above or below the centre
    // has no direction and lands on the centre itself.
    vector3df away(m_vTarget.X - centre.X, 0.0f, m_vTarget.Z - centre.Z);
    if (away.getLengthSQ() == 0.0f)
        m_vTarget = centre;
    else
    {
        away.normalize();
        m_vTarget = centre + away * distance;
    }
    m_vHead = m_vTarget + vector3df(0.0f, CIRCLE_FIRING_HEAD_RISE, 0.0f);
}

void CActor_FlashEle::EnterState(int state)
{
    // Each state counts its time from 0, so StepWait and StepWarn can share one timer.
    m_fTimer = 0.0f;
    CActor_Projectile::EnterState(state);
}

// --- state entries -------------------------------------------------------------------------------------------------

void CActor_FlashEle::EnterWait()
{
    m_bGroundEffect = 0;
}

void CActor_FlashEle::EnterWarn()
{
    // The place is taken once, as the warning starts, so the hero can move out from under the
    // bolt. Without a hero the points already stored stand.
    if (m_nFlashType == FLASH_AT_HERO)
        if (CActor_Hero* hero = GetHero())
        {
            m_vHead = hero->m_vPos + vector3df(0.0f, FLASH_HERO_HEAD_RISE, 0.0f);
            m_vTarget = hero->m_vPos;
        }
    // A scale rather than a distance: StepFall and CheckAttackToHero multiply it by
    // FLASH_BOLT_LENGTH to get the bolt's length back.
    m_fLength = (m_vHead - m_vTarget).getLength() / FLASH_BOLT_LENGTH;
    if (m_pHint)
    {
        m_pHint->SetVisible(true);
        LoopSprite(m_pHint, true);
        float ground = 0.0f;
        m_pHint->SetPosition(GroundBelow(m_vHead.X, m_vHead.Z, &ground) ? vector3df(m_vHead.X, ground, m_vHead.Z)
                                                                        : m_vTarget);
    }
    m_bGroundEffect = 0;
}

void CActor_FlashEle::ShowBolt(const vector3df& scale)
{
    if (!m_pBolt)
        return;
    m_pBolt->SetPosition(m_vHead);
    // Turned as its first step will turn it, so that it is never drawn lying along +z.
    m_pBolt->SetRotation(TurnFromZ(StrikeDirection()));
    m_pBolt->SetScale(scale);
    m_pBolt->SetVisible(true);
    if (m_pBolt->m_pTimeline)
        m_pBolt->m_pTimeline->setScale(FLASH_BOLT_CLIP_SPEED);
    LoopSprite(m_pBolt, false);
}

void CActor_FlashEle::EnterFall()
{
    if (m_nFlashType == FLASH_RING)
    {
        ShowBolt(vector3df(m_fScaleFactor, m_fScaleFactor, m_fLength));
        m_fScaleFactor = FLASH_RING_THICKNESS;
        return;
    }
    ShowBolt(vector3df(FLASH_HERO_THICKNESS, FLASH_HERO_THICKNESS, m_fLength));
}

void CActor_FlashEle::EnterReady()
{
    HideSprite(m_pGround);
    HideSprite(m_pBolt);
    HideSprite(m_pHint);
    // Hidden rather than stopped, as StartEleEffectOnGround shows the nodes again at the next
    // strike.
    m_pParticle->ShowNodes(false);
}

void CActor_FlashEle::EnterRise()
{
    ShowBolt(vector3df(FLASH_RISING_SCALE[0], FLASH_RISING_SCALE[1], FLASH_RISING_SCALE[2]));
}

void CActor_FlashEle::EnterDone()
{
    HideSprite(m_pGround);
    HideSprite(m_pBolt);
    HideSprite(m_pHint);
    m_pParticle->Stop();
}

void CActor_FlashEle::EnterDeactivated()
{
    EndProjectile();
    for (SSfx3DSprite* sprite : {m_pGround, m_pBolt, m_pHint})
        if (sprite)
            sprite->Release();
}

// --- state steps ---------------------------------------------------------------------------------------------------

void CActor_FlashEle::StepWait()
{
    m_fTimer += m_fFrameTime;
    if (m_fTimer > m_fWait)
        EnterState(FLASH_WARN);
}

void CActor_FlashEle::StepWarn()
{
    m_fTimer += m_fFrameTime;
    if (m_fTimer > m_fDuration)
        EnterState(FLASH_FALL);
}

vector3df CActor_FlashEle::StrikeDirection() const
{
    vector3df u = m_vTarget - m_vHead;
    // A head lying on the target gives the zero vector.
    if (u.getLengthSQ() != 0.0f)
        u.normalize();
    return u;
}

void CActor_FlashEle::StepFall()
{
    const vector3df u = StrikeDirection();
    // The end is judged by the height before this step. With the target at 0 and a step of 60, a
    // head at 100 goes to 40, then to -20, and the update after that ends the strike.
    const float headBefore = m_vHead.Y;
    m_vHead.Y -= FLASH_FALL_STEP * FrameFactor();
    const irr::core::quaternion turn = TurnFromZ(u);
    if (m_vTarget.Y > headBefore)
    {
        // The strike is over.
        if (m_pBolt)
        {
            m_pBolt->SetPosition(m_vTarget);
            m_pBolt->SetRotation(turn);
        }
        EnterState(m_nFlashType == FLASH_RING ? FLASH_READY : FLASH_DONE);
        return;
    }
    if (m_pBolt)
    {
        m_pBolt->SetPosition(m_vHead);
        m_pBolt->SetRotation(turn);
    }
    // Once per strike, as EnterWarn clears the flag. With ground at 0, a reach of 20 and a bolt
    // 300 long, the effect starts when the head is at 320 or lower.
    if (!m_bGroundEffect)
    {
        float ground = 0.0f;
        if (GroundBelow(m_vHead.X, m_vHead.Z, &ground) &&
            m_vHead.Y - m_fLength * FLASH_BOLT_LENGTH <= ground + FLASH_GROUND_REACH)
        {
            StartEleEffectOnGround();
            m_bGroundEffect = 1;
            if (m_nFlashType == FLASH_AT_HERO)
                PlayProjectileSound(FLASH_SOUND);
        }
    }
    CheckAttackToHero();
}

void CActor_FlashEle::StepRise()
{
    const irr::core::quaternion turn = TurnFromZ(StrikeDirection());
    m_vHead.Y += FLASH_RISE_STEP * FrameFactor();
    if (m_pBolt)
        m_pBolt->SetRotation(turn);
    // The rising bolt makes no hit test; it climbs until the head passes the target's height.
    if (m_vHead.Y > m_vTarget.Y)
    {
        EnterState(FLASH_DONE);
        return;
    }
    if (m_pBolt)
        m_pBolt->SetPosition(m_vHead);
}

// --- ground effect and blow ----------------------------------------------------------------------------------------

void CActor_FlashEle::StartEleEffectOnGround()
{
    if (m_pGround)
    {
        m_pGround->SetVisible(true);
        LoopSprite(m_pGround, true);
        m_pGround->SetPosition(m_vTarget);
        m_pGround->SetScale(vector3df(FLASH_GROUND_SCALE, FLASH_GROUND_SCALE, FLASH_GROUND_SCALE));
    }
    m_pParticle->ShowNodes(true);
    m_pParticle->Play(m_vTarget, vector3df(0.0f, 0.0f, 0.0f), false);
}

void CActor_FlashEle::CheckAttackToHero()
{
    // This type is tested along the whole bolt, from the head straight down by its length.
    if (m_nFlashType == FLASH_AT_HERO)
    {
        const vector3df foot(m_vHead.X, m_vHead.Y - m_fLength * FLASH_BOLT_LENGTH, m_vHead.Z);
        HitHeroBySegment(m_vHead, foot, m_Table.nHitType, m_Table.nDamage);
        return;
    }
    // Otherwise the reach is measured from the head, with damage of its own instead of the
    // table's.
    HitHeroWithin(m_vHead, FLASH_RING_REACH, true, m_Table.nHitType, FLASH_RING_DAMAGE);
}
