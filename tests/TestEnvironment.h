// What the running test program was built with.
#pragma once

namespace testsupport
{

//! Whether the program runs with a sanitizer's runtime (the instrumented builds). Asked of the program, not of the
//! test file's own flags: the test files are compiled alike in every build, the code under test is not.
bool instrumentedProgram();

} // namespace testsupport
