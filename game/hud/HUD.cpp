// The HUD's data, construction, per-frame update, setters, hint boxes, toasts and the troll game.
#include "game/hud/HUD.h"

#include "game/audio/CVazManager.h"
#include "game/audio/VazSoundManager.h"
#include "game/flow/CBlackScreen.h"
#include "game/flow/CCinematicManager.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hero/CActor_Hero.h"
#include "game/hud/CPointTracerManager.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObject_Application.h"
#include "game/props/CActor_QTEReactor.h"
#include "game/props/tables/PropTables.h"
#include "game/sprite/ASpriteAnim2.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/sprite/StringManager.h"
#include "game/system/CDevice.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>

// Keeps the state behind the HUD's displays. Init has to run first: it looks up the game's
// managers and sprite banks and creates the animations that the setters restart. The setters raise
// a flag and rewind its counters, and Update, which does nothing without a hero, steps the balance
// meter, coin sparkle, music panel, bonus, button prompts and troll game. Hints and toasts go
// through SetTextOutActive, which sorts them by type number. A quick-time button runs apart from
// Update: StartInteractionButton builds its strokes and DrawInteractionButton both draws and
// advances them.
const int SPRITE_HUD_HEART_X[10] = {80, 100, 120, 140, 160, 0, 0, 0, 0, 0};
const int SPRITE_HUD_HEART_Y[10] = {38, 30, 38, 27, 38, 0, 0, 0, 0, 0};

namespace
{
constexpr int HERO_TYPE_MULE = 116;
constexpr int HERO_TYPE_CART = 174;
constexpr int HINT_PACK_BASE = 0x1000;
constexpr int BONUS_SHOW_FRAMES = 69;
// A score of exactly 150 wins, because the loss test is a plain less-than.
constexpr int TROLL_WIN_SCORE = 150;
// The number is cast to the engine's material enumeration, so it has to follow any change in that
// enumeration's order.
constexpr int MATERIAL_ADDITIVE = 13;

//! Pack-4 string numbers of hint types 0 to 44; -1 where a type has no text.
const int HINT_STRING[HINT_COUNT] = {
    -1, -1, -1, -1, -1, -1, 30, 42, 24, 43, 44, 45, 37, 38, 39, 46, 47, 48, 51, 52, 53, 44, 59,
    60, 53, 61, 24, 13, 25, 19, 23, 21, 15, 22, 22, 23, 33, 35, 62, 54, -1, 34, 40, 17, 32,
};

//! The cursor frame list: the needle flies in shrinking and brightening, then blinks.
const _frameInfo CURSOR_FRAMES[10] = {
    {22, 227, 144, 500, 500, 100, 2, 0, 0}, {22, 227, 94, 300, 300, 128, 2, 0, 0},
    {22, 227, 64, 200, 200, 172, 1, 0, 0},  {22, 227, 54, 150, 150, 225, 1, 0, 0},
    {22, 227, 44, 100, 100, 255, 1, 0, 0},  {22, 227, 44, 100, 100, 255, 1, 0, 0},
    {23, 227, 44, 100, 100, 255, 1, 0, 0},  {22, 227, 44, 100, 100, 255, 1, 0, 0},
    {23, 227, 44, 100, 100, 255, 1, 0, 0},  {22, 227, 44, 100, 100, 255, 1, 0, 0},
};

irr::core::rect<int> Rect(int l, int t, int r, int b)
{
    return irr::core::rect<int>(l, t, r, b);
}
} // namespace

HUD::HUD()
{
    // The regions overlap, so a hit in one does not rule out another: the debug taps' area holds
    // the whole pause region, and neighbours in the music row share their border columns. The
    // order in which they are tested therefore matters.
    m_rcRegion[REGION_PAUSE] = Rect(0, 0, 49, 49);
    m_rcRegion[REGION_MUSIC] = Rect(1, 55, 46, 100);
    m_rcRegion[REGION_PREVIOUS] = Rect(52, 55, 92, 108);
    m_rcRegion[REGION_PLAY] = Rect(92, 55, 128, 110);
    m_rcRegion[REGION_NEXT] = Rect(127, 53, 164, 108);
    m_rcRegion[REGION_LIST] = Rect(163, 55, 214, 109);
    m_rcRegion[REGION_DEBUG_KEY] = Rect(150, 0, 330, 70);
    m_rcRegion[REGION_RUN_TOGGLE] = Rect(0, 0, 0, 0);
    m_rcRegion[REGION_DEBUG_TAPS] = Rect(0, 0, 100, 70);
    m_rcRegion[REGION_HINT_CLOSE] = Rect(300, 0, 480, 130);
    // The pivot is set once; Update later changes only the angle of this draw record.
    m_CursorDraw.pivotX = 0.5f;
    m_CursorDraw.pivotY = 0.8494624f;
}

HUD::~HUD()
{
    // The HUD owns the tracer manager, the sprite instances and the cursor animation. The sprite
    // banks were fetched from the game and are not deleted here.
    delete m_pTracerManager;
    ASpriteInstance* instances[] = {m_pCoinSparkle,  m_pPanelSlide,      m_pButton3Prompt, m_pButton1Prompt,
                                    m_pBalanceRight, m_pBalanceLeft,     m_pExtraLife,     m_pHintBox,
                                    m_pAchieveBox,   m_pInteractionGuide};
    for (ASpriteInstance* instance : instances)
        delete instance;
    for (ASpriteInstance* heart : m_pHearts)
        delete heart;
    delete m_pCursorAnim;
}

// May run again: managers already found are kept, while the banks are fetched anew and every
// instance is replaced. It must not run while a quick-time button is up, because the tracer
// manager keeps a pointer to the guide instance that is replaced here.
void HUD::Init()
{
    if (!m_pGame)
        m_pGame = CGame::GetGame();
    CGame* game = m_pGame;
    if (game)
    {
        if (!m_pGamePlay)
            m_pGamePlay = dynamic_cast<CGamePlay*>(game->GetSession(GAMESTATE_GAMEPLAY));
        if (!m_pAIManager)
            m_pAIManager = game->GetAIManager();
        if (!m_pStringManager)
            m_pStringManager = game->GetStringManager();
        if (!m_pBlackScreen)
            m_pBlackScreen = game->GetBlackScreen();
        m_pHintSprite = game->GetSprite(BANK_HINT);
        m_pMenuSprite = game->GetSprite(BANK_MENU);
        m_pQTESprite = game->GetSprite(BANK_QTE);
        m_pHUD1Sprite = game->GetSprite(BANK_HUD1);
        m_pHUD2Sprite = game->GetSprite(BANK_HUD2);
        m_pAchievementSprite = game->GetSprite(BANK_ACHIEVEMENT);
    }
    // The order counts: the actors and game object managers come from the AI manager, and the game
    // pad from the gameplay session, so both have to be looked up before.
    if (m_pAIManager)
    {
        if (!m_pActorsManager)
            m_pActorsManager = m_pAIManager->GetActorsManager();
        if (!m_pGameObjectManager)
            m_pGameObjectManager = m_pAIManager->GetGameObjectManager();
    }
    if (!m_pGamePad && m_pGamePlay)
        m_pGamePad = m_pGamePlay->GetGamePad();
    if (m_pQTESprite)
        m_pQTESprite->NearestImage();

    // Takes the slot by reference, so the old instance is freed and the member points at the new
    // one; an empty slot is fine, since deleting null does nothing.
    auto make = [](ASpriteInstance*& slot, ASprite* bank)
    {
        delete slot;
        slot = new ASpriteInstance(bank);
    };
    make(m_pCoinSparkle, m_pHUD1Sprite);
    make(m_pPanelSlide, m_pHUD1Sprite);
    make(m_pButton3Prompt, m_pHUD1Sprite);
    make(m_pButton1Prompt, m_pHUD1Sprite);
    make(m_pBalanceRight, m_pHintSprite);
    make(m_pBalanceLeft, m_pHintSprite);
    make(m_pExtraLife, m_pHUD1Sprite);
    make(m_pHintBox, m_pMenuSprite);
    make(m_pAchieveBox, m_pMenuSprite);
    make(m_pInteractionGuide, m_pQTESprite);
    for (int i = 0; i < 10; ++i)
    {
        make(m_pHearts[i], m_pHUD1Sprite);
        m_pHearts[i]->SetPosition(SPRITE_HUD_HEART_X[i], SPRITE_HUD_HEART_Y[i]);
    }
    // The coin sparkle is only prepared here. Update steps it once m_bCoinGain is set and rewinds
    // it with the same animation and position, so the two calls have to stay alike.
    m_pCoinSparkle->StartAnim(m_pHUD1Sprite, 5, 385, 58, 0);
    // Animation 22 is the opening slide and 23 the closing one; a fresh panel is closed, so 22 is
    // made ready.
    m_pPanelSlide->StartAnim(m_pHUD1Sprite, 22, 0, 88, 0);
    m_pButton3Prompt->StartAnim(m_pHUD1Sprite, 19, 417, 185, 0);
    m_pButton1Prompt->StartAnim(m_pHUD1Sprite, 20, 350, 310, 0);
    m_pBalanceRight->StartAnim(m_pHintSprite, 7, 158, 100, ASpriteInstance::LOOP_FOREVER);
    m_pBalanceLeft->StartAnim(m_pHintSprite, 6, 158, 100, ASpriteInstance::LOOP_FOREVER);
    m_pExtraLife->StartAnim(m_pHUD1Sprite, 25, 385, 58, 0);
    m_pHintBox->StartAnim(m_pMenuSprite, 5, 124, 340, 0);
    m_pAchieveBox->StartAnim(m_pMenuSprite, 6, 124, 300, 0);

    delete m_pCursorAnim;
    m_pCursorAnim = new ASpriteAnim2(m_pHintSprite);
    for (const _frameInfo& entry : CURSOR_FRAMES)
        m_pCursorAnim->AddFrame(entry);

    if (m_pStringManager)
        m_pStringManager->LoadFont(1);
    // Devices whose firmware's major version is above 2 can drive their music player from the HUD.
    if (game && game->GetDevice())
    {
        const char* firmware = game->GetDevice()->GetFirmware();
        // A null string or one that does not start with a digit counts as version 0. "3.1" gives 3
        // and turns the controls on, "2.2" gives 2 and leaves the flag as it was.
        const int major = (firmware && firmware[0] >= '0' && firmware[0] <= '9') ? firmware[0] - '0' : 0;
        if (major > 2)
            game->m_bMusicControls = true;
    }
}

// --- World access -------------------------------------------------------------------------------------------------

CActor_Hero* HUD::GetHero() const
{
    return m_pActorsManager ? m_pActorsManager->GetHero() : nullptr;
}

bool HUD::IsCinematicRun() const
{
    return m_pAIManager && m_pAIManager->GetCinematicManager() && m_pAIManager->GetCinematicManager()->IsCinematicRun();
}

int HUD::GetFrameMode() const
{
    return m_pAIManager ? m_pAIManager->GetAIFPSMode() : AI_FPS_MODE_30HZ;
}

// The gameplay session's own frame time comes first, the game's fixed period is the fallback.
// UpdateTrollGame divides the sum by 1000 to get its gauge steps.
float HUD::GetFrameTime() const
{
    if (m_pGamePlay)
        return m_pGamePlay->m_fFrameTime;
    return m_pGame ? static_cast<float>(m_pGame->GetFramePeriod()) : 0.f;
}

int HUD::GetCoins() const
{
    return m_pGame ? m_pGame->GetSettingInt(SETTING_COINS) : 0;
}

int HUD::GetLives() const
{
    return m_pGame ? m_pGame->GetSettingInt(SETTING_LIVES) : 0;
}

bool HUD::HasMusicControls() const
{
    return m_pGame && m_pGame->m_bMusicControls;
}

bool HUD::IsMuleHero(const CActor_Hero* hero) const
{
    return hero && hero->m_nType == HERO_TYPE_MULE;
}

bool HUD::IsCartHero(const CActor_Hero* hero) const
{
    return hero && hero->m_nType == HERO_TYPE_CART;
}

bool HUD::BalanceDisplayOn(const CActor_Hero* hero) const
{
    return hero && hero->m_bBalanceMet && hero->m_nState == HERO_STATE_BALANCE;
}

// Adds up the gifts of all stages that belong to the current stage's level: two such stages with 3
// and 4 gifts give 7. A stage without a record adds nothing, and a stage number out of range or
// without a level gives 0. CheckGiftEat compares this sum with the number required.
int HUD::GetLevelGifts() const
{
    if (!m_pGame || !m_pGameObjectManager)
        return 0;
    const int stage = m_pGameObjectManager->GetCurrentStageID();
    if (stage < 0 || stage >= CGameObjectManager::STAGE_COUNT)
        return 0;
    const int level = CGame::GetLevelIDFromStageID(stage);
    if (level < 0)
        return 0;
    // The gifts taken on the level's stages as their records hold them: a stage's load clears its own, a checkpoint
    // puts back the count it saved.
    int gifts = 0;
    for (int s = 0; s < CGameObjectManager::STAGE_COUNT; ++s)
        if (CGame::GetLevelIDFromStageID(s) == level)
            if (const int* taken = m_pGame->GetStageResult(s))
                gifts += taken[prop_tables::STAGE_RESULT_GIFTS];
    return gifts;
}

void HUD::PlaySound(int id)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySound(id);
}

void HUD::FadeOutMusic(float seconds)
{
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->FadeOutMusic(seconds);
}

// --- Frame --------------------------------------------------------------------------------------------------------

void HUD::Update()
{
    CActor_Hero* hero = GetHero();
    // Without a hero everything below stands still, the bonus counter and the troll game's clock
    // included.
    if (!hero)
        return;
    // The hero's state alone opens this block, since BalanceDisplayOn asks for the same state and
    // more.
    if (hero->m_nState == HERO_STATE_BALANCE || BalanceDisplayOn(hero))
    {
        // The lean's size against its range, turned to the side the hero leans to.
        const int value = std::abs(hero->m_nLean);
        // A lean of 8192 is 45 degrees. A lean of 4096 gives 22.5, cut to 22, and -4096 gives -22.
        // There is no clamp, so a larger lean turns the needle further.
        int angle = static_cast<int>(static_cast<float>(value) / 8192.f * 45.f);
        if (hero->m_nLean < 0)
            angle = -angle;
        m_nCursorAngle = angle;
        m_CursorDraw.angle = angle;
        if (m_pBalanceRight)
            m_pBalanceRight->Update();
        if (m_pBalanceLeft)
            m_pBalanceLeft->Update();
        if (m_bCursorIntro && m_pCursorAnim)
        {
            m_pCursorAnim->Update();
            if (m_pCursorAnim->IsEnd())
                m_bCursorIntro = false;
        }
    }
    if (m_bCoinGain && m_pCoinSparkle)
    {
        m_pCoinSparkle->Update();
        if (m_pCoinSparkle->IsAnimOver())
        {
            // Rewound before the flag drops, so the next gain starts from the first frame.
            m_pCoinSparkle->StartAnim(m_pHUD1Sprite, 5, 385, 58, 0);
            m_bCoinGain = false;
        }
    }
    if (HasMusicControls() && (m_bPanelOpening || m_bPanelClosing) && m_pPanelSlide)
    {
        m_pPanelSlide->Update();
        if (m_pPanelSlide->IsAnimOver())
        {
            // The slide for the opposite direction is made ready as soon as one ends. After
            // opening, 23 waits for the closing; after closing, 22 waits again. Clearing both
            // direction flags stops the stepping until a new slide is asked for.
            m_pPanelSlide->StartAnim(m_pHUD1Sprite, m_bPanelOpening ? 23 : 22, 0, 88, 0);
            m_bPanelOpen = !m_bPanelOpen;
            m_bPanelOpening = m_bPanelClosing = false;
            VazSoundManager* music = m_pGame ? m_pGame->GetVazSoundManager() : nullptr;
            m_bUserMusic = music && music->Ipod_IsPlaying();
        }
    }
    // The count grows only while the bonus is shown. It stays for 69 updates and goes in the 70th.
    if (m_bBonusShown && ++m_nBonusFrames > BONUS_SHOW_FRAMES)
        m_bBonusShown = false;
    if (m_pButton3Prompt)
        m_pButton3Prompt->Update();
    if (m_pButton1Prompt)
        m_pButton1Prompt->Update();
    if (m_bTrollActive)
        UpdateTrollGame();
}

// Runs the troll game's clock and settles the game when it runs out. Pausing stops the clock. Too
// low a score starts the game again through SetTrollGameActive with the same script; otherwise the
// script is executed.
void HUD::UpdateTrollGame()
{
    if (m_pGamePlay && m_pGamePlay->IsPaused())
        return;
    // Time adds up even before m_bTrollRunning is set, so whoever sets that flag must also zero
    // the time to give the player the full span.
    m_fTrollTime += GetFrameTime();
    // The gauge shows 99 in the first second and 0 in the hundredth; at 100000 it becomes -1,
    // which ends the game. Until the game runs it keeps the 100 from SetTrollGameActive and cannot
    // end.
    if (m_bTrollRunning)
        m_nTrollGauge = 99 - static_cast<int>(m_fTrollTime / 1000.f);
    if (m_nTrollGauge >= 0)
        return;
    // Brings the -1 back to 0 so that a won game leaves a valid gauge behind.
    m_nTrollGauge = 0;
    if (m_pGamePlay)
        m_pGamePlay->m_bTrollHint = false;
    if (m_nTrollScore < TROLL_WIN_SCORE)
    {
        // Lost: the game starts over with a toast.
        SetTrollGameActive(m_nTrollScript);
        SetTextOutActive(false, HINT_TROLL_RETRY, -1, -1, 0);
        return;
    }
    // Cleared before the script runs, so that a script which starts the game anew does not have
    // its flag wiped afterwards.
    m_bTrollActive = false;
    if (m_pGameObjectManager && m_pGameObjectManager->GetApplication())
        m_pGameObjectManager->GetApplication()->METHOD_EXECUTESCRIPT(m_nTrollScript);
    if (CActor_Hero* hero = GetHero())
        if (hero->m_pDizzyNode)
            hero->m_pDizzyNode->setVisible(false);
}

// --- Setters ------------------------------------------------------------------------------------------------------

void HUD::SetBonusActive(bool on)
{
    // Switching on a bonus that is already shown restarts its full display time.
    m_bBonusShown = on;
    m_nBonusFrames = 0;
}

void HUD::SetBonusGiftActive(bool on)
{
    m_bGiftShown = on;
    m_nGiftFrames = 0;
}

void HUD::SetLetterActive(bool on)
{
    m_bLetterShown = on;
    m_nLetterFrames = 0;
}

// Starts a counter from 0 towards the target and shows it through the game object manager's flag.
// A target of 0 still shows the counter. The value -1 is the regular way to hide it; other
// negative values do the same but leave a log line.
void HUD::SetScaleCountActive(int target)
{
    m_nScaleCurrent = 0;
    if (target < 0)
    {
        if (target != -1)
            irr::os::Printer::log("HUD: negative counter target taken as none", irr::ELL_WARNING);
        m_nScaleTarget = 0;
        if (m_pGameObjectManager)
            m_pGameObjectManager->m_bCounterShown = 0;
        return;
    }
    m_nScaleTarget = target;
    m_nScaleFrames = 0;
    if (m_pGameObjectManager)
        m_pGameObjectManager->m_bCounterShown = 1;
}

// The script number is kept for the end of the game, where it is either executed or handed back
// here for another try.
void HUD::SetTrollGameActive(int script)
{
    m_bTrollActive = true;
    m_nTrollGauge = 100;
    m_nTrollScore = 0;
    m_nTrollScript = script;
    m_bTrollRunning = false;
    m_bReadyGoStarted = false;
    m_fTrollTime = 0.f;
}

void HUD::SetShowAchievementDialog(int stringId, int icon)
{
    // There is no queue: a second achievement replaces the one on show and opens the box from the
    // start.
    m_bAchieveShown = true;
    m_bAchieveOpening = true;
    m_bAchieveClosing = false;
    m_nAchieveString = stringId;
    m_nAchieveIcon = icon;
    m_nAchieveFrames = 0;
    if (m_pAchieveBox)
        m_pAchieveBox->StartAnim(m_pMenuSprite, 6, 124, 300, 0);
}

void HUD::PlayGetOrLostScore(int amount, bool gained)
{
    m_bScoreActive = true;
    m_nScoreAmount = amount;
    m_bScoreGained = gained;
    m_nScoreStep = 0;
}

// Starts a fade of kind 0 to 3; kinds 2 and 3 are the helix fades. The active flag is raised first
// and taken back on the paths that refuse the fade, so a refused call also ends a fade already
// running.
void HUD::SetBlackScreenActive(int duration, int kind)
{
    m_nFadeKind = kind;
    m_nFadeDuration = duration;
    // Real time keeps running when the engine's virtual timer is stopped, so the fade's start has
    // to be compared with real time too.
    m_nFadeStart = irr::os::Timer::getRealTime();
    m_bFadeActive = true;
    m_bFadeHelix = false;
    if (kind < 0 || kind > 3)
    {
        // A kind without a drawing would stay active for ever.
        irr::os::Printer::log("HUD: unknown fade kind ignored", irr::ELL_WARNING);
        m_bFadeActive = false;
        return;
    }
    // Kinds 0 and 1 need nothing more and stay active even with a duration of 0.
    if (kind < 2)
        return;
    if ((m_pGame && m_pGame->m_nStateKind == 1) || duration <= 0)
    {
        // The helix fades are cancelled by that state kind; one without a duration has nothing to show.
        m_bFadeActive = false;
        return;
    }
    // A helix fade lasts three times what the caller asked for: 500 becomes 1500.
    m_nFadeDuration = duration * 3;
    m_bFadeHelix = true;
    // The bank is fetched at the first helix fade and kept for later ones.
    if (!m_pHelixSprite && m_pGame)
        m_pHelixSprite = m_pGame->GetSprite(BANK_HELIX);
    if (m_pHelixSprite)
        m_pHelixSprite->SetMaterialType(static_cast<irr::video::E_MATERIAL_TYPE>(MATERIAL_ADDITIVE));
}

// Gives the text's id, or -1 for a type out of range or without text; the range tests have to come
// before the table is read. Type 6 gives 0x1000 + 30 = 0x101E, type 40 gives -1.
int HUD::GetHintStringId(int type)
{
    if (type < 0 || type >= HINT_COUNT || HINT_STRING[type] < 0)
        return -1;
    return HINT_PACK_BASE + HINT_STRING[type];
}

// Sorts a hint by its type. HINT_NONE takes down only the toast text, toast types restart the
// falling toast, box types fill and open the hint box, and the rest merely clear the box's string.
// The two values are stored for box types alone, and "boxed" matters for toasts alone.
void HUD::SetTextOutActive(bool boxed, int type, int value1, int value2, int duration)
{
    m_nHintDuration = duration;
    if (type == HINT_NONE)
    {
        m_bHintText = 0;
        return;
    }
    if (type >= HINT_FIRST_TOAST && type < HINT_COUNT)
    {
        m_nToastString = GetHintStringId(type);
        m_nHint = type;
        m_bHintText = 1;
        m_bToastBoxed = boxed;
        m_nToastElapsed = 0;
        m_fBlinkTime = 0.f;
        m_bBlinking = false;
        m_bFalling = true;
        // Start and current height are both put back to -100, so a new toast falls in from there
        // even while another is showing.
        m_fFallStart = -100.f;
        m_fToastY = -100.f;
        m_nToastScroll = 58;
        return;
    }
    if (type < HINT_FIRST_BOX || type > HINT_LAST_BOX)
    {
        if (type != 40)
            irr::os::Printer::log("HUD: hint type without text", irr::ELL_WARNING);
        m_nHintString = -1;
        return;
    }
    m_nHintString = GetHintStringId(type);
    m_nHintType = type;
    m_nHintValue1 = value1;
    m_nHintValue2 = value2;
    m_bHintAnimation = 1;
    m_bHintTextPhase = false;
    m_nHintFrames = 0;
    // The line count at this width picks the box size below, so it has to be taken after the
    // string is set.
    m_nHintLines = TextPage(4, m_nHintString, 0, 0, 160, 0, false);
    m_nHintScroll = 88;
    m_nHintScrollDir = -1;
    m_nHintStyle = (type <= 17 || type == HINT_FIRST_STYLE_21) ? 0 : 1;
    m_bHintBig = m_nHintLines > 3 && type != HINT_SMALL_ONLY;
    int anim;
    if (m_bHintBig)
        anim = m_nHintStyle == 0 ? 5 : 21;
    else
        anim = m_nHintStyle == 0 ? 23 : 25;
    if (m_pHintBox)
        m_pHintBox->StartAnim(m_pMenuSprite, anim, 124, 340, 0);
}

void HUD::StopRenderHintAnim()
{
    m_bHintAnimation = 0;
    if (m_pHintBox)
        m_pHintBox->StartAnim(m_pMenuSprite, 5, 124, 340, 0);
    m_nHintFrames = 0;
    // The follow-up comes last so that the resets above cannot undo what SetTextOutActive sets up.
    if (m_nHintType == HINT_FOLLOWED)
        SetTextOutActive(true, HINT_FOLLOW_UP, -1, -1, 0);
}

// Loads the scene a, b, c once the level's gifts are enough. The number required is the first
// value of the last box hint, so that hint has to be set before this call. With 5 required, 4
// gifts bring the message and 5 load the scene.
void HUD::CheckGiftEat(int a, int b, int c)
{
    if (GetLevelGifts() < m_nHintValue1)
    {
        SetTextOutActive(true, HINT_GIFTS_MISSING, m_nHintValue1, m_nHintValue2, 0);
        return;
    }
    if (m_pGameObjectManager && m_pGameObjectManager->GetApplication())
        m_pGameObjectManager->GetApplication()->METHOD_LOADSCENE(a, b, c);
}

void HUD::Reset()
{
    // Clears just the letters and the troll game; running hints, toasts and fades are left alone.
    m_bLetter[0] = m_bLetter[1] = m_bLetter[2] = false;
    m_bTrollActive = false;
    m_nTrollGauge = 0;
    m_nTrollScore = 0;
    m_bTrollRunning = false;
    if (m_pGamePlay)
        m_pGamePlay->m_bTrollHint = false;
}

// --- Interaction button -------------------------------------------------------------------------------------------

void HUD::StartInteractionButton(CActor_QTEReactor* reactor)
{
    // The reactor is only borrowed and must outlive its button, or be taken off by passing null.
    // Null leaves the old tracer manager in place, but DrawInteractionButton then does nothing.
    m_pInteractionActor = reactor;
    if (!reactor)
        return;
    delete m_pTracerManager;
    m_pTracerManager = new CPointTracerManager();
    // The type is not checked here: one outside 0 to 3 builds no strokes, so the first draw of a
    // pending reactor sets the result to 1.
    m_pTracerManager->Initialize(static_cast<POINT_TRACER_MANAGER_TYPE>(reactor->m_nTracerType),
                                 irr::core::vector2df(reactor->m_fButtonX, reactor->m_fButtonY), m_pQTESprite,
                                 m_pInteractionGuide);
}

// Call it once a frame: besides drawing, it reads the frame's touches and steps the guide, so a
// second call would run the animation too fast.
void HUD::DrawInteractionButton()
{
    CActor_QTEReactor* reactor = m_pInteractionActor;
    if (!reactor || !m_pTracerManager)
        return;
    if (reactor->m_bPending)
    {
        m_pTracerManager->RenderTracer();
        const int result = m_pTracerManager->UpdateTracerManager();
        if (result == CPointTracerManager::MANAGER_RUNNING)
            return;
        // The first code other than running decides. A failed stroke reports MANAGER_FAILED at
        // once and gives 1. A successful last stroke still reports running, and the next frame's
        // MANAGER_FINISHING gives 0. The result has to be stored before the reactor updates.
        reactor->m_nResult = result == CPointTracerManager::MANAGER_FINISHING ? 0 : 1;
        reactor->Update();
        return;
    }
    // Any other result on a reactor that is not pending draws nothing and keeps the button
    // assigned.
    if (reactor->m_nResult == 0 || reactor->m_nResult == 1)
    {
        // The final animation plays out before the button goes.
        m_pTracerManager->RenderTracer();
        if (m_pTracerManager->UpdateTracerManager() == CPointTracerManager::MANAGER_DONE)
            m_pInteractionActor = nullptr;
    }
}
