/*
 * Turns a fixed table of decoration models into archive files and builds one stage that shows a
 * selection of them. Each table row goes through boxesOf, which gives its shape as plain boxes
 * standing on y = 0, and then build, which wraps them in one textured mesh, a small node tree and
 * one rotation track cut into clips; buildTexture paints the matching picture. The file name ties
 * a model to its texture, so both sides take it from textureOf. Separately, buildStageDesign
 * writes the stage's actors, waypoints and scripts, and addStageTo packs them with a stage made
 * from the same options and seed.
 */
#include "tools/content/CDemoDecorations.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoCameraRoutes.h"
#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDesignFileWriter.h"
#include "tools/content/CStageGenerator.h"
#include "tools/content/CTgaWriter.h"
#include "tools/content/SPixelImage.h"

#include <cmath>

namespace content
{

namespace
{

constexpr float DecorPi = 3.14159265358979f;
using SBoxPair = std::array<std::array<float, 3>, 2>;

//! A box centred on x and z, from y0 to y1, w wide and d deep.
SBoxPair column(float x, float z, float w, float d, float y0, float y1)
{
    // The result is the low corner, then the high corner. Only x and z are centred, so y0 must be
    // the lower height: column(0, 0, 10, 4, 0, 20) spans (-5, 0, -2) to (5, 20, 2).
    return {{{{x - w / 2, y0, z - d / 2}}, {{x + w / 2, y1, z + d / 2}}}};
}

//! A person of height h: legs, body, head and arms.
void person(std::vector<SBoxPair>& out, float x, float z, float h)
{
    // All measures are tenths of the height, so a person keeps his proportions at any size. At h =
    // 300 the unit is 30: the legs end at 120, the body at 228, and the head runs from 234 to 300.
    const float u = h / 10.0f;
    out.push_back(column(x - u * 0.6f, z, u, u, 0, u * 4));
    out.push_back(column(x + u * 0.6f, z, u, u, 0, u * 4));
    out.push_back(column(x, z, u * 2.6f, u * 1.4f, u * 4, u * 7.6f));
    out.push_back(column(x, z, u * 1.6f, u * 1.6f, u * 7.8f, u * 10));
    // The arms reach out to 2.2 units on each side, which makes the whole figure 0.44 h wide.
    // Their inner faces at 1.4 units stay just clear of the body's side at 1.3.
    out.push_back(column(x - u * 1.8f, z, u * 0.8f, u * 0.8f, u * 4.4f, u * 7.4f));
    out.push_back(column(x + u * 1.8f, z, u * 0.8f, u * 0.8f, u * 4.4f, u * 7.4f));
}

//! Whether a shape moves in its clip 0 (what grows or lives sways; what is built stands still).
bool sways(CDemoDecorations::EShape shape)
{
    // The choice goes by shape and not by file, so tar_flag.bdae, a SIGN, stands still while
    // street_flag1.bdae, a TREE, sways. A shape added to the enum stays still until it is listed
    // here.
    switch (shape)
    {
    case CDemoDecorations::TREE:
    case CDemoDecorations::FLOWER:
    case CDemoDecorations::GRASS:
    case CDemoDecorations::FIGURE:
    case CDemoDecorations::BEAST:
    case CDemoDecorations::BUTTERFLY:
    case CDemoDecorations::FIRE:
    case CDemoDecorations::ROPE:
    case CDemoDecorations::MILL:
    case CDemoDecorations::TROLLS:
        return true;
    default:
        return false;
    }
}

// A unit quaternion in the order x, y, z, w for a turn of angle radians about one main axis (0 x,
// 1 y, 2 z). Axis must stay within 0 to 2, since 3 would overwrite w. A quarter turn about y gives
// about (0, 0.707, 0, 0.707), and angle 0 gives (0, 0, 0, 1) whatever the axis.
std::array<float, 4> turnAbout(int axis, float angle)
{
    std::array<float, 4> q{{0.0f, 0.0f, 0.0f, std::cos(angle / 2.0f)}};
    q[static_cast<size_t>(axis)] = std::sin(angle / 2.0f);
    return q;
}

} // namespace

// The columns follow SModel: file, shape, key colour, height, width, clip count. The count
// includes clip 0, so 3 means the idle clip and two turning ones, and 1 means the idle clip alone.
// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. A new row needs nothing else here to get its model and texture written by getFiles.
const std::vector<CDemoDecorations::SModel>& CDemoDecorations::models()
{
    // clang-format off
    static const std::vector<SModel> all = {
        {"Actors/obj_forest_tree1.bdae", TREE, {{216, 97, 97}}, 1700.0f, 500.0f, 1},
        {"Actors/obj_forest_tree2.bdae", TREE, {{49, 83, 165}}, 1850.0f, 500.0f, 1},
        {"Actors/obj_forest_tree3.bdae", TREE, {{140, 216, 32}}, 2000.0f, 500.0f, 1},
        {"Actors/obj_forest_tree4.bdae", TREE, {{165, 74, 154}}, 1400.0f, 500.0f, 1},
        {"Actors/obj_forest_flower1.bdae", FLOWER, {{65, 216, 191}}, 260.0f, 120.0f, 1},
        {"Actors/obj_forest_trunk1.bdae", LOG, {{165, 101, 24}}, 200.0f, 250.0f, 1},
        {"Actors/obj_forest_sunshine01.bdae", BEAM, {{127, 97, 216}}, 1600.0f, 300.0f, 1},
        {"Actors/obj_forest_sunshine02.bdae", BEAM, {{54, 165, 49}}, 1600.0f, 300.0f, 1},
        {"Actors/obj_forest_flower2.bdae", FLOWER, {{216, 32, 94}}, 230.0f, 120.0f, 1},
        {"Actors/obj_forest_flower3.bdae", FLOWER, {{74, 131, 165}}, 260.0f, 120.0f, 1},
        {"Actors/obj_forest_flower4.bdae", FLOWER, {{204, 216, 65}}, 290.0f, 120.0f, 1},
        {"Actors/obj_forest_flower5.bdae", FLOWER, {{136, 24, 165}}, 200.0f, 120.0f, 1},
        {"Actors/obj_forest_flower6.bdae", FLOWER, {{97, 216, 156}}, 230.0f, 120.0f, 1},
        {"Actors/windmill.bdae", MILL, {{165, 73, 49}}, 1500.0f, 400.0f, 1},
        {"Actors/obj_forest_flower7.bdae", FLOWER, {{32, 48, 216}}, 200.0f, 120.0f, 1},
        {"Actors/obj_forest_butterfly.bdae", BUTTERFLY, {{108, 165, 74}}, 120.0f, 160.0f, 1},
        {"Actors/obj_forest_tree5.bdae", TREE, {{216, 65, 166}}, 2000.0f, 500.0f, 1},
        {"Actors/block_stone.bdae", STONE, {{24, 160, 165}}, 1500.0f, 1400.0f, 1},
        {"Actors/block_stone_1.bdae", STONE, {{216, 186, 97}}, 200.0f, 250.0f, 1},
        {"Actors/danger_sign_anim.bdae", SIGN, {{102, 49, 165}}, 300.0f, 250.0f, 3},
        {"Actors/rubbit.bdae", BEAST, {{32, 216, 62}}, 100.0f, 300.0f, 1},
        {"Actors/Villager_boss_cine_anim.bdae", FIGURE, {{165, 74, 86}}, 300.0f, 100.0f, 1},
        {"Actors/mule_anim.bdae", BEAST, {{65, 128, 216}}, 250.0f, 300.0f, 1},
        {"Actors/farmer_2.bdae", FIGURE, {{125, 165, 24}}, 300.0f, 100.0f, 3},
        {"Actors/farmer_3.bdae", FIGURE, {{216, 97, 216}}, 300.0f, 100.0f, 3},
        {"Actors/Swamp_tree02.bdae", TREE, {{49, 165, 131}}, 1700.0f, 500.0f, 1},
        {"Actors/Swamp_tree03.bdae", TREE, {{216, 108, 32}}, 1850.0f, 500.0f, 1},
        {"Actors/Swamp_tree04.bdae", TREE, {{85, 74, 165}}, 2000.0f, 500.0f, 1},
        {"Actors/Swamp_tree05.bdae", TREE, {{90, 216, 65}}, 1400.0f, 500.0f, 1},
        {"Actors/Swamp_tree06.bdae", TREE, {{165, 24, 89}}, 1550.0f, 500.0f, 1},
        {"Actors/field_haystack.bdae", STONE, {{97, 187, 216}}, 600.0f, 400.0f, 1},
        {"Actors/swampgrass1_anim.bdae", GRASS, {{165, 160, 49}}, 250.0f, 300.0f, 1},
        {"Actors/swampgrass2_anim.bdae", GRASS, {{154, 32, 216}}, 250.0f, 300.0f, 1},
        {"Actors/swampgrass3_anim.bdae", GRASS, {{74, 165, 108}}, 250.0f, 300.0f, 1},
        {"Actors/swampsign1.bdae", SIGN, {{216, 77, 65}}, 300.0f, 250.0f, 1},
        {"Actors/swampsign_anim.bdae", SIGN, {{24, 54, 165}}, 300.0f, 250.0f, 1},
        {"Actors/swamp_sill.bdae", STONE, {{157, 216, 97}}, 200.0f, 1100.0f, 1},
        {"Actors/lotus_deck.bdae", BOAT, {{32, 216, 200}}, 120.0f, 500.0f, 1},
        {"Actors/boat_deck.bdae", BOAT, {{165, 131, 74}}, 120.0f, 500.0f, 1},
        {"Actors/swampfence.bdae", FENCE, {{114, 65, 216}}, 600.0f, 500.0f, 1},
        {"Actors/obj_platter.bdae", STONE, {{24, 165, 29}}, 300.0f, 200.0f, 1},
        {"Actors/palace_stone_1.bdae", STONE, {{216, 97, 127}}, 150.0f, 300.0f, 1},
        {"Actors/palace_stone_2.bdae", STONE, {{49, 113, 165}}, 200.0f, 300.0f, 1},
        {"Actors/palace_stone_3.bdae", STONE, {{187, 216, 32}}, 120.0f, 250.0f, 1},
        {"Actors/obj_forest_tree8.bdae", TREE, {{153, 74, 165}}, 1400.0f, 500.0f, 1},
        {"Actors/obj_forest_tree8_anim.bdae", TREE, {{65, 216, 152}}, 1550.0f, 500.0f, 1},
        {"Actors/obj_forest_tree9.bdae", TREE, {{165, 65, 24}}, 1700.0f, 500.0f, 1},
        {"Actors/passerby1.bdae", FIGURE, {{97, 98, 216}}, 300.0f, 100.0f, 1},
        {"Actors/passerby2.bdae", FIGURE, {{84, 165, 49}}, 300.0f, 100.0f, 1},
        {"Actors/passerby3.bdae", FIGURE, {{216, 32, 141}}, 300.0f, 100.0f, 1},
        {"Actors/passerby4.bdae", FIGURE, {{74, 154, 165}}, 300.0f, 100.0f, 1},
        {"Actors/passerby5.bdae", FIGURE, {{216, 190, 65}}, 300.0f, 100.0f, 1},
        {"Actors/passerby6.bdae", FIGURE, {{100, 24, 165}}, 300.0f, 100.0f, 1},
        {"Actors/passerby7.bdae", FIGURE, {{97, 216, 126}}, 300.0f, 100.0f, 1},
        {"Actors/street_flag1.bdae", TREE, {{165, 49, 55}}, 1400.0f, 500.0f, 1},
        {"Actors/street_flag2.bdae", TREE, {{32, 95, 216}}, 1550.0f, 500.0f, 1},
        {"Actors/light_02.bdae", FIRE, {{132, 165, 74}}, 250.0f, 120.0f, 1},
        {"Actors/door_4_anim.bdae", DOOR, {{216, 65, 205}}, 500.0f, 300.0f, 3},
        {"Actors/tarvik.bdae", FIGURE, {{24, 165, 135}}, 300.0f, 100.0f, 1},
        {"Actors/corla_home_anim.bdae", DOOR, {{216, 156, 97}}, 500.0f, 300.0f, 1},
        {"Actors/door_4.bdae", DOOR, {{72, 49, 165}}, 500.0f, 300.0f, 1},
        {"Actors/zhuzi.bdae", FENCE, {{49, 216, 32}}, 1200.0f, 500.0f, 1},
        {"Actors/obj_leaves1.bdae", GRASS, {{165, 74, 109}}, 300.0f, 400.0f, 1},
        {"Actors/obj_leaves2.bdae", GRASS, {{65, 167, 216}}, 300.0f, 400.0f, 1},
        {"Actors/tarvik01.bdae", FIGURE, {{161, 165, 24}}, 300.0f, 100.0f, 1},
        {"Actors/tumbrils.bdae", BOAT, {{185, 97, 216}}, 120.0f, 500.0f, 1},
        {"Actors/crystals1.bdae", CRYSTAL, {{49, 165, 101}}, 350.0f, 200.0f, 1},
        {"Actors/crystals2.bdae", CRYSTAL, {{216, 61, 32}}, 350.0f, 200.0f, 1},
        {"Actors/climb_wall.bdae", WALL, {{74, 86, 165}}, 1200.0f, 600.0f, 1},
        {"Actors/spike_sign.bdae", SIGN, {{129, 216, 65}}, 300.0f, 250.0f, 1},
        {"Actors/garvo_rope.bdae", ROPE, {{165, 24, 125}}, 600.0f, 30.0f, 1},
        {"Actors/mule_roap.bdae", ROPE, {{97, 216, 215}}, 600.0f, 30.0f, 1},
        {"Actors/tar_fire.bdae", FIRE, {{165, 130, 49}}, 250.0f, 120.0f, 1},
        {"Actors/yellow_effect2.bdae", FIRE, {{107, 32, 216}}, 250.0f, 120.0f, 1},
        {"Actors/discoball_anim.bdae", CRYSTAL, {{74, 165, 85}}, 350.0f, 200.0f, 1},
        {"Actors/enemy_corla_anim.bdae", FIGURE, {{216, 65, 91}}, 300.0f, 100.0f, 1},
        {"Actors/trolls_anim.bdae", TROLLS, {{24, 90, 165}}, 200.0f, 300.0f, 5},
        {"Actors/wallcandle.bdae", FIRE, {{188, 216, 97}}, 250.0f, 120.0f, 1},
        {"Actors/tar_flower.bdae", FLOWER, {{159, 49, 165}}, 200.0f, 120.0f, 1},
        {"Actors/tar_flag.bdae", SIGN, {{32, 216, 153}}, 500.0f, 200.0f, 1},
        {"Actors/enemy_pig01_anim.bdae", BEAST, {{76, 65, 216}}, 250.0f, 300.0f, 1},
        {"Actors/enemy_pig02_anim.bdae", BEAST, {{55, 165, 24}}, 250.0f, 300.0f, 1},
        {"Actors/enemy_cat_anim.bdae", BEAST, {{49, 142, 165}}, 250.0f, 300.0f, 1},
        {"Actors/piper_anim.bdae", FIGURE, {{216, 199, 32}}, 300.0f, 100.0f, 1},
        {"Actors/Villager_robin_anim.bdae", FIGURE, {{130, 74, 165}}, 300.0f, 100.0f, 1},
        {"Actors/tree_stump_anim.bdae", STONE, {{65, 216, 113}}, 200.0f, 300.0f, 1},
        {"Actors/tree_stump2_anim.bdae", STONE, {{165, 29, 24}}, 200.0f, 300.0f, 1},
        {"Actors/fire_2.bdae", FIRE, {{97, 128, 216}}, 250.0f, 120.0f, 1},
        {"Actors/zhi.bdae", ROPE, {{113, 165, 49}}, 600.0f, 30.0f, 1},
    };
    // clang-format on
    return all;
}

// Cuts at the last dot, so "Actors/windmill.bdae" becomes "Actors/windmill.tga" with the directory
// kept. A name without a dot would simply get ".tga" added.
std::string CDemoDecorations::textureOf(const SModel& model)
{
    return model.File.substr(0, model.File.rfind('.')) + ".tga";
}

// Sizes and places are fractions of the model's height h and width w, with y = 0 as the ground and
// the model's origin at its foot. What w measures depends on the shape: mostly the extent along x,
// but the length along z for a boat, and for a log its thickness. The switch has no default, so a
// shape without a case would yield no boxes and an empty mesh.
std::vector<std::array<std::array<float, 3>, 2>> CDemoDecorations::boxesOf(const SModel& model)
{
    const float h = model.Height;
    const float w = model.Width;
    std::vector<SBoxPair> out;
    switch (model.Shape)
    {
    case TREE: // a trunk under three tiers of crown, narrowing upwards
        out.push_back(column(0, 0, w * 0.3f, w * 0.3f, 0, h * 0.45f));
        for (int i = 0; i < 3; ++i)
        {
            // The tiers are w, 0.75 w and 0.5 w wide and span 0.35 to 0.6, 0.55 to 0.8 and 0.75 to
            // 1.0 of h. Each starts a little below the top of what is under it, the trunk ending
            // at 0.45 h, so no gap shows between them.
            const float s = w * (1.0f - 0.25f * static_cast<float>(i));
            out.push_back(column(0, 0, s, s, h * (0.35f + 0.2f * static_cast<float>(i)),
                                 h * (0.6f + 0.2f * static_cast<float>(i))));
        }
        break;
    case FLOWER: // a stem, two leaves and a head
        out.push_back(column(0, 0, w * 0.12f, w * 0.12f, 0, h * 0.75f));
        out.push_back(column(-w * 0.2f, 0, w * 0.3f, w * 0.1f, h * 0.3f, h * 0.38f));
        out.push_back(column(w * 0.2f, 0, w * 0.3f, w * 0.1f, h * 0.45f, h * 0.53f));
        out.push_back(column(0, 0, w * 0.6f, w * 0.6f, h * 0.75f, h));
        break;
    case GRASS: // five blades of different heights
        for (int i = 0; i < 5; ++i)
        {
            // The blades stand at -0.4 w to 0.4 w and step to and fro in z. The term (i * 3) % 5
            // runs 0, 3, 1, 4, 2, which mixes the heights without a random source: 0.6, 0.9, 0.7,
            // 1.0 and 0.8 of h.
            const float x = w * (-0.4f + 0.2f * static_cast<float>(i));
            out.push_back(column(x, (i % 2 ? 0.15f : -0.15f) * w, w * 0.06f, w * 0.06f, 0,
                                 h * (0.6f + 0.1f * static_cast<float>((i * 3) % 5))));
        }
        break;
    case SIGN: // a post and a board
        out.push_back(column(0, 0, w * 0.12f, w * 0.12f, 0, h));
        // The board's back lies at 0.07 w and the post's front at 0.06 w, so the board hangs just
        // before the post and their faces do not coincide.
        out.push_back(column(0, w * 0.1f, w, w * 0.06f, h * 0.55f, h * 0.95f));
        break;
    case STONE: // a block with a smaller one on it
        out.push_back(column(0, 0, w, w * 0.8f, 0, h * 0.8f));
        out.push_back(column(w * 0.1f, 0, w * 0.6f, w * 0.5f, h * 0.8f, h));
        break;
    case LOG: // a log lying along z with two stubs
        // Here h is the log's thickness upwards, and the upper stub rises beyond it to 1.5 h. At h
        // = 200 and w = 250 the log is 1000 long and its highest point is at 300.
        out.push_back(column(0, 0, w, w * 4.0f, 0, h));
        out.push_back(column(0, w * 1.2f, w * 0.3f, w * 0.3f, h, h * 1.5f));
        out.push_back(column(w * 0.5f, -w, w * 0.6f, w * 0.3f, h * 0.3f, h * 0.6f));
        break;
    case FENCE: // three posts and two rails
        // The outer posts' centres at 0.45 w and their width of 0.1 w put their outer faces at 0.5
        // w, flush with the ends of the rails.
        for (int i = -1; i <= 1; ++i)
            out.push_back(column(w * 0.45f * static_cast<float>(i), 0, w * 0.1f, w * 0.1f, 0, h));
        out.push_back(column(0, 0, w, w * 0.05f, h * 0.3f, h * 0.4f));
        out.push_back(column(0, 0, w, w * 0.05f, h * 0.7f, h * 0.8f));
        break;
    case FIGURE:
        // Width plays no part for a figure; person derives everything from the height.
        person(out, 0, 0, h);
        break;
    case TROLLS: // three small folk side by side
        for (int i = -1; i <= 1; ++i)
            person(out, w * 0.45f * static_cast<float>(i), 0, h * (i == 0 ? 1.0f : 0.8f));
        break;
    case BEAST: // a body on four legs with a head in front
        // The low bit of i picks the side in x and the next bit the side in z, so 0 to 3 visit the
        // four corners once each. The beast is longest along x and its head sits at the +x end.
        for (int i = 0; i < 4; ++i)
            out.push_back(column((i % 2 ? 0.3f : -0.3f) * w, (i / 2 ? 0.15f : -0.15f) * w, w * 0.1f, w * 0.1f, 0,
                                 h * 0.45f));
        out.push_back(column(0, 0, w * 0.8f, w * 0.4f, h * 0.45f, h * 0.8f));
        out.push_back(column(w * 0.5f, 0, w * 0.25f, w * 0.25f, h * 0.7f, h));
        break;
    case BUTTERFLY: // a body and two wings
        out.push_back(column(0, 0, w * 0.1f, w * 0.1f, h * 0.2f, h * 0.8f));
        // Each wing runs from 0.05 w to 0.55 w off the middle, so it meets the body's side, and
        // the spread is 1.1 w in all.
        out.push_back(column(-w * 0.3f, 0, w * 0.5f, w * 0.04f, 0, h));
        out.push_back(column(w * 0.3f, 0, w * 0.5f, w * 0.04f, 0, h));
        break;
    case BEAM: // a thin shaft of light
        out.push_back(column(0, 0, w, w * 0.05f, 0, h));
        break;
    case DOOR: // a frame round a panel
        out.push_back(column(-w * 0.45f, 0, w * 0.1f, w * 0.2f, 0, h));
        out.push_back(column(w * 0.45f, 0, w * 0.1f, w * 0.2f, 0, h));
        out.push_back(column(0, 0, w, w * 0.2f, h * 0.9f, h));
        // The panel fills the space of 0.8 w between the posts up to the lintel at 0.9 h. It is
        // 0.08 w deep against the frame's 0.2 w, so it lies recessed on both faces.
        out.push_back(column(0, 0, w * 0.8f, w * 0.08f, 0, h * 0.9f));
        break;
    case BOAT: // a flat hull with raised ends
        // The hull is w long in z and half as wide in x. The raised ends stand on its deck at 0.6
        // h and finish flush with bow and stern.
        out.push_back(column(0, 0, w * 0.5f, w, 0, h * 0.6f));
        out.push_back(column(0, w * 0.45f, w * 0.5f, w * 0.1f, h * 0.6f, h));
        out.push_back(column(0, -w * 0.45f, w * 0.5f, w * 0.1f, h * 0.6f, h));
        break;
    case CRYSTAL: // three points of different heights
        out.push_back(column(0, 0, w * 0.4f, w * 0.4f, 0, h));
        out.push_back(column(-w * 0.3f, w * 0.1f, w * 0.25f, w * 0.25f, 0, h * 0.6f));
        out.push_back(column(w * 0.3f, -w * 0.1f, w * 0.3f, w * 0.3f, 0, h * 0.75f));
        break;
    case FIRE: // tongues of flame over a base
        out.push_back(column(0, 0, w, w, 0, h * 0.2f));
        out.push_back(column(0, 0, w * 0.5f, w * 0.5f, h * 0.2f, h));
        out.push_back(column(-w * 0.3f, 0, w * 0.3f, w * 0.3f, h * 0.2f, h * 0.7f));
        out.push_back(column(w * 0.3f, 0, w * 0.3f, w * 0.3f, h * 0.2f, h * 0.6f));
        break;
    case WALL: // a panel with holds
        out.push_back(column(0, 0, w, w * 0.1f, 0, h));
        for (int i = 0; i < 4; ++i)
            out.push_back(column((i % 2 ? 0.2f : -0.2f) * w, w * 0.08f, w * 0.12f, w * 0.08f,
                                 h * (0.15f + 0.2f * static_cast<float>(i)), h * (0.2f + 0.2f * static_cast<float>(i))));
        break;
    case ROPE: // a hanging rope with a knot
        out.push_back(column(0, 0, w, w, 0, h));
        // The knot sits near the lower end: for a rope 600 high and 30 wide it is 75 across,
        // between 60 and 108.
        out.push_back(column(0, 0, w * 2.5f, w * 2.5f, h * 0.1f, h * 0.18f));
        break;
    case MILL: // a tower and four sails
        out.push_back(column(0, 0, w * 0.5f, w * 0.5f, 0, h * 0.8f));
        // Two crossed bars make the four sails, meeting at about 0.72 h. They lie at 0.275 w to
        // 0.325 w in z, in front of the tower's face at 0.25 w, so they do not sink into it. The
        // upright bar gives the model its full height, as the tower ends at 0.8 h.
        out.push_back(column(0, w * 0.3f, w * 0.15f, w * 0.05f, h * 0.45f, h));
        out.push_back(column(0, w * 0.3f, w * 1.1f, w * 0.05f, h * 0.68f, h * 0.76f));
        break;
    }
    return out;
}

// Fills the writer in stages: mesh, material, node tree, animation, and at last the bytes.
// Buffers, meshes and nodes are added by copy, so each must be complete before it is put into its
// parent; a box or child added later would be lost. The names "decor-mesh" and "body" link the
// parts and must be the same wherever they appear.
std::vector<uint8_t> CDemoDecorations::build(const SModel& model)
{
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "decor-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // All boxes share one buffer, so the model has one mesh part with one material, however many
    // boxes its shape has.
    for (const SBoxPair& box : boxesOf(model))
        CDemoActors::appendBox(mesh, buffer, box[0], box[1]);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    const std::string texture = textureOf(model);
    // The material gets the bare file name, such as "windmill.tga", without the directory.
    // getFiles stores the texture in the same directory as the model.
    CDemoActors::texturedMaterial(writer, "decor", texture.substr(texture.rfind('/') + 1));

    CBdaeWriter::SNode body = CDemoActors::geometryNode("body", "decor-mesh");
    // The extra node draws nothing and marks the middle of the butterfly's height. As a child of
    // the body it follows the body's turns.
    if (model.Shape == BUTTERFLY)
    {
        CBdaeWriter::SNode dummy;
        dummy.Id = dummy.Name = dummy.Sid = "Dummy01";
        dummy.Position = {{0.0f, model.Height * 0.5f, 0.0f}};
        body.Children.push_back(dummy);
    }
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "decor";
    root.Children.push_back(body);
    writer.VisualScenes.push_back({"decor-scene", "decor", {root}});

    // Clip 0 sways the body a few degrees to each side (or holds it still); clip k turns it k quarter turns about
    // the vertical axis and back.
    CBdaeAnimationWriter animation;
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    // 0.06 radians is about 3.4 degrees to each side. The turn is about the body's origin at
    // ground level, so the foot stays put while the top of a tree 1700 high moves by about 100.
    const float sway = sways(model.Shape) ? 0.06f : 0.0f;
    for (int i = 0; i <= 4; ++i)
    {
        // The keys fall at 0, 500, 1000, 1500 and 2000 ms with angles 0, +sway, 0, -sway, 0, so
        // the clip ends as it began and can loop without a jump. A still shape gets the same five
        // keys with no turn, which keeps its clip at the full length.
        times.push_back(CLIP0_MS / 4 * i);
        turns.push_back(turnAbout(2, i % 2 == 0 ? 0.0f : (i == 1 ? sway : -sway)));
    }
    animation.Clips.push_back({"idle", 0, CLIP0_MS});
    for (int k = 1; k < model.Clips; ++k)
    {
        // The clips follow one another on a single time line: clip 1 takes 2000 to 3000 ms with
        // its peak at 2500, clip 2 takes 3000 to 4000. No key is written at start, because the key
        // before it already stands there with no turn. That shared rest pose also lets the axis
        // change from z to y without a jump. Times and turns must grow together, one turn for each
        // time.
        const int start = CLIP0_MS + TURN_CLIP_MS * (k - 1);
        times.push_back(start + TURN_CLIP_MS / 2);
        turns.push_back(turnAbout(1, DecorPi / 2.0f * static_cast<float>(k)));
        times.push_back(start + TURN_CLIP_MS);
        turns.push_back(turnAbout(1, 0.0f));
        animation.Clips.push_back({"turn" + std::to_string(k), start, start + TURN_CLIP_MS});
    }
    // One rotation channel on "body" carries all the clips, which are just ranges of its time
    // line. writeInto has to come before writer.build, or the file would have no animation.
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel("body", times, turns)}, {}, {}});
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoDecorations::buildTexture(const SModel& model)
{
    SPixelImage image(8, 8);
    const auto& k = model.Key;
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
        {
            // Column 3 and row 4 form the cross, 15 of the 64 pixels. They get three quarters of
            // the key colour, so a channel of 216 becomes 162. The product is computed as int, so
            // 216 * 3 does not overflow the key's 8 bits before the division.
            const bool grain = x == 3 || y == 4;
            image.at(x, y) = grain ? SPixelImage::argb(255, k[0] * 3 / 4, k[1] * 3 / 4, k[2] * 3 / 4)
                                   : SPixelImage::argb(255, k[0], k[1], k[2]);
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

// Gives two entries for each model, the scene and then its texture, in the table's order.
// Everything is built anew on each call.
std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoDecorations::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const SModel& model : models())
    {
        files.push_back({model.File, build(model)});
        files.push_back({textureOf(model), buildTexture(model)});
    }
    return files;
}

// The design is made of four elements: actors, waypoints, application and scripts. The layout is
// needed here only to set the actors on the ground, and it must come from the same options and
// seed as addStageTo uses, or their heights would belong to a different terrain.
std::vector<uint8_t> CDemoDecorations::buildStageDesign()
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = STAGE;
    const SStageLayout layout = CStageGenerator::makeLayout(options);
    SDesignActor hero = CDemoStage::placedActor(0, 1, 1200, 1200);
    hero.Properties = {100, 10, 10, 20, 15, 20, 10, 1000}; // as stage 0's hero
    std::vector<SDesignActor> actors = {hero};
    // A ring of kinds around the hero's start, each a few hundred apart; the barrier stands in his way east.
    struct SPlace
    {
        // Id is the actor's number within the stage, taken from EStageActor, and Type tells which
        // kind it is. Clip goes into the record's Animation field.
        int Id, Type, X, Z;
        std::vector<int32_t> Properties;
        int Clip;
    };
    // Where a row has numbered properties, its list starts with a 0 for property 0, so that the
    // barrier's sizes land on 1 to 3 and the passer-by's percentage on 1. The danger sign's clip
    // also travels as property 1, which is why its Clip column stays 0.
    const std::vector<SPlace> places = {
        {TRUNK_ID, 9, 1200, 2000, {}, 0},
        {STONE_BLOCK_ID, 40, -600, 1800, {0}, 0},
        {BARRIER_ID, 257, 1800, 1200, {0, BARRIER_SIZE[0], BARRIER_SIZE[1], BARRIER_SIZE[2]}, 0},
        {RETURNING_ID, 261, 600, 1800, {}, 0},
        {CLIMB_WALL_ID, 230, -1200, 600, {}, 0},
        {TROLLS_ID, 246, 0, 1200, {}, 0},
        {BUTTERFLY_ID, 23, 600, 600, {}, 0},
        {DOOR_ID, 195, -600, 0, {}, DOOR_CLIP},
        {FARMER_ID, 70, 0, 0, {}, FARMER_CLIP},
        {DANGER_SIGN_ID, 45, 600, 0, {0, DANGER_SIGN_CLIP}, 0},
        {PASSERBY_ID, 144, 1200, 0, {0, PASSERBY_PERCENT}, 0},
        {SUN_BEAM_ID, 11, 1800, 600, {}, 0},
        {TREE_ID, 2, -1200, 1800, {}, 0},
        {FENCE_ID, 95, 1800, 1800, {}, 0},
        {MULE_ID, 69, -600, 600, {}, 0},
        {SHADOWED_FARMER_ID, 71, 0, 600, {}, SHADOWED_FARMER_CLIP},
    };
    for (const SPlace& p : places)
    {
        SDesignActor a = CDemoStage::placedActor(p.Id, p.Type, p.X, p.Z);
        // The row's list replaces whatever placedActor set, even when it is empty.
        a.Properties = p.Properties;
        a.Record.Animation = p.Clip;
        actors.push_back(a);
    }
    // Runs over the finished list, so the hero is grounded along with the rest. It has to happen
    // before the list is moved into the element below, after which actors must not be used.
    for (SDesignActor& a : actors)
        CDemoEnemyStages::placeOnGround(layout, a);

    SDesignElement actorElement;
    actorElement.Type = DESIGN_ELEMENT_ACTOR;
    actorElement.Actors = std::move(actors);
    SDesignElement points;
    points.Type = DESIGN_ELEMENT_WAYPOINT;
    points.WayPoints = CDemoCameraRoutes::build();
    SDesignElement scripts;
    scripts.Type = DESIGN_ELEMENT_SCRIPT;
    // The start wakes the trunk (a no-op while it stands); entry 0 marks itself as the other stages do.
    scripts.Scripts = {{0, {CDesignFileWriter::line(0, DESIGN_ELEMENT_ACTOR, TRUNK_ID, 0, 0, {1})}},
                       {1, {CDesignFileWriter::line(0, DESIGN_ELEMENT_APPLICATION, 0, 4, 2, {1})}}};
    const SDesignElement application = CDemoStage::applicationOf(0, 1);
    return CDesignFileWriter::write({actorElement, points, application, scripts});
}

// Sets up the options exactly as buildStageDesign does, so that the files and the actors' heights
// describe the same ground. A change to the options in one place must be made in the other too.
// The result and any error text are those of addStageFiles.
bool CDemoDecorations::addStageTo(CZipWriter& zip, std::string* error)
{
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = STAGE;
    return CDemoStage::addStageFiles(zip, "Stage" + std::to_string(STAGE), options, buildStageDesign(), error);
}

} // namespace content
