// Demo bundle: every archive the game mounts, each a valid ".bar" holding what the game reads from it.
#include "tools/content/CDemoBundle.h"

#include "tools/content/CBdaeWriter.h"
#include "tools/content/CBtexWriter.h"
#include "tools/content/CDemoAbilityStage.h"
#include "tools/content/CDemoArchery.h"
#include "tools/content/CDemoActors.h"
#include "tools/content/CDemoAnimations.h"
#include "tools/content/CDemoBreakables.h"
#include "tools/content/CDemoCatalog.h"
#include "tools/content/CDemoChains.h"
#include "tools/content/CDemoDancing.h"
#include "tools/content/CDemoDecorations.h"
#include "tools/content/CDemoDragon.h"
#include "tools/content/CDemoDragonArena.h"
#include "tools/content/CDemoHeroBank.h"
#include "tools/content/CDemoGuiFont.h"
#include "tools/content/CDemoMeshSamples.h"
#include "tools/content/CDemoSceneFile.h"
#include "tools/content/CDemoTerrain.h"
#include "tools/content/CDemoQuake3Room.h"
#include "tools/content/CDemoEffects.h"
#include "tools/content/CDemoRimTextures.h"
#include "tools/content/CDemoEnemiesCrawlers.h"
#include "tools/content/CDemoEnemiesAnimals.h"
#include "tools/content/CDemoEnemiesCabinet.h"
#include "tools/content/CDemoEnemiesPorters.h"
#include "tools/content/CDemoEnemiesSkeletonCasters.h"
#include "tools/content/CDemoEnemiesSkeletons.h"
#include "tools/content/CDemoDragonFire.h"
#include "tools/content/CDemoEnemiesWitches.h"
#include "tools/content/CDemoEnemyModels.h"
#include "tools/content/CDemoEnemySounds.h"
#include "tools/content/CDemoEnemyStages.h"
#include "tools/content/CDemoGiftsAndChest.h"
#include "tools/content/CDemoCarriages.h"
#include "tools/content/CDemoHazards.h"
#include "tools/content/CDemoLevelStages.h"
#include "tools/content/CDemoRollHazards.h"
#include "tools/content/CDemoTraps.h"
#include "tools/content/CDemoSwingProps.h"
#include "tools/content/CDemoThrownProjectiles.h"
#include "tools/content/CDemoHeroModels.h"
#include "tools/content/CDemoBasketball.h"
#include "tools/content/CDemoCart.h"
#include "tools/content/CDemoBarrels.h"
#include "tools/content/CDemoDoors.h"
#include "tools/content/CDemoLight.h"
#include "tools/content/CDemoEleProjectiles.h"
#include "tools/content/CDemoPads.h"
#include "tools/content/CDemoHeroineBoss.h"
#include "tools/content/CDemoTrolls.h"
#include "tools/content/CDemoHeroWeapons.h"
#include "tools/content/CDemoWitchBoss.h"
#include "tools/content/CDemoFinalBoss.h"
#include "tools/content/CDemoFinalBossArena.h"
#include "tools/content/CDemoFinalBossProps.h"
#include "tools/content/CDemoBoats.h"
#include "tools/content/CDemoPlatforms.h"
#include "tools/content/CDemoFalling.h"
#include "tools/content/CDemoFloats.h"
#include "tools/content/CDemoProjectilesGoose.h"
#include "tools/content/CDemoWheels.h"
#include "tools/content/CDemoPickups.h"
#include "tools/content/CDemoHeroSounds.h"
#include "tools/content/CDemoMenuSounds.h"
#include "tools/content/CDemoMenus.h"
#include "tools/content/CDemoMiniGameCowboy.h"
#include "tools/content/CDemoMovies.h"
#include "tools/content/CDemoMiniGameStage.h"
#include "tools/content/CDemoMovieOverlay.h"
#include "tools/content/CDemoMule.h"
#include "tools/content/CDemoOnline.h"
#include "tools/content/CDemoPreviewStages.h"
#include "tools/content/CDemoProjectileEffects.h"
#include "tools/content/CDemoProjectileStage.h"
#include "tools/content/CDemoRideStages.h"
#include "tools/content/CDemoProjectilesParabola.h"
#include "tools/content/CDemoRollBarrel.h"
#include "tools/content/CDemoSprites.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CDemoStrings.h"
#include "tools/content/CImaAdpcmEncoder.h"
#include "tools/content/CSoundGenerator.h"
#include "tools/content/CWavWriter.h"
#include "tools/content/CZipWriter.h"

#include <cstring>

#include <filesystem>
#include <system_error>
#include <utility>

namespace content
{

// Builds the demo's archives from one table and writes them to a folder. build() takes the rows in
// order, opens a zip writer for each, fills it with what getEntries() returns for that file name,
// lets the stage generators add theirs to data.bar, and then writes the file. The file name is
// also the key by which buildTextures(), getEntries() and build() choose content, so a name
// changed in the table must change in their comparisons too. The table is made on the first call
// and kept, so the returned reference stays valid while the program runs.
const std::vector<CDemoBundle::SArchive>& CDemoBundle::getArchives()
{
    // Both archive forms occur in a bundle, so the demo mounts each kind.
    static const std::vector<SArchive> archives = {
        {"sfx.bar", false, "effect scenes and their textures"},
        {"sprite.bar", true, "sprite banks and their textures"},
        {"garvostrings.bar", false, "the string packs of every language"},
        {"data.bar", true, "stage designs, scenes, collision worlds and textures"},
        {"data2.bar", false, "characters, enemies, props and their animations"},
        {"sound.bar", true, "sound effects, voice lines and music"},
    };
    return archives;
}

// A small sample scene made of nodes alone: no mesh is attached here, only places, sizes, a
// billboard, a text property and a start pose. getEntries() files it in data.bar as
// Samples/yard.bdae.
std::vector<uint8_t> CDemoBundle::buildYardScene()
{
    // One name serves as id, name and sid, so a node is found by the same word whichever of the
    // three a reader looks up. Names must therefore stay unique within the scene. Rotation, scale
    // and children keep the writer's defaults unless set afterwards.
    auto node = [](const std::string& name, float x, float y, float z)
    {
        CBdaeWriter::SNode n;
        n.Id = name;
        n.Name = name;
        n.Sid = name;
        n.Position = {{x, y, z}};
        return n;
    };
    CBdaeWriter writer;
    CBdaeWriter::SNode ground = node("ground", 0.0f, 0.0f, 0.0f);
    // Only x and z are stretched; y stays at 1 so that the ground is widened without being made
    // taller.
    ground.Scale = {{40.0f, 1.0f, 40.0f}};
    CBdaeWriter::SNode fence = node("fence", 0.0f, 0.0f, 0.0f);
    // The posts stand in a row ten units apart: i = 0, 1, 2, 3 gives x = -15, -5, 5, 15, all at z
    // = 20. They are children of the fence, which sits at the origin unturned, so their local
    // places are also their places in the scene. Moving the fence would carry all four along.
    for (int i = 0; i < 4; ++i)
        fence.Children.push_back(node("post" + std::to_string(i), -15.0f + 10.0f * i, 0.0f, 20.0f));
    // The sign combines two features in one node, a billboard and a user property, so that both
    // occur in the sample scene. The property is plain text of the form key=value.
    CBdaeWriter::SNode sign = node("sign", 5.0f, 3.0f, 8.0f);
    sign.IsBillboard = true;
    sign.Billboard.Constraint = 2;
    sign.HasUserProperty = true;
    sign.UserProperty = "text=welcome";
    // The start stands half a unit above the ground's origin and 15 units back along z. Its turn
    // below is a quaternion in the order x, y, z, w: half of 90 degrees is 45, and the sine and
    // cosine of 45 are both 0.7071, which gives the equal y and w.
    CBdaeWriter::SNode start = node("start", 0.0f, 0.5f, -15.0f);
    // A quarter turn about y: the hero starts looking along the yard.
    start.Rotation = {{0.0f, 0.70710678f, 0.0f, 0.70710678f}};
    // The braces copy the four root nodes into the scene, so children, scale and rotation must all
    // be set before this line; a later change to ground or start would not reach the file. The
    // posts are not listed because they travel inside fence.
    writer.VisualScenes.push_back({"stage1", "Stage1", {ground, fence, sign, start}});
    return writer.build();
}

namespace
{

//! A "BTEX" file of picture; empty when the writer refuses it.
std::vector<uint8_t> btex(const SPixelImage& picture, EBtexPixelType type, uint32_t extraLevels, bool alpha)
{
    SBtexOptions options;
    options.PixelType = type;
    // Counts the smaller levels below the full picture, not the total. A side of 256 halves eight
    // times to reach 1 and a side of 64 halves six times, hence the 8 and 6 passed for the stage
    // textures; 0 keeps the full size alone.
    options.ExtraLevels = extraLevels;
    options.Alpha = alpha;
    std::vector<uint8_t> bytes;
    CBtexWriter::write(picture, options, bytes);
    return bytes;
}

//! side x side pixels of colour(x, y).
template <class F> SPixelImage picture(uint32_t side, F colour)
{
    // The picture is always square. The function is called once for each pixel with the column
    // first and the row second, and returns the colour packed as alpha, red, green, blue from the
    // top byte down: 0xFFF0C020 is opaque gold.
    SPixelImage image(side, side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            image.at(x, y) = colour(x, y);
    return image;
}

} // namespace

// The few textures drawn right here, chosen by the archive's file name. getEntries() starts its
// list from this result, so these come ahead of the generators' files in their archive.
std::vector<CDemoBundle::SEntry> CDemoBundle::buildTextures(const std::string& archive)
{
    if (archive == "data.bar")
    {
        // Grass in squares of 32 texels, PVRTC 4 bpp with every level; planks in rows of 16 texels, 5-6-5.
        const SPixelImage grass =
            picture(256, [](uint32_t x, uint32_t y) { return ((x / 32 + y / 32) & 1) ? 0xFF3C9628u : 0xFF286E1Eu; });
        // Only y counts, so the 64 texels make four full-width rows that alternate dark and light:
        // y = 20 gives 20 / 16 = 1, which is odd, and so the lighter brown. The grass above adds
        // the column's square to the row's, which makes a chequer instead: texel (40, 10) gives 1
        // + 0 = 1, the lighter green.
        const SPixelImage planks =
            picture(64, [](uint32_t, uint32_t y) { return (y / 16) & 1 ? 0xFFA0642Au : 0xFF784A1Eu; });
        // Both pictures are opaque, so they are written without alpha. The level counts belong to
        // the picture sizes above; a new side length needs a new count here.
        return {{"Stage/Stage0/grass.btex", btex(grass, EBPT_PVRTC_4, 8, false)},
                {"Stage/Stage0/planks.btex", btex(planks, EBPT_RGB_565, 6, false)}};
    }
    if (archive == "sfx.bar")
    {
        // A round glow, white fading out toward the edge, 4-4-4-4.
        const SPixelImage glow = picture(32,
                                         [](uint32_t x, uint32_t y)
                                         {
                                             // Offsets are taken from texel (16, 16). With 32
                                             // texels an even side has no middle texel, so the
                                             // shape reaches one texel further to the left and top
                                             // than to the right and bottom: dx runs from -16 to
                                             // 15.
                                             const int dx = static_cast<int>(x) - 16, dy = static_cast<int>(y) - 16;
                                             // The squared distance is enough for the fade and
                                             // saves a square root.
                                             const int d = dx * dx + dy * dy;
                                             // Alpha falls with the squared distance: 255 at the
                                             // centre, 255 - 64 = 191 at eight texels, 255 - 225 =
                                             // 30 at fifteen. The test for 256 is needed because a
                                             // corner has d = 512, and 255 - 512 is negative and
                                             // would turn into a huge unsigned number, making the
                                             // corner bright instead of clear.
                                             const uint32_t a = d >= 256 ? 0 : static_cast<uint32_t>(255 - d);
                                             // The colour stays the same near-white even where
                                             // alpha is 0, so filtering between a clear and a
                                             // visible texel brings in no dark rim. The alpha
                                             // never exceeds 255, so the shift keeps it within the
                                             // top byte.
                                             return (a << 24) | 0xFFFFF0u;
                                         });
        // Four bits a channel leave sixteen steps of alpha for the fade. Only the full size is
        // stored.
        return {{"Effect/glow.btex", btex(glow, EBPT_RGBA_4444, 0, true)}};
    }
    if (archive == "sprite.bar")
    {
        // A gold coin on a clear ground, PVRTC 2 bpp with alpha.
        const SPixelImage coin = picture(32,
                                         [](uint32_t x, uint32_t y)
                                         {
                                             const int dx = static_cast<int>(x) - 16, dy = static_cast<int>(y) - 16;
                                             // The comparison is strict, with 144 being 12
                                             // squared: dx = 11 on the middle row gives 121 and is
                                             // gold, dx = 12 gives 144 and is clear. The coin is
                                             // therefore 23 texels wide, from x = 5 to x = 27,
                                             // which leaves a clear margin on every side.
                                             return dx * dx + dy * dy < 144 ? 0xFFF0C020u : 0x00000000u;
                                         });
        return {{"Sprite/coin.btex", btex(coin, EBPT_PVRTC_2, 0, true)}};
    }
    // An archive without pictures of its own here gets an empty list, as does a name that is not
    // known. Neither counts as an error.
    return {};
}

// Puts "_x2" before the extension: Sprite/coin.btex becomes Sprite/coin_x2.btex.
std::string CDemoBundle::doubleSizeName(const std::string& name)
{
    // The last dot of the whole path is taken as the start of the extension. A name without an
    // extension must therefore have no dot in its folder names, or the suffix would land there;
    // with no dot at all it goes at the end.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + "_x2" : name.substr(0, dot) + "_x2" + name.substr(dot);
}

// Files one texture under two names, the plain one and its double-size one, with the same bytes
// behind both. The picture is not enlarged, so a reader that asks for either name gets the same
// pixels.
void CDemoBundle::addPixelBankTexture(std::vector<SEntry>& out, const std::string& name, std::vector<uint8_t> bytes)
{
    // This entry takes a copy and must come first, since the next line moves the bytes away. In
    // the opposite order the double-size entry would be empty.
    out.push_back({doubleSizeName(name), bytes});
    out.push_back({name, std::move(bytes)});
}

// Collects everything an archive holds, apart from bundle.txt and what the stage generators add
// straight to the zip in build(). Each block tests the archive's name for itself, so blocks for
// different archives may stand in any mixture, and within one archive the entries keep the order
// of the blocks. Names are not compared with one another here, so each generator must keep to
// paths of its own.
std::vector<CDemoBundle::SEntry> CDemoBundle::getEntries(const std::string& archive)
{
    // Seeds the list with the locally drawn textures; everything below appends to it, except the
    // sound block, which starts afresh.
    std::vector<SEntry> entries = buildTextures(archive);
    if (archive == "data.bar")
    {
        entries.push_back({"Samples/yard.bdae", buildYardScene()});
        // The returned list lives until the loop ends, so its bytes can be moved out rather than
        // copied. Generators that return name and data as a pair need a new entry built from the
        // two halves, which is why this form differs from the font loop below.
        for (auto& file : CDemoMeshSamples::getFiles())
            entries.push_back({file.first, std::move(file.second)});
        for (auto& file : CDemoSceneFile::getFiles())
            entries.push_back({file.first, std::move(file.second)});
        for (auto& file : CDemoTerrain::getFiles())
            entries.push_back({file.first, std::move(file.second)});
        for (auto& file : CDemoQuake3Room::getFiles())
            entries.push_back({file.first, std::move(file.second)});
        // These are bundle entries already, so each is moved over whole.
        for (auto& entry : CDemoGuiFont::getEntries())
            entries.push_back(std::move(entry));
    }
    // From here on one generator has one block. Adding a generator means adding its include, a
    // block for each archive it feeds and, when it has stages, a call in build().
    if (archive == "data2.bar")
        for (auto& file : CDemoActors::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoAnimations::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoHeroBank::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoHeroModels::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoCart::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoDancing::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoBasketball::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "sfx.bar")
        for (auto& file : CDemoEffects::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "sfx.bar")
        for (auto& file : CDemoRimTextures::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "sfx.bar")
        for (auto& file : CDemoProjectileEffects::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    // Some generators feed several archives. This one gives its effects to sfx.bar here, its
    // models to data2.bar and its sounds to sound.bar further down, and its stages to data.bar in
    // build(). Dropping one of the four calls leaves the others working but their counterparts
    // absent from the bundle.
    if (archive == "sfx.bar")
        for (auto& file : CDemoTraps::getEffects())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemyModels::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesPorters::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesCrawlers::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesAnimals::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesWitches::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesCabinet::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesSkeletons::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    // The skeletons' effects go to a different archive from their models in the block above, so
    // the two calls cannot be merged under one test.
    if (archive == "sfx.bar")
        for (auto& file : CDemoEnemiesSkeletons::getEffects())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEnemiesSkeletonCasters::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoPickups::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    // Brings in each breakable model's scene together with its texture. Their crashes are added
    // separately in the sound block.
    if (archive == "data2.bar")
        for (auto& file : CDemoBreakables::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoHazards::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoRollHazards::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoTraps::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoPlatforms::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoWheels::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoFloats::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoFalling::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    // The second half of this generator's output: its effects belong with the other effect scenes,
    // not with its models in data2.bar.
    if (archive == "sfx.bar")
        for (auto& file : CDemoFalling::getEffects())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoBoats::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoPads::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoTrolls::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoHeroWeapons::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoSwingProps::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoBarrels::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoDoors::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoLight::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoGiftsAndChest::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoRollBarrel::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoCarriages::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoDecorations::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoChains::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoProjectilesGoose::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoProjectilesParabola::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoThrownProjectiles::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoEleProjectiles::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoDragonFire::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoDragon::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoMule::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoHeroineBoss::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoWitchBoss::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoFinalBoss::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoFinalBossProps::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoArchery::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoMiniGameStage::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    if (archive == "data2.bar")
        for (auto& file : CDemoMiniGameCowboy::getFiles())
            entries.push_back({file.first, std::move(file.second)});
    // The two sprite blocks follow the coin texture that buildTextures() has already placed in the
    // list.
    if (archive == "sprite.bar")
        for (SEntry& entry : CDemoMenus::getEntries())
            entries.push_back(std::move(entry));
    if (archive == "sprite.bar")
        for (SEntry& entry : CDemoSprites::getEntries())
            entries.push_back(std::move(entry));
    // buildTextures() has nothing for this archive, so the string packs are its only entries here.
    if (archive == "garvostrings.bar")
        for (SEntry& entry : CDemoStrings::getEntries())
            entries.push_back(std::move(entry));
    if (archive == "sound.bar")
    {
        // This assigns where the other blocks append. Nothing is lost, because buildTextures()
        // returns an empty list for sound.bar, but it has to stay the first step of the block:
        // placed lower, it would throw away the sounds gathered before it.
        entries = getSounds();
        // The rate is written out in each call of this block and matches the one in getSounds().
        // To change it for the whole bundle, change every call here and the constant there.
        for (SEntry& entry : CDemoMenuSounds::getEntries(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoDancing::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoHeroSounds::getEntries(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemySounds::getEntries(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemiesPorters::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemiesCrawlers::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemiesCabinet::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemiesSkeletons::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoEnemiesSkeletonCasters::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoPickups::getSounds(32000))
            entries.push_back(std::move(entry));
        // These cover the statue, the vase and the bridge planks only. The wooden props' crash
        // comes from the barrels' call further down, so removing that call would silence the carts
        // and the wood pile as well.
        for (SEntry& entry : CDemoBreakables::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoHazards::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoFalling::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoRollHazards::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoCarriages::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoTraps::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoSwingProps::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoBarrels::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoTrolls::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoHeroWeapons::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoDoors::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoLight::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoGiftsAndChest::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoBoats::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoProjectileEffects::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoDragonFire::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoDragon::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoMule::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoHeroineBoss::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoFinalBoss::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoArchery::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoBasketball::getSounds(32000))
            entries.push_back(std::move(entry));
        for (SEntry& entry : CDemoMiniGameCowboy::getSounds(32000))
            entries.push_back(std::move(entry));
    }
    return entries;
}

// The two music tracks and the menu tap, the first entries of sound.bar. The music is stored as
// IMA ADPCM, which spends four bits on a sample instead of sixteen and so takes about a quarter of
// the room; the short tap stays plain 16-bit PCM.
std::vector<CDemoBundle::SEntry> CDemoBundle::getSounds()
{
    // One constant goes both to the synthesis and to the file that holds its samples. If the two
    // differed, the sound would play at the wrong speed and pitch.
    const int rate = 32000;
    // The title music (sound 311) loops on the front end, stage 0's (sound 295) in its play; the tap (sound 288)
    // confirms a menu choice.
    return {{"Sound/music/m_title.wav", CImaAdpcmEncoder::buildFile(CSoundGenerator::titleTune(rate), 2, rate, 512)},
            {"Sound/music/m_birthday_party.wav",
             CImaAdpcmEncoder::buildFile(CSoundGenerator::stageTune(rate), 2, rate, 512)},
            {"Sound/sfx/interface/sfx_menu_confirm.wav", CWavWriter::pcm16File(CSoundGenerator::tap(rate), 1, rate)}};
}

// Writes the whole bundle into outDir and stops at the first failure with false. Archives finished
// before that stay on disk and in written. Both pointers may be null: this function tests them
// before each use of its own and hands error on to the generators as it is.
bool CDemoBundle::build(const std::string& outDir, std::vector<std::string>* written, std::string* error)
{
    std::error_code ec;
    // The form with an error code reports through ec instead of throwing. Its return value is not
    // used, because it is also false when the folder already exists, which is no failure here.
    std::filesystem::create_directories(outDir, ec);
    // The second test makes sure that the path really is a folder and not, say, a file of that
    // name. It runs only when creation reported no error, so it does not overwrite an earlier
    // error code.
    if (ec || !std::filesystem::is_directory(outDir, ec))
    {
        if (error)
            *error = "cannot create folder " + outDir;
        return false;
    }

    for (const SArchive& archive : getArchives())
    {
        // Each archive has its own writer, so no entry carries over from one to the next. The flag
        // from the table selects which of the two archive forms is written.
        CZipWriter zip(archive.BzipPrefix);
        const std::string text =
            std::string("Demo bundle archive ") + archive.FileName + ".\nIt will hold " + archive.Description + ".\n";
        // A readable note goes in first, so an archive has at least one entry even if getEntries()
        // returns nothing. For sfx.bar its second line reads "It will hold effect scenes and their
        // textures."
        bool added = zip.addEntry("bundle.txt", text, EZM_DEFLATED);
        // Once an entry is refused, added stays false and the && skips every later addEntry(), so
        // the rest of the loop does no work. The message below therefore names the archive, not
        // the entry.
        for (const SEntry& entry : getEntries(archive.FileName))
            added = added && zip.addEntry(entry.Name, entry.Data, EZM_DEFLATED);
        if (!added)
        {
            if (error)
                *error = std::string("cannot compress the entries of ") + archive.FileName;
            return false;
        }
        // The file name is a C string here, so it must be compared with strcmp; == would compare
        // addresses. The stage generators write straight into the zip instead of returning
        // entries, and come after the entries above. The || stops at the first one that fails, so
        // its message is not followed by more work.
        if (std::strcmp(archive.FileName, "data.bar") == 0 &&
            (!CDemoStage::addTo(zip, error) || !CDemoEnemyStages::addTo(zip, error)))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoPreviewStages::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoHazards::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoLevelStages::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoRollHazards::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoCarriages::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoTraps::addTo(zip, error))
            return false;
        // This generator's entry point has a different name, but it follows the same contract as
        // the others: add to the zip, or return false with the reason left to the callee.
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoDecorations::addStageTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoBarrels::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoDoors::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoLight::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoPlatforms::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoWheels::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoFloats::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoFalling::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoBoats::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoProjectileStage::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoHeroineBoss::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoWitchBoss::addTo(zip, error))
            return false;
        // Three generators share one test and run from left to right; the first failure ends the
        // build and the remaining ones are not called.
        if (std::strcmp(archive.FileName, "data.bar") == 0 &&
            (!CDemoPads::addTo(zip, error) || !CDemoSwingProps::addTo(zip, error) || !CDemoTrolls::addTo(zip, error)))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoDragonArena::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoFinalBossArena::addTo(zip, error))
            return false;
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoRideStages::addTo(zip, error))
            return false;
        // The last addition to data.bar. Further stage generators must also be called before
        // writeFile() below, or their stages would miss the archive.
        if (std::strcmp(archive.FileName, "data.bar") == 0 && !CDemoAbilityStage::addTo(zip, error))
            return false;
        // Joins folder and file name with the platform's separator, so outDir may be given with or
        // without a trailing one.
        const std::string path = (std::filesystem::path(outDir) / archive.FileName).string();
        if (!zip.writeFile(path, error))
            return false;
        // The path is recorded only after its file has been written, so the list names finished
        // archives even when a later one fails. Paths are appended; whatever the caller's list
        // already held is kept.
        if (written)
            written->push_back(path);
    }
    // The catalog's and the online client's loose files and the movies are not archives: they are not listed in
    // written.
    if (!CDemoMovieOverlay::writeTo(outDir, error))
        return false;
    // The loose files are written in this order, each only if the one before succeeded, and the
    // last result is the result of the whole build. They rely on the folder made at the top. A
    // failure here returns false although all six archives are already complete on disk.
    return CDemoCatalog::writeTo(outDir, nullptr, error) && CDemoOnline::writeTo(outDir, error) &&
           CDemoMovies::writeTo(outDir, error);
}

} // namespace content
