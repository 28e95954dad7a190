// The sword skeleton's sword and the rogue's dagger: keyframed paths of the blade's box in the skeleton's own space
// (z forward, y up), a row for every frame 0 to 1280 of the time line. Away from the swings the blade rests ahead of
// the right hand. The game builds the attack boxes from them, the content builder swings the drawn blade along them.
// Plain data: the content builder includes it too.
#pragma once

#include "game/enemies/tables/AttackPaths.h"

//! Rows of either table: frames 0 to 1280.
constexpr int SKELETON_BLADE_ROWS = 1281;
inline constexpr SAttackPathSpan g_SkeletonBladeRows = {0, SKELETON_BLADE_ROWS - 1};

// The sword's swings: a chop from over the shoulder (clip 1) and a sweep across the front (clip 2).
constexpr int SWORDER_CHOP_FIRST_FRAME = 60;
constexpr int SWORDER_CHOP_LAST_FRAME = 66;
constexpr int SWORDER_SWEEP_FIRST_FRAME = 90;
constexpr int SWORDER_SWEEP_LAST_FRAME = 98;
//! The sword's box: this half size times the row's scale.
constexpr float SWORDER_BLADE_HALF = 20.9513f;
//! Across the blade the box is widened as the sword skeleton's body is scaled.
constexpr float SWORDER_BLADE_WIDEN = 1.2f;
inline constexpr float g_SkeletonSwordCorners[6] = {-SWORDER_BLADE_HALF, -SWORDER_BLADE_HALF, -SWORDER_BLADE_HALF,
                                                    SWORDER_BLADE_HALF,  SWORDER_BLADE_HALF,  SWORDER_BLADE_HALF};
//! A long thin box, the blade held flat and its length along z: the scale across it.
constexpr float SWORDER_BLADE_ACROSS = 0.6f * SWORDER_BLADE_WIDEN;
inline constexpr SAttackPathKey g_SkeletonSwordPath[] = {
    {0, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {54, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {57, {-120.0f, 560.0f, 0.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {SWORDER_CHOP_FIRST_FRAME, {-100.0f, 320.0f, 260.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_IN},
    {SWORDER_CHOP_LAST_FRAME, {60.0f, 200.0f, 240.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {74, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {84, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {87, {-260.0f, 380.0f, 60.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {SWORDER_SWEEP_FIRST_FRAME, {-160.0f, 340.0f, 220.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_IN},
    {94, {0.0f, 330.0f, 290.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {SWORDER_SWEEP_LAST_FRAME, {160.0f, 320.0f, 220.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
    {104, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {SKELETON_BLADE_ROWS - 1, {-160.0f, 360.0f, 150.0f}, {SWORDER_BLADE_ACROSS, 2.0f, 6.0f}},
};
inline constexpr int g_SkeletonSwordPathKeys =
    static_cast<int>(sizeof g_SkeletonSwordPath / sizeof g_SkeletonSwordPath[0]);
inline constexpr SAttackPathSpan g_SkeletonSwordStrikes[] = {{SWORDER_CHOP_FIRST_FRAME, SWORDER_CHOP_LAST_FRAME},
                                                             {SWORDER_SWEEP_FIRST_FRAME, SWORDER_SWEEP_LAST_FRAME}};
inline constexpr int g_SkeletonSwordStrikeCount = 2;

// The dagger's blows: a stab straight ahead (clip 1) and a slash across the front (clip 2).
constexpr int ROGUE_STAB_FIRST_FRAME = 60;
constexpr int ROGUE_STAB_LAST_FRAME = 64;
constexpr int ROGUE_SLASH_FIRST_FRAME = 88;
constexpr int ROGUE_SLASH_LAST_FRAME = 94;
//! The dagger's box: this half size times the row's scale.
constexpr float ROGUE_BLADE_HALF = 15.968f;
inline constexpr float g_SkeletonDaggerCorners[6] = {-ROGUE_BLADE_HALF, -ROGUE_BLADE_HALF, -ROGUE_BLADE_HALF,
                                                     ROGUE_BLADE_HALF,  ROGUE_BLADE_HALF,  ROGUE_BLADE_HALF};
inline constexpr SAttackPathKey g_SkeletonDaggerPath[] = {
    {0, {-150.0f, 300.0f, 80.0f}, {1.5f, 1.5f, 4.0f}},
    {54, {-170.0f, 360.0f, -20.0f}, {1.5f, 1.5f, 4.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {ROGUE_STAB_FIRST_FRAME, {-60.0f, 300.0f, 240.0f}, {1.5f, 1.5f, 4.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_IN},
    {ROGUE_STAB_LAST_FRAME, {-40.0f, 290.0f, 290.0f}, {1.5f, 1.5f, 4.0f}},
    {72, {-150.0f, 300.0f, 80.0f}, {1.5f, 1.5f, 4.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {84, {-150.0f, 300.0f, 80.0f}, {1.5f, 1.5f, 4.0f}},
    {ROGUE_SLASH_FIRST_FRAME, {-230.0f, 320.0f, 160.0f}, {1.5f, 1.5f, 4.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_OUT},
    {91, {0.0f, 300.0f, 280.0f}, {1.5f, 1.5f, 4.0f}},
    {ROGUE_SLASH_LAST_FRAME, {230.0f, 300.0f, 160.0f}, {1.5f, 1.5f, 4.0f}},
    {104, {-150.0f, 300.0f, 80.0f}, {1.5f, 1.5f, 4.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {SKELETON_BLADE_ROWS - 1, {-150.0f, 300.0f, 80.0f}, {1.5f, 1.5f, 4.0f}},
};
inline constexpr int g_SkeletonDaggerPathKeys =
    static_cast<int>(sizeof g_SkeletonDaggerPath / sizeof g_SkeletonDaggerPath[0]);
inline constexpr SAttackPathSpan g_SkeletonDaggerStrikes[] = {{ROGUE_STAB_FIRST_FRAME, ROGUE_STAB_LAST_FRAME},
                                                              {ROGUE_SLASH_FIRST_FRAME, ROGUE_SLASH_LAST_FRAME}};
inline constexpr int g_SkeletonDaggerStrikeCount = 2;
