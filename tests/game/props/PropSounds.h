// A sound manager for the props' tests: sound on over the dummy audio driver with the bundle's sounds mounted, the
// process-wide one while it lives, so that loops kept by reference and channels played can be counted.
#pragma once

#include "tests/SharedDemoBundle.h"

#include "game/audio/CVazManager.h"
#include "game/system/CIrrDevice.h"

#include "engine/io/IFileSystem.h"

#include <cstdlib>
#include <memory>

namespace prop_test
{

struct SPropSounds
{
    SPropSounds()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        CIrrDevice::GetFileSystem()->addZipFileArchive((testsupport::sharedDemoBundle() / "sound.bar").string().c_str(),
                                                       true, false);
        Vaz = std::make_unique<CVazManager>();
        Vaz->SetSoundSwitch(true);
        Vaz->Init();
    }
    std::unique_ptr<CVazManager> Vaz;
};

} // namespace prop_test
