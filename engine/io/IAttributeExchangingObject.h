// Objects that write their state into an attribute container and read it back (scene nodes, animators).
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/io/EAttributes.h"

namespace irr
{
namespace io
{

class IAttributes;

class IAttributeExchangingObject : public virtual IReferenceCounted
{
public:
    //! Writes the object's attributes into out; nothing in the base.
    virtual void serializeAttributes(IAttributes* out, SAttributeReadWriteOptions* options = nullptr) const
    {
        (void)out;
        (void)options;
    }

    //! Reads the object's attributes from in; nothing in the base.
    virtual void deserializeAttributes(IAttributes* in, SAttributeReadWriteOptions* options = nullptr)
    {
        (void)in;
        (void)options;
    }

    ~IAttributeExchangingObject() override = default;
};

} // namespace io
} // namespace irr
