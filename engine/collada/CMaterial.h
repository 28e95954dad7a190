// A material of a scene file turned into an engine render state once per scene, from the material record and the
// effect it names. Mesh and particle nodes of one scene share these objects through the root's material list.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrString.h"
#include "engine/video/SMaterial.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace collada
{

class CImage;
class IRootSceneNode;

class CMaterial : public IReferenceCounted, public IObject
{
public:
    //! The default render state; prepareMaterial fills it. record must have passed check.
    CMaterial(const CColladaDatabase& database, SMaterial* record);
    ~CMaterial() override;

    //! Whether every index the record and its effect hold names a record of the file and every binding list lies
    //! in the block; else false with the reason in why.
    static bool check(const res::File& block, const SCollada& root, const SMaterial& record, core::stringc& why);

    //! Fills the render state from the record and its effect; root (may be null) supplies the scene's images.
    void prepareMaterial(IRootSceneNode* root);

    video::SMaterial& getMaterial() { return m_material; }
    const video::SMaterial& getMaterial() const { return m_material; }
    SMaterial* getRecord() const { return m_record; }
    //! The animated image driving layer 0, or null.
    CImage* getImage() const { return m_image; }

    //! The texture matrix of a transform (offset u, offset v, rotation, scale u, scale v): offsets in elements 8
    //! and 9, rotation and scale in 0, 1, 4 and 5; not marked as the identity.
    static core::CMatrix4 textureMatrix(const f32 transform[5]);

    //! Gives layer 0 the animated image's current texture when it differs; true when it changed.
    bool refreshTexture();

private:
    //! The texture an image record stands for now: a single image's texture, an animated one's current texture.
    video::ITexture* textureOf(SImage* image, IRootSceneNode* root, bool keepAsImage);
    //! The scene's object for an image record, built and listed in root when the scene has none yet; borrowed.
    CImage* imageObject(SImage* image, IRootSceneNode* root);
    void setImage(CImage* image);
    //! The image record that a texture binding of the effect reaches, or null.
    SImage* bindingImage(const SEffect& effect, const STextureBinding& binding) const;
    //! Four colour bytes of a colour parameter, or false when it names none.
    bool parameterColor(const SEffectParameter& parameter, video::SColor& color) const;

    CImage* m_image = nullptr;
    SMaterial* m_record;
    video::SMaterial m_material;
};

} // namespace collada
} // namespace irr
