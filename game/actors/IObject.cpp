#include "game/actors/IObject.h"

#include "engine/video/ITexture.h"
#include "engine/video/IVideoDriver.h"

#include <climits>

IObject::~IObject()
{
    // Two references are this object's and the cache's: nobody else draws with it, so it leaves the cache. The
    // material's layers then give back their own references.
    irr::video::ITexture* texture = m_Material.getTexture(0);
    if (texture && m_pDriver && texture->getReferenceCount() == 2)
        m_pDriver->removeTexture(texture);
}

void IObject::SetMaterialType(irr::video::E_MATERIAL_TYPE type)
{
    m_Material.setMaterialType(type);
}

void IObject::SetTexture(const char* name)
{
    irr::video::ITexture* texture = m_pDriver ? m_pDriver->getTexture(name) : nullptr;
    m_Material.setTexture(0, texture);
}

float IObject::WholeLengths(float distance)
{
    if (!(distance >= 0.0f))
        return 0.0f;
    const int whole = distance < 2147483520.0f ? static_cast<int>(distance) : INT_MAX;
    return static_cast<float>(whole / 50);
}
