// The ".bdae" writer's material, effect and geometry libraries.
#include "tools/content/CBdaeWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace content
{

namespace
{

using Pos = CBresWriter::Pos;

// Record sizes in bytes, each ending right after the last field written below. An effect, for
// example, ends with the surface vector at 84 plus 8 bytes, which gives 92. Records lie side by
// side at multiples of these sizes, so a size and its field offsets must change together.
constexpr uint32_t EffectSize = 92;
constexpr uint32_t MaterialSize = 64;
constexpr uint32_t GeometrySize = 16;
constexpr uint32_t MeshSize = 44;
constexpr uint32_t BufferSize = 60;
constexpr uint32_t StreamSize = 32;
constexpr uint32_t QuantizationSize = 24;
constexpr uint32_t TextureBindingSize = 28;

// Both byte types fall through to 1. The result also serves as the alignment of a source inside an
// interleaved vertex.
uint32_t scalarBytes(int32_t type)
{
    return type == CBdaeWriter::ET_FLOAT ? 4u : (type == CBdaeWriter::ET_SHORT ? 2u : 1u);
}

// Scale and offset that map the signed range of type onto [low, high] per axis.
struct SQuantized
{
    // The defaults leave a value unchanged. They stay in place for the third axis of texture
    // coordinates, which have two components although the written record has room for three.
    float Scale[3] = {1.0f, 1.0f, 1.0f};
    float Offset[3] = {0.0f, 0.0f, 0.0f};
};

// A stored integer is turned back into a value as raw * Scale + Offset. For ET_BYTE and an axis
// running from 0 to 510, the scale is 510 / 255 = 2 and the offset 0 + 128 * 2 = 256. The value 0
// is then stored as -128, 510 as 127, and 100 as (100 - 256) / 2 = -78, which gives 100 again.
template <size_t N> SQuantized quantization(const std::vector<std::array<float, N>>& values, int32_t type)
{
    SQuantized q;
    const float steps = type == CBdaeWriter::ET_SHORT ? 65535.0f : 255.0f;
    const float half = type == CBdaeWriter::ET_SHORT ? 32768.0f : 128.0f;
    for (size_t axis = 0; axis < N; ++axis)
    {
        float low = values.empty() ? 0.0f : values[0][axis];
        float high = low;
        for (const auto& v : values)
        {
            low = std::min(low, v[axis]);
            high = std::max(high, v[axis]);
        }
        // A flat axis would give a scale of 0, and write() divides by the scale. With 1 instead, a
        // constant 5 in ET_BYTE gets the offset 133, is stored as -128 and still decodes to 5.
        q.Scale[axis] = high > low ? (high - low) / steps : 1.0f;
        q.Offset[axis] = low + half * q.Scale[axis];
    }
    return q;
}

// One source of a geometry: its component type, how many scalars a vertex has, and how to write vertex v.
struct SSourcePlan
{
    int32_t Type = CBdaeWriter::ET_FLOAT;
    uint32_t Components = 3;
    bool Quantized = false;
    SQuantized Quantization;
    std::vector<float> Values;  // Components per vertex, real values
    std::vector<uint8_t> Bytes; // colours
    uint32_t Offset = 0;        // inside an interleaved vertex

    uint32_t elementBytes() const { return scalarBytes(Type) * Components; }

    // Writes the scalars of one vertex packed from at onwards, converting them to Type. The caller
    // chooses the spacing between vertices, so the same code serves separate arrays and the
    // interleaved layout.
    void write(CBresWriter& block, Pos at, uint32_t vertex) const
    {
        for (uint32_t c = 0; c < Components; ++c)
        {
            const Pos field = at + c * scalarBytes(Type);
            // This type alone reads Bytes. plan() fills only Values, so positions and texture
            // coordinates must not be given ET_UNSIGNED_BYTE.
            if (Type == CBdaeWriter::ET_UNSIGNED_BYTE)
            {
                block.putBytes(field, &Bytes[vertex * Components + c], 1);
                continue;
            }
            const float value = Values[vertex * Components + c];
            if (Type == CBdaeWriter::ET_FLOAT)
            {
                block.putBytes(field, &value, 4);
                continue;
            }
            // Rounds to the nearest step, which keeps the error to about half a step; a plain cast
            // would cut towards zero.
            const float raw = std::round((value - Quantization.Offset[c]) / Quantization.Scale[c]);
            if (Type == CBdaeWriter::ET_SHORT)
            {
                // Float rounding in the scale and offset can push an end value just past the
                // range, and casting an out-of-range float to an integer is undefined, so it is
                // clamped first.
                const int16_t v = static_cast<int16_t>(std::max(-32768.0f, std::min(32767.0f, raw)));
                block.putBytes(field, &v, 2);
            }
            else
            {
                const int8_t v = static_cast<int8_t>(std::max(-128.0f, std::min(127.0f, raw)));
                block.putBytes(field, &v, 1);
            }
        }
    }
};

// Flattens the values to N floats per vertex. Scale and offset are taken over the whole attribute,
// so all buffers of a geometry share one quantisation.
template <size_t N> SSourcePlan plan(const std::vector<std::array<float, N>>& values, int32_t type)
{
    SSourcePlan source;
    source.Type = type;
    source.Components = N;
    source.Quantized = type == CBdaeWriter::ET_SHORT || type == CBdaeWriter::ET_BYTE;
    if (source.Quantized)
        source.Quantization = quantization(values, type);
    for (const auto& v : values)
        source.Values.insert(source.Values.end(), v.begin(), v.end());
    return source;
}

} // namespace

// Writes two independent libraries. An empty one is not registered, so its root field is left
// untouched.
void CBdaeWriter::writeCamerasAndLights()
{
    if (!Cameras.empty())
    {
        const Pos first = m_block.allocate(28 * static_cast<uint32_t>(Cameras.size()));
        setLibrary(EL_CAMERAS, static_cast<uint32_t>(Cameras.size()), first);
        for (size_t i = 0; i < Cameras.size(); ++i)
        {
            const Pos at = first + 28 * static_cast<uint32_t>(i);
            m_block.putString(at, Cameras[i].Id);
            m_block.putS32(at + 4, Cameras[i].Projection);
            m_block.putF32(at + 8, Cameras[i].Fov);
            m_block.putF32(at + 12, Cameras[i].Aspect);
            m_block.putString(at + 24, Cameras[i].Target);
        }
    }
    if (!Lights.empty())
    {
        const Pos first = m_block.allocate(24 * static_cast<uint32_t>(Lights.size()));
        setLibrary(EL_LIGHTS, static_cast<uint32_t>(Lights.size()), first);
        for (size_t i = 0; i < Lights.size(); ++i)
        {
            const SLight& light = Lights[i];
            const Pos at = first + 24 * static_cast<uint32_t>(i);
            m_block.putString(at, light.Id);
            m_block.putS32(at + 8, light.Kind);
            m_block.putBytes(at + 12, light.Color.data(), 4);
            m_block.putF32(at + 16, light.Intensity);
            // The five floats sit in their own 20-byte record. Without parameters the slot is not
            // written, which keeps such a light apart from one whose parameters are all zero.
            if (light.HasParameters)
            {
                const Pos parameters = m_block.allocate(20);
                for (uint32_t k = 0; k < 5; ++k)
                    m_block.putF32(parameters + 4 * k, light.Parameters[k]);
                m_block.putSlot(at + 20, parameters);
            }
        }
    }
}

std::array<float, 16> CBdaeWriter::identity()
{
    return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

// The offset goes into elements 12 to 14, the same places inverseBindOf uses, so the matrices can
// be mixed freely.
std::array<float, 16> CBdaeWriter::translation(float x, float y, float z)
{
    std::array<float, 16> m = identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Undoes p * scale + place by computing p / scale - place / scale. For x = 4 and scale 2, the
// diagonal is 0.5 and m[12] is -2, so a world x of 6 becomes 3 - 2 = 1, and 1 * 2 + 4 is 6 again.
// The scale must not be 0.
std::array<float, 16> CBdaeWriter::inverseBindOf(float x, float y, float z, float scale)
{
    std::array<float, 16> m = identity();
    const float inverse = 1.0f / scale;
    m[0] = m[5] = m[10] = inverse;
    m[12] = -x * inverse;
    m[13] = -y * inverse;
    m[14] = -z * inverse;
    return m;
}

// Skins and morphs share one table of 12-byte entries: a kind (0 skin, 1 morph), the id, and a
// slot to a record whose layout depends on the kind.
void CBdaeWriter::writeControllers()
{
    if (Skins.empty() && Morphs.empty())
        return;
    constexpr uint32_t ControllerSize = 12;
    constexpr uint32_t SkinSize = 116;
    const uint32_t count = static_cast<uint32_t>(Skins.size() + Morphs.size());
    const Pos first = m_block.allocate(ControllerSize * count);
    setLibrary(EL_CONTROLLERS, count, first);
    // Copies an array into the block and points a vector field at it. The count is in items, not
    // bytes, and itemSize must equal the size of the element type, as the data is copied
    // unconverted.
    auto putArray = [&](Pos field, const void* data, uint32_t count, uint32_t itemSize)
    {
        const Pos items = m_block.allocate(count * itemSize);
        m_block.putBytes(items, data, count * itemSize);
        m_block.putVector(field, count, items);
    };
    for (size_t i = 0; i < Skins.size(); ++i)
    {
        const SSkin& skin = Skins[i];
        const Pos controller = first + ControllerSize * static_cast<uint32_t>(i);
        const Pos record = m_block.allocate(SkinSize);
        m_block.putS32(controller, 0);
        m_block.putString(controller + 4, skin.Id);
        m_block.putSlot(controller + 8, record);
        m_block.putString(record, skin.Source);
        m_block.putBytes(record + 4, skin.BindShape.data(), 64);
        // Joint names are 4-byte string references, so they are put one at a time and cannot go
        // through putArray.
        const Pos joints = m_block.allocate(4 * static_cast<uint32_t>(skin.Joints.size()));
        for (size_t j = 0; j < skin.Joints.size(); ++j)
            m_block.putString(joints + 4 * static_cast<uint32_t>(j), skin.Joints[j]);
        m_block.putVector(record + 68, static_cast<uint32_t>(skin.Joints.size()), joints);
        putArray(record + 76, skin.InverseBind.data(), static_cast<uint32_t>(skin.InverseBind.size()), 64);
        putArray(record + 84, skin.Weights.data(), static_cast<uint32_t>(skin.Weights.size()), 4);
        putArray(record + 92, skin.InfluenceCounts.data(), static_cast<uint32_t>(skin.InfluenceCounts.size()), 1);
        // The count is of single 16-bit numbers, not of pairs: three influences are written as a
        // count of 6.
        putArray(record + 100, skin.Influences.data(), static_cast<uint32_t>(skin.Influences.size()), 2);
        putArray(record + 108, skin.JointBoxes.data(), static_cast<uint32_t>(skin.JointBoxes.size()), 24);
    }
    constexpr uint32_t MorphSize = 32;
    for (size_t i = 0; i < Morphs.size(); ++i)
    {
        const SMorph& morph = Morphs[i];
        // Morphs come after all skins, so morph i has the library index Skins.size() + i. With two
        // skins, the first morph is entry 2, at first + 24.
        const Pos controller = first + ControllerSize * static_cast<uint32_t>(Skins.size() + i);
        const Pos record = m_block.allocate(MorphSize);
        m_block.putS32(controller, 1);
        m_block.putString(controller + 4, morph.Id);
        m_block.putSlot(controller + 8, record);
        m_block.putString(record, morph.Source);
        m_block.putS32(record + 4, morph.Method);
        putArray(record + 16, morph.Targets.data(), static_cast<uint32_t>(morph.Targets.size()), 4);
        putArray(record + 24, morph.Weights.data(), static_cast<uint32_t>(morph.Weights.size()), 4);
    }
}

// Adds a new surface on each call, even for an image already used. On an effect that has one
// sampler and one surface, addSampler(7) sets Surfaces[1] to 7 and Samplers[1] to 1, and returns
// 1. That result is what STextureRef::Sampler expects.
int32_t CBdaeWriter::SEffect::addSampler(int32_t image)
{
    Surfaces.push_back(image);
    Samplers.push_back(static_cast<int32_t>(Surfaces.size() - 1));
    return static_cast<int32_t>(Samplers.size() - 1);
}

// Fills an 8-byte field: a kind word, then a slot. Textures set the kind to 1 and lead through an
// 8-byte vector record to the bindings, while a colour's slot leads straight to its four bytes.
void CBdaeWriter::writeParameter(Pos at, const SParameter& parameter)
{
    if (parameter.IsTexture)
    {
        m_block.putU32(at, 1);
        const Pos list = m_block.allocate(8);
        const Pos bindings = m_block.allocate(TextureBindingSize * static_cast<uint32_t>(parameter.Textures.size()));
        m_block.putVector(list, static_cast<uint32_t>(parameter.Textures.size()), bindings);
        for (size_t i = 0; i < parameter.Textures.size(); ++i)
        {
            const Pos binding = bindings + TextureBindingSize * static_cast<uint32_t>(i);
            m_block.putS32(binding, parameter.Textures[i].Sampler);
            for (uint32_t k = 0; k < 5; ++k)
                m_block.putF32(binding + 8 + 4 * k, parameter.Textures[i].Transform[k]);
        }
        m_block.putSlot(at + 4, list);
        return;
    }
    // A null colour writes neither the kind nor the slot, which differs from a black colour, whose
    // slot is set.
    if (!parameter.HasColor)
        return;
    const Pos color = m_block.allocate(4);
    m_block.putBytes(color, parameter.Color.data(), 4);
    m_block.putSlot(at + 4, color);
}

// Allocates all effects side by side before filling any, because materials refer to them by index.
// The parameters' own records are allocated later and so lie behind the table.
void CBdaeWriter::writeEffects(Pos root)
{
    if (Effects.empty())
        return;
    const Pos first = m_block.allocate(EffectSize * static_cast<uint32_t>(Effects.size()));
    setLibrary(EL_EFFECTS, static_cast<uint32_t>(Effects.size()), first);
    (void)root;
    for (size_t i = 0; i < Effects.size(); ++i)
    {
        const SEffect& effect = Effects[i];
        const Pos at = first + EffectSize * static_cast<uint32_t>(i);
        m_placed.Effects.push_back(at);
        m_block.putString(at, effect.Id);
        writeParameter(at + 8, effect.Ambient);
        writeParameter(at + 16, effect.Diffuse);
        writeParameter(at + 24, effect.Specular);
        writeParameter(at + 32, effect.Emission);
        m_block.putF32(at + 40, effect.Shininess);
        writeParameter(at + 44, effect.Reflective);
        writeParameter(at + 56, effect.TransparentParam);
        m_block.putF32(at + 64, effect.Transparency);
        m_block.putS32(at + 72, effect.DoubleSided);
        // Both index tables have the same form, so one loop writes them: samplers at 76, surfaces
        // at 84. Sampler entries index the surface table, and surface entries index the images.
        for (const auto& table : {std::make_pair(76u, &effect.Samplers), std::make_pair(84u, &effect.Surfaces)})
        {
            const Pos entries = m_block.allocate(4 * static_cast<uint32_t>(table.second->size()));
            for (size_t k = 0; k < table.second->size(); ++k)
                m_block.putS32(entries + 4 * static_cast<uint32_t>(k), (*table.second)[k]);
            m_block.putVector(at + table.first, static_cast<uint32_t>(table.second->size()), entries);
        }
    }
}

// Links to effects and images are stored as plain indices and are not checked here, so the order
// of Effects and Images must not change once materials refer to them.
void CBdaeWriter::writeMaterials(Pos root)
{
    (void)root;
    if (Materials.empty())
        return;
    const Pos first = m_block.allocate(MaterialSize * static_cast<uint32_t>(Materials.size()));
    setLibrary(EL_MATERIALS, static_cast<uint32_t>(Materials.size()), first);
    for (size_t i = 0; i < Materials.size(); ++i)
    {
        const SMaterial& material = Materials[i];
        const Pos at = first + MaterialSize * static_cast<uint32_t>(i);
        m_placed.Materials.push_back(at);
        m_block.putString(at, material.Id);
        // An empty target leaves the field unwritten instead of storing an empty text.
        if (!material.AnimationTarget.empty())
            m_block.putString(at + 12, material.AnimationTarget);
        m_block.putS32(at + 24, material.Effect);
        m_block.putS32(at + 28, material.Additive);
        m_block.putBytes(at + 32, material.Color.data(), 4);
        m_block.putS32(at + 36, material.Image);
        m_block.putS32(at + 40, material.SecondImage);
        m_block.putF32(at + 44, material.TypeParam);
        m_block.putS32(at + 48, material.Transparent);
        m_block.putS32(at + 56, material.BackfaceCulling);
        m_block.putS32(at + 60, material.FrontfaceCulling);
    }
}

// Plans the sources first, then writes them either as separate arrays or as one interleaved
// stream, and finally adds the bounding box and the buffers. Each buffer names its sources by the
// numbers given out here.
Pos CBdaeWriter::writeMesh(const SGeometry& g)
{
    // Sources are numbered in the order position, normal, texture 0, texture 1, colour, skipping absent ones.
    std::vector<SSourcePlan> sources;
    // Source number of each attribute, or -1 when absent. With positions and texture 0 only, this
    // becomes {0, -1, 1, -1, -1}. The entries are single bytes because they are copied as such
    // into every buffer record.
    int8_t numbers[5] = {-1, -1, -1, -1, -1};
    auto add = [&](int slot, SSourcePlan source, bool present)
    {
        if (!present)
            return;
        numbers[slot] = static_cast<int8_t>(sources.size());
        sources.push_back(std::move(source));
    };
    // Quantised types apply only to the interleaved layout. Separate arrays have no place for a
    // scale and offset, so they fall back to floats whatever type was asked for.
    add(0, plan(g.Positions, g.Interleaved ? g.PositionType : ET_FLOAT), !g.Positions.empty());
    add(1, plan(g.Normals, ET_FLOAT), !g.Normals.empty());
    add(2, plan(g.TexCoords, g.Interleaved ? g.TexCoordType : ET_FLOAT), !g.TexCoords.empty());
    add(3, plan(g.TexCoords1, ET_FLOAT), !g.TexCoords1.empty());
    SSourcePlan colours;
    colours.Type = ET_UNSIGNED_BYTE;
    colours.Components = 4;
    for (const auto& c : g.Colors)
        colours.Bytes.insert(colours.Bytes.end(), c.begin(), c.end());
    add(4, colours, !g.Colors.empty());
    // Positions set the vertex count for all sources. Every other attribute present needs at least
    // as many entries, since write() indexes them by vertex without a check.
    const uint32_t vertexCount = static_cast<uint32_t>(g.Positions.size());

    const Pos mesh = m_block.allocate(MeshSize);
    // This flag tells a reader what the slot at mesh + 8 leads to: 0 for a table of source
    // records, 1 for a stream record.
    m_block.putU32(mesh, g.Interleaved ? 1u : 0u);
    m_block.putU32(mesh + 4, vertexCount);
    if (!g.Interleaved)
    {
        const Pos table = m_block.allocate(CBdaeWriter::SOURCE_SIZE * static_cast<uint32_t>(sources.size()));
        for (size_t k = 0; k < sources.size(); ++k)
        {
            const SSourcePlan& source = sources[k];
            const Pos record = table + CBdaeWriter::SOURCE_SIZE * static_cast<uint32_t>(k);
            const Pos data = m_block.allocate(source.elementBytes() * vertexCount);
            for (uint32_t v = 0; v < vertexCount; ++v)
                source.write(m_block, data + v * source.elementBytes(), v);
            m_block.putS32(record, source.Type);
            // Counts scalars, not vertices: 10 positions give 30.
            m_block.putS32(record + 4, static_cast<int32_t>(source.Components * vertexCount));
            if (vertexCount)
                m_block.putSlot(record + 8, data);
        }
        if (!sources.empty())
            m_block.putSlot(mesh + 8, table);
    }
    else
    {
        uint32_t stride = 0;
        // Aligns each source to its scalar size. Short positions take bytes 0 to 5, float normals
        // then start at 8 and end at 20, short texture coordinates take 20 to 23 and colours 24 to
        // 27, for a stride of 28.
        for (SSourcePlan& source : sources)
        {
            const uint32_t align = scalarBytes(source.Type);
            stride = (stride + align - 1) / align * align;
            source.Offset = stride;
            stride += source.elementBytes();
        }
        // Rounds up to 4 so that floats stay aligned in every following vertex, not just in the
        // first. Byte positions alone take 3 bytes and get a stride of 4.
        stride = (stride + 3) / 4 * 4;
        const uint32_t n = static_cast<uint32_t>(sources.size());
        const Pos stream = m_block.allocate(StreamSize);
        const Pos offsets = m_block.allocate(4 * n);
        const Pos types = m_block.allocate(4 * n);
        // Runs parallel to the offsets and types, with one slot per source. Only quantised sources
        // get a record, so entry k must not be shifted when others have none.
        const Pos quantizations = m_block.allocate(4 * n);
        const Pos data = m_block.allocate(stride * vertexCount);
        for (uint32_t k = 0; k < n; ++k)
        {
            const SSourcePlan& source = sources[k];
            m_block.putU32(offsets + 4 * k, source.Offset);
            m_block.putS32(types + 4 * k, source.Type);
            if (source.Quantized)
            {
                const Pos q = m_block.allocate(QuantizationSize);
                for (uint32_t a = 0; a < 3; ++a)
                {
                    m_block.putF32(q + 4 * a, source.Quantization.Scale[a]);
                    m_block.putF32(q + 12 + 4 * a, source.Quantization.Offset[a]);
                }
                m_block.putSlot(quantizations + 4 * k, q);
            }
            // Each pass fills one source's bytes across all vertices, stepping by the stride, so
            // the sources end up interleaved.
            for (uint32_t v = 0; v < vertexCount; ++v)
                source.write(m_block, data + v * stride + source.Offset, v);
        }
        m_block.putU32(stream, stride);
        m_block.putSlot(stream + 8, offsets);
        m_block.putSlot(stream + 16, types);
        m_block.putSlot(stream + 24, quantizations);
        if (vertexCount)
            m_block.putSlot(stream + 28, data);
        m_block.putSlot(mesh + 8, stream);
    }

    // Writes three minimums, then three maximums. A null list takes in all vertices, otherwise
    // only those indexed count; with nothing to take in, the box stays all zero. It reads the
    // original positions, not the quantised ones.
    auto putBox = [&](Pos at, const std::vector<uint16_t>* indices)
    {
        float box[6] = {0, 0, 0, 0, 0, 0};
        bool first = true;
        auto take = [&](uint32_t v)
        {
            for (uint32_t a = 0; a < 3; ++a)
            {
                const float value = g.Positions[v][a];
                box[a] = first ? value : std::min(box[a], value);
                box[3 + a] = first ? value : std::max(box[3 + a], value);
            }
            first = false;
        };
        if (indices)
            for (uint16_t i : *indices)
            {
                // An index past the last vertex is left out of the box, as it would read beyond
                // the positions.
                if (i < vertexCount)
                    take(i);
            }
        else
            for (uint32_t v = 0; v < vertexCount; ++v)
                take(v);
        for (uint32_t k = 0; k < 6; ++k)
            m_block.putF32(at + 4 * k, box[k]);
    };
    putBox(mesh + 20, nullptr);

    const uint32_t bufferCount = static_cast<uint32_t>(g.Buffers.size());
    const Pos buffers = m_block.allocate(BufferSize * bufferCount);
    m_block.putU32(mesh + 12, bufferCount);
    if (bufferCount)
        m_block.putSlot(mesh + 16, buffers);
    for (uint32_t b = 0; b < bufferCount; ++b)
    {
        const SGeometryBuffer& buffer = g.Buffers[b];
        const Pos at = buffers + BufferSize * b;
        m_block.putS32(at, buffer.PrimitiveKind);
        // Pairs of byte offset in the buffer record and attribute slot in numbers, so {16, 2} puts
        // the source number of texture 0 at byte 16. All buffers get the same numbers because they
        // share the geometry's sources.
        const uint8_t fields[5][2] = {{12, 0}, {13, 1}, {16, 2}, {19, 3}, {22, 4}};
        for (const auto& field : fields)
            m_block.putBytes(at + field[0], &numbers[field[1]], 1);
        m_block.putU32(at + 24, static_cast<uint32_t>(buffer.Indices.size()));
        if (!buffer.Indices.empty())
        {
            const Pos indices = m_block.allocate(2 * static_cast<uint32_t>(buffer.Indices.size()));
            m_block.putBytes(indices, buffer.Indices.data(), 2 * static_cast<uint32_t>(buffer.Indices.size()));
            m_block.putSlot(at + 28, indices);
        }
        // Lowest and highest vertex index used, so indices 5, 2 and 9 give 2 and 9. An empty
        // buffer keeps 0 for both, since min_element would return an end iterator that must not be
        // read.
        int16_t low = 0;
        int16_t high = 0;
        if (!buffer.Indices.empty())
        {
            low = static_cast<int16_t>(*std::min_element(buffer.Indices.begin(), buffer.Indices.end()));
            high = static_cast<int16_t>(*std::max_element(buffer.Indices.begin(), buffer.Indices.end()));
        }
        m_block.putBytes(at + 32, &low, 2);
        m_block.putBytes(at + 34, &high, 2);
        putBox(at + 36, &buffer.Indices);
    }
    return mesh;
}

// Keeps library order equal to the order of Geometries, which morph targets rely on as they store
// indices. The positions recorded in m_placed follow the same order, so entry i of Geometries and
// of Meshes belongs to geometry i.
void CBdaeWriter::writeGeometries(Pos root)
{
    (void)root;
    if (Geometries.empty())
        return;
    const Pos first = m_block.allocate(GeometrySize * static_cast<uint32_t>(Geometries.size()));
    setLibrary(EL_GEOMETRIES, static_cast<uint32_t>(Geometries.size()), first);
    for (size_t i = 0; i < Geometries.size(); ++i)
    {
        const Pos at = first + GeometrySize * static_cast<uint32_t>(i);
        m_placed.Geometries.push_back(at);
        m_block.putString(at, Geometries[i].Id);
        m_block.putU32(at + 8, Geometries[i].Skip ? 1u : 0u);
        const Pos mesh = writeMesh(Geometries[i]);
        m_placed.Meshes.push_back(mesh);
        m_block.putSlot(at + 12, mesh);
    }
}

} // namespace content
