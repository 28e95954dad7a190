// A generated stage: a field of square tiles on terraces with steps, slopes, pits, bottomless holes behind ledges
// with blocking edges, ground types 0, 1 and 4, border walls, boxes and cylinders. One description serves the
// collision world of the demo stage, its background meshes and the collision benchmark.
#pragma once

#include "tools/content/CCollisionFileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

//! A rectangle of tiles (I0..I1 by J0..J1, inclusive) left flat and open at one height: a boss's arena.
struct SStageClearing
{
    int I0 = 0;
    int J0 = 0;
    int I1 = -1;
    int J1 = -1;
    int Height = 0;
    //! A slope: the clearing rises evenly from Height at its west edge to SlopeTo at its east edge.
    bool Slope = false;
    int SlopeTo = 0;
    //! The ground kind of its tiles: plain unless told (an arena is firm ground, so the hero does not slide on
    //! it); -1 leaves the generator's own (plain, ice and wet regions).
    int Group = 0;
};

struct SStageOptions
{
    int TilesX = 24;
    int TilesZ = 24;
    int TileSize = 200;
    //! Tiles along each side of one collision mesh (the stage is split into square chunks of this many tiles).
    int ChunkTiles = 12;
    uint32_t Seed = 1;
    //! Their tiles get no hole, pit, slope, step or prop, and their own ground kind (plain unless told).
    std::vector<SStageClearing> Clearings;
    //! Ice and wet regions where the dice put them, on open level ground only; without, plain ground everywhere.
    bool Slippery = true;
};

//! One tile: absent (a bottomless hole) or a top quad with its four corner heights.
struct SStageTile
{
    bool Hole = false;
    //! A pit: a level floor sunk under the ground round it, which the hero leaves by a jump.
    bool Pit = false;
    //! Heights at (x0, z0), (x1, z0), (x1, z1), (x0, z1).
    int Corner[4] = {0, 0, 0, 0};
    uint16_t Group = 0;
    //! Blocking edges toward the west, east, south (z0) and north (z1) neighbour.
    bool Ledge[4] = {false, false, false, false};
};

struct SStageLayout
{
    SStageOptions Options;
    int OriginX = 0;
    int OriginZ = 0;
    //! The border walls' top: CStageGenerator::BORDER_WALL_TOP, or BORDER_WALL_RISE above the highest ground of the
    //! stage where that is higher.
    int WallHeight = 0;
    //! Row after row (z), TilesX tiles each.
    std::vector<SStageTile> Tiles;
    std::vector<SCollisionGeom> Props;

    const SStageTile& tile(int i, int j) const { return Tiles[static_cast<size_t>(j) * Options.TilesX + i]; }
    int tileX(int i) const { return OriginX + i * Options.TileSize; }
    int tileZ(int j) const { return OriginZ + j * Options.TileSize; }
};

//! A move of the collision benchmark and its tests: from a point on a tile, by a speed, walking or in the air.
struct SStageMove
{
    float Start[3];
    float Speed[3];
    bool GroundMode;
};

class CStageGenerator
{
public:
    //! How far the border walls rise above the stage's highest ground at the least. A held jump lifts the hero about
    //! 700 at any frame rate, a second jump off a ledge starts no higher than the ledge, and the back of a hovering
    //! enemy he lands on adds about as much again: this keeps the walls' tops out of his reach from anywhere on the
    //! stage.
    static constexpr int BORDER_WALL_RISE = 2000;
    //! The border walls' lowest top: far above anything that flies or is flung (a flyer's round, a body flung off at
    //! its death from high in the air, neither of which reaches 2500), so that nothing passes over a wall out of the
    //! playfield. Yet below the 5000 from which a pushed statue looks for its way, which keeps to the ground's
    //! edges.
    static constexpr int BORDER_WALL_TOP = 4000;
    //! A pit's floor: at least 150 under the ground beside it (the terraces start at 0), so that a fall into it costs
    //! a jump (a walk climbs steps of 40 at most), and at most 410 under it (the terraces reach 260), so that a held
    //! jump lifts the hero back out on any side. Shallow enough that a follow camera keeping to a route 200 over the
    //! ground still shows him standing on it.
    static constexpr int PIT_FLOOR = -150;
    //! The highest step that ice or wet ground may have beside it: one the hero walks up without a wall's stop.
    static constexpr int SLIPPERY_STEP = 20;
    //! The widest square stage of plain options whose whole ground fits one collision mesh (one chunk): at 88 tiles a
    //! side each ground kind's triangles stay within a mesh group's 16-bit count.
    static constexpr int LARGEST_ONE_CHUNK_TILES = 88;
    //! A well-mixed 32-bit hash of two coordinates, a salt and a seed: the generator's (and the scenery's) dice.
    static uint32_t hash(int a, int b, uint32_t salt, uint32_t seed);
    static SStageLayout makeLayout(const SStageOptions& options);
    //! The layout's meshes (one per chunk) and props into writer; false with a reason when a chunk's mesh would
    //! not fit the file's limits.
    static bool addCollision(const SStageLayout& layout, CCollisionFileWriter& writer, std::string* error = nullptr);
    //! count moves across tile edges in every direction: into walls, up steps, off ledges and toward holes;
    //! every fifth in the air.
    static std::vector<SStageMove> makeMoves(const SStageLayout& layout, int count);

private:
    //! A slide on level ground keeps its way and does not steer, so ice or wet ground that led into a wall, a step,
    //! a pit's side, a prop or the border fence would hold the hero there until he jumped. The dice's slippery tiles
    //! stay so only in the open: each of them and its eight neighbours level, firm, free of props, within a step
    //! of one another and off the border's row; a clearing's own ground kind (designed) is kept.
    static void keepSlipperyInTheOpen(SStageLayout& layout, const std::vector<bool>& designed);
};

} // namespace content
