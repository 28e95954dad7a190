/*
 * Resolves an image record's id text and, for kind 0 with a resource file present, its texture;
 * other kinds start without a texture.
 */
#include "engine/collada/CImage.h"

#include "engine/collada/CResFile.h"

namespace irr
{
namespace collada
{

CImage::CImage(const CColladaDatabase& database, SImage* image) : IObject(database), m_image(image)
{
    if (!m_image)
        return;
    const c8* id = m_database.getText(m_image->Id);
    m_id = id ? id : "";
    CResFile* file = m_database.getResFile();
    if (m_image->Kind == 0 && file)
        m_texture = static_cast<video::ITexture*>(file->getObject(m_image->Texture));
}

} // namespace collada
} // namespace irr
