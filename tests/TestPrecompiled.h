// Headers nearly every test file includes, precompiled once a test program: GoogleTest and GoogleMock cost most of a
// test file's compile time. Engine and game headers stay out, so that changing one rebuilds only the tests that use it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
