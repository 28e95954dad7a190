// The rodeo mini-game.
#include "game/minigame/CMiniGame_Cowboy.h"

#include "game/audio/CVazManager.h"
#include "game/common/CRandom.h"
#include "game/flow/CGame.h"
#include "game/minigame/CMiniGame_BonusEmitter.h"
#include "game/minigame/CMiniGame_Hud.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/StringManager.h"
#include "game/system/GameAllocator.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/core/quaternion.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
// Each level lasts 5 s longer than the one before and raises one factor, swing and speed in turn.
const CMiniGame_Cowboy::SLevel LEVELS[CMiniGame_Cowboy::LEVEL_COUNT] = {
    {30000.0f, 1.0f, 1.0f}, {35000.0f, 1.3f, 1.0f}, {40000.0f, 1.3f, 1.3f}, {45000.0f, 1.6f, 1.3f},
    {50000.0f, 1.6f, 1.6f}, {55000.0f, 2.0f, 1.6f}, {60000.0f, 2.0f, 2.0f},
};

// The display's sprite frames and strings.
const int BALANCE_BAR_FRAME = 25;
const int BALANCE_MARKER_FRAME = 27;
const int CLOCK_FRAME = 39;
const int LEVEL_STRING = 1090;
const int GAME_OVER_STRING = 1040;
// The balance bar: its left end and length; the seat's span from its negative end.
const int BAR_X = 377;
const int BAR_LENGTH = 320;
const float SEAT_SPAN = -189.0f;
// The digits' advance, and the digits drawn a little to the right to sit evenly.
const int DIGIT_ADVANCE = 14;
} // namespace

const CMiniGame_Cowboy::SLevel& CMiniGame_Cowboy::LevelInfo(int level)
{
    return LEVELS[level >= 0 && level < LEVEL_COUNT ? level : 0];
}

CMiniGame_Cowboy::~CMiniGame_Cowboy()
{
    // Done here because the header only forward-declares the class, and delete needs the full
    // type. Null, when Initialize never ran, is fine.
    delete m_pBonusEmitter;
    m_pBonusEmitter = nullptr;
    // The actors go with the members: the rider first, then the horse, then the stage; the base last.
}

void CMiniGame_Cowboy::Initialize()
{
    if (m_pGame)
    {
        m_pHintSprite = m_pGame->GetSprite(0);
        m_pHud1Sprite = m_pGame->GetSprite(4);
        m_pHud2Sprite = m_pGame->GetSprite(5);
    }
    // Seeded with the game's clock, which answers 0: every rodeo draws the same pushes.
    CRandom::GetRandom()->SetState(static_cast<irr::u32>(m_pGame ? m_pGame->GetCurrentMS() : 0));

    m_Hero.Initialize();
    m_Hero.m_pOwner = this;

    m_pBonusEmitter = GAME_NEW CMiniGame_BonusEmitter();
    m_pBonusEmitter->Initialize();

    m_HorseTop.LoadModel(HORSE_TOP_FILE);
    // As a child of the horse's upper part the rider inherits its rotation, so Update only has to
    // turn the horse.
    if (m_HorseTop.m_pNode && m_Hero.m_pNode)
        m_HorseTop.m_pNode->addChild(m_Hero.m_pNode);
    m_HorseBase.LoadModel(HORSE_BASE_FILE);
    LoadStage();

    SetupCamera(irr::core::vector3df(1000, 600, 0), irr::core::vector3df(0, 400, 0), irr::core::vector3df(0, 1, 0));
    // Comes after the horse, rider and stage are loaded, because the base optimises the scene as
    // it stands at that moment.
    CMiniGame_Base::Initialize();

    m_fAngle = 0.0f;
    // These values match what Swing works out at factors of 1: a step of 0.02 and a brake of 0.02
    // / 20 = 0.001. The first frames therefore rock like the later ones.
    m_fAngleSpeed = SWING_STEP;
    m_fAngleBrake = 0.001f;
    m_fSwing = m_fSpeed = 1.0f;
    m_nOverWait = 0;
    EnterLevel(0);
    if (CVazManager* sound = m_pGame ? m_pGame->GetVazManager() : nullptr)
        sound->PlayMusic(MUSIC, false);
    // Poses horse and rider before the first frame. No time passes, but the swing still advances
    // by one step, since it counts frames.
    Update(0.0f);
}

void CMiniGame_Cowboy::LoadStage()
{
    m_Stage.m_pNode = CMiniGame_Actor_Base::LoadStaticModel(STAGE_FILE);
    if (!m_Stage.m_pNode)
        return;
    if (irr::collada::CSceneNodeAnimator* animator = irr::collada::CColladaDatabase::constructAnimator(
            STAGE_FILE, &irr::collada::CColladaDatabase::DefaultFactory))
    {
        m_Stage.m_pNode->addAnimator(animator);
        // The node holds its own reference after addAnimator; this gives back the one from
        // constructAnimator.
        animator->drop();
    }
    const auto& animators = m_Stage.m_pNode->getAnimators();
    // Must be set before SetCurrentAnimation. A stage without animators leaves it null.
    m_Stage.m_pTimeline = animators.empty() ? nullptr : (*animators.begin())->getTimelineCtrl();
    m_Stage.SetCurrentAnimation(0, true);
    m_Stage.m_nFace = -16384; // a quarter turn back: the stage's front faces the camera
    m_Stage.UpdateRotateAndPosition();
}

// Leaves the angle, its speed and the brake alone, so the horse does not jump: the new factors
// reach the swing at the next middle crossing.
void CMiniGame_Cowboy::EnterLevel(int level)
{
    CMiniGame_Base::EnterLevel(level);
    const SLevel& info = LevelInfo(level);
    m_fLevelTime = info.Length;
    m_fSwingBase = info.Swing;
    m_fSpeedBase = info.Speed;
    m_fTimeLeft = m_fLevelTime;
    m_fSwing = m_fSwingBase;
    m_fSpeed = m_fSpeedBase;
    m_Hero.m_bHoldOn = 0;
}

void CMiniGame_Cowboy::Swing()
{
    // Counted per frame: the frame time does not enter the swing.
    const float before = m_fAngle;
    if (m_fAngle > 0.0f)
        m_fAngleSpeed -= m_fAngleBrake;
    else if (m_fAngle < 0.0f)
        m_fAngleSpeed += m_fAngleBrake;
    m_fAngle += m_fAngleSpeed;
    // At the middle the swing takes the factors in force: 0.2 x swing radians out, back after 40 / speed frames.
    const float step = SWING_STEP * m_fSwing * m_fSpeed;
    // Zero counts as the side just left, so the start at exactly 0 and a frame landing on 0 are
    // both picked up by the next frame. Setting the speed anew at each crossing keeps rounding
    // errors from building up.
    if (m_fAngle > 0.0f && before <= 0.0f)
        m_fAngleSpeed = step;
    else if (m_fAngle < 0.0f && before >= 0.0f)
        m_fAngleSpeed = -step;
    else
        return;
    m_fAngleBrake = step * m_fSpeed / 20.0f;
}

// The order matters: the swing moves first, so that the push, the horse's rotation and the rider's
// own update all use this frame's angle. The rider's state is looked at last, after its update may
// have changed it.
void CMiniGame_Cowboy::Update(float dt)
{
    Swing();
    // A range test: it relies on the order of the state values from HERO_STATE_RIDE to
    // HERO_STATE_DOWN.
    if (m_Hero.m_nState >= HERO_STATE_RIDE && m_Hero.m_nState <= HERO_STATE_DOWN)
    {
        const int push = CRandom::Random(6, 12);
        // The push grows with the tilt and the speed factor, and its sign follows the angle. A
        // push of 10 at 0.1 radians and speed 1 gives a lean of 1, which lowers the side position
        // by 1 in this frame.
        m_Hero.m_fLean = static_cast<float>(push) * m_fAngle * m_fSpeed;
        m_Hero.m_fSide -= m_Hero.m_fLean;
    }
    if (m_HorseTop.m_pNode)
    {
        irr::core::quaternion turn;
        turn.fromAngleAxis(m_fAngle, irr::core::vector3df(1, 0, 0));
        m_HorseTop.m_pNode->setRotation(turn);
    }
    m_Hero.m_fHorseAngle = m_fAngle;
    m_Hero.Update(dt);

    switch (m_Hero.m_nState)
    {
    case HERO_STATE_WAIT:
        if (IsPlayStarted())
            m_Hero.m_nState = HERO_STATE_RIDE;
        break;
    case HERO_STATE_LEVEL_UP:
        // The pause slides the rider back to the middle.
        m_Hero.m_fLean = 0.0f;
        // Ten units a frame whatever dt is, stopping at 0 without overshoot: 25 goes to 15, 5,
        // then 0.
        if (m_Hero.m_fSide > 0.0f)
            m_Hero.m_fSide = std::max(0.0f, m_Hero.m_fSide - 10.0f);
        else
            m_Hero.m_fSide = std::min(0.0f, m_Hero.m_fSide + 10.0f);
        UpdateLevel(dt);
        break;
    default:
        UpdateLevel(dt);
        break;
    }
    CMiniGame_Base::Update(dt);
}

// Runs the level's clock, or the level-up pause in its place. It stops for good once m_bOver is
// set, so the level that IsGameOver reports no longer changes.
void CMiniGame_Cowboy::UpdateLevel(float dt)
{
    if (m_Hero.m_nState == HERO_STATE_WAIT || m_bOver)
        return;
    if (m_Hero.m_nState == HERO_STATE_LEVEL_UP)
    {
        m_fPauseLeft -= dt;
        if (m_fPauseLeft <= 0.0f)
        {
            m_fPauseLeft = 0.0f;
            m_Hero.m_nState = HERO_STATE_RIDE;
        }
        return;
    }
    m_fTimeLeft -= dt;
    if (m_fTimeLeft <= 0.0f)
    {
        m_fTimeLeft = 0.0f;
        // In the story one level held to its end finishes the game; otherwise the next level
        // follows after the pause.
        if (IsStoryRun())
            SetGameOver();
        else
        {
            m_fPauseLeft = LEVEL_UP_PAUSE_MS;
            m_Hero.m_nState = HERO_STATE_LEVEL_UP;
            // Refills the clock, so the late-level test below finds a full level and returns. Past
            // the last row m_nLevel keeps counting while LevelInfo falls back to the first row.
            EnterLevel(m_nLevel + 1);
            StartLevelUpBanner();
        }
    }
    // Late in a level the swing grows; it takes effect at the next middle crossing.
    float factor = 1.0f;
    // The quarter is tested first because it also lies within the half. In the 30 s level the
    // factor is 1.2 below 15 s and 1.5 below 7.5 s.
    if (m_fTimeLeft < m_fLevelTime / 4.0f)
        factor = 1.5f;
    else if (m_fTimeLeft < m_fLevelTime / 2.0f)
        factor = 1.2f;
    else
        return;
    // Multiplied from the level's base values, not the current ones: this runs every frame and
    // would otherwise compound. Update's push also reads m_fSpeed and feels it from the next
    // frame, without waiting for a crossing.
    m_fSwing = factor * m_fSwingBase;
    m_fSpeed = factor * m_fSpeedBase;
    m_Hero.m_bHoldOn = 1;
}

void CMiniGame_Cowboy::SetGameOver()
{
    m_bOver = 1;
    m_nOverWait = OVER_DELAY;
}

// The delay counts calls, not time: after SetGameOver 40 polls answer false and the 41st reports
// and answers true. Later polls report the same level and score again, 30 points for level index
// 3.
bool CMiniGame_Cowboy::IsGameOver()
{
    if (!m_bOver)
        return false;
    if (m_nOverWait > 0)
    {
        --m_nOverWait;
        return false;
    }
    ReportResult(m_nLevel, LEVEL_COUNT, m_nLevel * 10);
    return true;
}

// Maps side positions from -82 to 107 onto the bar, larger values further left because SEAT_SPAN
// is negative. Side 0 gives 553, -82 gives 692, and 107 gives 372, which the clamp raises to the
// bar's left end at 377.
int CMiniGame_Cowboy::MarkerX(float side)
{
    const int x = static_cast<int>((side + 82.0f) * BAR_LENGTH / SEAT_SPAN + BAR_LENGTH + BAR_X - 5);
    return std::clamp(x, BAR_X, BAR_X + BAR_LENGTH);
}

void CMiniGame_Cowboy::Render2D()
{
    if (IsPlayStarted())
    {
        CMiniGame_Hud::PaintFrame(m_pHintSprite, BALANCE_BAR_FRAME, BAR_X, 304);
        CMiniGame_Hud::PaintFrame(m_pHintSprite, BALANCE_MARKER_FRAME, MarkerX(m_Hero.m_fSide), 313);
    }
    if (m_pStringMgr)
    {
        m_pStringMgr->DrawString(9, LEVEL_STRING, 370, 30, 0);
        wchar_t text[16];
        // The size is given in wide characters, as swprintf expects, not in bytes.
        std::swprintf(text, sizeof text / sizeof text[0], L"%d ", m_nLevel + 1);
        m_pStringMgr->DrawString(9, text, 430, 30, 0);
    }
    CMiniGame_Hud::PaintFrame(m_pHud2Sprite, CLOCK_FRAME, 24, 320, 100, 90);
    PaintNumber(static_cast<int>(m_fTimeLeft / 1000.0f), 12, 280, 0, true, false);
    if (m_bOver && m_nOverWait > 0 && m_pStringMgr)
        m_pStringMgr->DrawString(11, GAME_OVER_STRING, 180, 160, 0);
}

void CMiniGame_Cowboy::PaintOneNum(int digit, int x, int y)
{
    // Narrow digits sit a little right so that the fixed advance spaces them evenly.
    if (digit == 1)
        x += 4;
    else if (digit >= 5 && digit <= 7)
        x += 2;
    // The digit frames must follow each other from 0 to 9, and digit must lie in that range;
    // PaintNumber passes nothing else.
    CMiniGame_Hud::PaintFrame(m_pHud1Sprite, CMiniGame_Hud::DIGIT_FRAME + digit, x, y, CMiniGame_Hud::DIGIT_SCALE,
                              CMiniGame_Hud::DIGIT_SCALE);
}

int CMiniGame_Cowboy::PaintNumber(int value, int x, int y, int, bool clock, bool centred)
{
    char minutes[16], seconds[16];
    if (clock)
    {
        // Minutes wrap at 60. A value of 95 gives 1 and 35, and 65 gives 1 and 5, shown as 1:5.
        std::snprintf(minutes, sizeof minutes, "%d", value / 60 % 60);
        std::snprintf(seconds, sizeof seconds, "%d", value % 60);
    }
    else
    {
        std::snprintf(minutes, sizeof minutes, "%d", value);
        seconds[0] = '\0';
    }
    // Seven is half a digit's advance: 120 is 42 units wide and starts 21 to the left.
    if (centred)
        x -= 7 * static_cast<int>(std::strlen(minutes) + std::strlen(seconds));
    // Captures x by reference, so each call carries on where the last one stopped. A character
    // that is no digit, such as a minus sign, leaves a gap of one advance.
    auto paint = [&](const char* digits)
    {
        for (const char* c = digits; *c; ++c)
        {
            if (*c >= '0' && *c <= '9')
                PaintOneNum(*c - '0', x, y);
            x += DIGIT_ADVANCE;
        }
    };
    paint(minutes);
    if (!clock)
        return x;
    CMiniGame_Hud::PaintFrame(m_pHud1Sprite, CMiniGame_Hud::COLON_FRAME, x + 7, y + 4, CMiniGame_Hud::DIGIT_SCALE,
                              CMiniGame_Hud::DIGIT_SCALE);
    // The colon takes a full digit's advance, so 1:35 started at x = 12 returns 12 + 4 x 14 = 68.
    x += DIGIT_ADVANCE;
    paint(seconds);
    return x;
}
