/*
 * Runs a breakable prop that the hero can bounce on for awards. Initialize picks the table row for
 * the type id and sets up kind, model and geom; Update then drives the state in m_eBarrelState. A
 * landing or a hit from below leads to OnBeAttack, which gives awards and, once m_nAwardsDropped
 * reaches the record's total, makes the prop strike itself through BeAttacked. SetDestoryState
 * sends the balloon kind into its fly-off state, and Save and Load carry the intact flag and the
 * award count across checkpoints.
 */
#include "game/props/CActor_Barrel.h"

#include "game/hero/CActor_Hero.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

using irr::core::vector3df;

CActor_Barrel::~CActor_Barrel()
{
    delete m_pBalloon;
    m_pBalloon = nullptr;
}

const prop_tables::SBarrelKind* CActor_Barrel::BarrelKind() const
{
    // The first row with this type id wins. Callers must handle null, which Initialize treats as a
    // prop without geom or scene set-up.
    for (const prop_tables::SBarrelKind& row : prop_tables::BARREL_KINDS)
        if (row.nType == m_nType)
            return &row;
    return nullptr;
}

int CActor_Barrel::CountA()
{
    // Award A has its kind in property 1 and its count in 2, award B in 3 and 4. Clamping keeps a
    // negative count from shrinking the sum that ends the bounces: -2 and 3 give 3, not 1.
    const int count = ReadProperty(2);
    return count > 0 ? count : 0;
}

int CActor_Barrel::CountB()
{
    const int count = ReadProperty(4);
    return count > 0 ? count : 0;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_Barrel::Initialize()
{
    CActorBase::Initialize();
    const prop_tables::SBarrelKind* kind = BarrelKind();
    if (!kind)
    {
        irr::os::Printer::log("barrel: a type id without a kind stays bare", irr::ELL_WARNING);
        return;
    }
    m_nKind = kind->nKind;
    LoadPropModel(kind->pModel);
    ResetPhysics();
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);

    if (m_nKind == prop_tables::BARREL_KIND_BALLOON)
    {
        // Property 7 at zero makes a solid crate, which stops a hero rising into it and keeps its
        // geom. Any other value lets him through, and OnBeAttack then removes the geom.
        m_bStopJump = ReadProperty(7) == 0;
        m_pBalloon = new SSfx3DSprite();
        // A failed load leaves m_pBalloon null, so every later use has to test it; the crate then
        // idles with the plain clip.
        if (!m_pSceneManager ||
            !m_pBalloon->Load(prop_tables::BALLOON_MODEL, &SSfx3DSprite::AnimFinishedNew, false, m_pSceneManager))
        {
            irr::os::Printer::log("balloon crate: no balloon model, it floats without one", irr::ELL_WARNING);
            delete m_pBalloon;
            m_pBalloon = nullptr;
        }
        else if (m_pBalloon->m_pTimeline)
            m_pBalloon->m_pTimeline->jumpTo(0);
        m_nAwardMode = ReadProperty(6);
        const int scale = ReadProperty(5);
        if (scale > 0)
        {
            // Property 5 is a percentage: 150 scales crate and balloon by 1.5, and 0 leaves the
            // size as it is.
            const float s = static_cast<float>(scale) / 100.0f;
            SetScale(s, s, s);
            if (m_pBalloon)
                m_pBalloon->SetScale(vector3df(s, s, s));
        }
        else if (scale < 0)
            irr::os::Printer::log("balloon crate: a negative scale keeps the model's size", irr::ELL_WARNING);
        LoadGroundShadow();
        UpdateShadowRotateAndPosition();
    }

    CountPlacedGifts();
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    m_nAwardsDropped = 0;
    // This comes after the balloon's set-up because the idle state starts the balloon's clip and
    // lines it up with the crate's.
    EnterState(ACTOR_BARREL_IDLE);
}

void CActor_Barrel::SetUpActor()
{
    if (m_nKind == prop_tables::BARREL_KIND_BALLOON)
        UpdateShadowRotateAndPosition();
}

void CActor_Barrel::ResetPhysics()
{
    // Load runs this again as well, since a pass-through crate loses its geom in OnBeAttack.
    if (const prop_tables::SBarrelKind* kind = BarrelKind())
        AddBodyGeom(kind->fWidth, kind->fHeight, kind->fDepth, 3, 0x43);
}

void CActor_Barrel::UpdateShadowRotateAndPosition()
{
    PutShadowOnGround(m_vPos.Y - prop_tables::BALLOON_SHADOW_DROP, true, 1);
    if (m_pShadowNode)
        m_pShadowNode->setScale(vector3df(1.0f, 1.0f, 1.0f));
}

void CActor_Barrel::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    const prop_tables::SBarrelKind* kind = BarrelKind();
    PlaceBodyGeom(vector3df(m_vPos.X, m_vPos.Y + (kind ? kind->fGeomRise : 0.0f), m_vPos.Z),
                  FacingDegrees(m_nAngleY));
    if (m_pBalloon)
        m_pBalloon->SetPosition(m_vPos);
}

// --- the balloon ---------------------------------------------------------------------------------------------------

void CActor_Barrel::PlayBalloonClip(int clip, bool loop)
{
    irr::scene::ITimelineController* timeline = m_pBalloon ? m_pBalloon->m_pTimeline : nullptr;
    // With two clips, 0 and 1 pass and 2 is refused. The warning is given once per crate, because
    // each squash asks for a clip again.
    if (!timeline || clip >= timeline->getClipCount())
    {
        if (m_pBalloon && !m_bBalloonLogged)
        {
            m_bBalloonLogged = true;
            irr::os::Printer::log("balloon crate: the balloon lacks a clip it plays", irr::ELL_WARNING);
        }
        return;
    }
    timeline->setClip(clip);
    timeline->setLoop(loop);
    // Speed goes back to normal for each clip, so a caller that wants another speed must set it
    // after this call, as the fly-off does.
    timeline->setScale(1.0f);
    timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
    timeline->UserData = m_pBalloon;
    // Update ends the fly-off when this flag is set; one left over from an earlier clip would end
    // it at once.
    m_pBalloon->m_bFinished = false;
}

void CActor_Barrel::HideBalloon()
{
    if (!m_pBalloon)
        return;
    if (m_pBalloon->m_pTimeline)
        m_pBalloon->m_pTimeline->jumpTo(0);
    m_pBalloon->SetVisible(false);
}

// --- states --------------------------------------------------------------------------------------------------------

void CActor_Barrel::EnterState(ACTOR_BARREL_STATE state)
{
    // Stored before the switch because the bounced case can re-enter this method: OnBeAttack may
    // strike the crate, and a change of its destroy state enters BALLOON_GONE, which must not be
    // overwritten afterwards.
    m_eBarrelState = state;
    switch (state)
    {
    case ACTOR_BARREL_IDLE:
        if (m_nKind == prop_tables::BARREL_KIND_BALLOON && m_pBalloon)
        {
            SetCurrentAnimation(prop_tables::BARREL_CLIP_FLOAT, true);
            PlayBalloonClip(0, true);
            // Crate and balloon bob together, each crate from its own moment.
            const int offset = JumpToRandomClipTime();
            // The offset counts from the start of the clip, while jumpTo takes a time on the whole
            // timeline: a clip starting at 1000 with an offset of 250 jumps to 1250.
            if (irr::scene::ITimelineController* timeline = m_pBalloon->m_pTimeline)
                timeline->jumpTo(timeline->getCurrentClipStart() + offset);
        }
        else
            SetCurrentAnimation(prop_tables::BARREL_CLIP_IDLE, true);
        break;
    case ACTOR_BARREL_BOUNCED:
        // The jump comes first, so that OnBeAttack's change to the hero's speed is applied on top
        // of the new state.
        if (CActor_Hero* hero = GetHero())
            hero->SetState(HERO_STATE_JUMP, 0, 0);
        OnBeAttack();
        break;
    case ACTOR_BARREL_BALLOON_GONE:
        // The state is already stored, so a balloon kind without a balloon still reaches the
        // branch in Update that turns it inactive.
        if (m_nKind != prop_tables::BARREL_KIND_BALLOON || !m_pBalloon)
            break;
        // The crate stays active during the flight; Update turns it inactive when the balloon's
        // clip has finished.
        SetActive(true);
        PlayBalloonClip(1, false);
        if (m_pBalloon->m_pTimeline)
            m_pBalloon->m_pTimeline->setScale(prop_tables::BALLOON_FLY_SPEED);
        ShowShadow(false);
        break;
    }
}

void CActor_Barrel::OnBeAttack()
{
    const int kindA = ReadProperty(1);
    const int kindB = ReadProperty(3);
    if (m_nAwardMode == 1)
        CActor_Bonus::CreateAwardPairs(this, kindA, ReadProperty(2), kindB, ReadProperty(4));
    else
    {
        const prop_tables::SBarrelKind* kind = BarrelKind();
        // A negative sound number in the row means a silent bounce.
        if (kind && kind->nBounceSound >= 0)
            PlaySoundInRange(kind->nBounceSound, -1.0f, false);
        // One award a bounce, A's first; none once the record's are all out (a barrel whose hit points outlast its
        // self-hit bounces on without giving more).
        if (m_nAwardsDropped < CountA() + CountB())
        {
            CActor_Bonus::CreateAwardPairs(this, m_nAwardsDropped < CountA() ? kindA : kindB, 1, -1, 0);
            ++m_nAwardsDropped;
        }
        else
            irr::os::Printer::log("barrel: bounced with its awards all given", irr::ELL_INFORMATION);
    }

    CActor_Hero* hero = GetHero();
    // A hero whose form flag is 1, the mule, keeps his speed.
    if (hero && hero->m_nFormFlag != 1)
        hero->m_fSpeed = 0.0f;

    // The count was raised above, so the bounce that gives the last award also strikes the crate:
    // counts of 2 and 1 give A, A, B, and the third call makes the hit. With no awards at all, 0
    // >= 0 makes the first bounce hit. Mode 1 needs its own test because it gives everything
    // without raising the count.
    if (m_nAwardsDropped >= CountA() + CountB() || m_nAwardMode == 1)
    {
        ATTACK_PARAM hit = MakeHit(ATTACK_TYPE_NORMAL, prop_tables::BARREL_SELF_HIT_DAMAGE, m_vPos);
        BeAttacked(&hit);
    }
    else
    {
        SetCurrentAnimation(prop_tables::BARREL_CLIP_SQUASH, false);
        if (m_nKind == prop_tables::BARREL_KIND_BALLOON)
            PlayBalloonClip(0, true);
    }

    if (!m_bStopJump)
        RemoveBodyGeom();
}

void CActor_Barrel::UpdateForCameraClip()
{
    if (m_eBarrelState == ACTOR_BARREL_BALLOON_GONE)
    {
        // The balloon has flown off: the camera shows and hides the crate alone.
        CActorBase::UpdateForCameraClip();
        return;
    }
    UpdateCameraClipWith(m_pBalloon ? m_pBalloon->m_pNode : nullptr);
    CalculateToHeroDistance();
}

void CActor_Barrel::Update()
{
    UpdateForCameraClip();
    // While the crate is not visible its state stands still: neither the squash nor the balloon's
    // flight is checked for its end.
    if (!m_bVisible)
        return;
    // One branch runs per update, so landings and hits from below are looked for only when the
    // update starts in the idle state.
    if (m_eBarrelState == ACTOR_BARREL_BOUNCED)
    {
        // A model without clips has no squash to wait for.
        if (!m_pTimeline || IsAnimationEnd())
            EnterState(ACTOR_BARREL_IDLE);
    }
    else if (m_eBarrelState == ACTOR_BARREL_BALLOON_GONE)
    {
        if (!m_pBalloon || m_pBalloon->m_bFinished)
        {
            if (m_pBalloon)
                m_pBalloon->SetVisible(false);
            SetActive(false);
        }
    }
    else
    {
        CActor_Hero* hero = GetHero();
        if (HeroLandedOnThis())
            EnterState(ACTOR_BARREL_BOUNCED);
        if (hero && m_nKind == prop_tables::BARREL_KIND_BALLOON)
            CheckHitFromBelow();
    }
    CActor_DestoryAble::Update();
    if (m_nKind == prop_tables::BARREL_KIND_CRATE && m_bInView)
        UpdateRotateAndPosition();
}

// Counts a hit only while m_bHitArmed is set, so that the hero has to come from underneath. Being
// deep in outside a jump clears the flag, and sub-state 2 of a jump sets it anew from his
// position. For deepIn, an underside at 500 and a hero's top at 480 differ by 20, a top at 530 by
// -30; a difference below the limit is deep in. The caller must make sure that a hero exists.
void CActor_Barrel::CheckHitFromBelow()
{
    CActor_Hero* hero = GetHero();
    const irr::core::aabbox3df* box = GetBeAttackBox();
    const irr::core::aabbox3df* heroBox = hero->GetBeAttackBox();
    const bool touching = box && heroBox && BoxesOverlap(*box, *heroBox);
    // The hero's top well above the crate's underside: he is beside or over it, not under it.
    const bool deepIn = box && heroBox && box->MinEdge.Y - heroBox->MaxEdge.Y < prop_tables::BALLOON_DISARM_DEPTH;
    const bool mule = hero->m_nFormFlag == 1;
    if (hero->m_nState != HERO_STATE_JUMP)
    {
        if (!mule && deepIn)
            m_bHitArmed = false;
        return;
    }
    if (mule || hero->m_nSubState == 1)
    {
        if (!m_bHitArmed || !touching)
            return;
        if (m_bStopJump)
            hero->m_fVSpeed = 0.0f;
        if (mule)
            m_bHitArmed = false;
        // Set directly because EnterState would start a new jump for the hero and call OnBeAttack
        // itself. It has to precede OnBeAttack, which may move the state on to BALLOON_GONE.
        m_eBarrelState = ACTOR_BARREL_BOUNCED;
        OnBeAttack();
    }
    else if (hero->m_nSubState == 2)
        m_bHitArmed = !deepIn;
}

// --- breaking ------------------------------------------------------------------------------------------------------

void CActor_Barrel::AddAttackEffect(ATTACK_PARAM* hit)
{
    PlayHitChips(hit, vector3df(m_vPos.X, m_vPos.Y + prop_tables::BARREL_CHIP_RISE, m_vPos.Z));
}

void CActor_Barrel::AddAwardBonus()
{
    const int kindA = ReadProperty(1);
    const int countA = ReadProperty(2);
    // The arrow barrel ignores its count in property 2, and gives nothing when the attack type
    // that destroyed it is 0.
    if (m_nKind == prop_tables::BARREL_KIND_ARROW)
    {
        if (m_nDestroyAttackType != 0)
            CActor_Bonus::CreateAwardPairs(this, kindA, 1, -1, 0);
        return;
    }
    if (countA > 0)
        CActor_Bonus::CreateAwardPairs(this, kindA, countA, -1, 0);
    else
        CActor_Bonus::CreateAwardPairs(this, ReadProperty(3), ReadProperty(4), -1, 0);
}

void CActor_Barrel::SetDestoryState(DESTROY_ACTOR_STATE state)
{
    CActor_DestoryAble::SetDestoryState(state);
    if (m_nKind == prop_tables::BARREL_KIND_BALLOON)
        EnterState(ACTOR_BARREL_BALLOON_GONE);
    PlaySoundInRange(prop_tables::SOUND_BREAK_WOOD_BOX, -1.0f, true);
}

// --- checkpoints ---------------------------------------------------------------------------------------------------

void CActor_Barrel::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 8))
        return;
    PutInt(buffer, 0, m_eDestroyState != DESTROY_ACTOR_DESTROYED ? 1 : 0);
    PutInt(buffer, 4, m_nAwardsDropped);
}

void CActor_Barrel::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 8))
        return;
    const bool intact = GetInt(buffer, 0) != 0;
    const bool destroyed = m_eDestroyState == DESTROY_ACTOR_DESTROYED;
    if (!destroyed && !intact)
    {
        m_bInView = 0;
        SetActive(false);
        SetVisiable(false);
        HideBalloon();
    }
    else if (destroyed && intact)
    {
        // The base's method is named explicitly, because this class's override would send the
        // balloon off and play the breaking sound during a load.
        CActor_DestoryAble::SetDestoryState(DESTROY_ACTOR_NORMAL);
        EnterState(ACTOR_BARREL_IDLE);
        m_nAwardsDropped = ClampedCount(GetInt(buffer, 4), CountA() + CountB());
        m_bInView = 0;
        SetActive(true);
        SetVisiable(false);
        CActorBase::AddNodeToScene();
        HideBalloon();
        UpdateRotateAndPosition();
        ResetPhysics();
    }
}
