// The achievement manager: flags, counters with their thresholds, mission flags, the pop-up and the trophy.
#include "game/flow/CAchievementManager.h"

#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/flow/SettingsLayout.h"
#include "game/hud/HUD.h"
#include "online/CQMLive.h"

#include "engine/os/Printer.h"

#include <cstdio>

namespace
{
struct SThreshold
{
    int kind;
    int count;
    int achievement;
};
//! Lowest first within a kind, so a counter that passes several at once completes them in order.
const SThreshold THRESHOLDS[] = {
    {ACHIEVE_COUNT_DEFEAT, 10, 2}, {ACHIEVE_COUNT_DEFEAT, 100, 3}, {ACHIEVE_COUNT_DEFEAT, 200, 4},
    {ACHIEVE_COUNT_FRIGHT, 10, 5}, {ACHIEVE_COUNT_COIN, 200, 7},   {ACHIEVE_COUNT_COIN, 500, 8},
    {ACHIEVE_COUNT_COIN, 800, 9},  {ACHIEVE_COUNT_FALL, 10, 1},
};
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
    if (id < 0 || id >= ACHIEVEMENT_COUNT)
        return -1;
    return id < 14 ? SETTING_ACHIEVEMENT_FLAGS + id : SETTING_ACHIEVEMENT_FLAGS_2 + (id - 14);
}

int CAchievementManager::MissionOffset(int kind, int stage)
{
    if (kind < 0 || kind > 1 || stage < 0 || stage >= MISSION_STAGES)
        return -1;
    return (kind == 0 ? SETTING_MISSION_FLAGS_0 : SETTING_MISSION_FLAGS_1) + stage;
}

bool CAchievementManager::Complete(int id)
{
    CGame* game = CGame::GetGame();
    const int offset = FlagOffset(id);
    if (!game || offset < 0 || game->GetSettingByte(offset) != 0)
        return false;
    game->SetSettingByte(offset, 1);
    if (id <= LAST_POPUP)
    {
        // Only play has the HUD that shows the pop-up; elsewhere the award is silent.
        CGamePlay* play = game->GetState() == GAMESTATE_GAMEPLAY ? game->GetGamePlay() : nullptr;
        if (HUD* hud = play ? play->GetHUD() : nullptr)
            hud->SetShowAchievementDialog(TITLE_STRING + id, id);
    }
    if (id <= LAST_TROPHY)
        CQMLive::NotifyTrophy(id);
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
    if (!game || kind < ACHIEVE_COUNT_DEFEAT || kind > ACHIEVE_COUNT_FALL)
        return;
    const int offset = SETTING_ACHIEVEMENT_COUNTERS + 4 * kind;
    const int count = game->GetSettingInt(offset) + 1;
    game->SetSettingInt(offset, count);
    for (const SThreshold& t : THRESHOLDS)
        if (t.kind == kind && count >= t.count)
            Complete(t.achievement);
}

void CAchievementManager::CompleteStageMission(int kind, int stage)
{
    CGame* game = CGame::GetGame();
    if (!game || kind < 0 || kind > 1)
        return;
    const int offset = MissionOffset(kind, stage);
    if (offset < 0)
    {
        // Stage ids run to 63 but a row has 40 bytes: a higher one would land in the other row or past it.
        char line[96];
        std::snprintf(line, sizeof line, "achievements: stage %d has no mission flag, nothing recorded", stage);
        irr::os::Printer::log(line, irr::ELL_WARNING);
        return;
    }
    game->SetSettingByte(offset, 1);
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
    const int offset = MissionOffset(kind, stage);
    return game && offset >= 0 && game->GetSettingByte(offset) != 0;
}
