// What the hero carries in some boss fights: a club (96), stones (133, 200), a broom (241) or a shackle (250). It
// lies in the level until the hero takes it into his hand; stones are thrown, straight ahead (they fall, land, slide
// and can be taken again) or, a type-200 stone while the dragon exists, on an arc at the dragon's spine (they break
// on the hit). The ally tosses the dragon's two stones to the hero's feet. The shackle is locked onto a dragon hand
// by the level script (method 9).
#pragma once

#include "game/bosses/projectiles/CActor_Projectile.h"

#include "engine/core/vector3d.h"

namespace irr::scene
{
class ISceneNode;
}

class CActor_Weapon : public CActor_Projectile
{
public:
    enum ACTOR_WEAPON_STATE
    {
        ACTOR_WEAPON_ON_GROUND = 0, //!< free to take
        ACTOR_WEAPON_IN_HAND = 1,
        ACTOR_WEAPON_THROWN = 2,    //!< in the hand until released, then flying straight
        ACTOR_WEAPON_SLIDING = 3,   //!< after a straight throw's landing
        ACTOR_WEAPON_DROPPED = 4,   //!< falling from where the hero held it
        ACTOR_WEAPON_AIMED = 5,     //!< on an arc at the aim point, hitting
        ACTOR_WEAPON_BROKEN = 6,    //!< passes to gone on the next update
        ACTOR_WEAPON_GONE = 7,      //!< hidden, waiting to be reused
        ACTOR_WEAPON_FREE = ACTOR_WEAPON_GONE, //!< the same seen from the ally: free to toss
        ACTOR_WEAPON_TOSSED = 8,    //!< on an arc to the aim point, not hitting
        ACTOR_WEAPON_ALLY_HAND = 9, //!< in the ally's hand before a toss
        ACTOR_WEAPON_LOCKED = 10,   //!< the shackle on a dragon hand
    };

    // Level types.
    static constexpr int TYPE_CLUB = 96;
    static constexpr int TYPE_STONE = 133;
    static constexpr int TYPE_AIMED_STONE = 200;
    static constexpr int TYPE_BROOM = 241;
    static constexpr int TYPE_SHACKLE = 250;
    //! The dragon, whose spine an aimed stone flies at and whose hands the shackle is locked onto.
    static constexpr int TYPE_DRAGON = 198;

    static constexpr float GRAVITY = 0.0049f;
    static constexpr float THROW_SPEED = 160.0f;
    static constexpr float THROW_SPEED_MIN = 80.0f;
    static constexpr float THROW_SPEED_MAX = 200.0f;
    //! The hero's throwing clip time after which the weapon leaves his hand.
    static constexpr int RELEASE_MS = 200;
    //! A straight flight lands when it comes this near the ground.
    static constexpr float LAND_ABOVE = 200.0f;
    //! The fall of a straight flight a frame factor and ms of its age.
    static constexpr float FALL_RATE = 36.0f / 300.0f;
    static constexpr float SLIDE_START = 100.0f;
    static constexpr float SLIDE_DECAY = 5.0f;
    static constexpr float DROP_SPEED = 80.0f;
    //! An aimed stone that misses breaks this far below height 0.
    static constexpr float BREAK_DEPTH = -2000.0f;
    static constexpr float HIT_REACH = 400.0f;
    static constexpr int HIT_DAMAGE = 100;
    //! The aim point stands this far above the dragon's spine.
    static constexpr float AIM_RISE = 100.0f;
    static constexpr float GROUND_SCALE = 0.2f;
    //! The shackle shows this large in the hero's hand.
    static constexpr float SHACKLE_HAND_SCALE = 5.0f;
    //! A stone's model stands this far above its position.
    static constexpr float STONE_LIFT = 80.0f;
    static constexpr float SIZE_SHACKLE = 1500.0f;
    static constexpr float SIZE_OTHER = 400.0f;
    static constexpr int SOUND_BREAK = 409;
    static constexpr int RECORD_SIZE = 16;

    CActor_Weapon();
    ~CActor_Weapon() override;

    // CActorBase, in slot order.
    //! 16 bytes: int 1, then x, y, z of the position; the size is reported also when nothing is written.
    void Save(void* buffer, int* size) override;
    //! With a record: shown and active under the root, on the ground at the saved position (a position that is not
    //! finite keeps the current one, one log line). The size is reported always.
    void Load(void* buffer, int* size) override;
    //! Only the shackle answers scripts: method 8 does nothing, 9 locks it onto a dragon hand, others go to the base.
    void ExecuteMethod(int method, int argc, int* args) override;
    void Render() override {}
    void Update() override;
    //! The base placement; a stone's model stands 80 above and rolls with its slide.
    void UpdateRotateAndPosition() override;
    bool IsWeaponActor() const override { return m_nState == ACTOR_WEAPON_ON_GROUND; }
    float GetWeaponSize() const override;
    //! -1 (taken from any side) for stones and the shackle, else the facing.
    int GetWeaponDirection() const override;
    void Initialize() override;
    void InitForTemp() override;

    void EnterState(int state) override;
    //! Kept within 80..200.
    void SetThrowSpeed(float speed);
    //! Off clears the aim. On: a type-200 stone aims 100 above the target actor's spine; other types forget the
    //! target and fly straight.
    void SetThrowToTarget(int on);
    //! The aim set to on and, when on, the aim point.
    void SetThrowToTarget(int on, irr::core::vector3df point);
    //! The broom's grip: (0, 0, -1000) for mode 1, none otherwise; only while it hangs below a bone in a hand.
    void ResetTranslation(int mode);

    bool IsStone() const { return m_nType == TYPE_STONE || m_nType == TYPE_AIMED_STONE; }
    bool IsShackle() const { return m_nType == TYPE_SHACKLE; }
    bool IsBroom() const { return m_nType == TYPE_BROOM; }
    //! 1 for the shackle, 0.2 for the others: the scale on the ground.
    float GroundScale() const { return IsShackle() ? 1.0f : GROUND_SCALE; }
    //! The model file of a weapon type (placed weapons).
    static const char* ModelOf(int type);

    CActorBase* m_pTarget = nullptr;
    //! Set while the shackle hangs on a dragon hand: never moved back to the root or into a hand.
    unsigned char m_bBound = 0;
    int m_nAim = 0;
    irr::core::vector3df m_vAimPoint;
    irr::core::vector3df m_vStart;
    //! Since the throw (or the ally's toss) began, in ms.
    float m_fTime = 0.0f;
    float m_fSlideSpeed = 0.0f;
    float m_fThrowSpeed = THROW_SPEED;
    irr::scene::ISceneNode* m_pHandBone = nullptr;
    //! The first update has shown the weapon.
    unsigned char m_bShown = 0;

    //! What the manager's attack boxes tell: 0 nothing, 1 a box met (or a boss took it), 2 an actor took the hit.
    int HitTest();

private:
    //! The node under the scene root unless bound, placed at the position, at the ground scale, slide 0, placed,
    //! clip 0 once: what putting down and dropping share.
    void PutDown();
    void MoveUnderRoot();
    //! Clip 0 from its start, its timeline read afresh from the node's animators (none: nothing plays).
    void PlayClip(bool loop);
    //! The arc of states 5 and 8 from the position to the aim point.
    void StartArc();
    //! Released from the hero's hand (state 2).
    void Release(CActorBase* hero);
    void StepStraight(CActorBase* hero);
    void StepSlide();
    void StepDrop();
    void StepArc();
    //! The hold, the attaching to the hand and the drops of state 1.
    void KeepInHand(CActorBase* hero);
    //! The shackle's scale by where it hangs.
    void ScaleShackle();
    void LockShackle(int hand);
    //! The hand bone in the hero's model: "chain" for the shackle, "weapon01" for the others; the right hand
    //! serves when the model lacks it (one log line).
    irr::scene::ISceneNode* FindHandBone(CActorBase* hero);
    bool m_bHandMissingLogged = false;
};
