#include "tools/content/CDemoCart.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoMule.h"
#include "tools/content/CStageTextures.h"
#include "tools/content/CTgaWriter.h"

#include <array>
#include <cmath>
#include <string>

namespace content
{

const int CDemoCart::CART_CLIP_MS[CART_CLIPS] = {1000, 500, 500, 500, 500, 500, 500,  300,
                                                 300,  400, 300, 600, 900, 500, 1200, 1000};
const float CDemoCart::SEAT[3][3] = {{-80.0f, 280.0f, 60.0f}, {80.0f, 280.0f, 60.0f}, {0.0f, 280.0f, 200.0f}};
const uint8_t CDemoCart::CART_RGB[3] = {150, 95, 40};
const uint8_t CDemoCart::RIDER_RGB[3][3] = {{60, 200, 70}, {230, 90, 150}, {250, 150, 30}};

namespace
{

//! One clip's pose at its middle: a turn (axis x, y, z and angle) and a lift; the clip starts and ends at rest.
struct SCartPose
{
    float Axis[3];
    double Angle;
    float Lift;
};

//! The key times and values of one animated node over consecutive clips, each resting-posed-resting.
void addClipKeys(const std::vector<SCartPose>& poses, const std::vector<int>& lengths, const std::string& node,
                 CBdaeAnimationWriter& animation)
{
    std::vector<int32_t> times;
    std::vector<std::array<float, 4>> turns;
    std::vector<std::array<float, 3>> lifts;
    int start = 0;
    for (size_t i = 0; i < poses.size(); ++i)
    {
        const int len = lengths[i];
        const SCartPose& p = poses[i];
        for (int k = 0; k < 3; ++k)
        {
            times.push_back(start + len * k / 2);
            const bool posed = k == 1;
            turns.push_back(CDemoActors::axisTurn(p.Axis[0], p.Axis[1], p.Axis[2], posed ? p.Angle : 0.0));
            lifts.push_back({{0.0f, posed ? p.Lift : 0.0f, 0.0f}});
        }
        animation.Clips.push_back({"clip" + std::to_string(i), start, start + len});
        start += len + CBdaeAnimationWriter::CLIP_GAP;
    }
    animation.Animations.push_back({{CBdaeAnimationWriter::rotationChannel(node, times, turns)}, {}, {}});
    animation.Animations.push_back({{CBdaeAnimationWriter::vectorChannel(node, 1, times, lifts)}, {}, {}});
}

uint32_t rgbOf(const uint8_t rgb[3])
{
    return SPixelImage::argb(255, rgb[0], rgb[1], rgb[2]);
}

uint32_t rgbOf(const std::array<uint8_t, 3>& rgb)
{
    return rgbOf(rgb.data());
}

// The textures are 64 x 64, in bands of rows; a piece takes one band (its v running down it) and its u runs round a
// ball or across a box's face. A rider's front is toward +z, at u 0.25 round a ball.
constexpr int kFrontU = 16;
constexpr uint32_t kSide = 64;

//! The v range of rows [first, first + rows) of a texture, half a texel in from each edge.
std::pair<float, float> band(int first, int rows)
{
    return {(static_cast<float>(first) + 0.5f) / kSide, (static_cast<float>(first + rows) - 0.5f) / kSide};
}

std::vector<uint8_t> tga(const SPixelImage& image)
{
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

// The cart's texture: eight bands of eight rows.
enum ECartBand
{
    CB_PLANKS,  // the box's boards: the wood's key colour in grain, a dark seam between boards
    CB_DARK,    // the rim, the shafts and the wheels: darker, oiled wood
    CB_IRON,    // axles and hubs, with rivets
    CB_COAT,    // the companion's coat, in short strokes of hair as the mule's
    CB_MANE,    // mane, ears, tail
    CB_PALE,    // muzzle and belly
    CB_HOOF,    // hooves and eyes
    CB_HARNESS, // the collar and girth: red leather with brass studs
};

std::pair<float, float> cartBand(int b)
{
    return band(b * 8, 8);
}

SPixelImage cartImage()
{
    const uint32_t wood = rgbOf(CDemoCart::CART_RGB);
    const uint32_t coat = rgbOf(CDemoMule::KEY);
    SPixelImage image(kSide, kSide);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x)
        {
            const float grain =
                CStageTextures::noise(static_cast<float>(x), static_cast<float>(y) * 4.0f, 6.0f, 16, 401u);
            const uint32_t row = y % 8;
            uint32_t c = 0;
            switch (y / 8)
            {
            case CB_PLANKS:
                // Four boards across a face, a dark seam at the edge of each.
                c = x % 16 == 0 ? CStageTextures::scale(wood, 0.45f)
                                : CStageTextures::scale(wood, 0.8f + 0.35f * grain);
                break;
            case CB_DARK:
                c = CStageTextures::scale(wood, 0.5f + 0.2f * grain);
                break;
            case CB_IRON:
                c = (x % 8 == 3 && row == 3) ? 0xFFB4B4BCu : CStageTextures::scale(0xFF5A5C64u, 0.85f + 0.3f * grain);
                break;
            case CB_COAT:
                c = CStageTextures::scale(coat, ((x * 7 + y * 3) % 5) < 2 ? 0.86f : 1.0f);
                break;
            case CB_MANE:
                c = CStageTextures::scale(0xFF3C2C22u, 0.8f + 0.4f * grain);
                break;
            case CB_PALE:
                c = CStageTextures::scale(0xFFDECEB6u, 0.92f + 0.1f * grain);
                break;
            case CB_HOOF:
                c = CStageTextures::scale(0xFF282422u, 0.9f + 0.3f * grain);
                break;
            default:
                c = (x % 6 == 2 && row == 4) ? 0xFFE8C050u : CStageTextures::scale(0xFF8C2A20u, 0.85f + 0.2f * grain);
                break;
            }
            image.at(x, y) = c;
        }
    return image;
}

// A rider's texture: shirt, cap, face (sixteen rows: hair, eyes, nose, mouth), trousers, shoes, bare skin, and
// pale fur or white.
struct SRiderLook
{
    uint32_t Key;  // the shirt and the cap: the rider's own colour, the one seen from above
    uint32_t Skin; // face and hands; the cat's fur
    uint32_t Hair;
    uint32_t Eyes;
    uint32_t Trousers;
    uint32_t Shoes;
    bool Stripes; // the cat's fur has darker stripes
};

enum ERiderRows
{
    RR_SHIRT = 0,
    RR_CAP = 8,
    RR_FACE = 16,
    RR_TROUSERS = 32,
    RR_SHOES = 40,
    RR_SKIN = 48,
    RR_PALE = 56
};

SPixelImage riderImage(const SRiderLook& look)
{
    SPixelImage image(kSide, kSide);
    for (uint32_t y = 0; y < kSide; ++y)
        for (uint32_t x = 0; x < kSide; ++x)
        {
            const float grain = CStageTextures::noise(static_cast<float>(x), static_cast<float>(y), 4.0f, 16, 417u);
            uint32_t c = 0;
            if (y < RR_CAP)
            {
                // The shirt: the key colour in a weave, a pale collar at its top and buttons down the front.
                c = CStageTextures::scale(look.Key, ((x + y) % 4 == 0 ? 0.85f : 1.0f));
                if (y < 2)
                    c = CStageTextures::mix(look.Key, 0xFFFFFFFFu, 0.6f);
                if (x == kFrontU && y % 3 == 1)
                    c = CStageTextures::scale(look.Key, 0.45f);
            }
            else if (y < RR_FACE)
                // The cap: plain on top, a darker band round its brim.
                c = y < RR_CAP + 5 ? CStageTextures::scale(look.Key, 0.95f + 0.08f * grain)
                                   : CStageTextures::scale(look.Key, 0.6f);
            else if (y < RR_TROUSERS)
            {
                const int row = static_cast<int>(y) - RR_FACE, dx = static_cast<int>(x) - kFrontU;
                // The cat's stripes run down its forehead only, the top of its head its own colour.
                const bool stripe = look.Stripes && row >= 1 && row < 4 && std::abs(dx) < 8 && x % 3 == 0;
                c = stripe ? CStageTextures::scale(look.Skin, 0.7f) : look.Skin;
                if (!look.Stripes && (row < 5 || std::abs(dx) > 14))
                    c = CStageTextures::scale(look.Hair, 0.9f + 0.2f * grain); // hair over the crown and the back
                if ((dx == -5 || dx == -4 || dx == 4 || dx == 5) && (row == 7 || row == 8))
                    c = look.Eyes;
                if ((dx == -5 || dx == 4) && row == 7)
                    c = 0xFFFFFFFFu; // a glint
                if (dx >= -1 && dx <= 0 && row == 10)
                    c = CStageTextures::scale(look.Skin, 0.7f); // the nose
                if (std::abs(dx) <= 3 && row == 12)
                    c = 0xFF8C3030u; // the mouth
            }
            else if (y < RR_SHOES)
                c = CStageTextures::scale(look.Trousers, 0.85f + 0.25f * grain);
            else if (y < RR_SKIN)
                c = CStageTextures::scale(look.Shoes, 0.85f + 0.3f * grain);
            else if (y < RR_PALE)
                c = look.Stripes && x % 8 < 3 ? CStageTextures::scale(look.Skin, 0.7f) : look.Skin;
            else
                c = CStageTextures::scale(0xFFF4ECDEu, 0.95f + 0.05f * grain);
            image.at(x, y) = c;
        }
    return image;
}

SRiderLook riderLook(int i)
{
    const uint32_t key = rgbOf(CDemoCart::RIDER_RGB[i]);
    switch (i)
    {
    case 0: // the hero: a green shirt and cap, brown hair, blue trousers
        return {key, 0xFFF0C8A0u, 0xFF6A4020u, 0xFF203040u, 0xFF3C64B4u, 0xFF4A3020u, false};
    case 1: // the heroine: rose, fair hair, a dark skirt
        return {key, 0xFFF4D0B4u, 0xFFE0B050u, 0xFF306030u, 0xFF5A2848u, 0xFF6A3020u, false};
    default: // the cat: orange fur with stripes, green eyes
        return {key, key, key, 0xFF30A040u, key, 0xFFF4ECDEu, true};
    }
}

const char* const kRiderName[3] = {"garvo", "corla", "mao"};
const char* const kSeatName[3] = {"garvo01", "corla01", "cat01"};

} // namespace

SPixelImage CDemoCart::cartTexture()
{
    return cartImage();
}

SPixelImage CDemoCart::riderTexture(int i)
{
    return riderImage(riderLook(i));
}

std::vector<uint8_t> CDemoCart::buildCart()
{
    // The companion stands in the shafts in front (towards -z), the cart behind it on four wheels; the seats are
    // children of the moving body, so the riders go with its sway.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "mule_cart-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    // A piece: a ball or a box about c with half sizes r, in one band of the texture.
    auto piece = [&](bool ball, std::array<float, 3> c, std::array<float, 3> r, int b)
    {
        const std::pair<float, float> v = cartBand(b);
        CDemoActors::appendBandedShape(mesh, buffer, ball, c, r, v.first, v.second, 8, 14);
    };
    // The box of boards on an undercarriage, its rim on top (where the riders sit), two axles and four spoked-looking
    // wheels with iron hubs.
    piece(false, {{0, 180, 40}}, {{160, 90, 240}}, CB_PLANKS);
    piece(false, {{0, 270, 40}}, {{170, 10, 250}}, CB_DARK);
    piece(false, {{0, 80, 40}}, {{150, 10, 220}}, CB_DARK);
    for (float z : {-120.0f, 200.0f})
    {
        piece(false, {{0, 80, z}}, {{185, 8, 8}}, CB_IRON);
        for (float x : {-172.0f, 172.0f})
        {
            piece(true, {{x, 80, z}}, {{12, 80, 80}}, CB_DARK);
            piece(true, {{x + (x < 0 ? -12.0f : 12.0f), 80, z}}, {{10, 18, 18}}, CB_IRON);
        }
    }
    for (float x : {-110.0f, 110.0f})
        piece(false, {{x, 190, -360}}, {{10, 10, 160}}, CB_DARK); // the shafts
    // The companion in the shafts, a small mule: body and belly, neck and mane, head, muzzle, eyes and ears, legs
    // and hooves, tail, and its harness (collar and girth).
    piece(true, {{0, 250, -430}}, {{75, 80, 150}}, CB_COAT);
    piece(true, {{0, 215, -430}}, {{58, 50, 115}}, CB_PALE);
    piece(true, {{0, 325, -565}}, {{35, 70, 42}}, CB_COAT);
    piece(false, {{0, 355, -550}}, {{7, 55, 22}}, CB_MANE);
    piece(true, {{0, 385, -630}}, {{38, 40, 70}}, CB_COAT);
    piece(true, {{0, 365, -692}}, {{29, 26, 26}}, CB_PALE);
    for (float x : {-30.0f, 30.0f})
    {
        piece(true, {{x, 398, -655}}, {{7, 7, 7}}, CB_HOOF);
        piece(false, {{x * 0.8f, 440, -608}}, {{7, 32, 6}}, CB_MANE);
    }
    for (float x : {-40.0f, 40.0f})
        for (float z : {-530.0f, -335.0f})
        {
            piece(false, {{x, 95, z}}, {{13, 95, 14}}, CB_COAT);
            piece(false, {{x, 10, z - 4}}, {{16, 10, 18}}, CB_HOOF);
        }
    piece(false, {{0, 230, -272}}, {{7, 60, 7}}, CB_MANE);
    piece(true, {{0, 305, -535}}, {{46, 46, 16}}, CB_HARNESS);
    piece(false, {{0, 250, -390}}, {{79, 83, 9}}, CB_HARNESS);
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, "mule_cart", "mule_cart.tga");

    CBdaeWriter::SNode body = CDemoActors::geometryNode("body", "mule_cart-mesh");
    for (int i = 0; i < 3; ++i)
        body.Children.push_back(CDemoActors::namedNode(kSeatName[i], {{SEAT[i][0], SEAT[i][1], SEAT[i][2]}}));
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = "mule_cart";
    root.Children = {body};
    writer.VisualScenes.push_back({"mule_cart-scene", "mule_cart", {root}});

    // 0 run, 7 take-off, 8 top of the arc, 9 fall, 10 landing, 11 hurt, 12 slide, 14 death, 15 wait; the others
    // rock gently.
    const std::vector<SCartPose> poses = {
        {{1, 0, 0}, 0.05, 30}, {{0, 0, 1}, 0.03, 0}, {{0, 0, 1}, -0.03, 0},  {{0, 0, 1}, 0.03, 0},
        {{0, 0, 1}, -0.03, 0}, {{0, 0, 1}, 0.03, 0}, {{0, 0, 1}, -0.03, 0},  {{1, 0, 0}, -0.2, 40},
        {{1, 0, 0}, -0.1, 20}, {{1, 0, 0}, 0.15, 0}, {{1, 0, 0}, 0.05, -40}, {{0, 0, 1}, 0.25, 0},
        {{0, 1, 0}, 0.4, 0},   {{0, 0, 1}, 0.03, 0}, {{0, 0, 1}, 1.2, -60},  {{1, 0, 0}, 0.03, 10}};
    CBdaeAnimationWriter animation;
    addClipKeys(poses, std::vector<int>(CART_CLIP_MS, CART_CLIP_MS + CART_CLIPS), "body", animation);
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCart::buildRider(int i)
{
    // A seated figure in its own colours (the cat smaller), its clips 0 sitting, 1 cheering, 2 and 3 leaning right
    // and left, 5 to 7 the jump's rise, fall and landing, 9 shaken; 4 and 8 sit still but breathe.
    const std::string name = std::string("mule_cart_anim_") + kRiderName[i];
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    auto piece = [&](bool ball, std::array<float, 3> c, std::array<float, 3> r, int first, int rows)
    {
        const std::pair<float, float> v = band(first, rows);
        CDemoActors::appendBandedShape(mesh, buffer, ball, c, r, v.first, v.second, 8, 14);
    };
    if (i < 2)
    {
        // Sitting on the rim, facing +z (the game turns a rider half round on its seat, to face the way the cart
        // goes): the seat and the thighs along it, the shins hanging inside the cart, the body, the arms with the
        // hands on the knees, the head and its cap with a brim in front.
        piece(true, {{0, 30, -5}}, {{45, 30, 40}}, RR_TROUSERS, 8);
        for (float x : {-22.0f, 22.0f})
        {
            piece(false, {{x, 30, 45}}, {{17, 15, 40}}, RR_TROUSERS, 8);
            piece(false, {{x, -20, 82}}, {{13, 35, 13}}, RR_TROUSERS, 8);
            piece(true, {{x, -55, 92}}, {{15, 10, 22}}, RR_SHOES, 8);
        }
        piece(true, {{0, 100, 0}}, {{48, 62, 38}}, RR_SHIRT, 8);
        for (float x : {-55.0f, 55.0f})
        {
            piece(false, {{x, 95, 10}}, {{12, 42, 12}}, RR_SHIRT, 8);
            piece(true, {{x * 0.7f, 48, 55}}, {{12, 12, 12}}, RR_SKIN, 8);
        }
        piece(true, {{0, 195, 0}}, {{40, 42, 40}}, RR_FACE, 16);
        piece(true, {{0, 228, 0}}, {{43, 20, 43}}, RR_CAP, 8);
        piece(false, {{0, 222, 42}}, {{30, 3, 14}}, RR_CAP, 8);
    }
    else
    {
        // The cat sitting up, facing +z as the others: body, pale chest and paws, head with its face forward, ears and
        // a tail curled up.
        piece(true, {{0, 60, -10}}, {{40, 48, 52}}, RR_SKIN, 8);
        piece(true, {{0, 55, 30}}, {{26, 35, 14}}, RR_PALE, 8);
        for (float x : {-16.0f, 16.0f})
        {
            piece(true, {{x, 10, 34}}, {{11, 10, 14}}, RR_PALE, 8);
            piece(false, {{x * 1.3f, 162, 14}}, {{8, 16, 5}}, RR_SKIN, 8);
        }
        piece(true, {{0, 128, 14}}, {{36, 32, 32}}, RR_FACE, 16);
        piece(true, {{0, 118, 44}}, {{14, 10, 7}}, RR_PALE, 8);
        piece(false, {{0, 85, -70}}, {{7, 52, 7}}, RR_SKIN, 8);
    }
    mesh.Buffers.push_back(buffer);
    writer.Geometries.push_back(mesh);
    CDemoActors::texturedMaterial(writer, name, name + ".tga");
    CBdaeWriter::SNode root;
    root.Id = root.Name = root.Sid = name;
    root.Children = {CDemoActors::geometryNode("figure", name + "-mesh")};
    writer.VisualScenes.push_back({name + "-scene", name, {root}});
    const std::vector<SCartPose> poses = {{{1, 0, 0}, 0.05, 15}, {{1, 0, 0}, -0.15, 60}, {{0, 0, 1}, -0.3, 0},
                                          {{0, 0, 1}, 0.3, 0},   {{1, 0, 0}, 0.03, 5},   {{1, 0, 0}, -0.2, 80},
                                          {{1, 0, 0}, 0.2, 40},  {{1, 0, 0}, 0.1, -30},  {{1, 0, 0}, 0.03, 5},
                                          {{0, 0, 1}, 0.5, 0}};
    CBdaeAnimationWriter animation;
    addClipKeys(poses, std::vector<int>(RIDER_CLIPS, RIDER_CLIP_MS), "figure", animation);
    animation.writeInto(writer);
    return writer.build();
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> CDemoCart::getFiles()
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"Actors/mule_cart_anim.bdae", buildCart()},
        {"Actors/mule_cart.tga", tga(cartTexture())},
    };
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = std::string("Actors/mule_cart_anim_") + kRiderName[i];
        files.push_back({name + ".bdae", buildRider(i)});
        files.push_back({name + ".tga", tga(riderTexture(i))});
    }
    return files;
}

} // namespace content
