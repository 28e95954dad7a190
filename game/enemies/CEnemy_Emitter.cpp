// The enemy spawner: kinds and overrides from the level script, waves, the kill command and the wave-gone report.
#include "game/enemies/CEnemy_Emitter.h"

#include "game/actors/ai/AIMath.h"
#include "game/common/CRandom.h"
#include "game/enemies/CActor_Enemy.h"
#include "game/enemies/CEnemy_WitchAttack.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"

#include "engine/os/Printer.h"

#include <cstdio>

using irr::core::vector3df;

namespace
{
void LogEmitter(const char* text, int id)
{
    char line[128];
    std::snprintf(line, sizeof line, "enemy spawner: %s %d", text, id);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}
} // namespace

CEnemy_Emitter::~CEnemy_Emitter()
{
    // The enemies outlive the spawner in the actor manager: they must not clear a slot that is gone.
    for (int i = 0; i < MAX_WAVE; ++i)
        ClearSlot(i);
}

void CEnemy_Emitter::Initialize()
{
    CActorBase::Initialize();
    PROPERTY_SET(1, 0);
    PROPERTY_SET(2, 0);
    m_nEmitState = EMIT_IDLE;
}

void CEnemy_Emitter::ClearSlot(int i)
{
    if (CActor_Enemy* enemy = static_cast<CActor_Enemy*>(m_pSpawned[i]))
        enemy->m_ppSpawnSlot = nullptr;
    m_pSpawned[i] = nullptr;
}

void CEnemy_Emitter::ExecuteMethod(int method, int argc, int* args)
{
    // Arguments the script line does not carry read as an empty kind.
    auto arg = [argc, args](int i, int missing) { return args && i < argc ? args[i] : missing; };
    switch (method)
    {
    case SCRIPT_SET_KINDS:
        for (int k = 0; k < KINDS; ++k)
        {
            m_nKindId[k] = arg(2 * k, -1);
            m_nKindCount[k] = arg(2 * k + 1, 0);
        }
        m_nEmitState = EMIT_STARTED;
        break;
    case SCRIPT_ADD_PROPERTY:
        if (m_nPropCount >= MAX_PROPS)
        {
            LogEmitter("property override refused, the table is full at", MAX_PROPS);
            break;
        }
        for (int j = 0; j < 3; ++j)
            m_PropTable[m_nPropCount][j] = arg(j, 0);
        ++m_nPropCount;
        break;
    default:
        CActorBase::ExecuteMethod(method, argc, args);
        break;
    }
}

void CEnemy_Emitter::METHOD_ACTIVATE(int on)
{
    if (on == 0 || on == 1)
        m_bActive = on;
    else if (on == KILL_WAVE)
        KillWave();
}

void CEnemy_Emitter::KillWave()
{
    for (int i = 0; i < MAX_WAVE; ++i)
    {
        CActor_Enemy* enemy = static_cast<CActor_Enemy*>(m_pSpawned[i]);
        if (enemy && enemy->IsLiving())
        {
            // Witches, farmers and attacking witches leave no awards.
            const int id = enemy->m_nType;
            ATTACK_PARAM hit;
            hit.Type = id == 66 || id == 52 || id == 107 ? ATTACK_TYPE_REMOVE : ATTACK_TYPE_NORMAL;
            hit.Damage = 30000;
            hit.Attacker = this;
            enemy->BeAttacked(&hit);
        }
        ClearSlot(i);
    }
}

void CEnemy_Emitter::SendOff(CActor_Enemy* enemy, int id)
{
    if (id == 66)
    {
        enemy->SetEnemyState(ENEMY_STATE_DROP_IN, AIMath::TruncToInt(m_vPos.Y + WITCH_DROP_HEIGHT));
        return;
    }
    if (id == 107)
    {
        // The attacking witch comes down from this far above the spawner.
        if (auto* witch = dynamic_cast<CEnemy_WitchAttack*>(enemy))
        {
            const int height = AIMath::TruncToInt(m_vPos.Y + WITCH_DROP_HEIGHT);
            witch->EnterState(CEnemy_WitchAttack::STATE_DESCEND, 0, &height);
        }
        else
            LogEmitter("no attacking witch made for spawn id", id);
        return;
    }
    enemy->SetEnemyState(ENEMY_STATE_GO_TO_POINT, 0);
    enemy->m_bCollideWhileDying = false;
    if (enemy->m_pCurAI)
        enemy->m_pCurAI->SetDestVec(m_vLookAt);
}

void CEnemy_Emitter::CreateEnemys()
{
    CActorsManager* actors = m_pAIManager ? m_pAIManager->GetActorsManager() : nullptr;
    int n = 0;
    for (int k = 0; k < KINDS && n < MAX_WAVE; ++k)
    {
        const int id = m_nKindId[k];
        if (m_nKindCount[k] <= 0 || id == -1)
            continue;
        for (int j = 0; j < m_nKindCount[k] && n < MAX_WAVE; ++j)
        {
            m_bWaveOut = true;
            CActorBase* made = actors ? actors->CreateTempActor(id) : nullptr;
            CActor_Enemy* enemy = dynamic_cast<CActor_Enemy*>(made);
            if (!enemy)
            {
                // Nothing made (an unbuilt id, every slot taken) or not an enemy: no set-up; a made actor leaves
                // play so its slot comes back. Asking again would give the same, so the kind's count (any number
                // from the script) ends here.
                LogEmitter(made ? "not an enemy: spawn id" : "nothing made for spawn id", id);
                if (made)
                    made->SetActive(false);
                break;
            }
            const int dx = CRandom::Random(-SPREAD, SPREAD);
            const int dz = CRandom::Random(-SPREAD, SPREAD);
            enemy->InitForCreate(
                vector3df(m_vPos.X + static_cast<float>(dx), m_vPos.Y, m_vPos.Z + static_cast<float>(dz)));
            for (int r = 0; r < m_nPropCount; ++r)
                if (m_PropTable[r][0] == id)
                    enemy->PROPERTY_SET(m_PropTable[r][1], m_PropTable[r][2]);
            enemy->InitEx();
            // A wave released while the last one lives takes over its slots: the old member lets go of its slot,
            // or it would clear it after this spawner is gone.
            ClearSlot(n);
            m_pSpawned[n] = enemy;
            enemy->m_ppSpawnSlot = &m_pSpawned[n];
            ++n;
            enemy->InitiaForCameraClip();
            enemy->UpdateForCameraClip();
            enemy->CalculateToHeroDistance();
            SendOff(enemy, id);
        }
    }
}

void CEnemy_Emitter::Update()
{
    switch (m_nEmitState)
    {
    case EMIT_STARTED:
        m_nEmitState = EMIT_SPAWNING;
        break;
    case EMIT_SPAWNING:
        CreateEnemys();
        PROPERTY_SET(2, 0);
        PROPERTY_SET(1, PROPERTY_GET(1) + 1);
        m_nEmitState = EMIT_WATCH;
        break;
    case EMIT_WATCH:
    {
        bool anyActive = false;
        for (int i = 0; i < MAX_WAVE; ++i)
        {
            if (m_pSpawned[i] && !m_pSpawned[i]->IsActivate())
                ClearSlot(i);
            anyActive = anyActive || m_pSpawned[i] != nullptr;
        }
        if (!anyActive && m_bWaveOut)
        {
            m_bWaveOut = false;
            PROPERTY_SET(2, 1);
            EVENT_ONACTIVATE();
        }
        break;
    }
    default:
        break;
    }
}

void CEnemy_Emitter::Save(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
}

void CEnemy_Emitter::Load(void* /*buffer*/, int* size)
{
    if (size)
        *size = 0;
    KillWave();
    CGame* game = CGame::GetGame();
    CGamePlay* play = game ? game->GetGamePlay() : nullptr;
    if (HUD* hud = play ? play->GetHUD() : nullptr)
        hud->m_nScaleCurrent = 0;
    PROPERTY_SET(1, 0);
    PROPERTY_SET(2, 0);
    m_nEmitState = EMIT_IDLE;
    m_bWaveOut = false;
    SetActive(true);
}
