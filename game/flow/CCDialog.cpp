// The dialog window of play.
#include "game/flow/CCDialog.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include "engine/os/Printer.h"

namespace
{
// Runs one dialog from its text to its closed window. SetDialogInfo copies and wraps the text and
// resets the page clock; Update then moves the clock and turns a timer that has run out into a
// pending advance. Advance shows the next page or, after the last one, ends the dialog. Render
// works out where the next page starts and Advance reads that value, so a page has to be rendered
// before the dialog can move past it.
constexpr int REPEAT_FOREVER = 0x00FFFFFF;

struct SPortrait
{
    int frame, x, y;
};
// The actor number is the index, so the bound in GetPortrait must match the number of rows.
const SPortrait PORTRAITS[16] = {{29, 42, 290}, {28, 42, 290}, {30, 42, 290}, {31, 42, 290},
                                 {37, 42, 290}, {36, 42, 290}, {34, 42, 290}, {33, 42, 290},
                                 {32, 42, 290}, {35, 42, 290}, {56, 42, 290}, {57, 42, 290},
                                 {58, 42, 290}, {44, 42, 290}, {45, 42, 290}, {47, 35, 297}};
} // namespace

CCDialog::CCDialog()
{
    Initialize(450, 80);
}

CCDialog::~CCDialog()
{
    delete m_pWindowAnim;
}

void CCDialog::Initialize(int, int)
{
    m_pGame = CGame::GetGame();
    m_pStringManager = m_pGame ? m_pGame->GetStringManager() : nullptr;
    m_pSprite = m_pGame ? m_pGame->GetSprite(BANK) : nullptr;
    // Initialize may run again, so the earlier instance is freed first. On the first call the
    // pointer is still null and the delete does nothing.
    delete m_pWindowAnim;
    m_pWindowAnim = GAME_NEW ASpriteInstance(m_pSprite);
    m_pWindowAnim->SetPosition(10, 320);
}

bool CCDialog::GetPortrait(int actor, int& frame, int& x, int& y)
{
    // An actor outside the table, such as DIALOG_ACTOR_NONE, leaves the three outputs untouched.
    if (actor < 0 || actor >= 16)
        return false;
    frame = PORTRAITS[actor].frame;
    x = PORTRAITS[actor].x;
    y = PORTRAITS[actor].y;
    return true;
}

// The page times are not touched here, so values given to SetTime before this call still count.
void CCDialog::SetDialogInfo(int textID, int actor, int font, bool openAnimation, bool closeAnimation)
{
    m_nActor = actor;
    m_nFont = font;
    m_bOpenAnim = openAnimation;
    m_bCloseAnim = closeAnimation;
    m_nTextID = textID;
    m_nCurrentLine = 0;

    const wchar_t* text = m_pStringManager ? m_pStringManager->GetString(textID) : nullptr;
    int length = 0;
    if (text)
        while (text[length] && length < TEXT_CAPACITY - 1)
            ++length;
    else
        irr::os::Printer::log("dialog text missing: the page stays empty", irr::ELL_WARNING);
    // The count stops at 511 to leave room for the terminator. A text of exactly 511 characters
    // has its own terminator at that place and gives no warning.
    if (text && text[length])
        irr::os::Printer::log("dialog text longer than 511 characters: cut", irr::ELL_WARNING);
    for (int i = 0; i < length; ++i)
        m_Text[i] = text[i];
    m_Text[length] = L'\0';

    // Without a font bank the text can't be wrapped and counts as one line; an empty text has
    // none.
    ASprite* fontBank = m_pStringManager ? m_pStringManager->LoadFont(font) : nullptr;
    // Wrapping breaks lines in place (a space becomes the break), so the text never grows past its buffer.
    m_nLineCount = fontBank && length > 0 ? fontBank->WrapText(m_Text, WRAP_WIDTH) : (length > 0 ? 1 : 0);

    if (openAnimation && m_pWindowAnim)
    {
        m_pWindowAnim->StartAnim(m_pSprite, ANIM_OPEN, 10, 320, REPEAT_FOREVER);
        m_pWindowAnim->SetAchievable(false);
    }
    // A window still closing from the previous dialog would hide this one and report it done unseen.
    m_bClosing = false;
    m_bActive = true;
    m_bDone = false;
    m_fElapsed = 0.f;
    m_nTimeIndex = 0;
    m_bAdvance = false;
}

void CCDialog::SetTime(int t1, int t2, int t3, int t4, int t5)
{
    const int times[TIME_COUNT] = {t1, t2, t3, t4, t5};
    for (int i = 0; i < TIME_COUNT; ++i)
        m_fTimes[i] = static_cast<float>(times[i]);
}

void CCDialog::ClearTime()
{
    for (float& t : m_fTimes)
        t = 0.f;
}

// Ends the dialog at once, with no close animation and no wait for the voice.
void CCDialog::DialogExit()
{
    m_nCurrentLine = 0;
    m_bClosing = false;
    m_bActive = false;
    m_bDone = true;
}

bool CCDialog::IsVoicePlaying() const
{
    CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr;
    return vaz && vaz->IsVoicePlaying();
}

bool CCDialog::WindowAnimEnded() const
{
    return !m_pWindowAnim || m_pWindowAnim->IsLastFrameReached() || !m_pWindowAnim->IsPlaying();
}

// Further pages turn without regard to the voice; only the end of the last page waits for it. With
// keepWaiting the request stays pending and Update tries again; NextPage passes false, so a
// request made while the voice plays is dropped.
bool CCDialog::Advance(bool keepWaiting)
{
    if (m_nNextPageStart < m_nLineCount)
    {
        m_nCurrentLine = m_nNextPageStart;
        m_bAdvance = false;
        return true;
    }
    if (IsVoicePlaying())
    {
        m_bAdvance = keepWaiting;
        return false;
    }
    if (WindowAnimEnded())
    {
        // With a close animation, Update reports the dialog done when the animation ends. Without
        // one it is done immediately.
        if (m_bCloseAnim && m_pWindowAnim)
        {
            m_pWindowAnim->StartAnim(m_pSprite, ANIM_CLOSE, 10, 320, REPEAT_FOREVER);
            m_pWindowAnim->SetAchievable(false);
            m_bClosing = true;
        }
        else
            m_bDone = true;
        ClearTime();
    }
    else
        m_nCurrentLine = m_nNextPageStart;
    m_bAdvance = false;
    return true;
}

void CCDialog::NextPage()
{
    Advance(false);
}

void CCDialog::Update()
{
    if (m_pWindowAnim)
        m_pWindowAnim->Update();
    int frameTime = 0;
    if (m_pFrameTime)
        frameTime = *m_pFrameTime;
    else if (m_pGame)
        if (auto* play = m_pGame->GetGamePlay())
            frameTime = play->GetFrameTime();
    m_fElapsed += static_cast<float>(frameTime);
    // Each time counts from the moment the one before it ran out: 2000 and 3000 fire after 2000 ms
    // and about 3000 ms later. A zero never fires and the index doesn't pass it, so it also holds
    // back the times behind it.
    if (m_nTimeIndex < TIME_COUNT && m_fTimes[m_nTimeIndex] != 0.f && m_fElapsed > m_fTimes[m_nTimeIndex])
    {
        m_bAdvance = true;
        m_fTimes[m_nTimeIndex] = 0.f;
        m_fElapsed = 0.f;
        ++m_nTimeIndex;
    }
    if (m_bAdvance)
        Advance(true);
    if (m_bClosing && WindowAnimEnded())
    {
        m_bClosing = false;
        m_bActive = false;
        m_bDone = true;
    }
}

void CCDialog::RenderWindow()
{
    if (!m_pWindowAnim)
        return;
    m_pWindowAnim->m_nScaleX = m_pWindowAnim->m_nScaleY = 100;
    m_pWindowAnim->Draw();
    if (!m_bActive || !m_pSprite)
        return;
    const int anim = m_pWindowAnim->GetAnim();
    const int aframe = m_pWindowAnim->GetAFrame();
    const bool portraitShown = (anim == ANIM_OPEN && aframe >= 2) || (anim == ANIM_CLOSE && aframe <= 3);
    int frame, x, y;
    // GetPortrait must succeed before frame, x and y are read, since they have no value until
    // then.
    if (portraitShown && GetPortrait(m_nActor, frame, x, y))
        for (int i = 0; i < m_pSprite->GetFModules(frame); ++i)
            m_pSprite->PaintFModule(frame, i, x, y, 0);
}

void CCDialog::Render()
{
    RenderWindow();
    if (!WindowAnimEnded() || !m_bActive || !m_pStringManager)
        return;
    // The page reports the text's line count; the next page starts after the last line it drew.
    const int lines = m_pStringManager->DrawPage(m_nFont, m_Text, 120, 250, m_nCurrentLine, PAGE_LINES, -1, 4,
                                                 WRAP_WIDTH, -1, false, true, true);
    const int pageEnd = m_nCurrentLine + PAGE_LINES;
    m_nNextPageStart = pageEnd < lines ? pageEnd : lines;
}
