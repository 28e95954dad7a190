/*
 * Handles a coin from its appearance to its count, and scatters coins, hearts and gifts as awards.
 * A coin placed in the level starts at rest through Initialize; a scattered one goes through
 * InitForTemp and then InitForCreate, which gives it place, speed and life time, and is thrown
 * until it lands. Fly starts the flight to the counter on the screen, Update advances it, and
 * SetUnable does the counting when it ends. Coins with a life time can expire before that,
 * uncounted. A checkpoint keeps nothing but whether the coin is still in play.
 */
#include "game/props/CActor_Bonus.h"

#include "game/audio/CVazManager.h"
#include "game/camera/CGameCamera.h"
#include "game/common/CRandom.h"
#include "game/flow/CAchievementManager.h"
#include "game/flow/CGame.h"
#include "game/hud/HUD.h"
#include "game/level/CAIManager.h"
#include "game/level/CActorsManager.h"
#include "game/level/CGameObjectManager.h"
#include "game/level/CGameObjectManager_Actor.h"
#include "game/props/CActor_Pickup.h"
#include "game/sfx/CSpecialFXManager.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneNode.h"

#include <cmath>
#include <cstdio>

using irr::core::vector3df;

// While this points to a list, CreateAwardBouns adds its requests to it; null turns the record
// off. The list belongs to whoever sets it.
std::vector<SAwardBounsCall>* CActor_Bonus::s_pAwardLog = nullptr;

namespace
{

//! The temporary actor of the scatter as the class it must be, or null (a test factory may make another).
template <class T> T* As(CActorBase* actor)
{
    return dynamic_cast<T*>(actor);
}

void PlaceScatteredHeart(CActorBase* made, const vector3df& at, const vector3df& velocity)
{
    if (CActor_Heart* heart = As<CActor_Heart>(made))
        heart->InitForCreate(at.X, at.Y, at.Z, velocity);
}

void PlaceScatteredGift(CActorBase* made, const vector3df& at, const vector3df& velocity)
{
    if (CActor_Gift* gift = As<CActor_Gift>(made))
        gift->InitForCreate(at.X, at.Y, at.Z, velocity);
}

void LogScatterStop(int spawnId, int made, int count)
{
    char line[128];
    std::snprintf(line, sizeof line, "award scatter: no actor for spawn id %d, the scatter stops after %d of %d",
                  spawnId, made, count);
    irr::os::Printer::log(line, irr::ELL_WARNING);
}

} // namespace

// --- the award scatter ---------------------------------------------------------------------------------------------

void CActor_Bonus::CreateAwardBouns(CGame* game, int kind, int count, vector3df origin, vector3df direction,
                                    int lifeTime, CAIManager* level)
{
    // Recorded before the checks below, so a request that scatters nothing is in the list as well,
    // provided its count is above 0.
    if (s_pAwardLog && count > 0)
        s_pAwardLog->push_back({kind, count, origin, direction, lifeTime});
    if (kind < 0)
        return;
    // A level passed in takes precedence; the game's own level is only the fallback.
    if (!level && game)
        level = game->GetAIManager();
    CGameObjectManager* objects = level ? level->GetGameObjectManager() : nullptr;
    CActorBase* hero = objects ? objects->m_pHero : nullptr;
    CActorsManager* actors = level ? level->GetActorsManager() : nullptr;
    if (!hero || !actors)
    {
        irr::os::Printer::log("award scatter: no hero or no level to scatter into", irr::ELL_WARNING);
        return;
    }
    // The spread follows the hero's frame: 18 at 30 ms, 36 at 60 ms.
    float scaled = 40.0f * hero->GetCurFrameUseTimeScaleFactor();
    // Written as a negated test so that a factor that is not a number also ends as 0. With the
    // upper limit below, the cast to int stays in range.
    if (!(scaled >= 0.0f))
        scaled = 0.0f;
    if (scaled > 1000000.0f)
        scaled = 1000000.0f;
    const int S = static_cast<int>(scaled);
    // S / 2 to S bounds the forward speed and S / 3 the sideways share. S = 18 gives speeds from 9
    // to 18 and a share of at most 6 / 18, a third of the forward speed.
    const int S2 = S / 2;
    const int S3 = S / 3;
    if (direction.getLengthSQ() != 0.0f)
        direction.normalize();
    const vector3df d = direction;
    // Square to d on the ground: d = (1, 0, 0) gives (0, 0, -1). A direction of zero leaves both
    // at zero, and the pieces get no speed.
    const vector3df side(d.Z, 0.0f, -d.X);
    if (kind >= prop_tables::AWARD_KIND_COUNT || count <= 0)
        return;

    const int spawnId = prop_tables::AWARD_SPAWN_ID[kind];
    // Kept across the loop, so coins and hearts shift from the previous piece, not from the
    // origin. Each coin starts 100 to 200 above the last one, the third thus 300 to 600 above the
    // origin.
    vector3df at = origin;
    for (int i = 0; i < count; ++i)
    {
        CActorBase* made = actors->CreateTempActor(spawnId);
        if (!made)
        {
            // Pieces already made stay in play; only the rest of the scatter is given up.
            LogScatterStop(spawnId, i, count);
            return;
        }
        // A frame of 0 ms gives no spread at all (S = 0 would divide 0 by 0).
        auto sideShare = [S, S3]() { const int r = CRandom::Random(0, S3); return S > 0 ? static_cast<float>(r) / S : 0.0f; };
        switch (kind)
        {
        case AWARD_BONUS_COIN:
        {
            at.Y += static_cast<float>(CRandom::Random(100, 200));
            const float b = static_cast<float>(CRandom::Random(S2, S));
            const float F = sideShare();
            const float sign = CRandom::Random(0, 1) != 0 ? 1.0f : -1.0f;
            // With S = 18, b = 12 and a draw of 3, F is 3 / 18, so the coin gets 12 along d and 2
            // to one side.
            const vector3df v = (d + side * (sign * F)) * b;
            if (CActor_Bonus* coin = As<CActor_Bonus>(made))
                coin->InitForCreate(at.X, at.Y, at.Z, 0, v, lifeTime);
            break;
        }
        case AWARD_BONUS_HEALTH:
        case AWARD_BONUS_LIFE:
        {
            at.X += static_cast<float>(CRandom::Random(0, 600) - 300);
            at.Y += static_cast<float>(CRandom::Random(0, 100));
            at.Z -= static_cast<float>(CRandom::Random(200, 300));
            const float b = static_cast<float>(CRandom::Random(S2, S));
            const float F = sideShare();
            const float sign = CRandom::Random(0, 1) != 0 ? 1.0f : -1.0f;
            const vector3df v = (d + side * (sign * F)) * b;
            PlaceScatteredHeart(made, at, v);
            break;
        }
        case AWARD_BONUS_GIFT:
        {
            // Reckoned from the origin for each gift, so several gifts do not climb. A gift is
            // thrown sideways only, with no share along d.
            const float y = origin.Y + static_cast<float>(CRandom::Random(200, 300));
            const float b = static_cast<float>(CRandom::Random(S2, S));
            const float sign = CRandom::Random(0, 1) != 0 ? 1.0f : -1.0f;
            PlaceScatteredGift(made, vector3df(origin.X, y, origin.Z), side * (sign * b));
            break;
        }
        default:
            break;
        }
    }
}

// Throws both awards away from the hero, along the line from him to the source. The life time of 0
// means the coins do not expire, and a negative kind leaves its half out.
void CActor_Bonus::CreateAwardPairs(CActorBase* source, int kindA, int countA, int kindB, int countB)
{
    if (!source)
        return;
    vector3df direction;
    if (const CActorBase* hero = source->GetStageHero())
        direction = source->m_vPos - hero->m_vPos;
    if (direction.getLengthSQ() != 0.0f)
        direction.normalize();
    CreateAwardBouns(source->m_pGame, kindA, countA, source->m_vPos, direction, 0, source->m_pAIManager);
    CreateAwardBouns(source->m_pGame, kindB, countB, source->m_vPos, direction, 0, source->m_pAIManager);
}

// --- set-up --------------------------------------------------------------------------------------------------------

void CActor_Bonus::Init()
{
    if (LoadPropModel("Actors/coin.bdae"))
        CActorBase::AddNodeToScene();
    LoadGroundShadow();
    SetCurAnimaByState();
    // A random point in the clip keeps neighbouring coins from turning in step.
    JumpToRandomClipTime();
    // Hidden until it has a place: InitForCreate shows a scattered coin, the camera test a placed
    // one.
    if (m_pSceneNode)
        m_pSceneNode->setVisible(false);
    ShowShadow(false);
}

void CActor_Bonus::Initialize()
{
    CActorBase::Initialize();
    Init();
    // Only coins set up here raise the stage's total; InitForTemp leaves it alone.
    if (m_pGame)
        if (int* totals = m_pGame->GetStageTotal(GetCurrentStage()))
            ++totals[0];
    m_nState = 0;
    m_nCollectMode = 0;
    UpdateRotateAndPosition();
}

void CActor_Bonus::InitForTemp()
{
    Init();
    SetActive(true);
    // Set after Init, which has chosen a clip by the earlier state; InitForCreate therefore
    // chooses again.
    m_nState = 1;
    m_nCollectMode = 1;
}

void CActor_Bonus::InitForCreate(float x, float y, float z, int kind, const vector3df& velocity, int lifeTime)
{
    // The place comes first because the shadow is put down from it. Of the velocity only X and Z
    // are used.
    ShowAt(vector3df(x, y, z));
    InitShadow();
    PROPERTY_SET(1, kind);
    SetCurAnimaByState();
    m_nThrowSpeedX = ThrowSpeed(velocity.X);
    m_nThrowSpeedZ = ThrowSpeed(velocity.Z);
    m_nLifeTime = lifeTime;
    if (m_nLifeTime != 0)
        m_nCollectMode = 0;
    // The age is an unsigned difference from this time: created at 4294967290 and checked at 10,
    // the coin is 16 ms old.
    m_uCreateTime = irr::os::Timer::getRealTime();
}

void CActor_Bonus::SetCurAnimaByState()
{
    if (m_nState == 0)
    {
        SetCurrentAnimation(0, true);
        return;
    }
    // Draws of 0 and 2 give clip 1, a draw of 1 gives clip 2.
    const int r = CRandom::Random(0, 2);
    SetCurrentAnimation(r == 1 ? 2 : 1, false);
}

void CActor_Bonus::InitShadow()
{
    PutShadowOnGround(m_vPos.Y + 200.0f, true, 2);
}

// --- placement -----------------------------------------------------------------------------------------------------

void CActor_Bonus::UpdateRotateAndPosition()
{
    m_vFaceDir = RecordFacing();
    FaceNodeAlongRecord(vector3df(0.0f, 0.0f, -1.0f));
    InitShadow();
}

// The coin's own position changes in either case; apply decides whether the level record and the
// node follow. SetLookAt differs: there the record is always written and apply governs the rest.
void CActor_Bonus::SetPosition(int x, int y, int z, bool apply)
{
    m_vPos.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    if (!apply)
        return;
    if (m_pLevelObject)
    {
        m_pLevelObject->m_Record.Pos[0] = x;
        m_pLevelObject->m_Record.Pos[1] = y;
        m_pLevelObject->m_Record.Pos[2] = z;
    }
    if (m_pSceneNode)
        m_pSceneNode->setPosition(m_vPos);
}

void CActor_Bonus::SetLookAt(int x, int y, int z, bool apply)
{
    if (m_pLevelObject)
    {
        m_pLevelObject->m_Record.LookAt[0] = x;
        m_pLevelObject->m_Record.LookAt[1] = y;
        m_pLevelObject->m_Record.LookAt[2] = z;
    }
    if (!apply)
        return;
    // The facing is read back from the record, so the record has to be written first.
    m_vFaceDir = RecordFacing();
    if (m_pSceneNode)
        m_pSceneNode->setRotation(CGameCamera::ShortestArc(vector3df(0.0f, 0.0f, -1.0f), m_vFaceDir));
}

void CActor_Bonus::RemoveSceneNode()
{
    CActorBase::RemoveSceneNode();
    DetachShadow();
}

// --- play ----------------------------------------------------------------------------------------------------------

bool CActor_Bonus::HidesShadow()
{
    // The count is checked before index 2 is read, as a record may have fewer properties.
    return m_nPropertyCount > 2 && m_pProperty && m_pProperty[2] > 0;
}

void CActor_Bonus::UpdateForCameraClip()
{
    UpdateCameraClipWith(nullptr);
}

void CActor_Bonus::Update()
{
    if (HidesShadow())
        ShowShadow(false);
    UpdateForCameraClip();
    // A temporary coin goes on out of view, so its throw, flight and life time still come to an
    // end; a placed one stops here.
    if (!m_bVisible && !m_bTempActor)
        return;
    // Thrown: the shadow keeps to the coin's own height meanwhile.
    if (m_nState == 1 && StepThrow(m_nThrowSpeedX, m_nThrowSpeedZ, true))
    {
        // StepThrow has reported the end of the throw: the coin changes to the resting clip, again
        // from a random point.
        m_nState = 0;
        SetCurAnimaByState();
        JumpToRandomClipTime();
    }
    // The step is compared for equality, so the coin is counted on that one step of the flight and
    // not when Fly is called.
    if (m_bFlying &&
        AdvanceScreenFlight(m_nFlyStep, m_nScreenStep, m_vFlyScreenStart, m_vFlyScreenTarget, FLY_WORLD_STEPS) ==
            FLY_COUNT_STEP)
        SetUnable();
    // An expiring coin goes uncounted; the real clock's difference stays right across its wrap.
    if (m_nLifeTime != 0 && IsActivate() &&
        irr::os::Timer::getRealTime() - m_uCreateTime > static_cast<unsigned int>(m_nLifeTime))
    {
        SetActive(false);
        SetVisiable(false);
        ShowShadow(false);
        RemoveBodyGeom();
        RemoveSceneNode();
    }
}

void CActor_Bonus::Fly()
{
    m_bFlying = true;
    const CActorBase* hero = GetStageHero();
    // The flight starts at the hero's point on the screen, or at the coin's own without a hero.
    m_vFlyScreenStart = ScreenPointOf(hero ? hero->m_vPos : m_vPos);
    m_vFlyScreenTarget.set(FLY_TARGET_X, FLY_TARGET_Y);
    CSpecialFXManager* fx = GetEffects();
    PlayPooledSprite(fx ? fx->GetCoinEffectSprite() : nullptr, m_vPos, true);
    if (CVazManager* vaz = CVazManager::GetVaz())
        vaz->PlaySoundChannel(prop_tables::SOUND_GET_COIN, false, 0.0f);
}

void CActor_Bonus::SetUnable()
{
    // Taking the coin out of play first also keeps the life time check later in the same update
    // from acting on it.
    SetActive(false);
    SetVisiable(false);
    ShowShadow(false);
    RemoveBodyGeom();
    if (HUD* hud = GetPlayHUD())
    {
        hud->SetBonusActive(true);
        hud->m_bCoinGain = true;
    }
    if (m_pGame)
    {
        if (int* results = m_pGame->GetStageResult(GetCurrentStage()))
            ++results[0];
        m_pGame->SetSettingInt(SETTING_COINS, m_pGame->GetSettingInt(SETTING_COINS) + 1);
    }
    CAchievementManager::GetInstance()->CompleteOne(2);
    // Cleared here because Fly does not reset the counters; a coin brought back by Load can then
    // fly from the first step.
    m_nFlyStep = 0;
    m_nScreenStep = 0;
    m_bFlying = false;
    RemoveSceneNode();
    // Saved last, so that the raised coin count is what gets stored.
    if (m_pGame)
        m_pGame->SaveSetting();
}

// --- checkpoint ----------------------------------------------------------------------------------------------------

void CActor_Bonus::Save(void* buffer, int* size)
{
    // One int of 4 bytes, 1 while in play; when BlockSize refuses the buffer nothing is written.
    if (BlockSize(buffer, size, 4))
        PutInt(buffer, 0, IsActivate() ? 1 : 0);
}

void CActor_Bonus::Load(void* buffer, int* size)
{
    if (!BlockSize(buffer, size, 4))
        return;
    const bool active = GetInt(buffer, 0) != 0;
    // Acts only on a difference between the saved and the present state. A coin that returns is at
    // rest, even if it was being thrown, and is placed again with its shadow. One that leaves goes
    // past SetUnable, so loading does not count it a second time.
    if (active && !IsActivate())
    {
        m_nState = 0;
        m_nCollectMode = 0;
        ReturnToPlay();
        UpdateRotateAndPosition();
    }
    else if (!active && IsActivate())
        TakeOutOfPlay();
}
