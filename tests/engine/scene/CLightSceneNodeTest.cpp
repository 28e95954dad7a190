// The light node: its record follows the node's world transformation by light type, it joins the light pass and
// hands the record to the driver, draws its debug shape, copies itself and keeps its attributes.
#include "engine/scene/CLightSceneNode.h"

#include <gtest/gtest.h>

#include "engine/io/CAttributes.h"
#include "engine/scene/CEmptySceneNode.h"
#include "engine/scene/CSceneManager.h"
#include "tests/engine/scene/SceneManagerTestDoubles.h"

#include <algorithm>
#include <cmath>

namespace
{

using namespace irr;
using namespace irr::scene;
using irr::core::vector3df;
using irr::test::CRecordingDriver;

void expectColor(const video::SColorf& actual, f32 r, f32 g, f32 b, f32 a, const char* what)
{
    EXPECT_FLOAT_EQ(actual.r, r) << what;
    EXPECT_FLOAT_EQ(actual.g, g) << what;
    EXPECT_FLOAT_EQ(actual.b, b) << what;
    EXPECT_FLOAT_EQ(actual.a, a) << what;
}

CLightSceneNode* newLight(const vector3df& position = vector3df(1.0f, 2.0f, 3.0f), f32 radius = 100.0f)
{
    return new (EMH_DEFAULT) CLightSceneNode(4, position, video::SColorf(0.5f, 0.25f, 1.0f, 1.0f), radius);
}

TEST(LightSceneNodeTest, NewLightIsAPointLightWhoseBoxComesFromItsRadius)
{
    CLightSceneNode* light = newLight();
    EXPECT_EQ(light->getType(), ESNT_LIGHT);
    EXPECT_EQ(static_cast<u32>(light->getType()), 0x7468676Cu);
    EXPECT_EQ(light->getID(), 4);
    EXPECT_EQ(light->getParent(), nullptr);
    EXPECT_EQ(light->getBoundingBox(), core::aabbox3df(-5000.0f, -5000.0f, -5000.0f, 5000.0f, 5000.0f, 5000.0f));
    EXPECT_EQ(light->getAutomaticCulling(), EAC_BOX);

    const video::SLight& data = light->getLightData();
    expectColor(data.AmbientColor, 0.0f, 0.0f, 0.0f, 1.0f, "ambient");
    expectColor(data.DiffuseColor, 0.5f, 0.25f, 1.0f, 1.0f, "diffuse");
    expectColor(data.SpecularColor, 0.65f, 0.475f, 1.0f, 1.0f, "specular: blended towards white");
    EXPECT_EQ(data.Attenuation, vector3df(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(data.Radius, 100.0f);
    EXPECT_EQ(data.OuterCone, 45.0f);
    EXPECT_EQ(data.InnerCone, 0.0f);
    EXPECT_EQ(data.Falloff, 2.0f);
    EXPECT_EQ(data.Transform, light->getAbsoluteTransformation());
    EXPECT_EQ(data.Position, vector3df(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(data.Direction, vector3df(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(data.Type, video::ELT_POINT);
    EXPECT_TRUE(data.CastShadows);
    light->drop();
}

class LightInSceneTest : public irr::test::CSceneManagerFixture
{
protected:
    CLightSceneNode* addLight(const vector3df& position, f32 radius = 100.0f)
    {
        CLightSceneNode* light = newLight(position, radius);
        smgr->getRootSceneNode()->addChild(light);
        light->drop();
        return light;
    }

    void frame()
    {
        smgr->update(0.0f, false);
        smgr->drawAll();
    }

};

TEST_F(LightInSceneTest, TheLightPassHandsTheMovedLightToTheDriverEveryFrame)
{
    CLightSceneNode* light = addLight(vector3df(1.0f, 2.0f, 3.0f));
    light->setPosition(vector3df(7.0f, 8.0f, 9.0f));
    frame();
    ASSERT_EQ(driver->getDynamicLightCount(), 1u);
    const video::SLight* handed = driver->getDynamicLight(0);
    EXPECT_EQ(handed->Position, vector3df(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(handed->Transform, light->getAbsoluteTransformation());
    EXPECT_EQ(handed->Radius, 100.0f);

    frame();
    EXPECT_EQ(driver->getDynamicLightCount(), 1u) << "the driver's lights are renewed, not added to";
}

TEST_F(LightInSceneTest, DirectionalLightIsNeverCulledHasNoBoxAndTurnsWithoutMoving)
{
    CLightSceneNode* light = addLight(vector3df(1.0f, 2.0f, 3.0f));
    video::SLight data = light->getLightData();
    data.Type = video::ELT_DIRECTIONAL;
    light->setLightData(data);
    frame();
    EXPECT_EQ(light->getBoundingBox(), core::aabbox3df(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(light->getAutomaticCulling(), EAC_OFF);

    light->setRotation(core::quaternion(vector3df(0.0f, core::PI / 2.0f, 0.0f)));
    light->setPosition(vector3df(50.0f, 0.0f, 0.0f));
    frame();
    vector3df turned(0.0f, 0.0f, 1.0f);
    light->getAbsoluteTransformation().rotateVect(turned);
    const vector3df direction = light->getLightData().Direction;
    EXPECT_NEAR(direction.X, turned.X, 0.00001f);
    EXPECT_NEAR(direction.Y, turned.Y, 0.00001f);
    EXPECT_NEAR(direction.Z, turned.Z, 0.00001f);
    EXPECT_NEAR(std::fabs(direction.X), 1.0f, 0.00001f);
    EXPECT_EQ(light->getLightData().Position, vector3df(1.0f, 2.0f, 3.0f)) << "a directional light has no place";
    EXPECT_EQ(light->getLightData().Transform, light->getAbsoluteTransformation());
}

TEST_F(LightInSceneTest, ANewTypeTakesEffectAtTheNextRegistration)
{
    CLightSceneNode* light = addLight(vector3df(), 10.0f);
    video::SLight data = light->getLightData();
    data.Type = video::ELT_SPOT;
    data.Radius = 4.0f;
    light->setLightData(data);
    EXPECT_EQ(light->getBoundingBox().MaxEdge.X, 50.0f) << "still the box of radius 10";
    light->setAutomaticCulling(EAC_OFF);
    light->OnRegisterSceneNode();
    EXPECT_EQ(light->getBoundingBox(), core::aabbox3df(-8.0f, -8.0f, -8.0f, 8.0f, 8.0f, 8.0f));
    EXPECT_EQ(light->getAutomaticCulling(), EAC_BOX);

    data.Type = video::ELT_AMBIENT;
    light->setLightData(data);
    light->setPosition(vector3df(3.0f, 0.0f, 0.0f));
    frame();
    EXPECT_EQ(light->getLightData().Transform, light->getAbsoluteTransformation()) << "only the matrix follows";
    EXPECT_EQ(light->getLightData().Position, vector3df(0.0f, 0.0f, 0.0f));
}

TEST_F(LightInSceneTest, AnInvisibleLightFollowsItsNodeButIsNotHandedOver)
{
    CLightSceneNode* light = addLight(vector3df());
    light->setPosition(vector3df(0.0f, 6.0f, 0.0f));
    light->updateAbsolutePosition(false);
    light->setVisible(false);
    smgr->drawAll();
    EXPECT_EQ(light->getLightData().Position, vector3df(0.0f, 6.0f, 0.0f));
    EXPECT_EQ(driver->getDynamicLightCount(), 0u);
}

TEST_F(LightInSceneTest, DebugShapesShowTheDiffuseColourByLightType)
{
    struct SCase
    {
        video::E_LIGHT_TYPE type;
        size_t boxes;
        size_t lines;
    };
    const SCase cases[] = {
        {video::ELT_POINT, 1, 0}, {video::ELT_SPOT, 1, 0}, {video::ELT_DIRECTIONAL, 0, 1}, {video::ELT_AMBIENT, 0, 0}};
    for (const SCase& c : cases)
    {
        CLightSceneNode* light = addLight(vector3df(2.0f, 0.0f, 0.0f), 10.0f);
        video::SLight data = light->getLightData();
        data.Type = c.type;
        data.DiffuseColor = video::SColorf(0.5f, 0.25f, 1.5f, 1.0f); // a channel above 1 is held at 255
        light->setLightData(data);
        light->setDebugDataVisible(1);
        driver->calls.clear();
        driver->boxes.clear();
        driver->lines.clear();
        driver->transforms.clear();
        frame();

        EXPECT_EQ(driver->boxes.size(), c.boxes) << c.type;
        EXPECT_EQ(driver->lines.size(), c.lines) << c.type;
        EXPECT_EQ(driver->getDynamicLightCount(), 1u) << c.type;
        ASSERT_EQ(driver->transforms.size(), 1u) << c.type;
        EXPECT_EQ(driver->transforms[0].State, video::ETS_WORLD);
        EXPECT_EQ(driver->transforms[0].Matrix, light->getAbsoluteTransformation());
        EXPECT_EQ(driver->lastMaterial.Flags, 901u);
        if (c.boxes)
        {
            EXPECT_EQ(driver->boxes[0], light->getBoundingBox());
            EXPECT_EQ(driver->lastColor, video::SColor(255, 127, 63, 255));
        }
        if (c.lines)
        {
            EXPECT_EQ(driver->lines[0].first, vector3df(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(driver->lines[0].second, vector3df(0.0f, 0.0f, 10.0f)) << "direction times radius";
        }
        // The shape is drawn before the light goes to the driver.
        const auto& calls = driver->calls;
        const auto handed = std::find(calls.begin(), calls.end(), "addDynamicLight");
        ASSERT_NE(handed, calls.end()) << c.type;
        EXPECT_LT(std::find(calls.begin(), calls.end(), "setMaterial"), handed) << c.type;
        if (c.boxes || c.lines)
        {
            const char* shape = c.boxes ? "draw3DBox" : "draw3DLine";
            EXPECT_LT(std::find(calls.begin(), calls.end(), shape), handed) << c.type;
        }
        light->remove();
    }
}

TEST_F(LightInSceneTest, OnlyTheBoxBitOfTheDebugDataDrawsTheShape)
{
    CLightSceneNode* light = addLight(vector3df(2.0f, 0.0f, 0.0f), 10.0f);
    light->setDebugDataVisible(~1);
    driver->calls.clear();
    frame();
    EXPECT_TRUE(driver->boxes.empty());
    EXPECT_TRUE(driver->lines.empty());
    EXPECT_EQ(std::find(driver->calls.begin(), driver->calls.end(), "setMaterial"), driver->calls.end());
    EXPECT_EQ(driver->getDynamicLightCount(), 1u);
}

TEST_F(LightInSceneTest, CopiesKeepTheLightAndFollowTheOwnershipRule)
{
    CEmptySceneNode* group = new (EMH_DEFAULT) CEmptySceneNode(1);
    smgr->getRootSceneNode()->addChild(group);
    group->drop();
    CLightSceneNode* light = addLight(vector3df(1.0f, 2.0f, 3.0f));
    video::SLight data = light->getLightData();
    data.Type = video::ELT_SPOT;
    data.OuterCone = 30.0f;
    light->setLightData(data);
    light->setName("lamp");

    // Without any parent the caller receives the copy with its reference.
    CLightSceneNode* loose = newLight();
    loose->setLightData(data);
    ISceneNode* detached = loose->clone(nullptr, nullptr);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->getParent(), nullptr);
    EXPECT_EQ(detached->getReferenceCount(), 1);
    EXPECT_EQ(static_cast<CLightSceneNode*>(detached)->getLightData().OuterCone, 30.0f);
    detached->drop();
    loose->drop();

    // With a parent the parent holds it; the source's parent is the default.
    ISceneNode* inGroup = light->clone(group, nullptr);
    EXPECT_EQ(inGroup->getParent(), group);
    EXPECT_EQ(inGroup->getReferenceCount(), 1);
    EXPECT_EQ(inGroup->getSceneManager(), smgr);
    ISceneNode* sibling = light->clone(nullptr, nullptr);
    EXPECT_EQ(sibling->getParent(), smgr->getRootSceneNode());
    const CLightSceneNode* copy = static_cast<CLightSceneNode*>(sibling);
    EXPECT_STREQ(copy->getName(), "lamp");
    EXPECT_EQ(copy->getID(), 4);
    EXPECT_EQ(copy->getLightData().Type, video::ELT_SPOT);
    EXPECT_EQ(copy->getLightData().OuterCone, 30.0f);
    EXPECT_EQ(copy->getBoundingBox(), light->getBoundingBox());

    // A light below a copied group is copied with it.
    ISceneNode* groupCopy = group->clone();
    ASSERT_EQ(groupCopy->getChildren().size(), 1u);
    EXPECT_EQ((*groupCopy->getChildren().begin())->getType(), ESNT_LIGHT);
    groupCopy->drop();
}

TEST(LightSceneNodeTest, AttributesRoundTripAndOptionalValuesStayWhenAbsent)
{
    CLightSceneNode* source = newLight();
    video::SLight data = source->getLightData();
    data.Type = video::ELT_SPOT;
    data.Attenuation = vector3df(1.0f, 0.5f, 0.25f);
    data.OuterCone = 20.0f;
    data.InnerCone = 10.0f;
    data.Falloff = 3.0f;
    data.CastShadows = false;
    source->setLightData(data);
    io::CAttributes* attributes = new (EMH_DEFAULT) io::CAttributes();
    source->serializeAttributes(attributes);
    EXPECT_STREQ(attributes->getAttributeAsEnumeration("LightType"), "Spot");
    EXPECT_EQ(attributes->getAttributeAsFloat("Radius"), 100.0f);
    EXPECT_EQ(attributes->getAttributeAsVector3d("Position"), vector3df(1.0f, 2.0f, 3.0f));

    CLightSceneNode* target = new (EMH_DEFAULT) CLightSceneNode(9, vector3df(), video::SColorf(), 5.0f);
    target->deserializeAttributes(attributes);
    const video::SLight& read = target->getLightData();
    EXPECT_EQ(read.Type, video::ELT_SPOT);
    EXPECT_EQ(read.Attenuation, vector3df(1.0f, 0.5f, 0.25f));
    EXPECT_EQ(read.OuterCone, 20.0f);
    EXPECT_EQ(read.InnerCone, 10.0f);
    EXPECT_EQ(read.Falloff, 3.0f);
    EXPECT_FALSE(read.CastShadows);
    EXPECT_EQ(read.Radius, 100.0f);
    expectColor(read.SpecularColor, 0.65f, 0.475f, 1.0f, 1.0f, "specular");
    EXPECT_EQ(target->getID(), 4);
    EXPECT_EQ(target->getAbsolutePosition(), vector3df(1.0f, 2.0f, 3.0f));

    // Without the optional keys the values already there stay; an unknown type name changes nothing.
    io::CAttributes* partial = new (EMH_DEFAULT) io::CAttributes();
    partial->addColorf("DiffuseColor", video::SColorf(0.1f, 0.2f, 0.3f, 1.0f));
    partial->addFloat("Radius", 7.0f);
    partial->addBool("CastShadows", true);
    partial->addString("LightType", "Sunlight");
    partial->addBool("Visible", true);
    partial->addVector3d("Scale", vector3df(1.0f, 1.0f, 1.0f));
    target->deserializeAttributes(partial);
    EXPECT_EQ(target->getLightData().Attenuation, vector3df(1.0f, 0.5f, 0.25f));
    EXPECT_EQ(target->getLightData().OuterCone, 20.0f);
    EXPECT_EQ(target->getLightData().Radius, 7.0f);
    EXPECT_EQ(target->getLightData().Type, video::ELT_SPOT);
    expectColor(target->getLightData().DiffuseColor, 0.1f, 0.2f, 0.3f, 1.0f, "diffuse");

    partial->drop();
    attributes->drop();
    target->drop();
    source->drop();
}

} // namespace
