// Drawing of the common GL driver: the choice between batching and drawing at once, client arrays, software
// texture coordinates, the direct draw of every primitive type, the batch flush, 3D lines and hardware buffers.
#include "engine/video/CCommonGLDriver.h"

#include "engine/os/Printer.h"
#include "engine/scene/CBatchBuffer.h"
#include "engine/scene/IMeshBuffer.h"
#include "engine/video/CProcessBufferHeap.h"
#include "engine/video/ICompileData.h"
#include "engine/video/TextureGeneration.h"

#include <cstdint>

namespace irr
{
namespace video
{

namespace
{
// Indexed by a stream's component type. Entries 4 to 6 all give GL_FLOAT, so only types 0 to 3 are
// integer formats.
constexpr GLenum VertexComponentTypeMap[7] = {GL_BYTE,  GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT,
                                              GL_FLOAT, GL_FLOAT,         GL_FLOAT};
constexpr GLenum IndexTypeMap[2] = {GL_UNSIGNED_SHORT, GL_UNSIGNED_INT};
constexpr u32 IndexTypeSize[2] = {2, 4};
// Indexed by a buffer's mapping hint. A zero entry means GL has no usage value for that hint, and
// uploadBuffer then refuses the upload.
constexpr GLenum HWMappingMap[4] = {0, GL_STATIC_DRAW, GL_DYNAMIC_DRAW, 0};

GLenum glComponentType(u32 type)
{
    // The bound check keeps an out-of-range type from reading past the table; such a stream is
    // treated as floats.
    return type < 7 ? VertexComponentTypeMap[type] : GL_FLOAT;
}

// Line lists, strips and point draws cannot be batched; nor can the types the batch has no triangle list for.
bool isBatchableType(scene::E_PRIMITIVE_TYPE type)
{
    return type == scene::EPT_TRIANGLES || type == scene::EPT_TRIANGLE_FAN || type == scene::EPT_TRIANGLE_STRIP;
}

// Steps by whole indices, not bytes: 6 indices of the 32-bit type move the pointer by 24 bytes.
// With a null list the result is the plain byte offset that GL expects while an element buffer is
// bound.
const u8* offsetIndices(const void* indices, u32 count, E_INDEX_TYPE type)
{
    return static_cast<const u8*>(indices) + static_cast<size_t>(count) * IndexTypeSize[type];
}

// While an array buffer is bound, GL reads its pointer arguments as byte offsets into it. A normal
// stored 12 bytes after the position at `base` therefore becomes the pointer value 12.
void* asOffset(const void* pointer, const void* base)
{
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(base));
}
} // namespace

// --- Choosing between the batch and a direct draw ----------------------------------------------------------------

void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart,
                                              u32 vertexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                              scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType,
                                              IDriverBinding** binding)
{
    // A reversed range counts as empty; without the test the unsigned subtraction would wrap to a
    // huge count.
    const u32 vertexCount = vertexEnd > vertexStart ? vertexEnd - vertexStart : 0;
    const bool batching = getOption(EDO_2D_BATCHING);
    // Outside a frame the batch has no memory, and a draw that could never fit goes straight to GL.
    const u32 stride = BatchBuffer->getStride();
    // A strip or fan is stored as separate triangles, so n triangles are budgeted as 3n indices
    // whatever their type. Used plus free indices give the total room of the batch, so the test
    // asks whether the draw would fit after a flush.
    const bool fitsEmptyBatch = vertexCount * stride <= BatchBuffer->getVertexCapacityBytes() &&
                                primitiveCount * 3 <= BatchBuffer->getIndexCount() + BatchBuffer->getFreeIndexCount();
    // The batch path takes 16-bit index lists only, and the limit on vertexEnd keeps the casts to
    // u16 below from losing bits. Draws with no vertices, no primitives or no index list fall
    // through to the direct path.
    if (batching && isBatchableType(pType) && vertexCount < BatchVertexCap && iType == EIT_16BIT && indexList &&
        vertexCount > 0 && primitiveCount > 0 && fitsEmptyBatch && vertexEnd <= 65535)
    {
        // fitsEmptyBatch already holds, so one flush makes enough room. The vertex total is held
        // to 65535 because the batch is indexed with 16 bits: with 65000 vertices pending, a draw
        // of 600 forces a flush even if bytes are left.
        if (BatchBuffer->getFreeVertexBytes() < vertexCount * stride ||
            BatchBuffer->getVertexCount() + vertexCount > 65535 ||
            BatchBuffer->getFreeIndexCount() < primitiveCount * 3)
            flush();
        const S3DVertexComponentArrays* arrays = static_cast<const S3DVertexComponentArrays*>(vertices);
        if (vType != EVT_COMPONENT_ARRAYS)
        {
            // The conversion fills the driver's shared ConvertedArrays record, which the next
            // conversion overwrites, so `arrays` is valid only for the append that follows.
            convertVertexType(vertices, vType);
            arrays = &ConvertedArrays;
        }
        const u32 firstIndex = BatchBuffer->append(static_cast<const u16*>(indexList), static_cast<u16>(vertexStart),
                                                   primitiveCount, pType);
        const u32 firstVertex =
            BatchBuffer->append(*arrays, static_cast<u16>(vertexStart), static_cast<u16>(vertexEnd));
        // The positions returned by the two appends tell the record where this draw landed in the
        // batch.
        if (CompileData)
            recordCompiledDraw(firstVertex, vertexCount, firstIndex, primitiveCount * 3, binding);
        return;
    }
    // While recording, what cannot be batched is not drawn at all.
    if (CompileData)
        return;
    // An unbatched draw keeps its place after what is pending, except in the solid pass.
    if (batching && !getOption(EDO_SOLID_PASS))
        flush();
    // The bool as last argument selects the direct-draw overload. `binding` is not passed on,
    // since it matters only to recorded draws.
    drawVertexPrimitiveList(vertices, indexList, vertexStart, vertexEnd, primitiveCount, vType, pType, iType, false);
}

void CCommonGLDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // A recording needs the geometry in the batch, so the hardware buffer path is taken only
    // outside one.
    if (!CompileData)
    {
        if (SHWBufferLink* link = getBufferLink(mb))
        {
            drawHardwareBuffer(link);
            return;
        }
    }
    const scene::E_PRIMITIVE_TYPE type = mb->getPrimitiveType();
    const u32 indices = mb->getIndexCount();
    const bool points = type == scene::EPT_POINTS || type == scene::EPT_POINT_SPRITES;
    // Points may come without indices; each vertex is then one primitive. Other types derive their
    // count from the number of indices.
    const u32 primitives = points && indices == 0 ? mb->getVertexCount() : scene::getPrimitiveCount(type, indices);
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            primitives, mb->getVertexType(), type, mb->getIndexType(), mb->getDriverBindingSlot());
    if (CompileData && CompileSegment >= 0)
        CompileData->meshBufferDrawn(CompileSegment, CompileRange, mb);
}

// Notes where a batched draw lies, so that it can be found again later. Ranges are half open: 4
// vertices from 40 and 6 indices from 60 are recorded as 40 to 44 and 60 to 66.
void CCommonGLDriver::recordCompiledDraw(u32 firstVertex, u32 vertexCount, u32 firstIndex, u32 indexCount,
                                         IDriverBinding** binding)
{
    // A segment is opened by the first draw that needs it and serves the following draws until
    // flush hands its geometry over and resets the number to -1.
    if (CompileSegment < 0)
        CompileSegment = CompileData->openSegment();
    CompileRange = CompileData->recordRange(CompileSegment, firstVertex, firstVertex + vertexCount, firstIndex,
                                            firstIndex + indexCount);
    if (!binding)
        return;
    // The slot may hold the record of another driver type. The cast below would be invalid for it,
    // so it is left untouched.
    if (*binding && (*binding)->getDriverType() != EDT_COMMON_GL)
        return;
    if (!*binding)
        *binding = new SBinding(this);
    // With these three values getProcessBuffer can later point a caller straight at the draw's
    // vertices inside the compiled batch.
    SBinding* kept = static_cast<SBinding*>(*binding);
    kept->CompileData = CompileData;
    kept->Segment = CompileSegment;
    kept->Range = CompileRange;
}

// Redirects batched drawing into `data` until endCompile. The batch memory, the batching option
// and the vertex limit are swapped for ones that suit recording, and the old values are kept for
// the way back.
void CCommonGLDriver::beginCompile(ICompileData* data)
{
    if (!data)
        return;
    // Must come before CompileData is set: pending draws still belong to GL, and a later flush
    // would send them to the record.
    flush();
    SavedCompileBatching = getOption(EDO_2D_BATCHING);
    CNullDriver::setOption(EDO_2D_BATCHING, true);
    CompileData = data;
    CompileSegment = -1;
    CompileRange = -1;
    // Without a vertex block there is no frame in progress. The saved sizes are then zeroed, which
    // tells endCompile not to take batch memory again.
    const bool inFrame = BatchVertexBlock != nullptr;
    releaseDynamicBatch(&SavedVertexBytes, &SavedIndexBytes);
    if (!inFrame)
        SavedVertexBytes = SavedIndexBytes = 0;
    takeDynamicBatch(data->getVertexBytes(), data->getIndexBytes());
    // Every draw that fits is recorded: the limit becomes the batch's room for positions alone.
    SavedBatchVertexLimit = BatchVertexLimit;
    // 12 bytes are three floats, the smallest vertex this limit reckons with.
    BatchVertexLimit = BatchBuffer->getVertexCapacityBytes() / 12;
    const u32 stride = BatchBuffer->getStride();
    // The true stride usually allows fewer vertices than the limit: 48000 bytes give a limit of
    // 4000, but with a stride of 24 a cap of 2000. A stride of zero gives a cap of 0, which keeps
    // every draw out of the batch.
    const u32 capacity = stride ? BatchBuffer->getVertexCapacityBytes() / stride : 0;
    BatchVertexCap = capacity < BatchVertexLimit ? capacity : BatchVertexLimit;
}

// Ends the recording and puts back what beginCompile saved. Without a recording in progress it
// does nothing, so the saved values are not applied twice.
void CCommonGLDriver::endCompile()
{
    if (!CompileData)
        return;
    // CompileData must still be set here, so that the last open segment goes to the record and not
    // to GL.
    flush();
    CompileData = nullptr;
    CompileSegment = -1;
    // The recording's own batch sizes are of no further use, so they are not asked for. The batch
    // memory from before is taken again only if there was a frame at the time.
    releaseDynamicBatch(nullptr, nullptr);
    if (SavedVertexBytes)
        takeDynamicBatch(SavedVertexBytes, SavedIndexBytes);
    BatchVertexLimit = SavedBatchVertexLimit;
    BatchVertexCap = BatchVertexLimit;
    setOption(EDO_2D_BATCHING, SavedCompileBatching);
}

// --- The direct draw ---------------------------------------------------------------------------------------------

void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indexList, u32 vertexStart,
                                              u32 vertexEnd, u32 primitiveCount, E_VERTEX_TYPE vType,
                                              scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType, bool hardware)
{
    // Runs before the test for an empty draw, so pending matrix changes reach GL even when nothing
    // is drawn.
    applyMatricesChanges(ForceStateReset);
    if (vertexStart == vertexEnd || primitiveCount == 0 || !checkPrimitiveCount(primitiveCount))
        return;
    CNullDriver::drawVertexPrimitiveList(vertices, indexList, vertexStart, vertexEnd, primitiveCount, vType, pType,
                                         iType, nullptr);

    // From here on the vertices are handled as component arrays. A caller's own record is used
    // directly; other vertex types are described in ConvertedArrays.
    const S3DVertexComponentArrays* arrays = static_cast<const S3DVertexComponentArrays*>(vertices);
    if (vType != EVT_COMPONENT_ARRAYS)
    {
        convertVertexType(vertices, vType);
        arrays = &ConvertedArrays;
    }
    if (RenderMode == ERM_2D)
    {
        // Moves the draw from the general counter to the 2D one, so it is not counted in both.
        ++DrawCalls2D;
        --DrawCalls;
        setRenderStates2DMode();
    }
    else
    {
        setRenderStates3DMode();
        // The material switch may have set the texture matrices; they must reach GL before this draw.
        applyMatricesChanges(false);
    }

    // Starts from the attributes the batch buffer asks for. Points lose the normal and all four
    // texture coordinate bits (0xF0).
    u32 mask = BatchBuffer->getVertexAttributeMask();
    if (pType == scene::EPT_POINTS || pType == scene::EPT_POINT_SPRITES)
        mask &= ~static_cast<u32>(EVA_NORMAL | 0xF0);

    // Generated coordinates live in these blocks. GL reads client arrays during the draw call, so
    // the blocks are released only at the end of this method.
    void* texGenBlocks[4] = {nullptr, nullptr, nullptr, nullptr};
    // Shifting by 4 turns the texture coordinate bits into unit bits. With a mask of 0x31 and a
    // TexGenMask of 2, (0x31 >> 4) & 2 leaves 2, so only unit 1 is generated. The final 0x3 keeps
    // the two units that have streams.
    const u32 texGenUnits = TexGenMask & (mask >> 4) & 0x3;
    if (texGenUnits)
    {
        if (hardware)
        {
            os::Printer::log("CCommonGLDriver::drawVertexPrimitiveList", "software texgen from VBO not supported",
                             ELL_WARNING);
        }
        else
        {
            // softTexGen redirects texture coordinate streams, so it works on a copy and the
            // caller's record stays as it was.
            if (arrays != &ConvertedArrays)
            {
                ConvertedArrays = *arrays;
                arrays = &ConvertedArrays;
            }
            softTexGen(texGenUnits, texGenBlocks, &ConvertedArrays, vertexStart, vertexEnd);
        }
    }

    bool textureMatrixMode = false;
    // The returned mask holds the streams that were really fed, which can be fewer than requested.
    // The clean-up below relies on it to pop exactly the matrices that were pushed.
    const u32 inForce = setupArrays(mask, arrays, hardware, &textureMatrixMode);

    if (pType == scene::EPT_POINTS || pType == scene::EPT_POINT_SPRITES)
    {
        const bool sprites = pType == scene::EPT_POINT_SPRITES && hasPointSprites();
        GL.PointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 60.0f);
        GL.PointSize(BatchBuffer->getMaterial().Thickness);
        if (sprites)
        {
            GL.Enable(GL_POINT_SPRITE_OES);
            GL.TexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 1.0f);
        }
        // Points ignore the index list: primitiveCount vertices are drawn in order from
        // vertexStart.
        GL.DrawArrays(GL_POINTS, static_cast<GLint>(vertexStart), static_cast<GLsizei>(primitiveCount));
        if (sprites)
        {
            GL.TexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 0.0f);
            GL.Disable(GL_POINT_SPRITE_OES);
        }
    }
    else
    {
        issueDraw(indexList, primitiveCount, pType, iType);
    }

    // Undo the scaling matrices of quantised streams.
    for (u32 unit = 0; unit < 2; ++unit)
    {
        // Mirrors the condition under which setupArrays pushed a texture matrix. A stream it
        // dropped has no bit in inForce and so nothing to pop.
        if ((inForce & (EVA_TEXCOORD0 << unit)) && arrays->TexCoord[unit].Type != EVCT_FLOAT)
        {
            selectClientTextureUnit(unit);
            GL.MatrixMode(GL_TEXTURE);
            GL.PopMatrix();
            textureMatrixMode = true;
        }
    }
    // The position's matrix was pushed on the modelview stack, so that mode has to be current
    // again before the pop that follows.
    if (textureMatrixMode)
        GL.MatrixMode(GL_MODELVIEW);
    if (arrays->Position.Type != EVCT_FLOAT)
        GL.PopMatrix();
    EnabledArrays = inForce;
    for (s32 unit = 3; unit >= 0; --unit)
        irr::releaseProcessBuffer(texGenBlocks[unit]);
}

// Turns a primitive count into the index count GL wants, and replaces what GL ES lacks: it has no
// polygon mode, so wireframe is drawn as line loops, and no quads, so they become strips or fans.
// Where both flags are set, wireframe wins over the point cloud.
void CCommonGLDriver::issueDraw(const void* indexList, u32 n, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType)
{
    const GLenum t = IndexTypeMap[iType];
    const SMaterial& material = BatchBuffer->getMaterial();
    const bool wireframe = (material.Flags & EMF_WIREFRAME) != 0;
    const bool pointCloud = (material.Flags & EMF_POINTCLOUD) != 0;
    const u8* indices = static_cast<const u8*>(indexList);
    // Widens an index of either size to u32, for outlines whose corners are not next to each other
    // in the list.
    auto read = [indices, iType](u32 i) -> u32 {
        return iType == EIT_16BIT ? reinterpret_cast<const u16*>(indices)[i] : reinterpret_cast<const u32*>(indices)[i];
    };

    switch (pType)
    {
    case scene::EPT_LINE_STRIP:
        GL.DrawElements(GL_LINE_STRIP, static_cast<GLsizei>(n + 1), t, indices);
        break;
    case scene::EPT_LINE_LOOP:
        GL.DrawElements(GL_LINE_LOOP, static_cast<GLsizei>(n), t, indices);
        break;
    case scene::EPT_LINES:
        GL.DrawElements(GL_LINES, static_cast<GLsizei>(2 * n), t, indices);
        break;
    case scene::EPT_TRIANGLE_STRIP:
        if (wireframe)
        {
            // Neighbouring triangles of a strip share two indices, so each outline starts one
            // index after the last: triangle 2 uses indices 2, 3 and 4.
            for (u32 i = 0; i < n; ++i)
                GL.DrawElements(GL_LINE_LOOP, 3, t, offsetIndices(indices, i, iType));
        }
        else
        {
            // A strip needs two indices to start and one more per triangle, so 4 triangles take 6
            // indices.
            GL.DrawElements(pointCloud ? GL_POINTS : GL_TRIANGLE_STRIP, static_cast<GLsizei>(n + 2), t, indices);
        }
        break;
    case scene::EPT_TRIANGLE_FAN:
        if (wireframe)
        {
            // Each triangle of the fan as its own outline.
            for (u32 i = 0; i < n; ++i)
            {
                const u32 corner[3] = {read(0), read(i + 1), read(i + 2)};
                drawLoop(corner, 3, iType);
            }
        }
        else
        {
            GL.DrawElements(pointCloud ? GL_POINTS : GL_TRIANGLE_FAN, static_cast<GLsizei>(n + 2), t, indices);
        }
        break;
    case scene::EPT_TRIANGLES:
        if (wireframe)
        {
            for (u32 i = 0; i < n; ++i)
                GL.DrawElements(GL_LINE_LOOP, 3, t, offsetIndices(indices, 3 * i, iType));
        }
        else
        {
            GL.DrawElements(pointCloud ? GL_POINTS : GL_TRIANGLES, static_cast<GLsizei>(3 * n), t, indices);
        }
        break;
    case scene::EPT_QUAD_STRIP:
        if (wireframe)
        {
            for (u32 i = 0; i < n; ++i)
            {
                // The last two corners are swapped to walk around the quad. Quad 1 reads entries
                // 2, 3, 5, 4; in the order 2, 3, 4, 5 the outline would cross itself.
                const u32 corner[4] = {read(2 * i), read(2 * i + 1), read(2 * i + 3), read(2 * i + 2)};
                drawLoop(corner, 4, iType);
            }
        }
        else
        {
            // A quad strip has the same vertex order as a triangle strip, so one call covers it: 3
            // quads take 8 indices.
            GL.DrawElements(pointCloud ? GL_POINTS : GL_TRIANGLE_STRIP, static_cast<GLsizei>(2 * n + 2), t, indices);
        }
        break;
    case scene::EPT_QUADS:
        // A point cloud needs no quad borders and goes out in one call. Otherwise each quad needs
        // its own call, since a single fan or loop would join neighbouring quads.
        if (pointCloud && !wireframe)
        {
            GL.DrawElements(GL_POINTS, static_cast<GLsizei>(4 * n), t, indices);
            break;
        }
        for (u32 i = 0; i < n; ++i)
            GL.DrawElements(wireframe ? GL_LINE_LOOP : GL_TRIANGLE_FAN, 4, t, offsetIndices(indices, 4 * i, iType));
        break;
    case scene::EPT_POLYGON:
        // For a polygon `n` is passed on unchanged as the number of indices.
        GL.DrawElements(wireframe ? GL_LINE_LOOP : (pointCloud ? GL_POINTS : GL_TRIANGLE_FAN), static_cast<GLsizei>(n),
                        t, indices);
        break;
    default:
        break;
    }
}

// Draws one outline from corners gathered on the caller's stack. They arrive as u32, so 32-bit
// lists pass straight through and 16-bit ones are narrowed first.
void CCommonGLDriver::drawLoop(const u32* corners, u32 count, E_INDEX_TYPE type)
{
    if (type == EIT_32BIT)
    {
        GL.DrawElements(GL_LINE_LOOP, static_cast<GLsizei>(count), GL_UNSIGNED_INT, corners);
        return;
    }
    // Four entries are enough for the callers, which pass 3 corners for a fan triangle and 4 for a
    // quad. The loop bound keeps a larger count from writing past the array.
    u16 shortCorners[4];
    for (u32 i = 0; i < count && i < 4; ++i)
        shortCorners[i] = static_cast<u16>(corners[i]);
    GL.DrawElements(GL_LINE_LOOP, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT, shortCorners);
}

void CCommonGLDriver::sendColor(SColor color)
{
    GL.Color4ub(static_cast<GLubyte>(color.getRed()), static_cast<GLubyte>(color.getGreen()),
                static_cast<GLubyte>(color.getBlue()), static_cast<GLubyte>(color.getAlpha()));
}

// --- Client arrays -----------------------------------------------------------------------------------------------
void CCommonGLDriver::setClientArray(u32 bit, GLenum array, bool on)
{
    // EnabledArrays mirrors GL's client state, so GL is called only on a change. For texture
    // coordinates the caller must select the client unit first, because GL keeps that enable per
    // unit.
    const bool isOn = (EnabledArrays & bit) != 0;
    if (on == isOn)
        return;
    if (on)
    {
        GL.EnableClientState(array);
        EnabledArrays |= bit;
    }
    else
    {
        GL.DisableClientState(array);
        EnabledArrays &= ~bit;
    }
}

// Points GL at the streams in `mask` and returns the bits really in use. Quantised streams leave a
// matrix pushed that the caller must pop after drawing, and *textureMatrixMode reports that the
// matrix mode was left at GL_TEXTURE.
u32 CCommonGLDriver::setupArrays(u32 mask, const S3DVertexComponentArrays* source, bool hardware,
                                 bool* textureMatrixMode)
{
    const S3DVertexComponentArrays* arrays = source;
    if (hardware)
    {
        // The whole record lies in the bound buffer: every pointer becomes an offset from the position.
        ConvertedArrays = *source;
        // Taken before the position pointer is cleared, because `source` may be ConvertedArrays
        // itself.
        const void* base = source->Position.Pointer;
        ConvertedArrays.Position.Pointer = nullptr;
        if (ConvertedArrays.Normal.Pointer)
            ConvertedArrays.Normal.Pointer = asOffset(ConvertedArrays.Normal.Pointer, base);
        if (ConvertedArrays.Color.Pointer)
            ConvertedArrays.Color.Pointer = asOffset(ConvertedArrays.Color.Pointer, base);
        for (auto& unit : ConvertedArrays.TexCoord)
        {
            if (unit.Pointer)
                unit.Pointer = asOffset(unit.Pointer, base);
        }
        arrays = &ConvertedArrays;
    }

    const auto& position = arrays->Position;
    // Quantised positions are scaled back by the modelview matrix. With a scale of 0.5 and an
    // offset of 10, a stored 100 becomes 60. Elements 12 to 14 hold the translation. This happens
    // before any switch to GL_TEXTURE, so the push lands on the modelview stack.
    if (position.Type != EVCT_FLOAT)
    {
        core::CMatrix4 scale;
        scale[0] = arrays->PositionScale.X;
        scale[5] = arrays->PositionScale.Y;
        scale[10] = arrays->PositionScale.Z;
        scale[12] = arrays->PositionOffset.X;
        scale[13] = arrays->PositionOffset.Y;
        scale[14] = arrays->PositionOffset.Z;
        GL.PushMatrix();
        GL.MultMatrixf(scale.pointer());
    }
    GL.VertexPointer(3, glComponentType(position.Type), static_cast<GLsizei>(position.Stride), position.Pointer);

    if (mask & EVA_NORMAL)
    {
        // Null means a missing stream only for client memory; with a buffer bound, a null pointer
        // is a valid offset of zero. A missing normal is replaced by a constant one along +Z.
        if (!arrays->Normal.Pointer && !hardware)
        {
            os::Printer::log("missing normal component", ELL_WARNING);
            setClientArray(EVA_NORMAL, GL_NORMAL_ARRAY, false);
            GL.Normal3f(0.0f, 0.0f, 1.0f);
            mask &= ~static_cast<u32>(EVA_NORMAL);
        }
        else
        {
            setClientArray(EVA_NORMAL, GL_NORMAL_ARRAY, true);
            GL.NormalPointer(glComponentType(arrays->Normal.Type), static_cast<GLsizei>(arrays->Normal.Stride),
                             arrays->Normal.Pointer);
        }
    }
    else
    {
        setClientArray(EVA_NORMAL, GL_NORMAL_ARRAY, false);
    }

    for (u32 unit = 0; unit < 2; ++unit)
    {
        const u32 bit = EVA_TEXCOORD0 << unit;
        // Skips a unit that neither wants coordinates nor has its array still enabled from an
        // earlier draw, which saves the unit switch.
        if (!((mask | EnabledArrays) & bit))
            continue;
        selectClientTextureUnit(unit);
        const auto& tc = arrays->TexCoord[unit];
        if (!(mask & bit))
        {
            setClientArray(bit, GL_TEXTURE_COORD_ARRAY, false);
            continue;
        }
        if (!tc.Pointer && !hardware)
        {
            os::Printer::log("missing tex coord component", ELL_WARNING);
            setClientArray(bit, GL_TEXTURE_COORD_ARRAY, false);
            // Clearing the bit matters beyond this method: the caller would otherwise pop a
            // texture matrix that was never pushed.
            mask &= ~bit;
            continue;
        }
        setClientArray(bit, GL_TEXTURE_COORD_ARRAY, true);
        if (tc.Type != EVCT_FLOAT)
        {
            // The mode is switched once for both units; the flag makes the caller restore it.
            if (!*textureMatrixMode)
            {
                GL.MatrixMode(GL_TEXTURE);
                *textureMatrixMode = true;
            }
            core::CMatrix4 scale;
            scale[0] = tc.Scale.X;
            scale[5] = tc.Scale.Y;
            scale[12] = tc.Offset.X;
            scale[13] = tc.Offset.Y;
            GL.PushMatrix();
            GL.MultMatrixf(scale.pointer());
        }
        GL.TexCoordPointer(2, glComponentType(tc.Type), static_cast<GLsizei>(tc.Stride), tc.Pointer);
    }
    // Units above the two streams never carry coordinates.
    mask &= ~static_cast<u32>(0xC0);

    if (mask & EVA_COLOR)
    {
        const SMaterial& material = BatchBuffer->getMaterial();
        // With lighting on and no colour material, fixed-function GL takes no colour from the
        // vertices, so the array is switched off and the material's diffuse colour is sent once.
        const bool ignoreColours = (material.Flags & EMF_LIGHTING) && !(material.Flags & EMF_COLOR_MATERIAL);
        if ((!arrays->Color.Pointer && !hardware) || ignoreColours)
        {
            setClientArray(EVA_COLOR, GL_COLOR_ARRAY, false);
            sendColor(material.DiffuseColor);
            mask &= ~static_cast<u32>(EVA_COLOR);
        }
        else
        {
            setClientArray(EVA_COLOR, GL_COLOR_ARRAY, true);
            GL.Color4ub(255, 255, 255, 255);
            GL.ColorPointer(4, glComponentType(arrays->Color.Type), static_cast<GLsizei>(arrays->Color.Stride),
                            arrays->Color.Pointer);
        }
    }
    else
    {
        setClientArray(EVA_COLOR, GL_COLOR_ARRAY, false);
    }
    // Position is reported even if the mask lacked it, since its pointer is set on every call.
    return mask | EVA_POSITION;
}

// Switches the arrays on or off without setting pointers, for draws such as draw3DLine that supply
// their own.
void CCommonGLDriver::setupArrayEnables(u32 mask)
{
    setClientArray(EVA_NORMAL, GL_NORMAL_ARRAY, (mask & EVA_NORMAL) != 0);
    setClientArray(EVA_COLOR, GL_COLOR_ARRAY, (mask & EVA_COLOR) != 0);
    for (u32 unit = 0; unit < 2; ++unit)
    {
        const u32 bit = EVA_TEXCOORD0 << unit;
        // The XOR is non-zero only where wanted and current state differ. A mask without the bit
        // for unit 0, while that array is on, selects the unit and disables it.
        if (((mask ^ EnabledArrays) & bit) == 0)
            continue;
        selectClientTextureUnit(unit);
        setClientArray(bit, GL_TEXTURE_COORD_ARRAY, (mask & bit) != 0);
    }
}

bool CCommonGLDriver::convertVertexType(const void* vertices, E_VERTEX_TYPE type)
{
    // The records' colours are four bytes red, green, blue, alpha already: GL reads them in place.
    ConvertedArrays = S3DVertexComponentArrays();
    ConvertedArrays.assign(const_cast<void*>(vertices), type);
    return true;
}

// Computes sphere map coordinates on the CPU for the units in `units` and redirects their streams
// in `arrays` to the new blocks. A unit that fails a check keeps its original stream, and the
// other unit is still handled. The caller owns the blocks.
void CCommonGLDriver::softTexGen(u32 units, void** blocks, S3DVertexComponentArrays* arrays, u32 start, u32 end)
{
    core::CMatrix4 modelView;
    const core::CMatrix4& view = Transforms[ETS_VIEW];
    const core::CMatrix4& world = Transforms[ETS_WORLD];
    // If either matrix is known to be the identity, the other one is the product and the
    // multiplication is saved.
    if (view.getDefinitelyIdentityMatrix())
        modelView = world;
    else if (world.getDefinitelyIdentityMatrix())
        modelView = view;
    else
        modelView.setbyproductAffine(view, world);

    for (u32 unit = 0; unit < 2; ++unit)
    {
        if (!(units & (1u << unit)))
            continue;
        const u32 mode = TexGenModes[unit];
        if (mode != 1 && mode != 2)
            continue;
        if (!arrays->Normal.Pointer)
        {
            os::Printer::log("COpenGLESDriver::softTexGen", "requesting sphere map tex gen with no normals", ELL_ERROR);
            continue;
        }
        if (arrays->Normal.Type != EVCT_FLOAT)
        {
            os::Printer::log("CCommonGLDriver::softTexGen", "software texgen from non float normals not supported",
                             ELL_ERROR);
            continue;
        }
        // Only mode 1 reads positions, so quantised ones are refused there and accepted in mode 2.
        if (mode == 1 && arrays->Position.Type != EVCT_FLOAT)
        {
            os::Printer::log("CCommonGLDriver::softTexGen", "software texgen from non float position not supported",
                             ELL_ERROR);
            continue;
        }
        irr::releaseProcessBuffer(blocks[unit]);
        // Sized by `end`, not by the length of the range, so that the vertex number indexes the
        // block directly. For vertices 100 to 140 it takes 140 * 8 = 1120 bytes.
        blocks[unit] = irr::allocProcessBuffer(static_cast<s32>(end * sizeof(core::vector2df)));
        if (!blocks[unit])
        {
            os::Printer::log("CCommonGLDriver::softTexGen", "failed to allocate process buffer for tex gen", ELL_ERROR);
            continue;
        }
        auto* coords = static_cast<core::vector2df*>(blocks[unit]);
        const auto* normals = static_cast<const core::vector3df*>(arrays->Normal.Pointer);
        if (mode == 1)
        {
            const auto* positions = static_cast<const core::vector3df*>(arrays->Position.Pointer);
            // This call gets pointers already moved to vertex `start`, while the one for mode 2
            // gets the stream bases together with the range.
            computeSphereMapTexCoords(
                modelView, nullptr, start, end,
                reinterpret_cast<const core::vector3df*>(reinterpret_cast<const u8*>(positions) +
                                                         static_cast<size_t>(start) * arrays->Position.Stride),
                arrays->Position.Stride,
                reinterpret_cast<const core::vector3df*>(reinterpret_cast<const u8*>(normals) +
                                                         static_cast<size_t>(start) * arrays->Normal.Stride),
                arrays->Normal.Stride, coords + start, 8, Orientation3D);
        }
        else
        {
            computeSimpleSphereMapTexCoords(modelView, start, end, normals, arrays->Normal.Stride, coords, 8, true,
                                            Orientation3D);
        }
        // Marking the stream as float also keeps setupArrays from applying the scale and offset of
        // the stream it replaces.
        arrays->TexCoord[unit].Type = EVCT_FLOAT;
        arrays->TexCoord[unit].Pointer = coords;
        arrays->TexCoord[unit].Stride = 8;
    }
}

// --- Batch -------------------------------------------------------------------------------------------------------

void CCommonGLDriver::flush()
{
    // An empty batch returns early, so callers may flush freely.
    if (!BatchBuffer || BatchBuffer->getIndexCount() == 0)
        return;
    if (CompileData)
    {
        // The segment's geometry goes to the record instead of GL.
        if (CompileSegment >= 0 && CompileData->segmentHasContent(CompileSegment))
        {
            // The record gets its own copy because the batch is cleared and reused right away. The
            // drop gives up the reference held here.
            scene::CBatchBuffer* copy = new (EMH_DEFAULT) scene::CBatchBuffer(BatchBuffer);
            CompileData->takeSegmentBuffer(CompileSegment, copy);
            copy->drop();
            CompileSegment = -1;
        }
        BatchBuffer->clear();
        return;
    }
    DrawingBatch = true;
    const bool batching = (Options & EDO_2D_BATCHING) != 0;
    // The batch is drawn through the normal mesh buffer path. With batching still on, that path
    // would try to append the batch to itself or flush again, so the bit is cleared for the draw
    // and restored only if it was set.
    Options &= ~static_cast<u32>(EDO_2D_BATCHING);
    drawMeshBuffer(BatchBuffer);
    BatchBuffer->clear();
    if (batching)
        Options |= EDO_2D_BATCHING;
    DrawingBatch = false;
}

void CCommonGLDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
    // Pending batched geometry was submitted earlier and has to be drawn before the line.
    flush();
    setRenderStates3DMode();
    ++DrawCalls;
    applyMatricesChanges(false);
    // Only positions are supplied. Arrays left enabled by an earlier draw would make GL read stale
    // pointers.
    setupArrayEnables(EVA_POSITION);
    sendColor(color);
    const GLfloat points[6] = {start.X, start.Y, start.Z, end.X, end.Y, end.Z};
    GL.VertexPointer(3, GL_FLOAT, 0, points);
    GL.DrawArrays(GL_LINES, 0, 2);
}

// --- Process buffers ---------------------------------------------------------------------------------------------

namespace
{
// The base such that vertex start lands on the block's first byte (kept as an address: it may lie before the block).
u8* baseFor(void* block, u32 start, u32 stride)
{
    // With start 10 and stride 32 the base lies 320 bytes before the block, and vertex 10 is found
    // at base + 320, its first byte.
    return reinterpret_cast<u8*>(reinterpret_cast<uintptr_t>(block) - static_cast<uintptr_t>(start) * stride);
}
} // namespace

// The block belongs to the binding and goes with it. The range arguments are zero because a kept
// block is released without them.
CCommonGLDriver::SBinding::~SBinding()
{
    if (Block)
        Driver->releaseProcessBuffer(EPBT_KEPT, this, 0, 0);
}

// Gives `arrays` memory for vertices start to end. A temporary block comes from the process buffer
// heap and must be given back; a kept one belongs to the binding and survives between calls. In
// both cases the pointers are shifted so that callers index by the original vertex number.
s32 CCommonGLDriver::getProcessBuffer(u32 start, u32 end, u32 attributeMask, E_PROCESS_BUFFER_TYPE type,
                                      S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allocate)
{
    const bool empty = start >= end || attributeMask == 0;
    const u32 n = empty ? 0 : end - start;
    SBinding* kept = nullptr;
    if (binding && *binding)
    {
        if ((*binding)->getDriverType() != EDT_COMMON_GL)
            return EPBR_FAILED; // another driver's record
        kept = static_cast<SBinding*>(*binding);
    }

    if (type == EPBT_TEMPORARY)
    {
        // The vertices already exist in a kept block or a compiled batch, so a temporary copy
        // would be wasted.
        if (kept && (kept->Block || kept->CompileData))
            return EPBR_NOT_NEEDED;
        if (empty)
            return EPBR_FAILED;
        const u32 stride = detail::getStrides(attributeMask, arrays);
        void* block = irr::allocProcessBuffer(static_cast<s32>(n * stride));
        if (!block)
            return EPBR_FAILED;
        detail::assignPointers(baseFor(block, start, stride), stride, attributeMask, arrays);
        return EPBR_READY;
    }

    if (!binding)
        return EPBR_FAILED;
    if (!kept)
    {
        kept = new SBinding(this);
        *binding = kept;
    }
    // The compiled batch takes the place of the binding's own block, which is freed.
    if (kept->CompileData)
    {
        // A recorded draw: the components point into the compiled batch at the draw's range.
        if (kept->Block)
            releaseProcessBuffer(EPBT_KEPT, kept, 0, 0);
        scene::CBatchBuffer* batch = kept->CompileData->getSegmentBuffer(kept->Segment);
        if (!batch)
            return EPBR_FAILED;
        u32 firstVertex = 0;
        u32 firstIndex = 0;
        kept->CompileData->getRange(kept->Segment, kept->Range, firstVertex, firstIndex);
        const auto* compiled = static_cast<const S3DVertexComponentArrays*>(batch->getVertices());
        // `shift` leads to the draw's first vertex, and the lambda takes `start` vertices off
        // again. With firstVertex 40, start 10 and stride 24 the base moves by 960 - 240 = 720
        // bytes, so the caller's vertex 10 lies at 960, which is batch vertex 40.
        const uintptr_t shift = static_cast<uintptr_t>(firstVertex) * batch->getStride();
        auto point = [shift, start, &batch](auto& target, const auto& source)
        {
            target.Type = source.Type;
            target.Stride = source.Stride;
            target.Pointer = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(source.Pointer) + shift -
                                                     static_cast<uintptr_t>(start) * batch->getStride());
        };
        if (attributeMask & EVA_POSITION)
            point(arrays.Position, compiled->Position);
        if (attributeMask & EVA_NORMAL)
            point(arrays.Normal, compiled->Normal);
        if (attributeMask & EVA_COLOR)
            point(arrays.Color, compiled->Color);
        for (u32 unit = 0; unit < 2; ++unit)
        {
            if (attributeMask & (EVA_TEXCOORD0 << unit))
                point(arrays.TexCoord[unit], compiled->TexCoord[unit]);
        }
        return EPBR_MAPPED;
    }
    // A block is reused only for the same range and the same attributes, since both decide its
    // size and layout.
    const bool current = kept->Block && kept->Start == start && kept->End == end && kept->Mask == attributeMask;
    if (!current)
    {
        // Without `allocate` the call is a query. The result tells a block kept for a different
        // request from no block at all, and the block stays as it is.
        if (!allocate)
            return kept->Block ? EPBR_OTHER_RANGE : EPBR_NOT_NEEDED;
        // The old contents are lost and the new block is uninitialised. An empty request ends here
        // with the old block freed.
        delete[] kept->Block;
        kept->Block = nullptr;
        kept->Start = start;
        kept->End = end;
        kept->Mask = attributeMask;
        kept->Stride = 0;
        if (empty)
            return EPBR_FAILED;
        kept->Stride = detail::getStrides(attributeMask, arrays);
        kept->Block = new u8[static_cast<size_t>(n) * kept->Stride];
    }
    kept->Stride = detail::getStrides(attributeMask, arrays);
    // Done on a reused block as well, because `arrays` is the caller's record and needs its
    // pointers on every call.
    detail::assignPointers(baseFor(kept->Block, start, kept->Stride), kept->Stride, attributeMask, arrays);
    return EPBR_READY;
}

// `data` depends on the type: for a temporary block it is the shifted base pointer, for a kept one
// the SBinding itself.
void CCommonGLDriver::releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 start, u32 stride)
{
    if (!data)
        return;
    if (type == EPBT_TEMPORARY)
    {
        // Undoes the shift of baseFor, so the heap gets back the address it handed out. `start`
        // and `stride` must therefore match those of the allocation.
        irr::releaseProcessBuffer(
            reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(data) + static_cast<uintptr_t>(start) * stride));
        return;
    }
    SBinding* binding = static_cast<SBinding*>(data);
    delete[] binding->Block;
    binding->Block = nullptr;
    // Resets the description along with the block, so the binding no longer claims a range.
    binding->Start = binding->End = binding->Mask = binding->Stride = 0;
}

// --- Hardware buffers --------------------------------------------------------------------------------------------

CNullDriver::SHWBufferLink* CCommonGLDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb || (mb->getHardwareMappingHint_Vertex() == scene::EHM_NEVER &&
                mb->getHardwareMappingHint_Index() == scene::EHM_NEVER))
        return nullptr;
    auto* link = new (EMH_DEFAULT) SHWBufferLink_opengl(mb);
    // If the link cannot be inserted, the new one is discarded and the link found for this mesh
    // buffer is returned. It has no GL buffers yet, so a plain delete is enough.
    if (!insertHardwareBufferLink(link))
    {
        delete link;
        return findHardwareBufferLink(mb);
    }
    link->VertexChangedId = mb->getChangedID_Vertex();
    link->IndexChangedId = mb->getChangedID_Index();
    link->VertexMapping = mb->getHardwareMappingHint_Vertex();
    link->IndexMapping = mb->getHardwareMappingHint_Index();
    // The change ids were just set to the current ones, so this first upload is triggered by the
    // missing buffer names.
    if (!updateHardwareBuffer(link))
    {
        deleteHardwareBuffer(link);
        return nullptr;
    }
    return link;
}

bool CCommonGLDriver::updateHardwareBuffer(SHWBufferLink* base)
{
    auto* link = static_cast<SHWBufferLink_opengl*>(base);
    if (!link)
        return false;
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    // Uploads when the mesh data has changed or no buffer exists yet. If the vertex upload fails,
    // the indices are not tried.
    if (link->VertexMapping != scene::EHM_NEVER &&
        (link->VertexChangedId != mb->getChangedID_Vertex() || !link->VertexBufferName))
    {
        link->VertexChangedId = mb->getChangedID_Vertex();
        if (!updateVertexHardwareBuffer(link))
            return false;
    }
    if (link->IndexMapping == scene::EHM_NEVER)
        return true;
    if (link->IndexChangedId == mb->getChangedID_Index() && link->IndexBufferName)
        return true;
    link->IndexChangedId = mb->getChangedID_Index();
    return updateIndexHardwareBuffer(link);
}

bool CCommonGLDriver::uploadBuffer(GLenum target, GLuint& name, u32& allocated, const void* data, u32 bytes,
                                   scene::E_HARDWARE_MAPPING mapping)
{
    // The mask keeps the hint inside the four-entry table.
    const GLenum usage = HWMappingMap[mapping & 3];
    if (!usage)
        return false; // no usage value for this hint: drawn from client memory
    const bool created = name == 0;
    if (created)
    {
        GL.GenBuffers(1, &name);
        if (!name)
            return false;
    }
    if (target == GL_ARRAY_BUFFER)
        bindArrayBuffer(name);
    else
        bindElementBuffer(name);
    // Clears an error left by earlier calls, so the check at the end speaks for this upload.
    GL.GetError();
    // Storage grows but never shrinks: with 4096 bytes allocated, 3000 are written into the
    // existing store and 5000 allocate a new one.
    if (created || allocated < bytes)
    {
        GL.BufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        allocated = bytes;
    }
    else
    {
        GL.BufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    // A buffer left bound would make GL take the client pointers of later draws for offsets.
    if (target == GL_ARRAY_BUFFER)
        bindArrayBuffer(0);
    else
        bindElementBuffer(0);
    return GL.GetError() == GL_NO_ERROR;
}

bool CCommonGLDriver::updateVertexHardwareBuffer(SHWBufferLink_opengl* link)
{
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const S3DVertexComponentArrays* arrays = static_cast<const S3DVertexComponentArrays*>(mb->getVertices());
    if (mb->getVertexType() != EVT_COMPONENT_ARRAYS)
    {
        convertVertexType(mb->getVertices(), mb->getVertexType());
        arrays = &ConvertedArrays;
    }
    // Uploads one block from the position pointer, vertex count times position stride. The other
    // streams have to be interleaved within that stride, which is also what the offsets in
    // setupArrays assume.
    return uploadBuffer(GL_ARRAY_BUFFER, link->VertexBufferName, link->VertexBufferBytes, arrays->Position.Pointer,
                        mb->getVertexCount() * arrays->Position.Stride, link->VertexMapping);
}

bool CCommonGLDriver::updateIndexHardwareBuffer(SHWBufferLink_opengl* link)
{
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    return uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, link->IndexBufferName, link->IndexBufferBytes, mb->getIndices(),
                        mb->getIndexCount() * IndexTypeSize[mb->getIndexType()], link->IndexMapping);
}

// Skips the GL call if the name is already bound. This holds only while bindings go through here,
// since a direct GL call would leave the cached name out of date.
void CCommonGLDriver::bindArrayBuffer(GLuint name)
{
    if (BoundArrayBuffer != name)
    {
        GL.BindBuffer(GL_ARRAY_BUFFER, name);
        BoundArrayBuffer = name;
    }
}

void CCommonGLDriver::bindElementBuffer(GLuint name)
{
    if (BoundElementBuffer != name)
    {
        GL.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
        BoundElementBuffer = name;
    }
}

void CCommonGLDriver::drawHardwareBuffer(SHWBufferLink* base)
{
    auto* link = static_cast<SHWBufferLink_opengl*>(base);
    if (!link)
        return;
    // The result is not needed: a part without a buffer name is drawn from client memory below.
    updateHardwareBuffer(link);
    link->LastUsed = 0;
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const void* indices = mb->getIndices();
    bool hardware = false;
    if (link->VertexMapping != scene::EHM_NEVER && link->VertexBufferName)
    {
        bindArrayBuffer(link->VertexBufferName);
        hardware = true;
    }
    if (link->IndexMapping != scene::EHM_NEVER && link->IndexBufferName)
    {
        bindElementBuffer(link->IndexBufferName);
        // With the element buffer bound, a null list means offset zero, the start of the buffer.
        indices = nullptr;
    }
    drawVertexPrimitiveList(mb->getVertices(), indices, 0, mb->getVertexCount(),
                            scene::getPrimitiveCount(mb->getPrimitiveType(), mb->getIndexCount()), mb->getVertexType(),
                            mb->getPrimitiveType(), mb->getIndexType(), hardware);
    // Later draws use client pointers, so both bindings are cleared again.
    bindArrayBuffer(0);
    bindElementBuffer(0);
}

void CCommonGLDriver::deleteHardwareBuffer(SHWBufferLink* base)
{
    auto* link = static_cast<SHWBufferLink_opengl*>(base);
    if (!link)
        return;
    if (link->VertexBufferName)
    {
        // Deleting a bound buffer makes GL fall back to name 0, and GL may hand out the name
        // again. Unbinding first keeps the cached name in step, so a later bind of a reused name
        // is not skipped.
        if (BoundArrayBuffer == link->VertexBufferName)
            bindArrayBuffer(0);
        GL.DeleteBuffers(1, &link->VertexBufferName);
        link->VertexBufferName = 0;
    }
    if (link->IndexBufferName)
    {
        if (BoundElementBuffer == link->IndexBufferName)
            bindElementBuffer(0);
        GL.DeleteBuffers(1, &link->IndexBufferName);
        link->IndexBufferName = 0;
    }
    // Comes last because the code above still reads the link.
    CNullDriver::deleteHardwareBuffer(link);
}

} // namespace video
} // namespace irr
