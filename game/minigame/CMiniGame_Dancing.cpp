// The dancing game's rounds: show a sequence, take the player's answers within the window, score and level up.
#include "game/minigame/CMiniGame_Dancing.h"

#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/input/CMouseEventManager.h"
#include "game/minigame/CMiniGame_Hud.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"

#include "engine/os/Timer.h"

#include <algorithm>
#include <cwchar>
#include <utility>

// Consecutive levels share a count and differ in beat: levels 0 and 1 both play 4 prompts, the
// first at 800 ms a beat, the second at 500.
const int g_InstrumentNum[DANCE_LEVELS] = {4, 4, 5, 5, 6, 6};
const int g_Cadence[2] = {800, 500};
// The targets must rise: UpdateState counts them from the front and stops at the first one the
// total has not reached.
const int g_LevelScore[DANCE_LEVELS] = {50, 100, 180, 260, 340, 400};
const int g_AwardTime[DANCE_LEVELS] = {10000, 10000, 20000, 20000, 30000, 30000};
// Each button has a bit of its own, so two entries are equal only when button and instrument have
// the same index.
const int S_PRESS_BUTTON[DANCE_BUTTONS] = {1, 8, 4, 2};
// Indexed by position in the sequence, not by instrument. Showing and answering both read it, so a
// prompt sounds the same each time within a round.
int g_DanceSoundID[DANCE_PROMPTS] = {};

namespace
{
const char* const STAGE_FILE = "Actors/stage_game.bdae";
//! −90 degrees about the vertical axis, in 16-bit angle units.
const int STAGE_FACE = -16384;
const int HUD1_BANK = 4;
const int HINT_BANK = 0;

const int SOUND_LAUGH = 318;
const int SOUND_MULE = 315;
const int SOUND_BURP_1 = 313, SOUND_BURP_2 = 314;
const int SOUND_FART_1 = 316, SOUND_FART_2 = 317;

// Idle and pressed hint-bank frames of instruments 0 to 3.
const int BUTTON_IDLE_FRAME[DANCE_BUTTONS] = {32, 28, 30, 34};
const int BUTTON_PRESSED_FRAME[DANCE_BUTTONS] = {33, 29, 31, 35};

const int PROMPT_TAIL_FRAME = 71;
const int READY_FRAME = 118;
const int READY_MS = 600;
// Shorter than READY_MS, so the sign is gone about 100 ms before the player's window opens.
const int READY_SIGN_MS = 500;
const int AFTER_LAST_ANSWER_MS = 500;
const int RESULT_MS = 2000;
const int GAME_OVER_DELAY_MS = 3000;

// Strings and fonts of the state texts; every text is centred (alignment flag 1).
const int ALIGN_CENTRE = 1;
const int FONT_STATE = 11, FONT_RESULT = 10, FONT_WINDOW = 9;
const int STR_SHOW = 1093, STR_REPEAT = 1094, STR_WINDOW = 1092, STR_ROUND_OVER = 1091, STR_ROUND_OVER_DE = 1105;
const int STR_TOO_SLOW = 1041, STR_WRONG = 1096, STR_GOOD = 1098, STR_PERFECT = 1100;
const int STR_ENDED_FINAL = 1150, STR_ENDED = 1041;
const int LANGUAGE_GERMAN = 2;
} // namespace

CMiniGame_Dancing::CMiniGame_Dancing() = default;

// The embedded stage and hero take their nodes out of the scene before the base drops the camera.
CMiniGame_Dancing::~CMiniGame_Dancing() = default;

int CMiniGame_Dancing::GetMoudleByInstrmentID(INSTRUMENT_TYPE instrument, bool pressed)
{
    // The range check comes before the table lookups, as the value is often a plain int cast to
    // the enum.
    if (instrument < 0 || instrument >= DANCE_BUTTONS)
        return -1;
    return pressed ? BUTTON_PRESSED_FRAME[instrument] : BUTTON_IDLE_FRAME[instrument];
}

int CMiniGame_Dancing::PromptCount() const
{
    // The clamp keeps the table index valid whatever the level holds.
    return g_InstrumentNum[std::clamp(m_nDanceLevel, 0, DANCE_LEVELS - 1)];
}

int CMiniGame_Dancing::Cadence() const
{
    // Even levels take 800 ms, odd ones 500.
    return g_Cadence[std::clamp(m_nDanceLevel, 0, DANCE_LEVELS - 1) % 2];
}

int CMiniGame_Dancing::RepeatWindow() const
{
    // Level 0 gives (4 + 3) * 800 = 5600 ms; level 5 gives (6 + 3) * 500 = 4500 ms.
    return (PromptCount() + 3) * Cadence();
}

int CMiniGame_Dancing::PerfectLimit() const
{
    // The multiplication has to come before the division, since 2 / 3 alone is 0 in integers.
    // Level 0 gives 5600 * 2 / 3 = 3733 ms, level 5 gives 3000.
    return (PromptCount() + 3) * Cadence() * 2 / 3;
}

void CMiniGame_Dancing::Initialize()
{
    CRandom::GetRandom()->SetState(irr::os::Timer::getRealTime());
    m_Hero.Initialize();
    // A stage that fails to load is left unplaced and without animation; the game goes on without
    // it.
    if (m_Stage.LoadModel(STAGE_FILE, nullptr, true))
    {
        m_Stage.m_vPos = irr::core::vector3df(0.0f, 250.0f, 0.0f);
        m_Stage.m_nFace = STAGE_FACE;
        m_Stage.UpdateRotateAndPosition();
        m_Stage.SetCurrentAnimation(0, true);
    }
    SwitchOffSessionTimeLimit();
    const int left[DANCE_BUTTONS] = {70, 160, 250, 340};
    // Touch areas of 60 by 60, 90 apart. Render2D paints the buttons at 70 + 90 * i, 220, so a
    // change here must be repeated there.
    for (int i = 0; i < DANCE_BUTTONS; ++i)
        m_ButtonRect[i] = irr::core::rect<int>(left[i], 220, left[i] + 60, 280);
    SetupCamera(irr::core::vector3df(1000.0f, 500.0f, 0.0f), irr::core::vector3df(0.0f, 300.0f, 0.0f),
                irr::core::vector3df(0.0f, 1.0f, 0.0f));
    CMiniGame_Base::Initialize();
    InitMiniGameData();
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlayMusic(MUSIC_JINGLE, false);
}

void CMiniGame_Dancing::InitMiniGameData()
{
    // These stay null without a game. PaintFrame ignores a null bank and Render2D checks the
    // string manager before using it.
    m_pHud1Sprite = m_pGame ? m_pGame->GetSprite(HUD1_BANK) : nullptr;
    m_pHintSprite = m_pGame ? m_pGame->GetSprite(HINT_BANK) : nullptr;
    m_pStringMgr = m_pGame ? m_pGame->GetStringManager() : nullptr;
    for (SDancePrompt& prompt : m_Prompt)
        prompt = SDancePrompt();
    for (int i = 0; i < DANCE_BUTTONS; ++i)
    {
        m_pButtonTouch[i] = nullptr;
        m_bButtonPressed[i] = false;
    }
    m_nDanceLevel = 0;
    m_nTotalScore = 0;
    m_nTimeLeft = START_TIME_MS;
    // The waiting state holds until IsPlayStarted, and no play time is taken off meanwhile.
    EnterState(DANCING_STATE_WAIT);
}

void CMiniGame_Dancing::PlayPrompt(int soundId)
{
    if (m_pGame && m_pGame->GetVazManager())
        m_pGame->GetVazManager()->PlaySound(soundId, false);
    // The hero takes the sound's number as its state number, so the variant drawn for a prompt
    // also picks the dance.
    m_Hero.EnterState(soundId);
}

// With several buttons down in one frame the lowest index wins: 1 and 3 together count as 1.
// UpdateState judges by this and Render2D paints by it, so the button shown pressed is the one
// judged.
int CMiniGame_Dancing::FirstPressedButton() const
{
    for (int i = 0; i < DANCE_BUTTONS; ++i)
        if (m_bButtonPressed[i])
            return i;
    return -1;
}

// Switches the state and does its one-time entry work; UpdateState does the work of each frame.
// The result codes 1 and 2 must be set before entering the result state, because the entry decides
// by them whether the round earns points.
void CMiniGame_Dancing::EnterState(MINIGAME_DANCING_STATE state)
{
    m_nState = state;
    // Play times count from this zero, so the showing starts at 0 ms.
    m_fRoundClock = 0.0f;
    switch (state)
    {
    case DANCING_STATE_NEW_ROUND:
    {
        // A fresh seed every round, so that a round's sequence does not follow from the last one's.
        CRandom::GetRandom()->SetState(irr::os::Timer::getRealTime());
        // The first four records get each instrument once before they are shuffled, so every round
        // asks for all four buttons. The swaps move whole records; the times they carry along are
        // overwritten below.
        for (int i = 0; i < DANCE_BUTTONS; ++i)
            m_Prompt[i].m_nInstrument = i;
        // Each place swaps with itself or a later one: 0 with 0 to 3, 1 with 1 to 3, 2 with 2 or
        // 3. The last place needs no draw.
        std::swap(m_Prompt[0], m_Prompt[CRandom::Random(65535) % 4]);
        std::swap(m_Prompt[1], m_Prompt[1 + CRandom::Random(65535) % 3]);
        std::swap(m_Prompt[2], m_Prompt[2 + CRandom::Random(65535) % 2]);
        // The extras of the longer rounds are drawn apart from the shuffle, one between laugh and
        // mule, the other between burp and fart. Either one therefore repeats an instrument that
        // the first four already hold.
        m_Prompt[4].m_nInstrument = CRandom::Random(0, 1);
        m_Prompt[5].m_nInstrument = CRandom::Random(2, 3);
        // Sounds are fixed here for all six records, not just the ones this level plays. Drawing
        // the burp and fart variants once keeps the answer's sound equal to the one shown.
        for (int j = 0; j < DANCE_PROMPTS; ++j)
        {
            switch (m_Prompt[j].m_nInstrument)
            {
            case INSTRUMENT_LAUGH:
                g_DanceSoundID[j] = SOUND_LAUGH;
                break;
            case INSTRUMENT_MULE:
                g_DanceSoundID[j] = SOUND_MULE;
                break;
            case INSTRUMENT_BURP:
                g_DanceSoundID[j] = CRandom::Random(-1, 1) > 0 ? SOUND_BURP_1 : SOUND_BURP_2;
                break;
            default:
                g_DanceSoundID[j] = CRandom::Random(-1, 1) > 0 ? SOUND_FART_1 : SOUND_FART_2;
                break;
            }
        }
        const int n = PromptCount(), c = Cadence();
        for (int i = 0; i < n; ++i)
        {
            // A press time of 0 marks the prompt as unanswered for Render2D, so last round's times
            // must go.
            m_Prompt[i].m_fPressTime = 0.0f;
            // One prompt a beat: on level 0 they play at 0, 800, 1600 and 2400 ms.
            m_Prompt[i].m_fPlayTime = static_cast<float>(i * c);
        }
        m_nPromptIndex = 0;
        m_nResult = 0;
        // Straight on to showing: nothing of state 2's entry is wanted here.
        m_nState = DANCING_STATE_SHOW;
        break;
    }
    case DANCING_STATE_SHOW:
    case DANCING_STATE_READY:
        m_nStateTime = 0;
        break;
    case DANCING_STATE_REPEAT:
        // The index now starts over as the count of right answers; during the showing it counted
        // the prompts played.
        m_nPromptIndex = 0;
        m_nStateTime = 0;
        m_nAfterTime = 0;
        break;
    case DANCING_STATE_RESULT:
        // Too slow and wrong button come in already decided and earn nothing. Any other value
        // means the sequence was completed and is rated here.
        if (m_nResult != 1 && m_nResult != 2)
        {
            // Only the time of the last answer counts, not the pace of those before. On level 0 a
            // last answer at 3732 ms is perfect and brings 30 points, one at 3733 is good and
            // brings 20.
            const int last = static_cast<int>(m_Prompt[PromptCount() - 1].m_fPressTime);
            const bool perfect = last < PerfectLimit();
            const int points = perfect ? PERFECT_POINTS : GOOD_POINTS;
            m_nResult = perfect ? 6 : 4;
            m_nTotalScore += points;
            StartScoreAward(512, 384, points);
        }
        m_nStateTime = 0;
        break;
    case DANCING_STATE_TIME_UP:
    case DANCING_STATE_FINAL:
        m_nStateTime = 0;
        // The report takes a tenth of the total, rounded down: 260 points become 26.
        ReportResult(m_nDanceLevel, DANCE_LEVELS, m_nTotalScore / 10);
        if (m_nDanceLevel == DANCE_LEVELS - 1)
            CAchievementManager::GetInstance()->Complete(ACHIEVEMENT_DANCING_LAST_LEVEL);
        break;
    default:
        break;
    }
}

// Gathers the frame's presses first, then advances the round with them, then runs down the play
// clock. UpdateState relies on the press flags being those of this very frame.
void CMiniGame_Dancing::Update(float dt)
{
    m_Hero.Update(dt);
    // A flag lives for one frame only, so a button held down answers one prompt and not the next
    // ones too.
    for (bool& pressed : m_bButtonPressed)
        pressed = false;
    CMouseEventManager* touches = m_pGame ? m_pGame->GetMouseEventManager() : nullptr;
    if (touches)
        for (int i = 0; i < DANCE_BUTTONS; ++i)
        {
            const STouchEvent* press = touches->isRegionClicked(&m_ButtonRect[i]);
            // Touches outside the player's window set no flag and make no sound.
            if (press && m_nState == DANCING_STATE_REPEAT)
            {
                m_bButtonPressed[i] = true;
                m_pButtonTouch[i] = press->pTouch;
                // Whichever button it is, the press sounds like the prompt it answers.
                if (m_nPromptIndex < PromptCount())
                    PlayPrompt(g_DanceSoundID[m_nPromptIndex]);
            }
            if (m_bButtonPressed[i] && touches->isRegionUnClicked(&m_ButtonRect[i], m_pButtonTouch[i]))
            {
                m_bButtonPressed[i] = false;
                m_pButtonTouch[i] = nullptr;
            }
        }
    // The round advances before the clock is charged, so a time bonus granted in this frame can
    // still keep the game running.
    UpdateState(dt);
    // Waiting and the ready pause cost no time. The end states are left out too, so the result is
    // reported once and not on every later frame.
    if (m_nState == DANCING_STATE_SHOW || m_nState == DANCING_STATE_REPEAT || m_nState == DANCING_STATE_RESULT)
    {
        m_nTimeLeft -= static_cast<int>(dt);
        // Exactly 0 ms left still plays on; the game ends below that. Setting the clock back to 0
        // fixes what the display shows during the end delay.
        if (m_nTimeLeft < 0)
        {
            m_nTimeLeft = 0;
            EnterState(m_nDanceLevel > 4 ? DANCING_STATE_FINAL : DANCING_STATE_TIME_UP);
        }
    }
}

void CMiniGame_Dancing::UpdateState(float dt)
{
    const int n = PromptCount(), c = Cadence();
    switch (m_nState)
    {
    case DANCING_STATE_WAIT:
        m_fElapsed += dt;
        if (IsPlayStarted())
            EnterState(DANCING_STATE_NEW_ROUND);
        break;
    case DANCING_STATE_SHOW:
        m_fRoundClock += dt;
        // Plays one prompt a frame at most. After a long frame the overdue ones follow in the next
        // frames instead of sounding together.
        if (m_nPromptIndex < n && m_fRoundClock >= m_Prompt[m_nPromptIndex].m_fPlayTime)
        {
            PlayPrompt(g_DanceSoundID[m_nPromptIndex]);
            ++m_nPromptIndex;
        }
        // The showing lasts n + 1 beats. On level 0 that is 4000 ms, which leaves 1600 ms from the
        // start of the last prompt at 2400.
        if (m_nPromptIndex >= n && m_fRoundClock >= static_cast<float>((n + 1) * c))
            EnterState(DANCING_STATE_READY);
        break;
    case DANCING_STATE_READY:
        m_nStateTime += static_cast<int>(dt);
        if (m_nStateTime > READY_MS)
            EnterState(DANCING_STATE_REPEAT);
        break;
    case DANCING_STATE_REPEAT:
    {
        m_nStateTime += static_cast<int>(dt);
        // The window is checked before the press, so a press in the frame that closes it no longer
        // counts.
        if (m_nStateTime >= RepeatWindow())
        {
            m_nResult = 1;
            EnterState(DANCING_STATE_RESULT);
            break;
        }
        if (m_nPromptIndex >= n)
        {
            m_nAfterTime += static_cast<int>(dt);
            if (m_nAfterTime > AFTER_LAST_ANSWER_MS)
            {
                // A result of 0 leaves the rating to EnterState.
                m_nResult = 0;
                EnterState(DANCING_STATE_RESULT);
                break;
            }
        }
        const int button = FirstPressedButton();
        if (button < 0)
            break;
        // A press after the last prompt meets the two spare records, which hold instruments of their own.
        if (m_nPromptIndex >= DANCE_PROMPTS)
        {
            m_nResult = 2;
            EnterState(DANCING_STATE_RESULT);
            break;
        }
        SDancePrompt& prompt = m_Prompt[m_nPromptIndex];
        // Stored before the press is judged. The last right answer's time is what EnterState
        // rates, and Render2D lets the prompt rise from it.
        prompt.m_fPressTime = static_cast<float>(m_nStateTime);
        if (S_PRESS_BUTTON[button] == S_PRESS_BUTTON[prompt.m_nInstrument])
            ++m_nPromptIndex;
        else
        {
            m_nResult = 2;
            EnterState(DANCING_STATE_RESULT);
        }
        break;
    }
    case DANCING_STATE_RESULT:
        m_nStateTime += static_cast<int>(dt);
        if (m_nStateTime >= RESULT_MS)
        {
            // The level is the number of targets the total has reached, worked out anew after each
            // round: 190 points pass 50, 100 and 180 but not 260, which gives level 3.
            int level = 0;
            while (level < DANCE_LEVELS && m_nTotalScore >= g_LevelScore[level])
                ++level;
            // Past the last target the level stays.
            if (level == DANCE_LEVELS)
                level = m_nDanceLevel;
            // A story run changes level as well, but gets neither extra time nor a banner.
            if (level != m_nDanceLevel && !IsStoryRun())
            {
                // Indexed by the level being entered: reaching level 3 adds 20000 ms and is
                // announced as 20 seconds.
                m_nTimeLeft += g_AwardTime[level];
                StartTimeAward(30, 270, g_AwardTime[level] / 1000);
                StartLevelUpBanner();
            }
            // Must be set before the new round is entered, which takes its prompt count and beat
            // from it.
            m_nDanceLevel = level;
            EnterState(DANCING_STATE_NEW_ROUND);
        }
        break;
    case DANCING_STATE_TIME_UP:
    case DANCING_STATE_FINAL:
        // Nothing else happens at the end; this only counts towards the delay that IsGameOver
        // waits for.
        m_nStateTime += static_cast<int>(dt);
        break;
    default:
        break;
    }
}

bool CMiniGame_Dancing::IsGameOver()
{
    return (m_nState == DANCING_STATE_TIME_UP || m_nState == DANCING_STATE_FINAL) && m_nStateTime > GAME_OVER_DELAY_MS;
}

void CMiniGame_Dancing::Render2D()
{
    const int pressed = FirstPressedButton();
    for (int i = 0; i < DANCE_BUTTONS; ++i)
        CMiniGame_Hud::PaintFrame(m_pHintSprite, GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(i), i == pressed),
                                  70 + 90 * i, 220);

    const int n = PromptCount();
    if (m_nState == DANCING_STATE_SHOW || m_nState == DANCING_STATE_REPEAT)
        for (int j = 0; j <= m_nPromptIndex && j < n; ++j)
        {
            const SDancePrompt& prompt = m_Prompt[j];
            float u = 0.0f;
            // u is the time in ms since the prompt was shown or, in the player's window, since it
            // was answered.
            if (m_nState == DANCING_STATE_SHOW)
                u = m_fRoundClock - prompt.m_fPlayTime;
            else if (prompt.m_fPressTime > 0.0f)
                u = static_cast<float>(m_nStateTime) - prompt.m_fPressTime;
            // The loop includes the prompt still to come, whose u is zero or negative; it is left
            // out here.
            if (!(u > 0.0f))
                continue;
            const int instrument = prompt.m_nInstrument;
            // Picture and tail rise 10 units every 100 ms above the instrument's button: 800 ms
            // after its start the tail is at 200 and the picture at 140.
            CMiniGame_Hud::PaintFrame(m_pHud1Sprite, PROMPT_TAIL_FRAME, 90 + 90 * instrument,
                                      static_cast<int>(280.0f - u / 10.0f));
            CMiniGame_Hud::PaintFrame(m_pHintSprite,
                                      GetMoudleByInstrmentID(static_cast<INSTRUMENT_TYPE>(instrument), true),
                                      70 + 90 * instrument, static_cast<int>(220.0f - u / 10.0f));
        }

    if (m_nState == DANCING_STATE_READY && m_nStateTime < READY_SIGN_MS)
        CMiniGame_Hud::PaintFrame(m_pHud1Sprite, READY_FRAME, 190, 130);
    if (m_pStringMgr)
    {
        switch (m_nState)
        {
        case DANCING_STATE_SHOW:
            m_pStringMgr->DrawString(FONT_STATE, STR_SHOW, 240, 50, ALIGN_CENTRE);
            break;
        case DANCING_STATE_REPEAT:
        {
            m_pStringMgr->DrawString(FONT_STATE, STR_REPEAT, 240, 50, ALIGN_CENTRE);
            m_pStringMgr->DrawString(FONT_WINDOW, STR_WINDOW, 230, 100, ALIGN_CENTRE);
            wchar_t seconds[16];
            // Counts down without showing 0: a window of 5600 ms starts at 6 and still shows 1 in
            // its last millisecond.
            std::swprintf(seconds, 16, L"%d", (RepeatWindow() - m_nStateTime) / 1000 + 1);
            m_pStringMgr->DrawString(FONT_WINDOW, seconds, 270, 100, ALIGN_CENTRE);
            break;
        }
        case DANCING_STATE_RESULT:
            m_pStringMgr->DrawString(FONT_STATE,
                                     m_pStringMgr->GetLanguage() == LANGUAGE_GERMAN ? STR_ROUND_OVER_DE : STR_ROUND_OVER,
                                     240, 50, ALIGN_CENTRE);
            break;
        default:
            break;
        }
        // The verdict does not depend on the state. It stays until the next round clears
        // m_nResult, even if the clock runs out while it is shown.
        switch (m_nResult)
        {
        case 1:
            m_pStringMgr->DrawString(FONT_RESULT, STR_TOO_SLOW, 240, 140, ALIGN_CENTRE);
            break;
        case 2:
            m_pStringMgr->DrawString(FONT_RESULT, STR_WRONG, 240, 120, ALIGN_CENTRE);
            break;
        case 4:
            m_pStringMgr->DrawString(FONT_RESULT, STR_GOOD, 240, 120, ALIGN_CENTRE);
            break;
        case 6:
            m_pStringMgr->DrawString(FONT_RESULT, STR_PERFECT, 240, 120, ALIGN_CENTRE);
            break;
        default:
            break;
        }
    }

    CMiniGame_Hud::SInfo info;
    info.Level = m_nDanceLevel;
    info.Story = IsStoryRun();
    info.SecondsLeft = m_nTimeLeft / 1000;
    info.ScoreModule = 1;
    info.ScoreIconX = 400;
    info.ScoreIconY = 260;
    info.ScoreIconScale = 100;
    info.Score = m_nTotalScore;
    info.FinalLevel = m_nDanceLevel >= DANCE_LEVELS - 1;
    info.Target = info.FinalLevel ? 0 : g_LevelScore[std::clamp(m_nDanceLevel, 0, DANCE_LEVELS - 1)];
    info.EndMessage = m_nState == DANCING_STATE_FINAL ? STR_ENDED_FINAL
                                                      : (m_nState == DANCING_STATE_TIME_UP ? STR_ENDED : -1);
    info.EndAlign = 1;
    CMiniGame_Hud::Render2D(m_pGame, info);
}
