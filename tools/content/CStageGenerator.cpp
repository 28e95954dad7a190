// Stage generator: terraces of tiles with steps, slopes, pits and holes, and the collision world built from them.
#include "tools/content/CStageGenerator.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace content
{

namespace
{

// The border walls reach from here up to the layout's WallHeight; a floor lower than this would
// leave an opening under them.
const int WALL_FOOT = -700;
// Terraces take one of five heights, 0 to 240, and a tile raised by SMALL_STEP reaches at most
// 260.
const int TERRACE_STEP = 60;
const int SMALL_STEP = 20;
const int LEDGE_DROP = 150;

//! One chunk's mesh under construction; equal points share one vertex.
class CMeshBuilder
{
public:
    // Looks the point up by its exact coordinates and adds it on first use. The index is cut to 16
    // bits here without a check; addCollision refuses a chunk with too many vertices before it
    // reaches the writer.
    uint16_t vertex(int x, int y, int z)
    {
        const auto key = std::make_tuple(x, y, z);
        auto it = m_Index.find(key);
        if (it != m_Index.end())
            return it->second;
        const uint16_t index = static_cast<uint16_t>(m_Mesh.Vertices.size());
        m_Mesh.Vertices.push_back(SCollisionPoint{x, y, z});
        m_Index.emplace(key, index);
        return index;
    }

    // The order of a, b and c sets the facing: the normal is (b - a) x (c - a), so exchanging two
    // corners turns the triangle over.
    void triangle(const SCollisionPoint& a, const SCollisionPoint& b, const SCollisionPoint& c, uint16_t group,
                  uint16_t flags)
    {
        // Walls with equal heights at one end leave a zero-area half; it is left out.
        const long ux = b.X - a.X, uy = b.Y - a.Y, uz = b.Z - a.Z;
        const long vx = c.X - a.X, vy = c.Y - a.Y, vz = c.Z - a.Z;
        // The cross product of two sides is zero exactly when the corners lie on one line.
        // Returning before vertex() is called keeps unused points out of the mesh.
        if (uy * vz - uz * vy == 0 && uz * vx - ux * vz == 0 && ux * vy - uy * vx == 0)
            return;
        SCollisionTriangle t;
        t.Index[0] = vertex(a.X, a.Y, a.Z);
        t.Index[1] = vertex(b.X, b.Y, b.Z);
        t.Index[2] = vertex(c.X, c.Y, c.Z);
        t.EdgeFlags = flags;
        t.Group = group;
        m_Mesh.Triangles.push_back(t);
    }

    //! A vertical quad L0-H0-H1-L1 facing the side that (L0, H0, H1) faces, or the other side when flipped.
    void wall(const SCollisionPoint& l0, const SCollisionPoint& h0, const SCollisionPoint& h1,
              const SCollisionPoint& l1, bool flipped)
    {
        // Both forms cut the quad along l0-h1 and differ in winding alone. Unflipped, a wall
        // running along z faces +x and one running along x faces -z.
        if (!flipped)
        {
            triangle(l0, h0, h1, 0, 0);
            triangle(l0, h1, l1, 0, 0);
        }
        else
        {
            triangle(l0, h1, h0, 0, 0);
            triangle(l0, l1, h1, 0, 0);
        }
    }

    const SCollisionMesh& mesh() const { return m_Mesh; }

private:
    SCollisionMesh m_Mesh;
    std::map<std::tuple<int, int, int>, uint16_t> m_Index;
};

int averageHeight(const SStageTile& tile)
{
    return (tile.Corner[0] + tile.Corner[1] + tile.Corner[2] + tile.Corner[3]) / 4;
}

} // namespace

// Mixes the inputs into repeatable dice, so the same seed gives the same stage. The salt keeps
// decisions about one tile apart: makeLayout uses 1 to 12 and makeMoves 21, and a new decision
// needs a salt of its own.
uint32_t CStageGenerator::hash(int a, int b, uint32_t salt, uint32_t seed)
{
    uint32_t h = seed * 0x9E3779B9u ^ (static_cast<uint32_t>(a) * 0x85EBCA6Bu) ^
                 (static_cast<uint32_t>(b) * 0xC2B2AE35u) ^ (salt * 0x27D4EB2Fu);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// The order of the passes matters: slopes need the base heights, ledges and the wall height need
// the final corners, props need to know which tiles stayed flat, and the slippery check needs the
// corners and the props.
SStageLayout CStageGenerator::makeLayout(const SStageOptions& options)
{
    SStageLayout layout;
    layout.Options = options;
    const int nx = options.TilesX;
    const int nz = options.TilesZ;
    // Centres the stage on the origin: 10 tiles of 100 start at -500.
    layout.OriginX = -nx * options.TileSize / 2;
    layout.OriginZ = -nz * options.TileSize / 2;
    layout.Tiles.resize(static_cast<size_t>(nx) * nz);
    const uint32_t seed = options.Seed;
    // Base heights are kept beside the corners, because the slope pass must read a neighbour's own
    // height even after that neighbour has become a slope.
    std::vector<int> height(layout.Tiles.size());
    //! Tiles whose ground kind a clearing gives rather than the dice.
    std::vector<bool> designed(layout.Tiles.size(), false);
    //! The clearing a tile lies in, or null.
    auto clearingAt = [&options](int i, int j) -> const SStageClearing*
    {
        // Both bounds are inclusive, and where clearings overlap the first in the list wins.
        for (const SStageClearing& c : options.Clearings)
            if (i >= c.I0 && i <= c.I1 && j >= c.J0 && j <= c.J1)
                return &c;
        return nullptr;
    };

    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
        {
            SStageTile& tile = layout.Tiles[static_cast<size_t>(j) * nx + i];
            // Border tiles get neither a hole nor a pit from the dice.
            const bool border = i == 0 || j == 0 || i == nx - 1 || j == nz - 1;
            tile.Hole = !border && CStageGenerator::hash(i, j, 1, seed) % 41 == 0;
            const bool pit = !border && CStageGenerator::hash(i, j, 2, seed) % 29 == 0;
            // Dividing the indices by 3 gives blocks of 3 by 3 tiles one hash and so one terrace
            // height: columns 3, 4 and 5 go together.
            int h = TERRACE_STEP * static_cast<int>(CStageGenerator::hash(i / 3, j / 3, 3, seed) % 5);
            if (CStageGenerator::hash(i, j, 4, seed) % 3 == 0)
                h += SMALL_STEP;
            height[static_cast<size_t>(j) * nx + i] = pit ? CStageGenerator::PIT_FLOOR : h;
            // When both dice hit, the hole wins and the tile does not count as a pit.
            tile.Pit = pit && !tile.Hole;
            if (const SStageClearing* clearing = clearingAt(i, j))
            {
                // A clearing overrules the dice for hole, pit and height, on border tiles too.
                tile.Hole = false;
                tile.Pit = false;
                height[static_cast<size_t>(j) * nx + i] = clearing->Height;
            }
            // A pit's floor is firm, so that the hero can steer his way out.
            const uint32_t region = CStageGenerator::hash(i / 4, j / 4, 5, seed) % 6;
            // The ground kind is drawn for blocks of 4 by 4 tiles: of six equally likely values, 4
            // gives group 1 and 5 gives group 4, the rest the firm group 0.
            tile.Group = !options.Slippery || pit ? 0 : region == 4 ? 1 : region == 5 ? 4 : 0;
            if (const SStageClearing* clearing = clearingAt(i, j))
                if (clearing->Group >= 0)
                {
                    // A group of 0 or more replaces the drawn one and is marked, so that
                    // keepSlipperyInTheOpen leaves it as designed; a negative group keeps the
                    // dice's choice.
                    tile.Group = static_cast<uint16_t>(clearing->Group);
                    designed[static_cast<size_t>(j) * nx + i] = true;
                }
            std::fill(tile.Corner, tile.Corner + 4, height[static_cast<size_t>(j) * nx + i]);
            if (const SStageClearing* clearing = clearingAt(i, j))
                if (clearing->Slope)
                {
                    // The rise is spread over the clearing's columns. From 0 to 90 over columns 2
                    // to 4, tile 3 runs from 90 * 1 / 3 = 30 to 90 * 2 / 3 = 60. Multiplying
                    // before dividing makes a tile's east edge equal the next one's west edge, so
                    // no step appears between them.
                    const int columns = clearing->I1 - clearing->I0 + 1;
                    const int rise = clearing->SlopeTo - clearing->Height;
                    tile.Corner[0] = tile.Corner[3] = clearing->Height + rise * (i - clearing->I0) / columns;
                    tile.Corner[1] = tile.Corner[2] = clearing->Height + rise * (i - clearing->I0 + 1) / columns;
                }
        }

    // Whether a tile has ordinary ground: on the stage, no hole, and not at pit depth. The range
    // tests come first because the lookups after them need valid indices.
    auto usable = [&](int i, int j)
    {
        return i >= 0 && j >= 0 && i < nx && j < nz && !layout.tile(i, j).Hole &&
               height[static_cast<size_t>(j) * nx + i] != CStageGenerator::PIT_FLOOR;
    };
    // Slopes run between their west and east neighbours.
    for (int j = 0; j < nz; ++j)
        for (int i = 1; i + 1 < nx; ++i)
        {
            // The tile and both its neighbours need ordinary ground, and one in nine of those
            // becomes a slope. Tiles in a clearing are left as designed, though a neighbour may
            // lie in one.
            if (!usable(i, j) || !usable(i - 1, j) || !usable(i + 1, j) ||
                CStageGenerator::hash(i, j, 6, seed) % 9 != 0 || clearingAt(i, j))
                continue;
            SStageTile& tile = layout.Tiles[static_cast<size_t>(j) * nx + i];
            const int west = height[static_cast<size_t>(j) * nx + i - 1];
            const int east = height[static_cast<size_t>(j) * nx + i + 1];
            tile.Corner[0] = tile.Corner[3] = west;
            tile.Corner[1] = tile.Corner[2] = east;
        }

    // Ledges: most edges toward a hole block, and half of the edges above a deep drop.
    static const int NEIGHBOUR[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Corners go round the tile: 0 west-south, 1 east-south, 2 east-north, 3 west-north, with
    // north toward larger z. For each direction of NEIGHBOUR these are the tile's own corners on
    // the shared edge.
    static const int EDGE_CORNERS[4][2] = {{0, 3}, {1, 2}, {0, 1}, {3, 2}};
    // The neighbour's corners at the same two points: my west edge 0, 3 touches its 1, 2.
    static const int FACING_CORNERS[4][2] = {{1, 2}, {0, 3}, {3, 2}, {0, 1}};
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i)
        {
            SStageTile& tile = layout.Tiles[static_cast<size_t>(j) * nx + i];
            if (tile.Hole)
                continue;
            for (int d = 0; d < 4; ++d)
            {
                const int ni = i + NEIGHBOUR[d][0];
                const int nj = j + NEIGHBOUR[d][1];
                // Edges at the stage's rim get no ledge, as the border walls stand there.
                // makeMoves relies on this when it looks up the tile beyond a ledge.
                if (ni < 0 || nj < 0 || ni >= nx || nj >= nz)
                    continue;
                const SStageTile& other = layout.tile(ni, nj);
                const uint32_t h = CStageGenerator::hash(i, j, 7 + d, seed);
                if (other.Hole)
                {
                    // Three in four edges toward a hole block, and the rest stay open to fall
                    // through.
                    tile.Ledge[d] = h % 4 != 0;
                    continue;
                }
                // My lower corner is compared with the neighbour's higher one, so the drop exceeds
                // the limit along the whole edge. From 240 to 60 it is 180 and may get a ledge; a
                // drop of exactly 150 does not.
                const int mine = std::min(tile.Corner[EDGE_CORNERS[d][0]], tile.Corner[EDGE_CORNERS[d][1]]);
                const int theirs = std::max(other.Corner[FACING_CORNERS[d][0]], other.Corner[FACING_CORNERS[d][1]]);
                tile.Ledge[d] = mine - theirs > LEDGE_DROP && h % 2 == 0;
            }
        }

    int highest = CStageGenerator::PIT_FLOOR;
    for (const SStageTile& tile : layout.Tiles)
        if (!tile.Hole)
            highest = std::max(highest, *std::max_element(tile.Corner, tile.Corner + 4));
    // The walls rise a fixed amount above the highest corner, but never end below BORDER_WALL_TOP.
    layout.WallHeight = std::max(highest + BORDER_WALL_RISE, BORDER_WALL_TOP);

    // Boxes (at several angles, some without the blocking bit) and cylinders on flat tiles.
    static const uint16_t ANGLES[6] = {0, 90, 30, 45, 180, 300};
    for (int j = 1; j + 1 < nz; ++j)
        for (int i = 1; i + 1 < nx; ++i)
        {
            const SStageTile& tile = layout.tile(i, j);
            // Comparing two corners is enough to find a slope, because heights here change from
            // west to east alone: corner 3 equals 0 and corner 2 equals 1.
            if (!usable(i, j) || tile.Corner[0] != tile.Corner[1] || clearingAt(i, j))
                continue;
            const int cx = layout.tileX(i) + options.TileSize / 2;
            const int cz = layout.tileZ(j) + options.TileSize / 2;
            const uint32_t h = CStageGenerator::hash(i, j, 11, seed);
            // The same hash decides on the box and, through higher bits, its mask, angle and size.
            if (h % 23 == 0)
            {
                SCollisionGeom box;
                box.Type = 3;
                box.Mask = (h >> 8) % 4 == 0 ? 0x01 : 0x43;
                box.Angle = ANGLES[(h >> 12) % 6];
                box.Size = SCollisionPoint{40 + static_cast<int>((h >> 16) % 40), 30 + static_cast<int>((h >> 20) % 40),
                                           40 + static_cast<int>((h >> 24) % 40)};
                // Size.Y is half the height, so raising the centre by it stands the box on the
                // floor.
                box.Centre = SCollisionPoint{cx, tile.Corner[0] + box.Size.Y, cz};
                layout.Props.push_back(box);
            }
            else if (CStageGenerator::hash(i, j, 12, seed) % 29 == 0)
            {
                SCollisionGeom cylinder;
                cylinder.Type = 4;
                // X runs from 30 to 59, while the centre is lifted by the same 50 as Size.Y.
                cylinder.Size = SCollisionPoint{30 + static_cast<int>(h % 30), 50, 0};
                cylinder.Centre = SCollisionPoint{cx, tile.Corner[0] + 50, cz};
                layout.Props.push_back(cylinder);
            }
        }
    keepSlipperyInTheOpen(layout, designed);
    return layout;
}

// Sets slippery ground, groups 1 and 4, back to 0 unless the tile and its eight neighbours are
// level, free of holes and props, and close in height. Designed tiles keep their group.
void CStageGenerator::keepSlipperyInTheOpen(SStageLayout& layout, const std::vector<bool>& designed)
{
    const int nx = layout.Options.TilesX, nz = layout.Options.TilesZ;
    std::vector<bool> propped(layout.Tiles.size(), false);
    for (const SCollisionGeom& prop : layout.Props)
    {
        const int i = (prop.Centre.X - layout.OriginX) / layout.Options.TileSize;
        const int j = (prop.Centre.Z - layout.OriginZ) / layout.Options.TileSize;
        if (i >= 0 && j >= 0 && i < nx && j < nz)
            propped[static_cast<size_t>(j) * nx + i] = true;
    }
    auto level = [](const SStageTile& t)
    { return std::all_of(t.Corner, t.Corner + 4, [&t](int c) { return c == t.Corner[0]; }); };
    std::vector<bool> open(layout.Tiles.size(), false);
    // Starting two tiles in keeps the 3 by 3 surroundings off the border tiles beside the walls.
    // Tiles outside this range stay marked as not open.
    for (int j = 2; j + 2 < nz; ++j)
        for (int i = 2; i + 2 < nx; ++i)
        {
            const SStageTile& tile = layout.tile(i, j);
            bool clear = !tile.Hole && level(tile);
            for (int dj = -1; dj <= 1 && clear; ++dj)
                for (int di = -1; di <= 1 && clear; ++di)
                {
                    const SStageTile& near = layout.tile(i + di, j + dj);
                    // Each neighbour is compared with the middle tile, not with the others, so two
                    // neighbours may differ by up to twice SLIPPERY_STEP.
                    clear = !near.Hole && level(near) && !propped[static_cast<size_t>(j + dj) * nx + i + di] &&
                            std::abs(near.Corner[0] - tile.Corner[0]) <= SLIPPERY_STEP;
                }
            open[static_cast<size_t>(j) * nx + i] = clear;
        }
    for (size_t t = 0; t < layout.Tiles.size(); ++t)
        if (!designed[t] && !open[t] && (layout.Tiles[t].Group == 1 || layout.Tiles[t].Group == 4))
            layout.Tiles[t].Group = 0;
}

// Writes one mesh for each square of ChunkTiles tiles, cut short at the stage's far sides, and
// then the props. Returns false when a chunk has too many vertices.
bool CStageGenerator::addCollision(const SStageLayout& layout, CCollisionFileWriter& writer, std::string* error)
{
    const SStageOptions& o = layout.Options;
    // A chunk size of 0 would keep the loops below from advancing.
    const int chunk = std::max(1, o.ChunkTiles);
    const int size = o.TileSize;
    for (int cj = 0; cj < o.TilesZ; cj += chunk)
        for (int ci = 0; ci < o.TilesX; ci += chunk)
        {
            // A new builder for each chunk: points are shared within a chunk, while neighbouring
            // chunks repeat those on their common edge.
            CMeshBuilder builder;
            for (int j = cj; j < std::min(cj + chunk, o.TilesZ); ++j)
                for (int i = ci; i < std::min(ci + chunk, o.TilesX); ++i)
                {
                    const SStageTile& tile = layout.tile(i, j);
                    const int x0 = layout.tileX(i), x1 = x0 + size;
                    const int z0 = layout.tileZ(j), z1 = z0 + size;
                    if (!tile.Hole)
                    {
                        const SCollisionPoint c00{x0, tile.Corner[0], z0}, c10{x1, tile.Corner[1], z0};
                        const SCollisionPoint c11{x1, tile.Corner[2], z1}, c01{x0, tile.Corner[3], z1};
                        // Both halves face up; their outer edges carry the tile's ledges.
                        const uint16_t flags1 = (tile.Ledge[0] ? 1 : 0) | (tile.Ledge[3] ? 2 : 0);
                        // Bit n blocks the edge that starts at the triangle's corner n: here 2 is
                        // c11-c10, the east edge, and 4 is c10-c00, the south edge. The diagonal
                        // carries no bit. Changing the order of the corners means changing these
                        // bits too.
                        const uint16_t flags2 = (tile.Ledge[1] ? 2 : 0) | (tile.Ledge[2] ? 4 : 0);
                        builder.triangle(c00, c01, c11, tile.Group, flags1);
                        builder.triangle(c00, c11, c10, tile.Group, flags2);
                    }
                    // Steps toward the east and north neighbours face the lower side.
                    if (i + 1 < o.TilesX && !tile.Hole && !layout.tile(i + 1, j).Hole)
                    {
                        // Looking east and north alone builds the wall of a shared edge once, and
                        // it works across chunks because the neighbour is read from the whole
                        // layout.
                        const SStageTile& east = layout.tile(i + 1, j);
                        const int a0 = tile.Corner[1], a1 = tile.Corner[2], b0 = east.Corner[0], b1 = east.Corner[3];
                        // With this tile at 60 and the east one at 0 the wall stays unflipped and
                        // faces +x, toward the lower tile. Where one end is level, wall() yields a
                        // single triangle.
                        if (a0 != b0 || a1 != b1)
                            builder.wall({x1, std::min(a0, b0), z0}, {x1, std::max(a0, b0), z0},
                                         {x1, std::max(a1, b1), z1}, {x1, std::min(a1, b1), z1}, a0 + a1 < b0 + b1);
                    }
                    if (j + 1 < o.TilesZ && !tile.Hole && !layout.tile(i, j + 1).Hole)
                    {
                        const SStageTile& north = layout.tile(i, j + 1);
                        const int a0 = tile.Corner[3], a1 = tile.Corner[2], b0 = north.Corner[0], b1 = north.Corner[1];
                        // The comparison is the reverse of the east one, since an unflipped wall
                        // along x faces -z, back toward this tile.
                        if (a0 != b0 || a1 != b1)
                            builder.wall({x0, std::min(a0, b0), z1}, {x0, std::max(a0, b0), z1},
                                         {x1, std::max(a1, b1), z1}, {x1, std::min(a1, b1), z1}, a0 + a1 > b0 + b1);
                    }
                    // Border walls face inward.
                    const int top = layout.WallHeight;
                    // A tile in a corner of the stage takes two of these walls.
                    if (i == 0)
                        builder.wall({x0, WALL_FOOT, z0}, {x0, top, z0}, {x0, top, z1}, {x0, WALL_FOOT, z1}, false);
                    if (i == o.TilesX - 1)
                        builder.wall({x1, WALL_FOOT, z0}, {x1, top, z0}, {x1, top, z1}, {x1, WALL_FOOT, z1}, true);
                    if (j == 0)
                        builder.wall({x0, WALL_FOOT, z0}, {x0, top, z0}, {x1, top, z0}, {x1, WALL_FOOT, z0}, true);
                    if (j == o.TilesZ - 1)
                        builder.wall({x0, WALL_FOOT, z1}, {x0, top, z1}, {x1, top, z1}, {x1, WALL_FOOT, z1}, false);
                }
            // The limit is tested on the finished chunk. On failure the writer already holds the
            // chunks before it, so its contents are incomplete.
            if (builder.mesh().Vertices.size() > 32767)
            {
                if (error)
                    *error = "a chunk of " + std::to_string(builder.mesh().Vertices.size()) + " vertices";
                return false;
            }
            writer.addMesh(builder.mesh());
        }
    for (const SCollisionGeom& prop : layout.Props)
        writer.addGeom(prop);
    return true;
}

// Derives the moves from the seed and a running number, so the same layout and count give the same
// list.
std::vector<SStageMove> CStageGenerator::makeMoves(const SStageLayout& layout, int count)
{
    // The first four directions follow the order of a tile's Ledge entries, so a ledge's index
    // serves as its direction here.
    static const int DIRECTIONS[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const SStageOptions& o = layout.Options;
    // Blocking edges toward holes, so that a third of the moves slide along them.
    std::vector<std::pair<int, int>> edges; // tile index, direction 0..3
    for (size_t t = 0; t < layout.Tiles.size(); ++t)
        for (int d = 0; d < 4; ++d)
            if (layout.Tiles[t].Ledge[d])
            {
                const int i = static_cast<int>(t % o.TilesX) + DIRECTIONS[d][0];
                const int j = static_cast<int>(t / o.TilesX) + DIRECTIONS[d][1];
                if (layout.tile(i, j).Hole)
                    edges.emplace_back(static_cast<int>(t), d);
            }
    std::vector<SStageMove> moves;
    // Tries that land on a hole give no move, so their number is capped: for 10 moves at 1100. A
    // stage with few solid tiles may therefore return fewer than count, and a count of 0 returns
    // none.
    for (uint32_t k = 0; static_cast<int>(moves.size()) < count && k < 100u * static_cast<uint32_t>(count) + 100; ++k)
    {
        const uint32_t h = CStageGenerator::hash(static_cast<int>(k), 0, 21, o.Seed);
        int i = static_cast<int>(h % static_cast<uint32_t>(o.TilesX));
        int j = static_cast<int>((h >> 10) % static_cast<uint32_t>(o.TilesZ));
        const int* d = DIRECTIONS[(h >> 20) % 8];
        // Every third try, starting with the first, replaces the drawn tile and direction by a
        // ledge toward a hole, if there is one.
        if (k % 3 == 0 && !edges.empty())
        {
            const std::pair<int, int>& edge = edges[(h >> 4) % edges.size()];
            i = edge.first % o.TilesX;
            j = edge.first / o.TilesX;
            d = DIRECTIONS[edge.second];
        }
        const SStageTile& tile = layout.tile(i, j);
        if (tile.Hole)
            continue;
        const float size = static_cast<float>(o.TileSize);
        // From near the tile's centre across the edge in the move's direction, a little askew so that slides
        // have a part along the edge.
        const float skew = (static_cast<int>((h >> 24) % 5) - 2) * 0.1f;
        SStageMove move;
        // Going west on a tile of 100, the start is 35 from the west edge and the move is 60 long,
        // so it ends 25 beyond the edge.
        move.Start[0] = layout.tileX(i) + size * (0.5f + 0.15f * d[0]);
        move.Start[1] = static_cast<float>(averageHeight(tile));
        move.Start[2] = layout.tileZ(j) + size * (0.5f + 0.15f * d[1]);
        // The skew, -0.2 to 0.2, goes to the axis the direction leaves at 0; diagonal moves have
        // no such axis and stay straight.
        move.Speed[0] = size * (0.6f * d[0] + (d[0] == 0 ? skew : 0.0f));
        move.Speed[1] = 0.0f;
        move.Speed[2] = size * (0.6f * d[1] + (d[1] == 0 ? skew : 0.0f));
        // Counting accepted moves rather than tries makes exactly each fifth one an air move,
        // which starts 60 higher and sinks by 15.
        move.GroundMode = moves.size() % 5 != 4;
        if (!move.GroundMode)
        {
            move.Start[1] += 60.0f;
            move.Speed[1] = -15.0f;
        }
        moves.push_back(move);
    }
    return moves;
}

} // namespace content
