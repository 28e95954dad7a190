// A small piece of geometry that an actor builds for itself and draws straight through the video driver, outside
// the scene graph (chains, light beams, light spots, silk threads): the driver, one material and its texture.
#pragma once

#include "engine/video/EMaterialTypes.h"
#include "engine/video/SMaterial.h"

namespace irr::video
{
class IVideoDriver;
}

class IObject
{
public:
    IObject() = default;
    //! Takes the texture out of the driver's cache when only this object and the cache hold it.
    virtual ~IObject();
    IObject(const IObject&) = delete;
    IObject& operator=(const IObject&) = delete;

    virtual void Render() = 0;
    virtual void Update(int ms) = 0;

    //! Marks the material's type changed only when the type really changes.
    void SetMaterialType(irr::video::E_MATERIAL_TYPE type);
    //! The driver's texture of that file (loaded on first use) in the first layer, one reference held; the same
    //! texture again changes nothing. Unknown files leave the layer empty.
    void SetTexture(const char* name);

    //! Whole 50-unit lengths of a distance (one texture repeat each); lengths beyond int range count as the largest,
    //! negative or NaN ones as none.
    static float WholeLengths(float distance);

    //! Not owned; the owner sets it right after construction, before any other call.
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::video::SMaterial m_Material;
};
