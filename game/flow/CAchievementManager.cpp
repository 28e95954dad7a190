// The achievement manager's single instance and the counters a checkpoint keeps.
#include "game/flow/CAchievementManager.h"

#include "game/flow/CGame.h"
#include "game/flow/SettingsLayout.h"

namespace
{
//! Each mission flag row has a byte per stage.
constexpr int MISSION_STAGES = 40;
} // namespace

CAchievementManager* CAchievementManager::m_pInstance = nullptr;

CAchievementManager* CAchievementManager::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new CAchievementManager();
    return m_pInstance;
}

void CAchievementManager::Destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CAchievementManager::GetCheckpointCounters(int out[CHECKPOINT_COUNTERS]) const
{
    // Eleven words from the first achievement flags: the flags, the four event counters (coins the seventh word)
    // and the later flags, as they lie in the settings.
    const CGame* game = CGame::GetGame();
    for (int i = 0; i < CHECKPOINT_COUNTERS; ++i)
        out[i] = game ? game->GetSettingInt(SETTING_ACHIEVEMENT_FLAGS + 4 * i) : 0;
}

void CAchievementManager::RestoreCoinCounter(const int counters[CHECKPOINT_COUNTERS])
{
    if (CGame* game = CGame::GetGame())
        game->SetSettingInt(SETTING_ACHIEVEMENT_FLAGS + 4 * CHECKPOINT_COIN_COUNTER,
                               counters[CHECKPOINT_COIN_COUNTER]);
}

int CAchievementManager::FlagOffset(int id)
{
    if (id < 0 || id > 17)
        return -1;
    return id < 14 ? SETTING_ACHIEVEMENT_FLAGS + id : SETTING_ACHIEVEMENT_FLAGS_2 + (id - 14);
}

bool CAchievementManager::Complete(int id)
{
    CGame* game = CGame::GetGame();
    const int offset = FlagOffset(id);
    if (!game || offset < 0 || game->GetSettingByte(offset) != 0)
        return false;
    game->SetSettingByte(offset, 1);
    return true;
}

bool CAchievementManager::IsCompleted(int id) const
{
    const CGame* game = CGame::GetGame();
    const int offset = FlagOffset(id);
    return game && offset >= 0 && game->GetSettingByte(offset) != 0;
}

void CAchievementManager::CompleteOne(int kind)
{
    CGame* game = CGame::GetGame();
    if (!game || kind < 0 || kind > 3)
        return;
    const int offset = SETTING_ACHIEVEMENT_COUNTERS + 4 * kind;
    game->SetSettingInt(offset, game->GetSettingInt(offset) + 1);
}

void CAchievementManager::CompleteStageMission(int kind, int stage)
{
    CGame* game = CGame::GetGame();
    if (!game || kind < 0 || kind > 1 || stage < 0 || stage >= MISSION_STAGES)
        return;
    game->SetSettingByte((kind == 0 ? SETTING_MISSION_FLAGS_0 : SETTING_MISSION_FLAGS_1) + stage, 1);
}

int CAchievementManager::GetCount(int kind) const
{
    CGame* game = CGame::GetGame();
    if (!game || kind < 0 || kind > 3)
        return 0;
    return game->GetSettingInt(SETTING_ACHIEVEMENT_COUNTERS + 4 * kind);
}

bool CAchievementManager::IsStageMissionDone(int kind, int stage) const
{
    CGame* game = CGame::GetGame();
    if (!game || kind < 0 || kind > 1 || stage < 0 || stage >= MISSION_STAGES)
        return false;
    return game->GetSettingByte((kind == 0 ? SETTING_MISSION_FLAGS_0 : SETTING_MISSION_FLAGS_1) + stage) != 0;
}
