// What the four skeleton kinds (sworder, rogue, defender, mage) share on the state-driven base: a model drawn
// additive throughout ("all_add"), the tall hit box, the home they patrol round, the collapse where they stand (the
// die component from here, its clip first, then blinking) that drops the geom and plays the bones' clatter, and the
// gone state. A kind adds its enum, rows, clip map and its own steps; see game/enemies/README.md.
#pragma once

#include "game/enemies/CEnemy_StateDriven.h"

class CEnemy_SkeletonBody : public CEnemy_StateDriven
{
public:
    //! The material type every mesh of a skeleton's model gets ("all_add"): added onto the scene.
    static constexpr int ADDITIVE_MATERIAL = 13;
    //! The scale of the larger skeletons' models (sworder, defender, mage).
    static constexpr float LARGE_SCALE = 1.2f;
    //! The larger skeletons' cylinder: the floats just above 240 and 480.
    static constexpr SEnemyBody LARGE_BODY{240.00002f, 480.00003f, 240.00002f, 4};
    //! The hit box: half-width, half-depth and height in the skeleton's own frame.
    static constexpr float HIT_HALF_WIDTH = 200.0f;
    static constexpr float HIT_HALF_DEPTH = 80.0f;
    static constexpr float HIT_HEIGHT = 600.0f;
    //! The collapse: the die component's strength and kind (0: the death clip where it stands, no flight).
    static constexpr float COLLAPSE_STRENGTH = 10.0f;
    static constexpr int COLLAPSE_KIND = 0;
    //! The patrol round home of the sworder, defender and mage (per 100 ms), walking first.
    static constexpr float PATROL_WALK_SPEED = 50.0f;
    static constexpr float PATROL_TURN_SPEED = 5.0f;
    static constexpr int PATROL_WALK_FIRST = 1;
    //! The bones falling apart, and the range of the skeletons' other sounds.
    static constexpr int SOUND_COLLAPSE = 400;
    static constexpr float SOUND_RANGE = 5000.0f;

    CEnemy_SkeletonBody();

    //! The skeletons' hit box (HIT_HALF_WIDTH, HIT_HALF_DEPTH, HIT_HEIGHT), turned with the facing.
    irr::core::aabbox3df* GetBeAttackBox() override;
    //! A blow: refused (1) in the states the kind refuses hits in; else the damage comes off the hit points, and
    //! with some left the hurt state (1), without the collapse and the awards (0); the hit chips either way.
    int BeAttacked(ATTACK_PARAM* hit) override;

    // Row handlers the kinds list for their collapse and gone states.
    //! The die component started from here (its clip first, blinking after), the geom dropped, the clatter.
    void EnterCollapse();
    //! The die component's step; its end enters the gone state.
    void StepCollapse();
    //! The final removal (geom, node, switched off, the defeat counted).
    void EnterGone();

    //! The death component (default gravity), owned.
    IActor_AI* m_pDieAI = nullptr;
    //! Where the skeleton patrols round: where it was set up, or where a record brought it back.
    irr::core::vector3df m_vHomePos;

protected:
    //! The kind's hurt, collapse and gone states: the collapse keeps the skeleton out of the camera test and its
    //! shadow under the falling body.
    void SetSkeletonStates(int hurt, int collapse, int gone);
    //! The kind's model, every mesh additive, at scale (1: as built), its shadow; home here. False (and nothing more
    //! done) without a model.
    bool LoadSkeleton(const char* file, float scale);
    //! The patrol's start: the hero becomes the target; without one the skeleton stands where it is (idleClip,
    //! looping) and false.
    bool TargetHeroOrStand(int idleClip);
    //! The patrol component (type 11) set up round home with radius, walking first at the skeletons' pace and
    //! noticing the hero within notice; without a hero the skeleton stands (idleClip) and false.
    bool StartPatrol(IActor_AI* patrol, int radius, int notice, int idleClip);
    //! One update of a patrol component: without a target it waits for a hero (entering patrolState once there is
    //! one) and false; else the component steps, the skeleton takes its place and facing, noticed is whether it saw
    //! the hero, and true.
    bool StepPatrolOf(IActor_AI* patrol, int patrolState, bool& noticed);
    //! A clip of the skeleton's own, once or looping, at speed (1: as built).
    void PlayClip(int clip, bool loop, float speed = 1.0f);
    //! Plays sound id on a channel of its own when the hero is nearer than SOUND_RANGE.
    void PlayNearSound(int id);
    //! A record that brings the skeleton back makes its place its home.
    void OnRecordLoaded(bool alive) override;

private:
    int m_nHurtState = -1;
    int m_nCollapseState = -1;
    int m_nGoneState = -1;
};
