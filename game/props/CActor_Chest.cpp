/*
 * Runs a chest that the hero lifts, shakes and opens, giving its awards from two property pairs.
 * FollowHero reads the hero's state on each visible update and moves the chest between lifted,
 * shaken, held and idle, while EnterState sets the flags and clip for each. Coins leave one at a
 * time through AddAwardBonus2, and the other pair bursts out once during the opening clip. The
 * halo and the hint node belong to the chest and go in DeleteEffect. Save and Load keep whether it
 * is open and its coin counts.
 */
#include "game/props/CActor_Chest.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_Hero.h"
#include "game/props/CActor_Bonus.h"
#include "game/props/tables/PropTables.h"
#include "game/sfx/CSfxChestHaloParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
//! The chest's clips by state, and the open pose after the opening.
constexpr int CHEST_CLIP[5] = {0, 1, 3, 2, 4};
// Indexed by state like CHEST_CLIP, so the two tables must keep the same order and length.
constexpr bool CHEST_CLIP_LOOPS[5] = {false, false, false, true, false};
constexpr int CHEST_OPEN_POSE_CLIP = 5;
constexpr int CHEST_SHAKE_CLIP = 3;
// The same clip as the last entry of CHEST_CLIP; UpdateOpening uses it to tell an opening chest
// from one already in its open pose.
constexpr int CHEST_OPENING_CLIP = 4;
//! The hero's hold phases while it holds a chest.
constexpr int HOLD_PHASE_SHAKING = 1;
constexpr int HOLD_PHASE_HOLDING = 2;
} // namespace

CActor_Chest::~CActor_Chest()
{
    DeleteEffect();
}

float CActor_Chest::GetChestSize() const
{
    return prop_tables::CHEST_SIZE;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_Chest::AddChestGeom()
{
    AddBodyGeom(prop_tables::CHEST_BOX[0], prop_tables::CHEST_BOX[1], prop_tables::CHEST_BOX[2], 3, 0x43);
}

void CActor_Chest::Initialize()
{
    CActorBase::Initialize();
    m_nCoinsGiven = 0;
    m_nCoinsLeft = 0;
    m_nCoinPair = 0;
    m_nHoldKind = prop_tables::HOLD_KIND_CHEST;
    // The scale is set only on success, since a failed load gives no node to rely on.
    if (LoadPropModel(prop_tables::CHEST_MODEL))
        m_pSceneNode->setScale(vector3df(prop_tables::CHEST_SCALE, prop_tables::CHEST_SCALE, prop_tables::CHEST_SCALE));
    AddChestGeom();
    int* totals = m_pGame ? m_pGame->GetStageTotal(GetCurrentStage()) : nullptr;
    for (int pair = 0; pair < 2; ++pair)
    {
        // Pair 0 is in properties 1 and 2, pair 1 in properties 3 and 4, each a kind followed by a
        // count.
        const int kind = ReadProperty(1 + 2 * pair);
        const int count = ReadProperty(2 + 2 * pair);
        // Gifts are added to the stage's total at set-up, before any chest is opened, so the total
        // includes gifts still inside.
        if (kind == AWARD_BONUS_GIFT && totals && count > 0)
            totals[prop_tables::STAGE_TOTAL_GIFTS] += count;
        if (kind == AWARD_BONUS_COIN)
        {
            // If both pairs are coins, the second overwrites the first.
            m_nCoinsLeft = count;
            m_nCoinPair = pair;
        }
    }
    CActorBase::AddNodeToScene();
    UpdateRotateAndPosition();
    InitEffect();
    EnterState(ACTOR_CHEST_STATE_IDLE);
}

void CActor_Chest::InitEffect()
{
    // The halo and the hint are each made only when absent, so a repeated call creates no second
    // one.
    if (!m_pHaloParticle)
    {
        m_pHaloParticle = new CSfxChestHaloParticle();
        m_pHaloParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
        m_pHaloParticle->Load();
    }
    if (m_pHintNode)
        return;
    m_pHintNode = LoadPropScene(prop_tables::CHEST_HINT_MODEL);
    if (!m_pHintNode)
        return;
    m_pHintNode->setVisible(false);
    if (m_pSceneManager && m_pSceneManager->getRootSceneNode())
        m_pSceneManager->getRootSceneNode()->addChild(m_pHintNode);
    // The hint hangs from the scene root and not from the chest, so it needs a world position and
    // rotation of its own and does not follow the chest's node.
    m_pHintNode->setPosition(m_vPos + vector3df(0.0f, prop_tables::CHEST_HINT_LIFT, 0.0f));
    m_pHintNode->setRotation(irr::core::quaternion().fromAngleAxis(
        FacingDegrees(m_nAngleY) * irr::core::DEGTORAD, vector3df(0.0f, 1.0f, 0.0f)));
}

void CActor_Chest::DeleteEffect()
{
    if (m_pHaloParticle)
        m_pHaloParticle->Unload();
    delete m_pHaloParticle;
    m_pHaloParticle = nullptr;
    if (m_pHintNode)
    {
        // Removing the node gives up the scene's hold on it, and the drop below then gives up the
        // chest's own.
        if (m_pHintNode->getParent())
            m_pHintNode->remove();
        m_pHintNode->drop();
        m_pHintNode = nullptr;
    }
}

void CActor_Chest::UpdateRotateAndPosition()
{
    CActorBase::UpdateRotateAndPosition();
    PlaceBodyGeom(m_vPos, FacingDegrees(m_nAngleY));
}

void CActor_Chest::SetVisiable(bool visible)
{
    CActorBase::SetVisiable(visible);
    // Once the hint is turned off, showing the chest again leaves the hint node alone.
    if (m_bShowHint && m_pHintNode)
        m_pHintNode->setVisible(visible);
}

// --- the hero's calls ----------------------------------------------------------------------------------------------

void CActor_Chest::EnterState(ACTOR_CHEST_STATE state, int /*unused*/)
{
    // The state indexes the clip tables at the end, so a value outside them is refused before
    // anything changes.
    if (state < ACTOR_CHEST_STATE_IDLE || state > ACTOR_CHEST_STATE_OPEN)
        return;
    m_eChestState = state;
    switch (state)
    {
    case ACTOR_CHEST_STATE_IDLE:
        m_bShowHint = true;
        m_nCoinsGiven = 0;
        m_bUpSoundPlayed = m_bDownSoundPlayed = 0;
        break;
    case ACTOR_CHEST_STATE_LIFTED:
        m_bShowHint = false;
        break;
    case ACTOR_CHEST_STATE_SHAKEN:
    case ACTOR_CHEST_STATE_HELD:
        m_bUpSoundPlayed = m_bDownSoundPlayed = 0;
        break;
    case ACTOR_CHEST_STATE_OPEN:
        // For a chest already marked open the burst counts as done and the jingle is skipped;
        // otherwise the burst is left to UpdateOpening.
        m_bBurstDone = m_bOpened;
        RemoveBodyGeom();
        if (!m_bOpened)
            PlayJingle(prop_tables::SOUND_COLLECTIBLE);
        break;
    }
    SetCurrentAnimation(CHEST_CLIP[state], CHEST_CLIP_LOOPS[state]);
}

vector3df CActor_Chest::AwardSide() const
{
    const vector3df d = RecordFacing();
    // The level facing turned by a quarter: facing (0, 0, 1) gives the side (1, 0, 0).
    return vector3df(d.Z, 0.0f, -d.X);
}

void CActor_Chest::AddAwardBonus2()
{
    if (m_nCoinsLeft <= 0)
        return;
    // Each call moves one coin from left to given: with 3 left and none given, two calls leave 1
    // and 2.
    ++m_nCoinsGiven;
    --m_nCoinsLeft;
    CActor_Bonus::CreateAwardBouns(m_pGame, ReadProperty(1 + 2 * m_nCoinPair), 1, m_vPos, AwardSide(), 0,
                                   m_pAIManager);
}

void CActor_Chest::AddAwardBonus()
{
    // The burst takes the pair that does not supply the single coins: coins in pair 1 burst pair
    // 0, and coins in pair 0 burst pair 1. Without coins m_nCoinPair stays 0, so pair 1 is chosen.
    const int burst = m_nCoinPair == 1 ? 0 : 1;
    const vector3df side = AwardSide();
    // A chest whose pairs hold no coins keeps pair A as well: both go out, A first, so that gifts in either pair
    // can all be found.
    if (burst == 1 && ReadProperty(1) != AWARD_BONUS_COIN)
        CActor_Bonus::CreateAwardBouns(m_pGame, ReadProperty(1), ReadProperty(2), m_vPos, side, 0, m_pAIManager);
    CActor_Bonus::CreateAwardBouns(m_pGame, ReadProperty(1 + 2 * burst), ReadProperty(2 + 2 * burst), m_vPos, side, 0,
                                   m_pAIManager);
}

// --- play ----------------------------------------------------------------------------------------------------------

void CActor_Chest::ShakeSounds()
{
    if (IsAnimationEnd())
    {
        // Clearing both flags as the clip restarts gives each shake one up and one down sound.
        m_bUpSoundPlayed = m_bDownSoundPlayed = 0;
        SetCurrentAnimation(CHEST_SHAKE_CLIP, false);
    }
    // The down sound comes half a clip after the up sound: a clip of 1000 ms puts it 500 ms later.
    // Without a timeline the half is 0 and both become due together.
    const int half = (m_pTimeline ? m_pTimeline->getClipLength(CHEST_SHAKE_CLIP) : 0) / 2;
    CVazManager* vaz = CVazManager::GetVaz();
    if (!m_bUpSoundPlayed && m_nAnimTime > prop_tables::CHEST_SOUND_DELAY_MS)
    {
        m_bUpSoundPlayed = 1;
        if (vaz)
            vaz->PlaySound(prop_tables::SOUND_CHEST_UP, false, 0.0f);
    }
    if (!m_bDownSoundPlayed && m_nAnimTime > half + prop_tables::CHEST_SOUND_DELAY_MS)
    {
        m_bDownSoundPlayed = 1;
        if (vaz)
            vaz->PlaySound(prop_tables::SOUND_CHEST_DOWN, false, 0.0f);
    }
}

void CActor_Chest::UpdateOpening()
{
    if (m_bOpened || m_nCurAnim != CHEST_OPENING_CLIP)
        return;
    const bool end = IsAnimationEnd();
    // The clip's end also counts, so a long frame that leaps past the burst time still pays out
    // the awards. The flag keeps it to one burst.
    if (!m_bBurstDone && (IsCurrentAnimPlayToTime(prop_tables::CHEST_BURST_MS) || end))
    {
        m_bBurstDone = true;
        CSpecialFXManager* fx = GetEffects();
        if (fx)
            fx->OpenSfxShakeScreenNew(SShakeScreenNewStartPrarm());
        if (CSfxJumpSmokeParticle* smoke = fx ? fx->GetJumpSmokeParticle() : nullptr)
        {
            smoke->SetType(CSfxJumpSmokeParticle::JUMPSMOKE_TYPE_1);
            smoke->Play(m_vPos, vector3df(0.0f, 0.0f, 0.0f), false);
        }
        AddAwardBonus();
    }
    // Changing to the open pose also ends this method's work, as the clip test at its top then
    // returns at once.
    if (end)
        SetCurrentAnimation(CHEST_OPEN_POSE_CLIP, false);
}

void CActor_Chest::FollowHero()
{
    const CActor_Hero* hero = GetHero();
    // A missing hero counts as one who holds nothing, so a lifted, shaken or held chest goes back
    // to idle.
    const bool holds = hero && hero->m_nState == HERO_STATE_HOLDCHEST;
    const int phase = hero ? hero->m_nSubState : 0;
    switch (m_eChestState)
    {
    case ACTOR_CHEST_STATE_LIFTED:
        if (!holds)
            EnterState(ACTOR_CHEST_STATE_IDLE);
        else if (phase == HOLD_PHASE_HOLDING)
            EnterState(ACTOR_CHEST_STATE_HELD);
        break;
    case ACTOR_CHEST_STATE_SHAKEN:
        if (!holds)
        {
            EnterState(ACTOR_CHEST_STATE_IDLE);
            break;
        }
        if (phase == HOLD_PHASE_HOLDING)
            EnterState(ACTOR_CHEST_STATE_HELD);
        else
            ShakeSounds();
        break;
    case ACTOR_CHEST_STATE_HELD:
        if (!holds)
            EnterState(ACTOR_CHEST_STATE_IDLE);
        else if (phase == HOLD_PHASE_SHAKING)
            EnterState(ACTOR_CHEST_STATE_SHAKEN);
        break;
    case ACTOR_CHEST_STATE_OPEN:
        UpdateOpening();
        break;
    default:
        break;
    }
}

void CActor_Chest::Update()
{
    if (m_bVisible)
    {
        FollowHero();
        const CActor_Hero* hero = GetHero();
        // Only the node takes the extra 0x8000. m_nAngleY is unchanged, so the geom placed from it
        // does not turn with the model.
        const int turn = m_nAngleY + (hero && hero->m_bChestFromBehind ? 0x8000 : 0);
        if (m_pSceneNode)
            m_pSceneNode->setRotation(irr::core::quaternion().fromAngleAxis(
                FacingDegrees(turn) * irr::core::DEGTORAD, vector3df(0.0f, 1.0f, 0.0f)));
        CActorBase::Update();
        if (!m_bShowHint)
        {
            if (m_pHaloParticle)
                m_pHaloParticle->Stop();
            // SetVisiable skips the hint once the flag is off, so the node has to be hidden here.
            if (m_pHintNode)
                m_pHintNode->setVisible(false);
        }
    }
    // This part runs for a hidden chest too; inside the test above, a chest once hidden could
    // never be shown again.
    CalculateToHeroDistance();
    const bool shown = !(m_fHeroDistance > prop_tables::CHEST_SHOWN_WITHIN);
    SetVisiable(shown);
    m_bInView = shown ? 1 : 0;
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_Chest::Save(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, BLOCK_SIZE))
        return;
    // Three ints at offsets 0, 4 and 8: 1 while not open, then the coins given and the coins left.
    // Load reads the same layout.
    PutInt(buffer, 0, m_eChestState != ACTOR_CHEST_STATE_OPEN ? 1 : 0);
    PutInt(buffer, 4, m_nCoinsGiven);
    PutInt(buffer, 8, m_nCoinsLeft);
}

void CActor_Chest::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, BLOCK_SIZE))
        return;
    // Counts from outside data stay within what the record's coin pair holds.
    int coins = 0;
    for (int pair = 0; pair < 2; ++pair)
        if (ReadProperty(1 + 2 * pair) == AWARD_BONUS_COIN)
            coins = ReadProperty(2 + 2 * pair) > 0 ? ReadProperty(2 + 2 * pair) : 0;
    m_nCoinsGiven = ClampedCount(GetInt(buffer, 4), coins);
    m_nCoinsLeft = ClampedCount(GetInt(buffer, 8), coins);
    if (GetInt(buffer, 0) != 0)
    {
        m_bInView = 0;
        // Opening removed the geom, so a chest that is closed in the block gets it back and has it
        // placed again. One that still has its geom keeps it.
        if (!m_pPhysicsGeom)
        {
            AddChestGeom();
            UpdateRotateAndPosition();
        }
        SetVisiable(false);
        EnterState(ACTOR_CHEST_STATE_IDLE);
        return;
    }
    // Set before EnterState, which reads it to leave out the jingle and mark the burst as done, so
    // loading pays no awards again.
    m_bOpened = true;
    EnterState(ACTOR_CHEST_STATE_OPEN);
    // Replaces the opening clip that EnterState has just started, so the chest appears already
    // open.
    SetCurrentAnimation(CHEST_OPEN_POSE_CLIP, false);
    m_bShowHint = false;
}
