// Achievements and their counters: a placeholder until achievements land (it counts nothing yet).
#pragma once

class CAchievementManager
{
public:
    //! The process-wide instance, created on first use.
    static CAchievementManager* GetInstance();
    //! Deletes the instance; the next GetInstance creates a new one.
    static void Destroy();

    CAchievementManager(const CAchievementManager&) = delete;
    CAchievementManager& operator=(const CAchievementManager&) = delete;

private:
    CAchievementManager() = default;
    ~CAchievementManager() = default;

    static CAchievementManager* m_pInstance;
};
