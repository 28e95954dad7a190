#include "tools/content/CDemoCart.h"

#include "tools/content/CBdaeAnimationWriter.h"
#include "tools/content/CBdaeWriter.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CTgaWriter.h"

#include <array>
#include <string>

namespace content
{

const int CDemoCart::CART_CLIP_MS[CART_CLIPS] = {1000, 500, 500, 500, 500, 500, 500, 300,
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

std::vector<uint8_t> flatTexture(const uint8_t rgb[3])
{
    SPixelImage image(8, 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            image.at(x, y) = SPixelImage::argb(255, rgb[0], rgb[1], rgb[2]);
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}

const char* const kRiderName[3] = {"garvo", "corla", "mao"};
const char* const kSeatName[3] = {"garvo01", "corla01", "cat01"};

} // namespace

std::vector<uint8_t> CDemoCart::buildCart()
{
    // The companion stands in the shafts in front (towards -z), the cart behind it on four wheels; the seats are
    // children of the moving body, so the riders go with its sway.
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = "mule_cart-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CDemoActors::appendBox(mesh, buffer, {{-160, 90, -200}}, {{160, 270, 280}});    // the box
    CDemoActors::appendBox(mesh, buffer, {{-170, 260, -210}}, {{170, 280, 290}});   // its rim
    for (float x : {-185.0f, 160.0f})
        for (float z : {-120.0f, 200.0f})
            CDemoActors::appendBox(mesh, buffer, {{x, 0, z - 80}}, {{x + 25, 160, z + 80}}); // wheels
    for (float x : {-120.0f, 100.0f})
        CDemoActors::appendBox(mesh, buffer, {{x, 180, -520}}, {{x + 20, 200, -200}});  // shafts
    CDemoActors::appendBox(mesh, buffer, {{-70, 150, -560}}, {{70, 330, -300}});       // the companion's body
    CDemoActors::appendBox(mesh, buffer, {{-45, 250, -660}}, {{45, 380, -540}});       // its head
    for (float x : {-60.0f, 35.0f})
        for (float z : {-550.0f, -330.0f})
            CDemoActors::appendBox(mesh, buffer, {{x, 0, z}}, {{x + 25, 160, z + 25}}); // its legs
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
        {{1, 0, 0}, 0.05, 30},  {{0, 0, 1}, 0.03, 0},  {{0, 0, 1}, -0.03, 0}, {{0, 0, 1}, 0.03, 0},
        {{0, 0, 1}, -0.03, 0},  {{0, 0, 1}, 0.03, 0},  {{0, 0, 1}, -0.03, 0}, {{1, 0, 0}, -0.2, 40},
        {{1, 0, 0}, -0.1, 20},  {{1, 0, 0}, 0.15, 0},  {{1, 0, 0}, 0.05, -40}, {{0, 0, 1}, 0.25, 0},
        {{0, 1, 0}, 0.4, 0},    {{0, 0, 1}, 0.03, 0},  {{0, 0, 1}, 1.2, -60}, {{1, 0, 0}, 0.03, 10}};
    CBdaeAnimationWriter animation;
    addClipKeys(poses, std::vector<int>(CART_CLIP_MS, CART_CLIP_MS + CART_CLIPS), "body", animation);
    animation.writeInto(writer);
    return writer.build();
}

std::vector<uint8_t> CDemoCart::buildRider(int i)
{
    // A seated figure: a body and a head (the cat smaller), its clips 0 sitting, 1 cheering, 2 and 3 leaning right
    // and left, 5 to 7 the jump's rise, fall and landing, 9 shaken; 4 and 8 sit still but breathe.
    const std::string name = std::string("mule_cart_anim_") + kRiderName[i];
    const float k = i == 2 ? 0.6f : 1.0f;
    CBdaeWriter writer;
    CBdaeWriter::SGeometry mesh;
    mesh.Id = name + "-mesh";
    CBdaeWriter::SGeometryBuffer buffer;
    CDemoActors::appendBox(mesh, buffer, {{-50 * k, 0, -40 * k}}, {{50 * k, 160 * k, 40 * k}});
    CDemoActors::appendBox(mesh, buffer, {{-40 * k, 160 * k, -40 * k}}, {{40 * k, 240 * k, 40 * k}});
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
        {"Actors/mule_cart.tga", flatTexture(CART_RGB)},
    };
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = std::string("Actors/mule_cart_anim_") + kRiderName[i];
        files.push_back({name + ".bdae", buildRider(i)});
        files.push_back({name + ".tga", flatTexture(RIDER_RGB[i])});
    }
    return files;
}

} // namespace content
