/*
 * Joins the uname fields into one line and, separately, keeps its own copy of the version text, so
 * the pointer it reports does not depend on the caller's string.
 */
#include "engine/COSOperator.h"

#include <sys/utsname.h>

namespace irr
{

COSOperator::COSOperator(const c8* version) : m_version(version ? version : "")
{
}

const c8* COSOperator::getOperationSystemVersion() const
{
    return m_version.c_str();
}

core::stringc COSOperator::readSystemVersion()
{
    utsname info;
    if (uname(&info) != 0)
        return core::stringc();
    core::stringc text(info.sysname);
    text += " ";
    text += info.release;
    text += " ";
    text += info.version;
    text += " ";
    text += info.machine;
    return text;
}

} // namespace irr
