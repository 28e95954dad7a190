// Achievements and their counters: the counters and stage mission flags are kept in the settings block, and the
// checkpoint reads and restores them through here; completing an achievement (the pop-up and the trophy) is a
// placeholder until achievements land.
#pragma once

class CAchievementManager
{
public:
    //! Ints of counter data a checkpoint keeps: the settings' achievement words from the first flags on.
    static constexpr int CHECKPOINT_COUNTERS = 11;
    //! The checkpoint counter that is the coin counter (settings offset 212).
    static constexpr int CHECKPOINT_COIN_COUNTER = 6;

    //! The process-wide instance, created on first use; it works on the current game.
    static CAchievementManager* GetInstance();
    //! Deletes the instance; the next GetInstance creates a new one.
    static void Destroy();

    //! Completes achievement id once: sets its flag (ids 0 to 13 from settings offset 188, 14 to 17 from 228); a
    //! completed one and ids outside 0 to 17 are left alone. True when this call completed it.
    bool Complete(int id);
    //! Whether achievement id is completed (false outside 0 to 17 or without a game).
    bool IsCompleted(int id) const;
    //! Counts one event of kind 0 to 3 (0 enemies defeated, 1 enemies scared off, 2 coins, 3 lives lost) in the
    //! settings block; other kinds do nothing.
    void CompleteOne(int kind);
    //! Sets the stage's mission flag of kind 0 (all enemies) or 1; other kinds and stages outside 0 to 39 do
    //! nothing.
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

    CAchievementManager() = default;
    ~CAchievementManager() = default;

    static CAchievementManager* m_pInstance;
};
