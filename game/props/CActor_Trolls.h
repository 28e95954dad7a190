// The big friendly troll: roused by the hero's roar a walker goes from its resting place A to its second place B,
// waits there and throws the hero high when he stands or lands on its hands, and walks home after ten seconds
// without work. Throwers wait and throw where they stand, decoration trolls only loop a clip, and scripted trolls
// sleep until a script wakes them.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/CActor_RoarListener.h"

#include "engine/core/vector3d.h"

class CActor_Hero;

class CActor_Trolls : public CActor_Prop, public CActor_RoarListener
{
public:
    //! The clip of each state has the state's number.
    enum ACTOR_TROLLS_STATE
    {
        TROLLS_REST = 0,
        TROLLS_ROUSED = 1,
        TROLLS_WALK = 2,
        TROLLS_WAIT = 3,
        TROLLS_HANDS_OUT = 4,
        TROLLS_THROW = 5,
        TROLLS_ROUSED_BACK = 6,
        TROLLS_WAIT2 = 7,
        TROLLS_SIT_DOWN = 8,
        TROLLS_REACH_OUT = 9,
    };
    //! The turn a walk's first step makes.
    enum ACTOR_ONSITE_STATE
    {
        ONSITE_NONE = 0,
        ONSITE_TO_B = 1,      //!< towards B before walking there
        ONSITE_TO_CAMERA = 2, //!< to the camera's heading at B
        ONSITE_TO_A = 3,      //!< towards A before walking back
        ONSITE_REST = 4,      //!< back to the resting heading at A
    };
    //! Walk steps.
    enum
    {
        WALK_TURN = 1,
        WALK_TO_B = 2,
        WALK_TO_A = 3,
    };

    CActor_Trolls() = default;
    ~CActor_Trolls() override = default;

    // CActorBase, in slot order.
    //! Kind 11 only: 20 bytes (0, the state, x, y, z); 0 for the other kinds.
    void Save(void* buffer, int* size) override;
    //! Kind 11 saved asleep (state 1) goes back to sleep at the saved place, inactive; other saved states change
    //! nothing.
    void Load(void* buffer, int* size) override;
    //! 1 wakes the troll (active); other values nothing.
    void METHOD_ACTIVATE(int n) override;
    //! The troll never hurts.
    irr::core::aabbox3df* GetAttackBox() override { return nullptr; }
    void Render() override {}
    void Update() override;
    //! The node as the framework places it; the cylinder at the position, 470 high while it stands and waits, 1000
    //! while it rests or walks, turned to the facing.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    //! Stores the state; a walk coming from 1 turns towards B first, one coming from 3, 5 or 7 towards A; entering
    //! 5 clears the idle time; plays the state's clip (looped in 0, 2 and 4).
    void EnterState(ACTOR_TROLLS_STATE state);
    void UpdateState();
    //! One update of a walk by its step.
    void MoveTrolls();
    //! One turn step towards the target of t; true when the facing has reached it.
    bool RotateTrolls(ACTOR_ONSITE_STATE t);
    //! The throw: a waiting hero in the hands' box is lifted and thrown, a jumping one that lands there thrown.
    void UpdateCarryActor();
    //! Within 1500 a resting troll is roused and one walking home turns back; nothing else.
    void ProcessHeorRoar() override;

    //! The distance to the hero's position; a very large one without a hero.
    float HeroDistance() const;
    //! Whether a roar now would do something (the pad's offer reads it).
    bool RoarWouldRouse();

    int m_nKind = 0;
    ACTOR_TROLLS_STATE m_eState = TROLLS_REST;
    int m_nWalkStep = 0;
    ACTOR_ONSITE_STATE m_eNextTurn = ONSITE_NONE;
    irr::core::vector3df m_vPointA;
    irr::core::vector3df m_vPointB;
    irr::core::vector3df m_vWalkDir;
    float m_fWalked = 0.0f;
    float m_fIdleTime = 0.0f;
    //! An unknown kind, or a walker without its two way points: it rests and ignores roars.
    bool m_bDeaf = false;

private:
    //! The walk idle check of the waiting states (not for throwers).
    void CheckIdle();
    //! One walk step towards a point; true on arrival (the position then at the point).
    bool WalkTowards(const irr::core::vector3df& to, CActorBase* mover);
    CActor_Hero* Hero() const;
};
