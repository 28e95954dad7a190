// The effects that follow the hero: the weapon trails' slots and times, the dust of landings, runs and the third
// punch, the water wave, the roar burst, the key effect, the hurt hip's flame and the script's spray.
#include "game/hero/CActor_Hero.h"

#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IVideoDriver.h"
#include "engine/video/ITexture.h"
#include "game/flow/CGame.h"
#include "game/level/CAIManager.h"
#include "game/props/CActor_GiftCircle.h"
#include "game/sfx/CSFX_ButterflyParticle.h"
#include "game/bosses/projectiles/CActor_WeaponFlyApple.h"
#include "game/sfx/CSFX_FireTailParticle.h"
#include "game/sfx/CSfxFootSmokeParticle.h"
#include "game/sfx/CSfxJumpSmokeParticle.h"
#include "game/sfx/CSfxRoarEffect2.h"
#include "game/sfx/CSfxTrailSceneNode.h"
#include "game/sfx/CSpecialFXManager.h"
#include "game/sprite/ASpriteInstance.h"
#include "game/system/CIrrDevice.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
constexpr int GROUND_WATER = 3;
constexpr double kPi = 3.14159265358979323846;

CGame* GameOf(CGame* game)
{
    return game ? game : CGame::GetGame();
}
} // namespace

CSpecialFXManager* CActor_Hero::GetEffectsManager() const
{
    if (m_pAIManager && m_pAIManager->GetSpecialFXManager())
        return m_pAIManager->GetSpecialFXManager();
    CGame* game = GameOf(m_pGame);
    return game ? game->GetSpecialFXManager() : nullptr;
}

void CActor_Hero::ShowAttackFailMark()
{
    CSpecialFXManager* fx = GetEffectsManager();
    ASpriteInstance* mark = fx ? fx->Get2DSfx(SFX_2DTYPE_ATTACK_FAIL) : nullptr;
    if (!mark)
        return;
    // Restarted from its first frame; the manager draws a playing instance at its 3D position.
    mark->m_vPosition3D = m_vPos + vector3df(0.0f, 100.0f, 0.0f);
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CActor_Hero::InitGiftEffect()
{
    CGame* game = GameOf(m_pGame);
    if (!m_pRoarEffect)
    {
        m_pRoarEffect = new CSfxRoarEffect2();
        m_pRoarEffect->Load();
    }
    if (!m_pGiftCircle)
    {
        m_pGiftCircle = new CActor_GiftCircle();
        m_pGiftCircle->m_pAIManager = m_pAIManager;
    }
    if (!m_pFireTail)
    {
        m_pFireTail = new CSFX_FireTailParticle();
        m_pFireTail->m_pGame = game;
        m_pFireTail->Load();
    }
    // The flying hero's sparkle is played once far away and follows the hero while it flies.
    if (m_nType == 157 && !m_pButterfly)
    {
        m_pButterfly = new CSFX_ButterflyParticle();
        m_pButterfly->m_pGame = game;
        m_pButterfly->m_nType = 2;
        m_pButterfly->Load();
        m_pButterfly->Play(m_vPos + vector3df(-1000000.0f, -100000.0f, -100000.0f), vector3df(0.0f, 0.0f, 0.0f), false);
    }
}

namespace
{
template <class T> void UnloadAndDelete(T*& effect)
{
    if (effect)
        effect->Unload();
    delete effect;
    effect = nullptr;
}
} // namespace

void CActor_Hero::MakeFlyApples()
{
    for (CActor_WeaponFlyApple*& apple : m_pFlyApple)
    {
        if (apple)
            continue;
        apple = new CActor_WeaponFlyApple();
        apple->m_pBackGround = m_pBackGround;
        apple->m_pAIManager = m_pAIManager;
        apple->m_bActive = m_bActive;
        apple->m_nType = m_nType;
        apple->m_vPos = m_vPos;
        apple->Initialize();
    }
    m_nAppleIndex = 0;
}

void CActor_Hero::ReleaseFlyApples()
{
    // Each slot is cleared before its apple goes: the apple's destructor asks the hero to forget it.
    for (CActor_WeaponFlyApple*& slot : m_pFlyApple)
    {
        CActor_WeaponFlyApple* apple = slot;
        slot = nullptr;
        delete apple;
    }
}

void CActor_Hero::StartGiftCircleEffect(int kind)
{
    m_nGiftCircleEffect = kind;
    if (!m_pGiftCircle)
        return;
    m_pGiftCircle->StartEffect(kind);
    // Placed at the hero first, so that it turns to the camera from where it shows.
    UpdateGiftCircle();
    m_pGiftCircle->SetRotate();
}

void CActor_Hero::ReleaseEffects()
{
    if (m_pGiftCircle)
    {
        // Made by the hero, not placed in the level: its going away concerns no one else.
        m_pGiftCircle->m_pAIManager = nullptr;
        m_pGiftCircle->m_pLevelObject = nullptr;
        delete m_pGiftCircle;
        m_pGiftCircle = nullptr;
    }
    delete m_pRoarEffect;
    m_pRoarEffect = nullptr;
    UnloadAndDelete(m_pFireTail);
    UnloadAndDelete(m_pButterfly);
}

// --- trails ------------------------------------------------------------------------------------------------------

int CActor_Hero::StartTrailEffect(int which)
{
    // A ribbon still held here (its id cleared by the punch's hand-over) fades rather than hang in the air.
    if (m_pTrail[which])
        m_pTrail[which]->m_bFading = true;
    CSpecialFXManager* fx = GetEffectsManager();
    CSfxTrailSceneNode* node = fx ? fx->GetTrailNode() : nullptr;
    m_pTrail[which] = node;
    if (!node)
        return -1;
    irr::video::IVideoDriver* driver = CIrrDevice::GetVideoDriver();
    // The material holds one reference to the texture; the former one is dropped by setTexture.
    node->getMaterial(0)->setTexture(0, driver ? driver->getTexture("sfx/yellow_trace.tga") : nullptr);
    node->Start(STrailStartParam::GetHeroHitTrailParam());
    return which;
}

void CActor_Hero::EndTrailEffect(int which)
{
    if (m_pTrail[which])
        m_pTrail[which]->m_bFading = true;
    m_pTrail[which] = nullptr;
}

void CActor_Hero::RemoveTrailEffectSoever()
{
    for (int i = 0; i < 2; ++i)
        if (m_nTrailEffect[i] >= 0 || m_pTrail[i])
        {
            EndTrailEffect(i);
            m_nTrailEffect[i] = -1;
        }
    for (int& s : m_nTrailSlot)
        s = -1;
}

void CActor_Hero::EnterStateEffects(HERO_STATE state, int a)
{
    if (state != HERO_STATE_HIT)
        EndTrails();
    switch (state)
    {
    case HERO_STATE_HIT:
        if (m_nCombo >= 0 && m_nCombo < 3)
            m_nTrailSlot[m_nCombo] = 0;
        if (m_nCombo == 2)
        {
            m_nHitSmokeTimer = 0;
            m_nHitSmokeAccum = m_pTimeline ? m_pTimeline->getCurrentClipStart() : 0;
        }
        else if (m_nCombo == 0)
            m_nHitSmokeTimer = m_nHitSmokeAccum = -1;
        break;
    case HERO_STATE_SPIN:
        if (a == 0)
            m_nTrailSlot[3] = m_nTrailSlot[4] = 0;
        break;
    case HERO_STATE_HIPATTACK:
        if (a == 3)
            m_nTrailSlot[5] = 0;
        break;
    default:
        break;
    }
    // The burnt hip's flame burns while the state lasts.
    if (m_pFireTail)
    {
        // Entered without the flame, a burnt-bottom jump leaves a running one as it is.
        if (state == HERO_STATE_HURTHIP)
        {
            if (!a)
                m_pFireTail->Play(m_vPos, vector3df(0.0f, 0.02f, 0.0f), true);
        }
        else if (m_pFireTail->m_bPlaying)
            m_pFireTail->Stop();
    }
}

namespace
{
//! Starts trail which, ending one still running there first so that none is left hanging in the air.
void StartTrail(CActor_Hero& hero, int which)
{
    if (hero.m_nTrailEffect[which] >= 0)
        hero.EndTrailEffect(which);
    hero.m_nTrailEffect[which] = hero.StartTrailEffect(which);
}

void EndTrail(CActor_Hero& hero, int which)
{
    hero.EndTrailEffect(which);
    hero.m_nTrailEffect[which] = -1;
}

bool Running(const CActor_Hero& hero, int which)
{
    return hero.m_nTrailEffect[which] >= 0;
}
} // namespace

void CActor_Hero::UpdateTrailEffect()
{
    // Slots 0 to 2: the punches (trail, start and end times in ms of the punch's clip).
    static const int kPunch[3][3] = {{0, 0, 400}, {1, 0, 400}, {0, 244, 480}};
    for (int slot = 0; slot < 3; ++slot)
    {
        if (m_nTrailSlot[slot] < 0)
            continue;
        const int which = kPunch[slot][0];
        if (IsCurrentAnimPlayToTime(kPunch[slot][1]))
            StartTrail(*this, which);
        if (IsCurrentAnimPlayToTime(kPunch[slot][2]) && Running(*this, which))
        {
            EndTrail(*this, which);
            m_nTrailSlot[slot] = -1;
        }
    }
    // Slots 3 and 4: the spin, with a puff of dust before its end.
    if (m_nTrailSlot[3] >= 0)
    {
        if (IsCurrentAnimPlayToTime(61))
            StartTrail(*this, 0);
        if (IsCurrentAnimPlayToTime(900))
            if (ISfxParticle* puff = GetEffectsManager() ? GetEffectsManager()->GetJumpSmokeParticle() : nullptr)
                puff->Play(m_vPos, -m_vVelocity, false);
        if (IsCurrentAnimPlayToTime(1000) && Running(*this, 0))
        {
            EndTrail(*this, 0);
            m_nTrailSlot[3] = m_nTrailSlot[4] = -1;
        }
    }
    // Slot 5: the aerial spin, counted in frames.
    bool skipTrackPoint = false;
    if (m_nTrailSlot[5] >= 0)
    {
        ++m_nTrailSlot[5];
        if (m_nTrailSlot[5] == 1)
            StartTrail(*this, 0);
        if (m_nTrailSlot[5] == 15)
        {
            if (Running(*this, 0))
            {
                EndTrail(*this, 0);
                m_nTrailSlot[5] = -1;
            }
            else
                skipTrackPoint = true;
        }
    }
    // Track points at the hands, pushed 10 out from the middle of the body.
    for (int which = 0; which < 2 && !skipTrackPoint; ++which)
    {
        irr::scene::ISceneNode* hand = which == 0 ? m_pTraceR : m_pTraceL;
        if (!m_pTrail[which] || !hand)
            continue;
        hand->updateAbsolutePosition(false);
        const vector3df p = hand->getAbsolutePosition();
        vector3df n = p - vector3df(m_vPos.X, m_vPos.Y + 50.0f, m_vPos.Z);
        n.normalize();
        m_pTrail[which]->AddTrackPointWithNormal(p + n * 10.0f, n);
    }
    switch (m_nState)
    {
    case HERO_STATE_WAIT:
    case HERO_STATE_RUN:
    case HERO_STATE_TURN:
    case HERO_STATE_JUMP:
    case HERO_STATE_STOP:
    case HERO_STATE_DASHBRAKE:
    case HERO_STATE_DASH:
    case HERO_STATE_ROAR:
    case HERO_STATE_SLIDE:
    case HERO_STATE_DIE:
    case HERO_STATE_HURT:
    case HERO_STATE_STAGGER:
    case HERO_STATE_HOLDCHEST:
    case HERO_STATE_RECOIL:
        RemoveTrailEffectSoever();
        break;
    default:
        break;
    }
}

// --- dust --------------------------------------------------------------------------------------------------------

void CActor_Hero::LandingDustTest(float d)
{
    if (m_fVSpeed < 0.0f && m_fBodyY - m_vPos.Y < d)
    {
        if (!m_bDustPuffDone)
            m_bDustPuff = 1;
        m_bDustPuffDone = 1;
    }
}

void CActor_Hero::AddSmokeEffect()
{
    const bool water = m_nGroundKind == GROUND_WATER;
    // A dash kicks up the second kind of dust.
    AddDust(water, {12, 6,
                    m_nState == HERO_STATE_DASH ? CSfxFootSmokeParticle::FOOTSMOKE_TYPE_2
                                                : CSfxFootSmokeParticle::FOOTSMOKE_TYPE_1,
                    0.0f, false});
}

void CActor_Hero::AddDust(bool water, const SRunningDust& dust)
{
    CSpecialFXManager* fx = GetEffectsManager();
    // 1. the slide's smoke
    if (fx)
        fx->m_bCartSmoke = m_nState == HERO_STATE_SLIDE;
    // 2. the third punch's (the mule's landing) dust, timed by the summed animation clock
    if (m_nHitSmokeTimer >= 0)
    {
        m_nHitSmokeAccum += m_nAnimTime;
        if (m_nHitSmokeAccum >= 12800)
        {
            m_nHitSmokeAccum = 8666;
            m_nHitSmokeTimer = -1;
            m_bDustPuff = 1;
        }
    }
    // 3. a puff of dust where the hero stands
    PlayDustPuff(water);
    // 4. running dust, left and right of the path in turn
    if (m_fSpeed == 0.0f)
        m_bRunSmoke = 0;
    const bool mode1 = GetFrameMode() == 1;
    if (m_fSpeed < (mode1 ? 40.0f : 85.0f) && !m_bRunSmoke)
    {
        m_nRunSmokeCount = 0;
        return;
    }
    m_bRunSmoke = 1;
    const bool running = m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_TURN || m_nState == HERO_STATE_STOP ||
                         m_nState == HERO_STATE_DASH;
    if (running && m_nRunSmokeCount > (mode1 ? dust.Every30 : dust.Every60))
    {
        vector3df at = m_vPos + m_vVelocity;
        if (m_nState != HERO_STATE_STOP)
            at.X += m_bRunSmokeSide == 0 ? 40.0f : -40.0f;
        at.Z -= dust.Back;
        if (CSfxFootSmokeParticle* smoke = fx ? fx->GetFootSmokeParticle() : nullptr)
        {
            smoke->SetStrategy(water ? CSfxFootSmokeParticle::FOOTSMOKE_WATER : CSfxFootSmokeParticle::FOOTSMOKE_LAND);
            smoke->SetType(dust.Type);
            smoke->Play(at, -m_vVelocity, false);
        }
        if (dust.Sprite)
            ShowMuleSmokeSprite(at);
        m_bRunSmokeSide = m_bRunSmokeSide ? 0 : 1;
        m_nRunSmokeCount = 0;
    }
    ++m_nRunSmokeCount;
}

void CActor_Hero::PlayDustPuff(bool water)
{
    if (!m_bDustPuff)
        return;
    CSpecialFXManager* fx = GetEffectsManager();
    if (CSfxJumpSmokeParticle* puff = fx ? fx->GetJumpSmokeParticle() : nullptr)
    {
        puff->SetStrategy(water ? CSfxJumpSmokeParticle::JUMPSMOKE_WATER : CSfxJumpSmokeParticle::JUMPSMOKE_LAND);
        puff->Play(m_vPos, -m_vVelocity, false);
    }
    m_bDustPuff = 0;
}

void CActor_Hero::ShowMuleSmokeSprite(const vector3df& at)
{
    CSpecialFXManager* fx = GetEffectsManager();
    SSfx3DSprite* sprite = fx ? fx->GetMuleSmokeEffectSprite() : nullptr;
    // One sprite: a puff while it still plays goes without it.
    if (!sprite || !sprite->m_bFinished)
        return;
    sprite->m_bFinished = false;
    sprite->SetPosition(at);
    sprite->SetVisible(true);
    if (sprite->m_pTimeline)
        sprite->m_pTimeline->setLoop(false);
}

// --- roar, water wave, key, flame, sparkle, spray ----------------------------------------------------------------

void CActor_Hero::UpdateGiftCircle()
{
    irr::scene::ISceneNode* ring = m_pGiftCircle ? m_pGiftCircle->m_pSceneNode : nullptr;
    if (!ring || !ring->isVisible())
        return;
    // The ring follows the middle of the hero's body, 100 lower.
    const irr::core::aabbox3df* box = GetBeAttackBox();
    vector3df at = box ? (box->MinEdge + box->MaxEdge) * 0.5f : m_vPos;
    at.Y -= 100.0f;
    m_pGiftCircle->UpdatePosition(at);
    m_pGiftCircle->Update();
}

void CActor_Hero::UpdateEffect()
{
    UpdateGiftCircle();
    CSpecialFXManager* fx = GetEffectsManager();
    // 1. the roar bursts in its sixth frame
    if (m_nRoarFrames >= 0 && ++m_nRoarFrames == 6)
    {
        const double a = static_cast<double>(m_nAngleY + 0x8000) * 360.0 / 65536.0 * kPi / 180.0;
        vector3df d(static_cast<float>(-std::sin(a)), 0.0f, static_cast<float>(std::cos(a)));
        d.normalize();
        if (m_pRoarEffect)
        {
            irr::scene::ISceneNode* mouth = m_pSceneNode ? m_pSceneNode->getSceneNodeFromName("roar") : nullptr;
            if (mouth)
                mouth->updateAbsolutePosition(false);
            vector3df toward(d.X, -0.1f, d.Z);
            toward.normalize();
            m_pRoarEffect->Play(mouth ? mouth->getAbsolutePosition() : m_vPos, toward, false);
        }
        if (fx)
        {
            SShakeScreenNewStartPrarm shake;
            shake.Direction = d;
            shake.Peak = 10;
            shake.Base = 0;
            shake.Rise = 4;
            shake.Hold = 12;
            shake.Fall = 4;
            fx->OpenSfxShakeScreenNew(shake);
        }
        m_nRoarFrames = -1;
    }
    // 2. the water wave while wading
    if (fx)
    {
        const bool wading = m_nState == HERO_STATE_RUN || m_nState == HERO_STATE_TURN || m_nState == HERO_STATE_STOP ||
                            m_nState == HERO_STATE_DASHBRAKE || m_nState == HERO_STATE_DASH ||
                            m_nState == HERO_STATE_SLIDE;
        if (m_nGroundKind == GROUND_WATER && wading)
            fx->OpenFootWaterWave();
        else
            fx->CloseFootWaterWave();
    }
    // 3. the key effect
    if (m_nKeyEffectTime > 0)
    {
        m_nKeyEffectTime = static_cast<int>(static_cast<float>(m_nKeyEffectTime) + m_fFrameTime);
        if (m_nKeyEffectTime > 1000)
        {
            m_nKeyEffectTime = 0;
            m_KeyEffect.SetVisible(false);
        }
    }
    // The burnt hip's flame moves with the hero; the flying hero's sparkle flies 50 above it.
    if (m_pFireTail && m_pFireTail->m_bPlaying && m_nState == HERO_STATE_HURTHIP && !m_bNoFireTail)
        m_pFireTail->SetPosition(vector3df(m_vPos.X, m_fBodyY, m_vPos.Z));
    if (m_pButterfly && m_bFlyStage && !m_bInCinematic)
        m_pButterfly->SetPosition(m_vFootPos + vector3df(0.0f, 50.0f, 0.0f));
}

void CActor_Hero::StartKeyEffect()
{
    if (m_nKeyEffectTime != 0)
        return;
    m_nKeyEffectTime = 1;
    m_KeyEffect.SetVisible(true);
    if (irr::scene::ITimelineController* timeline = m_KeyEffect.m_pTimeline)
    {
        timeline->jumpTo(0);
        timeline->setClip(0);
        timeline->setLoop(false);
        timeline->EndCallback = &SSfx3DSprite::AnimFinishedNew;
        timeline->UserData = &m_KeyEffect;
        m_KeyEffect.m_bFinished = false;
    }
    m_KeyEffect.SetPosition(m_vPos);
}

void CActor_Hero::METHOD_SETEFFECT(int on)
{
    if (on != 1)
        return;
    CSpecialFXManager* fx = GetEffectsManager();
    SSfx3DSprite* spray = fx ? fx->GetSprayEffectSprite() : nullptr;
    if (!spray || !spray->m_bFinished)
        return;
    spray->m_bFinished = false;
    spray->SetVisible(true);
    spray->SetPosition(m_vFootPos);
    if (spray->m_pTimeline)
        spray->m_pTimeline->setLoop(false);
}
