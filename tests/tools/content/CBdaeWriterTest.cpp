// The ".bdae" writer: a "BRES" header and slot table that list every pointer field once, and records at the
// offsets the scene loader reads.
#include "tools/content/CBdaeWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{

using content::CBdaeWriter;

// Puts the value together low byte first, so the result does not depend on the host's byte order.
// Reading through at() makes an offset past the end throw and fail the test instead of yielding
// stray memory.
uint32_t u32At(const std::vector<uint8_t>& b, uint32_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
    return v;
}

// Copies the bits rather than converting the number, so stored 0x3F800000 comes back as 1.0f.
float f32At(const std::vector<uint8_t>& b, uint32_t at)
{
    const uint32_t bits = u32At(b, at);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

// Reads up to the first zero byte, so the offset has to lead to terminated text.
std::string textAt(const std::vector<uint8_t>& b, uint32_t at)
{
    return std::string(reinterpret_cast<const char*>(b.data() + at));
}

TEST(BdaeWriterTest, HeaderAndSlotTableListEveryPointerOnce)
{
    CBdaeWriter writer;
    CBdaeWriter::SNode node;
    node.Id = "n";
    node.Name = "Node";
    // Two default children put records below the node, so the slot checks also cover nested
    // pointers.
    node.Children.resize(2);
    writer.VisualScenes.push_back({"vs", "Scene", {node}});
    const std::vector<uint8_t> bytes = writer.build();

    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(std::memcmp(bytes.data(), "BRES", 4), 0);
    EXPECT_EQ(u32At(bytes, 8), 32u);
    EXPECT_EQ(u32At(bytes, 20), 32u);
    const uint32_t n = u32At(bytes, 16);
    // n counts entry 0 too. This must hold before the loop below reads the whole table.
    ASSERT_LE(32 + 4 * n, bytes.size());
    // Entry 0 names the table field itself; entry 1 the root field.
    EXPECT_EQ(u32At(bytes, 32), 20u);
    EXPECT_EQ(u32At(bytes, 36), 28u);

    std::set<uint32_t> slots;
    // Starts at 1 because entry 0 names field 20, which holds 32, the start of the table itself.
    // That value would fail the lower bound on targets, which is the first byte after the table:
    // 72 for n = 10.
    for (uint32_t i = 1; i < n; ++i)
    {
        const uint32_t slot = u32At(bytes, 32 + 4 * i);
        EXPECT_TRUE(slots.insert(slot).second) << "slot listed twice: " << slot;
        EXPECT_EQ(slot % 4, 0u);
        const uint32_t target = u32At(bytes, slot);
        EXPECT_GE(target, 32 + 4 * n);
        EXPECT_LE(target, bytes.size());
    }
}

TEST(BdaeWriterTest, RecordsLieWhereTheLoaderReadsThem)
{
    CBdaeWriter writer;
    writer.Version = "0,0,0,324";
    CBdaeWriter::SNode node;
    node.Id = "hero-id";
    node.Name = "hero";
    node.Sid = "hero-sid";
    node.Position = {{1.0f, 2.0f, 3.0f}};
    node.Scale = {{4.0f, 5.0f, 6.0f}};
    node.HasUserProperty = true;
    node.UserProperty = "speed=3";
    node.IsBillboard = true;
    node.Billboard.Constraint = 2;
    // The url comes before the file here, but the record stores them the other way round: file at
    // offset 0, url at 4.
    node.Instances.push_back({CBdaeWriter::EK_GEOMETRY, "#mesh", "other.bdae", {{"", "", 7}}, 3, {}, 0});
    writer.VisualScenes.push_back({"vs", "Scene", {node}});
    writer.Images.push_back({"img", "grass.tga"});
    const std::vector<uint8_t> bytes = writer.build();

    // Pointer fields hold offsets from the start of the file, so the result of one u32At can be
    // passed straight to the next.
    const uint32_t root = u32At(bytes, 28);
    EXPECT_EQ(textAt(bytes, u32At(bytes, root)), "0,0,0,324");
    EXPECT_EQ(u32At(bytes, root + 4), 1u); // y up
    EXPECT_EQ(u32At(bytes, root + 8), 0u); // not prepared

    // A list is a count followed by a pointer. Asserting the count first keeps the test from
    // following the pointer of an empty list.
    ASSERT_EQ(u32At(bytes, root + 52), 1u);
    const uint32_t image = u32At(bytes, root + 56);
    EXPECT_EQ(textAt(bytes, u32At(bytes, image)), "img");
    EXPECT_EQ(textAt(bytes, u32At(bytes, image + 8)), "grass.tga");
    EXPECT_EQ(u32At(bytes, image + 16), 0u);

    ASSERT_EQ(u32At(bytes, root + 108), 1u);
    const uint32_t scene = u32At(bytes, root + 112);
    EXPECT_EQ(textAt(bytes, u32At(bytes, scene + 4)), "Scene");
    ASSERT_EQ(u32At(bytes, scene + 8), 1u);
    const uint32_t n = u32At(bytes, scene + 12);
    EXPECT_EQ(textAt(bytes, u32At(bytes, n)), "hero-id");
    EXPECT_EQ(textAt(bytes, u32At(bytes, n + 4)), "hero");
    EXPECT_EQ(textAt(bytes, u32At(bytes, n + 8)), "hero-sid");
    // Position fills offsets 12 to 20, rotation 24 to 36 and scale 40 to 48, so these three checks
    // read the last float of each. Rotation was not set above, so its w of 1 is the default.
    EXPECT_EQ(f32At(bytes, n + 20), 3.0f);
    EXPECT_EQ(f32At(bytes, n + 36), 1.0f); // rotation w
    EXPECT_EQ(f32At(bytes, n + 48), 6.0f);
    // Two hops: the node points to a property record, whose first field points to the text.
    EXPECT_EQ(textAt(bytes, u32At(bytes, u32At(bytes, n + 72))), "speed=3");
    // Only Constraint was set, so the two directions checked below are defaults.
    const uint32_t billboard = u32At(bytes, n + 76);
    EXPECT_EQ(u32At(bytes, billboard), 2u);
    EXPECT_EQ(f32At(bytes, billboard + 16), 1.0f); // front z
    EXPECT_EQ(f32At(bytes, billboard + 24), 1.0f); // up y

    ASSERT_EQ(u32At(bytes, n + 64), 1u);
    const uint32_t ref = u32At(bytes, n + 68);
    EXPECT_EQ(u32At(bytes, ref), 3u);
    const uint32_t instance = u32At(bytes, ref + 4);
    EXPECT_EQ(textAt(bytes, u32At(bytes, instance)), "other.bdae");
    EXPECT_EQ(textAt(bytes, u32At(bytes, instance + 4)), "#mesh");
    ASSERT_EQ(u32At(bytes, instance + 12), 1u);
    // The 7 follows two 4-byte string pointers, hence offset 8.
    EXPECT_EQ(u32At(bytes, u32At(bytes, instance + 16) + 8), 7u);
    EXPECT_EQ(u32At(bytes, instance + 20), 3u);

    // The scene instantiates its one visual scene by url.
    ASSERT_EQ(u32At(bytes, root + 116), 1u);
    // The test never adds this reference; build() makes it, forming the url from "#" and the
    // scene's id.
    const uint32_t sceneRef = u32At(bytes, root + 120);
    EXPECT_EQ(u32At(bytes, sceneRef), 6u);
    EXPECT_EQ(textAt(bytes, u32At(bytes, u32At(bytes, sceneRef + 4) + 4)), "#vs");
}

TEST(BdaeWriterTest, OtherWritersHookLibrariesIntoTheRoot)
{
    CBdaeWriter writer;
    // This is a reference to the block inside the writer, so records put there before build() end
    // up in the same file.
    content::CBresWriter& block = writer.block();
    const auto geometries = block.allocate(2 * 16);
    block.putString(geometries, "g0");
    block.putString(geometries + 16, "g1");
    writer.setLibrary(CBdaeWriter::EL_GEOMETRIES, 2, geometries);
    const std::vector<uint8_t> bytes = writer.build();
    const uint32_t root = u32At(bytes, 28);
    ASSERT_EQ(u32At(bytes, root + 76), 2u);
    const uint32_t first = u32At(bytes, root + 80);
    // Records are 16 bytes apart, so offset 16 is the name field of the second one.
    EXPECT_EQ(textAt(bytes, u32At(bytes, first + 16)), "g1");
}

} // namespace
