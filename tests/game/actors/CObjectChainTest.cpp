// The render objects: the material and texture bookkeeping of IObject, the chain's rings, segments and its one draw
// through a recording null driver, and the flying chain's points along a thrown parabola.
#include "game/actors/CObjectChain.h"
#include "game/actors/CObjectDynamicChain.h"
#include "game/actors/ai/CActor_AIParabolaMove.h"
#include "game/common/CRandom.h"

#include "tests/engine/video/VideoTestDoubles.h"

#include "engine/video/IImage.h"
#include "engine/video/ITexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

using irr::core::vector3df;

//! Keeps the world transform and every indexed draw: its arguments, its indices, and the world transform and
//! material it saw; makes textures from images.
class CObjectChainRecordingDriver : public videotest::CTestDriver
{
public:
    // Keeps the world matrix only and passes nothing on: a matrix for another state is dropped,
    // and getTransform answers for those states from the base class.
    void setTransform(irr::video::E_TRANSFORMATION_STATE state, const irr::core::CMatrix4& mat) override
    {
        if (state == irr::video::ETS_WORLD)
            World = mat;
    }
    const irr::core::CMatrix4& getTransform(irr::video::E_TRANSFORMATION_STATE state) const override
    {
        return state == irr::video::ETS_WORLD ? World : CTestDriver::getTransform(state);
    }

    // Calls CNullDriver's version by name, then keeps a copy and counts the call. The count shows
    // whether a chain with nothing to draw still sets its material.
    void setMaterial(const irr::video::SMaterial& material) override
    {
        CNullDriver::setMaterial(material);
        Material = material;
        ++MaterialsSet;
    }

    // Records the call and draws nothing. The vertices stay a bare pointer, good only while the
    // drawn chain exists, whereas the indices and the world matrix are copied at once.
    void drawVertexPrimitiveList(const void* vertices, const void* indexList, irr::u32 vertexIndexStart,
                                 irr::u32 vertexIndexEnd, irr::u32 primitiveCount, irr::video::E_VERTEX_TYPE vType,
                                 irr::scene::E_PRIMITIVE_TYPE pType, irr::video::E_INDEX_TYPE iType,
                                 irr::video::IDriverBinding** binding) override
    {
        SDraw draw;
        draw.VertexData = vertices;
        draw.Start = vertexIndexStart;
        draw.End = vertexIndexEnd;
        draw.Primitives = primitiveCount;
        // One flag for the whole format. A false value does not stop the recording, so the index
        // copy below relies on the caller passing a list of 16-bit triangles.
        draw.Layout = vType == irr::video::EVT_STANDARD && pType == irr::scene::EPT_TRIANGLES &&
                      iType == irr::video::EIT_16BIT && binding == nullptr;
        const auto* i = static_cast<const irr::u16*>(indexList);
        // A triangle list takes three indices per primitive, so 186 primitives copy 558 indices.
        draw.Indices.assign(i, i + primitiveCount * 3);
        // Copied during the call, because Render puts the old world matrix back before a test can
        // look at it.
        draw.World = getTransform(irr::video::ETS_WORLD);
        Draws.push_back(draw);
    }

    //! A 4 x 4 texture cached under name.
    irr::video::ITexture* AddTexture(const char* name)
    {
        irr::u32 texels[16] = {};
        irr::video::IImage* image = createImageFromData(irr::video::ECF_A8R8G8B8,
                                                        irr::core::dimension2d<irr::s32>(4, 4), texels, false, false);
        irr::video::ITexture* texture = addTexture(name, image);
        // Gives back the creator's reference to the image. The returned texture is not the
        // caller's to drop: the driver's cache holds the one reference it has.
        image->drop();
        return texture;
    }

    struct SDraw
    {
        const void* VertexData = nullptr;
        irr::u32 Start = 0, End = 0, Primitives = 0;
        bool Layout = false;
        std::vector<irr::u16> Indices;
        irr::core::CMatrix4 World;
    };
    std::vector<SDraw> Draws;
    irr::core::CMatrix4 World;
    // The material set last, not one per draw: with several draws only the latest can be checked.
    irr::video::SMaterial Material;
    int MaterialsSet = 0;
};

//! A chain of the radius through points, with the driver set.
std::unique_ptr<CObjectChain> ObjectChainThrough(irr::video::IVideoDriver* driver, int radius,
                                                 const std::vector<vector3df>& points)
{
    // The radius goes in before the first point because AddPoint works out the rings as the points
    // arrive. The driver may be null here, since AddPoint only computes geometry.
    auto chain = std::make_unique<CObjectChain>();
    chain->m_pDriver = driver;
    chain->m_nRadius = radius;
    for (const vector3df& p : points)
        chain->AddPoint(p);
    return chain;
}

void ExpectObjectChainNear(const vector3df& actual, const vector3df& expected, const char* what, int index)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01f) << what << " " << index;
    EXPECT_NEAR(actual.Y, expected.Y, 0.01f) << what << " " << index;
    EXPECT_NEAR(actual.Z, expected.Z, 0.01f) << what << " " << index;
}

TEST(ObjectChain, ConstructionLeavesAnEmptyUnlitTwoSidedChain)
{
    auto chain = std::make_unique<CObjectChain>();
    EXPECT_EQ(chain->m_pDriver, nullptr);
    EXPECT_EQ(chain->m_nRadius, 50);
    EXPECT_EQ(chain->m_nRingVertexCount, 0);
    EXPECT_EQ(chain->m_Material.MaterialType, irr::video::EMT_SOLID);
    EXPECT_FALSE(chain->m_Material.getFlag(irr::video::EMF_LIGHTING));
    EXPECT_FALSE(chain->m_Material.getFlag(irr::video::EMF_BACK_FACE_CULLING));
    EXPECT_FALSE(chain->m_Material.getFlag(irr::video::EMF_WIREFRAME));
    EXPECT_EQ(chain->m_Material.getTexture(0), nullptr);
    // Every array is a member and starts zeroed.
    static_assert(sizeof(CObjectChain::m_RingVertices) == 96 * sizeof(vector3df), "96 ring vertices");
    // 32 points of 3 ring vertices make the 96 above; the 31 segments between them, at 18 vertices
    // each, make 558. Vertices are not shared, so there are as many indices as vertices.
    static_assert(sizeof(CObjectChain::m_Vertices) == 558 * sizeof(irr::video::S3DVertex), "558 vertices");
    static_assert(sizeof(CObjectChain::m_Indices) == 558 * sizeof(irr::u16), "558 indices");
    for (const vector3df& v : chain->m_RingVertices)
        EXPECT_EQ(v, vector3df(0, 0, 0));
    for (int i = 0; i < CObjectChain::MAX_VERTICES; ++i)
    {
        EXPECT_EQ(chain->m_Vertices[i], irr::video::S3DVertex()) << i;
        EXPECT_EQ(chain->m_Indices[i], 0) << i;
    }
}

TEST(ObjectChain, RingsAndLengthsOfTheEdgeCases)
{
    // A ring is an equilateral triangle with its corners 50 from the point: unturned they lie at
    // (-s, 0, 25), (s, 0, 25) and (0, 0, -50).
    const float s = 43.30127f; // 50 x sqrt(3) / 2
    struct SCase
    {
        const char* Name;
        std::vector<vector3df> Points;
        std::vector<vector3df> Rings; // every ring vertex after the last point
        std::vector<float> Lengths;   // v at the newer ring of each segment
    };
    // Each ring is the unturned triangle rotated from the y axis onto the segment's direction,
    // then moved to its point. The first segment also turns the first ring: along x, (-s, 0, 25)
    // becomes (0, s, 25). The length is the distance over 50 with the fraction cut off: 141.4 / 50
    // gives 2 and 49 / 50 gives 0. In the last case the third point is measured from (0, 50, 150),
    // so 70.7 / 50 gives 1 where the 100 between the points would give 2.
    const SCase cases[] = {
        {"straight up",
         {{0, 0, 0}, {0, 100, 0}},
         {{-s, 0, 25}, {s, 0, 25}, {0, 0, -50}, {-s, 100, 25}, {s, 100, 25}, {0, 100, -50}},
         {2.0f}},
        {"along x: the first ring is rebuilt turned",
         {{0, 0, 0}, {100, 0, 0}},
         {{0, s, 25}, {0, -s, 25}, {0, 0, -50}, {100, s, 25}, {100, -s, 25}, {100, 0, -50}},
         {2.0f}},
        {"tilted 45 degrees about x",
         {{0, 0, 0}, {0, 100, 100}},
         {{-s, -17.68f, 17.68f},
          {s, -17.68f, 17.68f},
          {0, 35.36f, -35.36f},
          {-s, 82.32f, 117.68f},
          {s, 82.32f, 117.68f},
          {0, 135.36f, 64.64f}},
         {2.0f}},
        {"straight below: half a turn about z",
         {{0, 0, 0}, {0, -100, 0}},
         {{s, 0, 25}, {-s, 0, 25}, {0, 0, -50}, {s, -100, 25}, {-s, -100, 25}, {0, -100, -50}},
         {2.0f}},
        {"the same place twice: unturned",
         {{5, 5, 5}, {5, 5, 5}},
         {{5 - s, 5, 30}, {5 + s, 5, 30}, {5, 5, -45}, {5 - s, 5, 30}, {5 + s, 5, 30}, {5, 5, -45}},
         {0.0f}},
        {"shorter than 50",
         {{0, 0, 0}, {0, 49, 0}},
         {{-s, 0, 25}, {s, 0, 25}, {0, 0, -50}, {-s, 49, 25}, {s, 49, 25}, {0, 49, -50}},
         {0.0f}},
        // The third point's direction comes from (0, 50, 150), the second ring's third vertex plus (0, 0, 50):
        // (0, -1, 1) / sqrt(2), a turn of 135 degrees about x.
        {"along z",
         {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}},
         {{-s, -25, 0},
          {s, -25, 0},
          {0, 50, 0},
          {-s, -25, 100},
          {s, -25, 100},
          {0, 50, 100},
          {-s, -17.68f, 182.32f},
          {s, -17.68f, 182.32f},
          {0, 35.36f, 235.36f}},
         {2.0f, 1.0f}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto chain = ObjectChainThrough(nullptr, 50, c.Points);
        // Checked with ASSERT because the loop below reads as many ring vertices as the case
        // lists.
        ASSERT_EQ(chain->m_nRingVertexCount, static_cast<int>(c.Rings.size()));
        for (size_t i = 0; i < c.Rings.size(); ++i)
            ExpectObjectChainNear(chain->m_RingVertices[i], c.Rings[i], "ring vertex", static_cast<int>(i));
        for (size_t k = 0; k < c.Lengths.size(); ++k)
            for (int j = 0; j < 18; ++j)
            {
                const irr::video::S3DVertex& v = chain->m_Vertices[18 * k + j];
                // Per side: Na, Nb at the newer ring, Pa, Pa, Nb, Pb.
                const bool newer = j % 6 == 0 || j % 6 == 1 || j % 6 == 4;
                // Exact comparison works because the lengths are whole numbers. The older ring has
                // v = 0 in every segment, so the texture starts afresh at each one instead of
                // running on.
                EXPECT_EQ(v.TCoords.Y, newer ? c.Lengths[k] : 0.0f) << k << " " << j;
            }
    }
}

TEST(ObjectChain, ASegmentIsEighteenVerticesOfThreeSides)
{
    const float s = 43.30127f;
    // Straight up is the unturned case, so the rings p and n differ only in y and the expected
    // corners can be written down directly.
    auto chain = ObjectChainThrough(nullptr, 50, {{0, 0, 0}, {0, 100, 0}});
    const vector3df n[3] = {{-s, 100, 25}, {s, 100, 25}, {0, 100, -50}};
    const vector3df p[3] = {{-s, 0, 25}, {s, 0, 25}, {0, 0, -50}};
    // Sides 1 and 2 face (Nb - Na) x (Pa - Na) (inwards), side 0 is given (0, 0, 1).
    const vector3df normals[3] = {{0, 0, 1}, {-0.8660254f, 0, 0.5f}, {0.8660254f, 0, 0.5f}};
    for (int k = 0; k < 3; ++k)
    {
        // Side k joins corner k to the next one, and the modulo lets side 2 close the tube at
        // corner 0. For side 1 the edges are (-43.3, 0, -75) and (0, -100, 0); their cross product
        // (-7500, 0, 4330) normalises to (-0.866, 0, 0.5).
        const int b = (k + 1) % 3;
        const vector3df pos[6] = {n[k], n[b], p[k], p[k], n[b], p[b]};
        // Each side spans the texture's full width, from u = 0 at corner a to u = 1 at corner b.
        // Along the segment v reaches 100 / 50 = 2, so the links repeat twice.
        const float u[6] = {0, 1, 0, 0, 1, 1};
        const float v[6] = {2, 2, 0, 0, 2, 0};
        for (int j = 0; j < 6; ++j)
        {
            const irr::video::S3DVertex& vertex = chain->m_Vertices[6 * k + j];
            ExpectObjectChainNear(vertex.Pos, pos[j], "position", 6 * k + j);
            ExpectObjectChainNear(vertex.Normal, normals[k], "normal", 6 * k + j);
            EXPECT_EQ(vertex.Color.color, 0xFFFFFFFFu);
            EXPECT_EQ(vertex.TCoords.X, u[j]);
            EXPECT_EQ(vertex.TCoords.Y, v[j]);
        }
    }
    // The indices simply count up. Neighbouring sides meet at the same positions but need their
    // own normals and texture coordinates, so no vertex is reused.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(chain->m_Indices[i], i);
    // Nothing past the segment.
    EXPECT_EQ(chain->m_Vertices[18], irr::video::S3DVertex());
    EXPECT_EQ(chain->m_Indices[18], 0);
}

TEST(ObjectChain, The33rdPointIsIgnoredAndOneDrawCoversAll31Segments)
{
    std::vector<vector3df> points;
    // x switches between 0 and 30 while y climbs by 100, so the direction changes at every point
    // and the rings are not all turned alike.
    for (int i = 0; i < 32; ++i)
        points.emplace_back(static_cast<float>(i % 2 * 30), static_cast<float>(i * 100), 0.0f);
    CObjectChainRecordingDriver driver;
    auto chain = ObjectChainThrough(&driver, 5, points);
    EXPECT_EQ(chain->m_nRingVertexCount, 96);
    EXPECT_EQ(chain->GetPointCount(), 32);
    // Copies of the full arrays, taken before the extra point, so that a write anywhere in them
    // shows up in the comparison and not only a changed count.
    const std::vector<vector3df> rings(chain->m_RingVertices, chain->m_RingVertices + 96);
    const std::vector<irr::video::S3DVertex> vertices(chain->m_Vertices, chain->m_Vertices + 558);
    const std::vector<irr::u16> indices(chain->m_Indices, chain->m_Indices + 558);
    // Far from the other points in x and z, so a ring or segment built from it could not match
    // what is already stored.
    chain->AddPoint(vector3df(500, 5000, 500));
    EXPECT_EQ(chain->m_nRingVertexCount, 96);
    EXPECT_EQ(std::vector<vector3df>(chain->m_RingVertices, chain->m_RingVertices + 96), rings);
    EXPECT_EQ(std::vector<irr::video::S3DVertex>(chain->m_Vertices, chain->m_Vertices + 558), vertices);
    EXPECT_EQ(std::vector<irr::u16>(chain->m_Indices, chain->m_Indices + 558), indices);

    chain->Render();
    ASSERT_EQ(driver.Draws.size(), 1u);
    const CObjectChainRecordingDriver::SDraw& draw = driver.Draws[0];
    // The same address means that the chain hands over its own member array, so it must stay in
    // place for the length of the draw.
    EXPECT_EQ(draw.VertexData, static_cast<const void*>(chain->m_Vertices));
    EXPECT_EQ(draw.Start, 0u);
    // End is one past the last vertex: the highest index used is 557.
    EXPECT_EQ(draw.End, 558u);
    EXPECT_EQ(draw.Primitives, 186u);
    EXPECT_TRUE(draw.Layout);
    ASSERT_EQ(draw.Indices.size(), 558u);
    for (int i = 0; i < 558; ++i)
        EXPECT_EQ(draw.Indices[i], i);
    // The last segment joins the 31st and 32nd points (y 3000 and 3100): L = 100 / 50.
    EXPECT_EQ(chain->m_Vertices[557].TCoords, irr::core::vector2df(1.0f, 0.0f));
    // Vertex 552 is 18 x 30 + 12, the first corner of the last segment's third side, on the newer
    // ring. The divisor is 50 even with a radius of 5: the points are 104.4 apart, which is cut to
    // 2.
    EXPECT_EQ(chain->m_Vertices[552].TCoords, irr::core::vector2df(0.0f, 2.0f));
}

TEST(ObjectChain, RenderDrawsOnceWithTheIdentityAndRestoresTheWorld)
{
    CObjectChainRecordingDriver driver;
    // Both moved and turned, so it can be mistaken for the identity in no part of the comparison.
    irr::core::CMatrix4 world;
    world.setTranslation(vector3df(10, 20, 30));
    world.setRotationDegrees(vector3df(0, 90, 0));
    struct SCase
    {
        const char* Name;
        int Points;
        size_t Draws;
    };
    // One point gives a ring but no segment, so a draw needs at least two. More points lengthen
    // that one draw and add no further one.
    const SCase cases[] = {{"none", 0, 0}, {"one", 1, 0}, {"two", 2, 1}, {"three", 3, 1}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        driver.Draws.clear();
        driver.MaterialsSet = 0;
        driver.setTransform(irr::video::ETS_WORLD, world);
        auto chain = std::make_unique<CObjectChain>();
        chain->m_pDriver = &driver;
        for (int i = 0; i < c.Points; ++i)
            chain->AddPoint(vector3df(0, 100.0f * i, 0));
        chain->Render();
        ASSERT_EQ(driver.Draws.size(), c.Draws);
        // An empty chain must leave the driver's material alone too, so the count equals the
        // number of draws, 0 or 1.
        EXPECT_EQ(driver.MaterialsSet, static_cast<int>(c.Draws));
        if (c.Draws)
        {
            // The vertices already hold world coordinates, so a leftover world matrix would move
            // the chain a second time.
            EXPECT_TRUE(driver.Draws[0].World.isIdentity());
            // Three points make two segments: 36 vertices and 12 triangles.
            EXPECT_EQ(driver.Draws[0].End, 18u * (c.Points - 1));
            EXPECT_EQ(driver.Draws[0].Primitives, 6u * (c.Points - 1));
            EXPECT_FALSE(driver.Material.getFlag(irr::video::EMF_LIGHTING));
            EXPECT_FALSE(driver.Material.getFlag(irr::video::EMF_BACK_FACE_CULLING));
        }
        // Holds for the cases without a draw as well: whatever Render does, the caller's matrix is
        // in place afterwards.
        EXPECT_EQ(driver.getTransform(irr::video::ETS_WORLD), world);
    }
    // Clear empties the chain: nothing more is drawn.
    auto chain = ObjectChainThrough(&driver, 50, {{0, 0, 0}, {0, 100, 0}});
    chain->Clear();
    EXPECT_EQ(chain->m_nRingVertexCount, 0);
    EXPECT_EQ(chain->m_Vertices[0], irr::video::S3DVertex());
    driver.Draws.clear();
    chain->Render();
    EXPECT_TRUE(driver.Draws.empty());
    // Points added after a Clear start a new chain.
    chain->AddPoint(vector3df(0, 0, 0));
    chain->AddPoint(vector3df(100, 0, 0));
    // An unturned ring has Y = 0 here. The value 43.3 shows that the first ring was turned along
    // x, which happens only when the second point added is again the chain's second point.
    EXPECT_NEAR(chain->m_RingVertices[0].Y, 43.30127f, 0.01f);
}

TEST(ObjectChain, MaterialTypeAndTextureMarkOnlyRealChanges)
{
    CObjectChainRecordingDriver driver;
    irr::video::ITexture* links = driver.AddTexture("links.tga");
    irr::video::ITexture* other = driver.AddTexture("other.tga");
    ASSERT_NE(links, nullptr);
    ASSERT_NE(other, nullptr);
    auto chain = std::make_unique<CObjectChain>();
    chain->m_pDriver = &driver;
    irr::video::SMaterial& material = chain->m_Material;

    // The mask gathers bits until someone clears it, so it is zeroed before each step to show that
    // step's change alone. Bit 0x1 stands for a changed type and 0x2 for a changed texture.
    material.DirtyMask = 0;
    chain->SetMaterialType(irr::video::EMT_SOLID);
    EXPECT_EQ(material.DirtyMask, 0u);
    chain->SetMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(material.DirtyMask, 0x1u);
    EXPECT_EQ(material.MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);

    material.DirtyMask = 0;
    chain->SetTexture("links.tga");
    EXPECT_EQ(material.DirtyMask, 0x2u);
    EXPECT_EQ(material.getTexture(0), links);
    // One reference belongs to the driver's cache and one to the chain's material.
    EXPECT_EQ(links->getReferenceCount(), 2);
    material.DirtyMask = 0;
    chain->SetTexture("links.tga");
    EXPECT_EQ(material.DirtyMask, 0u);
    // Setting the same texture again must not take another reference, or the count would never
    // return to the cache's own.
    EXPECT_EQ(links->getReferenceCount(), 2);

    chain->SetTexture("other.tga");
    EXPECT_EQ(material.DirtyMask, 0x2u);
    EXPECT_EQ(material.getTexture(0), other);
    // The swap gives back the old texture's reference and takes one on the new, so only the cache
    // still holds the old one.
    EXPECT_EQ(links->getReferenceCount(), 1);
    EXPECT_EQ(other->getReferenceCount(), 2);

    // A file the driver cannot load empties the layer.
    material.DirtyMask = 0;
    chain->SetTexture("missing.tga");
    EXPECT_EQ(material.DirtyMask, 0x2u);
    EXPECT_EQ(material.getTexture(0), nullptr);
    EXPECT_EQ(other->getReferenceCount(), 1);
}

TEST(ObjectChain, DeletingTheLastHolderTakesTheTextureOutOfTheCache)
{
    // The chain's destructor works on this driver's texture cache, so the driver has to outlive
    // every chain that holds a texture.
    CObjectChainRecordingDriver driver;
    ASSERT_NE(driver.AddTexture("alone.tga"), nullptr);
    irr::video::ITexture* shared = driver.AddTexture("shared.tga");
    ASSERT_NE(shared, nullptr);
    // Counted with both textures loaded, so the expected drop by one is the removal of the first.
    const irr::u32 cached = driver.getTextureCount();

    auto alone = std::make_unique<CObjectChain>();
    alone->m_pDriver = &driver;
    alone->SetTexture("alone.tga");
    alone.reset();
    EXPECT_EQ(driver.findTexture("alone.tga"), nullptr);
    EXPECT_EQ(driver.getTextureCount(), cached - 1);

    // A third holder keeps it loaded, and its reference is the only one the chain gave back.
    shared->grab();
    auto chain = std::make_unique<CObjectChain>();
    chain->m_pDriver = &driver;
    chain->SetTexture("shared.tga");
    // The cache, the grab above and the chain make three. Deleting the chain leaves two, so the
    // texture still has a holder besides the cache and stays loaded.
    EXPECT_EQ(shared->getReferenceCount(), 3);
    chain.reset();
    EXPECT_EQ(driver.findTexture("shared.tga"), shared);
    EXPECT_EQ(shared->getReferenceCount(), 2);
    // Balances the grab above; the cache's reference remains.
    shared->drop();

    // Without a texture the destructor asks nothing of the driver.
    auto bare = std::make_unique<CObjectChain>();
    bare->m_pDriver = &driver;
    bare.reset();
    EXPECT_EQ(driver.getTextureCount(), cached - 1);
}

//! Where a throw of velocity v from `from` is after t ms under the default gravity (worked out by hand).
vector3df ObjectChainFlight(const vector3df& from, const vector3df& v, double t)
{
    // Time is in milliseconds, so speed is in units per ms and gravity in units per ms squared:
    // after 300 ms the fall is 0.5 x g x 90000. The sums run in double and are narrowed only at
    // the end, which keeps rounding out of the expected values.
    const double g = CActor_AIParabolaMove::DEFAULT_GRAVITY;
    return vector3df(static_cast<float>(from.X + v.X * t), static_cast<float>(from.Y + v.Y * t - 0.5 * g * t * t),
                     static_cast<float>(from.Z + v.Z * t));
}

//! The centre of ring i (a ring is its point plus a turned triangle about the origin).
vector3df ObjectChainRingCentre(const CObjectChain& chain, int i)
{
    const vector3df* r = chain.m_RingVertices + 3 * i;
    // The triangle's corners add up to zero (-s + s + 0 and 25 + 25 - 50), and turning keeps that
    // so. Their mean is therefore the point itself, whatever the radius or direction.
    return (r[0] + r[1] + r[2]) / 3.0f;
}

TEST(ObjectDynamicChain, PointsFollowTheThrowAndStopAt32)
{
    const vector3df from(0, 500, 0), to(1000, 0, 400);
    // The aim draws its spread from the shared generator: a fresh one gives the same launch to both.
    vector3df velocity;
    {
        CRandom random;
        // All expected positions below rest on this launch, so these arguments have to give the
        // same one that SetDynamicParam works out for the same two ends.
        CActor_AIParabolaMove::CalcAimAt(from, to, vector3df(50, 5, 50), 500.0f, velocity, 0.0098f, true);
    }
    ASSERT_GT(velocity.Y, 0.0f);
    // The step is the time over 20 with the fraction cut off, at least 0: 19 gives 0, 100 gives 5.
    // Point i lies at 10 x i x (i + 1) ms of flight, that is at 0, 20, 60, 120, 200 and 300, so
    // the gaps grow by 20 ms each time. There are step + 1 points, up to 32.
    struct SCase
    {
        int Time;
        int Points;
        int TipStep; // the tip is the flight at 10 x step x (step + 1) ms
    };
    // 100 ms: 6 points, the last at 300 ms of flight; from 640 ms (33 steps) no point is added, the tip goes on.
    const SCase cases[] = {{-5, 1, 0}, {0, 1, 0}, {19, 1, 0}, {20, 2, 1}, {100, 6, 5},
                           {620, 32, 31}, {639, 32, 31}, {640, 32, 32}, {1000, 32, 50}};
    // One chain serves all the cases, so each SetDynamicParam has to start its points anew;
    // otherwise the second case would already find more than one.
    auto chain = std::make_unique<CObjectDynamicChain>();
    chain->m_nRadius = 5;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Time);
        // Made afresh before each call, so that every case draws the same spread as the launch
        // worked out above.
        CRandom random;
        // Past the point limit the tip parts from the last ring: at time 1000 it is the flight at
        // 25500 ms, while ring 31 stays at 9920 ms.
        const vector3df tip = chain->SetDynamicParam(from, to, c.Time, 100.0f);
        EXPECT_EQ(chain->m_vStart, from);
        EXPECT_EQ(chain->m_vEnd, to);
        ASSERT_EQ(chain->GetPointCount(), c.Points);
        for (int i = 0; i < c.Points; ++i)
        {
            const vector3df expected = ObjectChainFlight(from, velocity, 10.0 * i * (i + 1));
            // Float rounding grows with the size of the coordinates, so beyond a distance of 50000
            // from the origin the relative part takes over from the fixed 0.05.
            const float tolerance = std::max(0.05f, 1e-6f * expected.getLength());
            EXPECT_TRUE(ObjectChainRingCentre(*chain, i).equals(expected, tolerance)) << i;
        }
        const vector3df expectedTip = ObjectChainFlight(from, velocity, 10.0 * c.TipStep * (c.TipStep + 1));
        EXPECT_TRUE(tip.equals(expectedTip, 1e-5f * std::max(1.0f, expectedTip.getLength())))
            << tip.X << "," << tip.Y << "," << tip.Z;
    }
}

} // namespace
