// The keyframed weapon paths of the kinds whose attack boxes are generated (CAttackPathGenerator), their boxes'
// shapes and the sampling both sides use: the game builds its boxes from them, the content builder moves and turns
// the weapon node along them and draws the weapon in the box, so what the player sees and the box agree. Plain data
// and <cmath> only: the content builder includes it too.
#pragma once

#include <cmath>

//! One key of a weapon path.
struct SAttackPathKey
{
    int nFrame = 0;
    float aPosition[3] = {};
    float aScale[3] = {1.0f, 1.0f, 1.0f};
    //! The turn about the vertical axis in degrees, and the axis's sign as exported (the box ignores the sign).
    float fAngle = 0.0f;
    float fAxisY = -1.0f;
    //! How the stretch from the previous key to this one is blended.
    int nEase = EASE_LINEAR;

    static constexpr int EASE_LINEAR = 0;
    //! A quarter sine: fast away from the previous key, slowing into this one (a swing reaching out).
    static constexpr int EASE_OUT = 1;
    //! One minus a quarter cosine: slow away from the previous key, fast into this one (a swing drawn back).
    static constexpr int EASE_IN = 2;
};

//! A run of striking frames, first to last inclusive.
struct SAttackPathSpan
{
    int nFirst = 0;
    int nLast = 0;
};

//! The path at frame: blended (by the later key's ease) between the keys around it, the first or last key outside
//! them; false without keys.
inline bool SampleAttackPath(const SAttackPathKey* keys, int keyCount, float frame, SAttackPathKey& out)
{
    if (!keys || keyCount <= 0)
        return false;
    int next = 0;
    while (next < keyCount && static_cast<float>(keys[next].nFrame) < frame)
        ++next;
    // On a key (or outside the keys) the key itself, without interpolation's rounding.
    if (next == 0 || next == keyCount || static_cast<float>(keys[next].nFrame) == frame)
    {
        out = keys[next == keyCount ? keyCount - 1 : next];
        out.nFrame = static_cast<int>(frame);
        return true;
    }
    const SAttackPathKey& a = keys[next - 1];
    const SAttackPathKey& b = keys[next];
    const float along = (frame - static_cast<float>(a.nFrame)) / static_cast<float>(b.nFrame - a.nFrame);
    const float quarter = 1.57079633f;
    const float t = b.nEase == SAttackPathKey::EASE_OUT  ? std::sin(along * quarter)
                    : b.nEase == SAttackPathKey::EASE_IN ? 1.0f - std::cos(along * quarter)
                                                         : along;
    out.nFrame = static_cast<int>(frame);
    for (int i = 0; i < 3; ++i)
    {
        out.aPosition[i] = a.aPosition[i] + (b.aPosition[i] - a.aPosition[i]) * t;
        out.aScale[i] = a.aScale[i] + (b.aScale[i] - a.aScale[i]) * t;
    }
    out.fAngle = a.fAngle + (b.fAngle - a.fAngle) * t;
    // The exported axis sign switches at a key, it is not blended.
    out.fAxisY = along < 1.0f ? a.fAxisY : b.fAxisY;
    return true;
}

// The strong villager's club (model node "trace"): frames 90 to 106 sweep it across the front while the villager
// charges; 400 to 473 wind it round from the shoulder and 474 to 515 bring it back (the swing in place).
// Each key: frame, centre, scale, degrees, exported axis sign.
inline constexpr SAttackPathKey g_VillagerStrongWeaponPath[] = {
    {90, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, -1.0f},
    {98, {70.0f, 222.0f, 120.0f}, {0.85f, 0.84f, 2.6f}, -90.0f, -1.0f},
    {106, {10.0f, 205.0f, 170.0f}, {0.9f, 0.86f, 2.7f}, -180.0f, -1.0f},
    {400, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, -1.0f},
    {440, {90.0f, 230.0f, 110.0f}, {0.9f, 0.86f, 2.7f}, -120.0f, -1.0f},
    {473, {40.0f, 215.0f, 160.0f}, {0.95f, 0.9f, 2.8f}, -239.4f, -1.0f},
    {474, {38.0f, 215.0f, 158.0f}, {0.95f, 0.9f, 2.8f}, -236.0f, 1.0f},
    {515, {0.0f, 239.26f, 20.55f}, {0.816f, 0.81f, 2.477f}, -0.075f, 1.0f},
};
inline constexpr int g_VillagerStrongWeaponPathKeys =
    static_cast<int>(sizeof g_VillagerStrongWeaponPath / sizeof g_VillagerStrongWeaponPath[0]);
inline constexpr SAttackPathSpan g_VillagerStrongAttackSpans[] = {{90, 106}, {400, 515}};
inline constexpr int g_VillagerStrongAttackSpanCount = 2;
//! The club's box corners before the path's scale (minimum x, y, z, maximum x, y, z): it reaches forward from the
//! path's point.
inline constexpr float g_VillagerStrongAttackCorners[6] = {-52.8406f, -52.5924f, -4.3196f,
                                                           52.3442f,  52.5924f,  100.865f};

// The villager boss's club (model node "trace"): frames 0 and 100 are the club's measured boxes, raised over the
// shoulder, then swung round; from 100 on it sweeps on with a key every 60 frames to the animation's last frame.
//! Frames 0 to 1170 have an entry; later frames have no box.
constexpr int VILLAGER_STRONG_BOSS_ATTACK_FRAMES = 1171;
inline constexpr SAttackPathKey g_VillagerStrongBossClubPath[] = {
    {0, {0.0f, 312.047f, -82.9847f}, {0.788818f, 0.783322f, 0.487657f}, 0.0f, -1.0f},
    {100, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {160, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {220, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {280, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {340, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {400, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {460, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {520, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {580, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {640, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {700, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {760, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {820, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {880, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {940, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {1000, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {1060, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
    {1120, {14.5f, 312.047f, -48.0f}, {1.14751f, 1.13952f, 2.6f}, -135.0f, -1.0f},
    {1170, {-12.0624f, 312.047f, -21.708f}, {1.14751f, 1.13952f, 3.48293f}, -224.807f, -1.0f},
};
inline constexpr int g_VillagerStrongBossClubPathKeys =
    static_cast<int>(sizeof g_VillagerStrongBossClubPath / sizeof g_VillagerStrongBossClubPath[0]);
inline constexpr SAttackPathSpan g_VillagerStrongBossAttackSpan = {0, VILLAGER_STRONG_BOSS_ATTACK_FRAMES - 1};
//! The club's box corners before the path's scale.
inline constexpr float g_VillagerStrongBossAttackCorners[6] = {-52.8405533f, -52.5923996f, -4.31959915f,
                                                               52.3442459f,  52.5923996f,  100.865204f};

// The melee villager's and the farmer's blows are fixed boxes, not a path: frames 172 to 174 strike with the first,
// 222 to 224 with the second, each box about its centre in the model's own space.
inline constexpr SAttackPathSpan g_VillagerNormalBlowSpans[] = {{172, 174}, {222, 224}};
inline constexpr int g_VillagerNormalBlowSpanCount = 2;
inline constexpr float g_VillagerNormalBlowCentres[2][3] = {{0.0f, 149.766f, 309.048f}, {0.0f, 184.387f, 265.871f}};

// The farmer's rake head (model node "trace"; drawn only, the blows' boxes stay fixed): raised before the first blow,
// it chops down onto the first box (slow, then fast) and is raised again; wound round to the farmer's side before
// the second, it sweeps across the front through the second box and on. The handle points back at the farmer.
inline constexpr SAttackPathKey g_FarmerRakePath[] = {
    {0, {0.0f, 300.0f, 240.0f}},
    {160, {0.0f, 330.0f, 230.0f}},
    {172,
     {g_VillagerNormalBlowCentres[0][0], g_VillagerNormalBlowCentres[0][1], g_VillagerNormalBlowCentres[0][2]},
     {1.0f, 1.0f, 1.0f},
     0.0f,
     -1.0f,
     SAttackPathKey::EASE_IN},
    {174, {g_VillagerNormalBlowCentres[0][0], g_VillagerNormalBlowCentres[0][1], g_VillagerNormalBlowCentres[0][2]}},
    {188, {0.0f, 300.0f, 240.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {210,
     {g_VillagerNormalBlowCentres[1][0], g_VillagerNormalBlowCentres[1][1], g_VillagerNormalBlowCentres[1][2]},
     {1.0f, 1.0f, 1.0f},
     -80.0f},
    {222, {g_VillagerNormalBlowCentres[1][0], g_VillagerNormalBlowCentres[1][1], g_VillagerNormalBlowCentres[1][2]}},
    {224, {g_VillagerNormalBlowCentres[1][0], g_VillagerNormalBlowCentres[1][1], g_VillagerNormalBlowCentres[1][2]}},
    {238,
     {g_VillagerNormalBlowCentres[1][0], g_VillagerNormalBlowCentres[1][1], g_VillagerNormalBlowCentres[1][2]},
     {1.0f, 1.0f, 1.0f},
     60.0f},
};
inline constexpr int g_FarmerRakePathKeys = static_cast<int>(sizeof g_FarmerRakePath / sizeof g_FarmerRakePath[0]);

// The biting plant's head (model node "beattack"), in the model's own space: it rests at (-6.1647, 210.592,
// -13.6782); from frame 108 it strikes forward, dipping toward the hero, to z 306.403 at 118, holds a frame and is
// back at rest by 129.
constexpr int PLANT_ATTACK_FRAMES = 321;
//! The frames of the bite.
constexpr int PLANT_BITE_FIRST_FRAME = 108;
constexpr int PLANT_BITE_LAST_FRAME = 129;
inline constexpr SAttackPathKey g_PlantHeadPath[] = {
    {0, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_BITE_FIRST_FRAME, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {118, {-6.1647f, 150.0f, 306.403f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {119, {-6.1647f, 150.0f, 306.403f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_BITE_LAST_FRAME, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {PLANT_ATTACK_FRAMES - 1, {-6.1647f, 210.592f, -13.6782f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
inline constexpr int g_PlantHeadPathKeys = static_cast<int>(sizeof g_PlantHeadPath / sizeof g_PlantHeadPath[0]);
inline constexpr SAttackPathSpan g_PlantAttackSpan = {0, PLANT_ATTACK_FRAMES - 1};

// The plain witch's hand box: her table's frames lie between these (106-110 and 120-125); her cast clip holds them.
constexpr int WITCH_HAND_FIRST_FRAME = 106;
constexpr int WITCH_HAND_LAST_FRAME = 125;

// The broom witch's throwing hand (model node "Dummy_hand"). The rows keep the world axes, so the hand stays on her
// vertical axis (right at every facing): it rests 250 above her over the broom; in the throw it is drawn up over her
// head (slow at first), whipped down to the release (fast, slowing into it) and back at rest by the clip's end.
constexpr int WITCH_BESOM_ATTACK_FRAMES = 1841;
//! Her throw clip on the time line (clip 4, 4100 to 5000 ms) in frames, and the frame of the release at 500 ms.
constexpr int WITCH_BESOM_THROW_FIRST_FRAME = 123;
constexpr int WITCH_BESOM_THROW_RELEASE_FRAME = 138;
constexpr int WITCH_BESOM_THROW_LAST_FRAME = 150;
inline constexpr SAttackPathKey g_WitchBesomHandPath[] = {
    {0, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_THROW_FIRST_FRAME, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_THROW_RELEASE_FRAME - 4, {0.0f, 520.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_IN},
    {WITCH_BESOM_THROW_RELEASE_FRAME, {0.0f, 330.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f,
     SAttackPathKey::EASE_OUT},
    {WITCH_BESOM_THROW_LAST_FRAME, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {WITCH_BESOM_ATTACK_FRAMES - 1, {0.0f, 250.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
inline constexpr int g_WitchBesomHandPathKeys =
    static_cast<int>(sizeof g_WitchBesomHandPath / sizeof g_WitchBesomHandPath[0]);

// The chain witch's hand (model node "Dummy_hand"): it rests at its hold; in the body attack it reaches out from
// frame 1190 to its peak at 1220 (fast at first, slowing into the peak) and is drawn back by 1250.
constexpr int WITCH_CHAIN_ATTACK_ROWS = 1281;
inline constexpr SAttackPathKey g_WitchChainHandPath[] = {
    {0, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {1190, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
    {1220, {0.0f, 210.0f, 262.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {1250, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f, SAttackPathKey::EASE_IN},
    {WITCH_CHAIN_ATTACK_ROWS - 1, {-38.5f, 318.0f, 42.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, -1.0f},
};
inline constexpr int g_WitchChainHandPathKeys =
    static_cast<int>(sizeof g_WitchChainHandPath / sizeof g_WitchChainHandPath[0]);
inline constexpr SAttackPathSpan g_WitchChainAttackSpan = {0, WITCH_CHAIN_ATTACK_ROWS - 1};

// The skeleton defender's shield (model node "dunpai"), in the model's own space before its scale: it rests before
// the left side of the chest; the bash (its clip 2, frames 75 to 102) thrusts it forward to its peak at 90 and draws
// it back; the block (clip 4, frames 132 to 153) lifts it before the face. The box is the shield: 17.6226 units
// times the scale on each side, its x scale widened by the model's 1.2 when the table is built.
constexpr int SKELETON_DEFENDER_ATTACK_ROWS = 1391;
constexpr float SKELETON_DEFENDER_SHIELD_HALF = 17.6226f;
constexpr float SKELETON_DEFENDER_X_SCALE = 1.2f;
inline constexpr SAttackPathKey g_SkeletonDefenderShieldPath[] = {
    {0, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f},
    {75, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f},
    {90, {-40.0f, 270.0f, 260.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {102, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f, SAttackPathKey::EASE_IN},
    {132, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f},
    {138, {0.0f, 300.0f, 140.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f, SAttackPathKey::EASE_OUT},
    {153, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f, SAttackPathKey::EASE_IN},
    {SKELETON_DEFENDER_ATTACK_ROWS - 1, {-110.0f, 260.0f, 95.0f}, {4.25f, 5.4f, 0.85f}, 0.0f, -1.0f},
};
inline constexpr int g_SkeletonDefenderShieldPathKeys =
    static_cast<int>(sizeof g_SkeletonDefenderShieldPath / sizeof g_SkeletonDefenderShieldPath[0]);
inline constexpr SAttackPathSpan g_SkeletonDefenderAttackSpan = {0, SKELETON_DEFENDER_ATTACK_ROWS - 1};
