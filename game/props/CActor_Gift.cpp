/*
 * Runs a collectible gift with a sparkle effect and a ground shadow. A placed gift comes in
 * through Initialize; for a thrown one, InitForTemp builds the model and effect and InitForCreate
 * shows it and sets it moving. State 1 is the throw, which Update steps until it ends, and state 0
 * is rest. SetUnable takes the gift out of play and books it in the stage's counts, the settings
 * and the achievement.
 */
#include "game/props/CActor_Gift.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/props/tables/PropTables.h"
#include "game/sfx/CSfxBonusParticle.h"

#include "engine/scene/ISceneNode.h"

using irr::core::vector3df;

CActor_Gift::~CActor_Gift()
{
    ReleaseEffect();
}

void CActor_Gift::ReleaseEffect()
{
    // The gift owns this effect, unlike one borrowed from a manager: it is unloaded, then deleted.
    // Clearing the pointer lets the destructor run after SetUnable without a second delete.
    if (m_pBonusParticle)
        m_pBonusParticle->Unload();
    delete m_pBonusParticle;
    m_pBonusParticle = nullptr;
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_Gift::Init()
{
    LoadPropModel(prop_tables::GIFT_MODEL);
    LoadGroundShadow();
    m_vPos.Y += prop_tables::GIFT_LIFT;
    CActorBase::AddNodeToScene();
}

void CActor_Gift::InitEffect()
{
    // Releasing first makes a repeated call possible without leaking the earlier effect.
    ReleaseEffect();
    m_pBonusParticle = new CSfxBonusParticle();
    m_pBonusParticle->m_pGame = m_pGame ? m_pGame : CGame::GetGame();
    m_pBonusParticle->Load();
    // The lookup needs the model's node, so Init has to come before InitEffect.
    m_pParticleDummy = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("particle") : nullptr;
}

void CActor_Gift::Initialize()
{
    CActorBase::Initialize();
    Init();
    UpdateRotateAndPosition();
    m_nState = 0;
    m_nCollectMode = 0;
    SetCurAnimaByState();
    JumpToRandomClipTime();
    // The stage total grows here and not in InitForTemp, so thrown gifts do not raise the number
    // needed for a full set.
    if (int* totals = m_pGame ? m_pGame->GetStageTotal(GetCurrentStage()) : nullptr)
        ++totals[prop_tables::STAGE_TOTAL_GIFTS];
    InitEffect();
}

void CActor_Gift::InitForTemp()
{
    Init();
    InitEffect();
    SetActive(true);
}

void CActor_Gift::InitForCreate(float x, float y, float z, const vector3df& velocity)
{
    ShowAt(vector3df(x, y, z));
    InitShadow();
    ShowShadow(true);
    m_nCollectMode = 1;
    m_nState = 1;
    // The clip follows m_nState, so the state must be set before this call.
    SetCurAnimaByState();
    m_nThrowSpeedX = ThrowSpeed(velocity.X);
    m_nThrowSpeedZ = ThrowSpeed(velocity.Z);
}

void CActor_Gift::InitShadow()
{
    PutShadowOnGround(prop_tables::GIFT_SHADOW_TOP, false, 1);
}

void CActor_Gift::SetCurAnimaByState()
{
    // Rest loops clip 0; the throw plays clip 1 once.
    SetCurrentAnimation(m_nState == 0 ? 0 : 1, m_nState == 0);
}

void CActor_Gift::UpdateRotateAndPosition()
{
    FaceNodeAlongRecord(vector3df(0.0f, 0.0f, -1.0f));
    InitShadow();
}

void CActor_Gift::RemoveSceneNode()
{
    CActorBase::RemoveSceneNode();
    DetachShadow();
}

// --- play ----------------------------------------------------------------------------------------------------------

void CActor_Gift::Update()
{
    UpdateCameraClipWith(nullptr);
    if (m_bVisible && m_pBonusParticle)
    {
        // The tree is refreshed before the dummy's absolute position is read; otherwise the
        // sparkle would trail behind the model.
        if (m_pSceneNode)
            m_pSceneNode->updateAbsolutePosition(true);
        const vector3df at = m_pParticleDummy ? m_pParticleDummy->getAbsolutePosition() : m_vPos;
        m_pBonusParticle->Play(at, vector3df(0.0f, 0.0f, 0.0f), true);
    }
    // The throw is stepped even when the gift is not visible, since this part lies outside the
    // visibility test.
    if (m_nState != 1)
        return;
    const bool ended = StepThrow(m_nThrowSpeedX, m_nThrowSpeedZ, true);
    InitShadow();
    if (ended)
    {
        m_nState = 0;
        SetCurAnimaByState();
        JumpToRandomClipTime();
    }
}

bool CActor_Gift::AllGiftSetsComplete(const CGame* game)
{
    if (!game)
        return false;
    for (int stage : prop_tables::STAGEID_GIFT)
        if (game->GetSettingByte(SETTING_GIFT_FLAGS + stage) == 0)
            return false;
    return true;
}

void CActor_Gift::SetUnable()
{
    SetActive(false);
    SetVisiable(false);
    ShowShadow(false);
    // With the effect gone, Update skips the branch that reads m_pParticleDummy, which pointed
    // into the node removed next.
    ReleaseEffect();
    RemoveSceneNode();

    const int stage = GetCurrentStage();
    CGame* game = m_pGame ? m_pGame : CGame::GetGame();
    int* found = game ? game->GetStageResult(stage) : nullptr;
    const int* placed = game ? game->GetStageTotal(stage) : nullptr;
    if (found && placed)
    {
        ++found[prop_tables::STAGE_RESULT_GIFTS];
        bool giftStage = false;
        for (int id : prop_tables::STAGEID_GIFT)
            giftStage = giftStage || id == stage;
        // With 5 gifts placed, the fifth one found completes the set. The comparison is "at least"
        // because thrown gifts also count as found. In a stage outside the list the count still
        // rises, but no flag is set.
        if (giftStage && found[prop_tables::STAGE_RESULT_GIFTS] >= placed[prop_tables::STAGE_TOTAL_GIFTS])
        {
            // The flag has to be set before AllGiftSetsComplete, which reads this stage's byte
            // along with the others.
            game->SetSettingByte(SETTING_GIFT_FLAGS + stage, 1);
            game->SaveSetting();
            if (AllGiftSetsComplete(game))
                CAchievementManager::GetInstance()->Complete(prop_tables::ACHIEVEMENT_ALL_GIFTS);
        }
    }
    PlayJingle(prop_tables::SOUND_COLLECTIBLE);
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_Gift::Save(void* buffer, int* size)
{
    // A temporary gift has a block size of 0 and stores nothing. Load uses the same size
    // expression, and the two must stay alike.
    if (!BlockSize(buffer, size, m_bTempActor ? 0 : BLOCK_SIZE) || m_bTempActor)
        return;
    PutInt(buffer, 0, IsActivate() ? 1 : 0);
}

void CActor_Gift::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, m_bTempActor ? 0 : BLOCK_SIZE) || m_bTempActor)
        return;
    const bool active = GetInt(buffer, 0) != 0;
    // Action is taken only where the block and the gift disagree; a gift already in the saved
    // condition is left alone, so the lift is not added twice.
    if (active && !IsActivate())
    {
        // The record's reload puts the gift back on its record: it floats above it again, with its sparkle.
        ReturnToPlay();
        m_vPos.Y += prop_tables::GIFT_LIFT;
        UpdateRotateAndPosition();
        // SetUnable released the sparkle, so a collected gift needs a new one, with its dummy
        // looked up again.
        if (!m_pBonusParticle)
            InitEffect();
    }
    else if (!active && IsActivate())
        TakeOutOfPlay();
}
