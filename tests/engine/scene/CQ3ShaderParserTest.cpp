// The shader script reader: stages and their keywords as the renderer draws them, what it passes over, and
// scripts it refuses.
#include "engine/scene/CQ3ShaderParser.h"
#include "engine/scene/CQuake3ShaderSceneNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace irr;
using namespace irr::scene::quake3;

std::vector<SShader> parse(const std::string& text, bool expectOk = true)
{
    std::vector<SShader> shaders;
    EXPECT_EQ(scene::CQ3ShaderParser::parse(text.data(), static_cast<u32>(text.size()), shaders), expectOk) << text;
    return shaders;
}

// One stage's script line and what it sets.
struct SStageCase
{
    const char* Line;
    E_BLEND_FACTOR Source;
    E_BLEND_FACTOR Destination;
    bool Blend;
    E_ALPHA_FUNC Alpha;
    E_RGB_GEN Rgb;
};

TEST(Q3ShaderParserTest, StageKeywordsSetTheStage)
{
    const SStageCase cases[] = {
        {"", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_IDENTITY},
        {"blendFunc add", EBF_ONE, EBF_ONE, true, EAF_NONE, ERG_IDENTITY},
        {"blendfunc FILTER", EBF_DST_COLOR, EBF_ZERO, true, EAF_NONE, ERG_IDENTITY},
        {"blendFunc blend", EBF_SRC_ALPHA, EBF_ONE_MINUS_SRC_ALPHA, true, EAF_NONE, ERG_IDENTITY},
        {"blendFunc GL_ONE GL_ZERO", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_IDENTITY},
        {"blendFunc GL_DST_COLOR GL_ONE_MINUS_DST_ALPHA", EBF_DST_COLOR, EBF_ONE_MINUS_DST_ALPHA, true, EAF_NONE,
         ERG_IDENTITY},
        {"blendFunc GL_ONE GL_NOT_A_FACTOR", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_IDENTITY},
        {"alphaFunc GE128", EBF_ONE, EBF_ZERO, false, EAF_GE128, ERG_IDENTITY},
        {"alphaFunc GT0", EBF_ONE, EBF_ZERO, false, EAF_GT0, ERG_IDENTITY},
        {"alphaFunc LT128", EBF_ONE, EBF_ZERO, false, EAF_LT128, ERG_IDENTITY},
        {"rgbGen vertex", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_VERTEX},
        {"rgbGen exactVertex", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_EXACT_VERTEX},
        {"rgbGen identityLighting", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_IDENTITY_LIGHTING},
        {"rgbGen wave sin 0 1 0 1", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_UNSUPPORTED},
        {"rgbGen const ( 0.5 2 -1 )", EBF_ONE, EBF_ZERO, false, EAF_NONE, ERG_CONST},
    };
    for (const SStageCase& c : cases)
    {
        SCOPED_TRACE(c.Line);
        const std::vector<SShader> shaders =
            parse(std::string("textures/a/b\n{\n  {\n    map textures/a/b.tga\n    ") + c.Line + "\n  }\n}\n");
        ASSERT_EQ(shaders.size(), 1u);
        ASSERT_EQ(shaders[0].Stages.size(), 1u);
        const SShaderStage& stage = shaders[0].Stages[0];
        EXPECT_STREQ(stage.Map.c_str(), "textures/a/b.tga");
        EXPECT_EQ(stage.Source, c.Source);
        EXPECT_EQ(stage.Destination, c.Destination);
        EXPECT_EQ(stage.Blend, c.Blend);
        EXPECT_EQ(stage.AlphaFunc, c.Alpha);
        EXPECT_EQ(stage.RgbGen, c.Rgb);
        if (c.Rgb == ERG_CONST)
        {
            // Clamped to 0..1.
            EXPECT_FLOAT_EQ(stage.ConstColor[0], 0.5f);
            EXPECT_FLOAT_EQ(stage.ConstColor[1], 1.0f);
            EXPECT_FLOAT_EQ(stage.ConstColor[2], 0.0f);
        }
    }
}

TEST(Q3ShaderParserTest, ScriptWithCommentsSeveralShadersStagesAndPassedOverKeywords)
{
    const std::string script = R"(// a comment { with braces }
textures/base/light1 /* inline */
{
    qer_editorimage textures/base/light1.tga
    q3map_surfacelight 400
    surfaceparm nomarks
    cull disable
    deformVertexes wave 100 sin 0 1 0 1
    {
        map $lightmap
        rgbGen identity
    }
    {
        clampMap textures/base/light1.tga
        blendFunc filter
        tcMod scale 2 3
        tcMod scroll 0.5 -1
        tcMod rotate 30
        tcMod turb 0 0.25 0 0.1
    }
    {
        animMap 4 textures/base/f1.tga textures/base/f2.tga
        blendFunc add
        tcGen environment
        depthWrite
    }
}
textures/base/wall
{
    cull back
}
TEXTURES/BASE/LIGHT1
{
    { map other.tga }
}
)";
    const std::vector<SShader> shaders = parse(script);
    // The second definition of light1 (case ignored) is skipped: the first wins.
    ASSERT_EQ(shaders.size(), 2u);
    const SShader& light = shaders[0];
    EXPECT_STREQ(light.Name.c_str(), "textures/base/light1");
    EXPECT_EQ(light.ID, 0);
    EXPECT_EQ(light.Cull, ECULL_NONE);
    ASSERT_EQ(light.Stages.size(), 3u);
    EXPECT_STREQ(light.Stages[0].Map.c_str(), "$lightmap");
    EXPECT_TRUE(light.Stages[1].Clamp);
    ASSERT_EQ(light.Stages[1].TcMods.size(), 3u);
    EXPECT_EQ(light.Stages[1].TcMods[0].Type, ETM_SCALE);
    EXPECT_FLOAT_EQ(light.Stages[1].TcMods[0].Values[1], 3.0f);
    EXPECT_EQ(light.Stages[1].TcMods[1].Type, ETM_SCROLL);
    EXPECT_FLOAT_EQ(light.Stages[1].TcMods[1].Values[1], -1.0f);
    EXPECT_EQ(light.Stages[1].TcMods[2].Type, ETM_ROTATE);
    EXPECT_FLOAT_EQ(light.Stages[1].TcMods[2].Values[0], 30.0f);
    // An animated map is drawn with its first frame.
    EXPECT_STREQ(light.Stages[2].Map.c_str(), "textures/base/f1.tga");
    EXPECT_TRUE(light.Stages[2].EnvironmentMap);
    EXPECT_TRUE(light.Stages[2].DepthWrite);
    // What is not drawn is listed once each; editor and compiler keywords are not.
    std::vector<std::string> names;
    for (const core::stringc& name : light.Ignored)
        names.push_back(name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"deformvertexes", "tcmod turb", "animmap", "tcgen environment"}));

    EXPECT_EQ(shaders[1].Cull, ECULL_BACK);
    EXPECT_EQ(shaders[1].ID, 1);
    EXPECT_TRUE(shaders[1].Stages.empty());
    EXPECT_EQ(scene::CQ3ShaderParser::find(shaders, "Textures/Base/Wall"), &shaders[1]);
    EXPECT_EQ(scene::CQ3ShaderParser::find(shaders, "textures/base/none"), nullptr);
}

TEST(Q3ShaderParserTest, BrokenScriptsAreRefusedAndLeaveTheListAsItWas)
{
    std::vector<SShader> shaders = parse("first\n{\n { map a.tga }\n}\n");
    ASSERT_EQ(shaders.size(), 1u);
    const char* const broken[] = {
        "name\n{\n  { map a.tga }\n",   // shader not closed
        "name\n{\n  { map a.tga \n}\n", // stage closes the shader's brace
        "{\n}\n",                        // no name
        "name\n",                        // no block
        "name\n{\n { { map a.tga } }\n}\n", // three deep
        "a\n{\n}\n}\n",                  // a stray closing brace
        "a\n{\n/* never closed }\n",
    };
    for (const char* text : broken)
    {
        SCOPED_TRACE(text);
        EXPECT_FALSE(scene::CQ3ShaderParser::parse(text, static_cast<u32>(std::strlen(text)), shaders));
        EXPECT_EQ(shaders.size(), 1u);
    }
    EXPECT_FALSE(scene::CQ3ShaderParser::parse(nullptr, 4, shaders));
    // Empty and comment-only scripts define nothing and are fine.
    EXPECT_TRUE(scene::CQ3ShaderParser::parse("", 0, shaders));
    EXPECT_TRUE(scene::CQ3ShaderParser::parse("// only\n", 8, shaders));
    // A shader script given with its size does not read past it.
    const std::string text = "cut\n{\n}\nrest\n{\n}\n";
    std::vector<SShader> cut;
    EXPECT_TRUE(scene::CQ3ShaderParser::parse(text.data(), 8, cut));
    EXPECT_EQ(cut.size(), 1u);
}

// (s, t) through a texture matrix as the driver applies it: a 2D matrix with its translation in 8 and 9.
core::vector2df apply(const core::CMatrix4& m, f32 s, f32 t)
{
    return core::vector2df(m[0] * s + m[4] * t + m[8], m[1] * s + m[5] * t + m[9]);
}

TEST(Q3ShaderParserTest, TexCoordModsBuildTheStagesTextureMatrix)
{
    SShaderStage stage;
    EXPECT_TRUE(scene::CQuake3ShaderSceneNode::textureMatrix(stage, 3.0f).isIdentity());

    stage.TcMods = {{ETM_SCROLL, {0.5f, -0.25f}}};
    core::vector2df p = apply(scene::CQuake3ShaderSceneNode::textureMatrix(stage, 1.0f), 0.1f, 0.2f);
    EXPECT_NEAR(p.X, 0.6f, 1e-5f);
    EXPECT_NEAR(p.Y, -0.05f, 1e-5f);
    // Only the fraction of the offset: after 1000 s the same as after 0 s for whole turns.
    p = apply(scene::CQuake3ShaderSceneNode::textureMatrix(stage, 1000.0f), 0.1f, 0.2f);
    EXPECT_NEAR(p.X, 0.1f, 1e-4f);
    EXPECT_NEAR(p.Y, 0.2f, 1e-4f);

    // In order: scaled first, then scrolled.
    stage.TcMods = {{ETM_SCALE, {2.0f, 3.0f}}, {ETM_SCROLL, {0.25f, 0.0f}}};
    p = apply(scene::CQuake3ShaderSceneNode::textureMatrix(stage, 1.0f), 0.1f, 0.2f);
    EXPECT_NEAR(p.X, 0.45f, 1e-5f);
    EXPECT_NEAR(p.Y, 0.6f, 1e-5f);

    // Rotation turns about the middle: 90 degrees a second, after one second.
    stage.TcMods = {{ETM_ROTATE, {90.0f, 0.0f}}};
    const core::CMatrix4 turned = scene::CQuake3ShaderSceneNode::textureMatrix(stage, 1.0f);
    p = apply(turned, 0.5f, 0.5f);
    EXPECT_NEAR(p.X, 0.5f, 1e-5f);
    EXPECT_NEAR(p.Y, 0.5f, 1e-5f);
    p = apply(turned, 1.0f, 0.5f);
    EXPECT_NEAR(p.X, 0.5f, 1e-5f);
    EXPECT_NEAR(p.Y, 0.0f, 1e-5f);
}

} // namespace
