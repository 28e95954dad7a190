// Host-name look-up for the catalog's network code. Names under ".invalid" never reach DNS: they are "not found" at
// once, unless the test-only variable GARVO4_TEST_SERVER names a loopback address (127.0.0.0/8), which every such name
// then resolves to. The variable is read at each look-up; other values are ignored with a log line.
#pragma once

#include <string>

namespace platform
{

//! True when host ends in ".invalid" (case-insensitive).
bool IsReservedTestHost(const std::string& host);

//! The loopback address GARVO4_TEST_SERVER names, or "" when it is unset or not in 127.0.0.0/8.
std::string TestServerAddress();

//! Resolves host to a numeric IPv4 address text ("a.b.c.d"); false when it cannot be resolved.
bool LookupHost(const std::string& host, std::string& address);

} // namespace platform
