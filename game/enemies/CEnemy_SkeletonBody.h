// What the skeleton kinds (sworder, rogue, defender, mage) share on the state-driven base: the model drawn additive
// ("all_add") at their scale with its shadow, the hit box 200 either side, 80 deep and 600 high, the home they
// patrol round, the patrol itself, the collapse where they stand with the death sound, and the blow that hurts or
// kills. A kind is its rows, its clip map and its own attacks.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_SkeletonBody : public CEnemy_StateDriven
{
public:
    //! Every material of the model drawn additive.
    static constexpr int MATERIAL_ADD = 13;
    static constexpr float MODEL_SCALE = 1.2f;
    static constexpr float HIT_HALF_WIDTH = 200.0f;
    static constexpr float HIT_HALF_DEPTH = 80.0f;
    static constexpr float HIT_HEIGHT = 600.0f;
    //! The larger skeletons' body cylinder: the floats just above 240 and 480.
    static constexpr float BODY_WIDTH = 240.00002f;
    static constexpr float BODY_HEIGHT = 480.00003f;
    //! The patrol round home (per 100 ms).
    static constexpr float PATROL_WALK_SPEED = 50.0f;
    static constexpr float PATROL_TURN_SPEED = 5.0f;
    static constexpr int PATROL_WALK_FIRST = 1;
    //! The collapse: the die component's kind 0 from the hero, blinking when it has fallen.
    static constexpr float COLLAPSE_STRENGTH = 10.0f;
    static constexpr int COLLAPSE_KIND = 0;
    static constexpr int SOUND_DEAD = 400;
    //! Sounds of their attacks are heard only this near the hero.
    static constexpr float SOUND_RANGE = 5000.0f;

    CEnemy_SkeletonBody();

    irr::core::aabbox3df* GetBeAttackBox() override;

    irr::core::vector3df m_vHomePos;

protected:
    //! The model with every material additive, at MODEL_SCALE, with the ground shadow; false without a model.
    bool LoadSkeletonScene(const char* file);
    //! The patrol component set up from here round home (walking first) with radius and the hero noticed within
    //! notice; the hero becomes the target.
    void StartPatrol(IActor_AI* patrol, int radius, int notice);
    //! One update of the patrol: the enemy takes its position and facing; true when it noticed the hero.
    bool FollowPatrol(IActor_AI* patrol);
    //! The collapse: die set off from here away from the hero, blinking once fallen, its clip played first; the
    //! body geom gone; the death sound.
    void StartCollapse(IActor_AI* die);
    //! A blow taken: the hit points fall by its damage; still above 0: hurtState, the hit effect, 1; else 0 hit
    //! points, dieState, the hit effect, the awards, 0.
    int TakeBlow(const ATTACK_PARAM& hit, int hurtState, int dieState);
    //! Plays sound id on a channel of its own when the hero is nearer than SOUND_RANGE.
    void PlayNearSound(int id);
    //! A living skeleton brought back by its record is at home where it was saved.
    void OnRecordLoaded(bool alive) override;
};
