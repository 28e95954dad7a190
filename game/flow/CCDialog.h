// The play session's dialog window: an animated frame with the speaker's portrait and the text three lines at a
// time; pages advance on timers or on request, and the last page waits for its voice before the window closes.
#pragma once

class ASprite;
class ASpriteInstance;
class CGame;
class StringManager;

enum DIALOG_ACTOR_TYPE
{
    DIALOG_ACTOR_NONE = -1,
};

class CCDialog
{
public:
    static constexpr int TEXT_CAPACITY = 512;
    static constexpr int WRAP_WIDTH = 300;
    static constexpr int PAGE_LINES = 3;
    static constexpr int TIME_COUNT = 5;
    static constexpr int ANIM_OPEN = 4;
    static constexpr int ANIM_CLOSE = 5;
    static constexpr int BANK = 5;

    CCDialog();
    ~CCDialog();
    CCDialog(const CCDialog&) = delete;
    CCDialog& operator=(const CCDialog&) = delete;

    void Initialize(int, int);
    //! Opens a page set; a text id without text gives an empty page.
    void SetDialogInfo(int textID, int actor, int font, bool openAnimation, bool closeAnimation);
    void SetTime(int t1, int t2, int t3, int t4, int t5);
    void ClearTime();
    void NextPage();
    void DialogExit();
    void Update();
    void Render();
    void RenderWindow();

    //! The portrait frame and position of a speaker; false when it has none.
    static bool GetPortrait(int actor, int& frame, int& x, int& y);

    bool IsActive() const { return m_bActive; }
    bool IsDone() const { return m_bDone; }
    bool IsClosing() const { return m_bClosing; }
    int GetLineCount() const { return m_nLineCount; }
    int GetCurrentLine() const { return m_nCurrentLine; }
    int GetNextPageStart() const { return m_nNextPageStart; }
    int GetTimeIndex() const { return m_nTimeIndex; }
    float GetPageTime(int index) const { return m_fTimes[index]; }
    const wchar_t* GetText() const { return m_Text; }
    ASpriteInstance* GetWindowAnim() const { return m_pWindowAnim; }
    //! The milliseconds a frame adds to the page clock (the play session's frame time; settable for tests).
    void SetFrameTimeSource(const int* frameTime) { m_pFrameTime = frameTime; }

private:
    //! Step 4 of the update: the pending page advance. Returns false while the last page waits for the voice.
    bool Advance(bool keepWaiting);
    bool IsVoicePlaying() const;
    bool WindowAnimEnded() const;

    ASprite* m_pSprite = nullptr;
    CGame* m_pGame = nullptr;
    ASpriteInstance* m_pWindowAnim = nullptr;
    StringManager* m_pStringManager = nullptr;
    int m_nTextID = -1;
    int m_nFont = 1;
    int m_nLineCount = 0;
    int m_nCurrentLine = 0;
    wchar_t m_Text[TEXT_CAPACITY] = {};
    int m_nActor = 0;
    bool m_bClosing = false;
    bool m_bActive = false;
    bool m_bOpenAnim = false;
    bool m_bCloseAnim = false;
    bool m_bDone = false;
    int m_nNextPageStart = PAGE_LINES;
    float m_fTimes[TIME_COUNT] = {};
    float m_fElapsed = 0.f;
    int m_nTimeIndex = 0;
    bool m_bAdvance = false;
    const int* m_pFrameTime = nullptr;
};
