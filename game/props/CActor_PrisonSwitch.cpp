/*
 * Waits for a pull, plays it and then reports to the script a single time. A roar starts the
 * pulling state, the end of its clip moves the lever on to pulled, and the next update sends the
 * event. A flag keeps later updates from sending it again until the lever is re-armed or loaded as
 * ready.
 */
#include "game/props/CActor_PrisonSwitch.h"

#include "game/common/CVectorHelper.h"
#include "game/flow/CGame.h"
#include "game/input/CGamePad.h"
#include "game/props/CActor_DoorBase.h"
#include "game/props/tables/DoorTables.h"

#include <cstdlib>

using namespace door_tables;

void CActor_PrisonSwitch::Initialize()
{
    CActorBase::Initialize();
    m_nHoldKind = LEVER_HOLD_KIND;
    LoadPropModel(LEVER_MODEL);
    SetScale(LEVER_SCALE, LEVER_SCALE, LEVER_SCALE);
    AddBodyGeom(LEVER_BOX[0], LEVER_BOX[1], LEVER_BOX[2], GEOM_KIND_BOX, GEOM_FLAG);
    CActorBase::AddNodeToScene();
    EnterState(ACTOR_PRISONSWITCH_READY);
}

float CActor_PrisonSwitch::GetChestSize() const
{
    return LEVER_CHEST_SIZE;
}

// Entering ready does not touch m_bEventSent. A caller that wants the next pull to reach the
// script must clear the flag as well, as METHOD_ACTIVATE and Load do.
void CActor_PrisonSwitch::EnterState(ACTOR_PRISONSWITCH_STATE state)
{
    m_eState = state;
    switch (state)
    {
    case ACTOR_PRISONSWITCH_READY:
        SetCurrentAnimation(0, true);
        break;
    case ACTOR_PRISONSWITCH_PULLING:
        SetCurrentAnimation(1, false);
        break;
    case ACTOR_PRISONSWITCH_PULLED:
        SetCurrentAnimation(2, true);
        PlaySoundInRange(SOUND_LEVER_SWITCH, -1.0f, false);
        break;
    }
}

bool CActor_PrisonSwitch::HeroCanRoarAtThis()
{
    const CActorBase* hero = GetStageHero();
    if (!hero)
        return false;
    CalculateToHeroDistance();
    // A full turn is 0x10000, so adding 0x8000 reverses m_nHeroAngle before it is compared with
    // the hero's facing. With m_nHeroAngle at 0x1000 the middle is 0x9000: a hero facing 0xA000 is
    // 0x1000 off and passes, one facing 0xD000 is exactly 0x4000 off and fails.
    return m_fHeroDistance < LEVER_ROAR_DISTANCE &&
           std::abs(CVectorHelper::DegreeDiff((m_nHeroAngle + 0x8000) & 0xFFFF, hero->m_nAngleY & 0xFFFF)) < 0x4000;
}

void CActor_PrisonSwitch::ProcessHeorRoar()
{
    if (HeroCanRoarAtThis())
        EnterState(ACTOR_PRISONSWITCH_PULLING);
}

void CActor_PrisonSwitch::OfferRoar()
{
    if (!HeroCanRoarAtThis())
        return;
    CGame* game = CGame::GetGame();
    if (CGamePad* pad = game ? game->GetGamePad() : nullptr)
        pad->m_bButton3Request = 1;
}

void CActor_PrisonSwitch::METHOD_ACTIVATE(int /*n*/)
{
    m_bEventSent = false;
    EnterState(ACTOR_PRISONSWITCH_READY);
}

void CActor_PrisonSwitch::Update()
{
    // Must come before the visibility test, since a hidden lever returns there and would not reach
    // it.
    UpdateForCameraClip();
    if (!IsVisiable())
        return;
    CActorBase::Update();
    UpdateRotateAndPosition();
    switch (m_eState)
    {
    case ACTOR_PRISONSWITCH_READY:
        OfferRoar();
        break;
    case ACTOR_PRISONSWITCH_PULLING:
        if (IsAnimationEnd())
            EnterState(ACTOR_PRISONSWITCH_PULLED);
        else
            OfferRoar();
        break;
    case ACTOR_PRISONSWITCH_PULLED:
        if (!m_bEventSent)
        {
            // Set before the event, so that a script re-arming the lever from within it has the
            // last word; set afterwards, the flag would undo the re-arm and silence the next pull.
            m_bEventSent = true;
            EVENT_ONACTIVATE();
        }
        break;
    }
}

void CActor_PrisonSwitch::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    // The box's bounds follow its move and turn, so the collision world sees the lever where it is.
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_PrisonSwitch::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, LEVER_BLOCK_SIZE))
        return;
    PutStateAndPosition(buffer, m_eState, m_vPos);
}

void CActor_PrisonSwitch::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, LEVER_BLOCK_SIZE))
        return;
    const int saved = GetInt(buffer, 4);
    if (!CActor_DoorBase::SavedStateKnown(m_nType, saved, ACTOR_PRISONSWITCH_READY, ACTOR_PRISONSWITCH_PULLED) ||
        saved != ACTOR_PRISONSWITCH_READY)
        return;
    m_bEventSent = false;
    m_bInView = 0;
    GetPosition(buffer, 8, m_vPos);
    SetVisiable(false);
    SetActive(true);
    EnterState(ACTOR_PRISONSWITCH_READY);
}
