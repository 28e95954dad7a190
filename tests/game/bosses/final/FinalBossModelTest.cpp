// The content builder's final boss and its things through the game's engine (null driver), as the fight reads them:
// the goose's bones, the material its burnt texture replaces and its twenty clips, every one of them moving the
// figure; the two textures, the burnt one charred; the egg's, feather's and effects' clips; the casters' clips; and
// every file and sound of the fight in the demo bundle.
#include "tests/SharedDemoBundle.h"
#include "tests/game/level/ArchiveMount.h"

#include "game/actors/CActorBase.h"
#include "game/audio/SoundFileNames.h"
#include "game/system/CIrrDevice.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CSceneNodeAnimator.h"
#include "engine/os/Printer.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ITimelineController.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include "tools/content/CDemoEnemyModels.h"
#include "tools/content/CDemoFinalBoss.h"
#include "tools/content/CDemoFinalBossProps.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using content::CDemoFinalBoss;
using content::CDemoFinalBossProps;
using irr::core::vector3df;

//! The engine device on the null driver with the final boss's files and the enemies' models mounted.
struct SFinalBossFiles
{
    SFinalBossFiles()
    {
        irr::os::Printer::setLogger(nullptr);
        CIrrDevice::SetDriverType(irr::video::EDT_NULL);
        Device = std::make_unique<CIrrDevice>();
        content::CZipWriter zip(true);
        for (const auto& files :
             {CDemoFinalBoss::getFiles(), CDemoFinalBossProps::getFiles(), content::CDemoEnemyModels::getFiles()})
            for (const auto& file : files)
                zip.addEntry(file.first, file.second, content::EZM_STORED);
        MountArchive(CIrrDevice::GetFileSystem(), Archives, zip);
    }
    ~SFinalBossFiles()
    {
        Device.reset();
        CIrrDevice::SetDriverType(irr::video::EDT_OGLES1);
    }
    std::unique_ptr<CIrrDevice> Device;
    std::vector<std::vector<uint8_t>> Archives;
};

//! A model loaded as an actor loads it (its node, the first animator's timeline), posed at points of its clips.
class CFinalPosedModel
{
public:
    explicit CFinalPosedModel(const char* file)
    {
        m_Actor.m_pSceneNode =
            irr::collada::CColladaDatabase::constructScene(file, true, &irr::collada::CColladaDatabase::DefaultFactory);
        if (m_Actor.m_pSceneNode)
            m_Actor.AddNodeToScene();
    }
    // The actor drops its node.
    CFinalPosedModel(const CFinalPosedModel&) = delete;
    CFinalPosedModel& operator=(const CFinalPosedModel&) = delete;

    irr::scene::ISceneNode* Node() const { return m_Actor.m_pSceneNode; }
    irr::scene::ITimelineController* Timeline() const { return m_Actor.m_pTimeline; }
    CActorBase& Actor() { return m_Actor; }
    //! Posed a fraction of the way through a clip.
    void Pose(int clip, float fraction)
    {
        irr::scene::ITimelineController* timeline = Timeline();
        timeline->setClip(clip);
        timeline->setLoop(false);
        timeline->jumpTo(timeline->getClipStart(clip) +
                         static_cast<int>(static_cast<float>(timeline->getClipLength(clip)) * fraction));
        for (irr::scene::ISceneNodeAnimator* a : Node()->getAnimators())
            a->animateNode(Node(), ++m_nClock);
        Update(Node());
    }
    vector3df At(const char* name) const
    {
        irr::scene::ISceneNode* n = Node()->getSceneNodeFromName(name);
        return n ? n->getAbsolutePosition() : vector3df(-99999, -99999, -99999);
    }
    //! The largest distance any of the nodes moves from the clip's start over its quarters.
    float MostMoved(int clip, const std::vector<const char*>& nodes)
    {
        Pose(clip, 0.0f);
        std::vector<vector3df> first;
        for (const char* n : nodes)
            first.push_back(At(n));
        float most = 0.0f;
        for (float f : {0.25f, 0.5f, 0.75f, 1.0f})
        {
            Pose(clip, f);
            for (size_t i = 0; i < nodes.size(); ++i)
                most = std::max(most, At(nodes[i]).getDistanceFrom(first[i]));
        }
        return most;
    }

private:
    static void Update(irr::scene::ISceneNode* node)
    {
        node->updateAbsolutePosition(false);
        for (irr::scene::ISceneNode* child : node->getChildren())
            Update(child);
    }
    CActorBase m_Actor;
    irr::u32 m_nClock = 1000;
};

//! The mesh nodes under the node of that name.
std::vector<irr::scene::ISceneNode*> FinalMeshesUnder(irr::scene::ISceneNode* root, const char* name)
{
    std::vector<irr::scene::ISceneNode*> meshes;
    irr::scene::ISceneNode* holder = root->getSceneNodeFromName(name);
    if (holder)
        for (irr::scene::ISceneNode* child : holder->getChildren())
            if (child->getMaterialCount() > 0)
                meshes.push_back(child);
    return meshes;
}

//! The image's mean brightness (0 to 255, the three channels' mean).
float FinalTextureBrightness(const char* file)
{
    irr::video::IImage* image = CIrrDevice::GetVideoDriver()->createImageFromFile(file);
    if (!image)
        return -1.0f;
    double sum = 0.0;
    const irr::core::dimension2d<irr::s32> size = image->getDimension();
    for (irr::s32 y = 0; y < size.Height; ++y)
        for (irr::s32 x = 0; x < size.Width; ++x)
        {
            const irr::video::SColor c = image->getPixel(x, y);
            sum += (c.getRed() + c.getGreen() + c.getBlue()) / 3.0;
        }
    image->drop();
    return static_cast<float>(sum / (size.Width * size.Height));
}

const char* const kFinalBossBones[] = {"Bip02_L_Hand", "Bip02_R_Hand", "Bip02_Pelvis", "Bip01_Spine"};

} // namespace

TEST(FinalBossModelTest, TheGooseHasTheBonesTheFightLooksUpAndTwentyClipsOnOneTimeline)
{
    SFinalBossFiles mounted;
    CFinalPosedModel goose(CDemoFinalBoss::MODEL_FILE);
    ASSERT_NE(goose.Node(), nullptr);
    for (const char* bone : kFinalBossBones)
        EXPECT_NE(goose.Node()->getSceneNodeFromName(bone), nullptr) << bone;
    ASSERT_NE(goose.Timeline(), nullptr);
    ASSERT_EQ(goose.Timeline()->getClipCount(), CDemoFinalBoss::CLIP_COUNT);
    // The clips the fight plays, with the lengths it waits out (the hurt before the boss re-enters its state, the
    // death before it lands and fires its key), one after another.
    for (int clip : {0, 1, 2, 3, 4, 5, 6, 17, 18, 19})
    {
        SCOPED_TRACE(clip);
        EXPECT_EQ(goose.Timeline()->getClipLength(clip), CDemoFinalBoss::clipLength(clip));
        EXPECT_GE(goose.Timeline()->getClipLength(clip), 600);
        if (clip > 0)
        {
            EXPECT_GT(goose.Timeline()->getClipStart(clip), goose.Timeline()->getClipEnd(clip - 1));
        }
    }
}

TEST(FinalBossModelTest, AtRestTheSpineIsInTheBodyBoxTheRiderAboveItAndHisHandsEitherSide)
{
    SFinalBossFiles mounted;
    CFinalPosedModel goose(CDemoFinalBoss::MODEL_FILE);
    ASSERT_NE(goose.Timeline(), nullptr);
    goose.Pose(0, 0.0f);
    // The body box: 100 x 200 x 100 centred 300 above the boss's place; eggs aim at the spine and leave from it.
    const vector3df spine = goose.At("Bip01_Spine");
    EXPECT_LE(std::fabs(spine.X), 50.0f);
    EXPECT_GE(spine.Y, 200.0f);
    EXPECT_LE(spine.Y, 400.0f);
    EXPECT_LE(std::fabs(spine.Z), 50.0f);
    // The rider sits on the goose's back; his hands (where the feathers start) beside him, the left at -x.
    EXPECT_GT(goose.At("Bip02_Pelvis").Y, spine.Y);
    EXPECT_LT(goose.At("Bip02_L_Hand").X, -100.0f);
    EXPECT_GT(goose.At("Bip02_R_Hand").X, 100.0f);
    EXPECT_GT(goose.At("Bip02_L_Hand").Y, spine.Y);
}

TEST(FinalBossModelTest, EveryClipMovesTheFigureAndTheFlyingOnesBeatTheWings)
{
    SFinalBossFiles mounted;
    CFinalPosedModel goose(CDemoFinalBoss::MODEL_FILE);
    ASSERT_NE(goose.Timeline(), nullptr);
    for (int clip = 0; clip < CDemoFinalBoss::CLIP_COUNT; ++clip)
    {
        SCOPED_TRACE(clip);
        EXPECT_GT(goose.MostMoved(clip, {"Bip02_L_Hand", "Bip02_R_Hand", "Bip01_Head", "Bip01_L_WingTip",
                                         "Bip01_R_WingTip", "Bip02_Head"}),
                  40.0f)
            << "no joint moved";
    }
    // The clips the wing sound follows (0, 1, 2, 17), the summons (3), the lock (4) and the big light (19): the wing
    // tips rise and fall by more than 150.
    for (int clip : {0, 1, 2, 3, 4, 17, 19})
    {
        SCOPED_TRACE(clip);
        float low = 1e9f, high = -1e9f;
        for (int k = 0; k <= 20; ++k)
        {
            goose.Pose(clip, static_cast<float>(k) / 20.0f);
            low = std::min(low, goose.At("Bip01_L_WingTip").Y);
            high = std::max(high, goose.At("Bip01_L_WingTip").Y);
        }
        EXPECT_GT(high - low, 150.0f);
    }
}

TEST(FinalBossModelTest, TheLoopingClipsEndAsTheyStartAndTheOnceClipsDoNot)
{
    SFinalBossFiles mounted;
    CFinalPosedModel goose(CDemoFinalBoss::MODEL_FILE);
    ASSERT_NE(goose.Timeline(), nullptr);
    for (int clip : {0, 1, 3, 4, 19})
    {
        SCOPED_TRACE(clip);
        EXPECT_TRUE(CDemoFinalBoss::loops(clip));
        goose.Pose(clip, 0.0f);
        const vector3df hand = goose.At("Bip02_R_Hand"), tip = goose.At("Bip01_R_WingTip");
        goose.Pose(clip, 1.0f);
        EXPECT_LT(goose.At("Bip02_R_Hand").getDistanceFrom(hand), 1.0f);
        EXPECT_LT(goose.At("Bip01_R_WingTip").getDistanceFrom(tip), 1.0f);
    }
    // The death ends low and rolled over, not where it started.
    goose.Pose(6, 0.0f);
    const vector3df standing = goose.At("Bip02_Head");
    goose.Pose(6, 1.0f);
    EXPECT_LT(goose.At("Bip02_Head").Y, standing.Y - 100.0f);
}

TEST(FinalBossModelTest, TheMaterialsNodeHoldsTheSkinnedMesh)
{
    // The texture change finds its meshes by the name of the node they hang under (drawn for real, with the
    // textures, in FinalBossModelGLTest).
    SFinalBossFiles mounted;
    CFinalPosedModel goose(CDemoFinalBoss::MODEL_FILE);
    ASSERT_NE(goose.Node(), nullptr);
    const std::vector<irr::scene::ISceneNode*> meshes = FinalMeshesUnder(goose.Node(), CDemoFinalBoss::MATERIAL_NODE);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0]->getType(), irr::scene::ESNT_COLLADA_SKIN);
}

TEST(FinalBossModelTest, TheBurntTextureIsTheNormalOneCharred)
{
    SFinalBossFiles mounted;
    const float normal = FinalTextureBrightness(CDemoFinalBoss::TEXTURE_FILE);
    const float burnt = FinalTextureBrightness(CDemoFinalBoss::BURNT_TEXTURE_FILE);
    ASSERT_GT(normal, 0.0f);
    ASSERT_GT(burnt, 0.0f);
    EXPECT_GT(normal, 120.0f);
    EXPECT_LT(burnt, normal * 0.3f);
}

TEST(FinalBossModelTest, TheEggsFeathersAndEffectsClipsMoveTheirParts)
{
    SFinalBossFiles mounted;
    struct SExpected
    {
        const char* File;
        int Clips;
    };
    // The egg: burst, warning, landing, new; the feather: flight, wind-up; the effects one clip each.
    const SExpected expected[] = {{CDemoFinalBossProps::EGG_FILE, 4},
                                  {CDemoFinalBossProps::FEATHER_FILE, 2},
                                  {CDemoFinalBossProps::FEATHER_EFFECT_FILE, 1},
                                  {CDemoFinalBossProps::BALL_FILE, 1},
                                  {CDemoFinalBossProps::HOLE_FILE, 1},
                                  {CDemoFinalBossProps::HOLE_BURST_FILE, 1}};
    for (const SExpected& e : expected)
    {
        SCOPED_TRACE(e.File);
        const CDemoFinalBossProps::SModel* model = CDemoFinalBossProps::find(e.File);
        ASSERT_NE(model, nullptr);
        CFinalPosedModel posed(e.File);
        ASSERT_NE(posed.Node(), nullptr);
        ASSERT_NE(posed.Timeline(), nullptr);
        ASSERT_EQ(posed.Timeline()->getClipCount(), e.Clips);
        for (int clip = 0; clip < e.Clips; ++clip)
        {
            SCOPED_TRACE(clip);
            // Every part's drawn corner (its first piece's far corner, carried by its node) moves.
            float most = 0.0f;
            for (const CDemoFinalBossProps::SNode& node : model->Nodes)
            {
                irr::scene::ISceneNode* n = posed.Node()->getSceneNodeFromName(node.Name.c_str());
                ASSERT_NE(n, nullptr) << node.Name;
                const CDemoFinalBossProps::SPiece& piece = node.Pieces.front();
                const vector3df corner(piece.C[0] + piece.R[0], piece.C[1] + piece.R[1], piece.C[2] + piece.R[2]);
                posed.Pose(clip, 0.0f);
                vector3df first;
                n->getAbsoluteTransformation().transformVect(first, corner);
                for (float f : {0.25f, 0.5f, 0.75f})
                {
                    posed.Pose(clip, f);
                    vector3df now;
                    n->getAbsoluteTransformation().transformVect(now, corner);
                    most = std::max(most, now.getDistanceFrom(first));
                }
            }
            EXPECT_GT(most, 4.0f);
        }
    }
    // The egg's burst outlasts the 800 ms after which the egg is gone.
    CFinalPosedModel eggModel(CDemoFinalBossProps::EGG_FILE);
    ASSERT_NE(eggModel.Timeline(), nullptr);
    EXPECT_GT(eggModel.Timeline()->getClipLength(0), 800);
}

TEST(FinalBossModelTest, TheFeathersNodeRisesInItsWindUpAndTheCuffHasNoClips)
{
    SFinalBossFiles mounted;
    CFinalPosedModel feather(CDemoFinalBossProps::FEATHER_FILE);
    ASSERT_NE(feather.Timeline(), nullptr);
    ASSERT_NE(feather.Node()->getSceneNodeFromName(CDemoFinalBossProps::FEATHER_NODE), nullptr);
    feather.Pose(1, 0.0f);
    const float start = feather.At(CDemoFinalBossProps::FEATHER_NODE).Y;
    feather.Pose(1, 0.6f);
    EXPECT_GT(feather.At(CDemoFinalBossProps::FEATHER_NODE).Y, start + 30.0f);
    CFinalPosedModel cuff(CDemoFinalBossProps::SHACKLES_FILE);
    ASSERT_NE(cuff.Node(), nullptr);
    EXPECT_EQ(cuff.Timeline(), nullptr);
    EXPECT_GT(cuff.Node()->getChildren().size(), 0u);
}

TEST(FinalBossModelTest, TheCastersModelHoldsItsHoverAndItsCastLongEnoughForTheSpell)
{
    SFinalBossFiles mounted;
    CFinalPosedModel caster("Actors/flywitch_anim.bdae");
    ASSERT_NE(caster.Timeline(), nullptr);
    ASSERT_GT(caster.Timeline()->getClipCount(), 4);
    // The spell goes off when clip 4 reaches 500 ms: it must last past that.
    EXPECT_GT(caster.Timeline()->getClipLength(4), 500);
    EXPECT_GT(caster.Timeline()->getClipLength(3), 0);
    for (int clip : {3, 4})
        EXPECT_GT(caster.MostMoved(clip, {"Bip01_L_Hand", "Bip01_R_Hand", "Bip01_Head"}), 20.0f) << clip;
}

TEST(FinalBossModelTest, TheBundleHoldsEveryFileAndSoundOfTheFight)
{
    std::set<std::string> names;
    for (const char* archive : {"data2.bar", "sfx.bar", "sound.bar"})
        for (const content::CDemoBundle::SEntry& entry : testsupport::demoBundleEntries(archive))
            names.insert(entry.Name);
    for (const char* file :
         {"Actors/enemy_goose_anim.bdae", "Actors/enemy_tarvik_alpharef.tga", "Actors/enemy_tarvik_bomb_alpharef.tga",
          "Actors/egg_anim.bdae", "Actors/shackles_Garvo.bdae", "Actors/Chains.tga", "Actors/featherbig_anim.bdae",
          "Actors/feather_effect.bdae", "Actors/flywitch_anim.bdae", "Actors/black_ball_effect.bdae",
          "Actors/black_hole_effect.bdae", "Actors/black_hole_bomb.bdae", "sfx/bule_trace.tga"})
        EXPECT_EQ(names.count(file), 1u) << file;
    for (int id : {297, 336, 339, 404, 447, 449, 450, 451, 452, 453, 454, 456, 457})
    {
        std::string file = SOUND_FILE_NAMES[id];
        if (file.rfind("./", 0) == 0)
            file = file.substr(2);
        EXPECT_EQ(names.count(file), 1u) << id << " " << file;
    }
}
