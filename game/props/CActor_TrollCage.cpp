/*
 * Drives a cage that hangs, falls, lands and breaks, together with the captive troll, whose model
 * and timeline live in a separate SSfx3DSprite record. EnterState does the one-off work of each
 * state, such as moving the troll between the cage's dummy node and the scene root, while
 * UpdateState watches for ground contact and clip ends. The captive's clips report their end
 * through the record's finished flag, which keeps the freed troll turning. Loading a checkpoint
 * goes back through the hanging state, so that state must undo what breaking did.
 */
#include "game/props/CActor_TrollCage.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/level/CBackGround.h"
#include "game/physics/CM3DXPhysicsGeom.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/tables/PropTables.h"
#include "game/props/tables/TrollTables.h"
#include "game/sfx/SSfx3DSprite.h"

#include "engine/os/Printer.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cstdio>

using namespace troll_tables;
using irr::core::vector3df;

CActor_TrollCage::CActor_TrollCage() : m_pTroll(new SSfx3DSprite())
{
}

CActor_TrollCage::~CActor_TrollCage()
{
    delete m_pTroll;
    m_pTroll = nullptr;
}

void CActor_TrollCage::Initialize()
{
    CActorBase::Initialize();
    m_nVariant = ReadProperty(1);
    // The variant indexes the scale, model and clip tables below, so an unknown value is brought
    // back to 0 before the first lookup.
    if (m_nVariant != 0 && m_nVariant != 1)
    {
        char line[96];
        std::snprintf(line, sizeof line, "troll cage: variant %d is unknown and counts as 0", m_nVariant);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        m_nVariant = 0;
    }
    LoadPropModel(CAGE_MODEL);
    SetScale(CAGE_SCALE[m_nVariant], CAGE_SCALE[m_nVariant], CAGE_SCALE[m_nVariant]);
    CActorBase::AddNodeToScene();
    if (!m_pPhysicsGeom)
        m_pPhysicsGeom = AddOwnedGeom(m_vPos + vector3df(0, CAGE_BOX_RISE, 0), CAGE_BOX[0], CAGE_BOX[1], CAGE_BOX[2],
                                      3, FALL_GEOM_FLAG);
    // The dummy node and the troll's model must both be there before EnterState hangs one under
    // the other at the end of set-up.
    FindDummy();
    if (m_pSceneManager && m_pTroll->Load(CAGE_TROLL_MODEL[m_nVariant], SSfx3DSprite::AnimFinishedNew, false,
                                          m_pSceneManager))
    {
        if (m_pTroll->m_pTimeline)
            m_pTroll->m_pTimeline->jumpTo(0);
    }
    StartFall();
    UpdateRotateAndPosition();
    EnterState(STATE_HANGING);
}

void CActor_TrollCage::PlayTrollClip(int clip, bool loop)
{
    irr::scene::ITimelineController* timeline = m_pTroll->m_pTimeline;
    if (!timeline)
        return;
    timeline->setClip(clip);
    timeline->setLoop(loop);
    // The callback gets the record as user data and marks it finished. The flag is cleared last,
    // so an end left over from the previous clip isn't taken for the end of this one.
    timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
    timeline->UserData = m_pTroll;
    m_pTroll->m_bFinished = false;
}

void CActor_TrollCage::METHOD_ACTIVATE(int n)
{
    if (n == 1)
        EnterState(STATE_FALLING);
}

void CActor_TrollCage::EnterState(ACTOR_STATE state)
{
    m_eState = state;
    irr::scene::ISceneNode* troll = m_pTroll->m_pNode;
    irr::scene::ISceneNode* root = m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
    switch (state)
    {
    case STATE_HANGING:
        SetCurrentAnimation(0, true);
        if (!troll)
            break;
        // A troll freed earlier stands under the root; it is taken out before it goes back to the
        // cage.
        if (root && troll->getParent() == root)
            root->removeChild(troll);
        // Under the dummy the transform is relative to the cage, so the world position and freed
        // scale set on breaking are replaced here.
        troll->setPosition(vector3df(0, 0, 0));
        troll->setRotation(irr::core::quaternion(0, 0, 0, 1));
        troll->setScale(vector3df(CAGE_TROLL_SCALE[m_nVariant], CAGE_TROLL_SCALE[m_nVariant],
                                  CAGE_TROLL_SCALE[m_nVariant]));
        PlayTrollClip(CAGE_TROLL_CLIP[m_nVariant], true);
        if (m_nVariant == 1)
            troll->setVisible(true);
        if (m_pDummy1)
            m_pDummy1->addChild(troll);
        break;
    case STATE_FALLING:
        PlaySoundInRange(SOUND_CAGE_FALL, -1.0f, false);
        break;
    case STATE_LANDING:
    {
        SetCurrentAnimation(1, false);
        StartLandingSmoke();
        vector3df away;
        // Points from the hero to the cage at length 1: hero at (0, 0, 0) and cage at (300, 0,
        // 400) give (0.6, 0, 0.8). Without a hero it stays zero.
        if (const CActorBase* hero = GetStageHero())
            away = (m_vPos - hero->m_vPos).normalize();
        CActor_Bonus::CreateAwardBouns(m_pGame ? m_pGame : CGame::GetGame(), AWARD_BONUS_COIN,
                                       CAGE_COINS, m_vPos, away, 0, m_pAIManager);
        PlaySoundInRange(SOUND_CAGE_LAND, -1.0f, false);
        break;
    }
    case STATE_BROKEN:
        if (m_nVariant == 1)
        {
            EVENT_ONDESTROYED();
            if (troll)
                troll->setVisible(false);
        }
        else if (troll)
        {
            // The troll leaves the cage before the cage's node is hidden below, since a hidden
            // parent hides its children too. From here on its position and scale are world values.
            if (root)
                root->addChild(troll);
            troll->setVisible(true);
            troll->setPosition(m_vPos);
            troll->setScale(vector3df(CAGE_FREED_SCALE, CAGE_FREED_SCALE, CAGE_FREED_SCALE));
            PlayTrollClip(CAGE_FREED_CLIP, false);
        }
        // Catches the troll that is still in the cage, as in variant 1, where it was hidden and
        // not moved to the root.
        if (troll && m_pDummy1 && troll->getParent() == m_pDummy1)
            m_pDummy1->removeChild(troll);
        if (m_pSceneNode)
            m_pSceneNode->setVisible(false);
        StopLandingSmoke();
        break;
    }
}

void CActor_TrollCage::UpdateState()
{
    switch (m_eState)
    {
    case STATE_FALLING:
    {
        float ground = 0.0f;
        // The height is tested before the step, so a cage that sank below the ground in the last
        // update is set back on it and lands without another step or blow. Where no ground is
        // found it keeps falling.
        if (m_pBackGround && m_pBackGround->GetHeight(m_vPos.X, m_vPos.Z, CAGE_GROUND_TOP, &ground, nullptr, nullptr,
                                                      nullptr, 0, nullptr) &&
            m_vPos.Y < ground)
        {
            m_vPos.Y = ground;
            EnterState(STATE_LANDING);
            break;
        }
        StepFall();
        UpdateAttackActor(CAGE_DAMAGE);
        break;
    }
    case STATE_LANDING:
        if (IsAnimationEnd())
            EnterState(STATE_BROKEN);
        break;
    case STATE_BROKEN:
        // The freed clip doesn't loop; each reported end starts it again, which gives one turning
        // sound per round, and just while the hero is near.
        if (m_pTroll->m_bFinished && m_pTroll->m_pTimeline)
        {
            PlayTrollClip(CAGE_FREED_CLIP, false);
            const CActorBase* hero = GetStageHero();
            CVazManager* vaz = CVazManager::GetVaz();
            if (vaz && hero && (hero->m_vPos - m_vPos).getLength() < CAGE_TURN_SOUND_RANGE)
                vaz->PlaySound(SOUND_CAGE_TROLL_TURN, false, 1.0f);
        }
        break;
    default:
        break;
    }
}

void CActor_TrollCage::Update()
{
    if (StartFallUpdate())
        UpdateState();
}

void CActor_TrollCage::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceGeomAtDummy(CAGE_BOX_RISE);
}

void CActor_TrollCage::Save(void* buffer, int* size)
{
    SaveFallBlock(buffer, size, m_eState);
}

void CActor_TrollCage::Load(void* buffer, int* size)
{
    if (!RestoreHanging(buffer, size, STATE_BROKEN))
        return;
    EnterState(STATE_HANGING);
}
