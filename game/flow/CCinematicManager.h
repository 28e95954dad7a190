// The stage's in-level cinematics: read from element 6 of the design file, started by the level script, one main
// cinematic at a time with a one-deep queue, background cinematics beside it, the letterbox and the skip.
#pragma once

#include <vector>

class CAIManager;
class CActorBase;
class CActorsManager;
class CBackGround;
class CCDialog;
class CCinematic;
class CCinematicBlack;
class CDesignReader;
class CGame;
class CGameCamera;
class CGameObjectManager;

class CCinematicManager
{
public:
    CCinematicManager() = default;
    ~CCinematicManager();
    CCinematicManager(const CCinematicManager&) = delete;
    CCinematicManager& operator=(const CCinematicManager&) = delete;

    //! Releases everything and makes room for count cinematics.
    void SetCount(int count);
    //! Makes the letterbox and reads the cinematics; refuses (none kept, a log line) counts that are negative or
    //! reach past the element.
    bool LoadFromFile(CDesignReader& reader);
    void ReleaseCinematics();
    void StartCinematic(int index, bool loop, bool skippable, bool letterboxFade, bool background);
    void EndCineamtic();
    void StartDialog(int textID, int actorType, bool openAnimation, bool closeAnimation, int time1, int time2,
                     int time3, int time4, bool keepRunning);
    //! The per-frame step; the argument is not used.
    void Update(float ms);
    void SkipCinematic();
    //! True while a main cinematic runs.
    bool IsCinematicRun() const { return m_bRun != 0; }

    CCinematicBlack* GetCinematicBlack() const { return m_pCinematicBlack; }
    bool IsCurrentSkippable() const;
    bool IsCurrentSkipped() const;
    CCinematic* GetCurrent() const { return m_pCurrent; }
    CCinematic* GetCinematic(int index) const;
    int GetCount() const { return m_nCount; }
    int GetRunningCount() const { return m_nRunning; }
    bool IsWaiting() const { return m_bWaiting; }
    int GetQueuedIndex() const { return m_nQueued; }

    //! The level links, set by the level driver that creates the manager (any may be null: what needs it is skipped).
    CActorsManager* m_pActorsManager = nullptr;
    CGameCamera* m_pCamera = nullptr;
    CBackGround* m_pBackGround = nullptr;
    CGameObjectManager* m_pGameObjectManager = nullptr;
    CAIManager* m_pAIManager = nullptr;
    CGame* m_pGame = nullptr;

    //! The running flag.
    unsigned char m_bRun = 0;
    int m_nCount = 0;
    CCinematicBlack* m_pCinematicBlack = nullptr;

private:
    friend class CCinematic;
    void StartMain(CCinematic* cinematic, bool loop, bool skippable);
    //! The stage's hero, or null.
    CActorBase* Hero() const;
    //! The play session's dialog window, or null.
    CCDialog* Dialog() const;
    void ClearKeyPress() const;

    int m_nQueued = -1;
    bool m_bQueuedLoop = false;
    bool m_bQueuedSkippable = true;
    bool m_bQueuedFade = false;
    bool m_bQueuedBackground = false;
    std::vector<CCinematic*> m_Cinematics;
    int m_nRunning = 0;
    bool m_bWaiting = false;
    CCinematic* m_pCurrent = nullptr;
};
