/*
 * Gives table-driven enemies their common frame, checkpoint, flight, route and hit handling.
 * Initialize sets the enemy up and enters state 0; after that the update steps the current state,
 * then the effects, then places node and body geom. State changes go through EnterState, which
 * resets the per-state fields before the entry handler runs. Save and Load pick their record by
 * m_eRecord, and a restored live enemy starts again from state 0. A flight is driven by a
 * component that OwnComponent creates and StepFlight advances, and it keeps the update running
 * while the body is hidden.
 */
#include "game/enemies/CEnemy_StateDriven.h"

#include "engine/os/Printer.h"
#include "engine/os/Timer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "game/actors/ATTACK_PARAM.h"
#include "game/audio/CVazManager.h"
#include "game/actors/ai/AIMath.h"
#include "game/actors/ai/CActor_AITacticDie.h"
#include "game/actors/ai/IActor_AI.h"
#include "game/hero/CActor_Hero.h"
#include "game/level/CGameObjectManager_WayPoint.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

using irr::core::vector3df;

CEnemy_StateDriven::CEnemy_StateDriven() = default;

// The slots own the components, so pointers handed out by OwnComponent must not be deleted
// elsewhere.
CEnemy_StateDriven::~CEnemy_StateDriven()
{
    for (IActor_AI*& component : m_apComponents)
    {
        delete component;
        component = nullptr;
    }
}

// --- states ------------------------------------------------------------------------------------------------------

void CEnemy_StateDriven::EnterState(int state, int param, const void* arg)
{
    m_ePrevState = m_eState;
    m_eState = state;
    m_nStateTime = 0;
    m_nStateParam = param;
    m_pStateArg = arg;
    m_States.Enter(this, state);
    m_pStateArg = nullptr;
}

void CEnemy_StateDriven::UpdateState()
{
    m_States.Step(this, m_eState);
}

// Only the pointer is kept, so the rows must outlive the enemy. A null table gets a count of 0,
// which keeps TacticClip from reading it.
void CEnemy_StateDriven::SetClipMap(const SEnemyClipRow* rows, int count)
{
    m_pClipRows = rows;
    m_nClipRows = rows && count > 0 ? count : 0;
}

// One range is held, both ends included: RefuseHits(4, 6) makes IsAttackAble false in states 4, 5
// and 6, and a later call replaces it.
void CEnemy_StateDriven::RefuseHits(int first, int last)
{
    m_nRefuseFirst = first;
    m_nRefuseLast = last;
}

void CEnemy_StateDriven::SetCurrentAnimation(int id, bool loop)
{
    PlayTacticAnimation(id, loop);
}

// The first matching row wins, so a narrow range must stand before a wider one of the same type. A
// row with nFirst 0 and nLast 3 answers sub 3 but not sub 4; no match gives -1.
int CEnemy_StateDriven::TacticClip(int type, int sub) const
{
    for (int i = 0; i < m_nClipRows; ++i)
    {
        const SEnemyClipRow& row = m_pClipRows[i];
        if (row.nType == type && sub >= row.nFirst && sub <= row.nLast)
            return row.nClip;
    }
    return -1;
}

// --- set-up and the frame ------------------------------------------------------------------------------------------

void CEnemy_StateDriven::Initialize()
{
    CActor_Enemy::Initialize();
    Init();
    InitEx();
    // Comes last because the entry handler may need what Init loaded; a state entered by Init is
    // restarted as 0 here.
    EnterState(0);
}

void CEnemy_StateDriven::InitEx()
{
    if (m_bHasBody)
        AddBodyGeom(m_Body);
}

// The camera test comes first, so an enemy it hides skips its step in this same update.
// UpdateThenCameraClip has the opposite order: there the change counts from the next update.
void CEnemy_StateDriven::Update()
{
    UpdateForCameraClip();
    // The die component's blink hides the body between its steps: the flight runs on hidden, or it would never end.
    if (!IsVisiable() && !InFlight())
        return;
    CActorBase::Update();
    UpdateState();
    UpdateEffects();
    UpdateRotateAndPosition();
}

void CEnemy_StateDriven::UpdateThenCameraClip()
{
    if (IsVisiable() || InFlight())
    {
        CActorBase::Update();
        UpdateState();
        UpdateEffects();
        UpdateRotateAndPosition();
    }
    UpdateForCameraClip();
}

void CEnemy_StateDriven::UpdateForCameraClip()
{
    if (InFlight())
        return;
    CActorBase::UpdateForCameraClip();
}

void CEnemy_StateDriven::UpdateRotateAndPosition()
{
    CActor_Enemy::UpdateRotateAndPosition();
    if (InFlight())
        UpdateShadowInDie();
    PlaceBodyGeom(m_vPos, 0.0f);
}

bool CEnemy_StateDriven::IsAttackAble(ATTACKTER_TYPE /*type*/)
{
    return !(m_eState >= m_nRefuseFirst && m_eState <= m_nRefuseLast);
}

void CEnemy_StateDriven::ApplyScale(float scale)
{
    if (m_pSceneNode)
        m_pSceneNode->setScale(vector3df(scale, scale, scale));
}

// --- the checkpoint record ---------------------------------------------------------------------------------------

bool CEnemy_StateDriven::RecordBuffer(const void* buffer, int* size, int bytes)
{
    if (size)
        *size = bytes;
    return buffer != nullptr;
}

// One coordinate that is NaN or infinite rejects the whole place, and the enemy stays where it is.
void CEnemy_StateDriven::PlaceFromRecord(float x, float y, float z)
{
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
        m_vPos = m_vPrevPos = vector3df(x, y, z);
}

void CEnemy_StateDriven::Save(void* buffer, int* size)
{
    if (m_eRecord == RECORD_NONE)
    {
        CActor_Enemy::Save(nullptr, size);
        return;
    }
    if (m_eRecord == RECORD_ACTIVE)
    {
        if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SActiveRecord))))
            return;
        SActiveRecord record;
        record.nActive = IsActivate() ? 1 : 0;
        record.fX = m_vPos.X;
        record.fY = m_vPos.Y;
        record.fZ = m_vPos.Z;
        std::memcpy(buffer, &record, sizeof record);
        return;
    }
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SStateRecord))))
        return;
    // Reset first, so that without m_bRecordKeepsPlace the coordinates hold their defaults and not
    // those of an earlier save.
    m_SaveRecord = SStateRecord();
    m_SaveRecord.nHitPoints = PROPERTY_GET(0);
    if (m_bRecordKeepsPlace)
    {
        m_SaveRecord.fX = m_vPos.X;
        m_SaveRecord.fY = m_vPos.Y;
        m_SaveRecord.fZ = m_vPos.Z;
    }
    std::memcpy(buffer, &m_SaveRecord, sizeof m_SaveRecord);
}

void CEnemy_StateDriven::Load(void* buffer, int* size)
{
    if (m_eRecord == RECORD_NONE)
    {
        CActor_Enemy::Load(nullptr, size);
        return;
    }
    if (m_eRecord == RECORD_ACTIVE)
    {
        LoadActiveRecord(buffer, size);
        return;
    }
    // The buffer must hold a whole SStateRecord; size is written here, not read.
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SStateRecord))))
        return;
    std::memcpy(&m_SaveRecord, buffer, sizeof m_SaveRecord);
    // A record of a dead enemy leaves it hidden and inactive, and no state is entered.
    if (m_SaveRecord.nHitPoints < 1)
    {
        PROPERTY_SET(0, 0);
        SetVisiable(false);
        SetActive(false);
        OnRecordLoaded(false);
        return;
    }
    PROPERTY_SET(0, m_SaveRecord.nHitPoints);
    if (m_bRecordKeepsPlace)
        PlaceFromRecord(m_SaveRecord.fX, m_SaveRecord.fY, m_SaveRecord.fZ);
    if (m_bHasBody)
        AddBodyGeom(m_Body);
    m_bInView = 0;
    SetVisiable(false);
    SetActive(true);
    // The hook runs before state 0 is entered, so a derived class can restore what its entry
    // handler relies on.
    OnRecordLoaded(true);
    EnterState(0);
}

void CEnemy_StateDriven::LoadActiveRecord(void* buffer, int* size)
{
    if (!RecordBuffer(buffer, size, static_cast<int>(sizeof(SActiveRecord))))
        return;
    SActiveRecord record;
    std::memcpy(&record, buffer, sizeof record);
    // Only an enemy that was in play then and has left it since comes back, at the start its level record gives.
    if (!record.nActive || IsActivate())
        return;
    CActorBase::Initialize();
    AddNodeToScene();
    m_bInView = 0;
    OnRecordLoaded(true);
    SetActive(true);
    SetVisiable(false);
    EnterState(0);
    // The enemy is still hidden and Update would return early, so the node and geom are placed
    // here.
    UpdateRotateAndPosition();
}

// --- components and the flight -----------------------------------------------------------------------------------

IActor_AI* CEnemy_StateDriven::OwnComponent(int type, const float* gravity)
{
    for (IActor_AI*& slot : m_apComponents)
        if (!slot)
        {
            // A local copy is passed, so the caller's const value cannot be changed through the
            // pointer.
            float g = gravity ? *gravity : 0.0f;
            slot = IActor_AI::CreateActorAI(type, gravity ? &g : nullptr);
            return slot;
        }
    irr::os::Printer::log("state-driven enemy: no room for another component", irr::ELL_ERROR);
    return nullptr;
}

// The stage's hero comes before m_pTarget; both can be null, so callers must test the result.
CActorBase* CEnemy_StateDriven::Hero() const
{
    CActorBase* hero = GetStageHero();
    return hero ? hero : m_pTarget;
}

bool CEnemy_StateDriven::HeroWithin(float distance) const
{
    // No one is nearer than a distance of 0 or less (a negative property squared would reach out again).
    const CActorBase* hero = Hero();
    // Comparing squares spares the root, and the limit itself is outside: a hero offset by (300,
    // 0, 400) is not within 500, as 250000 is not less than 250000.
    return hero && distance > 0.0f && (hero->m_vPos - m_vPos).getLengthSQ() < distance * distance;
}

// Without a hero the largest float makes "farther than" tests true and "nearer than" tests false.
float CEnemy_StateDriven::HeroDistance() const
{
    const CActorBase* hero = Hero();
    return hero ? hero->m_vPos.getDistanceFrom(m_vPos) : std::numeric_limits<float>::max();
}

void CEnemy_StateDriven::SetClipSpeed(float speed)
{
    m_fClipSpeed = speed;
    if (m_pTimeline)
        m_pTimeline->setScale(speed);
}

// For MULE_HERO_TYPE the enemy is thrown the way the hero is moving, not away from him, so a hero
// at rest gives no direction.
vector3df CEnemy_StateDriven::FlightDirection() const
{
    const CActorBase* hero = Hero();
    if (hero && hero->m_nType == MULE_HERO_TYPE)
        if (const CActor_Hero* mule = dynamic_cast<const CActor_Hero*>(hero))
            return AIMath::NormalizedUnlessZero(mule->m_vVelocity);
    return AwayFromHero();
}

vector3df CEnemy_StateDriven::AwayFromHero() const
{
    const CActorBase* hero = Hero();
    return hero ? AIMath::NormalizedUnlessZero(m_vPos - hero->m_vPos) : vector3df();
}

void CEnemy_StateDriven::StartFlight(IActor_AI* die, float strength, int kind, bool blink, bool clipFirst)
{
    StartFlightFrom(die, m_vPos, FlightDirection(), strength, kind, blink, clipFirst);
}

// Height is dropped before normalizing, unlike in AwayFromHero: with the hero at the origin, the
// point (300, 900, 400) gives (0.6, 0, 0.8).
vector3df CEnemy_StateDriven::LevelDirectionFromHero(const vector3df& point) const
{
    const CActorBase* hero = Hero();
    if (!hero)
        return vector3df();
    return AIMath::NormalizedUnlessZero(vector3df(point.X - hero->m_vPos.X, 0.0f, point.Z - hero->m_vPos.Z));
}

// On failure out is left untouched, so a caller can preset a fallback.
bool CEnemy_StateDriven::NodePosition(const char* name, vector3df& out) const
{
    const irr::scene::ISceneNode* node = m_pSceneNode && name ? m_pSceneNode->getSceneNodeFromName(name) : nullptr;
    if (!node)
        return false;
    out = node->getAbsolutePosition();
    return true;
}

// The component owns the position during a flight: m_vPos is overwritten at each step, so moving
// it elsewhere has no lasting effect. A null component counts as finished, so the flight state
// does not wait forever.
bool CEnemy_StateDriven::StepFlight(IActor_AI* die)
{
    if (!die)
        return true;
    die->Update(FrameMs());
    SAITacticDieState state;
    die->GetAIStateData(&state);
    m_vPos = state.vPos;
    return state.bFinished != 0;
}

// --- the route ---------------------------------------------------------------------------------------------------

bool CEnemy_StateDriven::StartRoute()
{
    m_pFromWayPoint = FindWayPoint(m_nWayPoint1);
    m_pToWayPoint = m_pFromWayPoint ? m_pFromWayPoint->GetLinkWayPoint() : nullptr;
    return m_pToWayPoint != nullptr;
}

// On a route A, B, C, StartRoute sets the leg A to B and the first call here B to C. The second
// returns false with C as the start and no end, and later calls change nothing.
bool CEnemy_StateDriven::NextLeg()
{
    if (!m_pToWayPoint)
        return false;
    CGameObject_WayPoint* next = m_pToWayPoint->GetLinkWayPoint();
    m_pFromWayPoint = m_pToWayPoint;
    m_pToWayPoint = next;
    return next != nullptr;
}

vector3df CEnemy_StateDriven::WayPointAt(const CGameObject_WayPoint* point, const vector3df& fallback)
{
    return point ? point->GetPosition() : fallback;
}

// --- hits --------------------------------------------------------------------------------------------------------

bool CEnemy_StateDriven::ContactAttack(int damage, int selfDamage)
{
    return ContactAttackOn(GetStageHero(), damage, selfDamage);
}

bool CEnemy_StateDriven::ContactAttackOn(CActorBase* target, int damage, int selfDamage)
{
    if (!target)
        return false;
    const irr::core::aabbox3df* box = GetAttackBox();
    if (!box || !TargetTouches(target, *box, ATTACKTER_TYPE_COMBAT))
        return false;
    TouchHit(target, damage, selfDamage);
    return true;
}

void CEnemy_StateDriven::TouchHit(CActorBase* target, int damage, int selfDamage)
{
    if (!target)
        return;
    ATTACK_PARAM hit = MakeHit(ATTACK_TYPE_NORMAL, damage);
    target->BeAttacked(&hit);
    // A negative selfDamage means no hit back, while 0 still calls BeAttacked with no damage. That
    // call can change the enemy's state, so callers should not rely on the state they had before.
    if (selfDamage >= 0)
    {
        // Touching the hero counts as a hit on the enemy too, by the same record.
        hit.Damage = selfDamage;
        BeAttacked(&hit);
    }
}

// Returns 0 for a killing hit and 1 otherwise, also when the hit is refused. With 30 hit points
// and 50 damage the property passes through -20 and is set to 0, the flight starts and the award
// is given. flightState should lie in the RefuseHits range, or another hit during the flight
// starts it again.
int CEnemy_StateDriven::FlungByHit(ATTACK_PARAM* hit, int flightState)
{
    if (!hit || !IsAttackAble(ATTACKTER_TYPE_COMBAT))
        return 1;
    const int hp = SubtractHitPoints(hit->Damage);
    if (hp <= 0)
        PROPERTY_SET(0, 0);
    EnterState(flightState);
    AddAttackEffect();
    if (hp > 0)
        return 1;
    AddAwardBouns();
    return 0;
}

irr::core::aabbox3df* CEnemy_StateDriven::AttackBoxAround(float half, float below, float above)
{
    m_AttackBox.MinEdge.set(m_vPos.X - half, m_vPos.Y - below, m_vPos.Z - half);
    m_AttackBox.MaxEdge.set(m_vPos.X + half, m_vPos.Y + above, m_vPos.Z + half);
    // A negative below or above can put the lower edge over the upper: below -100 and above 50
    // give +100 and +50, which repair() swaps.
    m_AttackBox.repair();
    return &m_AttackBox;
}

// --- properties --------------------------------------------------------------------------------------------------

float CEnemy_StateDriven::ReadScale(int index)
{
    const int hundredths = PROPERTY_GET(index);
    if (hundredths >= 0)
        return static_cast<float>(hundredths) / 100.0f;
    if (!m_bScaleLogged)
    {
        m_bScaleLogged = true;
        char line[96];
        std::snprintf(line, sizeof line, "enemy of type %d: a scale below 0 counts as 0", m_nType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return 0.0f;
}

float CEnemy_StateDriven::ReadClipSpeed(int index)
{
    const int percent = PROPERTY_GET(index);
    if (percent > 0)
        return static_cast<float>(percent) / 100.0f;
    if (!m_bClipSpeedLogged)
    {
        m_bClipSpeedLogged = true;
        char line[96];
        std::snprintf(line, sizeof line, "enemy of type %d: a clip speed of 0 or less plays at 100 %%", m_nType);
        irr::os::Printer::log(line, irr::ELL_WARNING);
    }
    return 1.0f;
}

int CEnemy_StateDriven::SubtractHitPoints(int damage)
{
    // A damaged record's hit points near the int range's end must not wrap.
    const long long left = static_cast<long long>(PROPERTY_GET(0)) - damage;
    // The result may be negative, and callers that need a floor of 0 set it themselves, as
    // FlungByHit does. Negative damage adds points but stops at INT_MAX.
    const int hp = left > INT_MAX ? INT_MAX : left < INT_MIN ? INT_MIN : static_cast<int>(left);
    PROPERTY_SET(0, hp);
    return hp;
}

int CEnemy_StateDriven::ClampedProduct(int value, float factor)
{
    const double product = static_cast<double>(value) * static_cast<double>(factor);
    // Only NaN differs from itself; 0 times infinity would give one. The limits are tested before
    // the cast because converting an out-of-range double to int is undefined. The cast drops the
    // fraction: 7 times 1.5 gives 10.
    if (!(product == product))
        return 0;
    if (product >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (product <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(product);
}

// The test lets a step call this at every update without starting the sound over itself.
void CEnemy_StateDriven::PlaySoundUnlessPlaying(int id)
{
    CVazManager* vaz = CVazManager::GetVaz();
    if (vaz && !vaz->IsSoundPlaying(id))
        vaz->PlaySound(id, false, 0.0f);
}

unsigned int CEnemy_StateDriven::RealTimeMs()
{
    return irr::os::Timer::getRealTime();
}
