// The farmer: its state and death tables, the roar's answers, the pad offer and its checkpoint record.
#include "game/enemies/CEnemy_VillagerFarmer.h"

#include "game/common/CVectorHelper.h"
#include "game/enemies/ai/CEnemyAI.h"
#include "game/enemies/tables/VillagerNormalAttack.h"
#include "game/flow/CGame.h"
#include "game/flow/CGamePlay.h"
#include "game/hud/HUD.h"
#include "game/input/CGamePad.h"
#include "game/level/CBackGround.h"
#include "game/level/CGameObjectManager.h"
#include "game/physics/CM3DXPhysics.h"

#include "engine/scene/ISceneNode.h"

#include <cstdlib>

namespace
{
//! The body geom the kind blocks with, at set-up and when a record brings it back.
constexpr SEnemyBody VILLAGER_FARMER_BODY{200.0f, 4000.0f, 200.0f};

using Row = SEnemyStateRow;
using Die = SEnemyDeathRow;

// state, clip, loop, speed, sound, flags
const SEnemyStateRow VILLAGER_FARMER_STATES[] = {
    {ENEMY_STATE_WAIT, 0, true, 0, -1, 0},
    {ENEMY_STATE_WALK, 1, true, 0, -1, 0},
    {ENEMY_STATE_RUN, 2, true, 80, -1, 0},
    {ENEMY_STATE_TURN_HOME, 1, true, 0, -1, 0},
    {ENEMY_STATE_TURN, 1, false, 0, -1, 0},
    {ENEMY_STATE_HURT, 5, false, Row::KEEP_SPEED, -1, Row::FACE_HERO},
    {ENEMY_STATE_GO_TO_POINT, 1, true, Row::KEEP_SPEED, -1, Row::FACE_HERO},
};

// kind, clip, loop, speed, flags, rise: as the melee villager's, flung lower, every death with the ribbon.
const SEnemyDeathRow VILLAGER_FARMER_DEATHS[] = {
    {0, 6, false, -10, Die::FACE_HERO | Die::COLLIDE | Die::TRAIL, 0.0f},
    {1, 7, true, -60, Die::NO_CLIP | Die::FLING | Die::TRAIL, 100.0f},
    {2, 8, false, Row::KEEP_SPEED, Die::TRAIL, 0.0f},
    {3, 7, true, -48, Die::FACE_HERO | Die::BODY_HEIGHT | Die::NO_CLIP | Die::FLING | Die::TRAIL, 100.0f},
    {4, 8, false, 0, Die::TRAIL, 0.0f},
    {5, 11, false, Row::KEEP_SPEED, Die::TRAIL, 0.0f},
};

// Null while either the game or its play session is missing, so both users, RaiseCounter and
// UpdatePadOffer, test the result before touching the HUD or the pad.
CGamePlay* FarmerPlaySession()
{
    CGame* game = CGame::GetGame();
    return game ? game->GetGamePlay() : nullptr;
}
} // namespace

CEnemy_VillagerFarmer::CEnemy_VillagerFarmer()
{
    m_bKeepsRecord = true;
    m_pStateTable = VILLAGER_FARMER_STATES;
    // Taken from the array itself, so a row added to the table is counted without an edit here.
    m_nStateTableSize = static_cast<int>(sizeof VILLAGER_FARMER_STATES / sizeof VILLAGER_FARMER_STATES[0]);
    // The limit for a farmer that has not been flung; death kinds 1 and 3 lower it to 800 in
    // SetEnemyState.
    m_fRiseLimit = 1600.0f;
}

void CEnemy_VillagerFarmer::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
}

void CEnemy_VillagerFarmer::Init()
{
    LoadEnemyScene(SCENE_FILE);
}

void CEnemy_VillagerFarmer::InitEx()
{
    UpdateRotateAndPosition();
    StartHomeBehaviour(ENEMY_AI_NORMAL, m_bTempActor);
    AddBodyGeom(VILLAGER_FARMER_BODY);
    RecordSetUpPosition();
    LoadShadow();
}

// The state's table row is applied first and the switch then adds what a row can't hold. ATTACK
// and DIE have no row in VILLAGER_FARMER_STATES, so their speed and clip come from the switch, or
// for DIE from the death table.
void CEnemy_VillagerFarmer::SetEnemyState(int state, int param)
{
    // Tested before the previous state is saved, so neither scared state is ever stored by this
    // method: a farmer roared at while waiting goes to PRE_DIE with WAIT as its previous state.
    // The nested call can't recurse again, because PRE_DIE fails this test.
    if (state == ENEMY_STATE_SCARED || state == ENEMY_STATE_SCARED_END)
    {
        // The roar flings the farmer.
        SetEnemyState(ENEMY_STATE_PRE_DIE, 0);
        return;
    }
    m_ePrevEnemyState = m_eEnemyState;
    m_eEnemyState = state;
    ApplyStateRow(state);
    switch (state)
    {
    case ENEMY_STATE_WAIT:
        PutOnGround();
        break;
    case ENEMY_STATE_ATTACK:
        m_nMoveSpeed = 0;
        // Zero plays clip 3 and any other value clip 4. CheckAttackTo answers only -1 or 0, so an
        // attack started with its answer plays clip 3.
        SetCurrentAnimation(param != 0 ? 4 : 3, false);
        break;
    case ENEMY_STATE_TURN_HOME:
        m_nWalkPhase = 0;
        break;
    case ENEMY_STATE_DIE:
        RemoveBodyGeom();
        // These are the two kinds whose rows carry FLING. The lower limit is set before
        // ApplyDeathRow starts the flight.
        if (param == 1 || param == 3)
            m_fRiseLimit = 800.0f;
        ApplyDeathRow(VILLAGER_FARMER_DEATHS,
                      static_cast<int>(sizeof VILLAGER_FARMER_DEATHS / sizeof VILLAGER_FARMER_DEATHS[0]), param);
        break;
    case ENEMY_STATE_SEIZED:
        SeizedOutOfPlay();
        break;
    case ENEMY_STATE_PRE_DIE:
        FlingFromPreDie();
        break;
    case ENEMY_STATE_DIE_FALL:
        CreateCaster(RAKE_SPAWN_ID, nullptr);
        break;
    case ENEMY_STATE_DISAPPEAR:
        // Adds one for each entry into this state, so a farmer must enter it once to count once.
        RaiseCounter();
        RemoveBodyGeom();
        // UpdatePadOffer offers button 3 only while property 0 is above zero. A temp actor passes
        // the visibility test in Update even when hidden, so this zero is what ends its offer.
        PROPERTY_SET(0, 0);
        StopDieTrail();
        m_bCollideWhileDying = false;
        SetActive(false);
        ScareDie();
        // Gone at once, without the blink.
        SetVisiable(false);
        break;
    default:
        break;
    }
}

// Does nothing unless the object manager, the play session and its HUD all exist and the counter
// is on show.
void CEnemy_VillagerFarmer::RaiseCounter()
{
    CGameObjectManager* objects = GetGameObjectManager();
    CGamePlay* play = FarmerPlaySession();
    HUD* hud = play ? play->GetHUD() : nullptr;
    if (objects && objects->m_bCounterShown && hud)
        ++hud->m_nScaleCurrent;
}

irr::core::aabbox3df* CEnemy_VillagerFarmer::GetAttackBox()
{
    return GetTableAttackBox(g_VillagerNormalAttackTable);
}

// A result of -1 means that no swing reaches and is passed on; any other index becomes 0, so swing
// 1 also starts as swing 0.
int CEnemy_VillagerFarmer::CheckAttackTo(CActorBase* target)
{
    // Both swings reach the same way: the farmer always takes the first.
    return FindReachingSwing(target, g_VillagerNormalAttackTable, VILLAGER_NORMAL_ATTACK1_FIRST) == -1 ? -1 : 0;
}

// Being hurt, turning, going home and dying all answer false, so a state added to the farmer can't
// be scared until it is listed here.
bool CEnemy_VillagerFarmer::IsCanbeScare() const
{
    const int s = m_eEnemyState;
    return s == ENEMY_STATE_WAIT || s == ENEMY_STATE_WALK || s == ENEMY_STATE_RUN || s == ENEMY_STATE_ATTACK;
}

bool CEnemy_VillagerFarmer::IsInFrontOfHero() const
{
    return IsFacedBy(m_pTarget);
}

bool CEnemy_VillagerFarmer::PutOnGround()
{
    if (!m_pBackGround)
        return false;
    // The ground is looked up from 1000 above the present height: a farmer at Y 300 asks from
    // 1300. The answer goes into a local, so a failed lookup leaves m_vPos.Y as it was.
    float y = m_vPos.Y;
    _M3DXIntersect_Info info{};
    if (!m_pBackGround->GetHeightWithActor(m_vPos.X, m_vPos.Z, m_vPos.Y + 1000.0f, &y, m_pTarget, 2, &info))
        return false;
    m_vPos.Y = y;
    return true;
}

void CEnemy_VillagerFarmer::Update()
{
    CActor_Enemy::Update();
    // A hidden farmer that is no temp actor stops here and neither reports the meeting nor touches
    // the pad.
    if (!m_bTempActor && !m_bVisible)
        return;
    if (m_fHeroDistance < MEET_DISTANCE)
        if (CGame* game = CGame::GetGame())
            game->MeetVillagers();
    UpdatePadOffer();
}

void CEnemy_VillagerFarmer::UpdatePadOffer()
{
    CGamePlay* play = FarmerPlaySession();
    CGamePad* pad = play ? play->GetGamePad() : nullptr;
    if (!pad)
        return;
    // Written again on every update that gets this far. The hero must be strictly inside the chase
    // range; once he leaves it, or property 0 reaches zero, the other branch asks for button 1
    // again.
    if (m_fHeroDistance < m_fChaseRange && PROPERTY_GET(0) > 0)
    {
        pad->m_bButton3Request = 1;
        pad->m_bButton1Request = 0;
    }
    else
    {
        pad->m_bButton1Request = 1;
    }
}

void CEnemy_VillagerFarmer::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    PlaceBodyAndGeom(true);
}

void CEnemy_VillagerFarmer::Load(void* buffer, int* size)
{
    RestoreFromRecord(buffer, size, VILLAGER_FARMER_BODY);
}
