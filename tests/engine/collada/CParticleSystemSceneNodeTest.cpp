// Particle systems and forces built from scene files written by the content builder: the parameters the emitter
// record sets, forces bound through the force list, the clock, the lists a node leaves when it goes, and records
// that do not read safely.
#include "engine/collada/CParticleSystemSceneNode.h"

#include <gtest/gtest.h>

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CForceSceneNode.h"
#include "engine/collada/CGravityForceSceneNode.h"
#include "engine/collada/CRootSceneNode.h"
#include "engine/ps/IParticleSystem.h"
#include "engine/ps/PForcesModel.h"
#include "tests/engine/collada/ParticleSceneBuilders.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CStageGenerator.h"

#include <cstring>
#include <functional>

namespace
{

using namespace irr;
using irr::collada::CColladaDatabase;
using irr::collada::CParticleSystemSceneNode;
using irr::core::vector3df;
using irr::scene::ISceneNode;

// Loads scene files that hold a particle emitter and a force, and checks the nodes, parameters and
// particle counts that result. A test starts from a valid SParticleScene, changes a few fields if
// it needs to, and passes it to load, which serialises it and builds the scene. From there it
// finds the particle node by type, reads parameters straight from the particle system's storage
// and moves time on through OnAnimate. Nodes are borrowed from the scene, and each test drops the
// scene itself as its last step.
class ParticleSceneTest : public irr::test::SceneFileFixture
{
protected:
    // Returns a reference that the caller has to drop. A test that loads more than one file gives
    // each its own name, because the file cache looks entries up by name.
    ISceneNode* load(irr::test::SParticleScene& scene, const char* name = "particles.bdae")
    {
        return CColladaDatabase::constructScene(writeBytes(scene.build(), name).c_str(), false,
                                                &CColladaDatabase::DefaultFactory);
    }

    static CParticleSystemSceneNode* systemOf(ISceneNode* scene)
    {
        // The cast relies on the search by type. The result is null when the emitter record was
        // refused, which the tests for bad records use as their signal.
        return static_cast<CParticleSystemSceneNode*>(
            scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_PARTICLE_SYSTEM));
    }

    template <typename T> static T parameter(CParticleSystemSceneNode* node, const char* name)
    {
        // A name the system does not know leaves the zero value. The storage is untyped, so T has
        // to match what the system keeps there: f32 for "BirthRate", s32 for "MaxParticles",
        // vector3df for "Direction".
        T value{};
        if (void* storage = node->getParticleSystem()->getParameter(name))
            std::memcpy(&value, storage, sizeof(T));
        return value;
    }
};

TEST_F(ParticleSceneTest, EmitterAndForceNodesAreBuiltAndBound)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(static_cast<u32>(node->getType()), 0x70656164u);
    EXPECT_STREQ(node->getUID(), "sparks");
    EXPECT_EQ(node->clone(), nullptr);
    auto* root = dynamic_cast<irr::collada::CRootSceneNode*>(scene);
    ASSERT_NE(root, nullptr);
    // The node's id is "sparks", so finding it as "SPARKS" shows that the lookup ignores case.
    EXPECT_EQ(root->getParticleSystem("SPARKS"), node);

    ISceneNode* force = scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_FORCE);
    ASSERT_NE(force, nullptr);
    EXPECT_EQ(static_cast<u32>(force->getType()), 0x66656164u);
    EXPECT_STREQ(force->getParent()->getName(), "Down");
    // The particle system is reached through its general interface; the cast crosses to the part
    // of the same object that keeps the list of bound forces.
    auto* forces = dynamic_cast<irr::ps::PForcesModel*>(node->getParticleSystem());
    ASSERT_EQ(forces->getForces().size(), 1u);
    // Equal keys tie the bound force to the very scene node it was made for, not merely to some
    // force of the same kind.
    EXPECT_EQ(forces->getForces()[0]->Key, static_cast<irr::collada::CForceSceneNode*>(force)->getKey());
    EXPECT_EQ(forces->getForces()[0]->Priority, 0);

    EXPECT_EQ(parameter<f32>(node, "BirthRate"), 20.0f);
    EXPECT_EQ(parameter<s32>(node, "MaxParticles"), 50);
    EXPECT_EQ(parameter<f32>(node, "Width"), 2.0f);
    EXPECT_EQ(parameter<vector3df>(node, "Direction"), vector3df(0.0f, 1.0f, 0.0f));
    ASSERT_EQ(node->getMaterialCount(), 1u);
    EXPECT_EQ(node->getMaterial(0)->MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    scene->drop();
}

TEST_F(ParticleSceneTest, SceneClockDrivesTheSystemAndGravityPullsDown)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    // Scene time is in milliseconds and the birth rate is 20 a second, so 500 ms gives 10
    // particles and 1000 ms gives 20. Both stay below the cap of 50, which therefore plays no
    // part.
    scene->OnAnimate(500);
    EXPECT_EQ(node->getParticleCount(), 10u);
    scene->OnAnimate(1000);
    EXPECT_EQ(node->getParticleCount(), 20u);
    // Born going up at 2 units a second, pulled down at 10 a second per second for at least 0.5 s.
    EXPECT_LT(node->getParticleSystem()->Particles[0].Velocity.Y, 2.0f - 4.0f);

    // The clock going back restarts the system: only the births of that frame remain.
    scene->OnAnimate(100);
    // Time restarts from zero, so 100 ms at 20 a second gives 2. Had the old particles been kept,
    // the count would be at least 20.
    EXPECT_EQ(node->getParticleCount(), 2u);

    // A hidden particle node keeps advancing.
    node->setVisible(false);
    // From 100 to 600 ms is half a second, which adds 10 births to the 2 already there.
    scene->OnAnimate(600);
    EXPECT_EQ(node->getParticleCount(), 12u);
    scene->drop();
}

TEST_F(ParticleSceneTest, NodeThatGoesLeavesTheRootsListAndForcesThatGoUnbind)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    auto* root = dynamic_cast<irr::collada::CRootSceneNode*>(scene);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    auto* forces = dynamic_cast<irr::ps::PForcesModel*>(node->getParticleSystem());

    // The force node goes: the system no longer holds a force reading it.
    ISceneNode* force = scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_FORCE);
    ASSERT_NE(force, nullptr);
    // Removing the node has to take its force out of the system, which would otherwise go on
    // reading a destroyed node at the next step.
    force->remove();
    EXPECT_EQ(forces->getForces().size(), 0u);
    scene->OnAnimate(1000);
    // Births do not depend on forces: one second at 20 a second still gives 20 particles after the
    // unbinding.
    EXPECT_EQ(node->getParticleCount(), 20u);

    node->remove();
    // The root keeps its own list of particle systems beside the node tree. The node has to leave
    // that list when it goes, or a lookup by name would return a dead pointer; from here on node
    // must not be used.
    EXPECT_EQ(root->getParticleSystem("sparks"), nullptr);
    EXPECT_TRUE(root->ParticleSystems.empty());
    scene->drop();
}

TEST_F(ParticleSceneTest, SystemThatGoesFirstIsForgottenByItsForces)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ISceneNode* force = scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_FORCE);
    ASSERT_NE(force, nullptr);
    // The extra reference keeps the force node alive when it is removed from its parent, so that
    // its destruction happens at the drop below, well after the system has gone.
    force->grab();
    // This is the reverse of the order in the previous test. Each side refers to the other, so the
    // unbinding has to work whichever goes first.
    node->remove();
    // The force node goes after the system: nothing of the system is reached.
    force->remove();
    force->drop();
    scene->drop();
}

TEST_F(ParticleSceneTest, SystemWithoutMaterialIsNeitherRegisteredNorDrawn)
{
    irr::test::SParticleScene file = irr::test::particleScene(false, false);
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getMaterialCount(), 0u);
    // The count is 0, yet index 0 still gives a material, so code that asks for the first one
    // without checking the count gets a usable pointer.
    ASSERT_NE(node->getMaterial(0), nullptr);
    // Hanging the scene under the manager's root makes drawAll visit it. The particle count is
    // checked before drawing so that an empty system is not the reason nothing is drawn.
    smgr->getRootSceneNode()->addChild(scene);
    scene->OnAnimate(1000);
    ASSERT_GT(node->getParticleCount(), 0u);
    smgr->addCameraSceneNode(nullptr, vector3df(0, 0, -10), vector3df(0, 0, 0));
    smgr->drawAll();
    // A node that did not register is not reached through drawAll, so render is called directly to
    // cover its own handling of a missing material.
    node->render(nullptr);
    // Two references are given back: remove releases the one held by the parent, drop the one
    // returned by load.
    scene->remove();
    scene->drop();
}

// One row of the table: spoil damages a valid file in a single respect, built tells whether the
// particle node must still exist, and logged is a part of the expected message. A null logged
// means that the log is not checked for that row.
struct SBadEmitter
{
    const char* what;
    std::function<void(irr::test::SParticleScene&)> spoil;
    bool built;
    const char* logged;
};

TEST_F(ParticleSceneTest, RecordsThatDoNotReadSafelyAreRefused)
{
    const SBadEmitter cases[] = {
        {"no shape at all", [](irr::test::SParticleScene& s) { s.Particles.Emitters[0].Shape.clear(); }, false,
         "shape values outside the block"},
        {"direction mode 1 without values",
         [](irr::test::SParticleScene& s) { s.Particles.Emitters[0].DirectionData.clear(); }, false,
         "direction values outside the block"},
        {"direction mode 0 reads no values",
         [](irr::test::SParticleScene& s)
         {
             // The mode decides how many direction values are read. Mode 0 reads none, so the
             // empty list that gets mode 1 refused is accepted here.
             s.Particles.Emitters[0].DirectionMode = 0;
             s.Particles.Emitters[0].DirectionData.clear();
         },
         true, nullptr},
        {"negative cap", [](irr::test::SParticleScene& s) { s.Particles.Emitters[0].MaxParticles = -1; }, false,
         "negative particle cap"},
        {"sphere reads one shape value",
         [](irr::test::SParticleScene& s)
         {
             // The number of shape values needed follows from the emitter type: for type 1 a
             // single value is enough.
             s.Particles.Emitters[0].EmitterType = 1;
             s.Particles.Emitters[0].Shape = {3.0f};
         },
         true, nullptr},
        {"unknown emitter type reads no shape",
         [](irr::test::SParticleScene& s)
         {
             // An unknown type is reported but not refused. As no shape is read for it, the empty
             // list that fails in the first row does no harm here.
             s.Particles.Emitters[0].EmitterType = 5;
             s.Particles.Emitters[0].Shape.clear();
         },
         true, "Particle emitter type unknown"},
    };
    for (const SBadEmitter& c : cases)
    {
        irr::test::SParticleScene file = irr::test::particleScene();
        c.spoil(file);
        // Cleared for each row, so that a message from an earlier one cannot satisfy the check.
        logger->entries.clear();
        ISceneNode* scene = load(file, (std::string(c.what) + ".bdae").c_str());
        // The scene itself has to load in every row, since a refused emitter costs its own node
        // and not the whole file.
        ASSERT_NE(scene, nullptr) << c.what;
        EXPECT_EQ(systemOf(scene) != nullptr, c.built) << c.what;
        if (c.logged)
        {
            EXPECT_TRUE(logged(c.logged, irr::ELL_WARNING) || logged(c.logged, irr::ELL_ERROR)) << c.what;
        }
        scene->drop();
    }
}

TEST_F(ParticleSceneTest, CapIsCutAndShortForceValuesAreRefused)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    // Too large a cap is treated differently from a negative one: 100000 is cut to 16384 and the
    // emitter is still built, while -1 gets the record refused.
    file.Particles.Emitters[0].MaxParticles = 100000;
    // With no values left the force cannot be read, so its node is left out. The emitter in the
    // same file is unaffected.
    file.Particles.Forces[0].Params.clear();
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(parameter<s32>(node, "MaxParticles"), 16384);
    EXPECT_EQ(scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_FORCE), nullptr);
    EXPECT_TRUE(logged("force values outside the block", irr::ELL_WARNING) ||
                logged("force values outside the block", irr::ELL_ERROR));
    scene->drop();
}

TEST_F(ParticleSceneTest, DirectionModesAndShapesSetOnlyTheirParameters)
{
    irr::test::SParticleScene file = irr::test::particleScene();
    file.Particles.Emitters[0].EmitterType = 1;
    file.Particles.Emitters[0].Shape = {7.0f};
    file.Particles.Emitters[0].DirectionMode = 2;
    // In mode 2 the second value becomes the direction variation, 0.25 here. Direction itself
    // stays at zero, unlike in mode 1, where the file sets it.
    file.Particles.Emitters[0].DirectionData = {9.0f, 0.25f};
    ISceneNode* scene = load(file);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(parameter<f32>(node, "RadiusLength"), 7.0f);
    // The shape list now holds just the 7 that goes to the radius, so a sphere leaves Width at the
    // value it had.
    EXPECT_EQ(parameter<f32>(node, "Width"), 2.0f);
    EXPECT_EQ(parameter<f32>(node, "DirectionVariation"), 0.25f);
    EXPECT_EQ(parameter<vector3df>(node, "Direction"), vector3df(0.0f, 0.0f, 0.0f));
    scene->drop();
}

TEST_F(ParticleSceneTest, DemoStageHasItsEmitterUnderGravity)
{
    const content::SStageLayout layout = content::CStageGenerator::makeLayout(content::CDemoStage::getOptions());
    const std::string path = writeBytes(content::CDemoStage::buildScene(layout), "stage.bdae");
    ISceneNode* scene = CColladaDatabase::constructScene(path.c_str(), false, &CColladaDatabase::DefaultFactory);
    ASSERT_NE(scene, nullptr);
    CParticleSystemSceneNode* node = systemOf(scene);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->getUID(), "stage_sparks");
    auto* forces = dynamic_cast<irr::ps::PForcesModel*>(node->getParticleSystem());
    ASSERT_EQ(forces->getForces().size(), 1u);
    scene->OnAnimate(1000);
    // The stage's emitter gives 40 births in its first second, all still alive at that point.
    EXPECT_EQ(node->getParticleCount(), 40u);
    // Thrown up at about 160 a second, pulled down at 200 a second per second.
    scene->OnAnimate(2000);
    // At those rates the upward speed is used up after 160 / 200 = 0.8 s, so a particle older than
    // that is falling and its Y velocity is negative.
    EXPECT_LT(node->getParticleSystem()->Particles[0].Velocity.Y, 0.0f);
    scene->drop();
}

} // namespace
