// The material renderer table: the 27 built-in types of the null driver, numbers from 27 on for renderers added
// later, names, references, and the material attributes that name a type by its renderer.
#include "engine/io/IAttributes.h"
#include "engine/video/CNullDriver.h"
#include "engine/video/CNullMaterialRenderer.h"
#include "engine/video/EMaterialTypes.h"
#include "engine/video/IMaterialRenderer.h"
#include "engine/video/S3DVertexComponentArrays.h"
#include "engine/video/SMaterial.h"

#include "tests/engine/video/VideoTestDoubles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace irr;
using namespace irr::video;

// Overrides only the attribute mask. The built-in renderers of the null driver report 0, so
// EVA_POSITION shows that a lookup returned this object.
class CConstColorRenderer : public IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return EVA_POSITION; }
};

// Gives each test a new null driver, so renderers added by one test do not shift the numbers seen
// by another. The fixture owns the driver's reference and drops it at the end.
class MaterialRendererTable : public ::testing::Test
{
protected:
    ~MaterialRendererTable() override { m_driver->drop(); }

    IVideoDriver* m_driver = createNullDriver(nullptr, core::dimension2di(768, 1024));
};

TEST_F(MaterialRendererTable, NullDriverHasTheBuiltInTypesUnderTheirNames)
{
    // Checked first with an assertion because the loop below relies on it: valid numbers run from
    // 0 to 26, and 27 is the first one past the end.
    ASSERT_EQ(m_driver->getMaterialRendererCount(), 27u);
    EXPECT_STREQ(m_driver->getMaterialRendererName(EMT_SOLID), "solid");
    EXPECT_STREQ(m_driver->getMaterialRendererName(EMT_TRANSPARENT_ADD_COLOR), "trans_add");
    EXPECT_STREQ(m_driver->getMaterialRendererName(EMT_TRANSPARENT_ALPHA_CHANNEL_REF), "trans_alphach_ref");
    EXPECT_STREQ(m_driver->getMaterialRendererName(EMT_2D_ALPHA), "2d_alpha");
    for (u32 i = 0; i < 27; ++i)
    {
        EXPECT_STREQ(m_driver->getMaterialRendererName(i), sBuiltInMaterialTypeNames[i]) << i;
        IMaterialRenderer* renderer = m_driver->getMaterialRenderer(i);
        ASSERT_NE(renderer, nullptr) << i;
        // Do-nothing renderers: nothing transparent, no streams, always drawable.
        EXPECT_FALSE(renderer->isTransparent()) << i;
        EXPECT_EQ(renderer->getVertexAttributeMask(), 0u) << i;
        EXPECT_EQ(renderer->getRenderCapability(), 0) << i;
        EXPECT_TRUE(renderer->onRender(nullptr, EVT_STANDARD)) << i;
        // Only the table holds them.
        EXPECT_EQ(renderer->getReferenceCount(), 1) << i;
    }
    // The types have separate renderer objects, which fits the reference count of 1 found for each
    // of them above.
    EXPECT_NE(m_driver->getMaterialRenderer(0), m_driver->getMaterialRenderer(1));
    // A number past the end gives null for both the renderer and its name. A renderer that exists
    // without a name gives an empty string instead.
    EXPECT_EQ(m_driver->getMaterialRenderer(27), nullptr);
    EXPECT_EQ(m_driver->getMaterialRendererName(27), nullptr);
}

TEST_F(MaterialRendererTable, LaterRenderersTakeTheNextNumbers)
{
    CConstColorRenderer* constColor = new (EMH_DEFAULT) CConstColorRenderer();
    EXPECT_EQ(m_driver->addMaterialRenderer(constColor, "MC_EMT_CONST_COLOR"), 27);
    // One reference belongs to the test since the creation, the other to the table. Adding the
    // same object again below takes a further one, making 3.
    EXPECT_EQ(constColor->getReferenceCount(), 2);
    EXPECT_STREQ(m_driver->getMaterialRendererName(27), "MC_EMT_CONST_COLOR");
    EXPECT_EQ(m_driver->getMaterialRenderer(27), constColor);

    // Without a name beyond the built-in types the name is empty; one object may serve several types.
    EXPECT_EQ(m_driver->addMaterialRenderer(constColor), 28);
    EXPECT_STREQ(m_driver->getMaterialRendererName(28), "");
    EXPECT_EQ(constColor->getReferenceCount(), 3);
    EXPECT_EQ(m_driver->getMaterialRendererCount(), 29u);

    // A null renderer is refused with -1 and uses up no number, so the count stays at 29 even
    // though a name was passed.
    EXPECT_EQ(m_driver->addMaterialRenderer(nullptr, "nothing"), -1);
    EXPECT_EQ(m_driver->getMaterialRendererCount(), 29u);

    // Takes the count from 3 to 2. Both remaining references belong to the table, which keeps the
    // renderer usable under number 27.
    constColor->drop();
    EXPECT_EQ(m_driver->getMaterialRenderer(27)->getVertexAttributeMask(), EVA_POSITION);
}

// The renderer added here gets number 27, which puts 26 and 27 on either side of the border
// between fixed and changeable names.
TEST_F(MaterialRendererTable, OnlyAddedTypesCanBeRenamed)
{
    CConstColorRenderer* renderer = new (EMH_DEFAULT) CConstColorRenderer();
    m_driver->addMaterialRenderer(renderer);
    renderer->drop();

    m_driver->setMaterialRendererName(26, "renamed");
    EXPECT_STREQ(m_driver->getMaterialRendererName(26), "2d_alpha");
    m_driver->setMaterialRendererName(0, "renamed");
    EXPECT_STREQ(m_driver->getMaterialRendererName(0), "solid");
    // A negative number has to be ignored; the checks that follow show the table still works.
    m_driver->setMaterialRendererName(-1, "renamed");

    m_driver->setMaterialRendererName(27, "renamed");
    EXPECT_STREQ(m_driver->getMaterialRendererName(27), "renamed");
    // A null name clears the old one, and the getter then returns an empty string, not null.
    m_driver->setMaterialRendererName(27, nullptr);
    EXPECT_STREQ(m_driver->getMaterialRendererName(27), "");

    // Naming the number just past the end must not create an entry, so the count stays at 28 and
    // the name stays null.
    m_driver->setMaterialRendererName(28, "beyond");
    EXPECT_EQ(m_driver->getMaterialRendererCount(), 28u);
    EXPECT_EQ(m_driver->getMaterialRendererName(28), nullptr);
}

TEST(MaterialRendererNames, UnnamedRenderersTakeTheBuiltInNameOfTheirNumber)
{
    // A driver whose table starts empty, as a concrete driver fills it.
    videotest::CTestDriver driver;
    ASSERT_EQ(driver.getMaterialRendererCount(), 0u);
    CNullMaterialRenderer* shared = new (EMH_DEFAULT) CNullMaterialRenderer();
    // One object fills all 27 places, and each place holds its own reference: 1 from the creation
    // plus 27 makes 28. The names therefore depend on the number alone, not on the object.
    for (u32 i = 0; i < 27; ++i)
        EXPECT_EQ(driver.addMaterialRenderer(shared), static_cast<s32>(i));
    EXPECT_EQ(shared->getReferenceCount(), 28);
    EXPECT_STREQ(driver.getMaterialRendererName(3), "lightmap");
    EXPECT_STREQ(driver.getMaterialRendererName(9), "lightmap_light_m4");
    EXPECT_STREQ(driver.getMaterialRendererName(23), "parallaxmap_trans_vertexalpha");

    CConstColorRenderer* own = new (EMH_DEFAULT) CConstColorRenderer();
    // The call takes over the caller's reference, so the count ends at 1, held by the table. The
    // pointer stays valid only as long as the table keeps it.
    EXPECT_EQ(driver.addAndDropMaterialRenderer(own), 27);
    EXPECT_EQ(own->getReferenceCount(), 1);
    EXPECT_STREQ(driver.getMaterialRendererName(27), "");
    EXPECT_EQ(driver.addAndDropMaterialRenderer(nullptr), -1);

    // The extra reference keeps the object alive through the clearing of the table, so its count
    // can still be read afterwards. It goes from 2 back to 1, while shared goes from 28 to 1.
    own->grab();
    driver.deleteMaterialRenders();
    EXPECT_EQ(driver.getMaterialRendererCount(), 0u);
    EXPECT_EQ(shared->getReferenceCount(), 1);
    EXPECT_EQ(own->getReferenceCount(), 1);
    shared->drop();
    own->drop();
}

// The test keeps its own reference past the driver's end, so the fall from 2 to 1 can be seen on a
// living object.
TEST(MaterialRendererNames, DriverReleasesItsRenderers)
{
    IVideoDriver* driver = createNullDriver(nullptr, core::dimension2di(32, 32));
    CConstColorRenderer* renderer = new (EMH_DEFAULT) CConstColorRenderer();
    driver->addMaterialRenderer(renderer, "mine");
    EXPECT_EQ(renderer->getReferenceCount(), 2);
    driver->drop();
    EXPECT_EQ(renderer->getReferenceCount(), 1);
    renderer->drop();
}

// Writes a material to attributes and reads it back into another one. The type travels as the
// renderer's name, not as a number, so reading it needs a driver whose table knows that name.
TEST_F(MaterialRendererTable, AttributesNameTheTypeByItsRenderer)
{
    SMaterial material;
    material.setMaterialType(EMT_TRANSPARENT_ADD_COLOR);
    material.setDiffuseColor(SColor(0x80402010u));
    // 12.5 and 0.25 are exact in binary floating point, so the checks below can compare without a
    // tolerance.
    material.setShininess(12.5f);
    material.setMaterialTypeParam2(0.25f);
    material.setFlag(EMF_LIGHTING, false);
    material.setFlag(EMF_WIREFRAME, true);
    material.setZBufferFunc(ECFN_GREATER);

    io::IAttributes* attributes = m_driver->createAttributesFromMaterial(material);
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(std::string(attributes->getAttributeAsString("Type").c_str()), "trans_add");
    EXPECT_EQ(attributes->getAttributeAsInt("ZBufferFunc"), ECFN_GREATER);
    // The texture entry is present even though the material was given no texture.
    EXPECT_TRUE(attributes->existsAttribute("Texture4"));

    SMaterial copy;
    // Starts from a different type, so the check below can pass only if the type was really read
    // from the attributes.
    copy.setMaterialType(EMT_LIGHTMAP);
    m_driver->fillMaterialStructureFromAttributes(copy, attributes);
    EXPECT_EQ(copy.MaterialType, EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(copy.DiffuseColor, SColor(0x80402010u));
    EXPECT_EQ(copy.Shininess, 12.5f);
    EXPECT_EQ(copy.MaterialTypeParam2, 0.25f);
    EXPECT_FALSE(copy.getFlag(EMF_LIGHTING));
    EXPECT_TRUE(copy.getFlag(EMF_WIREFRAME));
    EXPECT_EQ(copy.getZBufferFunc(), ECFN_GREATER);
    // Compares the materials as a whole, beyond the fields checked one by one above.
    EXPECT_TRUE(copy == material);

    // A type text that names no renderer leaves type 0.
    attributes->setAttribute("Type", "no_such_renderer");
    // The copy still holds the additive type from the first read, so finding EMT_SOLID shows that
    // an unknown name resets the type and does not keep the old one.
    m_driver->fillMaterialStructureFromAttributes(copy, attributes);
    EXPECT_EQ(copy.MaterialType, EMT_SOLID);
    attributes->drop();
}

// The name lookup must also cover renderers added after the built-in ones. Only the "Type" entry
// of a default material is replaced, and reading it back must give 27, the number the renderer
// received when it was added.
TEST_F(MaterialRendererTable, AddedRendererNamesAreFoundByTheAttributes)
{
    CConstColorRenderer* renderer = new (EMH_DEFAULT) CConstColorRenderer();
    m_driver->addMaterialRenderer(renderer, "MC_EMT_CONST_COLOR");
    renderer->drop();

    SMaterial material;
    io::IAttributes* attributes = m_driver->createAttributesFromMaterial(material);
    attributes->setAttribute("Type", "MC_EMT_CONST_COLOR");
    m_driver->fillMaterialStructureFromAttributes(material, attributes);
    EXPECT_EQ(material.MaterialType, static_cast<E_MATERIAL_TYPE>(27));
    attributes->drop();
}

} // namespace
