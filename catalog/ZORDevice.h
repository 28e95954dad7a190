// What the catalog reads of the device (machine, firmware, identifier, country): the running host's facts, or those
// a test installed.
#pragma once

#include "platform/SDeviceFacts.h"

class ZORDevice
{
public:
    static platform::SDeviceFacts facts();
    //! Replaces the facts read while no host runs (tests).
    static void setFacts(const platform::SDeviceFacts& facts);
};
