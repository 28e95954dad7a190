/*
 * Runs a round as three states that only move forward: waiting for the count-down, playing, ended.
 * While playing, Update moves the basket before the ball and turns any rise of the ball's score
 * into an award on screen. The ball decides when play ends; this class only notices it, hides the
 * ball and times the closing message. Render2D copies the ball's clock, level and score into the
 * shared display each time it draws.
 */
#include "game/minigame/CMiniGame_Basketball.h"

#include "game/audio/CVazManager.h"
#include "game/flow/CGame.h"
#include "game/minigame/CMiniGame_Hud.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sprite/ASprite.h"

#include "engine/scene/ISceneCollisionManager.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNode.h"

// Scores are running totals, not points per level: at 10 a basket, each row asks for five more
// baskets than the one before.
const SBasketballLevel g_LevelInfo[7] = {{50, 10000},  {100, 10000}, {150, 10000}, {200, 10000},
                                         {250, 10000}, {300, 10000}, {350, 10000}};

namespace
{
constexpr int BANK_QTE = 2;
const irr::core::vector3df STAGE_AT(50.0f, -20.0f, -50.0f);
constexpr int QUARTER_TURN = 65536 / 4;
const irr::core::vector3df COURT_CAMERA_AT(-1400.0f, 600.0f, 0.0f);
const irr::core::vector3df COURT_CAMERA_TARGET(0.0f, 200.0f, 0.0f);
constexpr int SCORE_ICON = 16, SCORE_ICON_X = 390, SCORE_ICON_Y = 260, SCORE_ICON_SCALE = 110;
//! The flick hint under the ball, faint and drawn a little taller.
constexpr int HINT_FRAME = 53, HINT_X = 85, HINT_Y = 331, HINT_ALPHA = 100, HINT_SCALE_Y = 130;
} // namespace

CMiniGame_Basketball::CMiniGame_Basketball() = default;

// The basket, the ball and the stage give their nodes back as members, then the base its camera.
CMiniGame_Basketball::~CMiniGame_Basketball() = default;

void CMiniGame_Basketball::Initialize()
{
    if (m_pGame)
    {
        m_pHintSprite = m_pGame->GetSprite(CMiniGame_Hud::BANK_HINT);
        m_pHud1Sprite = m_pGame->GetSprite(CMiniGame_Hud::BANK_HUD1);
        m_pQteSprite = m_pGame->GetSprite(BANK_QTE);
        if (m_pQteSprite)
            m_pQteSprite->NearestImage();
        m_pHud2Sprite = m_pGame->GetSprite(CMiniGame_Hud::BANK_HUD2);
    }
    SwitchOffSessionTimeLimit();

    m_Stage.m_vPos = STAGE_AT;
    m_Stage.m_nFace = QUARTER_TURN;
    // The node is used without a test, so LoadModel must answer true only when m_pNode is set.
    if (m_Stage.LoadModel(STAGE_FILE))
        if (irr::scene::ISceneNode* decal = m_Stage.m_pNode->getSceneNodeFromName("Plane02"))
            decal->setVisible(false);
    m_Stage.SetCurrentAnimation(0, true);
    m_Stage.UpdateRotateAndPosition();

    m_Basket.Initialize();
    m_Ball.Initialize();
    // The ball points at its sibling member. Members are destroyed in reverse order of
    // declaration, so the ball goes before the basket it points at.
    m_Ball.m_pBasket = &m_Basket;
    m_Ball.m_pMiniGame = this;

    SetupCamera(COURT_CAMERA_AT, COURT_CAMERA_TARGET, irr::core::vector3df(0.0f, 1.0f, 0.0f));
    CMiniGame_Base::Initialize();
    if (CVazManager* vaz = m_pGame ? m_pGame->GetVazManager() : nullptr)
        vaz->PlayMusic(MUSIC, true);
}

void CMiniGame_Basketball::Update(float dt)
{
    switch (m_nGameState)
    {
    case STATE_WAITING:
        // The base adds dt at the end of Update, so this sees the time up to the previous frame.
        // At 3190 ms a 20 ms frame still waits; the next one, at 3210, starts play, and basket and
        // ball first move in the frame after that.
        if (IsPlayStarted())
        {
            if (m_Ball.m_pShadow)
                m_Ball.m_pShadow->setVisible(true);
            m_Ball.EnterBallState(BASKETBALL_READY);
            m_nGameState = STATE_PLAYING;
        }
        break;
    case STATE_PLAYING:
        // Tested before the updates, so once the ball has ended neither it nor the basket moves
        // again.
        if (m_Ball.IsEnded())
        {
            m_nGameState = STATE_ENDED;
            m_fEndTime = 0.0f;
            if (m_Ball.m_pNode)
                m_Ball.m_pNode->setVisible(false);
            break;
        }
        m_Basket.Update(dt);
        m_Ball.Update(dt);
        // Awards the difference, so points gained since the last award come as one: 20 shown and
        // 30 scored gives an award of 10. Setting the shown score equal keeps the next frame from
        // awarding it again.
        if (m_Ball.m_nScore > m_Ball.m_nShownScore)
        {
            irr::scene::ISceneCollisionManager* screen =
                m_pSceneMgr ? m_pSceneMgr->getSceneCollisionManager() : nullptr;
            const irr::core::position2di at =
                screen ? screen->getScreenCoordinatesFrom3DPosition(m_Basket.m_vPos) : irr::core::position2di();
            StartScoreAward(at.X, at.Y, m_Ball.m_nScore - m_Ball.m_nShownScore);
            m_Ball.m_nShownScore = m_Ball.m_nScore;
        }
        break;
    case STATE_ENDED:
        m_fEndTime += dt;
        break;
    default:
        break;
    }
    CMiniGame_Base::Update(dt);
}

bool CMiniGame_Basketball::IsGameOver()
{
    // Stays true once reached: nothing leaves STATE_ENDED and m_fEndTime only grows.
    return m_nGameState == STATE_ENDED && m_fEndTime > END_DELAY_MS;
}

void CMiniGame_Basketball::Render2D()
{
    CMiniGame_Hud::SInfo info;
    info.Level = m_Ball.m_nLevel;
    info.Story = IsStoryRun();
    // Whole seconds, rounded down: 9999 ms shows as 9.
    info.SecondsLeft = m_Ball.m_nTimeLeft / 1000;
    info.ScoreModule = SCORE_ICON;
    info.ScoreIconX = SCORE_ICON_X;
    info.ScoreIconY = SCORE_ICON_Y;
    info.ScoreIconScale = SCORE_ICON_SCALE;
    info.Score = m_Ball.m_nScore;
    info.FinalLevel = m_Ball.m_nLevel > 5;
    // Level 6, the last, has no target and shows 0. The two tests keep the index within 0 to 5,
    // whatever level the ball holds.
    info.Target = info.FinalLevel ? 0 : g_LevelInfo[m_Ball.m_nLevel < 0 ? 0 : m_Ball.m_nLevel].nScore;
    if (m_nGameState == STATE_ENDED)
        info.EndMessage = m_Ball.m_nBallState == BASKETBALL_END_FINAL ? STRING_END_FINAL : STRING_END_EARLY;
    info.EndAlign = 1;
    CMiniGame_Hud::Render2D(m_pGame, info);
    CMiniGame_Hud::PaintFrame(m_pQteSprite, HINT_FRAME, HINT_X, HINT_Y, 100, HINT_SCALE_Y, HINT_ALPHA);
}

void CMiniGame_Basketball::RenderSFX()
{
    // The trail is no scene node of the scene: it is drawn here, over the scene the camera has just drawn.
    if (m_Ball.m_pTrail)
        m_Ball.m_pTrail->render(nullptr);
}
