// Achievements: eighteen once-only awards, four event counters that award at fixed thresholds and per-stage mission
// flags. Everything lives in the game's settings block, so it is saved with it and a new game keeps it; the checkpoint
// reads and restores the counters through here.
#pragma once

//! ACHIEVEMENT_TYPE: the awards the games and screens name.
enum ACHIEVEMENT_TYPE
{
    ACHIEVEMENT_LIFE_LOST = 0,
    ACHIEVEMENT_INGAME_ABOUT = 10,
    ACHIEVEMENT_INGAME_ABOUT_HARD = 11,
    ACHIEVEMENT_STAGE_UNHURT = 12,
    ACHIEVEMENT_ALL_MINIGAMES = 13,
    //! Silent flags the mini-games set when their last level is reached; the three together earn 13.
    ACHIEVEMENT_BASKETBALL_LAST_LEVEL = 14,
    ACHIEVEMENT_DANCING_LAST_LEVEL = 15,
    ACHIEVEMENT_ARCHERY_LAST_LEVEL = 16,
    ACHIEVEMENT_COUNT = 18,
};

//! ACHIEVE_COUNT_TYPE: the events the counters count.
enum ACHIEVE_COUNT_TYPE
{
    ACHIEVE_COUNT_DEFEAT = 0,
    ACHIEVE_COUNT_FRIGHT = 1,
    ACHIEVE_COUNT_COIN = 2,
    ACHIEVE_COUNT_FALL = 3,
};

class CAchievementManager
{
public:
    //! Ints of counter data a checkpoint keeps: the settings' achievement words from the first flags on.
    static constexpr int CHECKPOINT_COUNTERS = 11;
    //! The checkpoint counter that is the coin counter (settings offset 212).
    static constexpr int CHECKPOINT_COIN_COUNTER = 6;
    //! Achievements 0 to 12 show the play session's pop-up; 0 to 13 flag a trophy.
    static constexpr int LAST_POPUP = 12;
    static constexpr int LAST_TROPHY = 13;
    //! The pop-up's title string of achievement 0; the others follow.
    static constexpr int TITLE_STRING = 0x5800;
    //! Each mission flag row has a byte per stage.
    static constexpr int MISSION_STAGES = 40;

    //! The process-wide instance, created on first use; it works on the current game.
    static CAchievementManager* GetInstance();
    //! Deletes the instance; the next GetInstance creates a new one.
    static void Destroy();

    //! Completes achievement id once: sets its flag, then for 0 to 12 shows the pop-up (in play only) and flags the
    //! trophy, for 13 only flags the trophy. A completed one and ids outside 0 to 17 are left alone. True when this
    //! call completed it.
    bool Complete(int id);
    //! Whether achievement id is completed (false outside 0 to 17 or without a game).
    bool IsCompleted(int id) const;
    //! Counts one event of a kind (ACHIEVE_COUNT_TYPE) and completes the kind's thresholds reached, lowest first;
    //! other kinds do nothing.
    void CompleteOne(int kind);
    //! Sets the stage's mission flag of kind 0 (all enemies) or 1; other kinds do nothing, and a stage outside
    //! 0 to 39 (which the rows have no byte for) is refused with a log line.
    void CompleteStageMission(int kind, int stage);
    //! The counter of kind (0 outside 0 to 3 or without a game).
    int GetCount(int kind) const;
    //! The mission flag of kind for stage.
    bool IsStageMissionDone(int kind, int stage) const;

    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

    //! The counters a checkpoint keeps, in settings order; all 0 without a game.
    void GetCheckpointCounters(int out[CHECKPOINT_COUNTERS]) const;
    //! Puts the coin counter of a checkpoint back (the other counters are not restored).
    void RestoreCoinCounter(const int counters[CHECKPOINT_COUNTERS]);

private:
    //! The settings byte of achievement id's flag, or -1 outside 0 to 17.
    static int FlagOffset(int id);
    //! The settings byte of a mission flag, or -1 for another kind or a stage outside the rows.
    static int MissionOffset(int kind, int stage);

    CAchievementManager() = default;
    ~CAchievementManager() = default;

    static CAchievementManager* m_pInstance;
};
