// Stage scenery: every walkable tile, step, border wall and prop of a generated stage has something seen over it,
// the segments split the stage in strips, and the light maps are darker in the shadows the shapes cast.
#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoLevelStages.h"
#include "tools/content/CDemoRideStages.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CStageScenery.h"
#include "tools/content/Vec3Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{

using StageSceneryVec3 = std::array<float, 3>;

//! Whether some quad of the scenery with the given normal direction holds the point (within a unit).
bool StageSceneryCovers(const content::CStageScenery& scenery, const StageSceneryVec3& point,
                        const StageSceneryVec3& normal)
{
    for (const content::SSceneryPart& part : scenery.parts())
        for (size_t q = 0; q + 3 < part.Positions.size(); q += 4)
        {
            const StageSceneryVec3& n = part.Normals[q];
            if (n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2] < 0.99f)
                continue;
            float lo[3], hi[3];
            for (int a = 0; a < 3; ++a)
            {
                lo[a] = hi[a] = part.Positions[q][a];
                for (size_t k = 1; k < 4; ++k)
                {
                    lo[a] = std::min(lo[a], part.Positions[q + k][a]);
                    hi[a] = std::max(hi[a], part.Positions[q + k][a]);
                }
            }
            bool inside = true;
            for (int a = 0; a < 3; ++a)
                inside = inside && point[a] >= lo[a] - 1.0f && point[a] <= hi[a] + 1.0f;
            if (inside)
                return true;
        }
    return false;
}

//! The scenery's triangles, each wound toward the side it is drawn for, sorted into the tiles their boxes touch.
class CStageSceneryFaces
{
public:
    explicit CStageSceneryFaces(const content::CStageScenery& scenery) : m_layout(scenery.layout())
    {
        const content::SStageOptions& o = m_layout.Options;
        m_cells.resize(static_cast<size_t>(o.TilesX) * o.TilesZ);
        for (const content::SSceneryPart& part : scenery.parts())
            for (size_t k = 0; k + 2 < part.Indices.size(); k += 3)
            {
                STriangle t{part.Positions[part.Indices[k]],
                            part.Positions[part.Indices[k + 1]],
                            part.Positions[part.Indices[k + 2]],
                            {},
                            {}};
                for (int a = 0; a < 3; ++a)
                {
                    t.Lo[a] = std::min(std::min(t.A[a], t.B[a]), t.C[a]) - 0.5f;
                    t.Hi[a] = std::max(std::max(t.A[a], t.B[a]), t.C[a]) + 0.5f;
                }
                const std::pair<int, int> i = range(t.Lo[0], t.Hi[0], m_layout.OriginX, o.TilesX);
                const std::pair<int, int> j = range(t.Lo[2], t.Hi[2], m_layout.OriginZ, o.TilesZ);
                for (int b = j.first; b <= j.second; ++b)
                    for (int a = i.first; a <= i.second; ++a)
                        m_cells[static_cast<size_t>(b) * o.TilesX + a].push_back(m_triangles.size());
                m_triangles.push_back(t);
            }
    }

    //! Whether a triangle holds the point (within half a unit) and is drawn for an eye looking along -view.
    bool seen(const StageSceneryVec3& p, const StageSceneryVec3& view) const
    {
        const content::SStageOptions& o = m_layout.Options;
        const int a = range(p[0], p[0], m_layout.OriginX, o.TilesX).first;
        const int b = range(p[2], p[2], m_layout.OriginZ, o.TilesZ).first;
        for (size_t k : m_cells[static_cast<size_t>(b) * o.TilesX + a])
            if (holds(m_triangles[k], p, view))
                return true;
        return false;
    }

private:
    struct STriangle
    {
        StageSceneryVec3 A, B, C;
        StageSceneryVec3 Lo, Hi;
    };
    std::pair<int, int> range(float lo, float hi, int origin, int tiles) const
    {
        const float size = static_cast<float>(m_layout.Options.TileSize);
        auto cell = [&](float v)
        { return std::min(tiles - 1, std::max(0, static_cast<int>(std::floor((v - origin) / size)))); };
        return {cell(lo - 1.0f), cell(hi + 1.0f)};
    }
    static bool holds(const STriangle& t, const StageSceneryVec3& p, const StageSceneryVec3& view)
    {
        using content::cross;
        for (int a = 0; a < 3; ++a)
            if (p[a] < t.Lo[a] || p[a] > t.Hi[a])
                return false;
        auto sub = [](const StageSceneryVec3& u, const StageSceneryVec3& v) {
            return StageSceneryVec3{{u[0] - v[0], u[1] - v[1], u[2] - v[2]}};
        };
        auto dot = [](const StageSceneryVec3& u, const StageSceneryVec3& v)
        { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
        const StageSceneryVec3 e0 = sub(t.B, t.A), e1 = sub(t.C, t.A), d = sub(p, t.A);
        const StageSceneryVec3 n = cross(e0, e1);
        const float length = std::sqrt(dot(n, n));
        if (length < 1e-3f || dot(n, view) < 0.9f * length || std::fabs(dot(d, n)) > 0.5f * length)
            return false;
        const float d00 = dot(e0, e0), d01 = dot(e0, e1), d11 = dot(e1, e1), d20 = dot(d, e0), d21 = dot(d, e1);
        const float det = d00 * d11 - d01 * d01;
        const float v = (d11 * d20 - d01 * d21) / det, w = (d00 * d21 - d01 * d20) / det;
        return v >= -1e-3f && w >= -1e-3f && v + w <= 1.0f + 1e-3f;
    }

    const content::SStageLayout& m_layout;
    std::vector<STriangle> m_triangles;
    std::vector<std::vector<size_t>> m_cells;
};

content::CStageScenery StageSceneryDemo()
{
    return content::CDemoStage::getScenery(content::CStageGenerator::makeLayout(content::CDemoStage::getOptions()));
}

} // namespace

TEST(CStageScenery, EveryTileTopStepAndBorderWallIsSeen)
{
    const content::CStageScenery scenery = StageSceneryDemo();
    const content::SStageLayout& layout = scenery.layout();
    const int n = layout.Options.TilesX, size = layout.Options.TileSize;
    int steps = 0;
    for (int j = 0; j < layout.Options.TilesZ; ++j)
        for (int i = 0; i < n; ++i)
        {
            const content::SStageTile& tile = layout.tile(i, j);
            const float cx = layout.tileX(i) + 0.5f * size, cz = layout.tileZ(j) + 0.5f * size;
            if (!tile.Hole)
            {
                const float h = 0.25f * (tile.Corner[0] + tile.Corner[1] + tile.Corner[2] + tile.Corner[3]);
                bool top = false;
                for (const content::SSceneryPart& part : scenery.parts())
                    for (size_t q = 0; q + 3 < part.Positions.size() && !top; q += 4)
                        top = part.Normals[q][1] > 0.3f && std::fabs(part.Positions[q][0] - cx) <= 0.5f * size &&
                              std::fabs(part.Positions[q][2] - cz) <= 0.5f * size &&
                              std::fabs(part.Positions[q][1] - h) <= 200.0f;
                EXPECT_TRUE(top) << "tile " << i << "," << j;
            }
            // A flat step up toward the east shows a rock face turned toward the lower tile.
            if (i + 1 < n && !tile.Hole && !layout.tile(i + 1, j).Hole && tile.Corner[1] == tile.Corner[2])
            {
                const content::SStageTile& east = layout.tile(i + 1, j);
                if (east.Corner[0] == east.Corner[3] && east.Corner[0] != tile.Corner[1])
                {
                    const float mid = 0.5f * static_cast<float>(tile.Corner[1] + east.Corner[0]);
                    const float x = static_cast<float>(layout.tileX(i + 1));
                    EXPECT_TRUE(StageSceneryCovers(scenery, {{x, mid, cz}},
                                                   {{tile.Corner[1] > east.Corner[0] ? 1.0f : -1.0f, 0.0f, 0.0f}}))
                        << "step east of " << i << "," << j;
                    ++steps;
                }
            }
        }
    EXPECT_GT(steps, 10);
    // Beyond the border walls of the collision world the ground runs on at the border tiles' height, then a rock
    // ledge turned inward rises above every tile, with a fence's rails along it: nothing of the ledge or the fence
    // stands within LEDGE_SETBACK of a wall, where a hero pressed to it would stand in them.
    using content::CStageScenery;
    const float ledge = CStageScenery::CLIFF_TOP, back = CStageScenery::LEDGE_SETBACK;
    const float rail = ledge + 0.8f * CStageScenery::FENCE_HEIGHT + 10.0f;
    const float x0 = static_cast<float>(layout.tileX(0)), x1 = static_cast<float>(layout.tileX(n));
    for (int k = 0; k < n; ++k)
    {
        const float along = layout.tileZ(0) + (k + 0.5f) * size;
        const content::SStageTile &west = layout.tile(0, k), &east = layout.tile(n - 1, k);
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x0 - 0.5f * back, static_cast<float>(west.Corner[0]), along}},
                                       {{0.0f, 1.0f, 0.0f}}))
            << "the ground beyond the west wall at " << along;
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x1 + 0.5f * back, static_cast<float>(east.Corner[1]), along}},
                                       {{0.0f, 1.0f, 0.0f}}))
            << "the ground beyond the east wall at " << along;
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x0 - back, ledge - 10.0f, along}}, {{1.0f, 0.0f, 0.0f}}));
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x1 + back, ledge - 10.0f, along}}, {{-1.0f, 0.0f, 0.0f}}));
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x0 - CStageScenery::FENCE_LINE, rail, along}}, {{0.0f, 1.0f, 0.0f}}));
        EXPECT_TRUE(StageSceneryCovers(scenery, {{x1 + CStageScenery::FENCE_LINE, rail, along}}, {{0.0f, 1.0f, 0.0f}}));
    }
    // The fence meets itself round each corner.
    const float z0 = static_cast<float>(layout.tileZ(0)), z1 = static_cast<float>(layout.tileZ(layout.Options.TilesZ));
    for (float cx : {x0 - CStageScenery::FENCE_LINE, x1 + CStageScenery::FENCE_LINE})
        for (float cz : {z0 - CStageScenery::FENCE_LINE, z1 + CStageScenery::FENCE_LINE})
            EXPECT_TRUE(StageSceneryCovers(scenery, {{cx, rail, cz}}, {{0.0f, 1.0f, 0.0f}})) << cx << "," << cz;
    // No face of the ledge or the fence stands within the set-back: every scenery point there is ground.
    for (const content::SSceneryPart& part : scenery.parts())
        for (const StageSceneryVec3& p : part.Positions)
        {
            const float out = std::max(std::max(x0 - p[0], p[0] - x1), std::max(z0 - p[2], p[2] - z1));
            if (out > 0.5f && out < back - 0.5f)
                EXPECT_LT(p[1], ledge) << "a point of texture " << part.Texture << " at " << p[0] << "," << p[2];
        }
    // The tiles along the border lie below the ledge; inside, a mesa may rise above it, and the walls' top stays
    // above every tile.
    const int rows = layout.Options.TilesZ;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < n; ++i)
            for (int corner : layout.tile(i, j).Corner)
            {
                if (i == 0 || j == 0 || i == n - 1 || j == rows - 1)
                {
                    EXPECT_LT(corner, static_cast<int>(ledge));
                }
                EXPECT_LT(corner, layout.WallHeight);
            }
}

// Where two neighbouring tiles' tops part (a step, or two slopes crossing along their edge), the opening between
// them is closed by rock turned toward the side it opens to, and a hole's rim by rock turned toward the hole: seen
// from anywhere above the ground, no line of sight passes under a top into the empty space below the stage.
TEST(CStageScenery, EveryOpeningBetweenTopsIsClosedTowardTheSideItIsSeenFrom)
{
    std::vector<std::pair<std::string, content::SStageOptions>> stages = {
        {"stage 0", content::CDemoStage::getOptions()},
        {"stage 1", content::CDemoEnemyStages::getOptions(1)},
        {"stage 14", content::CDemoEnemyStages::getOptions(14)}};
    for (int stage : {content::CDemoRideStages::MULE_STAGE, content::CDemoRideStages::CART_STAGE,
                      content::CDemoRideStages::FLY_STAGE})
        stages.push_back({"ride stage " + std::to_string(stage), content::CDemoRideStages::getOptions(stage)});
    for (const content::CDemoLevelStages::SStage& stage : content::CDemoLevelStages::stages())
        stages.push_back({"level stage " + std::to_string(stage.Stage), content::CDemoLevelStages::field(stage)});

    int crossings = 0;
    for (const auto& stage : stages)
    {
        SCOPED_TRACE(stage.first);
        const content::CStageScenery scenery(content::CStageGenerator::makeLayout(stage.second), content::SStageTheme(),
                                             1, {0});
        const content::SStageLayout& layout = scenery.layout();
        const CStageSceneryFaces faces(scenery);
        const float size = static_cast<float>(layout.Options.TileSize);
        int unseen = 0;
        // Along the edge from (ax, az) with this tile's heights a0..a1 and the far side's b0..b1, (ox, oz) the way
        // to the far side.
        auto check = [&](float ax, float az, float a0, float a1, float b0, float b1, float ox, float oz)
        {
            crossings += (a0 - b0) * (a1 - b1) < 0.0f;
            for (float t : {0.05f, 0.2f, 0.35f, 0.5f, 0.65f, 0.8f, 0.95f})
            {
                const float a = a0 + (a1 - a0) * t, b = b0 + (b1 - b0) * t;
                if (std::fabs(a - b) < 4.0f)
                    continue;
                const float toward = a > b ? 1.0f : -1.0f;
                for (float k : {0.2f, 0.5f, 0.8f})
                {
                    const StageSceneryVec3 p{{ax + std::fabs(oz) * size * t, std::min(a, b) + std::fabs(a - b) * k,
                                              az + std::fabs(ox) * size * t}};
                    if (!faces.seen(p, {{toward * ox, 0.0f, toward * oz}}) && unseen++ < 5)
                        ADD_FAILURE() << "open at (" << p[0] << ", " << p[1] << ", " << p[2] << ") seen from "
                                      << (toward > 0 ? "beyond" : "before") << " the edge";
                }
            }
        };
        const float depth = 300.0f; // a hole's rock reaches at least this far down from its rim
        for (int j = 0; j < layout.Options.TilesZ; ++j)
            for (int i = 0; i < layout.Options.TilesX; ++i)
            {
                const content::SStageTile& tile = layout.tile(i, j);
                if (tile.Hole)
                    continue;
                const float x1 = static_cast<float>(layout.tileX(i + 1)), z1 = static_cast<float>(layout.tileZ(j + 1));
                const float x0 = x1 - size, z0 = z1 - size;
                if (i + 1 < layout.Options.TilesX)
                {
                    const content::SStageTile& e = layout.tile(i + 1, j);
                    check(x1, z0, tile.Corner[1], tile.Corner[2], e.Hole ? tile.Corner[1] - depth : e.Corner[0],
                          e.Hole ? tile.Corner[2] - depth : e.Corner[3], 1.0f, 0.0f);
                }
                if (j + 1 < layout.Options.TilesZ)
                {
                    const content::SStageTile& n = layout.tile(i, j + 1);
                    check(x0, z1, tile.Corner[3], tile.Corner[2], n.Hole ? tile.Corner[3] - depth : n.Corner[0],
                          n.Hole ? tile.Corner[2] - depth : n.Corner[1], 0.0f, 1.0f);
                }
                if (i > 0 && layout.tile(i - 1, j).Hole)
                    check(x0, z0, tile.Corner[0], tile.Corner[3], tile.Corner[0] - depth, tile.Corner[3] - depth, -1.0f,
                          0.0f);
                if (j > 0 && layout.tile(i, j - 1).Hole)
                    check(x0, z0, tile.Corner[0], tile.Corner[1], tile.Corner[0] - depth, tile.Corner[1] - depth, 0.0f,
                          -1.0f);
            }
        EXPECT_EQ(unseen, 0);
    }
    // The stages' slopes meet terraces with their tops crossing, the case that needs rock turned both ways.
    EXPECT_GT(crossings, 0);
}

TEST(CStageScenery, PropsHaveTheirCratesAndPillarsAndSegmentsAreStrips)
{
    const content::CStageScenery scenery = StageSceneryDemo();
    const content::SStageLayout& layout = scenery.layout();
    ASSERT_FALSE(layout.Props.empty());
    for (const content::SCollisionGeom& prop : layout.Props)
    {
        const int texture = prop.Type == 3 ? content::CStageScenery::ET_CRATE : content::CStageScenery::ET_PILLAR;
        const float top = static_cast<float>(prop.Centre.Y + prop.Size.Y);
        bool found = false;
        for (const content::SSceneryPart& part : scenery.parts())
            for (size_t v = 0; v < part.Positions.size() && !found; ++v)
                found = part.Texture == texture && std::fabs(part.Positions[v][1] - top) < 0.5f &&
                        std::fabs(part.Positions[v][0] - prop.Centre.X) <= 120.0f &&
                        std::fabs(part.Positions[v][2] - prop.Centre.Z) <= 120.0f;
        EXPECT_TRUE(found) << "prop at " << prop.Centre.X << "," << prop.Centre.Z;
    }
    // Three strips across x: every ground vertex of segment s lies in its third of the stage (the outer thirds with
    // the ground beyond the border walls before the ledge).
    ASSERT_EQ(scenery.segmentCount(), 3);
    const float third = layout.Options.TilesX * layout.Options.TileSize / 3.0f;
    const float back = content::CStageScenery::LEDGE_SETBACK;
    for (const content::SSceneryPart& part : scenery.parts())
    {
        if (part.Texture > content::CStageScenery::ET_WET)
            continue;
        for (const StageSceneryVec3& p : part.Positions)
        {
            if (p[1] >= content::CStageScenery::CLIFF_TOP)
                continue; // the cliff tops outside
            const float lo = layout.OriginX + part.Segment * third, hi = lo + third;
            const float before = part.Segment == 0 ? back : 0.0f, after = part.Segment == 2 ? back : 0.0f;
            EXPECT_TRUE(p[0] >= lo - before - 0.5f && p[0] <= hi + after + 0.5f) << part.Segment << " " << p[0];
        }
        for (const auto& uv : part.LightCoords)
            EXPECT_TRUE(uv[0] >= 0.0f && uv[0] <= 1.0f && uv[1] >= 0.0f && uv[1] <= 1.0f);
    }
}

TEST(CStageScenery, LightMapIsDarkInTheShadowOfTheCliffsAndLitInTheOpen)
{
    // A flat field: only the border cliffs throw shadows. The sun stands toward -x, -z, so the cliffs along the
    // low x and low z edges shade the ground beside them, and the middle is in the sun.
    content::SStageLayout layout;
    layout.Options.TilesX = layout.Options.TilesZ = 12;
    layout.Options.TileSize = 200;
    layout.OriginX = layout.OriginZ = -1200;
    layout.Tiles.resize(144);
    content::SStageTheme theme;
    const content::CStageScenery scenery(layout, theme, 1, {0});
    const uint32_t side = 96;
    const content::SPixelImage map = scenery.lightMap(0, side);
    ASSERT_TRUE(map.isValid());
    // The map spans the stage and the cliff tops: from -2400 to 2400 both ways.
    auto at = [&](float x, float z)
    {
        const uint32_t px = static_cast<uint32_t>((x + 2400.0f) / 4800.0f * side);
        const uint32_t py = static_cast<uint32_t>((z + 2400.0f) / 4800.0f * side);
        return map.at(px, py);
    };
    auto brightness = [](uint32_t c) { return ((c >> 16) & 0xFFu) + ((c >> 8) & 0xFFu) + (c & 0xFFu); };
    const uint32_t halfway = brightness(content::CStageTextures::mix(theme.Shade, theme.Sun, 0.5f));
    EXPECT_EQ(at(0.0f, 0.0f), theme.Sun);
    EXPECT_EQ(at(1000.0f, 300.0f), theme.Sun);
    EXPECT_LT(brightness(at(-1150.0f, 0.0f)), halfway);
    EXPECT_LT(brightness(at(0.0f, -1150.0f)), halfway);
}

TEST(CStageScenery, FilesHoldEveryTextureTheSceneNamesAndThreeLightMaps)
{
    const content::CStageScenery scenery = StageSceneryDemo();
    std::vector<std::string> names;
    for (const auto& file : scenery.files())
    {
        EXPECT_GT(file.second.size(), 18u) << file.first;
        names.push_back(file.first);
    }
    for (int t = 0; t < content::CStageScenery::ET_COUNT; ++t)
        EXPECT_NE(std::find(names.begin(), names.end(), content::CStageScenery::textureFile(t)), names.end());
    for (const char* name : {"sky.tga", "spark.tga", "lightmap.tga", "lightmap2.tga", "lightmap3.tga"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // The ground is a picture, not a flat colour.
    const content::SPixelImage grass = scenery.texture(content::CStageScenery::ET_GRASS);
    std::vector<uint32_t> colours(grass.Pixels);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100);
}

TEST(CStageScenery, IceAndWetGroundLookUnlikeTheGrassAndEachOther)
{
    // Slippery ground shows what it is: its tiles wear the ice or the wet ground's texture, pale blue ice and dark
    // mud with puddles, each far from the grass in colour.
    const content::CStageScenery scenery = StageSceneryDemo();
    const content::SStageLayout& layout = scenery.layout();
    using content::CStageScenery;
    auto mean = [&](int texture)
    {
        const content::SPixelImage image = scenery.texture(texture);
        double sum[3] = {0, 0, 0};
        for (uint32_t c : image.Pixels)
            for (int k = 0; k < 3; ++k)
                sum[k] += (c >> (16 - 8 * k)) & 0xFFu; // red, green, blue
        std::array<double, 3> m{};
        for (int k = 0; k < 3; ++k)
            m[k] = sum[k] / image.Pixels.size();
        return m;
    };
    auto apart = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
    };
    const std::array<double, 3> grass = mean(CStageScenery::ET_GRASS), ice = mean(CStageScenery::ET_ICE),
                                wet = mean(CStageScenery::ET_WET);
    EXPECT_GT(apart(grass, ice), 100.0);
    EXPECT_GT(apart(grass, wet), 60.0);
    EXPECT_GT(apart(ice, wet), 60.0);
    EXPECT_GT(ice[2], ice[0]) << "ice is blue";
    EXPECT_GT(ice[0] + ice[1] + ice[2], grass[0] + grass[1] + grass[2]) << "ice is paler than grass";
    // Each slippery tile's top is drawn with its kind's texture.
    int slippery = 0;
    const int size = layout.Options.TileSize;
    for (int j = 0; j < layout.Options.TilesZ; ++j)
        for (int i = 0; i < layout.Options.TilesX; ++i)
        {
            const content::SStageTile& tile = layout.tile(i, j);
            if (tile.Hole || (tile.Group != 1 && tile.Group != 4))
                continue;
            ++slippery;
            const int wanted = tile.Group == 1 ? CStageScenery::ET_ICE : CStageScenery::ET_WET;
            const float cx = layout.tileX(i) + 0.5f * size, cz = layout.tileZ(j) + 0.5f * size;
            bool drawn = false;
            for (const content::SSceneryPart& part : scenery.parts())
                for (size_t q = 0; q + 3 < part.Positions.size() && !drawn; q += 4)
                    drawn = part.Texture == wanted && part.Normals[q][1] > 0.9f &&
                            std::fabs(part.Positions[q][0] - cx) <= 0.5f * size &&
                            std::fabs(part.Positions[q][2] - cz) <= 0.5f * size;
            EXPECT_TRUE(drawn) << "tile " << i << "," << j;
        }
    EXPECT_GT(slippery, 0);
}
