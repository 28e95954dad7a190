/*
 * Turns a material record and the effect it names into an engine material. check tells whether the
 * record's indices stay inside the file's tables; prepareMaterial then applies effect and record
 * in numbered steps, where a later step overwrites the type, textures or colours of an earlier
 * one. Images of kind 0 give their texture directly, other kinds through a CImage whose texture
 * may change. The CImage kept in m_image is the one refreshTexture follows into layer 0.
 */
#include "engine/collada/CMaterial.h"

#include "engine/collada/CImage.h"
#include "engine/collada/CResFile.h"
#include "engine/collada/IRootSceneNode.h"
#include "engine/core/CMatrix4.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace irr
{
namespace collada
{

namespace
{

// For this kind Value leads to a list of texture bindings; for other kinds the code reads four
// colour bytes there.
constexpr u8 TextureParameter = 1;

// Elements 10 and 15 are skipped because textureMatrix sets both to 1. The tolerance absorbs
// rounding from the sine and cosine.
bool isIdentity(const core::CMatrix4& m)
{
    constexpr f32 Tolerance = 0.000001f;
    for (u32 i = 0; i < 16; ++i)
    {
        if (i == 10 || i == 15)
            continue;
        const f32 expected = (i == 0 || i == 5) ? 1.0f : 0.0f;
        if (std::fabs(m[i] - expected) > Tolerance)
            return false;
    }
    return true;
}

// The binding list of a texture parameter; count 0 when the parameter is a colour or names no list.
const STextureBinding* bindings(const res::File& block, const SEffectParameter& parameter, u32& count)
{
    count = 0;
    if (parameter.Kind != TextureParameter)
        return nullptr;
    const res::vector<STextureBinding>* list = block.at<res::vector<STextureBinding>>(parameter.Value);
    if (!list)
        return nullptr;
    count = block.count(*list);
    return block.items(*list);
}

} // namespace

// transform holds the offset in 0 and 1, the angle in radians in 2 and the scales in 3 and 4.
// Scale 3 goes into elements 0 and 4, scale 4 into 1 and 5, and the offset is not scaled. {0.5, 0,
// 0, 2, 1} gives m[0] = 2, m[5] = 1 and m[8] = 0.5.
core::CMatrix4 CMaterial::textureMatrix(const f32 transform[5])
{
    const f32 c = std::cos(transform[2]);
    const f32 s = std::sin(transform[2]);
    core::CMatrix4 m;
    m[0] = transform[3] * c;
    m[1] = transform[4] * s;
    m[4] = -s * transform[3];
    m[5] = transform[4] * c;
    m[8] = transform[0];
    m[9] = transform[1];
    m[10] = 1.0f;
    m[15] = 1.0f;
    return m;
}

CMaterial::CMaterial(const CColladaDatabase& database, SMaterial* record) : IObject(database), m_record(record)
{
    const c8* id = record ? m_database.getText(record->Id) : nullptr;
    m_id = id ? id : "";
}

CMaterial::~CMaterial()
{
    // Gives back the reference held on the current image.
    setImage(nullptr);
}

// A texture is reached by binding, sampler, surface and image, each naming an entry of the next
// table. Every index is compared with the size of the table it points into, and the first bad one
// ends the check with its reason in why.
bool CMaterial::check(const res::File& block, const SCollada& root, const SMaterial& record, core::stringc& why)
{
    c8 text[96];
    const SEffect* effect = block.item(root.Effects, static_cast<s32>(record.Effect));
    if (!effect)
    {
        std::snprintf(text, sizeof(text), "effect %d out of range", static_cast<s32>(record.Effect));
        why = text;
        return false;
    }
    const s32 imageCount = static_cast<s32>(block.count(root.Images));
    // -1 means no image; any other negative index is refused.
    for (const s32 image : {record.Image, record.SecondImage})
        if (image != -1 && (image < 0 || image >= imageCount))
        {
            std::snprintf(text, sizeof(text), "image %d out of range", image);
            why = text;
            return false;
        }
    const u32 samplerCount = block.count(effect->Samplers);
    const u32 surfaceCount = block.count(effect->Surfaces);
    const u32* samplers = block.items(effect->Samplers);
    const u32* surfaces = block.items(effect->Surfaces);
    // The comparison is unsigned, so a stored -1 counts as a huge index and is refused.
    for (u32 i = 0; i < surfaceCount; ++i)
        if (surfaces[i] >= static_cast<u32>(imageCount))
        {
            std::snprintf(text, sizeof(text), "surface %u names image %d", i, static_cast<s32>(surfaces[i]));
            why = text;
            return false;
        }
    for (u32 i = 0; i < samplerCount; ++i)
        if (samplers[i] >= surfaceCount)
        {
            std::snprintf(text, sizeof(text), "sampler %u names surface %d", i, static_cast<s32>(samplers[i]));
            why = text;
            return false;
        }
    // Only these two parameters have their bindings followed by prepareMaterial; emission and
    // specular are used as colours only.
    for (const SEffectParameter* parameter : {&effect->Ambient, &effect->Diffuse})
    {
        if (parameter->Kind != TextureParameter)
            continue;
        const res::vector<STextureBinding>* list = block.at<res::vector<STextureBinding>>(parameter->Value);
        // An empty list passes; one with entries must lie fully inside the block.
        if (!list || (list->Count != 0 && !block.items(*list)))
        {
            why = "texture bindings run past the block";
            return false;
        }
        const u32 count = block.count(*list);
        const STextureBinding* items = block.items(*list);
        for (u32 b = 0; b < count; ++b)
            if (items[b].Sampler >= samplerCount)
            {
                std::snprintf(text, sizeof(text), "binding %u names sampler %d", b, static_cast<s32>(items[b].Sampler));
                why = text;
                return false;
            }
    }
    return true;
}

// Follows binding, sampler, surface and image; a step that leads outside its table gives null,
// which textureOf accepts.
SImage* CMaterial::bindingImage(const SEffect& effect, const STextureBinding& binding) const
{
    const res::File& block = m_database.getContainer();
    const SCollada* root = m_database.getRoot();
    const u32* sampler = block.item(effect.Samplers, static_cast<s32>(binding.Sampler));
    const u32* surface = sampler ? block.item(effect.Surfaces, static_cast<s32>(*sampler)) : nullptr;
    return surface && root ? block.item(root->Images, static_cast<s32>(*surface)) : nullptr;
}

// The bytes lie as red, green, blue, alpha while SColor takes alpha first: 10, 20, 30, 255 becomes
// SColor(255, 10, 20, 30). On false color keeps its value.
bool CMaterial::parameterColor(const SEffectParameter& parameter, video::SColor& color) const
{
    const u8* rgba = m_database.getContainer().at<u8>(parameter.Value, 4);
    if (!rgba)
        return false;
    color = video::SColor(rgba[3], rgba[0], rgba[1], rgba[2]);
    return true;
}

// Looks in the scene's images by id first, so materials naming the same image share one object and
// see the same texture changes. The returned pointer is borrowed: the caller must not drop it.
// Without a scene nothing is searched, and the new object also replaces m_image.
CImage* CMaterial::imageObject(SImage* image, IRootSceneNode* root)
{
    const c8* id = m_database.getText(image->Id);
    if (!id)
        return nullptr;
    if (root)
        for (CImage* held : root->Images)
            if (std::strcmp(held->getId(), id) == 0)
                return held;
    CImage* built = m_database.constructImage(id, root);
    if (!built)
        return nullptr;
    if (root)
    {
        root->addImage(built);
        // The creation reference is given up only once the scene lists the image.
        built->drop();
        return built;
    }
    // Without a scene the material alone keeps it: its creation reference goes once the material holds it.
    setImage(built);
    built->drop();
    return built;
}

void CMaterial::setImage(CImage* image)
{
    // Setting the image already held changes no reference count. Passing null just releases the
    // current one.
    if (image == m_image)
        return;
    if (image)
        image->grab();
    // A later animated image replaces an earlier one: its reference goes back.
    if (m_image)
        m_image->drop();
    m_image = image;
}

// keepAsImage makes the image object the one refreshTexture follows. The result is null for a null
// image, and also while an image object has no texture yet.
video::ITexture* CMaterial::textureOf(SImage* image, IRootSceneNode* root, bool keepAsImage)
{
    if (!image)
        return nullptr;
    if (image->Kind == 0)
    {
        CResFile* file = m_database.getResFile();
        return file ? static_cast<video::ITexture*>(file->getObject(image->Texture)) : nullptr;
    }
    // Any other kind holds a file list, whose current texture the image object knows.
    CImage* object = imageObject(image, root);
    if (object && keepAsImage)
        setImage(object);
    return object ? object->getTexture() : nullptr;
}

// The order of the steps decides the result: a record with a second image and Additive set ends as
// EMT_TRANSPARENT_ADD_COLOR, and an ambient texture turns even that into EMT_LIGHTMAP. If record,
// root or effect is missing, the material stays as it was.
void CMaterial::prepareMaterial(IRootSceneNode* root)
{
    const res::File& block = m_database.getContainer();
    const SCollada* file = m_database.getRoot();
    const SEffect* effect =
        (m_record && file) ? block.item(file->Effects, static_cast<s32>(m_record->Effect)) : nullptr;
    if (!effect)
        return;
    const SMaterial& r = *m_record;
    const SEffect& e = *effect;
    SImage* image = r.Image >= 0 ? block.item(file->Images, r.Image) : nullptr;
    SImage* secondImage = r.SecondImage >= 0 ? block.item(file->Images, r.SecondImage) : nullptr;

    // 1. Diffuse: texture layers or a colour.
    if (e.Diffuse.Kind == TextureParameter)
    {
        u32 count = 0;
        const STextureBinding* list = bindings(block, e.Diffuse, count);
        for (u32 i = 0; i < count; ++i)
        {
            SImage* img = bindingImage(e, list[i]);
            if (img && img->Kind == 1)
            {
                CImage* object = imageObject(img, root);
                if (object)
                {
                    // Kept so that refreshTexture can pick up the textures this object gets later.
                    setImage(object);
                    if (i < 4)
                        m_material.setTexture(i, object->getTexture());
                }
            }
            else if (i < 4)
                m_material.setTexture(i, textureOf(img, root, false));
            const core::CMatrix4 matrix = textureMatrix(list[i].Transform);
            // Only the first four layers are set. An identity matrix is left out, so its layer's
            // dirty bit stays as it was.
            if (i < 4 && !isIdentity(matrix))
            {
                // Layers 0 to 3 use bits 4 to 7 of the mask: layer 2 sets 64.
                m_material.DirtyMask |= 16u << i;
                m_material.setTextureMatrix(i, matrix);
            }
        }
    }
    else
    {
        // A plain colour has no image to follow; a kept one would let refreshTexture put a texture
        // back on layer 0.
        setImage(nullptr);
        video::SColor color;
        if (parameterColor(e.Diffuse, color))
        {
            // The product leaves 0..255 for transparencies outside 0..1: clamp before the conversion.
            f32 alpha = static_cast<f32>(color.getAlpha()) * e.Transparency;
            // Written as a negated comparison so that NaN also becomes 0. In range, alpha 255 with
            // transparency 0.5 gives 127.5, stored as 127.
            if (!(alpha >= 0.0f))
                alpha = 0.0f;
            if (alpha > 255.0f)
                alpha = 255.0f;
            color.setAlpha(static_cast<u32>(alpha));
            m_material.setDiffuseColor(color);
        }
    }

    const video::SColor recordColor(r.Color[3], r.Color[0], r.Color[1], r.Color[2]);
    // 2. The record's own image and colour.
    if (image)
    {
        // Replaces layer 0 and the diffuse colour from step 1, including the alpha computed from
        // the effect's transparency.
        m_material.setTexture(0, textureOf(image, root, false));
        m_material.setDiffuseColor(recordColor);
    }
    // 3. A second image makes a reflection material; 4. otherwise transparency makes it alpha-blended.
    if (secondImage)
    {
        // This branch comes before the alpha-blend test, so with a second image transparency only
        // chooses between the two reflection types.
        m_material.setMaterialType(r.Transparent == 1 ? video::EMT_TRANSPARENT_REFLECTION_2_LAYER
                                                      : video::EMT_REFLECTION_2_LAYER);
        m_material.setTexture(1, textureOf(secondImage, root, false));
        if (image)
            m_material.setTexture(0, textureOf(image, root, false));
        m_material.setMaterialTypeParam(r.TypeParam);
    }
    else if (e.TransparentParam.Kind == TextureParameter || r.Transparent == 1 || e.Transparency != 1.0f)
        m_material.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    // 5. Additive.
    if (r.Additive != 0)
    {
        // Overrides the type chosen in steps 3 and 4, and uses the record's colour even when the
        // record has no image.
        m_material.setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        m_material.setDiffuseColor(recordColor);
    }
    // 6.
    m_material.setShininess(e.Shininess);
    // 7. Ambient: a light map texture or a colour.
    if (e.Ambient.Kind == TextureParameter)
    {
        // The light map takes layer 1, replacing a reflection texture from step 3. Only the first
        // binding counts; with an empty list the type changes but layer 1 does not.
        m_material.setMaterialType(video::EMT_LIGHTMAP);
        u32 count = 0;
        const STextureBinding* list = bindings(block, e.Ambient, count);
        if (count > 0)
            m_material.setTexture(1, textureOf(bindingImage(e, list[0]), root, false));
    }
    else
    {
        video::SColor color;
        if (parameterColor(e.Ambient, color))
            m_material.setAmbientColor(color);
    }
    // 8.
    video::SColor color;
    // A texture parameter is passed over here, since its Value does not lead to colour bytes; the
    // material then keeps its colour.
    if (e.Emission.Kind != TextureParameter && parameterColor(e.Emission, color))
        m_material.setEmissiveColor(color);
    if (e.Specular.Kind != TextureParameter && parameterColor(e.Specular, color))
        m_material.setSpecularColor(color);
    // 9. Culling.
    const bool singleSided = e.DoubleSided == 0;
    // A double-sided effect turns both flags off whatever the record says; otherwise the record
    // decides each one separately.
    m_material.setFlag(video::EMF_BACK_FACE_CULLING, singleSided && r.BackfaceCulling != 0);
    m_material.setFlag(video::EMF_FRONT_FACE_CULLING, singleSided && r.FrontfaceCulling != 0);
}

// Returns true only when layer 0 really changed. Calling it again before the image gets another
// texture does nothing.
bool CMaterial::refreshTexture()
{
    if (!m_image || m_image->getTexture() == m_material.getTexture(0))
        return false;
    m_material.setTexture(0, m_image->getTexture());
    // Marks the texture change in the material's dirty mask along with the new pointer.
    m_material.DirtyMask |= video::EMD_TEXTURES;
    return true;
}

} // namespace collada
} // namespace irr
