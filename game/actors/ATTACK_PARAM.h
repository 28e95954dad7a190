// One blow handed to an actor's BeAttacked, the kinds of blow, and the two classes of hit IsAttackAble is asked for.
#pragma once

#include "engine/core/vector3d.h"

class CActorBase;

//! The class of a hit asked about by IsAttackAble.
enum ATTACKTER_TYPE
{
    //! An ordinary combat hit: fighters refuse it while hurt, dying, dead or otherwise protected.
    ATTACKTER_TYPE_COMBAT = 0,
    //! A hazard or mechanism: refused only while dying or dead.
    ATTACKTER_TYPE_MECHANISM = 1,
};

//! Kinds of blow; receivers choose their reaction by them.
enum ATTACK_TYPE
{
    ATTACK_TYPE_NORMAL = 0,
    ATTACK_TYPE_HERO_PUNCH = 1,
    ATTACK_TYPE_HERO_PUNCH_THIRD = 2,
    ATTACK_TYPE_HERO_HIP = 3,
    ATTACK_TYPE_HERO_SPIN = 4,
    ATTACK_TYPE_HEAVY = 5,
    ATTACK_TYPE_ROLL = 6,
    //! A burning patch of fire (no attacker).
    ATTACK_TYPE_BALE_FIRE = 8,
    ATTACK_TYPE_CRUSH = 9,
    ATTACK_TYPE_FIRE = 11,
    ATTACK_TYPE_EGG = 13,
    ATTACK_TYPE_FIRE_AT_HERO = 14,
    ATTACK_TYPE_BOUND = 15,
    ATTACK_TYPE_CHAIN = 16,
    ATTACK_TYPE_FAINT = 17,
    ATTACK_TYPE_REMOVE = 18,
};

//! One hit, filled by the attacker for each test.
struct ATTACK_PARAM
{
    int Type = ATTACK_TYPE_NORMAL;
    //! A world position of the blow where the attacker sets one (the centre of the hero's punch box), else 0.
    irr::core::vector3df Point;
    int Damage = 0;
    int Reserved = 0;
    CActorBase* Attacker = nullptr;
};
