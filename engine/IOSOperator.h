// The operating-system services that the device hands out: the system's version text.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"

namespace irr
{

class IOSOperator : public virtual IReferenceCounted
{
public:
    ~IOSOperator() override = default;

    //! The system's name and version as the device read them at start; never null.
    virtual const c8* getOperationSystemVersion() const = 0;
};

} // namespace irr
