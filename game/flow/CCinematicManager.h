// The level's in-game cinematics: a placeholder until cinematics land (no cinematic ever runs yet).
#pragma once

class CCinematicBlack;

class CCinematicManager
{
public:
    //! True while a main cinematic runs.
    bool IsCinematicRun() const { return m_bRun != 0; }
    //! Releases the loaded cinematics and makes room for count of them (none are read until cinematics land).
    void SetCount(int count) { m_nCount = count > 0 ? count : 0; }
    //! Starts (or queues) a cinematic; only the request is kept until cinematics land.
    void StartCinematic(int index, bool, bool, bool, bool) { m_nRequested = index; }
    void SkipCinematic() { m_bRun = 0; }
    void EndCineamtic() { m_bRun = 0; }

    //! The running flag.
    unsigned char m_bRun = 0;
    int m_nCount = 0;
    int m_nRequested = -1;
    //! The per-frame step; the argument is not used.
    void Update(float /*ms*/) {}

    //! The letterbox, made when the stage's cinematics are read; none until cinematics land.
    CCinematicBlack* GetCinematicBlack() const { return m_pCinematicBlack; }
    //! The current main cinematic may be skipped / has been skipped; no cinematic runs yet.
    bool IsCurrentSkippable() const { return false; }
    bool IsCurrentSkipped() const { return false; }
    CCinematicBlack* m_pCinematicBlack = nullptr;
};
