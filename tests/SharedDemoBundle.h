// The demo bundle the tests read: written once a build folder by the build ("demo-bundle" in the build folder, named
// to the tests by GARVO_BINARY_DIR), instead of once a test. Tests only read it; a test that changes or damages
// archives makes a bundle of its own with makeDemoBundle.
#pragma once

#include "tools/content/CDemoBundle.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport
{

//! The shared demo bundle's folder. Outside CTest (no GARVO_BINARY_DIR, or a build folder without the bundle) the
//! bundle is written once into a temporary folder of this process, removed at exit.
const std::filesystem::path& sharedDemoBundle();

//! A bundle of one's own in dir (created): every file of the shared bundle linked, except those named in ownCopies,
//! which are copied so that the test may change or damage them. False with a reason in error on failure.
bool makeDemoBundle(const std::filesystem::path& dir, const std::vector<std::string>& ownCopies = {},
                    std::string* error = nullptr);

//! The files of one archive of the shared bundle, read back from the archive as written (without its "bundle.txt"),
//! for tests that look into the bundle's content without making it again. Empty when the archive cannot be read.
std::vector<content::CDemoBundle::SEntry> demoBundleEntries(const std::string& archive);

//! A story movie "garvo4.m4v" of content::CDemoMovies::kLongStorySeconds, long enough for every subtitle line; not
//! part of the bundle. Written once a process into a temporary folder (removed at exit); empty when it cannot be.
const std::filesystem::path& longStoryMovie();

} // namespace testsupport
