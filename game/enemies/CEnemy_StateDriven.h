// The base of the enemies that run their own small state machine instead of a behaviour object (cook, cleaner,
// cabinet, skeletons, porter and statue, witches, bats, lizards, spider, animals, stone, heads, fish). What they share
// is written once here: the state rows (EnterState writes the state first, then runs the row's entry; UpdateState
// runs its step), the components they own, the clip map of the components' requests, the 20-byte checkpoint record,
// the contact attack, the flight away from the hero and the final removal. A kind is its enum, its rows, its clip map
// and the steps only it has; see game/enemies/README.md.
#pragma once

#include "game/actors/CActorStateTable.h"
#include "game/enemies/CActor_Enemy.h"

#include <cstdint>

class CGameObject_WayPoint;
class IActor_AI;

//! A component's clip request (type, sub-indices first..last) and the kind's clip for it; -1 plays nothing. The first
//! row that matches wins, so an exception goes before its range.
struct SEnemyClipRow
{
    int nType = 0;
    int nFirst = 0;
    int nLast = 0;
    int nClip = -1;
};

class CEnemy_StateDriven : public CActor_Enemy
{
public:
    //! The checkpoint record of the pattern: hit points, a reserved word, the position when saved.
    struct SStateRecord
    {
        std::int32_t nHitPoints = 0;
        std::int32_t nReserved = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fZ = 0.0f;
    };
    static_assert(sizeof(SStateRecord) == 20, "the record is 20 bytes");

    //! The checkpoint record of the kinds that keep only whether they are in play: the active flag and the position
    //! when saved.
    struct SActiveRecord
    {
        std::int32_t nActive = 0;
        float fX = 0.0f;
        float fY = 0.0f;
        float fZ = 0.0f;
    };
    static_assert(sizeof(SActiveRecord) == 16, "the record is 16 bytes");

    //! Which record a kind keeps: the 20-byte one, the 16-byte active one, or none.
    enum ERecord
    {
        RECORD_STATE,
        RECORD_ACTIVE,
        RECORD_NONE,
    };

    //! The contact attack's blow.
    static constexpr int CONTACT_DAMAGE = 10;
    //! What the die component is thrown with by the kinds whose flight this base starts.
    static constexpr float FLIGHT_STRENGTH = 150.0f;
    static constexpr int FLIGHT_FLUNG = 3;
    //! The level type of the mule hero, whose own movement gives the flight direction.
    static constexpr int MULE_HERO_TYPE = 116;

    CEnemy_StateDriven();
    //! The owned components go with the enemy.
    ~CEnemy_StateDriven() override;

    // --- the state machine ----------------------------------------------------------------------------------------
    //! Writes the state (keeping the old one in m_ePrevState) and zeroes m_nStateTime, then runs the entry of its row.
    //! param and arg are what the entry may read (m_nStateParam, m_pStateArg); arg is only valid during the entry.
    void EnterState(int state, int param = 0, const void* arg = nullptr);
    //! One step of the current state's row.
    void UpdateState();
    int GetState() const { return m_eState; }
    //! Whether the flight state (SetFlightState) runs.
    bool InFlight() const { return m_nFlightState >= 0 && m_eState == m_nFlightState; }

    // --- CActorBase / CActor_Enemy --------------------------------------------------------------------------------
    //! CActor_Enemy::Initialize, Init, InitEx, state 0.
    void Initialize() override;
    //! The kind's body geom (m_Body; the upright 200 × 400 × 200 cylinder unless the kind says otherwise), unless it
    //! has none (m_bHasBody).
    void InitEx() override;
    //! The camera test; when visible (or in the flight state, whose blink hides the body while it goes on) the clip,
    //! the state's step, the kind's UpdateEffects, then the node, shadow and geom.
    void Update() override;
    //! Skipped while the flight state runs, so a flung enemy stays in view; else the camera's view test.
    void UpdateForCameraClip() override;
    //! The enemy's node; in the flight state the shadow under the flying body; the geom follows.
    void UpdateRotateAndPosition() override;
    void Render() override {}
    //! Every attacker, except in the states a kind refuses hits in (its flight: a flung body is hit no more).
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    //! The kind's record (KeepRecord): the 20-byte one (hit points, 0, the position or 0 by m_bRecordKeepsPlace), the
    //! 16-byte active one (the active flag, the position) or none (size 0).
    void Save(void* buffer, int* size) override;
    //! The 20-byte record back: without hit points hidden and switched off; else hit points and (by
    //! m_bRecordKeepsPlace) position, the body geom again (by m_bHasBody), hidden, active, OnRecordLoaded(true),
    //! state 0. The 16-byte one brings an enemy back only when it was in play at the save and is out of play now: its
    //! level record read again, its node back in the scene, out of view, OnRecordLoaded(true), active, hidden, state
    //! 0, its node placed; else nothing changes.
    void Load(void* buffer, int* size) override;
    using CActorBase::SetCurrentAnimation;
    //! A component's request (type × 1000 + its state) played through the clip map; a cinematic plays the id.
    void SetCurrentAnimation(int id, bool loop) override;
    int TacticClip(int type, int sub) const override;

    // --- what the kinds share -------------------------------------------------------------------------------------
    //! A component of type owned by the enemy (deleted with it); gravity for types 2 and 16, or null for its default.
    IActor_AI* OwnComponent(int type, const float* gravity = nullptr);
    //! Away from the hero: the mule's own movement when the hero is the mule, else AwayFromHero.
    irr::core::vector3df FlightDirection() const;
    //! Hero -> enemy, unit unless 0 (0 without a hero).
    irr::core::vector3df AwayFromHero() const;
    //! Starts die (a CActor_AITacticDie) from here along FlightDirection.
    void StartFlight(IActor_AI* die, float strength = FLIGHT_STRENGTH, int kind = FLIGHT_FLUNG, bool blink = false,
                     bool clipFirst = false);
    //! The level direction (y = 0) from the hero to point, unit unless 0; 0 without a hero.
    irr::core::vector3df LevelDirectionFromHero(const irr::core::vector3df& point) const;
    //! The absolute position of the model's node name into out; false (out untouched) without the model or node.
    bool NodePosition(const char* name, irr::core::vector3df& out) const;
    //! One update of a flight: the component moves, the enemy takes its position. True once it has finished.
    bool StepFlight(IActor_AI* die);
    //! The contact attack against the hero: when the enemy's attack box meets the hero's (who takes ordinary hits),
    //! the hero takes damage from this enemy and then, unless selfDamage < 0, the enemy takes the same record (with
    //! selfDamage as its damage). True when the hero was hit.
    bool ContactAttack(int damage = CONTACT_DAMAGE, int selfDamage = CONTACT_DAMAGE);
    //! The same against another target (an enemy's own target).
    bool ContactAttackOn(CActorBase* target, int damage, int selfDamage);
    //! What a contact does once the kind's own test has found one: target takes an ordinary blow of damage from
    //! this enemy, then, unless selfDamage < 0, the enemy takes the same record with selfDamage.
    void TouchHit(CActorBase* target, int damage, int selfDamage);
    //! The kinds that any hit flings away: unless refused, the hit points drop by the damage, the flight state is
    //! entered and the hit shown; only the hit that empties them (hit points then 0) scatters the awards. The answer
    //! of BeAttacked: 1 while hit points are left (or the hit was refused), else 0.
    int FlungByHit(ATTACK_PARAM* hit, int flightState);
    //! The box from (x - half, y - below, z - half) to (x + half, y + above, z + half) as the attack box.
    irr::core::aabbox3df* AttackBoxAround(float half, float below, float above);
    //! The gone state: geom unregistered and forgotten, node hidden, switched off, the defeat counted.
    void FinalRemoval() { GoneCounted(); }
    //! Property 0 less damage, kept in the int range, written back; the remainder.
    int SubtractHitPoints(int damage);
    //! Property index as a scale (hundredths); below 0 becomes 0 with one log line.
    float ReadScale(int index);
    //! Property index as a clip speed in per cent; 0 or less plays at 100 % with one log line.
    float ReadClipSpeed(int index);
    //! value × factor as an int, clamped to the int range (huge properties of damaged records).
    static int ClampedProduct(int value, float factor);
    //! The engine's clock in ms (virtual under a fixed step), for the kinds that count real time.
    static unsigned int RealTimeMs();
    //! Plays a sound (no loop, no fade) unless it is playing already.
    static void PlaySoundUnlessPlaying(int id);
    //! The frame time of this update in ms (whole).
    int FrameMs() const { return static_cast<int>(m_fFrameTime); }
    //! The hero of the stage, or the enemy's target when the stage has none.
    CActorBase* Hero() const;
    //! Whether the hero is nearer than distance (false without a hero, and for a distance of 0 or less).
    bool HeroWithin(float distance) const;
    //! How far the hero is now (the largest float without a hero, who is then never near).
    float HeroDistance() const;
    //! The current clip has played to its end (or looped once); at once for a model without clips.
    bool ClipEnded() const { return !m_pTimeline || m_bAnimEnd != 0; }

    // --- a way-point route (the kinds that walk, crawl or fly a chain) -------------------------------------------
    //! The leg from the record's first way point to its link: m_pFromWayPoint and m_pToWayPoint (either null when
    //! the stage lacks it). True when both are there.
    bool StartRoute();
    //! At the end of a leg, the next one: from its end to that point's link. False when there is none: the leg
    //! just ended was the last of an open chain (the route now stands at its end, m_pToWayPoint null) or there was
    //! no leg; a missing point is never followed.
    bool NextLeg();
    //! Where a point of the route stands; fallback when the point is missing.
    static irr::core::vector3df WayPointAt(const CGameObject_WayPoint* point, const irr::core::vector3df& fallback);
    //! The speed of the clip that plays, and of those the components ask for, until set again (1: as built); kept, so
    //! that kinds that speed a clip up or slow it down step by step read it back.
    void SetClipSpeed(float speed);
    float GetClipSpeed() const { return m_fClipSpeed; }

    int m_eState = 0;
    int m_ePrevState = 0;
    //! The time in the current state for the kinds that keep one (they add their frame time): 0 at every state change,
    //! before the entry runs, so an entry may start it elsewhere.
    int m_nStateTime = 0;
    //! The integer and pointer handed to the last EnterState.
    int m_nStateParam = 0;
    const void* m_pStateArg = nullptr;
    SStateRecord m_SaveRecord;
    //! The body geom InitEx adds.
    SEnemyBody m_Body;
    //! The current leg of the route (StartRoute, NextLeg): where it starts and where it ends (null at an open end).
    CGameObject_WayPoint* m_pFromWayPoint = nullptr;
    CGameObject_WayPoint* m_pToWayPoint = nullptr;
    //! The kind blocks with its body geom; kinds without one clear it in their constructor.
    bool m_bHasBody = true;
    //! The record keeps where the enemy was saved and a load puts it back there; kinds whose record holds 0 there
    //! (and stay where they stand) clear it in their constructor.
    bool m_bRecordKeepsPlace = true;

protected:
    void SetStateTable(const SActorStateRow* rows, int count) { m_States.Set(rows, count); }
    void SetClipMap(const SEnemyClipRow* rows, int count);
    //! The state whose step is the flight of the die component (camera clip off, shadow in die); -1 none.
    void SetFlightState(int state) { m_nFlightState = state; }
    //! Hits are refused from first to last (inclusive): a flung or jumping body is not hit again.
    void RefuseHits(int first, int last);
    //! The kind's own steps of a record loaded back (alive or not), before state 0.
    virtual void OnRecordLoaded(bool /*alive*/) {}
    //! For kinds with a record of their own: reports bytes as its size; true when there is a buffer to move it.
    static bool RecordBuffer(const void* buffer, int* size, int bytes);
    //! Back at a record's place; a damaged record's place that is no number keeps the enemy where it is.
    void PlaceFromRecord(float x, float y, float z);
    //! The kind's own running effects (its touch, an effect it drives), each update between its state's step and
    //! the node.
    virtual void UpdateEffects() {}
    //! The frame of the kinds that look after they think: while visible (or in flight) the clip, the state's step,
    //! UpdateEffects and the node; then, in every case, the camera test (skipped in flight).
    void UpdateThenCameraClip();
    //! Sets the scale on the node (all three axes).
    void ApplyScale(float scale);
    //! The record Save and Load move (the 20-byte one unless the kind says otherwise in its constructor).
    void KeepRecord(ERecord kind) { m_eRecord = kind; }

private:
    static constexpr int MAX_COMPONENTS = 4;
    CActorStateTable m_States;
    const SEnemyClipRow* m_pClipRows = nullptr;
    int m_nClipRows = 0;
    int m_nFlightState = -1;
    int m_nRefuseFirst = 1;
    int m_nRefuseLast = 0;
    ERecord m_eRecord = RECORD_STATE;

    void LoadActiveRecord(void* buffer, int* size);
    IActor_AI* m_apComponents[MAX_COMPONENTS] = {};
    bool m_bScaleLogged = false;
    bool m_bClipSpeedLogged = false;
    float m_fClipSpeed = 1.0f;
};
