// A light of a scene file: the engine light whose description comes from the light record.
#pragma once

#include "engine/collada/IObject.h"
#include "engine/scene/CLightSceneNode.h"

namespace irr
{
namespace collada
{

class CLightSceneNode : public scene::CLightSceneNode, public IObject
{
public:
    CLightSceneNode(const CColladaDatabase& database, SLight& light);
    ~CLightSceneNode() override = default;

    //! The record itself, whose first field is the light id that animation channels name.
    const SLight* getLightID() const { return &m_light; }

    //! The record's id text.
    const c8* getUID() const override;

private:
    SLight& m_light;
};

} // namespace collada
} // namespace irr
