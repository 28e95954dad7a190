#include "engine/scene/CQ3ShaderParser.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace irr
{
namespace scene
{

namespace
{

using namespace quake3;

struct SToken
{
    core::stringc Text;
    u32 Line;
};

bool isSpace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool isPunct(c8 c)
{
    return c == '{' || c == '}' || c == '(' || c == ')';
}

// Words, braces and parentheses with the line each starts on; comments dropped. Keyword arguments end with the
// line, so the parser needs the lines to skip keywords it does not know.
std::vector<SToken> tokenize(const c8* text, u32 size)
{
    std::vector<SToken> tokens;
    u32 line = 1;
    u32 i = 0;
    while (i < size)
    {
        const c8 c = text[i];
        if (c == '\n')
        {
            ++line;
            ++i;
        }
        else if (isSpace(c) || c == '\0')
            ++i;
        else if (c == '/' && i + 1 < size && text[i + 1] == '/')
        {
            while (i < size && text[i] != '\n')
                ++i;
        }
        else if (c == '/' && i + 1 < size && text[i + 1] == '*')
        {
            i += 2;
            while (i < size && !(text[i] == '*' && i + 1 < size && text[i + 1] == '/'))
                line += text[i++] == '\n';
            i += 2;
        }
        else if (isPunct(c))
        {
            tokens.push_back({core::stringc(&text[i], 1u), line});
            ++i;
        }
        else
        {
            const u32 start = i;
            while (i < size && !isSpace(text[i]) && !isPunct(text[i]) && text[i] != '\0')
                ++i;
            tokens.push_back({core::stringc(&text[start], i - start), line});
        }
    }
    return tokens;
}

bool is(const core::stringc& token, const c8* word)
{
    return strcasecmp(token.c_str(), word) == 0;
}

bool isBrace(const core::stringc& token)
{
    return token == "{" || token == "}";
}

f32 number(const core::stringc& token)
{
    return static_cast<f32>(std::strtod(token.c_str(), nullptr));
}

bool blendFactor(const core::stringc& token, E_BLEND_FACTOR& factor)
{
    static const c8* const names[] = {"GL_ZERO",
                                      "GL_ONE",
                                      "GL_DST_COLOR",
                                      "GL_ONE_MINUS_DST_COLOR",
                                      "GL_SRC_COLOR",
                                      "GL_ONE_MINUS_SRC_COLOR",
                                      "GL_SRC_ALPHA",
                                      "GL_ONE_MINUS_SRC_ALPHA",
                                      "GL_DST_ALPHA",
                                      "GL_ONE_MINUS_DST_ALPHA",
                                      "GL_SRC_ALPHA_SATURATE"};
    for (u32 i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
        if (is(token, names[i]))
        {
            factor = static_cast<E_BLEND_FACTOR>(i);
            return true;
        }
    return false;
}

void noteIgnored(SShader& shader, const core::stringc& keyword)
{
    core::stringc lower = keyword;
    lower.make_lower();
    for (const core::stringc& known : shader.Ignored)
        if (known == lower)
            return;
    shader.Ignored.push_back(lower);
}

// One keyword line of a stage: args are the words after the keyword on its line.
void readStageKeyword(SShader& shader, SShaderStage& stage, const core::stringc& keyword,
                      const std::vector<core::stringc>& args)
{
    if ((is(keyword, "map") || is(keyword, "clampMap")) && !args.empty())
    {
        stage.Map = args[0];
        stage.Clamp = is(keyword, "clampMap");
    }
    else if (is(keyword, "animMap") && args.size() >= 2)
    {
        // Drawn with its first frame.
        stage.Map = args[1];
        noteIgnored(shader, keyword);
    }
    else if (is(keyword, "blendFunc") && !args.empty())
    {
        if (is(args[0], "add"))
        {
            stage.Source = EBF_ONE;
            stage.Destination = EBF_ONE;
        }
        else if (is(args[0], "filter"))
        {
            stage.Source = EBF_DST_COLOR;
            stage.Destination = EBF_ZERO;
        }
        else if (is(args[0], "blend"))
        {
            stage.Source = EBF_SRC_ALPHA;
            stage.Destination = EBF_ONE_MINUS_SRC_ALPHA;
        }
        else if (args.size() < 2 || !blendFactor(args[0], stage.Source) || !blendFactor(args[1], stage.Destination))
        {
            noteIgnored(shader, keyword);
            return;
        }
        stage.Blend = !(stage.Source == EBF_ONE && stage.Destination == EBF_ZERO);
    }
    else if (is(keyword, "alphaFunc") && !args.empty())
    {
        if (is(args[0], "GT0"))
            stage.AlphaFunc = EAF_GT0;
        else if (is(args[0], "LT128"))
            stage.AlphaFunc = EAF_LT128;
        else if (is(args[0], "GE128"))
            stage.AlphaFunc = EAF_GE128;
        else
            noteIgnored(shader, keyword);
    }
    else if (is(keyword, "rgbGen") && !args.empty())
    {
        if (is(args[0], "identity"))
            stage.RgbGen = ERG_IDENTITY;
        else if (is(args[0], "identityLighting"))
            stage.RgbGen = ERG_IDENTITY_LIGHTING;
        else if (is(args[0], "vertex") || is(args[0], "lightingDiffuse"))
            stage.RgbGen = ERG_VERTEX;
        else if (is(args[0], "exactVertex"))
            stage.RgbGen = ERG_EXACT_VERTEX;
        else if ((is(args[0], "const") || is(args[0], "constant")) && args.size() >= 6 && args[1] == "(")
        {
            stage.RgbGen = ERG_CONST;
            for (u32 c = 0; c < 3; ++c)
            {
                const f32 value = number(args[2 + c]);
                stage.ConstColor[c] = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
            }
        }
        else
        {
            stage.RgbGen = ERG_UNSUPPORTED;
            noteIgnored(shader, keyword + " " + args[0]);
        }
    }
    else if (is(keyword, "tcMod") && !args.empty())
    {
        STcMod mod{ETM_SCROLL, {0.0f, 0.0f}};
        if (is(args[0], "scroll") && args.size() >= 3)
            mod = {ETM_SCROLL, {number(args[1]), number(args[2])}};
        else if (is(args[0], "scale") && args.size() >= 3)
            mod = {ETM_SCALE, {number(args[1]), number(args[2])}};
        else if (is(args[0], "rotate") && args.size() >= 2)
            mod = {ETM_ROTATE, {number(args[1]), 0.0f}};
        else
        {
            noteIgnored(shader, keyword + " " + args[0]);
            return;
        }
        stage.TcMods.push_back(mod);
    }
    else if (is(keyword, "tcGen") && !args.empty())
    {
        stage.EnvironmentMap = is(args[0], "environment");
        if (stage.EnvironmentMap)
            noteIgnored(shader, keyword + " " + args[0]);
    }
    else if (is(keyword, "depthWrite"))
        stage.DepthWrite = true;
    else
        noteIgnored(shader, keyword);
}

void readGlobalKeyword(SShader& shader, const core::stringc& keyword, const std::vector<core::stringc>& args)
{
    if (is(keyword, "cull"))
    {
        if (args.empty() || is(args[0], "front"))
            shader.Cull = ECULL_FRONT;
        else if (is(args[0], "back"))
            shader.Cull = ECULL_BACK;
        else
            shader.Cull = ECULL_NONE; // none, disable, twosided
        return;
    }
    // Editor and map compiler keywords say nothing to the renderer.
    core::stringc lower = keyword;
    lower.make_lower();
    if (lower.subString(0, 4) == "qer_" || lower.subString(0, 6) == "q3map_" || lower == "surfaceparm")
        return;
    noteIgnored(shader, keyword);
}

} // namespace

bool CQ3ShaderParser::parse(const c8* text, u32 size, std::vector<SShader>& out)
{
    if (!text)
        return false;
    const std::vector<SToken> tokens = tokenize(text, size);
    std::vector<SShader> read;
    size_t i = 0;
    while (i < tokens.size())
    {
        // A name, then the shader's block.
        if (isBrace(tokens[i].Text) || i + 1 >= tokens.size() || tokens[i + 1].Text != "{")
            return false;
        SShader shader;
        shader.Name = tokens[i].Text;
        i += 2;
        SShaderStage* stage = nullptr;
        bool closed = false;
        while (i < tokens.size() && !closed)
        {
            const SToken& token = tokens[i];
            if (token.Text == "{")
            {
                if (stage)
                    return false; // blocks go two deep only
                shader.Stages.emplace_back();
                stage = &shader.Stages.back();
                ++i;
                continue;
            }
            if (token.Text == "}")
            {
                if (stage)
                    stage = nullptr;
                else
                    closed = true;
                ++i;
                continue;
            }
            std::vector<core::stringc> args;
            size_t next = i + 1;
            while (next < tokens.size() && tokens[next].Line == token.Line && !isBrace(tokens[next].Text))
                args.push_back(tokens[next++].Text);
            if (stage)
                readStageKeyword(shader, *stage, token.Text, args);
            else
                readGlobalKeyword(shader, token.Text, args);
            i = next;
        }
        if (!closed)
            return false;
        read.push_back(shader);
    }
    for (SShader& shader : read)
    {
        if (find(out, shader.Name.c_str()) || find(read, shader.Name.c_str()) != &shader)
            continue;
        shader.ID = static_cast<s32>(out.size());
        out.push_back(shader);
    }
    return true;
}

const SShader* CQ3ShaderParser::find(const std::vector<SShader>& list, const c8* name)
{
    if (!name)
        return nullptr;
    for (const SShader& shader : list)
        if (strcasecmp(shader.Name.c_str(), name) == 0)
            return &shader;
    return nullptr;
}

} // namespace scene
} // namespace irr
