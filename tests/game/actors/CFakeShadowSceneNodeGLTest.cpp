// The planar shadow node and the game's scene factory drawn for real on Mesa through the game's engine device, seen
// from straight above: content-built crates and the hero's skin cast their shadows onto planes along the light, in
// the shadow's own colour; the game factory builds what the default factory builds, with driver process buffers for
// skins.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "game/actors/CFakeShadowSceneNode.h"
#include "game/actors/MCColladaFactory.h"

#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaSkinnedMesh.h"
#include "engine/collada/CMeshBufferProxy.h"
#include "engine/scene/IMeshSceneNode.h"

#include "tools/content/CDemoBarrels.h"

using irr::core::vector3df;

namespace
{
//! Orange as the game passes colours (0xAARRGGBB).
constexpr int ORANGE = static_cast<int>(0xFFFF8000u);

bool IsOrange(const std::array<int, 3>& c)
{
    return c[0] > 240 && c[1] > 110 && c[1] < 145 && c[2] < 15;
}

//! A node that draws the shadow from inside a render pass of its choice, as the scene manager's passes would.
class CPassProbeNode : public irr::scene::ISceneNode
{
public:
    CPassProbeNode(irr::scene::ISceneManager* mgr, CFakeShadowSceneNode* shadow,
                   irr::scene::E_SCENE_NODE_RENDER_PASS pass)
        : irr::scene::ISceneNode(mgr->getRootSceneNode(), mgr, -1), m_pShadow(shadow), m_Pass(pass)
    {
        setAutomaticCulling(irr::scene::EAC_OFF);
        if (pass == irr::scene::ESNRP_TRANSPARENT)
            m_Material.setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    }
    void OnRegisterSceneNode() override
    {
        if (isVisible())
            SceneManager->registerNodeForRendering(this, &m_Material, nullptr, m_Pass);
        irr::scene::ISceneNode::OnRegisterSceneNode();
    }
    void render(void*) override { m_pShadow->render(nullptr); }
    const irr::core::aabbox3df& getBoundingBox() const override { return m_Box; }

private:
    CFakeShadowSceneNode* m_pShadow;
    irr::scene::E_SCENE_NODE_RENDER_PASS m_Pass;
    irr::video::SMaterial m_Material;
    irr::core::aabbox3df m_Box{-1, -1, -1, 1, 1, 1};
};

class CFakeShadowGLTest : public GameSceneGLFixture
{
protected:
    void TearDown() override
    {
        for (irr::scene::ISceneNode* node : m_Built)
            node->drop();
        m_Built.clear();
        GameSceneGLFixture::TearDown();
    }

    //! A crate scene (not in the scene: only its shadow shows) made a cube of side 200 about position, under parent.
    irr::scene::ISceneNode* Crate(const vector3df& position, irr::scene::ISceneNode* parent = nullptr)
    {
        irr::scene::ISceneNode* crate = irr::collada::CColladaDatabase::constructScene(
            "Actors/crate.bdae", false, &irr::collada::CColladaDatabase::DefaultFactory);
        EXPECT_NE(crate, nullptr);
        if (!crate)
            return nullptr;
        // The content's crate body (its bands stand 8 proud: 4 after the scaling, inside the cases' margins),
        // scaled to 200 on every side and its middle moved onto the crate's place.
        const content::CDemoPickups::SBox& body = content::CDemoBarrels::crate().Boxes[0];
        const vector3df lo(body.Lo[0], body.Lo[1], body.Lo[2]), hi(body.Hi[0], body.Hi[1], body.Hi[2]);
        const vector3df side = hi - lo;
        const vector3df scale(200.0f / side.X, 200.0f / side.Y, 200.0f / side.Z);
        const vector3df middle = (lo + hi) * 0.5f * scale;
        for (irr::scene::ISceneNode* child : crate->getChildren())
        {
            child->setScale(scale);
            child->setPosition(-middle);
        }
        crate->setPosition(position);
        if (parent)
        {
            parent->addChild(crate);
            crate->drop();
        }
        else
            m_Built.push_back(crate);
        return crate;
    }

    //! The shadow of source on the plane through point with normal, lit along light, in orange.
    CFakeShadowSceneNode* Shadow(irr::scene::ISceneNode* source, const vector3df& light, const vector3df& normal,
                                 float planeY = 0.0f)
    {
        source->OnAnimate(0); // absolute places of the whole subtree
        auto* shadow = new CFakeShadowSceneNode(smgr->getRootSceneNode(), smgr, -1);
        shadow->drop(); // the root holds it
        shadow->SetSource(source);
        shadow->SetColor(ORANGE);
        shadow->m_vLightDir = light;
        const vector3df point(0, planeY, 0);
        shadow->SetupGroundPlane(&point, &normal);
        return shadow;
    }

    //! Draws node alone in the scene and samples the picture over x -halfX..halfX and z -halfZ..halfZ; the node is
    //! taken out of the scene and dropped afterwards.
    std::vector<std::array<int, 3>> DrawAlone(irr::scene::ISceneNode* node, float halfX, float halfZ, float step)
    {
        std::vector<std::array<int, 3>> picture;
        smgr->getRootSceneNode()->addChild(node);
        DrawFrame();
        for (float x = -halfX; x <= halfX; x += step)
            for (float z = -halfZ; z <= halfZ; z += step)
                picture.push_back(At(x, z));
        node->remove();
        node->drop();
        return picture;
    }

    std::vector<irr::scene::ISceneNode*> m_Built;
    irr::collada::MCColladaFactory m_GameFactory;
    //! The game's factory, then the engine's default one.
    irr::collada::CColladaFactory* m_Factories[2] = {&m_GameFactory, &irr::collada::CColladaDatabase::DefaultFactory};
};
} // namespace

TEST_F(CFakeShadowGLTest, TheShadowMatrixCasesOnAFrame)
{
    TopCamera(vector3df(0, 0, 0));
    struct SCase
    {
        const char* Name;
        vector3df Light, Normal;
        float D; // the plane's D as written after the set-up (NaN: as the set-up leaves it)
        std::vector<std::pair<float, float>> Shadowed, Clear;
    };
    // The crate spans x and z -100..100 and y 200..400.
    const SCase cases[] = {
        // Straight down onto y = 0: the crate's own outline.
        {"down", {0, -1, 0}, {0, 1, 0}, 0.0f, {{0, 0}, {90, 90}, {-90, -90}}, {{120, 0}, {0, 120}, {-120, 0}}},
        // Slanting: each point moves along x by its height above the plane (x from -100 + 200 to 100 + 400).
        {"slant", {1, -1, 0}, {0, 1, 0}, 0.0f, {{110, 0}, {300, 50}, {490, 0}}, {{50, 0}, {520, 0}, {300, 120}}},
        // A normal of length 2 is normalised, D = -200 is taken as given: the plane y = 200 (x -100 .. 300; with
        // D halved too the plane would be y = 100 and the shadow x 0 .. 400).
        {"long normal", {1, -1, 0}, {0, 2, 0}, -200.0f, {{-50, 0}, {250, 0}}, {{-150, 0}, {350, 0}}},
    };
    irr::scene::ISceneNode* crate = Crate(vector3df(0, 300, 0));
    ASSERT_NE(crate, nullptr);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        CFakeShadowSceneNode* shadow = Shadow(crate, c.Light, c.Normal);
        shadow->m_GroundPlane.D = c.D;
        DrawFrame();
        for (const auto& p : c.Shadowed)
            EXPECT_TRUE(IsOrange(At(p.first, p.second))) << p.first << "," << p.second;
        for (const auto& p : c.Clear)
            EXPECT_EQ(Sum(At(p.first, p.second)), 0) << p.first << "," << p.second;
        shadow->remove();
    }
    // A light along the plane makes no shadow (and no fault).
    CFakeShadowSceneNode* shadow = Shadow(crate, vector3df(1, 0, 0), vector3df(0, 1, 0));
    DrawFrame();
    EXPECT_EQ(Sum(At(0, 0)), 0);
    shadow->remove();
}

TEST_F(CFakeShadowGLTest, HiddenNodesAndTheWindNodeCastNoShadow)
{
    TopCamera(vector3df(0, 0, 0));
    // One row of crates along z: the source at z -300, its child at 0, that one's child at 300; a second child of
    // the source at x 300, z -300.
    irr::scene::ISceneNode* source = Crate(vector3df(0, 300, -300));
    ASSERT_NE(source, nullptr);
    irr::scene::ISceneNode* child = Crate(vector3df(0, 0, 300), source);
    irr::scene::ISceneNode* grandchild = Crate(vector3df(0, 0, 300), child);
    Crate(vector3df(300, 0, 0), source);
    CFakeShadowSceneNode* shadow = Shadow(source, vector3df(0, -1, 0), vector3df(0, 1, 0));
    const std::pair<float, float> centres[] = {{0, -300}, {0, 0}, {0, 300}, {300, -300}};
    struct SCase
    {
        const char* Name;
        irr::scene::ISceneNode* Hidden;
        irr::scene::ISceneNode* Stop;
        bool Shown[4];
    };
    const SCase cases[] = {
        {"all", nullptr, nullptr, {true, true, true, true}},
        {"hidden child", child, nullptr, {true, false, false, true}},
        {"hidden grandchild", grandchild, nullptr, {true, true, false, true}},
        {"stop at the child", nullptr, child, {true, false, false, false}},
        {"hidden source", source, nullptr, {false, false, false, false}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (c.Hidden)
            c.Hidden->setVisible(false);
        shadow->m_pStopNode = c.Stop;
        source->OnAnimate(0);
        DrawFrame();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(IsOrange(At(centres[i].first, centres[i].second)), c.Shown[i]) << i;
        if (c.Hidden)
            c.Hidden->setVisible(true);
    }
    shadow->m_pStopNode = nullptr;
    (void)grandchild;
}

TEST_F(CFakeShadowGLTest, TheTransparentPassDrawsNoShadow)
{
    TopCamera(vector3df(0, 0, 0));
    irr::scene::ISceneNode* crate = Crate(vector3df(0, 300, 0));
    ASSERT_NE(crate, nullptr);
    CFakeShadowSceneNode* shadow = Shadow(crate, vector3df(0, -1, 0), vector3df(0, 1, 0));
    shadow->setVisible(false); // drawn only by the probe below
    for (auto pass : {irr::scene::ESNRP_SOLID, irr::scene::ESNRP_TRANSPARENT})
    {
        SCOPED_TRACE(static_cast<int>(pass));
        auto* probe = new CPassProbeNode(smgr, shadow, pass);
        DrawFrame();
        EXPECT_EQ(IsOrange(At(0, 0)), pass == irr::scene::ESNRP_SOLID);
        probe->remove();
        probe->drop();
    }
}

TEST_F(CFakeShadowGLTest, TheHerosSkinCastsItsShadowAlongTheLight)
{
    // As the player-controlled models are set up: the skin built through the game factory, in the scene (its
    // registration skins the vertices that the shadow draws again).
    TopCamera(vector3df(0, 0, 0));
    irr::scene::ISceneNode* skin =
        irr::collada::CColladaDatabase::constructScene("Actors/garvo_skin.bdae", false, &m_GameFactory);
    ASSERT_NE(skin, nullptr);
    smgr->getRootSceneNode()->addChild(skin);
    m_Built.push_back(skin);
    skin->setScale(vector3df(0.2f, 0.2f, 0.2f));
    skin->setPosition(vector3df(0, 100, 0));
    // Slanting onto y = 0: each point moves along x by its height, the body (x -50..50, y 100..490) to x 50..540,
    // the arms (x -180..180 at about y 400) to about 220..600; the skin itself covers x -180..180 from above.
    Shadow(skin, vector3df(1, -1, 0), vector3df(0, 1, 0));
    DrawFrame();
    for (float x : {300.0f, 400.0f, 500.0f})
        EXPECT_TRUE(IsOrange(At(x, 0))) << x;
    for (const auto& p :
         {std::make_pair(300.0f, 150.0f), std::make_pair(300.0f, -150.0f), std::make_pair(700.0f, 0.0f)})
        EXPECT_EQ(Sum(At(p.first, p.second)), 0) << p.first << "," << p.second;
    EXPECT_FALSE(IsOrange(At(0, 0))); // the skin over its own place
    skin->remove();
}

TEST_F(CFakeShadowGLTest, TheGameFactoryDrawsASceneWithoutSkinsAsTheDefaultOne)
{
    TopCamera(vector3df(0, 0, 0));
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    std::vector<std::array<int, 3>> pictures[2];
    for (int f = 0; f < 2; ++f)
    {
        irr::scene::ISceneNode* crate =
            irr::collada::CColladaDatabase::constructScene("Actors/crate.bdae", false, m_Factories[f]);
        ASSERT_NE(crate, nullptr);
        for (irr::scene::ISceneNode* child : crate->getChildren())
            child->setScale(vector3df(0.75f, 0.75f, 0.75f)); // 300 wide
        pictures[f] = DrawAlone(crate, 200, 200, 25);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_GT(Sum(pictures[0][pictures[0].size() / 2]), 0); // the crate was drawn
}

namespace
{
//! The skinned meshes below node.
void SkinnedMeshes(irr::scene::ISceneNode* node, std::vector<irr::collada::CColladaSkinnedMesh*>& out)
{
    if (static_cast<irr::u32>(node->getType()) == static_cast<irr::u32>(irr::scene::ESNT_COLLADA_SKIN))
        if (auto* mesh = dynamic_cast<irr::collada::CColladaSkinnedMesh*>(
                static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh()))
            out.push_back(mesh);
    for (irr::scene::ISceneNode* child : node->getChildren())
        SkinnedMeshes(child, out);
}
} // namespace

TEST_F(CFakeShadowGLTest, ASkinBuiltByTheGameFactoryHoldsDriverProcessBuffers)
{
    TopCamera(vector3df(0, 0, 0));
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    std::vector<std::array<int, 3>> pictures[2];
    for (int f = 0; f < 2; ++f)
    {
        SCOPED_TRACE(f == 0 ? "game factory" : "default factory");
        irr::scene::ISceneNode* skin =
            irr::collada::CColladaDatabase::constructScene("Actors/garvo_skin.bdae", false, m_Factories[f]);
        ASSERT_NE(skin, nullptr);
        std::vector<irr::collada::CColladaSkinnedMesh*> meshes;
        SkinnedMeshes(skin, meshes);
        ASSERT_EQ(meshes.size(), 1u);
        irr::collada::CColladaSkinnedMesh* mesh = meshes[0];
        ASSERT_GT(mesh->getMeshBufferCount(), 0u);
        // Straight from construction: the game's skin holds kept buffers, positions and normals, from the driver.
        EXPECT_EQ(mesh->BuffersPrepared, f == 0);
        for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        {
            auto* proxy = static_cast<irr::collada::CMeshBufferProxy*>(mesh->getMeshBuffer(i));
            EXPECT_EQ(proxy->Vertices.Position.Pointer != nullptr, f == 0) << i;
            EXPECT_EQ(proxy->Vertices.Normal.Pointer != nullptr, f == 0) << i;
            EXPECT_EQ(proxy->getDriverBinding() != nullptr, f == 0) << i;
        }
        // Both draw the same hero.
        skin->setScale(vector3df(0.2f, 0.2f, 0.2f));
        pictures[f] = DrawAlone(skin, 200, 60, 20);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_GT(Sum(pictures[0][pictures[0].size() / 2]), 0); // the hero was drawn
}
