// Scene files with animations written by the content builder, loaded through the cache, and their tracks.
#pragma once

#include "engine/collada/CAnimationTrack.h"
#include "engine/collada/CColladaDatabase.h"
#include "engine/collada/CColladaFactory.h"
#include "engine/collada/CResFile.h"
#include "tests/engine/collada/SceneFileFixture.h"
#include "tools/content/CBdaeAnimationWriter.h"

namespace irr
{
namespace test
{

class AnimationFixture : public SceneFileFixture
{
protected:
    void TearDown() override
    {
        for (collada::CAnimationTrack* t : tracks)
            t->drop();
        database = collada::CColladaDatabase();
        kept.clear();
        SceneFileFixture::TearDown();
    }

    //! Writes writer (with animation) as name and holds the loaded file in database.
    void load(content::CBdaeWriter& writer, const content::CBdaeAnimationWriter& animation,
              const std::string& name = "anim.bdae")
    {
        animation.writeInto(writer);
        const std::string path = writeScene(writer, name);
        collada::CResFile* file = cache->load(path.c_str());
        ASSERT_NE(file, nullptr);
        database = collada::CColladaDatabase(file, &collada::CColladaDatabase::DefaultFactory);
        // Tracks read their file's block: every file stays while the test runs.
        kept.push_back(database);
    }

    //! A track of one animation with the given channels; null when it is not built.
    collada::CAnimationTrack* track(const content::CBdaeAnimationWriter::SAnimation& record)
    {
        content::CBdaeWriter writer;
        content::CBdaeAnimationWriter animation;
        animation.Animations.push_back(record);
        load(writer, animation, "track" + std::to_string(serial++) + ".bdae");
        collada::CAnimationTrack* t = database.constructAnimation(database.getAnimation(0));
        if (t)
            tracks.push_back(t);
        return t;
    }

    static content::CBdaeAnimationWriter::SAnimation one(content::CBdaeAnimationWriter::SChannel channel)
    {
        return {{std::move(channel)}, {}, {}};
    }

    collada::CColladaDatabase database;
    std::vector<collada::CColladaDatabase> kept;
    std::vector<collada::CAnimationTrack*> tracks;
    int serial = 0;
};

} // namespace test
} // namespace irr
