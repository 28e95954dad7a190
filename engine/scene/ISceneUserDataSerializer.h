// Lets an application keep data of its own with each node of a scene file.
#pragma once

namespace irr
{
namespace io
{
class IAttributes;
} // namespace io

namespace scene
{

class ISceneNode;

class ISceneUserDataSerializer
{
public:
    virtual ~ISceneUserDataSerializer() = default;

    //! Called after a node of a scene file has been read, with the attributes of its user data (may be null when
    //! the node has none); the attributes are the reader's.
    virtual void OnReadUserData(ISceneNode* forSceneNode, io::IAttributes* userData) = 0;

    //! The user data to write with the node, with one reference that the writer drops; null writes none.
    virtual io::IAttributes* createUserData(ISceneNode* forSceneNode) = 0;
};

} // namespace scene
} // namespace irr
