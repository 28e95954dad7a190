// The base of every prop the hero can break: intact, shaking for a few updates after a hit it survives, destroyed;
// the hit chips, the destroy sprite and the awards of its record, and the rebuild a level script asks for.
#pragma once

#include "game/props/CActor_Prop.h"
#include "game/props/tables/PropTables.h"

enum DESTROY_ACTOR_STATE
{
    DESTROY_ACTOR_NORMAL = 0,
    DESTROY_ACTOR_SHAKE = 1,
    DESTROY_ACTOR_DESTROYED = 2,
};

class CActor_DestoryAble : public CActor_Prop
{
public:
    CActor_DestoryAble() = default;
    ~CActor_DestoryAble() override = default;

    // CActorBase.
    //! The script rebuild: a destroyed prop comes back active, hidden until the camera shows it, intact, with its
    //! geom (ResetPhysics); its hit points are not restored. Nothing for 0 or a prop that is not destroyed.
    void METHOD_ACTIVATE(int on) override;
    //! The geom's box; null without a geom.
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! Intact: yes; shaking: once the shake has run out; destroyed: no. The kind of attacker does not matter.
    bool IsAttackAble(ATTACKTER_TYPE type) override;
    void Render() override {}
    //! The cinematic step, then while visible the node at the position, shaken sideways in state 1.
    void Update() override;
    bool IsDestoryActor() const override { return true; }
    //! 1 when the prop survives the hit, 0 when it is destroyed: property 0 loses the damage; above 0 the prop shakes
    //! (with the hit effect unless the blow is a rolling one, type 6); else it is destroyed with the destroy effect,
    //! and only blows other than 6 and 9 add the hit effect and keep their type, and other than 0 the awards.
    int BeAttacked(ATTACK_PARAM* hit) override;
    //! The record, intact, hidden.
    void Initialize() override;
    //! A cinematic sets the state (0 to 2; others are refused with a log line); state 2 also plays the destroy
    //! effect, without awards.
    void SetCinematicState(int state) override;

    // Operations the destructible props add, in this order.
    //! The hit chips at the kind's chip point (types 8, 28 and 7 only).
    virtual void AddAttackEffect(ATTACK_PARAM* hit);
    //! The pooled destroy sprite at the position, turned to the camera, played once.
    virtual void AddDestoryEffect();
    //! The record's two awards (properties 1-2 and 3-4), away from the hero.
    virtual void AddAwardBonus();
    //! 1 starts the shake; 2 switches the prop off, hides it, deletes its geom and takes its node out of the scene.
    virtual void SetDestoryState(DESTROY_ACTOR_STATE state);
    //! Gives the prop its geom back after a rebuild; nothing here.
    virtual void ResetPhysics() {}

    //! The x offset of the shaken node for a shake count c: (c / 2) x 3, to the left for odd c.
    static int ShakeOffset(int count);

    // --- shared by the breakable kinds
    //! Stores the state; 1 starts the shake. What breaking does is the kind's.
    void StoreDestroyState(DESTROY_ACTOR_STATE state);
    //! This type id's row of the breakable kinds' table, or null.
    const prop_tables::SBreakableKind* BreakableKind() const;
    //! The set-up the breakable kinds share: the record (the destroy state kept), the kind's model, hit points below
    //! 1 raised to 1 where the kind says, its shake length, its geom (ResetPhysics), the node in the scene, placed,
    //! and the kind's first clip.
    void SetUpBreakable();
    //! Registers the kind's box geom (flag 0x43, owner this) unless there is one.
    void AddKindGeom();
    //! The pooled hit chips played at a point, following the hero for his strong combo blow.
    void PlayHitChips(ATTACK_PARAM* hit, const irr::core::vector3df& at);
    //! The 20-byte status block of the wood pile, the statue and the vase: hit points, a word, x, y, z; block keeps
    //! the copy written.
    static constexpr int HIT_BLOCK_SIZE = 20;
    void WriteHitBlock(void* buffer, int (&block)[5], int word);
    //! Reads a hit block into the copy. Without hit points, or broken as the kind reads it, the prop goes out of play (hit points 0, hidden,
    //! inactive) and the answer is false; else hit points and position (a position that is not finite keeps the
    //! current one) come from it.
    bool ReadHitBlock(const void* buffer, int (&block)[5], bool broken = false);
    //! A restore's return: out of view, active, hidden until the camera shows it, intact (the base's state 0).
    void BackIntact();
    //! Adds the gifts among the record's two award pairs to the stage's placed-gift count.
    void CountPlacedGifts();

    // --- shared by the hazards (the fire barrel and the spike)
    //! Hit points after a blow, in 64 bits and kept within int range (both come from outside data).
    static int LoseHitPoints(int hitPoints, int damage);
    //! The geom's box copied into box and box's address; null without a geom.
    irr::core::aabbox3df* CopyGeomBox(irr::core::aabbox3df& box);
    //! The node scaled by the kind's scale property (hundredths) and the kind's box geom of that scale (flag 0x43,
    //! owner this). A scale of 0 keeps the model's size and the box's; a negative one too, with one log line.
    void AddHazardGeom(const prop_tables::SHazardKind& kind);
    //! The hazard's touch: the hero takes an ordinary blow, then the hazard deals itself a mechanism's blow.
    void HurtHeroAndSelf(CActorBase* hero);
    //! A blow to a hazard's own hit points (m_nHP): true when they ran out, the hit points then 0 and the destroy
    //! effect played.
    bool HazardHitDestroys(const ATTACK_PARAM& hit);

    DESTROY_ACTOR_STATE m_eDestroyState = DESTROY_ACTOR_NORMAL;
    int m_nShakeCount = 0;
    //! The attack type of the destroying blow (not for types 6 and 9); the arrow barrel chooses its award by it.
    int m_nDestroyAttackType = 0;
    //! How many updates a hit makes the prop shake (the kinds that shake shorter set it).
    int m_nShakeUpdates = prop_tables::DEFAULT_SHAKE_UPDATES;
};
