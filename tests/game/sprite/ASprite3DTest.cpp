// Sprite banks drawn as camera-facing quads on Mesa at 1024 x 768: the quad's corners and texture corners, the two
// flip flags, offsets that place the quad, the depth step between the modules of a frame, and instances.
#include "engine/scene/CCameraSceneNode.h"
#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"
#include "engine/video/S3DVertex.h"
#include "game/sprite/ASprite.h"
#include "game/sprite/ASpriteInstance.h"
#include "tools/content/CBspriteWriter.h"
#include "tests/game/sprite/SpriteNestedBank.h"
#include "tests/game/sprite/SpriteScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace irr;

namespace
{
constexpr unsigned QUAD_RED = 0xFF0000, QUAD_GREEN = 0x00FF00, QUAD_BLUE = 0x0000FF, QUAD_WHITE = 0xFFFFFF;

class ASprite3DTest : public SpriteScreenFixture
{
protected:
    void SetUp() override
    {
        SpriteScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A camera 200 units before the origin looking along +z; 90 degrees high, so a unit is 1.92 pixels there.
        m_camera = new (EMH_DEFAULT) scene::CCameraSceneNode(-1, core::vector3df(0, 0, -200), core::vector3df(0, 0, 0));
        m_camera->updateAbsolutePosition(false);
        makeBank();
    }
    void TearDown() override
    {
        if (m_bank)
            m_bank->drop();
        if (m_camera)
            m_camera->drop();
    }

    //! A 64 x 32 texture in four quadrants (red, green above; blue, white below) as module 0, a 4 x 4 module 1;
    //! frame 0 is module 0, frame 1 holds module 1 twice; animation 0 shows frame 1.
    void makeBank()
    {
        addQuadrantTexture("sprite3d_test.tga", 1);
        content::SBspriteModule whole;
        whole.Width = 64;
        whole.Height = 32;
        content::SBspriteModule small;
        small.Width = small.Height = 4;
        content::SBspriteBank data;
        data.Modules = {whole, small};
        content::SBspriteFModule fm0, fm1;
        fm1.Index = 1;
        data.FModules = {fm0, fm1, fm1};
        content::SBspriteFrame f0, f1;
        f0.ModuleCount = 1;
        f1.ModuleCount = 2;
        f1.FirstModule = 1;
        data.Frames = {f0, f1};
        content::SBspriteAFrame af;
        af.Frame = 1;
        data.AFrames = {af};
        content::SBspriteAnim anim;
        anim.FrameCount = 1;
        data.Anims = {anim};
        m_bytes = content::CBspriteWriter::write(data);
        m_bank = new ASprite(-1, true, true);
        ASSERT_TRUE(m_bank->Load(m_bytes.data(), static_cast<long>(m_bytes.size())));
        m_bank->SetVideoDriver(m_driver);
        ASSERT_EQ(m_bank->LoadTextures("sprite3d_test.tga"), 1);
        m_bank->SetCamera(m_camera);
    }

    //! The four quadrants (red, green above; blue, white below) on a 64 x 32 texture times the scale.
    void addQuadrantTexture(const char* name, s32 scale)
    {
        if (m_driver->getTexture(name))
            return;
        const s32 w = 64 * scale, h = 32 * scale;
        video::IImage* image = m_driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
        for (s32 y = 0; y < h; ++y)
            for (s32 x = 0; x < w; ++x)
            {
                const unsigned c = y < h / 2 ? (x < w / 2 ? QUAD_RED : QUAD_GREEN) : (x < w / 2 ? QUAD_BLUE : QUAD_WHITE);
                image->setPixel(x, y, video::SColor(255, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
            }
        m_driver->addTexture(name, image);
        image->drop();
    }

    void begin()
    {
        m_driver->setClearColor(video::SColor(255, 0, 0, 0));
        m_driver->beginScene();
        m_driver->clearBuffers(3);
        core::CMatrix4 projection, view;
        projection.buildProjectionMatrixPerspectiveFovLH(3.14159265f / 2.f, 4.f / 3.f, 1.f, 1000.f);
        view.buildCameraLookAtMatrixLH(core::vector3df(0, 0, -200), core::vector3df(0, 0, 0), core::vector3df(0, 1, 0));
        m_driver->setTransform(video::ETS_PROJECTION, projection);
        m_driver->setTransform(video::ETS_VIEW, view);
    }
    void end() { m_driver->endScene(); }

    static unsigned at(int x, int y)
    {
        unsigned char rgba[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, H - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (unsigned(rgba[0]) << 16) | (unsigned(rgba[1]) << 8) | rgba[2];
    }
    //! The four quadrants around the screen's centre: upper left, upper right, lower left, lower right.
    static std::vector<unsigned> quadrants()
    {
        return {at(W / 2 - 30, H / 2 - 15), at(W / 2 + 30, H / 2 - 15), at(W / 2 - 30, H / 2 + 15),
                at(W / 2 + 30, H / 2 + 15)};
    }

    scene::CCameraSceneNode* m_camera = nullptr;
    ASprite* m_bank = nullptr;
    std::vector<uint8_t> m_bytes;
};
} // namespace

TEST_F(ASprite3DTest, ModuleFacesTheCameraWithTheTextureCornersOfItsVertices)
{
    struct SCase
    {
        int flags;
        std::vector<unsigned> seen; // upper left, upper right, lower left, lower right
    };
    // Vertex 0 (right x up, both halves added) takes the texture's lower right corner: with the camera's left as
    // "right", the unflipped quad shows the texture mirrored; flag 1 mirrors it back, flag 2 turns it upside down.
    const SCase cases[] = {
        {0, {QUAD_GREEN, QUAD_RED, QUAD_WHITE, QUAD_BLUE}},
        {1, {QUAD_RED, QUAD_GREEN, QUAD_BLUE, QUAD_WHITE}},
        {2, {QUAD_WHITE, QUAD_BLUE, QUAD_GREEN, QUAD_RED}},
        {3, {QUAD_BLUE, QUAD_WHITE, QUAD_RED, QUAD_GREEN}},
    };
    for (const SCase& c : cases)
    {
        begin();
        // Offsets of half the module centre the quad on the position.
        m_bank->PaintModule3D(0, core::vector3df(0, 0, 0), c.flags, true, 32, 16, 1.f, 1.f);
        end();
        EXPECT_EQ(quadrants(), c.seen) << "flags " << c.flags;
    }
}

TEST_F(ASprite3DTest, ADoubleSizeTextureShowsTheWholeModuleAsThePlainOneDoes)
{
    // The large screen asks for the "_x2" texture first; it holds the module at twice its pixels.
    addQuadrantTexture("sprite3d_double_x2.tga", 2);
    ASprite* bank = new ASprite(-1, true, true);
    ASSERT_TRUE(bank->Load(m_bytes.data(), static_cast<long>(m_bytes.size())));
    bank->SetVideoDriver(m_driver);
    ASSERT_EQ(bank->LoadTextures("sprite3d_double.tga"), 1);
    ASSERT_EQ(bank->GetTextureScale(), 2);
    bank->SetCamera(m_camera);
    begin();
    bank->PaintModule3D(0, core::vector3df(0, 0, 0), 1, true, 32, 16, 1.f, 1.f);
    end();
    EXPECT_EQ(quadrants(), (std::vector<unsigned>{QUAD_RED, QUAD_GREEN, QUAD_BLUE, QUAD_WHITE}));
    const video::S3DVertex* q = bank->GetQuad3D();
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q[0].Pos.X - q[2].Pos.X, -64.f) << "the quad keeps the module's size";
    bank->drop();
}

TEST_F(ASprite3DTest, QuadCornersFollowOffsetScaleAndViewDirection)
{
    begin();
    m_bank->PaintModule3D(0, core::vector3df(10, 20, 30), 0, true, 0, 0, 2.f, 1.f);
    end();
    const video::S3DVertex* q = m_bank->GetQuad3D();
    ASSERT_NE(q, nullptr);
    // view (0, 0, 1), across = view x up = (-1, 0, 0), upright = view x across = (0, -1, 0);
    // centre = position - 2 * (0 - 32) * across - (0 - 16) * upright = (10 - 64, 20 - 16, 30).
    EXPECT_FLOAT_EQ(q[0].Pos.X, -54.f - 64.f);
    EXPECT_FLOAT_EQ(q[0].Pos.Y, 4.f - 16.f);
    EXPECT_FLOAT_EQ(q[2].Pos.X, -54.f + 64.f);
    EXPECT_FLOAT_EQ(q[2].Pos.Y, 4.f + 16.f);
    EXPECT_FLOAT_EQ(q[0].Pos.Z, 30.f);
    EXPECT_FLOAT_EQ(q[0].Normal.Z, -1.f);

    // Without the camera view, the direction is the position's own from the origin.
    begin();
    m_bank->PaintModule3D(0, core::vector3df(0, 0, 50), 0, false, 32, 16, 1.f, 1.f);
    end();
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[0].Pos.Z, 50.f);
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[0].Normal.Z, -1.f);
}

TEST_F(ASprite3DTest, LaterModulesOfAFrameLieNearerTheCameraUntilTheFrameEnds)
{
    begin();
    m_bank->PaintAFrame3D(0, 0, core::vector3df(0, 0, 0), 0, true, 1.f, 1.f);
    end();
    // The second of the frame's two modules was drawn 0.005 nearer.
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[0].Pos.Z, -0.005f);
    begin();
    m_bank->PaintModule3D(1, core::vector3df(0, 0, 0), 0, true, 2, 2, 1.f, 1.f);
    end();
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[0].Pos.Z, 0.f) << "the step is back to 0 after the frame";
}

TEST_F(ASprite3DTest, NestedFramesDrawWithinOnePaintCallsBudget)
{
    struct Row
    {
        int fanOut, levels;
        unsigned minQuads, maxQuads;
    };
    const Row rows[] = {
        {4, 3, 64, 64},
        {4, 8, ASprite::PAINT_BUDGET / 2, ASprite::PAINT_BUDGET}, // 65536 asked for
    };
    // The banks go together at the end: the first to go takes the shared texture out of the driver's cache.
    std::vector<ASprite*> banks;
    for (const Row& row : rows)
    {
        const std::vector<uint8_t> bytes = spritetest::nestedBankBytes(row.fanOut, row.levels);
        ASprite* bank = new ASprite(-1, true, true);
        banks.push_back(bank);
        ASSERT_TRUE(bank->Load(bytes.data(), static_cast<long>(bytes.size())));
        bank->SetVideoDriver(m_driver);
        ASSERT_EQ(bank->LoadTextures("sprite3d_test.tga"), 1);
        bank->SetCamera(m_camera);
        begin();
        bank->PaintFModule3D(0, 0, core::vector3df(0, 0, 0), 0, true, 0, 0, 1.f, 1.f);
        end();
        EXPECT_GE(m_driver->getDrawCallCount(), row.minQuads) << row.fanOut << "^" << row.levels;
        EXPECT_LE(m_driver->getDrawCallCount(), row.maxQuads) << row.fanOut << "^" << row.levels;
    }
    for (ASprite* bank : banks)
        bank->drop();
}

TEST_F(ASprite3DTest, InstanceDrawsItsCurrentFrameAtItsOwnPosition)
{
    ASpriteInstance instance(m_bank);
    instance.StartAnim(m_bank, 0, 0, 0, 0);
    instance.m_vPosition3D = core::vector3df(5, 6, 7);
    begin();
    instance.Draw3D(core::vector3df(100, 100, 100), 1.f, 1.f, 0, true);
    end();
    ASSERT_NE(m_bank->GetQuad3D(), nullptr);
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[0].Pos.Z, 7.f - 0.005f);
    // A 4 x 4 module with no offsets: centre (5, 6) + 2 * across + 2 * upright = (3, 4); corner 2 = (5, 6).
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[2].Pos.X, 5.f);
    EXPECT_FLOAT_EQ(m_bank->GetQuad3D()[2].Pos.Y, 6.f);

    // A bank without animations draws nothing in 3D.
    ASprite* empty = new ASprite(-1, true, true);
    empty->SetCamera(m_camera);
    empty->PaintAFrame3D(0, 0, core::vector3df(), 0, true, 1.f, 1.f);
    EXPECT_EQ(empty->GetQuad3D(), nullptr);
    empty->drop();
}
