// The preview stages' camera files as the front end reads them: a scene-file camera under "Camera01" with one clip
// that takes it round the stage and back, looking at the stage's middle, far enough from everything for the
// front end's near plane.
#include "engine/IrrlichtDevice.h"
#include "engine/io/IFileSystem.h"
#include "engine/io/IReadFile.h"
#include "engine/irrlicht.h"
#include "engine/scene/ICameraSceneNode.h"
#include "engine/scene/ISceneManager.h"
#include "engine/scene/ISceneNodeAnimator.h"
#include "engine/scene/ITimelineController.h"
#include "tools/content/CDemoPreviewStages.h"
#include "tools/content/CZipWriter.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CGameSelectPreviewFiles, EveryPreviewCameraCirclesItsStageOnALoopingClip)
{
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    content::CZipWriter zip(true);
    std::string error;
    ASSERT_TRUE(content::CDemoPreviewStages::addTo(zip, &error)) << error;
    const std::vector<uint8_t> archive = zip.build();
    irr::io::IFileSystem* files = device->getFileSystem();
    irr::io::IReadFile* file =
        files->createMemoryReadFile(archive.data(), static_cast<irr::s32>(archive.size()), "data.bar", false);
    ASSERT_TRUE(files->addZipFileArchive(file, true, false));
    file->drop();
    irr::scene::ISceneManager* scene = device->getSceneManager();
    for (int stage = 1; stage <= content::CDemoPreviewStages::COUNT; ++stage)
    {
        SCOPED_TRACE(stage);
        const std::string path = "Stage/PreviewStage" + std::to_string(stage) + "/camera.bdae";
        irr::scene::ISceneNode* cameras = scene->loadColladaScene(path.c_str());
        ASSERT_NE(cameras, nullptr);
        scene->getRootSceneNode()->addChild(cameras);
        auto* camera = static_cast<irr::scene::ICameraSceneNode*>(
            scene->getSceneNodeFromType(irr::scene::ESNT_COLLADA_CAMERA, cameras));
        ASSERT_NE(camera, nullptr);
        // The camera of the node "Camera01", which the clip moves.
        ASSERT_NE(camera->getParent(), nullptr);
        EXPECT_EQ(scene->getSceneNodeFromName("Camera01", cameras), camera->getParent());
        ASSERT_FALSE(cameras->getAnimators().empty());
        irr::scene::ITimelineController* timeline = (*cameras->getAnimators().begin())->getTimelineCtrl();
        ASSERT_NE(timeline, nullptr);
        ASSERT_GE(timeline->getClipCount(), 1);
        timeline->setClip(0);
        timeline->setLoop(true);
        camera->setNearValue(1000.0f);
        scene->setActiveCamera(camera);

        // A minute of the front end's 60 ms steps: the camera keeps its distance from the middle, goes round,
        // looks at the middle, and is where it began at the end of the clip.
        scene->update(0.0f, false);
        const irr::core::vector3df start = camera->getAbsolutePosition();
        const float radius = std::hypot(start.X, start.Z);
        EXPECT_GT(radius, 2400.0f);
        float turned = 0.0f, previous = std::atan2(start.Z, start.X);
        const int steps = content::CDemoPreviewStages::CAMERA_CLIP_MS / 60;
        for (int i = 1; i <= steps; ++i)
        {
            scene->update(60.0f, false);
            scene->drawAll(); // the camera turns to its target as it is registered for drawing
            const irr::core::vector3df p = camera->getAbsolutePosition();
            EXPECT_NEAR(std::hypot(p.X, p.Z), radius, 0.02f * radius) << i;
            EXPECT_GT(p.Y, 1000.0f + 800.0f) << "over the cliff tops by more than the near plane";
            float angle = std::atan2(p.Z, p.X), step = angle - previous;
            if (step > 3.14159265f)
                step -= 2.0f * 3.14159265f;
            if (step < -3.14159265f)
                step += 2.0f * 3.14159265f;
            turned += step;
            previous = angle;
            if (i == steps / 4)
            {
                const irr::core::vector3df target = camera->getTarget();
                EXPECT_NEAR(target.X, 0.0f, 1.0f);
                EXPECT_NEAR(target.Z, 0.0f, 1.0f);
            }
        }
        EXPECT_NEAR(std::fabs(turned), 2.0f * 3.14159265f, 0.05f);
        const irr::core::vector3df end = camera->getAbsolutePosition();
        EXPECT_NEAR(end.X, start.X, 5.0f);
        EXPECT_NEAR(end.Z, start.Z, 5.0f);
        scene->setActiveCamera(nullptr);
        cameras->remove();
        cameras->drop();
    }
    device->drop();
}
