// The content-built cart drawn for real on Mesa, seen from straight above: its three riders sit on their seats and
// its planar shadow falls beside it in the flat colour 0x202020, along the light (0.4, -1, 0.3); the cart with its
// companion and each rider are textured pictures, not blocks of one colour.
#include "tests/game/actors/GameSceneGLFixture.h"

#include "tests/game/hero/CartAlone.h"

#include "game/actors/CFakeShadowSceneNode.h"

#include "engine/scene/ISceneNode.h"
#include "engine/video/ITexture.h"

#include "tools/content/CDemoCart.h"

#include <GLES/gl.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

using irr::core::vector3df;

namespace
{
class CHeroCartGLTest : public GameSceneGLFixture
{
protected:
    void SetUp() override
    {
        GameSceneGLFixture::SetUp();
        MountFiles(content::CDemoCart::getFiles());
        m_pScene = std::make_unique<SCartAlone>(smgr);
        m_pCart = m_pScene->Cart;
    }
    void TearDown() override
    {
        m_pScene.reset();
        GameSceneGLFixture::TearDown();
    }

    //! The picture's pixels (0xRRGGBB, rows from the bottom).
    static std::vector<unsigned> Picture()
    {
        std::vector<unsigned char> rgba(static_cast<size_t>(WIDTH) * HEIGHT * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::vector<unsigned> pixels(static_cast<size_t>(WIDTH) * HEIGHT);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<unsigned>(rgba[i * 4]) << 16 | static_cast<unsigned>(rgba[i * 4 + 1]) << 8 |
                        rgba[i * 4 + 2];
        return pixels;
    }
    //! The distinct colours of the pixels that a node draws: those that change when it is hidden; and how many.
    std::set<unsigned> ColoursOf(irr::scene::ISceneNode* node, int& drawn)
    {
        const irr::video::SColor clear(255, 128, 128, 128);
        DrawFrame(clear);
        const std::vector<unsigned> with = Picture();
        node->setVisible(false);
        DrawFrame(clear);
        const std::vector<unsigned> without = Picture();
        node->setVisible(true);
        std::set<unsigned> colours;
        drawn = 0;
        for (size_t i = 0; i < with.size(); ++i)
            if (with[i] != without[i])
            {
                colours.insert(with[i]);
                ++drawn;
            }
        return colours;
    }
    //! The textures on the materials of a node and all under it.
    static std::set<std::string> TexturesOf(irr::scene::ISceneNode* node)
    {
        std::set<std::string> names;
        std::function<void(irr::scene::ISceneNode*)> visit = [&](irr::scene::ISceneNode* n)
        {
            for (irr::u32 i = 0; i < n->getMaterialCount(); ++i)
                if (irr::video::ITexture* texture = n->getMaterial(i)->getTexture(0))
                    names.insert(texture->getName().c_str());
            for (irr::scene::ISceneNode* child : n->getChildren())
                visit(child);
        };
        visit(node);
        return names;
    }

    std::unique_ptr<SCartAlone> m_pScene;
    CActor_HeroCart* m_pCart = nullptr;
};
} // namespace

TEST_F(CHeroCartGLTest, TheRidersSitOnTheCartAndItsPlanarShadowFallsAlongTheLight)
{
    CActor_HeroCart& cart = *m_pCart;
    ASSERT_NE(cart.m_pSceneNode, nullptr);
    ASSERT_NE(cart.m_pPlanarShadow, nullptr);
    irr::scene::ISceneNode* riders[3] = {cart.m_pGarvoRider, cart.m_pCorlaRider, cart.m_pCatRider};
    for (irr::scene::ISceneNode* rider : riders)
        ASSERT_NE(rider, nullptr);
    cart.UpdateRotateAndPosition();
    TopCamera(cart.m_vPos);
    const irr::video::SColor grey(255, 128, 128, 128);
    // Lit evenly from all sides, each model shows its own colour.
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));

    // Above each seat the rider shows: hiding it changes the pixel.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        const float x = content::CDemoCart::SEAT[i][0], z = content::CDemoCart::SEAT[i][2];
        DrawFrame(grey);
        const std::array<int, 3> with = At(x, z);
        riders[i]->setVisible(false);
        DrawFrame(grey);
        const std::array<int, 3> without = At(x, z);
        riders[i]->setVisible(true);
        EXPECT_NE(with, without);
        // The rider's own colour: the hero green, the heroine rose, the cat orange.
        const uint8_t* rgb = content::CDemoCart::RIDER_RGB[i];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(with[c], rgb[c], 40) << c;
    }

    // The cart's side at x 160..170, 90 to 280 high, falls on the plane 20 up between x 188 and 272: the shadow's
    // flat colour there, the clear grey once the shadow is hidden, and grey beyond the shadow's reach.
    const float inShadowX = 225.0f, inShadowZ = 120.0f, beyondX = 420.0f;
    DrawFrame(grey);
    const std::array<int, 3> shaded = At(inShadowX, inShadowZ), beyond = At(beyondX, inShadowZ);
    const std::array<int, 3> bodyTop = At(0.0f, -100.0f);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(shaded[c], 0x20, 2) << c;
        EXPECT_NEAR(beyond[c], 128, 2) << c;
    }
    cart.m_pPlanarShadow->setVisible(false);
    DrawFrame(grey);
    const std::array<int, 3> unshaded = At(inShadowX, inShadowZ);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(unshaded[c], 128, 2) << c;
    // The shadow lies beside the cart, never over it.
    EXPECT_EQ(At(0.0f, -100.0f), bodyTop);
    cart.m_pPlanarShadow->setVisible(true);

    // The heroine's head (40..120 across, 20..100 deep, 440 to 520 up) throws its shadow to about (300, 210), clear
    // of the cart's own: with the riders hidden that spot is grey again.
    const float riderShadowX = 300.0f, riderShadowZ = 210.0f;
    DrawFrame(grey);
    const std::array<int, 3> riderShadow = At(riderShadowX, riderShadowZ);
    for (irr::scene::ISceneNode* rider : riders)
        rider->setVisible(false);
    DrawFrame(grey);
    const std::array<int, 3> noRiderShadow = At(riderShadowX, riderShadowZ);
    for (irr::scene::ISceneNode* rider : riders)
        rider->setVisible(true);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(riderShadow[c], 0x20, 2) << c;
        EXPECT_NEAR(noRiderShadow[c], 128, 2) << c;
    }
}

TEST_F(CHeroCartGLTest, TheCartItsCompanionAndItsRidersArePicturesNotBlocksOfOneColour)
{
    CActor_HeroCart& cart = *m_pCart;
    ASSERT_NE(cart.m_pSceneNode, nullptr);
    irr::scene::ISceneNode* riders[3] = {cart.m_pGarvoRider, cart.m_pCorlaRider, cart.m_pCatRider};
    const char* const textures[3] = {"mule_cart_anim_garvo.tga", "mule_cart_anim_corla.tga", "mule_cart_anim_mao.tga"};
    cart.UpdateRotateAndPosition();
    TopCamera(cart.m_vPos);
    // Lit evenly from all sides: what varies across a model is its picture.
    smgr->setAmbientLight(irr::video::SColorf(1, 1, 1, 1));
    if (cart.m_pPlanarShadow)
        cart.m_pPlanarShadow->setVisible(false);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(riders[i], nullptr);
        bool named = false;
        for (const std::string& name : TexturesOf(riders[i]))
            named = named || name.find(textures[i]) != std::string::npos;
        EXPECT_TRUE(named) << "the rider's texture is not on its model";
        int drawn = 0;
        const std::set<unsigned> colours = ColoursOf(riders[i], drawn);
        EXPECT_GT(drawn, 400) << "the rider hardly shows";
        EXPECT_GE(colours.size(), 12u) << "the rider is one flat colour or nearly";
    }
    // The cart and its companion alone, the riders hidden.
    for (irr::scene::ISceneNode* rider : riders)
        rider->setVisible(false);
    bool named = false;
    for (const std::string& name : TexturesOf(cart.m_pSceneNode))
        named = named || name.find("mule_cart.tga") != std::string::npos;
    EXPECT_TRUE(named) << "the cart's texture is not on its model";
    int drawn = 0;
    const std::set<unsigned> colours = ColoursOf(cart.m_pSceneNode, drawn);
    EXPECT_GT(drawn, 10000) << "the cart hardly shows";
    EXPECT_GE(colours.size(), 40u) << "the cart is a few flat colours";
}
