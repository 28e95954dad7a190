// The heroine as an ally on the dragon's stage: she stands in place facing the hero and, every 2.7 s that one of
// the dragon's two stones is free, takes it in her left hand and throws it to where the hero last stood.
#pragma once

#include "game/props/CActor_Prop.h"

#include "engine/video/SMaterial.h"

class CActor_Weapon;
class CBoss_Dragon;

class CActor_Corla : public CActor_Prop
{
public:
    enum ACTOR_CORLA_STATE
    {
        CORLA_STAND = 0,
        CORLA_THROW = 2,
    };

    CActor_Corla() = default;
    ~CActor_Corla() override = default;

    // CActorBase, in slot order.
    //! Finds the dragon (198) and the carried hero (193) of her stage; without either she stands and throws nothing.
    void SetUpActor() override;
    void Render() override {}
    void Update() override;
    //! The node turned half a turn from her facing (the model faces the other way), at her position; the geom at
    //! her position.
    void UpdateRotateAndPosition() override;
    void Initialize() override;

    //! 0: the standing clip looped. 2: the throw clip once, the held stone put into her left hand.
    void SetState(ACTOR_CORLA_STATE state, int arg);
    //! The stone leaves her hand 300 ms into the throw; the clip's end brings her back to standing.
    void ProcessState_Throw();
    //! The count towards the next throw and the taking of a free stone.
    void UpdateForThrowStone();

    //! The updates between throws in the current frame mode.
    int ThrowLimit() const;
    //! The dragon's stone i (0 or 1), null when there is none.
    CActor_Weapon* Stone(int i) const;
    static bool IsFree(const CActor_Weapon* stone);

    CActor_Weapon* m_pHeldStone = nullptr;
    int m_nThrowCounter = 0;
    CActorBase* m_pDragon = nullptr;
    irr::video::SMaterial m_RopeMaterial;
    irr::scene::ISceneNode* m_pLeftHand = nullptr;
    int m_nHeading = 0;
    CActorBase* m_pHero = nullptr;
    ACTOR_CORLA_STATE m_eState = CORLA_STAND;

private:
    //! Takes stone s: at her place, aimed at the hero's last ground point, held, shown; she starts the throw.
    void TakeStone(CActor_Weapon* s);
    bool m_bHandMissingLogged = false;
};
