// Level slides: each level's stage drawn in software from its scenery, at the slide's size and twice that.
#include "tools/content/CLevelSlides.h"

#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoStage.h"
#include "tools/content/CSceneRasterizer.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>

namespace content
{

namespace
{

//! The colours of each level's place (see the level names), over the default meadow.
SStageTheme themeOf(int index)
{
    SStageTheme t;
    // The same number as the layout seed getScenery() sets for this level, so level 3 uses 203 for
    // both.
    t.Seed = 200u + static_cast<uint32_t>(index);
    switch (index)
    {
    case 1: // forest
        t.GrassLight = 0xFF4E9A3Au;
        t.GrassDark = 0xFF24562Au;
        break;
    case 2: // river
        t.SkyTop = 0xFF2E8CDCu;
        t.RockLight = 0xFF9AA8B4u;
        t.RockDark = 0xFF56646Eu;
        break;
    case 3: // castle
        t.RockLight = 0xFFB4B0A8u;
        t.RockDark = 0xFF6E6A64u;
        break;
    case 4: // mill
        t.GrassLight = 0xFF9CBC4Eu;
        t.SkyHorizon = 0xFFF0DCB0u;
        break;
    case 5: // mountain
        t.GrassLight = 0xFF8CA878u;
        t.GrassDark = 0xFF56705Au;
        t.RockLight = 0xFFC8C8CCu;
        t.SkyTop = 0xFF2A5AB4u;
        break;
    case 6: // caves
        t.GrassLight = 0xFF6E7C5Au;
        t.GrassDark = 0xFF3C4632u;
        t.SkyTop = 0xFF3C3C64u;
        t.SkyHorizon = 0xFF8C8CA0u;
        t.Sun = 0xFFD2D2F0u;
        break;
    case 7: // old tower in the winter night
        t.GrassLight = 0xFFDCE6F0u;
        t.GrassDark = 0xFFA0B0C8u;
        t.SkyTop = 0xFF141E46u;
        t.SkyHorizon = 0xFF46507Eu;
        t.Sun = 0xFFB4C8F0u;
        t.Shade = 0xFF505A82u;
        break;
    case 8: // marsh
        t.GrassLight = 0xFF788C46u;
        t.GrassDark = 0xFF46502Au;
        t.SkyHorizon = 0xFFC8D2BEu;
        break;
    case 9: // bridge
        t.SkyHorizon = 0xFFF0C8A0u;
        t.Sun = 0xFFFFE0B4u;
        break;
    case 10: // keep
        t.RockLight = 0xFF968C82u;
        t.RockDark = 0xFF4E463Cu;
        t.SkyTop = 0xFF5A3C78u;
        t.SkyHorizon = 0xFFF0A078u;
        break;
    default:
        // Any other index keeps the default colours. Index 0 does not come here, since
        // getScenery() answers it from the demo stage.
        break;
    }
    return t;
}

// Indexed by level, so the order must follow the cases of themeOf(): entry 0 belongs to the demo
// stage and entry 7 to the winter night. A new level needs a name here as well as a higher COUNT.
const char* const kSlideNames[CLevelSlides::COUNT] = {"level1_2",  "level2_3", "level3_4",   "level4_5",
                                                      "level5_6",  "level6_7", "level7_8",   "level8_9",
                                                      "level9_10", "level10_11", "level11_12"};

// Writes 24 bits a pixel, so the picture's alpha is not stored.
std::vector<uint8_t> tgaBytes(const SPixelImage& image)
{
    STgaOptions options;
    options.Depth = 24;
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, options, bytes);
    return bytes;
}

} // namespace

// Index 0 and below take the demo stage with its own options and scenery, so the first slide shows
// the stage itself. Higher indices start from the demo's base options and change only the seed and
// the size.
CStageScenery CLevelSlides::getScenery(int index)
{
    if (index <= 0)
        return CDemoStage::getScenery(CStageGenerator::makeLayout(CDemoStage::getOptions()));
    SStageOptions options = CDemoStage::baseOptions();
    options.Seed = 200u + static_cast<uint32_t>(index);
    // The width cycles with the level through 20, 22 and 24 tiles: level 4 gets 22, level 5 gets
    // 24 and level 6 is back at 20.
    options.TilesX = 20 + 2 * (index % 3);
    options.TilesZ = 20;
    return CStageScenery(CStageGenerator::makeLayout(options), themeOf(index), 1, {0});
}

// Works from the layout's own origin and tile counts, so stages of different widths are framed
// alike. The order matters: the sky goes in first as the backdrop, and textures and light maps
// must be ready before the parts are drawn.
SPixelImage CLevelSlides::render(const CStageScenery& scenery, uint32_t width, uint32_t height)
{
    const SStageLayout& layout = scenery.layout();
    const float halfX = 0.5f * static_cast<float>(layout.Options.TilesX * layout.Options.TileSize);
    const float halfZ = 0.5f * static_cast<float>(layout.Options.TilesZ * layout.Options.TileSize);
    const float cx = static_cast<float>(layout.OriginX) + halfX, cz = static_cast<float>(layout.OriginZ) + halfZ;
    CSceneRasterizer raster(width, height);
    // From above the south-west cliffs, across the whole stage toward its far corner.
    raster.setCamera({{cx - 1.05f * halfX, 2300.0f, cz - 1.05f * halfZ}}, {{cx + 0.15f * halfX, 200.0f, cz + 0.15f * halfZ}},
                     0.9f, 50.0f);
    raster.drawSky(CStageTextures::sky(scenery.theme()));
    std::vector<SPixelImage> textures, lightMaps(3);
    for (int t = 0; t < CStageScenery::ET_COUNT; ++t)
        textures.push_back(scenery.texture(t));
    // Only the light maps some segment uses are baked.
    for (int s = 0; s < scenery.segmentCount(); ++s)
    {
        // There are three slots, and light map numbers above 2 share the last one.
        SPixelImage& map = lightMaps[static_cast<size_t>(std::min(2, scenery.lightMapOf(s)))];
        // A slot that is already valid was filled for an earlier segment, so segments sharing a
        // map bake it once.
        if (!map.isValid())
            map = scenery.lightMap(std::min(2, scenery.lightMapOf(s)), 128);
    }
    // The light map number is capped at 2 just as in the baking loop above; the two must stay
    // alike, or a part would be drawn with a slot that was never filled.
    for (const SSceneryPart& part : scenery.parts())
        raster.drawTriangles(part.Positions, part.TexCoords, part.LightCoords, part.Indices,
                             textures[static_cast<size_t>(part.Texture)],
                             &lightMaps[static_cast<size_t>(std::min(2, scenery.lightMapOf(part.Segment)))]);
    return raster.image();
}

// Adds three entries per level, the bank and two pictures, so 33 for the 11 levels. The names
// share one stem, and only the double-size picture has the "_x2" suffix.
std::vector<CDemoBundle::SEntry> CLevelSlides::getEntries()
{
    std::vector<CDemoBundle::SEntry> out;
    for (int i = 0; i < COUNT; ++i)
    {
        // The scene is drawn once, at 960 x 640, and the 480 x 320 picture is made from that, so
        // both show exactly the same view.
        const SPixelImage large = render(getScenery(i), 2 * WIDTH, 2 * HEIGHT);
        const SPixelImage small = CSceneRasterizer::halve(large);
        SBspriteModule module;
        // The module is measured in layout units, so it keeps 480 x 320 although the "_x2" picture
        // has twice the pixels each way.
        module.Width = static_cast<int16_t>(WIDTH);
        module.Height = static_cast<int16_t>(HEIGHT);
        const std::string name = std::string("Sprites/") + kSlideNames[i];
        out.push_back({name + ".bsprite", CBspriteWriter::write(CBspriteWriter::moduleBank({module}))});
        out.push_back({name + ".tga", tgaBytes(small)});
        out.push_back({name + "_x2.tga", tgaBytes(large)});
    }
    return out;
}

} // namespace content
