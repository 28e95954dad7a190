// The device's operating-system services over the version text it read with uname.
#pragma once

#include "engine/IOSOperator.h"
#include "engine/core/irrString.h"

namespace irr
{

class COSOperator : public IOSOperator
{
public:
    //! version: the text to report; null is taken as empty.
    explicit COSOperator(const c8* version);

    const c8* getOperationSystemVersion() const override;

    //! "<system> <release> <version> <machine>" from uname, or the empty text when uname fails.
    static core::stringc readSystemVersion();

private:
    core::stringc m_version;
};

} // namespace irr
