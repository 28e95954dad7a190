// The animal enemies' and the whack-a-mole game's models in data2.bar: each with its texture, the clips the game
// plays, a key colour of its own, motion in every clip, loops that close, and the porcupine's ball and the heads'
// wave.
#include "tests/SharedDemoBundle.h"
#include "tools/content/CDemoEnemiesAnimals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace
{
using AnimalModel = content::CDemoBreakables::SModel;
using AnimalPose = content::CDemoBreakables::SPose;

struct SAnimalModelClips
{
    const char* File;
    size_t Clips;
};

const SAnimalModelClips ANIMAL_MODEL_CLIPS[] = {
    {"Actors/porcupine_anim.bdae", 11}, {"Actors/enemy_pig_anim.bdae", 4}, {"Actors/worf_anim.bdae", 4},
    {"Actors/swamp_rathole.bdae", 1},   {"Actors/boss1.bdae", 3},          {"Actors/boss2.bdae", 3},
    {"Actors/boss3.bdae", 3},           {"Actors/boss4.bdae", 3},
};

bool SamePose(const AnimalPose& a, const AnimalPose& b)
{
    float d = std::fabs(a.Scale - b.Scale);
    for (int i = 0; i < 3; ++i)
        d = std::max(d, std::fabs(a.Move[i] - b.Move[i]));
    // q and -q are the same turn.
    float same = 0.0f, opposite = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        same = std::max(same, std::fabs(a.Turn[i] - b.Turn[i]));
        opposite = std::max(opposite, std::fabs(a.Turn[i] + b.Turn[i]));
    }
    return d < 0.01f && std::min(same, opposite) < 1e-4f;
}

//! Whether some part of model moves during clip.
bool ClipMoves(const AnimalModel& model, int clip)
{
    for (int part = 0; part < static_cast<int>(model.Parts.size()); ++part)
    {
        const AnimalPose first = model.Move(part, clip, 0.0f);
        for (int k = 1; k <= 8; ++k)
            if (!SamePose(first, model.Move(part, clip, static_cast<float>(k) / 8.0f)))
                return true;
    }
    return false;
}
} // namespace

TEST(CDemoEnemiesAnimalsTest, EveryModelIsInData2WithItsTextureClipsAndOwnKeyColour)
{
    std::set<std::string> names;
    for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries("data2.bar"))
        names.insert(entry.Name);
    EXPECT_EQ(content::CDemoEnemiesAnimals::models().size(), std::size(ANIMAL_MODEL_CLIPS));
    for (const SAnimalModelClips& row : ANIMAL_MODEL_CLIPS)
    {
        const AnimalModel* model = content::CDemoEnemiesAnimals::findModel(row.File);
        ASSERT_NE(model, nullptr) << row.File;
        EXPECT_EQ(model->Clips.size(), row.Clips) << row.File;
        EXPECT_EQ(names.count(model->File), 1u) << row.File;
        EXPECT_EQ(names.count(model->Texture), 1u) << row.File;
        for (size_t c = 0; c < model->Clips.size(); ++c)
            EXPECT_TRUE(ClipMoves(*model, static_cast<int>(c))) << row.File << " clip " << c << " stands still";
    }
    // Key colours far enough apart to tell the models by: no two within 60 steps in every channel.
    const auto& models = content::CDemoEnemiesAnimals::models();
    for (size_t a = 0; a < models.size(); ++a)
        for (size_t b = a + 1; b < models.size(); ++b)
        {
            int far = 0;
            for (int c = 0; c < 3; ++c)
                far = std::max(far, std::abs(int(models[a].Palette[0][c]) - int(models[b].Palette[0][c])));
            EXPECT_GE(far, 60) << models[a].File << " and " << models[b].File;
        }
}

TEST(CDemoEnemiesAnimalsTest, TheLoopedClipsEndAsTheyBegin)
{
    // The clips the game plays looped: the porcupine's walk, flight, stand, roll and dizziness, the pig's idle and
    // alarm, the wolf's idle, and the heads' three.
    struct SLoop
    {
        const char* File;
        int Clip;
    };
    const SLoop loops[] = {
        {"Actors/porcupine_anim.bdae", 0}, {"Actors/porcupine_anim.bdae", 1}, {"Actors/porcupine_anim.bdae", 4},
        {"Actors/porcupine_anim.bdae", 6}, {"Actors/porcupine_anim.bdae", 9}, {"Actors/enemy_pig_anim.bdae", 0},
        {"Actors/enemy_pig_anim.bdae", 3}, {"Actors/worf_anim.bdae", 0},      {"Actors/boss1.bdae", 0},
        {"Actors/boss2.bdae", 1},          {"Actors/boss3.bdae", 1},          {"Actors/boss4.bdae", 2},
    };
    for (const SLoop& loop : loops)
    {
        const AnimalModel* model = content::CDemoEnemiesAnimals::findModel(loop.File);
        ASSERT_NE(model, nullptr) << loop.File;
        for (int part = 0; part < static_cast<int>(model->Parts.size()); ++part)
            EXPECT_TRUE(SamePose(model->Move(part, loop.Clip, 0.0f), model->Move(part, loop.Clip, 1.0f)))
                << loop.File << " clip " << loop.Clip << " part " << model->Parts[part].Name;
    }
}

TEST(CDemoEnemiesAnimalsTest, TheRollingPorcupineIsABallOfQuillsTurningOverAndTheFriendWaves)
{
    const AnimalModel* porcupine = content::CDemoEnemiesAnimals::findModel("Actors/porcupine_anim.bdae");
    ASSERT_NE(porcupine, nullptr);
    // Clip 6: the body (part 0) turns a full turn about x; the legs (parts 3 to 6) and the tail are drawn in.
    ASSERT_EQ(porcupine->Parts[0].Name, "body");
    const AnimalPose half = porcupine->Move(0, 6, 0.5f);
    EXPECT_NEAR(std::fabs(half.Turn[0]), 1.0f, 1e-4f) << "half a turn about x half way";
    for (int part = 3; part < static_cast<int>(porcupine->Parts.size()); ++part)
        EXPECT_LT(porcupine->Move(part, 6, 0.3f).Scale, 0.2f) << porcupine->Parts[part].Name;
    // Standing up ends uncurled.
    for (int part = 0; part < static_cast<int>(porcupine->Parts.size()); ++part)
        EXPECT_TRUE(SamePose(porcupine->Move(part, 7, 1.0f), AnimalPose())) << porcupine->Parts[part].Name;

    // The friend's arms are raised over its head while it moves (clip 2), hanging otherwise.
    const AnimalModel* friendly = content::CDemoEnemiesAnimals::findModel("Actors/boss4.bdae");
    ASSERT_NE(friendly, nullptr);
    ASSERT_EQ(friendly->Parts[2].Name, "arm_l");
    const auto raised = [&](int clip)
    {
        // The turn about z, in degrees, from the quaternion's z and w.
        const AnimalPose pose = friendly->Move(2, clip, 0.3f);
        return std::fabs(2.0f * std::atan2(pose.Turn[2], pose.Turn[3]) * 180.0f / 3.14159265f);
    };
    EXPECT_GT(raised(2), 100.0f);
    EXPECT_LT(raised(0), 40.0f);
    EXPECT_LT(raised(1), 40.0f);
}
