// The 2D mode of the common GL driver: pixel coordinates with the origin at the top left, turned with the screen's
// 2D orientation, and every image or rectangle a quad of two triangles through the batch.
#include "engine/video/CCommonGLDriver.h"

#include "engine/scene/CBatchBuffer.h"
#include "engine/video/ITexture.h"

#include <cstdlib>

namespace irr
{
namespace video
{

namespace
{
// Both triangles share the diagonal from corner 1 (right top) to corner 2 (left bottom), using the
// vertex order drawQuad fills in. They run 0-1-2 and 2-1-3, so both wind the same way.
const u16 QuadIndices[6] = {0, 1, 2, 2, 1, 3};
}

// Switches to pixel coordinates and keeps what endScene2D puts back. There is one set of saved
// values, so the two calls must pair up: a second beginScene2D before endScene2D would save the 2D
// transforms over the 3D ones.
bool CCommonGLDriver::beginScene2D()
{
    // Geometry still in the batch belongs to the transforms and material in force until now, so it
    // is drawn before either changes.
    flush();
    // Remembered so that endScene2D turns batching off only when it was off before this call.
    SavedBatchingOption = getOption(EDO_2D_BATCHING);
    if (!SavedBatchingOption)
        setOption(EDO_2D_BATCHING, true);
    Saved2DProjection = Transforms[ETS_PROJECTION];
    Saved2DWorld = Transforms[ETS_WORLD];
    Saved2DView = Transforms[ETS_VIEW];

    const core::CMatrix4 identity;
    // The texture transforms are set to identity too, but they are not among the saved ones, so
    // endScene2D does not bring them back.
    setTransform(ETS_VIEW, identity);
    setTransform(ETS_WORLD, identity);
    setTransform(ETS_TEXTURE_0, identity);
    setTransform(ETS_TEXTURE_1, identity);
    RenderMode = ERM_2D;

    SMaterial material;
    // EMF_ZWRITE_ENABLE is there to be removed: it is one of the flags that make set2DMaterial
    // convert a material. The conversion picks EMT_SOLID, as no alpha bit is set, and clears the
    // flag again.
    material.Flags = EMF_GOURAUD_SHADING | EMF_COLOR_MATERIAL | EMF_ZWRITE_ENABLE;
    material.EmissiveColor = SColor(0u);
    material.DirtyMask |= EMD_HASH_PARTS;
    set2DMaterial(material);
    // set2DMaterial returns early when the batch already holds an equal-looking material, so the
    // full reset is asked for here in either case. The material passed is the converted one, since
    // set2DMaterial edits it by reference.
    setBasicRenderStates(material, AppliedMaterial, true);

    const core::dimension2d<s32>& size = getCurrentRenderTargetSize();
    const f32 w = static_cast<f32>(size.Width);
    const f32 h = static_cast<f32>(size.Height);
    // Maps x 0..w to -1..1 and y 0..h to 1..-1, so y grows downwards, with a shift of 0.375 pixel
    // on both axes. For 480 x 320, x = 0 gives -1 + 0.75 / 480 = -0.9984 and y = 0 gives 1 - 0.75
    // / 320 = 0.9977. The quads' z of 0 lands at depth 0.5, inside the clip range. Width and
    // height must not be zero.
    core::CMatrix4 projection(core::CMatrix4::EM4CONST_ZERO);
    projection[0] = 2.0f / w;
    projection[5] = 2.0f / (0.0f - h);
    projection[10] = 0.5f;
    projection[12] = -(w + 0.0f) / w + (2.0f / w) * 0.375f;
    projection[13] = -(h + 0.0f) / (0.0f - h) + (2.0f / (0.0f - h)) * 0.375f;
    projection[14] = 0.5f;
    projection[15] = 1.0f;
    setTransform(ETS_PROJECTION, projection);
    return true;
}

bool CCommonGLDriver::endScene2D()
{
    // The last quads must go out while the 2D transforms and render mode still hold.
    flush();
    if (!SavedBatchingOption)
        setOption(EDO_2D_BATCHING, false);
    ForceStateReset = true;
    RenderMode = ERM_3D;
    setTransform(ETS_WORLD, Saved2DWorld);
    setTransform(ETS_VIEW, Saved2DView);
    setTransform(ETS_PROJECTION, Saved2DProjection);
    return true;
}

// Strips the 3D state from the caller's own material, then makes it current if it would change the
// look of batched geometry. A material with none of the four 3D flags is not converted at all: its
// type and colour flag stay as given.
void CCommonGLDriver::set2DMaterial(SMaterial& material)
{
    const u32 flags3D = EMF_LIGHTING | EMF_ZBUFFER | EMF_ZWRITE_ENABLE | EMF_BACK_FACE_CULLING;
    if (material.Flags & flags3D)
    {
        // The alpha bits alone decide the type, whatever the material had: with neither set it
        // becomes EMT_SOLID.
        const E_MATERIAL_TYPE type =
            (material.Flags & (EMF_2D_USE_VERTEX_ALPHA | EMF_2D_USE_TEXTURE_ALPHA)) ? EMT_2D_ALPHA : EMT_SOLID;
        if (type != material.MaterialType)
        {
            material.MaterialType = type;
            material.DirtyMask |= EMD_TYPE_AND_FLAGS;
        }
        // Each change marks its own dirty bit: depth and culling count as state, while lighting
        // and colour material below go with the type.
        if (material.Flags & (EMF_ZBUFFER | EMF_ZWRITE_ENABLE | EMF_BACK_FACE_CULLING))
        {
            material.Flags &= ~static_cast<u32>(EMF_ZBUFFER | EMF_ZWRITE_ENABLE | EMF_BACK_FACE_CULLING);
            material.DirtyMask |= EMD_STATE;
        }
        if ((material.Flags & EMF_LIGHTING) || !(material.Flags & EMF_COLOR_MATERIAL))
        {
            material.Flags &= ~static_cast<u32>(EMF_LIGHTING);
            material.Flags |= EMF_COLOR_MATERIAL;
            material.DirtyMask |= EMD_TYPE_AND_FLAGS;
        }
    }
    if (!differsForBatch(material, BatchBuffer->getMaterial()))
        return;
    flush();
    setCurrentMaterial(material);
}

// Edits the batch buffer's material in place instead of going through setCurrentMaterial. When
// nothing would change it returns without a flush, so successive quads with the same texture and
// alpha setting can share a batch.
void CCommonGLDriver::set2DFlag(u32 flag, bool value, const ITexture* texture, bool setTexture)
{
    SMaterial& material = BatchBuffer->getMaterial();
    const bool flagSet = (material.Flags & flag) != 0;
    if ((!setTexture || material.TextureLayer[0].Texture == texture) && flagSet == value)
        return;
    if (getOption(EDO_2D_BATCHING))
        flush();

    // Either alpha bit is enough for EMT_2D_ALPHA: clearing the texture bit while the vertex bit
    // is set keeps the type.
    const u32 other = flag == EMF_2D_USE_TEXTURE_ALPHA ? EMF_2D_USE_VERTEX_ALPHA : EMF_2D_USE_TEXTURE_ALPHA;
    const E_MATERIAL_TYPE type = (value || (material.Flags & other)) ? EMT_2D_ALPHA : EMT_SOLID;
    if (type != material.MaterialType)
    {
        material.MaterialType = type;
        material.DirtyMask |= EMD_TYPE_AND_FLAGS;
    }
    if (flagSet != value)
    {
        material.Flags = value ? (material.Flags | flag) : (material.Flags & ~flag);
        material.DirtyMask |= EMD_STATE;
    }
    if (setTexture && material.TextureLayer[0].Texture != texture)
    {
        material.TextureLayer[0].setTexture(const_cast<ITexture*>(texture));
        material.DirtyMask |= EMD_TEXTURES;
    }
    // Another texture or type can need other vertex attributes; the batch buffer is told only when
    // the mask really differs.
    const u32 mask = scene::CBatchBuffer::computeAttributeMask(this, material);
    if (mask != BatchBuffer->getVertexAttributeMask())
        BatchBuffer->commitMaterialChanges(mask);
}

void CCommonGLDriver::set2DTexture(const ITexture* texture, bool useAlphaChannel)
{
    set2DFlag(EMF_2D_USE_TEXTURE_ALPHA, useAlphaChannel, texture, true);
}

// The null texture is ignored because setTexture is false, so layer 0 keeps its texture.
void CCommonGLDriver::set2DUseVertexAlpha(bool useVertexAlpha)
{
    set2DFlag(EMF_2D_USE_VERTEX_ALPHA, useVertexAlpha, nullptr, false);
}

// Builds one quad from the texture in the batch material, so callers set that texture first. dest
// is taken by value because clipping shrinks it; the caller's rectangle stays whole.
void CCommonGLDriver::drawQuad(core::rect<s32> dest, const core::rect<s32>& source, const SColor* colors,
                               const core::rect<s32>* clip)
{
    core::rect<f32> coords(0.0f, 0.0f, 0.0f, 0.0f);
    const ITexture* texture = BatchBuffer->getMaterial().TextureLayer[0].Texture;
    if (texture)
    {
        // Source pixels become 0..1 coordinates: columns 64 to 128 of a 256 wide texture give 0.25
        // to 0.5.
        const core::dimension2d<s32>& size = texture->getOriginalSize();
        const f32 w = static_cast<f32>(size.Width);
        const f32 h = static_cast<f32>(size.Height);
        coords = core::rect<f32>(source.UpperLeftCorner.X / w, source.UpperLeftCorner.Y / h,
                                 source.LowerRightCorner.X / w, source.LowerRightCorner.Y / h);
        // GL's texture origin is at the bottom, so an image rendered into a texture is upside down
        // for top-left coordinates. Flipping v turns 0.25 into 0.75.
        if (texture->isRenderTarget())
        {
            coords.UpperLeftCorner.Y = 1.0f - coords.UpperLeftCorner.Y;
            coords.LowerRightCorner.Y = 1.0f - coords.LowerRightCorner.Y;
        }
        // Destination and coordinates are clipped together, so that the visible part keeps its
        // piece of the image.
        if (clip && !CNullDriver::clip(dest, coords, *clip, nullptr))
            return;
    }
    else if (clip)
    {
        // Without a texture only the rectangle needs cutting. The upper left corner is also held
        // to the new lower right one, so a rectangle outside collapses instead of inverting: x
        // 50..60 against a clip of 20..40 gives right 40 and left 40.
        dest.LowerRightCorner.X = core::min_(dest.LowerRightCorner.X, clip->LowerRightCorner.X);
        dest.LowerRightCorner.Y = core::min_(dest.LowerRightCorner.Y, clip->LowerRightCorner.Y);
        dest.UpperLeftCorner.X =
            core::min_(core::max_(dest.UpperLeftCorner.X, clip->UpperLeftCorner.X), dest.LowerRightCorner.X);
        dest.UpperLeftCorner.Y =
            core::min_(core::max_(dest.UpperLeftCorner.Y, clip->UpperLeftCorner.Y), dest.LowerRightCorner.Y);
    }

    const f32 left = static_cast<f32>(dest.UpperLeftCorner.X);
    const f32 top = static_cast<f32>(dest.UpperLeftCorner.Y);
    const f32 right = static_cast<f32>(dest.LowerRightCorner.X);
    const f32 bottom = static_cast<f32>(dest.LowerRightCorner.Y);
    const SColor white(0xFFFFFFFFu);
    // Colours run left top, left bottom, right bottom, right top, which differs from the vertex
    // order below; without colours the quad is opaque white.
    auto corner = [colors, white](u32 i) { return colors ? colors[i] : white; };
    QuadVertices[0] = {{right, bottom, 0.0f}, {coords.LowerRightCorner.X, coords.LowerRightCorner.Y}, corner(2)};
    QuadVertices[1] = {{right, top, 0.0f}, {coords.LowerRightCorner.X, coords.UpperLeftCorner.Y}, corner(3)};
    QuadVertices[2] = {{left, bottom, 0.0f}, {coords.UpperLeftCorner.X, coords.LowerRightCorner.Y}, corner(1)};
    QuadVertices[3] = {{left, top, 0.0f}, {coords.UpperLeftCorner.X, coords.UpperLeftCorner.Y}, corner(0)};
    // The typed null pointer selects the overload that takes a binding, not the one ending in bool
    // hardware.
    drawVertexPrimitiveList(&QuadArrays, QuadIndices, 0, 4, 2, EVT_COMPONENT_ARRAYS, scene::EPT_TRIANGLES, EIT_16BIT,
                            static_cast<IDriverBinding**>(nullptr));
}

// Sets no texture itself: the one from the last set2DTexture applies, and without one sourceRect
// has no effect.
void CCommonGLDriver::draw2DRectangle(const core::rect<s32>& destRect, const core::rect<s32>& sourceRect,
                                      const SColor* colors, const core::rect<s32>* clip)
{
    drawQuad(destRect, sourceRect, colors, clip);
}

// A null texture is accepted here and gives a plain quad in color.
void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect, SColor color,
                                  bool useAlphaChannelOfTexture)
{
    set2DTexture(texture, useAlphaChannelOfTexture);
    // The absolute size lets a source with swapped edges mirror the image: from x 64 to 0 the quad
    // is still 64 wide, with its coordinates reversed.
    const core::rect<s32> dest(destPos.X, destPos.Y, destPos.X + std::abs(sourceRect.getWidth()),
                               destPos.Y + std::abs(sourceRect.getHeight()));
    const SColor colors[4] = {color, color, color, color};
    drawQuad(dest, sourceRect, colors, clipRect);
}

void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::rect<s32>& destRect,
                                  const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                                  const SColor* colors, bool useAlphaChannelOfTexture)
{
    if (!texture)
        return;
    set2DTexture(texture, useAlphaChannelOfTexture);
    drawQuad(destRect, sourceRect, colors, clipRect);
}

// Sets the material once, then lays the images side by side. The entries of indices must be valid
// positions in sourceRects.
void CCommonGLDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                                  const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                                  s32 kerningWidth, const core::rect<s32>* clipRect, SColor color,
                                  bool useAlphaChannelOfTexture)
{
    (void)kerningWidth;
    if (!texture)
        return;
    set2DTexture(texture, useAlphaChannelOfTexture);
    const SColor colors[4] = {color, color, color, color};
    s32 x = pos.X;
    for (u32 i = 0; i < indices.size(); ++i)
    {
        const core::rect<s32>& source = sourceRects[static_cast<u32>(indices[i])];
        // An inverted source ends the whole call, not just this image; the quads before it stay
        // drawn.
        if (source.LowerRightCorner.X < source.UpperLeftCorner.X ||
            source.LowerRightCorner.Y < source.UpperLeftCorner.Y)
            return;
        const core::rect<s32> dest(x, pos.Y, x + std::abs(source.getWidth()), pos.Y + std::abs(source.getHeight()));
        drawQuad(dest, source, colors, clipRect);
        // Advances by the unclipped width: from x = 100, widths 8 and 12 give quads at 100..108
        // and 108..120.
        x = dest.LowerRightCorner.X;
    }
}

void CCommonGLDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    set2DTexture(nullptr, false);
    const SColor colors[4] = {color, color, color, color};
    drawQuad(pos, core::rect<s32>(0, 0, 0, 0), colors, clip);
}

void CCommonGLDriver::draw2DRectangle(const core::rect<s32>& pos, SColor colorLeftUp, SColor colorLeftDown,
                                      SColor colorRightUp, SColor colorRightDown, const core::rect<s32>* clip)
{
    set2DTexture(nullptr, false);
    // Reordered from the parameters, where right top comes before right bottom, into the corner
    // order drawQuad expects.
    const SColor colors[4] = {colorLeftUp, colorLeftDown, colorRightDown, colorRightUp};
    drawQuad(pos, core::rect<s32>(0, 0, 0, 0), colors, clip);
}

void CCommonGLDriver::draw2DLine(const core::position2d<s32>& start, const core::position2d<s32>& end, SColor color)
{
    set2DTexture(nullptr, false);
    // A line is drawn at once: what waits in the batch was drawn before it and must stay below it.
    flush();
    // The line bypasses drawVertexPrimitiveList, so render states and pending transforms are
    // brought up to date here by hand.
    setRenderStates2DMode();
    ++DrawCalls2D;
    applyMatricesChanges(false);
    // With the colour array off, GL takes the one current colour from sendColor for both ends.
    setupArrayEnables(EVA_POSITION);
    sendColor(color);
    const GLfloat points[6] = {static_cast<f32>(start.X), static_cast<f32>(start.Y), 0.0f,
                               static_cast<f32>(end.X),   static_cast<f32>(end.Y),   0.0f};
    // points lives on the stack, which is enough because glDrawArrays reads client arrays before
    // it returns.
    GL.VertexPointer(3, GL_FLOAT, 0, points);
    GL.DrawArrays(GL_LINES, 0, 2);
}

} // namespace video
} // namespace irr
