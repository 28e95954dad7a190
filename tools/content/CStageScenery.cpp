// Stage scenery: the visible shapes over a stage's collision description, their light maps and the sky box.
#include "tools/content/CStageScenery.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoParticles.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/Vec3Math.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

using Vec3 = std::array<float, 3>;

constexpr float kHoleDepth = -900.0f;
constexpr float kCliffFoot = -1500.0f;
//! Ground textures repeat every two tiles' worth of units, rock every 400 units.
constexpr float kTexelSpan = 400.0f;
//! Spacing of the height grid the light maps are baked from.
constexpr float kGridStep = 25.0f;

Vec3 sub(const Vec3& a, const Vec3& b)
{
    return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}};
}

Vec3 normalisedOrUp(const Vec3& v)
{
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return l > 0.0f ? Vec3{{v[0] / l, v[1] / l, v[2] / l}} : Vec3{{0.0f, 1.0f, 0.0f}};
}

//! The way a quad (drawn as triangles 0-1-2 and 0-2-3) faces, unscaled: both triangles count, since a quad with two
//! corners in one place (a face narrowing to a point) has one of them flat.
Vec3 quadFacing(const std::array<Vec3, 4>& c)
{
    const Vec3 a = cross(sub(c[1], c[0]), sub(c[2], c[0])), b = cross(sub(c[2], c[0]), sub(c[3], c[0]));
    return {{a[0] + b[0], a[1] + b[1], a[2] + b[2]}};
}

//! Toward the sun: low in the south-west, so that steps and props throw shadows the camera sees.
const Vec3 kSun = normalisedOrUp({{-0.55f, 0.7f, -0.45f}});

std::vector<uint8_t> tgaBytes(const SPixelImage& image, uint8_t depth)
{
    STgaOptions options;
    options.Depth = depth;
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, options, bytes);
    return bytes;
}

} // namespace

const char* CStageScenery::textureFile(int texture)
{
    static const char* const files[ET_COUNT] = {"grass.tga", "ice.tga",   "wet.tga",
                                                "rock.tga",  "crate.tga", "pillar.tga"};
    return texture >= 0 && texture < ET_COUNT ? files[texture] : "";
}

CStageScenery::CStageScenery(const SStageLayout& layout, const SStageTheme& theme, int segments,
                             std::vector<int> lightMapOf)
    : m_layout(layout), m_theme(theme), m_segments(std::max(1, std::min(segments, layout.Options.TilesX))),
      m_lightMapOf(std::move(lightMapOf))
{
    m_lightMapOf.resize(static_cast<size_t>(m_segments), 0);
    addTiles();
    addProps();
}

int CStageScenery::segmentOfColumn(int i) const
{
    const int columns = m_layout.Options.TilesX;
    return std::min(m_segments - 1, std::max(0, i * m_segments / columns));
}

std::pair<float, float> CStageScenery::lightMapRange(int map) const
{
    const SStageOptions& o = m_layout.Options;
    int first = o.TilesX, last = -1;
    for (int i = 0; i < o.TilesX; ++i)
        if (m_lightMapOf[static_cast<size_t>(segmentOfColumn(i))] == map)
        {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    if (last < 0)
    {
        first = 0;
        last = o.TilesX - 1;
    }
    // The cliff tops beyond the border belong to the map of the columns beside them.
    float x0 = static_cast<float>(m_layout.tileX(first)), x1 = static_cast<float>(m_layout.tileX(last + 1));
    if (first == 0)
        x0 -= CLIFF_REACH;
    if (last == o.TilesX - 1)
        x1 += CLIFF_REACH;
    return {x0, x1};
}

SSceneryPart& CStageScenery::part(int texture, int segment)
{
    for (SSceneryPart& p : m_parts)
        if (p.Texture == texture && p.Segment == segment && p.Positions.size() + 4 <= 65535)
            return p;
    m_parts.emplace_back();
    m_parts.back().Texture = texture;
    m_parts.back().Segment = segment;
    return m_parts.back();
}

void CStageScenery::addQuad(int texture, int segment, const std::array<Vec3, 4>& corners,
                            const std::array<std::array<float, 2>, 4>& uvs)
{
    SSceneryPart& p = part(texture, segment);
    const Vec3 normal = normalisedOrUp(quadFacing(corners));
    const std::pair<float, float> range = lightMapRange(m_lightMapOf[static_cast<size_t>(segment)]);
    const float z0 = static_cast<float>(m_layout.tileZ(0)) - CLIFF_REACH;
    const float z1 = static_cast<float>(m_layout.tileZ(m_layout.Options.TilesZ)) + CLIFF_REACH;
    const uint16_t first = static_cast<uint16_t>(p.Positions.size());
    for (int c = 0; c < 4; ++c)
    {
        p.Positions.push_back(corners[c]);
        p.Normals.push_back(normal);
        p.TexCoords.push_back(uvs[c]);
        // Upright faces take the light of the ground just in front of them.
        const float x = corners[c][0] + 40.0f * normal[0], z = corners[c][2] + 40.0f * normal[2];
        const float u = (x - range.first) / (range.second - range.first);
        const float v = (z - z0) / (z1 - z0);
        p.LightCoords.push_back({{std::min(1.0f, std::max(0.0f, u)), std::min(1.0f, std::max(0.0f, v))}});
    }
    for (int k : {0, 1, 2, 0, 2, 3})
        p.Indices.push_back(static_cast<uint16_t>(first + k));
}

void CStageScenery::addTiles()
{
    const SStageOptions& o = m_layout.Options;
    const float size = static_cast<float>(o.TileSize);
    // A vertical face over the edge from a to b (x, z) between heights lo and hi, its normal toward side.
    auto face = [this](int texture, int segment, float ax, float az, float bx, float bz, float loA, float hiA,
                       float loB, float hiB, const Vec3& side)
    {
        std::array<Vec3, 4> c = {{{{ax, hiA, az}}, {{bx, hiB, bz}}, {{bx, loB, bz}}, {{ax, loA, az}}}};
        const float along = std::fabs(bx - ax) + std::fabs(bz - az);
        std::array<std::array<float, 2>, 4> uv = {{{{0.0f, -hiA / kTexelSpan}},
                                                   {{along / kTexelSpan, -hiB / kTexelSpan}},
                                                   {{along / kTexelSpan, -loB / kTexelSpan}},
                                                   {{0.0f, -loA / kTexelSpan}}}};
        const Vec3 n = quadFacing(c);
        if (n[0] * side[0] + n[1] * side[1] + n[2] * side[2] < 0.0f)
        {
            std::swap(c[1], c[3]);
            std::swap(uv[1], uv[3]);
        }
        addQuad(texture, segment, c, uv);
    };
    // Where the tops of tile (i, j) and of its east (east) or north neighbour cross along their shared edge: the
    // point both tops and the rock between them take as a corner, so that they meet without a crack. Worked out from
    // the west or south tile alone, so that all three have it to the last bit.
    auto crossing = [this, size](int i, int j, bool east, Vec3& at)
    {
        const int ni = east ? i + 1 : i, nj = east ? j : j + 1;
        if (i < 0 || j < 0 || ni >= m_layout.Options.TilesX || nj >= m_layout.Options.TilesZ)
            return false;
        const SStageTile& a = m_layout.tile(i, j);
        const SStageTile& b = m_layout.tile(ni, nj);
        if (a.Hole || b.Hole)
            return false;
        const float a0 = static_cast<float>(a.Corner[east ? 1 : 3]), a1 = static_cast<float>(a.Corner[2]);
        const float b0 = static_cast<float>(b.Corner[0]), b1 = static_cast<float>(b.Corner[east ? 3 : 1]);
        const float d0 = a0 - b0, d1 = a1 - b1;
        if (d0 * d1 >= 0.0f)
            return false;
        const float t = d0 / (d0 - d1);
        const float x = static_cast<float>(m_layout.tileX(i)), z = static_cast<float>(m_layout.tileZ(j));
        at = {{east ? x + size : x + size * t, a0 + (a1 - a0) * t, east ? z + size * t : z + size}};
        return true;
    };
    // The rock between a tile's edge from a to b (heights a0, a1) and its neighbour's beyond it (b0, b1), toward
    // (ox, oz): at each end the face looks toward the lower top. Where the tops cross along the edge (at m), it is
    // two triangles meeting there, each turned toward its own lower side.
    auto step = [&face](int segment, float ax, float az, float bx, float bz, float a0, float a1, float b0, float b1,
                        float ox, float oz, const Vec3* m)
    {
        if (!m)
        {
            const float out = a0 + a1 > b0 + b1 ? 1.0f : -1.0f;
            face(ET_ROCK, segment, ax, az, bx, bz, std::min(a0, b0), std::max(a0, b0), std::min(a1, b1),
                 std::max(a1, b1), {{out * ox, 0.0f, out * oz}});
            return;
        }
        const float out0 = a0 > b0 ? 1.0f : -1.0f;
        const Vec3& c = *m;
        face(ET_ROCK, segment, ax, az, c[0], c[2], std::min(a0, b0), std::max(a0, b0), c[1], c[1],
             {{out0 * ox, 0.0f, out0 * oz}});
        face(ET_ROCK, segment, c[0], c[2], bx, bz, c[1], c[1], std::min(a1, b1), std::max(a1, b1),
             {{-out0 * ox, 0.0f, -out0 * oz}});
    };
    // A tile's top as triangles, the crossings on its edges among their corners: triangle p0-p1-p2 with the points
    // on its edges p0-p1 and p1-p2 (null: none), wound as the three are.
    auto topTriangle = [this](int texture, int segment, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3* m01,
                              const Vec3* m12)
    {
        auto add = [&](const Vec3& a, const Vec3& b, const Vec3& c)
        {
            auto uv = [](const Vec3& v) { return std::array<float, 2>{{v[0] / kTexelSpan, v[2] / kTexelSpan}}; };
            addQuad(texture, segment, {{a, b, c, c}}, {{uv(a), uv(b), uv(c), uv(c)}});
        };
        if (m01 && m12)
        {
            add(p0, *m01, p2);
            add(*m01, p1, *m12);
            add(*m01, *m12, p2);
        }
        else if (m01)
        {
            add(p0, *m01, p2);
            add(*m01, p1, p2);
        }
        else if (m12)
        {
            add(p0, p1, *m12);
            add(p0, *m12, p2);
        }
        else
            add(p0, p1, p2);
    };
    auto top = [this](int texture, int segment, float x0, float z0, float x1, float z1, const float h[4])
    {
        // Counter-clockwise seen from above: (x0, z1), (x1, z1), (x1, z0), (x0, z0).
        const std::array<Vec3, 4> c = {{{{x0, h[3], z1}}, {{x1, h[2], z1}}, {{x1, h[1], z0}}, {{x0, h[0], z0}}}};
        const std::array<std::array<float, 2>, 4> uv = {{{{x0 / kTexelSpan, z1 / kTexelSpan}},
                                                         {{x1 / kTexelSpan, z1 / kTexelSpan}},
                                                         {{x1 / kTexelSpan, z0 / kTexelSpan}},
                                                         {{x0 / kTexelSpan, z0 / kTexelSpan}}}};
        addQuad(texture, segment, c, uv);
    };

    for (int j = 0; j < o.TilesZ; ++j)
        for (int i = 0; i < o.TilesX; ++i)
        {
            const SStageTile& tile = m_layout.tile(i, j);
            const int s = segmentOfColumn(i);
            const float x0 = static_cast<float>(m_layout.tileX(i)), x1 = x0 + size;
            const float z0 = static_cast<float>(m_layout.tileZ(j)), z1 = z0 + size;
            const float h[4] = {static_cast<float>(tile.Corner[0]), static_cast<float>(tile.Corner[1]),
                                static_cast<float>(tile.Corner[2]), static_cast<float>(tile.Corner[3])};
            // Ice and wet ground show what they are; pit floors are bare rock.
            const int ground = tile.Group == 1 ? ET_ICE : tile.Group == 4 ? ET_WET : ET_GRASS;
            if (!tile.Hole)
            {
                const bool pit = std::max(std::max(h[0], h[1]), std::max(h[2], h[3])) < -300.0f;
                const int texture = pit ? ET_ROCK : ground;
                Vec3 north, east, south, west;
                const bool hasNorth = crossing(i, j, false, north), hasEast = crossing(i, j, true, east);
                const bool hasSouth = crossing(i, j - 1, false, south), hasWest = crossing(i - 1, j, true, west);
                if (!hasNorth && !hasEast && !hasSouth && !hasWest)
                    top(texture, s, x0, z0, x1, z1, h);
                else
                {
                    // The quad's two triangles, north-west, north-east, south-east and south-east, south-west,
                    // north-west, each with the crossings on its outer edges.
                    const Vec3 nw{{x0, h[3], z1}}, ne{{x1, h[2], z1}}, se{{x1, h[1], z0}}, sw{{x0, h[0], z0}};
                    topTriangle(texture, s, nw, ne, se, hasNorth ? &north : nullptr, hasEast ? &east : nullptr);
                    topTriangle(texture, s, se, sw, nw, hasSouth ? &south : nullptr, hasWest ? &west : nullptr);
                }

                // Steps toward the east and north neighbours, facing the lower side.
                if (i + 1 < o.TilesX && !m_layout.tile(i + 1, j).Hole)
                {
                    const SStageTile& e = m_layout.tile(i + 1, j);
                    const float a0 = h[1], a1 = h[2], b0 = static_cast<float>(e.Corner[0]),
                                b1 = static_cast<float>(e.Corner[3]);
                    if (a0 != b0 || a1 != b1)
                        step(s, x1, z0, x1, z1, a0, a1, b0, b1, 1.0f, 0.0f, hasEast ? &east : nullptr);
                }
                if (j + 1 < o.TilesZ && !m_layout.tile(i, j + 1).Hole)
                {
                    const SStageTile& n = m_layout.tile(i, j + 1);
                    const float a0 = h[3], a1 = h[2], b0 = static_cast<float>(n.Corner[0]),
                                b1 = static_cast<float>(n.Corner[1]);
                    if (a0 != b0 || a1 != b1)
                        step(s, x0, z1, x1, z1, a0, a1, b0, b1, 0.0f, 1.0f, hasNorth ? &north : nullptr);
                }
                // Rock walls down into the holes beside the tile.
                if (i > 0 && m_layout.tile(i - 1, j).Hole)
                    face(ET_ROCK, s, x0, z0, x0, z1, kHoleDepth, h[0], kHoleDepth, h[3], {{-1.0f, 0.0f, 0.0f}});
                if (i + 1 < o.TilesX && m_layout.tile(i + 1, j).Hole)
                    face(ET_ROCK, s, x1, z0, x1, z1, kHoleDepth, h[1], kHoleDepth, h[2], {{1.0f, 0.0f, 0.0f}});
                if (j > 0 && m_layout.tile(i, j - 1).Hole)
                    face(ET_ROCK, s, x0, z0, x1, z0, kHoleDepth, h[0], kHoleDepth, h[1], {{0.0f, 0.0f, -1.0f}});
                if (j + 1 < o.TilesZ && m_layout.tile(i, j + 1).Hole)
                    face(ET_ROCK, s, x0, z1, x1, z1, kHoleDepth, h[3], kHoleDepth, h[2], {{0.0f, 0.0f, 1.0f}});
            }

            // Beyond the border walls the ground runs on for LEDGE_SETBACK, then a rock ledge rises with a fence
            // along its edge: a hero at a wall stands clear of the rock and the rails. Rock up to the ledge, bare
            // rock on top reaching outward, rock down again on the far side; low enough that a camera outside the
            // stage still sees over it.
            const float t = CLIFF_TOP, r = CLIFF_REACH, g = LEDGE_SETBACK;
            const float flat[4] = {t, t, t, t};
            auto cliff = [&](float ax, float az, float bx, float bz, float ha, float hb, float ox, float oz)
            {
                // The ground strip: level outward, at the edge's heights.
                const float sx0 = std::min(ax, ax + ox * g), sx1 = std::max(bx, bx + ox * g);
                const float sz0 = std::min(az, az + oz * g), sz1 = std::max(bz, bz + oz * g);
                // top() takes the heights at (x0, z0), (x1, z0), (x1, z1), (x0, z1).
                const float hs[4] = {ha, ox != 0.0f ? ha : hb, hb, ox != 0.0f ? hb : ha};
                top(ground, s, sx0, sz0, sx1, sz1, hs);
                const float fx = ax + ox * g, fz = az + oz * g, gx = bx + ox * g, gz = bz + oz * g;
                face(ET_ROCK, s, fx, fz, gx, gz, kHoleDepth, t, kHoleDepth, t, {{-ox, 0.0f, -oz}});
                top(ET_ROCK, s, std::min(fx, ax + ox * r), std::min(fz, az + oz * r), std::max(gx, bx + ox * r),
                    std::max(gz, bz + oz * r), flat);
                face(ET_ROCK, s, ax + ox * r, az + oz * r, bx + ox * r, bz + oz * r, kCliffFoot, t, kCliffFoot, t,
                     {{ox, 0.0f, oz}});
                // A post at the edge's start and two rails along it, a little back from the ledge's edge.
                addFence(s, fx + ox * FENCE_BACK, fz + oz * FENCE_BACK, gx + ox * FENCE_BACK, gz + oz * FENCE_BACK);
            };
            if (i == 0)
                cliff(x0, z0, x0, z1, h[0], h[3], -1.0f, 0.0f);
            if (i == o.TilesX - 1)
                cliff(x1, z0, x1, z1, h[1], h[2], 1.0f, 0.0f);
            if (j == 0)
                cliff(x0, z0, x1, z0, h[0], h[1], 0.0f, -1.0f);
            if (j == o.TilesZ - 1)
                cliff(x0, z1, x1, z1, h[3], h[2], 0.0f, 1.0f);
            // Steps of the ground strip between this border tile and the next along the border.
            auto stripStep = [&](float ax, float az, float bx, float bz, float mine, float theirs, const Vec3& side)
            {
                if (mine != theirs)
                    face(ET_ROCK, s, ax, az, bx, bz, std::min(mine, theirs), std::max(mine, theirs),
                         std::min(mine, theirs), std::max(mine, theirs), side);
            };
            if (j + 1 < o.TilesZ && (i == 0 || i == o.TilesX - 1))
            {
                const SStageTile& n = m_layout.tile(i, j + 1);
                const bool west = i == 0;
                const float mine = west ? h[3] : h[2];
                const float theirs = static_cast<float>(west ? n.Corner[0] : n.Corner[1]);
                const float ex = west ? x0 - g : x1;
                stripStep(ex, z1, ex + g, z1, mine, theirs, {{0.0f, 0.0f, mine > theirs ? 1.0f : -1.0f}});
            }
            if (i + 1 < o.TilesX && (j == 0 || j == o.TilesZ - 1))
            {
                const SStageTile& e = m_layout.tile(i + 1, j);
                const bool south = j == 0;
                const float mine = south ? h[1] : h[2];
                const float theirs = static_cast<float>(south ? e.Corner[0] : e.Corner[3]);
                const float ez = south ? z0 - g : z1;
                stripStep(x1, ez, x1, ez + g, mine, theirs, {{mine > theirs ? 1.0f : -1.0f, 0.0f, 0.0f}});
            }
            // The corners: the ground strip's square, the ledge round it and the fence's corner.
            if ((i == 0 || i == o.TilesX - 1) && (j == 0 || j == o.TilesZ - 1))
            {
                const float sx = i == 0 ? -1.0f : 1.0f, sz = j == 0 ? -1.0f : 1.0f;
                const float ex = i == 0 ? x0 : x1, ez = j == 0 ? z0 : z1;
                const float hc = h[i == 0 ? (j == 0 ? 0 : 3) : (j == 0 ? 1 : 2)];
                const float square[4] = {hc, hc, hc, hc};
                top(ground, s, std::min(ex, ex + sx * g), std::min(ez, ez + sz * g), std::max(ex, ex + sx * g),
                    std::max(ez, ez + sz * g), square);
                // The ledge: the square's far side (r - g deep along z) and its outer side (beyond g along x).
                top(ET_ROCK, s, std::min(ex, ex + sx * r), std::min(ez + sz * g, ez + sz * r),
                    std::max(ex, ex + sx * r), std::max(ez + sz * g, ez + sz * r), flat);
                top(ET_ROCK, s, std::min(ex + sx * g, ex + sx * r), std::min(ez, ez + sz * g),
                    std::max(ex + sx * g, ex + sx * r), std::max(ez, ez + sz * g), flat);
                face(ET_ROCK, s, ex + sx * g, ez, ex + sx * g, ez + sz * g, kHoleDepth, t, kHoleDepth, t,
                     {{-sx, 0.0f, 0.0f}});
                face(ET_ROCK, s, ex, ez + sz * g, ex + sx * g, ez + sz * g, kHoleDepth, t, kHoleDepth, t,
                     {{0.0f, 0.0f, -sz}});
                const float ox = ex + sx * r, oz = ez + sz * r;
                face(ET_ROCK, s, ox, ez, ox, oz, kCliffFoot, t, kCliffFoot, t, {{sx, 0.0f, 0.0f}});
                face(ET_ROCK, s, ex, oz, ox, oz, kCliffFoot, t, kCliffFoot, t, {{0.0f, 0.0f, sz}});
                const float fence = g + FENCE_BACK;
                addFence(s, ex + sx * fence, ez, ex + sx * fence, ez + sz * fence);
                addFence(s, ex, ez + sz * fence, ex + sx * fence, ez + sz * fence);
            }
        }
}

void CStageScenery::addFence(int segment, float ax, float az, float bx, float bz)
{
    const float t = CLIFF_TOP;
    addBox(ET_CRATE, segment, {{ax - 12.0f, t, az - 12.0f}}, {{ax + 12.0f, t + FENCE_HEIGHT, az + 12.0f}});
    for (float y : {t + 0.4f * FENCE_HEIGHT, t + 0.8f * FENCE_HEIGHT})
        addBox(ET_CRATE, segment, {{std::min(ax, bx) - 6.0f, y - 10.0f, std::min(az, bz) - 6.0f}},
               {{std::max(ax, bx) + 6.0f, y + 10.0f, std::max(az, bz) + 6.0f}});
}

void CStageScenery::addBox(int texture, int segment, const std::array<float, 3>& lo, const std::array<float, 3>& hi)
{
    const std::array<std::array<float, 2>, 4> uv = {{{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}}};
    // The top, then the four sides, each turned outward.
    addQuad(texture, segment,
            {{{{lo[0], hi[1], hi[2]}}, {{hi[0], hi[1], hi[2]}}, {{hi[0], hi[1], lo[2]}}, {{lo[0], hi[1], lo[2]}}}}, uv);
    const float xs[4] = {lo[0], hi[0], hi[0], lo[0]}, zs[4] = {lo[2], lo[2], hi[2], hi[2]};
    const float cx = 0.5f * (lo[0] + hi[0]), cz = 0.5f * (lo[2] + hi[2]);
    for (int k = 0; k < 4; ++k)
    {
        const int m = (k + 1) % 4;
        std::array<Vec3, 4> q = {
            {{{xs[k], hi[1], zs[k]}}, {{xs[m], hi[1], zs[m]}}, {{xs[m], lo[1], zs[m]}}, {{xs[k], lo[1], zs[k]}}}};
        const Vec3 n = cross(sub(q[1], q[0]), sub(q[2], q[0]));
        if (n[0] * (0.5f * (xs[k] + xs[m]) - cx) + n[2] * (0.5f * (zs[k] + zs[m]) - cz) < 0.0f)
            std::swap(q[1], q[3]);
        addQuad(texture, segment, q, uv);
    }
}

void CStageScenery::addProps()
{
    const float kPi = 3.14159265f;
    for (const SCollisionGeom& g : m_layout.Props)
    {
        const float cx = static_cast<float>(g.Centre.X), cy = static_cast<float>(g.Centre.Y),
                    cz = static_cast<float>(g.Centre.Z);
        const int column = (g.Centre.X - m_layout.OriginX) / std::max(1, m_layout.Options.TileSize);
        const int s = segmentOfColumn(column);
        const float hy = static_cast<float>(g.Size.Y);
        if (g.Type == 3)
        {
            // A crate as the collision box lies: quarter turns keep it square to the axes, other angles turn it
            // by the angle and a quarter.
            float sx = static_cast<float>(g.Size.X), sz = static_cast<float>(g.Size.Z), turn = 0.0f;
            if (g.Angle % 180 == 90)
                std::swap(sx, sz);
            else if (g.Angle % 90 != 0)
                turn = (static_cast<float>(g.Angle) + 90.0f) * kPi / 180.0f;
            const float c = std::cos(turn), sn = std::sin(turn);
            auto at = [&](float lx, float ly, float lz) {
                return Vec3{{cx + lx * c - lz * sn, cy + ly, cz + lz * c + lx * sn}};
            };
            const std::array<std::array<float, 2>, 4> uv = {{{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}}};
            // Top, then the four sides, each counter-clockwise seen from outside.
            addQuad(ET_CRATE, s, {{at(-sx, hy, sz), at(sx, hy, sz), at(sx, hy, -sz), at(-sx, hy, -sz)}}, uv);
            const float lx[4] = {-sx, sx, sx, -sx}, lz[4] = {-sz, -sz, sz, sz};
            for (int k = 0; k < 4; ++k)
            {
                const int m = (k + 1) % 4;
                std::array<Vec3, 4> q = {
                    {at(lx[k], hy, lz[k]), at(lx[m], hy, lz[m]), at(lx[m], -hy, lz[m]), at(lx[k], -hy, lz[k])}};
                const Vec3 out = sub(at((lx[k] + lx[m]) * 0.5f, 0, (lz[k] + lz[m]) * 0.5f), at(0, 0, 0));
                const Vec3 n = cross(sub(q[1], q[0]), sub(q[2], q[0]));
                if (n[0] * out[0] + n[2] * out[2] < 0.0f)
                    std::swap(q[1], q[3]);
                addQuad(ET_CRATE, s, q, uv);
            }
        }
        else if (g.Type == 4)
        {
            // A stone pillar of twelve sides with a flat top.
            const float radius = static_cast<float>(g.Size.X);
            const int sides = 12;
            for (int k = 0; k < sides; ++k)
            {
                const float a0 = 2.0f * kPi * k / sides, a1 = 2.0f * kPi * (k + 1) / sides;
                const Vec3 p0{{cx + radius * std::cos(a0), cy + hy, cz + radius * std::sin(a0)}};
                const Vec3 p1{{cx + radius * std::cos(a1), cy + hy, cz + radius * std::sin(a1)}};
                std::array<Vec3, 4> q = {{p0, p1, {{p1[0], cy - hy, p1[2]}}, {{p0[0], cy - hy, p0[2]}}}};
                std::array<std::array<float, 2>, 4> uv = {{{{k / 3.0f, 0.0f}},
                                                           {{(k + 1) / 3.0f, 0.0f}},
                                                           {{(k + 1) / 3.0f, 2.0f * hy / 64.0f}},
                                                           {{k / 3.0f, 2.0f * hy / 64.0f}}}};
                const Vec3 n = cross(sub(q[1], q[0]), sub(q[2], q[0]));
                if (n[0] * (p0[0] - cx) + n[2] * (p0[2] - cz) < 0.0f)
                {
                    std::swap(q[1], q[3]);
                    std::swap(uv[1], uv[3]);
                }
                addQuad(ET_PILLAR, s, q, uv);
                // The top: a fan of quads folded to triangles at the centre.
                const Vec3 centre{{cx, cy + hy, cz}};
                addQuad(ET_PILLAR, s, {{centre, p1, p0, centre}},
                        {{{{0.5f, 0.5f}},
                          {{0.5f + 0.5f * std::cos(a1), 0.5f + 0.5f * std::sin(a1)}},
                          {{0.5f + 0.5f * std::cos(a0), 0.5f + 0.5f * std::sin(a0)}},
                          {{0.5f, 0.5f}}}});
            }
        }
    }
}

float CStageScenery::groundAt(float x, float z) const
{
    const SStageOptions& o = m_layout.Options;
    const float size = static_cast<float>(o.TileSize);
    const float fx = (x - static_cast<float>(m_layout.OriginX)) / size;
    const float fz = (z - static_cast<float>(m_layout.OriginZ)) / size;
    if (fx < 0.0f || fz < 0.0f || fx >= static_cast<float>(o.TilesX) || fz >= static_cast<float>(o.TilesZ))
    {
        const float outX = std::max(-fx, fx - static_cast<float>(o.TilesX)) * size;
        const float outZ = std::max(-fz, fz - static_cast<float>(o.TilesZ)) * size;
        const float out = std::max(outX, outZ);
        // The ground strip before the ledge lies at the border tile's height beside it.
        if (out <= LEDGE_SETBACK)
        {
            const float inX =
                static_cast<float>(m_layout.OriginX) + std::min(std::max(fx, 0.0f), o.TilesX - 0.001f) * size;
            const float inZ =
                static_cast<float>(m_layout.OriginZ) + std::min(std::max(fz, 0.0f), o.TilesZ - 0.001f) * size;
            return groundAt(inX, inZ);
        }
        return out <= CLIFF_REACH ? CLIFF_TOP : kCliffFoot;
    }
    const int i = static_cast<int>(fx), j = static_cast<int>(fz);
    const SStageTile& tile = m_layout.tile(i, j);
    if (tile.Hole)
        return kHoleDepth;
    const float u = fx - static_cast<float>(i), v = fz - static_cast<float>(j);
    const float south = tile.Corner[0] + (tile.Corner[1] - tile.Corner[0]) * u;
    const float north = tile.Corner[3] + (tile.Corner[2] - tile.Corner[3]) * u;
    return south + (north - south) * v;
}

float CStageScenery::heightAt(float x, float z) const
{
    float h = groundAt(x, z);
    for (const SCollisionGeom& g : m_layout.Props)
    {
        const float dx = x - static_cast<float>(g.Centre.X), dz = z - static_cast<float>(g.Centre.Z);
        // Boxes count by the circle round their footprint: the bake's shadows need no more.
        const float reach =
            g.Type == 4 ? static_cast<float>(g.Size.X) : 0.85f * static_cast<float>(std::max(g.Size.X, g.Size.Z));
        if (dx * dx + dz * dz <= reach * reach)
            h = std::max(h, static_cast<float>(g.Centre.Y + g.Size.Y));
    }
    return h;
}

SPixelImage CStageScenery::lightMap(int map, uint32_t side) const
{
    const std::pair<float, float> range = lightMapRange(map);
    const float z0 = static_cast<float>(m_layout.tileZ(0)) - CLIFF_REACH;
    const float z1 = static_cast<float>(m_layout.tileZ(m_layout.Options.TilesZ)) + CLIFF_REACH;

    // Heights on a grid first: the shadow marches read it many times.
    const float gx0 = static_cast<float>(m_layout.tileX(0)) - CLIFF_REACH - 200.0f;
    const float gx1 = static_cast<float>(m_layout.tileX(m_layout.Options.TilesX)) + CLIFF_REACH + 200.0f;
    const int gw = static_cast<int>((gx1 - gx0) / kGridStep) + 1;
    const int gd = static_cast<int>((z1 - z0 + 400.0f) / kGridStep) + 1;
    const float gz0 = z0 - 200.0f;
    std::vector<float> grid(static_cast<size_t>(gw) * gd);
    for (int b = 0; b < gd; ++b)
        for (int a = 0; a < gw; ++a)
            grid[static_cast<size_t>(b) * gw + a] = heightAt(gx0 + a * kGridStep, gz0 + b * kGridStep);
    auto height = [&](float x, float z)
    {
        const int a = static_cast<int>((x - gx0) / kGridStep + 0.5f),
                  b = static_cast<int>((z - gz0) / kGridStep + 0.5f);
        if (a < 0 || b < 0 || a >= gw || b >= gd)
            return kCliffFoot;
        return grid[static_cast<size_t>(b) * gw + a];
    };

    SPixelImage image(side, side);
    for (uint32_t py = 0; py < side; ++py)
        for (uint32_t px = 0; px < side; ++px)
        {
            const float x = range.first + (range.second - range.first) * (px + 0.5f) / side;
            const float z = z0 + (z1 - z0) * (py + 0.5f) / side;
            const float h = height(x, z);
            // Slopes turned to the sun are brighter; flat ground takes the full sun.
            const float hx = height(x + kGridStep, z) - height(x - kGridStep, z);
            const float hz = height(x, z + kGridStep) - height(x, z - kGridStep);
            const Vec3 n = normalisedOrUp({{-hx, 2.0f * kGridStep, -hz}});
            float lit = std::max(0.0f, (n[0] * kSun[0] + n[1] * kSun[1] + n[2] * kSun[2]) / kSun[1]);
            for (float t = 30.0f; t < 2400.0f && lit > 0.0f; t += 30.0f)
                if (height(x + kSun[0] * t, z + kSun[2] * t) > h + 5.0f + kSun[1] * t)
                    lit = 0.0f;
            // Corners at the feet of higher ground get less of the sky.
            int higher = 0;
            for (int k = 0; k < 8; ++k)
            {
                const float a = 2.0f * 3.14159265f * k / 8.0f;
                higher += height(x + 60.0f * std::cos(a), z + 60.0f * std::sin(a)) > h + 40.0f ? 1 : 0;
            }
            const uint32_t c = CStageTextures::mix(m_theme.Shade, m_theme.Sun, std::min(1.0f, lit));
            // The texture's row 0 is the map's v 0: rows run from the first z onward.
            image.at(px, py) = CStageTextures::scale(c, 1.0f - 0.05f * higher);
        }
    return image;
}

std::vector<uint8_t> CStageScenery::buildScene(const std::string& name, float sparkX, float sparkZ) const
{
    CBdaeWriter writer;
    // One textured, lit material a texture. Every face is wound toward the side it is seen from, since the stage's
    // preparation turns back-face culling on.
    for (int t = 0; t < ET_COUNT; ++t)
    {
        const std::string id = std::string(textureFile(t)).substr(0, std::string(textureFile(t)).find('.'));
        writer.Images.push_back({id + "-image", textureFile(t), 0});
        CBdaeWriter::SEffect effect;
        effect.Id = id + "-effect";
        effect.Diffuse.IsTexture = true;
        effect.Diffuse.Textures.push_back({effect.addSampler(t), {{0, 0, 0, 1, 1}}});
        effect.DoubleSided = 1;
        writer.Effects.push_back(effect);
        CBdaeWriter::SMaterial material;
        material.Id = id + "-material";
        material.Effect = t;
        material.Image = t;
        material.BackfaceCulling = 0;
        writer.Materials.push_back(material);
    }
    std::vector<CBdaeWriter::SNode> nodes;
    for (int s = 0; s < m_segments; ++s)
    {
        CBdaeWriter::SNode segment;
        segment.Id = segment.Name = segment.Sid = "segment" + std::to_string(s);
        // The ground first: the game takes a segment's centre from its first mesh.
        int piece = 0;
        for (int t = 0; t < ET_COUNT; ++t)
            for (const SSceneryPart& p : m_parts)
            {
                if (p.Segment != s || p.Texture != t)
                    continue;
                CBdaeWriter::SGeometry g;
                g.Id = segment.Id + "-mesh" + std::to_string(piece);
                g.Positions = p.Positions;
                g.Normals = p.Normals;
                g.TexCoords = p.TexCoords;
                g.TexCoords1 = p.LightCoords;
                // Drawn unlit (as the stage draws its background) the vertex colours carry the texture as it is.
                g.Colors.assign(p.Positions.size(), {{255, 255, 255, 255}});
                CBdaeWriter::SGeometryBuffer buffer;
                buffer.Indices = p.Indices;
                g.Buffers.push_back(buffer);
                writer.Geometries.push_back(g);
                CBdaeWriter::SNode child;
                child.Id = child.Name = child.Sid = segment.Id + "-part" + std::to_string(piece++);
                CBdaeWriter::SInstance instance;
                instance.Kind = CBdaeWriter::EK_GEOMETRY;
                instance.Url = "#" + g.Id;
                instance.Bindings.push_back({"", "", t});
                child.Instances.push_back(instance);
                segment.Children.push_back(child);
            }
        nodes.push_back(segment);
    }
    auto plain = [](const std::string& id, float x, float y, float z)
    {
        CBdaeWriter::SNode node;
        node.Id = node.Name = node.Sid = id;
        node.Position = {{x, y, z}};
        return node;
    };
    nodes.push_back(plain("bgshadow", 0.0f, 1.0f, 0.0f));
    CBdaeWriter::SNode animations = plain("AnimMgr", 0.0f, 0.0f, 0.0f);
    animations.Children.push_back(plain("AnimMgr_flag", 0.0f, 300.0f, 0.0f));
    nodes.push_back(animations);
    CDemoParticles::addStageEmitter(writer, nodes, {{sparkX, groundAt(sparkX, sparkZ) + 20.0f, sparkZ}});
    writer.VisualScenes.push_back({name, name, nodes});
    return writer.build();
}

std::vector<uint8_t> CStageScenery::buildSkyBox(float halfSide)
{
    const float h = halfSide;
    CBdaeWriter writer;
    CBdaeWriter::SGeometry g;
    g.Id = "sky-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // White vertex colours and faces turned inward: drawn from inside alike with the lights on or off, culled or
    // not.
    auto quad = [&](std::array<Vec3, 4> c, std::array<std::array<float, 2>, 4> uv)
    {
        const uint16_t first = static_cast<uint16_t>(g.Positions.size());
        const Vec3 n = cross(sub(c[1], c[0]), sub(c[2], c[0]));
        const Vec3 middle{{(c[0][0] + c[2][0]) * 0.5f, (c[0][1] + c[2][1]) * 0.5f, (c[0][2] + c[2][2]) * 0.5f}};
        if (n[0] * middle[0] + n[1] * middle[1] + n[2] * middle[2] > 0.0f)
        {
            std::swap(c[1], c[3]);
            std::swap(uv[1], uv[3]);
        }
        for (int k = 0; k < 4; ++k)
        {
            g.Positions.push_back(c[k]);
            // No normal: the sun and its direction leave the sky alone, only the ambient light tints it.
            g.Normals.push_back({{0.0f, 0.0f, 0.0f}});
            g.TexCoords.push_back(uv[k]);
            g.Colors.push_back({{255, 255, 255, 255}});
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            buffer.Indices.push_back(static_cast<uint16_t>(first + k));
    };
    // The four sides run once round the picture's width; the top edge is the zenith row, the middle the horizon.
    const float xs[5] = {-h, h, h, -h, -h}, zs[5] = {-h, -h, h, h, -h};
    for (int k = 0; k < 4; ++k)
        quad({{{{xs[k], h, zs[k]}}, {{xs[k + 1], h, zs[k + 1]}}, {{xs[k + 1], -h, zs[k + 1]}}, {{xs[k], -h, zs[k]}}}},
             {{{{k / 4.0f, 0.004f}}, {{(k + 1) / 4.0f, 0.004f}}, {{(k + 1) / 4.0f, 0.996f}}, {{k / 4.0f, 0.996f}}}});
    quad({{{{-h, h, -h}}, {{-h, h, h}}, {{h, h, h}}, {{h, h, -h}}}},
         {{{{0.1f, 0.004f}}, {{0.4f, 0.004f}}, {{0.6f, 0.004f}}, {{0.9f, 0.004f}}}});
    quad({{{{-h, -h, -h}}, {{h, -h, -h}}, {{h, -h, h}}, {{-h, -h, h}}}},
         {{{{0.1f, 0.996f}}, {{0.4f, 0.996f}}, {{0.6f, 0.996f}}, {{0.9f, 0.996f}}}});
    g.Buffers.push_back(buffer);
    writer.Geometries.push_back(g);

    CDemoActors::texturedMaterial(writer, "sky", "sky.tga");
    writer.Effects.back().DoubleSided = 1;
    writer.Materials.back().BackfaceCulling = 0;

    CBdaeWriter::SNode node;
    node.Id = node.Name = node.Sid = "sky";
    CBdaeWriter::SInstance instance;
    instance.Kind = CBdaeWriter::EK_GEOMETRY;
    instance.Url = "#sky-mesh";
    instance.Bindings.push_back({"", "", 0});
    node.Instances.push_back(instance);
    writer.VisualScenes.push_back({"skybox", "SkyBox", {node}});
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CStageScenery::files() const
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (int t = 0; t < ET_COUNT; ++t)
        out.emplace_back(textureFile(t), tgaBytes(texture(t), 24));
    out.emplace_back("sky.tga", tgaBytes(CStageTextures::sky(m_theme), 24));
    out.emplace_back("spark.tga", tgaBytes(CStageTextures::spark(), 32));
    static const char* const maps[3] = {"lightmap.tga", "lightmap2.tga", "lightmap3.tga"};
    for (int m = 0; m < 3; ++m)
        out.emplace_back(maps[m], tgaBytes(lightMap(m, 128), 24));
    return out;
}

SPixelImage CStageScenery::texture(int texture) const
{
    switch (texture)
    {
    case ET_GRASS:
        return CStageTextures::grass(m_theme);
    case ET_ICE:
        return CStageTextures::ice(m_theme);
    case ET_WET:
        return CStageTextures::wet(m_theme);
    case ET_ROCK:
        return CStageTextures::rock(m_theme);
    case ET_CRATE:
        return CStageTextures::crate();
    case ET_PILLAR:
        return CStageTextures::pillar(m_theme);
    default:
        return SPixelImage(1, 1, 0xFFFF00FFu);
    }
}

} // namespace content
