// The sky box, sky dome, text and billboard-text nodes drawn for real on Mesa through the scene manager.
#include "engine/gui/CGUIEnvironment.h"
#include "engine/gui/IGUIFont.h"
#include "engine/io/CFileSystem.h"
#include "engine/scene/CBillboardSceneNode.h"
#include "engine/scene/CBillboardTextSceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "engine/scene/CSkyBoxSceneNode.h"
#include "engine/scene/CSkyDomeSceneNode.h"
#include "engine/scene/CTextSceneNode.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneCollisionManager.h"
#include "tests/SharedDemoBundle.h"
#include "tests/engine/video/GLDriverFixture.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>

namespace
{

using namespace irr;
using core::vector3df;
using scene::ISceneNode;

//! Relative luminance of an sRGB pixel (0 black .. 1 white).
double luminance(const gltest::SPixel& p)
{
    // Undoes the sRGB curve: values up to 0.03928 are scaled linearly, higher ones follow the
    // power curve. Level 128 is 0.502 and comes out as about 0.216, so a mid grey counts as much
    // darker than half white.
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so white gives 1 and black 0, while pure red reaches just
    // 0.2126.
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

// Fixture holding a scene manager, its GUI and one camera on top of the driver from the base
// fixture. A test adds its nodes, calls drawLooking() and then reads the finished frame with
// pixel().
class SkyTextSceneNodeGLTest : public gltest::GLDriverFixture
{
protected:
    void SetUp() override
    {
        GLDriverFixture::SetUp();
        // A fatal assertion in the base SetUp() leaves that function alone, not this one. Without
        // this check the lines below would go on with a driver that may not be there.
        if (HasFatalFailure())
            return;
        fileSystem = io::createFileSystem();
        const std::string archive = (testsupport::sharedDemoBundle() / "data.bar").string();
        ASSERT_TRUE(fileSystem->addZipFileArchive(archive.c_str(), true, false));
        // The GUI has to exist before the scene manager, which takes it as an argument; text nodes
        // made by name get their font from it.
        gui = new gui::CGUIEnvironment(fileSystem, m_driver, nullptr);
        smgr = new scene::CSceneManager(m_driver, fileSystem, nullptr, nullptr, gui);
        // The camera starts at the origin looking along +Z. The pointer is borrowed: TearDown()
        // doesn't drop it, and a test that clears the scene has to store a new camera here.
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100));
        ASSERT_NE(camera, nullptr);
    }

    void TearDown() override
    {
        // Released in the reverse order of creation, with the base TearDown() last because the
        // manager and the GUI were built on its driver. The null checks matter when SetUp()
        // stopped half-way.
        if (smgr)
            smgr->drop();
        if (gui)
            gui->drop();
        if (fileSystem)
            fileSystem->drop();
        GLDriverFixture::TearDown();
    }

    //! Looks from the origin towards target (up along up) and draws the scene over clear.
    void drawLooking(const vector3df& target, const vector3df& up = vector3df(0, 1, 0),
                     video::SColor clear = video::SColor(255, 0, 0, 0))
    {
        // The target is a point in the world, not a direction, and the camera's position is left
        // as it is, so a test that moves the camera must move its target too. The up vector must
        // not be parallel to the line of sight, which is why callers looking straight up or down
        // pass +Z.
        camera->setUpVector(up);
        camera->setTarget(target);
        beginFrame(clear);
        smgr->drawAll();
        m_driver->endScene();
    }

    video::ITexture* solid(const c8* name, video::SColor colour)
    {
        // The generator ignores the coordinates, so all 16 texels get the same colour and
        // filtering can't change it.
        return makeTexture(name, 4, 4, [colour](s32, s32) { return colour; });
    }

    // All four start as null, so that TearDown() can tell what SetUp() got round to creating.
    io::IFileSystem* fileSystem = nullptr;
    gui::CGUIEnvironment* gui = nullptr;
    scene::CSceneManager* smgr = nullptr;
    scene::ICameraSceneNode* camera = nullptr;
};

TEST_F(SkyTextSceneNodeGLTest, SkyBoxShowsEachFaceInItsDirectionAndBothAtTheEdgesOfADiagonalView)
{
    const video::SColor red(255, 255, 0, 0), green(255, 0, 255, 0), blue(255, 0, 0, 255), yellow(255, 255, 255, 0),
        magenta(255, 255, 0, 255), cyan(255, 0, 255, 255);
    // The faces are passed in the order top, bottom, left, right, front, back. Six different
    // colours make any two swapped faces show up as a wrong colour.
    scene::CSkyBoxSceneNode* sky =
        new scene::CSkyBoxSceneNode(solid("top", magenta), solid("bottom", cyan), solid("left", green),
                                    solid("right", yellow), solid("front", red), solid("back", blue));
    smgr->getRootSceneNode()->addChild(sky);
    // The parent holds its own reference after addChild(), so the creator's is given up here; the
    // node lives on as long as the parent keeps it.
    sky->drop();

    struct SView
    {
        const char* Name;
        vector3df Target;
        vector3df Up;
        video::SColor Expected;
    };
    // Left lies at +X and right at -X, because screen right is -X for a camera looking along +Z.
    // The top and bottom views use +Z as up since +Y would be parallel to the line of sight.
    const SView views[] = {
        {"front", {0, 0, 100}, {0, 1, 0}, red},     {"back", {0, 0, -100}, {0, 1, 0}, blue},
        {"left", {100, 0, 0}, {0, 1, 0}, green},    {"right", {-100, 0, 0}, {0, 1, 0}, yellow},
        {"top", {0, 100, 0}, {0, 0, 1}, magenta},   {"bottom", {0, -100, 0}, {0, 0, 1}, cyan},
    };
    for (const SView& view : views)
    {
        SCOPED_TRACE(view.Name);
        drawLooking(view.Target, view.Up);
        // Sampling near both side edges as well as the centre shows that one face fills the whole
        // width, with no neighbour creeping in.
        for (int x : {Width / 2, 4, Width - 5})
        {
            const gltest::SPixel p = pixel(x, Height / 2);
            EXPECT_TRUE(gltest::near(p, view.Expected.getRed(), view.Expected.getGreen(), view.Expected.getBlue()))
                << x << " " << gltest::describe(p);
        }
    }

    // Turned half-way from the front to the right: the front fills the left edge, the right face the right edge.
    // (The camera's screen right is the view direction crossed with up: world -X when looking along +Z.)
    drawLooking(vector3df(-100, 0, 100));
    // The view direction lies 45 degrees between +Z and -X, so the seam of the two faces falls in
    // the middle and each edge belongs to one of them.
    EXPECT_TRUE(gltest::near(pixel(2, Height / 2), 255, 0, 0)) << gltest::describe(pixel(2, Height / 2));
    EXPECT_TRUE(gltest::near(pixel(Width - 3, Height / 2), 255, 255, 0))
        << gltest::describe(pixel(Width - 3, Height / 2));
    // The box follows the camera: moved far away, the view is the same.
    camera->setPosition(vector3df(5000, -300, 70));
    // Brings the absolute position up to date with the one just set, so the frame is drawn from
    // the new place.
    camera->updateAbsolutePosition(false);
    // The target is 100 beyond the camera's Z of 70, which keeps the view along +Z and the
    // expected face the red front.
    drawLooking(vector3df(5000, -300, 170));
    EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 255, 0, 0)) << gltest::describe(pixel(Width / 2, Height / 2));
}

TEST_F(SkyTextSceneNodeGLTest, SkyBoxTurnsWithItsNodeButKeepsItsSizeAndTheCamerasPosition)
{
    const video::SColor red(255, 255, 0, 0), green(255, 0, 255, 0), blue(255, 0, 0, 255), yellow(255, 255, 255, 0),
        magenta(255, 255, 0, 255), cyan(255, 0, 255, 255);
    scene::ISceneNode* holder = smgr->addEmptySceneNode();
    scene::CSkyBoxSceneNode* sky =
        new scene::CSkyBoxSceneNode(solid("top", magenta), solid("bottom", cyan), solid("left", green),
                                    solid("right", yellow), solid("front", red), solid("back", blue));
    // The box hangs under an empty node so that a rotation can come either from itself or from its
    // parent.
    holder->addChild(sky);
    sky->drop();
    // Far from the camera: the box stays centred on the camera all the same.
    sky->setPosition(vector3df(900, -400, 250));

    struct SView
    {
        vector3df Target;
        vector3df Up;
        video::SColor Expected;
    };
    // A quarter turn about +Y takes +X to +Z: the left picture comes to the front, the front to the right (-X),
    // the back to the left (+X), the right picture to the back; top and bottom only spin.
    const SView turned[] = {
        {{0, 0, 100}, {0, 1, 0}, green}, {{-100, 0, 0}, {0, 1, 0}, red},    {{100, 0, 0}, {0, 1, 0}, blue},
        {{0, 0, -100}, {0, 1, 0}, yellow}, {{0, 100, 0}, {0, 0, 1}, magenta}, {{0, -100, 0}, {0, 0, 1}, cyan},
    };
    // Two views are enough for the unturned box: the front is red here but green in the turned
    // table, and the right is yellow instead of red.
    const SView straight[] = {{{0, 0, 100}, {0, 1, 0}, red}, {{-100, 0, 0}, {0, 1, 0}, yellow}};
    // The angles are in radians, so PI / 2 about Y is the quarter turn that the turned table
    // describes.
    const core::quaternion quarter(vector3df(0, core::PI / 2, 0));
    struct SCase
    {
        const char* Name;
        core::quaternion SkyRotation;
        core::quaternion HolderRotation;
        vector3df SkyScale;
        // The view tables differ in length, six entries against two, so a case carries a pointer
        // together with its count.
        const SView* Views;
        size_t ViewCount;
    };
    // Turning the node and turning its parent must give the same picture, so both cases share one
    // table. The uneven scale would distort the box or push it out of range if it were applied.
    const SCase cases[] = {
        {"the node turned", quarter, core::quaternion(), {1, 1, 1}, turned, std::size(turned)},
        {"its parent turned", core::quaternion(), quarter, {1, 1, 1}, turned, std::size(turned)},
        // The size follows the clipping planes: a scaled node neither reaches past the far plane nor shrinks.
        {"scaled, turned", quarter, core::quaternion(), {40, 0.01f, 3}, turned, std::size(turned)},
        {"scaled, straight", core::quaternion(), core::quaternion(), {40, 0.01f, 3}, straight, std::size(straight)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Every case sets both rotations and the scale, so nothing is left over from the case
        // before it.
        sky->setRotation(c.SkyRotation);
        sky->setScale(c.SkyScale);
        holder->setRotation(c.HolderRotation);
        // Animating from the root recomputes the absolute transformations from parent to child,
        // which carries the holder's rotation down to the sky before it is drawn.
        smgr->getRootSceneNode()->OnAnimate(0);
        for (size_t v = 0; v < c.ViewCount; ++v)
        {
            const SView& view = c.Views[v];
            SCOPED_TRACE(v);
            drawLooking(view.Target, view.Up);
            // The centre and both edges: the whole view is the one face.
            for (int x : {Width / 2, 4, Width - 5})
            {
                const gltest::SPixel p = pixel(x, Height / 2);
                EXPECT_TRUE(
                    gltest::near(p, view.Expected.getRed(), view.Expected.getGreen(), view.Expected.getBlue()))
                    << x << " " << gltest::describe(p);
            }
        }
    }
}

TEST_F(SkyTextSceneNodeGLTest, SkyDomeTurnsWithItsNode)
{
    // Upper half blue, lower half green: a half dome has its blue cap straight up.
    video::ITexture* texture = makeTexture("dome", 4, 64, [](s32, s32 y) {
        // Rows 0 to 31 are blue and rows 32 to 63 green, so the colour on screen tells which half
        // of the texture landed there.
        return y < 32 ? video::SColor(255, 0, 0, 255) : video::SColor(255, 0, 255, 0);
    });
    // The last two arguments are the share of the texture used and the reach of the sphere: 1.0
    // uses the full texture height and covers the upper half of the sphere, where 2.0 would cover
    // all of it.
    scene::CSkyDomeSceneNode* dome = new scene::CSkyDomeSceneNode(texture, 16, 8, 1.0, 1.0);
    smgr->getRootSceneNode()->addChild(dome);
    dome->drop();
    // A dark grey that is far from both dome colours, even with the tolerance of 8, so uncovered
    // sky can't be taken for the dome.
    const video::SColor clear(255, 40, 40, 40);

    drawLooking(vector3df(0, 100, 0), vector3df(0, 0, 1), clear);
    EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 0, 0, 255, 8)) << gltest::describe(pixel(Width / 2, Height / 2));

    // Upside down: the cap hangs below and nothing is above.
    dome->setRotation(core::quaternion(vector3df(0, 0, core::PI)));
    // Half a turn about Z takes +Y to -Y. The new rotation has to reach the absolute
    // transformation before the next frame.
    smgr->getRootSceneNode()->OnAnimate(0);
    drawLooking(vector3df(0, -100, 0), vector3df(0, 0, 1), clear);
    EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 0, 0, 255, 8)) << gltest::describe(pixel(Width / 2, Height / 2));
    drawLooking(vector3df(0, 100, 0), vector3df(0, 0, 1), clear);
    EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 40, 40, 40, 8)) << gltest::describe(pixel(Width / 2, Height / 2));
}

TEST_F(SkyTextSceneNodeGLTest, SkyBoxNeitherHidesNorIsHiddenByWhatLiesBeyondIt)
{
    // The front picture's left half red, its right half magenta.
    video::ITexture* front = makeTexture("front", 4, 4, [](s32 x, s32) {
        return x < 2 ? video::SColor(255, 255, 0, 0) : video::SColor(255, 255, 0, 255);
    });
    // Of the six faces just the fifth, the front, has a picture; the test looks at no other.
    scene::CSkyBoxSceneNode* sky = new scene::CSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, front, nullptr);
    smgr->getRootSceneNode()->addChild(sky);
    sky->drop();
    // A white billboard farther away than the box's corners (but inside the far plane), drawn after the sky.
    const f32 farValue = camera->getFarValue();
    // A cube's corner is the half side times the square root of 3 from its centre. With a half
    // side of 100 the corners are at 173.2 and the board at 207.8, so it would fail the depth test
    // if the box left its own depth behind.
    const f32 beyond = 1.2f * scene::CSkyBoxSceneNode::halfSide(camera->getNearValue(), farValue) * std::sqrt(3.0f);
    // Past the far plane the board would be clipped, and the white centre could not be expected.
    ASSERT_LT(beyond, farValue);
    // The board is as wide as it is far away, so it spans about 53 degrees whatever the clipping
    // planes are. That covers the centre and leaves the frame's corners to the sky.
    scene::ISceneNode* board = smgr->addBillboardSceneNode(nullptr, core::dimension2d<f32>(beyond, beyond),
                                                          vector3df(0, 0, beyond));
    // The scene has no light, so a lit material would not come out as plain white.
    board->setMaterialFlag(video::EMF_LIGHTING, false);

    drawLooking(vector3df(0, 0, 100));
    EXPECT_TRUE(gltest::near(pixel(Width / 2, Height / 2), 255, 255, 255))
        << gltest::describe(pixel(Width / 2, Height / 2));
    // Around the board the sky still shows, its picture the right way round.
    EXPECT_TRUE(gltest::near(pixel(1, 1), 255, 0, 0)) << gltest::describe(pixel(1, 1));
    // The two upper corners must differ; a mirrored picture would swap red and magenta.
    EXPECT_TRUE(gltest::near(pixel(Width - 2, 1), 255, 0, 255)) << gltest::describe(pixel(Width - 2, 1));
}

TEST_F(SkyTextSceneNodeGLTest, SkyDomeLaysTheTextureFromTheTopDownAsFarAsItsSphereReaches)
{
    // Upper half blue, lower half green.
    video::ITexture* texture = makeTexture("dome", 4, 64, [](s32, s32 y) {
        return y < 32 ? video::SColor(255, 0, 0, 255) : video::SColor(255, 0, 255, 0);
    });
    struct SCase
    {
        const char* Name;
        // A texture share of 0.5 spreads just the upper half of the picture over the dome; a
        // sphere share of 1.0 ends at the horizon and 2.0 at the nadir.
        f64 TexturePercentage;
        f64 SpherePercentage;
        vector3df Target;
        vector3df Up;
        int R, G, B;
    };
    // The low targets lie about 9.6 degrees above or below the horizon. On a half dome, 9.6
    // degrees up is about 89 percent of the way from zenith to rim, near row 57 of 64 and thus
    // green. On a whole dome with half the texture it is about 45 percent of the way down 32 rows,
    // near row 14 and thus blue.
    const vector3df up(0, 100, 0), down(0, -100, 0), lowSky(0, 17, 100), lowBelow(0, -17, 100);
    const vector3df zUp(0, 0, 1), yUp(0, 1, 0);
    const SCase cases[] = {
        {"half: zenith", 1.0, 1.0, up, zUp, 0, 0, 255},
        {"half: just above the horizon", 1.0, 1.0, lowSky, yUp, 0, 255, 0},
        {"half: nothing below", 1.0, 1.0, down, zUp, 40, 40, 40},
        {"whole: nadir", 1.0, 2.0, down, zUp, 0, 255, 0},
        {"whole: just below the horizon", 1.0, 2.0, lowBelow, yUp, 0, 255, 0},
        {"whole, half the texture: just above the horizon", 0.5, 2.0, lowSky, yUp, 0, 0, 255},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Clearing removes the camera along with the previous dome, so the member has to be
        // replaced before drawLooking() uses it again.
        smgr->clear();
        camera = smgr->addCameraSceneNode(nullptr, vector3df(0, 0, 0), vector3df(0, 0, 100));
        scene::CSkyDomeSceneNode* dome =
            new scene::CSkyDomeSceneNode(texture, 16, 8, c.TexturePercentage, c.SpherePercentage);
        smgr->getRootSceneNode()->addChild(dome);
        dome->drop();
        drawLooking(c.Target, c.Up, video::SColor(255, 40, 40, 40));
        const gltest::SPixel p = pixel(Width / 2, Height / 2);
        EXPECT_TRUE(gltest::near(p, c.R, c.G, c.B, 8)) << gltest::describe(p);
    }
}

TEST_F(SkyTextSceneNodeGLTest, SkyDomeKeepsItsShapeWithinBoundsAndThroughItsAttributes)
{
    struct SCase
    {
        u32 Hori, Vert;
        f64 Texture, Sphere;
        u32 WantHori, WantVert;
        f32 WantTexture, WantSphere;
    };
    // The limits are 3 to 255 segments around, 1 to 255 from top to bottom, 0 to 1 for the texture
    // and 0 to 2 for the sphere. Values beyond them are pulled to the nearest limit, and a NaN,
    // which no plain comparison would catch, becomes 0.
    const SCase cases[] = {
        {16, 8, 0.9, 2.0, 16, 8, 0.9f, 2.0f},
        {0, 0, -1.0, -3.0, 3, 1, 0.0f, 0.0f},
        {100000, 100000, 7.0, 9.0, 255, 255, 1.0f, 2.0f},
        {3, 1, std::nan(""), std::nan(""), 3, 1, 0.0f, 0.0f},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.Hori << "x" << c.Vert);
        scene::CSkyDomeSceneNode* dome = new scene::CSkyDomeSceneNode(nullptr, c.Hori, c.Vert, c.Texture, c.Sphere);
        EXPECT_EQ(dome->getHorizontalResolution(), c.WantHori);
        EXPECT_EQ(dome->getVerticalResolution(), c.WantVert);
        EXPECT_FLOAT_EQ(dome->getTexturePercentage(), c.WantTexture);
        EXPECT_FLOAT_EQ(dome->getSpherePercentage(), c.WantSphere);
        const scene::SMeshBuffer* buffer = dome->getMeshBuffer();
        // A grid has one more row and column of vertices than of cells, and two triangles per
        // cell. At the upper limit that is 256 * 256 = 65536 vertices, whose highest index, 65535,
        // is the largest that fits in 16 bits; raising the limits would break that.
        EXPECT_EQ(buffer->getVertexCount(), (c.WantHori + 1) * (c.WantVert + 1));
        EXPECT_EQ(buffer->getIndexCount(), c.WantHori * c.WantVert * 6);
        // The assertion ends the test at the first bad index instead of reporting up to 390150 of
        // them.
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            ASSERT_LT(buffer->getIndices()[i], buffer->getVertexCount());
        // This dome was never given to a parent, so the creator's reference is the one to release.
        dome->drop();
    }

    // The shape travels through the attributes and is built anew from them.
    scene::CSkyDomeSceneNode* source = new scene::CSkyDomeSceneNode(nullptr, 12, 5, 0.75, 1.5);
    // The copy starts with a different value in all four settings, so a match afterwards can come
    // from nothing but the attributes.
    scene::CSkyDomeSceneNode* copy = new scene::CSkyDomeSceneNode(nullptr, 16, 8, 1.0, 1.0);
    io::IAttributes* attributes = smgr->getParameters(); // any attribute container
    source->serializeAttributes(attributes);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getHorizontalResolution(), 12u);
    EXPECT_EQ(copy->getVerticalResolution(), 5u);
    EXPECT_FLOAT_EQ(copy->getTexturePercentage(), 0.75f);
    EXPECT_FLOAT_EQ(copy->getSpherePercentage(), 1.5f);
    // 12 by 5 cells need 13 * 6 = 78 vertices. This shows that the mesh was rebuilt, not just the
    // four settings replaced.
    EXPECT_EQ(copy->getMeshBuffer()->getVertexCount(), 13u * 6u);
    source->drop();
    copy->drop();
}

TEST_F(SkyTextSceneNodeGLTest, TextNodeShowsItsTextReadablyWhereItsPointIsAndNothingBehindTheCamera)
{
    gui::IGUIFont* font = gui->getBuiltInFont();
    ASSERT_NE(font, nullptr);
    // The manager returns the general node type; the cast is needed for setTextColor() further
    // down.
    auto* text = static_cast<scene::CTextSceneNode*>(
        smgr->addTextSceneNode(font, L"HHH", video::SColor(255, 255, 255, 255), nullptr, vector3df(0, 0, 10)));
    ASSERT_NE(text, nullptr);

    const core::dimension2d<s32> size = font->getDimension(L"HHH");
    const video::SColor grey(255, 128, 128, 128);
    // On mid grey both the white glyphs and their black outline stand out; on the default black
    // the outline would vanish.
    drawLooking(vector3df(0, 0, 100), vector3df(0, 1, 0), grey);
    int inside = 0, outside = 0;
    // The darkest starts at white so that any darker text pixel replaces it. The two extremes feed
    // the contrast ratio below, where pure white against pure black gives 1.05 / 0.05 = 21 and at
    // least 4.5 is required.
    gltest::SPixel brightest, darkest{255, 255, 255, 255};
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const gltest::SPixel p = pixel(x, y);
            // Pixels within 2 of the background count as untouched, so all others belong to the
            // text and must fall inside its box, which has one pixel of slack for rounding.
            if (gltest::near(p, 128, 128, 128, 2))
                continue;
            // The point projects to the middle of the frame; the text is centred on it.
            const bool near = std::abs(x - Width / 2) <= size.Width / 2 + 1 && std::abs(y - Height / 2) <= size.Height / 2 + 1;
            (near ? inside : outside) += 1;
            if (luminance(p) > luminance(brightest))
                brightest = p;
            if (luminance(p) < luminance(darkest))
                darkest = p;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    // White glyphs against their black outline.
    EXPECT_GE((luminance(brightest) + 0.05) / (luminance(darkest) + 0.05), 4.5)
        << gltest::describe(brightest) << " " << gltest::describe(darkest);

    // A colour tints the glyphs.
    text->setTextColor(video::SColor(255, 255, 0, 0));
    drawLooking(vector3df(0, 0, 100));
    int red = 0, white = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const gltest::SPixel p = pixel(x, y);
            // Each comparison adds 0 or 1. Any pixel strong in both red and green counts as white,
            // so a glyph that kept its old colour is found.
            red += p.r > 150 && p.g < 40 && p.b < 40;
            white += p.r > 150 && p.g > 150;
        }
    EXPECT_GT(red, 10);
    EXPECT_EQ(white, 0);

    // Behind the camera: nothing.
    drawLooking(vector3df(0, 0, -100));
    // A point behind the camera can still project into the frame if its depth sign is ignored. The
    // tolerance is 0, so a single stray pixel fails.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_TRUE(gltest::near(pixel(x, y), 0, 0, 0, 0)) << x << "," << y;
}

TEST_F(SkyTextSceneNodeGLTest, BillboardTextSpansItsSizeFacingTheCameraTintedTopToBottom)
{
    gui::IGUIFont* font = gui->getBuiltInFont();
    ASSERT_NE(font, nullptr);
    // The text is 6 wide and 3 high in world units, centred 10 in front of the camera, red at the
    // top and blue at the bottom. Heavy letters before light dots make its left side clearly
    // fuller than its right.
    scene::CBillboardTextSceneNode* text = new scene::CBillboardTextSceneNode(
        -1, font, L"MM..", vector3df(0, 0, 10), core::dimension2d<f32>(6, 3), video::SColor(255, 255, 0, 0),
        video::SColor(255, 0, 0, 255));
    smgr->getRootSceneNode()->addChild(text);
    text->drop();
    ASSERT_EQ(text->getMaterialCount(), 1u);

    drawLooking(vector3df(0, 0, 100));
    EXPECT_EQ(text->getVertices().size(), 16u); // four quads
    // The quad's corners on screen.
    scene::ISceneCollisionManager* collision = smgr->getSceneCollisionManager();
    // (Screen right is world -X for a camera looking along +Z.)
    const core::position2d<s32> topLeft = collision->getScreenCoordinatesFrom3DPosition(vector3df(3, 1.5f, 10));
    // The corners lie half the size from the centre, 3 across and 1.5 up or down; the left one has
    // the positive X.
    const core::position2d<s32> bottomRight = collision->getScreenCoordinatesFrom3DPosition(vector3df(-3, -1.5f, 10));
    // The counts below rely on these being the upper left and lower right corners; a mirrored
    // projection would make the ranges meaningless.
    ASSERT_LT(topLeft.X, bottomRight.X);
    ASSERT_LT(topLeft.Y, bottomRight.Y);
    const int middle = (topLeft.Y + bottomRight.Y) / 2;
    const int quarter = (bottomRight.X - topLeft.X) / 4;
    int upperRed = 0, upperBlue = 0, lowerRed = 0, lowerBlue = 0, outside = 0, leftQuarter = 0, rightQuarter = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const gltest::SPixel p = pixel(x, y);
            // Skips the black background and faint glyph edges. Half-way down the tint, red and
            // blue are both near 128, so the middle of a letter is still counted.
            if (p.r < 60 && p.b < 60)
                continue;
            // One pixel of slack allows for rounding at the edges. Ink beyond it is counted as
            // outside and kept out of the other sums.
            if (x < topLeft.X - 1 || x > bottomRight.X + 1 || y < topLeft.Y - 1 || y > bottomRight.Y + 1)
            {
                ++outside;
                continue;
            }
            leftQuarter += x < topLeft.X + quarter;
            rightQuarter += x > bottomRight.X - quarter;
            // The five rows around the middle are left out, because red and blue are nearly equal
            // there and either could win.
            if (y < middle - 2)
                (p.r > p.b ? upperRed : upperBlue) += 1;
            else if (y > middle + 2)
                (p.r > p.b ? lowerRed : lowerBlue) += 1;
        }
    EXPECT_EQ(outside, 0);
    // The text reads from left to right: the first letter's ink on the left, the dots' on the right.
    EXPECT_GT(leftQuarter, 3 * rightQuarter);
    EXPECT_GT(rightQuarter, 0);
    EXPECT_GT(upperRed, upperBlue);
    EXPECT_GT(lowerBlue, lowerRed);

    // Seen from the side it still faces the camera: the glyphs stay as wide on screen.
    camera->setPosition(vector3df(10, 0, 10));
    camera->updateAbsolutePosition(false);
    // The camera now looks along -X, still 10 away from the text. A quad fixed in the XY plane
    // would be seen edge-on and leave almost nothing lit.
    drawLooking(vector3df(0, 0, 10));
    int lit = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            lit += pixel(x, y).r > 60 || pixel(x, y).b > 60;
    EXPECT_GT(lit, 40);
}

TEST_F(SkyTextSceneNodeGLTest, ManagerHangsTheNodesUnderTheirParentAndTheFactoryMakesThemByName)
{
    gui::IGUIFont* font = gui->getBuiltInFont();
    ASSERT_NE(font, nullptr);
    ISceneNode* parent = smgr->addEmptySceneNode(nullptr, 1);
    struct SCase
    {
        const char* Name;
        ISceneNode* Parent;
        // Wraps the differing add calls behind one signature that takes the parent, so the loop
        // can check all four alike. A null parent must end up as the root node.
        std::function<ISceneNode*(ISceneNode*)> Add;
        scene::ESCENE_NODE_TYPE Type;
    };
    const SCase cases[] = {
        {"skyBox", nullptr,
         [&](ISceneNode* p) { return smgr->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, p, 7); },
         scene::ESNT_SKY_BOX},
        {"skyDome", parent, [&](ISceneNode* p) { return smgr->addSkyDomeSceneNode(nullptr, 8, 4, 1.0, 1.0, p, 7); },
         scene::ESNT_SKY_DOME},
        {"text", parent,
         [&](ISceneNode* p) {
             return smgr->addTextSceneNode(font, L"x", video::SColor(0xFFFFFFFFu), p, vector3df(1, 2, 3), 7);
         },
         scene::ESNT_TEXT},
        {"billboardText", nullptr,
         [&](ISceneNode* p) {
             return smgr->addBillboardTextSceneNode(font, L"x", p, core::dimension2d<f32>(2, 1), vector3df(1, 2, 3), 7);
         },
         scene::ESNT_BILLBOARD_TEXT},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ISceneNode* node = c.Add(c.Parent);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getParent(), c.Parent ? c.Parent : smgr->getRootSceneNode());
        EXPECT_EQ(node->getReferenceCount(), 1); // the parent's
        EXPECT_EQ(node->getID(), 7);
        EXPECT_EQ(node->getType(), c.Type);
        EXPECT_STREQ(smgr->getSceneNodeTypeName(c.Type), c.Name);
        // The default factory makes the same type by name, text nodes with the GUI's built-in font.
        ISceneNode* made = smgr->addSceneNode(c.Name, parent);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getType(), c.Type);
        EXPECT_EQ(made->getParent(), parent);
    }
    // The font is compared by pointer: the factory must hand over the GUI's own built-in font.
    EXPECT_EQ(static_cast<scene::CTextSceneNode*>(smgr->addSceneNode("text"))->getFont(), font);
    // The parent holds two text nodes by now, the one added at (1, 2, 3) and the one made by name
    // after it. The position shows that the search returns the earlier child.
    EXPECT_EQ(static_cast<scene::CTextSceneNode*>(
                  smgr->getSceneNodeFromType(scene::ESNT_TEXT, parent))->getPosition(), vector3df(1, 2, 3));

    // Without a font there is no text node, and nothing is added.
    const u32 children = smgr->getRootSceneNode()->getChildren().size();
    // The refusal has to come before the node is attached, which the unchanged child count below
    // confirms.
    EXPECT_EQ(smgr->addTextSceneNode(nullptr, L"x"), nullptr);
    EXPECT_EQ(smgr->addBillboardTextSceneNode(nullptr, L"x"), nullptr);
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), children);
}

TEST_F(SkyTextSceneNodeGLTest, TextNodesKeepTheirTextAndColoursThroughTheirAttributes)
{
    gui::IGUIFont* font = gui->getBuiltInFont();
    // In UTF-8 the umlaut and the sharp s take two bytes each and the euro sign three, so the text
    // survives only if encoding and decoding agree.
    const wchar_t* words = L"Gr\u00fc\u00dfe \u20ac 5";
    auto* text = static_cast<scene::CTextSceneNode*>(
        smgr->addTextSceneNode(font, words, video::SColor(200, 10, 20, 30)));
    auto* board = static_cast<scene::CBillboardTextSceneNode*>(smgr->addBillboardTextSceneNode(
        font, words, nullptr, core::dimension2d<f32>(4, 2), vector3df(0, 0, 0), -1, video::SColor(255, 1, 2, 3),
        video::SColor(255, 4, 5, 6)));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(board, nullptr);

    io::IAttributes* attributes = smgr->getParameters();
    // Both nodes share one container, so the text copy must read it before the board writes its
    // own values there.
    text->serializeAttributes(attributes);
    auto* textCopy = static_cast<scene::CTextSceneNode*>(smgr->addSceneNode("text"));
    textCopy->deserializeAttributes(attributes);
    // Both sides are wrapped in strings because comparing the raw pointers would compare
    // addresses, not characters.
    EXPECT_EQ(std::wstring(textCopy->getText()), std::wstring(words));
    // The alpha of 200 shows that transparency is kept along with the colour.
    EXPECT_EQ(textCopy->getTextColor(), video::SColor(200, 10, 20, 30));

    board->serializeAttributes(attributes);
    auto* boardCopy = static_cast<scene::CBillboardTextSceneNode*>(smgr->addSceneNode("billboardText"));
    boardCopy->deserializeAttributes(attributes);
    EXPECT_EQ(std::wstring(boardCopy->getText()), std::wstring(words));
    EXPECT_EQ(boardCopy->getSize(), core::dimension2d<f32>(4, 2));
    // getColor() fills both through its parameters; different values for top and bottom reveal a
    // swap.
    video::SColor top, bottom;
    boardCopy->getColor(top, bottom);
    EXPECT_EQ(top, video::SColor(255, 1, 2, 3));
    EXPECT_EQ(bottom, video::SColor(255, 4, 5, 6));

    // Broken UTF-8 reads as question marks, one for each byte that starts nothing.
    EXPECT_EQ(std::wstring(scene::CTextSceneNode::fromUtf8("a\xC3(b\x80\xE2\x82").c_str()), L"a?(b??");
    // A null pointer is read as empty text.
    EXPECT_EQ(std::wstring(scene::CTextSceneNode::fromUtf8(nullptr).c_str()), L"");
}

} // namespace
