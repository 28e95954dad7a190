// The skeleton defender (level type 158): a skeleton with a shield that patrols round its home, chases the hero,
// breathes a short jet of fire at him, and blocks every blow of his that comes from in front, answering with a shield
// bash that throws him back.
#pragma once

#include "game/enemies/CEnemy_SkeletonBody.h"

class CSFX_FireTailParticle;
namespace irr::scene
{
class ISceneNode;
}

class CEnemy_SkeletonDefender : public CEnemy_SkeletonBody
{
public:
    enum ACTOR_STATE
    {
        STATE_START = 0,
        STATE_PATROL = 1,
        STATE_CHASE = 2,
        STATE_ATTACK = 3,
        STATE_BASH = 4,
        STATE_BREATH = 5,
        STATE_GUARD = 6,
        STATE_HURT = 7,
        STATE_BLOCK = 8,
        STATE_DIE = 9,
        STATE_GONE = 10,
        //! The roar's answer: the roar never reaches this kind (IsCanbeScare).
        STATE_ROAR = 11,
    };

    static constexpr const char* SCENE_FILE = "Actors/skeleton_defender_anim.bdae";
    //! The node the flame leaves from and the shield.
    static constexpr const char* FIRE_NODE = "Dummy02";
    static constexpr const char* SHIELD_NODE = "dunpai";
    //! Property 5 below 1 reaches this far.
    static constexpr int DEFAULT_REACH = 100;
    //! The chase (per 100 ms), its reach and the distance at which it gives the hero up.
    static constexpr float CHASE_SPEED = 50.0f;
    static constexpr float CHASE_TURN_SPEED = 50.0f;
    static constexpr float CHASE_REACH = 6400.0f;
    static constexpr float CHASE_GIVE_UP = 150000.0f;
    //! The breath: its clip's speed, the moment the flame starts, where the flame burns.
    static constexpr float BREATH_CLIP_SPEED = 0.6f;
    static constexpr int FLAME_START_MS = 500;
    static constexpr float FLAME_AHEAD = 200.0f;
    static constexpr float FLAME_HALF_WIDTH = 200.0f;
    static constexpr float FLAME_HALF_HEIGHT = 100.0f;
    static constexpr int FLAME_DAMAGE = 10;
    //! Before the flame reaches the fire node it burns out of sight this far below.
    static constexpr float FLAME_HIDDEN_DEPTH = 10000.0f;
    //! The guard after a breath lasts a draw of these at each test.
    static constexpr int GUARD_MIN_MS = 2000;
    static constexpr int GUARD_MAX_MS = 3000;
    //! A blow of the hero within a quarter turn either side of the facing is blocked.
    static constexpr int BLOCK_HALF_ANGLE = 16383;
    static constexpr int SOUND_FIRE = 387;
    static constexpr int SOUND_BLOCK = 391;

    CEnemy_SkeletonDefender();
    ~CEnemy_SkeletonDefender() override;

    void Init() override;
    int BeAttacked(ATTACK_PARAM* hit) override;
    irr::core::aabbox3df* GetAttackBox() override;
    //! 0 (an attack) when target is nearer than the reach, else -1.
    int CheckAttackTo(CActorBase* target) override;
    bool IsCanbeScare() const override { return false; }

    //! Whether a blow of the hero standing at from, of type, is blocked by the shield at the current facing.
    bool Blocks(const irr::core::vector3df& from, int type) const;
    //! Looks up the fire and shield nodes in the model; without either, no flame hurts and no flash shows (one
    //! log line).
    void FindModelNodes();

    IActor_AI* m_pPatrolAI = nullptr;
    IActor_AI* m_pChaseAI = nullptr;
    int m_nPatrolRadius = 0;
    int m_nChaseLeash = 0;
    int m_nAttackReach = 0;
    int m_nGuardTime = 0;
    int m_nReachTime = 0;
    CSFX_FireTailParticle* m_pFireTail = nullptr;
    irr::core::vector3df m_vFireDir;
    bool m_bFireOn = false;
    irr::scene::ISceneNode* m_pFireNode = nullptr;
    irr::scene::ISceneNode* m_pShieldNode = nullptr;

    // The rows' entries and steps.
    void EnterStart();
    void StepStart();
    void EnterPatrol();
    void StepPatrol();
    void EnterChase();
    void StepChase();
    void EnterAttack();
    void EnterBash();
    void StepToDecide();
    void EnterBreath();
    void StepBreath();
    void EnterGuard();
    void StepGuard();
    void EnterHurt();
    void EnterBlock();
    void StepBlock();
    void EnterDie();
    void EnterRoar();

protected:
    //! Back by its record: at home where saved, the guard's time cleared, a flame still burning put out.
    void OnRecordLoaded(bool alive) override;

private:
    //! The next state after a bash, hurt, guard or the roar: the breath when the target is in reach, else patrol.
    void Decide();
    //! The flame's place this update, and whether the target is burnt there.
    void Burn();
    //! The effects manager's shield sprite shown at the shield, turned to the camera.
    void FlashShield();
    void StopFire();
    bool m_bNodesLogged = false;
};
