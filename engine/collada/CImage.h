// An image record of a scene file at run time: its record and the texture currently shown.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/core/IReferenceCounted.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace collada
{

class CImage : public IReferenceCounted, public IObject
{
public:
    //! For a single image the record's texture; for an animated image none until its animation sets one.
    CImage(const CColladaDatabase& database, SImage* image);
    ~CImage() override = default;

    SImage* getImage() const { return m_image; }

    //! Not referenced by the object: the scene file holds the texture.
    video::ITexture* getTexture() const { return m_texture; }
    void setTexture(video::ITexture* texture) { m_texture = texture; }

private:
    SImage* m_image;
    video::ITexture* m_texture = nullptr;
};

} // namespace collada
} // namespace irr
