// Achievements and their counters. Their data lives in the game's settings block; the achievements themselves are
// not counted yet, but the checkpoint reads and restores the counters through here.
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

    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

    //! The counters a checkpoint keeps, in settings order; all 0 without a game.
    void GetCheckpointCounters(int out[CHECKPOINT_COUNTERS]) const;
    //! Puts the coin counter of a checkpoint back (the other counters are not restored).
    void RestoreCoinCounter(const int counters[CHECKPOINT_COUNTERS]);

private:
    CAchievementManager() = default;
    ~CAchievementManager() = default;

    static CAchievementManager* m_pInstance;
};
