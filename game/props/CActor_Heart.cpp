/*
 * Runs five pickup types through one class that branches on m_nType. A placed pickup starts in
 * Initialize; a scattered one in InitForTemp and then InitForCreate, which throws it in state 1
 * until StepThrow ends the throw and state 0 begins. Update drives the glow, the throw, the test
 * for a near hero and the flight, whose counting step calls SetUnable to apply the effect and end
 * the pickup. Bread has no flight and is used up in CheckFly. Load treats letters apart, because
 * their taken flag also drives the HUD.
 */
#include "game/props/CActor_Heart.h"

#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/flow/CGame.h"
#include "game/hero/CActor_HeroMule.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/level/CGameObjectManager.h"
#include "game/props/tables/PropTables.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/video/SMaterial.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IVideoDriver.h"

#include <cstdio>

using irr::core::vector3df;

namespace
{

const char* const GLOW_TEXTURE = "sfx/coin_blaze.tga";

} // namespace

CActor_Heart::~CActor_Heart()
{
    ReleaseGlow();
}

void CActor_Heart::ReleaseGlow()
{
    if (!m_pGlowNode)
        return;
    // The texture is reached through the node's material, so it leaves the driver before the node
    // is dropped.
    if (m_pDriver)
        if (irr::video::ITexture* texture = m_pGlowNode->getMaterial(0) ? m_pGlowNode->getMaterial(0)->getTexture(0)
                                                                        : nullptr)
            m_pDriver->removeTexture(texture);
    DropGlow(m_pGlowNode);
}

// --- set-up --------------------------------------------------------------------------------------------------------

int CActor_Heart::LetterKind()
{
    if (m_nType != TYPE_LETTER)
        return -1;
    // The result indexes LETTER_MODELS and the HUD's letter flags, so a property outside 0 to 2
    // must not get through.
    const int kind = ReadProperty(1);
    return kind >= 0 && kind <= 2 ? kind : -1;
}

void CActor_Heart::Init()
{
    const char* model = nullptr;
    float scale = 0.0f;
    for (const prop_tables::SHeartKind& kind : prop_tables::HEART_KINDS)
        if (kind.nType == m_nType)
        {
            model = kind.pModel;
            scale = kind.fScale;
        }
    if (m_nType == TYPE_LETTER)
    {
        m_bLetterTaken = 0;
        const int letter = LetterKind();
        model = letter >= 0 ? prop_tables::LETTER_MODELS[letter] : nullptr;
        if (!model)
        {
            char line[96];
            std::snprintf(line, sizeof line, "letter: kind %d outside 0 to 2, the letter stays out of play",
                          ReadProperty(1));
            irr::os::Printer::log(line, irr::ELL_WARNING);
        }
    }
    // Scale 0 means no row gave one, and the node keeps its size. The order of the tests counts:
    // the model loads even with scale 0, and the node is touched only after a load that succeeded.
    if (model && LoadPropModel(model) && scale != 0.0f)
        m_pSceneNode->setScale(vector3df(scale, scale, scale));
    if (m_nType == TYPE_LETTER)
        SetCurrentAnimation(0, false);
    // The lift goes into m_vPos itself, so the shadow, the glow and the saved position include it,
    // and RebuildFromBlock can restore a position without adding it again. A second Init would
    // raise the pickup by another 150.
    m_vPos.Y += 150.0f;
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    LoadGroundShadow();
    CActorBase::AddNodeToScene();
}

void CActor_Heart::InitEffect()
{
    // The test of m_pGlowNode keeps a repeated call from adding a second glow and losing the
    // first.
    if (m_nType != TYPE_KEY || m_pGlowNode || !m_pSceneManager)
        return;
    m_pGlowNode = AddGlow(400.0f, 400.0f, vector3df(0.0f, 80.0f, 10.0f), GLOW_TEXTURE);
    if (!m_pGlowNode)
        return;
    m_nGlowAlphaMax = 250;
    m_nGlowAlphaMin = 60;
    m_nGlowAlpha = 5;
    m_bGlowRising = CRandom::Random(0, 1) != 0;
}

void CActor_Heart::Initialize()
{
    CActorBase::Initialize();
    Init();
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
    // Has to follow Init, which lifts m_vPos: the shadow is looked for from that height.
    UpdateRotateAndPosition();
    m_nState = 0;
    m_nCollectMode = 0;
    SetCurAnimaByState();
    JumpToRandomClipTime();
    if (m_nType == TYPE_LIFE && m_pGame)
        if (int* totals = m_pGame->GetStageTotal(GetCurrentStage()))
            ++totals[1];
    InitEffect();
    // Such a letter has no model; being inactive, it is saved with 0 as its first value.
    if (m_nType == TYPE_LETTER && LetterKind() < 0)
        SetActive(false);
}

void CActor_Heart::InitForTemp()
{
    Init();
    InitEffect();
    SetActive(true);
}

void CActor_Heart::InitForCreate(float x, float y, float z, const vector3df& velocity)
{
    // The place is set before InitShadow, which starts its search for the ground 200 above m_vPos.
    ShowAt(vector3df(x, y, z));
    InitShadow();
    ShowShadow(true);
    m_nCollectMode = 1;
    m_nState = 1;
    SetCurAnimaByState();
    m_nThrowSpeedX = ThrowSpeed(velocity.X);
    m_nThrowSpeedZ = ThrowSpeed(velocity.Z);
}

void CActor_Heart::SetCurAnimaByState()
{
    // The state picks both the clip and the looping, so m_nState has to be set before this is
    // called.
    SetCurrentAnimation(m_nState == 0 ? 0 : 1, m_nState == 0);
}

void CActor_Heart::InitShadow()
{
    PutShadowOnGround(m_vPos.Y + 200.0f, true, 2);
}

void CActor_Heart::UpdateRotateAndPosition()
{
    FaceNodeAlongRecord(vector3df(0.0f, 0.0f, -1.0f));
    InitShadow();
}

void CActor_Heart::RemoveSceneNode()
{
    CActorBase::RemoveSceneNode();
    DetachShadow();
}

// --- play ----------------------------------------------------------------------------------------------------------

void CActor_Heart::UpdateForCameraClip()
{
    UpdateCameraClipWith(m_pGlowNode);
}

void CActor_Heart::UpdateEffect()
{
    if (m_nType != TYPE_KEY)
        return;
    SwingGlowAlpha(m_nGlowAlpha, m_bGlowRising, m_nGlowAlphaMin, m_nGlowAlphaMax);
    PlaceGlow(m_pGlowNode, m_vPos, m_nGlowAlpha);
}

void CActor_Heart::Update()
{
    // Bread skips the camera test and is forced visible, so the mule can eat it out of view too.
    if (m_nType == TYPE_BREAD)
    {
        SetActive(true);
        SetVisiable(true);
    }
    else
        UpdateForCameraClip();
    // A placed pickup out of view stops here, its throw and flight held. A scattered one goes on,
    // so its throw can end unseen.
    if (!m_bVisible && !m_bTempActor)
        return;
    UpdateEffect();
    // Thrown: the shadow stays where it was put.
    if (m_nState == 1 && StepThrow(m_nThrowSpeedX, m_nThrowSpeedZ, false))
    {
        m_nState = 0;
        SetCurAnimaByState();
        JumpToRandomClipTime();
    }
    // This order lets a letter that starts its flight here make its first step in the same update.
    CheckFly();
    UpdateForFly();
}

void CActor_Heart::CheckFly()
{
    if (m_nType != TYPE_BREAD && m_nType != TYPE_LETTER)
        return;
    const float distance = DistanceToHeroBox();
    // The negated comparison also turns away a distance that is not a number, which the cast to
    // int below could not take.
    if (distance < 0.0f || !(distance < 1.0e9f))
        return; // no hero, or out of any reach
    // The fraction is dropped: 449.9 becomes 449 and is within SELF_REACH, 450.0 is not.
    const int d = static_cast<int>(distance);
    CActor_Hero* hero = GetHero();
    const bool mule = hero && hero->m_nFormFlag == 1;
    if (m_nType == TYPE_BREAD)
    {
        if (d > SELF_REACH || !mule)
            return;
        // The form flag and the class are tested apart: a flagged hero of another class gets no
        // speed-up, but the bread is used up all the same.
        if (CActor_HeroMule* eater = dynamic_cast<CActor_HeroMule*>(hero))
            eater->SpeedUp();
        else
            irr::os::Printer::log("Heart: the bread's speed-up is the mule's; this hero takes none", irr::ELL_WARNING);
        SetActive(false);
        SetVisiable(false);
        ShowShadow(false);
        RemoveSceneNode();
        return;
    }
    if (m_bFlying || d > SELF_REACH)
        return;
    // A letter flies for whichever hero is in reach, but the taken flag and the HUD change only
    // for the mule.
    Fly();
    if (!mule)
        return;
    // Set as the flight starts, not when it ends, so a checkpoint saved in between has the letter
    // both active and taken; Load handles that pair.
    m_bLetterTaken = 1;
    SetHUDLetter(true);
    if (HUD* hud = GetPlayHUD())
        hud->SetLetterActive(true);
}

void CActor_Heart::Fly()
{
    m_bFlying = true;
    const CActorBase* hero = GetStageHero();
    m_vFlyScreenStart = ScreenPointOf(hero ? hero->m_vPos : m_vPos);
    if (m_nType == TYPE_BREAD || m_nType == TYPE_LETTER)
        m_vFlyScreenTarget.set(403, 52);
    else
        m_vFlyScreenTarget.set(7, 32);
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetLifeEffectSprite() : nullptr, m_vPos, true);
}

void CActor_Heart::UpdateForFly()
{
    // The flight's counters advance only while m_bFlying is set, because the second test is
    // skipped otherwise. Comparing for equality ties the effect to one step of the flight, not to
    // the steps after it.
    if (m_bFlying &&
        AdvanceScreenFlight(m_nFlyStep, m_nScreenStep, m_vFlyScreenStart, m_vFlyScreenTarget, FLY_WORLD_STEPS) ==
            FLY_COUNT_STEP)
        SetUnable();
}

void CActor_Heart::SetHUDLetter(bool on)
{
    const int kind = LetterKind();
    if (kind < 0)
        return;
    if (HUD* hud = GetPlayHUD())
        hud->m_bLetter[kind] = on;
}

void CActor_Heart::SetUnable()
{
    CActor_Hero* hero = GetHero();
    switch (m_nType)
    {
    case TYPE_KEY:
    {
        CSpecialFXManager* fx = GetEffects();
        PlayPooledSprite(fx ? fx->GetCoinEffectSprite() : nullptr, m_vPos, true);
        if (CGameObjectManager* objects = GetGameObjectManager())
            objects->SetStoryFlag(1);
        if (HUD* hud = GetPlayHUD())
            hud->SetTextOutActive(false, 43, -1, -1, 0);
        if (hero)
        {
            hero->StartGiftCircleEffect(1);
            if (CGamePad* pad = hero->GetGamePad())
                pad->Clean();
            if (hero->m_nType != 116)
            {
                hero->StartKeyEffect();
                hero->m_bKeyTaken = 1;
                hero->m_bCelebrate = 1;
            }
        }
        PlayJingle(prop_tables::SOUND_BONUS_KEY);
        break;
    }
    case TYPE_HEALTH:
        m_bFlying = false;
        m_nFlyStep = 0;
        m_nScreenStep = 0;
        // A dying hero gets no hit points, yet the sound plays and the pickup is used up.
        if (hero && hero->m_nState != HERO_STATE_DIE)
        {
            // In 64 bits: hit points above 99 become 100 whatever they were.
            const long long hp = static_cast<long long>(hero->m_nHP) + 40;
            // From 50 the sum is 90 and is set as it is; from 70 it is 110 and 100 is set.
            hero->METHOD_SETHP(hp > 99 ? 100 : static_cast<int>(hp));
        }
        if (CVazManager* vaz = CVazManager::GetVaz())
            vaz->PlaySound(prop_tables::SOUND_PICK_UP_ONION, false, 0.0f);
        break;
    case TYPE_LIFE:
        m_bFlying = false;
        m_nFlyStep = 0;
        m_nScreenStep = 0;
        if (m_pGame)
        {
            if (int* results = m_pGame->GetStageResult(GetCurrentStage()))
                ++results[1];
            // At 99 lives the sum of 100 is written back as 99, while the stage's result above
            // still goes up.
            const int lives = m_pGame->GetSettingInt(SETTING_LIVES) + 1;
            m_pGame->SetSettingInt(SETTING_LIVES, lives > 99 ? 99 : lives);
        }
        PlayJingle(prop_tables::SOUND_COLLECTIBLE);
        break;
    // A letter ends here with just the jingle, since CheckFly has already set its flag and the
    // HUD.
    default:
        PlayJingle(prop_tables::SOUND_COLLECTIBLE);
        break;
    }
    SetActive(false);
    SetVisiable(false);
    ShowShadow(false);
    if (m_nType == TYPE_KEY)
        ReleaseGlow();
    RemoveSceneNode();
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_Heart::Save(void* buffer, int* size)
{
    // A key asks for 0 bytes and leaves whatever BlockSize answers, so no field is written for it.
    if (!BlockSize(buffer, size, m_nType == TYPE_KEY ? 0 : BLOCK_SIZE) || m_nType == TYPE_KEY)
        return;
    PutInt(buffer, 0, IsActivate() ? 1 : 0);
    PutFloat(buffer, 4, m_vPos.X);
    PutFloat(buffer, 8, m_vPos.Y);
    PutFloat(buffer, 12, m_vPos.Z);
    PutInt(buffer, 16, m_bLetterTaken);
}

void CActor_Heart::RebuildFromBlock(const void* buffer)
{
    ReturnToPlay();
    m_bFlying = false;
    m_nFlyStep = 0;
    // The position is read before UpdateRotateAndPosition, which places the shadow from m_vPos.
    GetPosition(buffer, 4, m_vPos);
    UpdateRotateAndPosition();
}

void CActor_Heart::RemoveFromBlock()
{
    TakeOutOfPlay();
    m_bFlying = false;
    m_nFlyStep = 0;
}

void CActor_Heart::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, m_nType == TYPE_KEY ? 0 : BLOCK_SIZE) || m_nType == TYPE_KEY)
        return;
    const bool active = GetInt(buffer, 0) != 0;
    const int taken = GetInt(buffer, 16);
    // Only a difference between the block and the present state is acted on. A heart active in
    // both keeps its present position, not the saved one.
    if (m_nType != TYPE_LETTER)
    {
        if (active && !IsActivate())
            RebuildFromBlock(buffer);
        else if (!active && IsActivate())
            RemoveFromBlock();
        return;
    }
    if (active)
    {
        // In play in both and not taken: the letter stays where it is unless the block has it
        // taken.
        if (IsActivate() && !m_bLetterTaken)
        {
            if (taken)
            {
                SetHUDLetter(true);
                m_bLetterTaken = taken;
                SetActive(false);
                SetVisiable(false);
            }
            return;
        }
        // Here the letter is out of play now, or has been taken since the save. It is rebuilt in
        // full first, then made inactive and hidden again if the block has it taken, as after a
        // save during its flight.
        RebuildFromBlock(buffer);
        SetHUDLetter(taken != 0);
        m_bLetterTaken = taken;
        if (taken)
        {
            SetActive(false);
            SetVisiable(false);
        }
        return;
    }
    if (!IsActivate() && m_bLetterTaken)
        return;
    // From here the block decides: the letter leaves play, and the HUD and m_bLetterTaken follow
    // the saved flag.
    RemoveFromBlock();
    SetHUDLetter(taken != 0);
    m_bLetterTaken = taken;
}
