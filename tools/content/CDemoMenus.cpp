// The demo's front-end content: flat-colour rectangles placed where the screens' touch rectangles lie, so that
// every button is visible and every screen shows a known colour at a known spot, with pictures over the buttons that
// show what they do (the symbols, flags and corner of CDemoMenuArt); the level slides are pictures.
#include "tools/content/CDemoMenus.h"

#include "game/menu/CGameMenuBase.h"
#include "tools/content/CBspriteWriter.h"
#include "tools/content/CDemoAchievementBox.h"
#include "tools/content/CDemoHintBoxes.h"
#include "tools/content/CDemoHud.h"
#include "tools/content/CDemoMenuArt.h"
#include "tools/content/CLevelSlides.h"
#include "tools/content/CTgaWriter.h"

#include <string>
#include <utility>

namespace content
{
namespace
{
//! A bank of filled rectangles and pictures: frame f holds the rectangles and pictures given for it, each placed in
//! layout units relative to the position the game draws the frame at; the pictures lie on the bank's texture.
class CRectBank
{
public:
    static constexpr int RIM_WIDTH = 2;

    explicit CRectBank(int frames) { m_Bank.Frames.resize(static_cast<size_t>(frames)); }

    //! Adds to frame the layout rectangle (l, t)-(r, b) as drawn at origin (ox, oy).
    void add(int frame, int ox, int oy, int l, int t, int r, int b, uint32_t argb)
    {
        SBspriteModule m;
        m.Kind = 0xFE;
        m.Width = static_cast<int16_t>(r - l);
        m.Height = static_cast<int16_t>(b - t);
        m.Colour = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(m_Bank.Modules.size());
        fm.X = static_cast<int16_t>(l - ox);
        fm.Y = static_cast<int16_t>(t - oy);
        m_Bank.Modules.push_back(m);
        m_Pending[frame].push_back(fm);
    }
    //! Adds to frame a picture with its top-left corner at (l, t) as drawn at origin (ox, oy).
    void picture(int frame, int ox, int oy, int l, int t, CPictureSheet::SPicture art)
    {
        SBspriteFModule fm;
        fm.Index = static_cast<uint16_t>(m_Bank.Modules.size());
        fm.X = static_cast<int16_t>(l - ox);
        fm.Y = static_cast<int16_t>(t - oy);
        m_Bank.Modules.push_back(m_Sheet.add(std::move(art)));
        m_Pending[frame].push_back(fm);
    }
    //! The texture of the bank's pictures at a texture scale, as a TGA file.
    std::vector<uint8_t> texture(int scale) const
    {
        std::vector<uint8_t> bytes;
        CTgaWriter::write(m_Sheet.texture(scale), STgaOptions(), bytes);
        return bytes;
    }
    //! An animation of the given frames, each shown for time game frames.
    void anim(std::initializer_list<int> frames, int time, int dy = 0)
    {
        SBspriteAnim a;
        a.FirstFrame = static_cast<uint16_t>(m_Bank.AFrames.size());
        int step = 0;
        for (int f : frames)
        {
            SBspriteAFrame af;
            af.Frame = static_cast<uint16_t>(f);
            af.Time = static_cast<uint8_t>(time);
            af.Y = static_cast<int8_t>(dy * (static_cast<int>(frames.size()) - 1 - step++));
            m_Bank.AFrames.push_back(af);
        }
        a.FrameCount = static_cast<uint16_t>(frames.size());
        m_Bank.Anims.push_back(a);
    }
    //! A label's button: a rim of RIM_WIDTH units in rim round a fill, within (l, t)-(r, b).
    void button(int frame, int ox, int oy, int l, int t, int r, int b, uint32_t rim, uint32_t fill)
    {
        add(frame, ox, oy, l, t, r, b, rim);
        add(frame, ox, oy, l + RIM_WIDTH, t + RIM_WIDTH, r - RIM_WIDTH, b - RIM_WIDTH, fill);
    }
    bool isEmpty(int frame) const { return m_Pending[frame].empty(); }
    int frameCount() const { return static_cast<int>(m_Bank.Frames.size()); }
    std::vector<uint8_t> write()
    {
        m_Bank.FModules.clear();
        for (size_t f = 0; f < m_Bank.Frames.size(); ++f)
        {
            m_Bank.Frames[f].FirstModule = static_cast<uint16_t>(m_Bank.FModules.size());
            m_Bank.Frames[f].ModuleCount = static_cast<uint16_t>(m_Pending[f].size());
            for (const SBspriteFModule& fm : m_Pending[f])
                m_Bank.FModules.push_back(fm);
        }
        return CBspriteWriter::write(m_Bank);
    }

private:
    SBspriteBank m_Bank;
    std::vector<SBspriteFModule> m_Pending[160];
    CPictureSheet m_Sheet;
};

//! The top of the selects' bar, under their slides (480 x 320 from the top).
constexpr int SELECT_BAR_TOP = 322;
//! The title bar's strips without its buttons, after the frames of the front end, the hint boxes and the
//! achievement pop-up.
constexpr int TITLE_BAR_FRAME = CDemoAchievementBox::FIRST_FRAME + CDemoAchievementBox::FRAME_COUNT;
//! The click flash's side.
constexpr int CLICK_GLOW = 40;
//! The sprite-table row of the menu bank.
constexpr int HUD_MENU_ROW = 1;
constexpr uint32_t HIGHLIGHT = 0xFFF0D040u;
constexpr uint32_t BUTTON = 0xFF805020u;
constexpr uint32_t PRESSED = 0xFFF08030u;
constexpr uint32_t LABEL_FACE = CDemoMenus::KEY_LABEL_FACE;

constexpr uint32_t OPTION_PANEL = 0xFF5C3A22u;
constexpr uint32_t OPTION_RIM = 0xFFE8B848u;

//! The options screens' frames of bank 1: tab panels (front end 3..7, mini-game 112..114) with the current tab
//! framed, choice highlights (11..13), control pages (66 in play, 67 in the front end), the language list (43) and
//! its arrow (44, 45 pressed), the volume bar (34) and knob (35), and the pad layout's top buttons (130).
void OptionFrames(CRectBank& bank)
{
    const int tabTop[4] = {64, 100, 134, 173}, tabBottom[4] = {99, 133, 166, 201};
    for (int frame = 3; frame <= 7; ++frame)
    {
        const uint32_t panel = OPTION_PANEL + static_cast<uint32_t>(frame - 3) * 0x040202u;
        bank.add(frame, 0, 320, 0, 60, 230, 206, panel);
        if (frame > 3)
            bank.button(frame, 0, 320, 0, tabTop[frame - 4], 226, tabBottom[frame - 4], OPTION_RIM, panel);
    }
    const int miniTop[2] = {62, 100}, miniBottom[2] = {99, 133};
    for (int frame = 112; frame <= 114; ++frame)
    {
        const uint32_t panel = 0xFF3E4A26u + static_cast<uint32_t>(frame - 112) * 0x040404u;
        bank.add(frame, 0, 320, 0, 58, 230, 137, panel);
        if (frame > 112)
            bank.button(frame, 0, 320, 0, miniTop[frame - 113], 226, miniBottom[frame - 113], 0xFFB8E070u, panel);
    }
    // Controls pages behind the choices and the layout picture: in play drawn at (0, 290), in the front end at
    // (0, 320); the choice highlights are drawn at the same origin as their page, so one frame serves both.
    bank.add(66, 0, 290, 240, 50, 470, 330, 0xFF2E3C5Au);
    bank.add(67, 0, 320, 240, 80, 470, 340, 0xFF36345Cu);
    const int choiceTop[3] = {89, 129, 161}, choiceBottom[3] = {128, 160, 195};
    const uint32_t choiceRim[3] = {0xFFE0C050u, 0xFF60D0E0u, 0xFFE080C0u};
    for (int c = 0; c < 3; ++c)
    {
        bank.add(11 + c, 0, 320, 263, choiceTop[c], 442, choiceTop[c] + 3, choiceRim[c]);
        bank.add(11 + c, 0, 320, 263, choiceBottom[c] - 3, 442, choiceBottom[c], choiceRim[c]);
        bank.add(11 + c, 0, 320, 263, choiceTop[c], 267, choiceBottom[c], choiceRim[c]);
        bank.add(11 + c, 0, 320, 438, choiceTop[c], 442, choiceBottom[c], choiceRim[c]);
    }
    // The language list's column and its arrow: a stepped triangle pointing up (the down arrow is it flipped).
    bank.add(43, 270, 320, 270, 4, 372, 330, 0xFF283C50u);
    for (int frame : {44, 45})
    {
        const uint32_t colour = frame == 44 ? 0xFF4A90D0u : 0xFFF0A030u;
        for (int step = 0; step < 4; ++step)
            bank.add(frame, 307, 17, 314 - 10 * step, 14 + 10 * step, 328 + 10 * step, 24 + 10 * step, colour);
    }
    // Volume bar (drawn at (45, y)) on its band of the sound page's panel, a rim all round, and its knob (drawn at
    // (value + 213 or 210, y + 5)): a cross-shaped knob.
    constexpr int bandTop = 100 - CDemoMenus::SOUND_PANEL_ABOVE, bandBottom = 100 + CDemoMenus::SOUND_PANEL_BELOW;
    bank.button(34, 45, 100, CDemoMenus::SOUND_PANEL_LEFT, bandTop, CDemoMenus::SOUND_PANEL_RIGHT, bandBottom,
                CDemoMenus::SOUND_PANEL_RIM, CDemoMenus::KEY_SOUND_PANEL);
    bank.add(34, 45, 100, 190, 86, 400, 95, CDemoMenus::KEY_VOLUME_BAR);
    bank.add(35, 0, 0, -14, -20, 6, 0, CDemoMenus::KEY_VOLUME_KNOB);
    bank.add(35, 0, 0, -18, -14, 10, -6, CDemoMenus::KEY_VOLUME_KNOB);
    // The pad layout's top buttons, each drawn 35 units left of its touch rectangle's left edge: the face covers the
    // reset button (100, 0)-(220, 61) drawn at (65, 15), and the back button's rectangle alike.
    bank.button(130, 65, 15, 100, 0, 220, 61, 0xFF3050A0u, LABEL_FACE);
}

//! Bank 1, "menu1": the title and level-select frames, buttons, arrows, boxes and the click flash.
CRectBank menuBank()
{
    CRectBank bank(TITLE_BAR_FRAME + 1);
    // Title menu frame (with and without Continue): strips around the buttons, the top one the key colour. The bar's
    // opening and closing animations show the strips alone: the buttons appear with their labels, which the title
    // draws only while its bar stands still.
    for (int frame : {0, 31, TITLE_BAR_FRAME})
    {
        bank.add(frame, 0, 320, 100, 95, 380, 104, CDemoMenus::KEY_TITLE_FRAME);
        bank.add(frame, 0, 320, 100, 258, 380, 266, CDemoMenus::KEY_TITLE_FRAME);
    }
    // The labels' buttons, over the busy stage behind the title, each centred on its touch rectangle, where the
    // title centres its label, and mostly inside the highlights, so that a lit button shows a gold rim. Frame 0 has
    // Continue (Continue, New game, Select level), frame 31 not (New game, Select level drawn 15 units higher); Online
    // and Options share the bottom row.
    const int withContinue[3][4] = {{128, 111, 348, 145}, {128, 155, 348, 176}, {131, 185, 351, 206}};
    const int withoutContinue[2][4] = {{133, 113, 353, 150}, {134, 163, 354, 188}};
    const int bottomRow[2][4] = {{115, 215, 197, 251}, {209, 219, 287, 250}};
    for (const int* r : withContinue)
        bank.button(0, 0, 320, r[0], r[1], r[2], r[3], BUTTON, LABEL_FACE);
    for (const int* r : withoutContinue)
        bank.button(31, 0, 320, r[0], r[1], r[2], r[3], BUTTON, LABEL_FACE);
    for (int frame : {0, 31})
        for (const int* r : bottomRow)
            bank.button(frame, 0, 320, r[0], r[1], r[2], r[3], BUTTON, LABEL_FACE);
    // Highlights, each over its button (positions as the title draws them with Continue).
    bank.add(21, 0, 322, 115, 108, 362, 147, HIGHLIGHT);
    bank.add(22, 0, 319, 120, 152, 356, 177, HIGHLIGHT);
    bank.add(23, 0, 319, 120, 183, 363, 208, HIGHLIGHT);
    bank.add(24, -2, 319, 113, 212, 200, 254, HIGHLIGHT);
    bank.add(25, -2, 318, 206, 216, 290, 253, HIGHLIGHT);
    bank.add(26, 0, 317, 295, 216, 345, 254, HIGHLIGHT);
    // The Help picture in the frame, a question mark on a label's face; the pressed corner; the decoration at (315,
    // 255), drawn at 80 %, an about sign beside it.
    for (int frame : {0, 31})
    {
        bank.button(frame, 0, 320, 300, 222, 340, 250, BUTTON, LABEL_FACE);
        bank.picture(frame, 0, 320, 306, 222,
                     CDemoMenuArt::symbol(CShapeField::SYMBOL_QUESTION, 28, CDemoMenuArt::LOOK_DARK));
    }
    bank.add(106, 0, 320, 386, 1, 479, 68, PRESSED);
    bank.picture(120, 315, 255, 328, 260, CDemoMenuArt::badge(CShapeField::SYMBOL_INFO, 20, BUTTON));
    // Box buttons, each face on its touch rectangle round the label at its middle: Yes/No (frame 46, drawn 170 apart;
    // the game over draws it 10 lower, where its rectangles lie) and the difficulties (frame 133, drawn 140 apart
    // over rectangles 133 to 139 wide).
    bank.button(46, -260, 220, 105, 152, 214, 206, BUTTON, LABEL_FACE);
    bank.button(133, -320, 220, 40, 152, 169, 206, BUTTON, LABEL_FACE);
    // Back button (also the pause menu's Resume), up and pressed: an arrow turning back, light at rest, dark when lit.
    // Drawn at (0, 310) on the selects and at (0, 320) elsewhere, it lies inside every screen's back rectangle.
    bank.add(69, 0, 310, 11, 271, 40, 302, BUTTON);
    bank.picture(69, 0, 310, 12, 273, CDemoMenuArt::symbol(CShapeField::SYMBOL_BACK, 26, CDemoMenuArt::LOOK_LIGHT));
    bank.add(70, 0, 310, 11, 271, 40, 302, PRESSED);
    bank.picture(70, 0, 310, 12, 273, CDemoMenuArt::symbol(CShapeField::SYMBOL_BACK, 26, CDemoMenuArt::LOOK_DARK));
    // Level select: the frame (name box and the bottom bar in the key colour), arrows up and pressed.
    bank.add(15, 0, 320, 30, 72, 340, 102, CDemoMenus::KEY_LEVEL_NAME_BOX);
    bank.picture(15, 0, 320, 0, SELECT_BAR_TOP,
                 CDemoMenuArt::shelf(480, 360 - SELECT_BAR_TOP, CDemoMenus::KEY_LEVEL_FRAME));
    // Play's button on the middle of its touch rectangle (360, 248)-(480, 320), where the word is drawn.
    bank.button(15, 0, 320, 372, 264, 468, 304, BUTTON, LABEL_FACE);
    for (int frame : {16, 17})
    {
        bank.add(frame, 0, 320, 0, 145, 62, 225, frame == 16 ? BUTTON : PRESSED);
        bank.picture(frame, 0, 320, 9, 163,
                     CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_LEFT, 44,
                                          frame == 16 ? CDemoMenuArt::LOOK_LIGHT : CDemoMenuArt::LOOK_DARK));
    }
    for (int frame : {18, 19})
    {
        bank.add(frame, 0, 320, 419, 117, 480, 200, frame == 18 ? BUTTON : PRESSED);
        bank.picture(frame, 0, 320, 427, 136,
                     CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_RIGHT, 44,
                                          frame == 18 ? CDemoMenuArt::LOOK_LIGHT : CDemoMenuArt::LOOK_DARK));
    }
    // The click flash: a glow centred 380 units right of and 40 above where the game starts it, over the pressed
    // button's label, which reads through it.
    bank.picture(2, 0, 0, 380 - CLICK_GLOW / 2, -40 - CLICK_GLOW / 2, CDemoMenuArt::glow(CLICK_GLOW));
    // Pause menu panels in play (37 nothing selected, 38..42 an item) and in a mini-game (83..86).
    for (int frame = 37; frame <= 42; ++frame)
        bank.add(frame, 0, 320, 0, 60, 230, 240, 0xFF6A4020u);
    for (int frame = 83; frame <= 86; ++frame)
        bank.add(frame, 0, 320, 0, 60, 230, 170, 0xFF6A4020u);
    // Help and about: the entry column (121 nothing selected, 122..126 entry k lit), the share picture over entry 4,
    // the backdrop of the help pages and credits (89) and the pause menu's help backdrop (127), each in a rim; the
    // pause menu's stops short of the screen's right edge, so that its rim shows all round.
    const int entryTop[5] = {62, 101, 137, 171, 204}, entryBottom[5] = {100, 136, 170, 203, 238};
    for (int frame = 121; frame <= 126; ++frame)
    {
        bank.add(frame, 0, 320, 0, 56, 136, 276, CDemoMenus::KEY_INFO_PANEL);
        if (frame > 121)
            bank.add(frame, 0, 320, 0, entryTop[frame - 122], 134, entryBottom[frame - 122], HIGHLIGHT);
    }
    bank.add(102, 9, 242, 20, 208, 120, 234, BUTTON);
    bank.picture(102, 9, 242, 57, 208, CDemoMenuArt::symbol(CShapeField::SYMBOL_SHARE, 26, CDemoMenuArt::LOOK_LIGHT));
    bank.button(89, 17, 335, 140, 76, 472, 316, BUTTON, CDemoMenus::KEY_INFO_PAGES);
    bank.button(127, 97, 335, 222, 76, 476, 316, BUTTON, CDemoMenus::KEY_INFO_PAGES);
    // The result screens' backdrop, drawn at (0, 320): frame 36 under the opening title, frame 20 under the tally,
    // round its rows, the coin count and the prompt, with a plate under the corner line.
    for (int frame : {20, 36})
        bank.button(frame, 0, 320, 184, 44, 476, 298, BUTTON, CDemoMenus::KEY_RESULT_PANEL);
    bank.button(20, 0, 320, 10, 22, 150, 54, BUTTON, CDemoMenus::KEY_RESULT_PANEL);
    OptionFrames(bank);
    // The play list's panel, drawn at (0, 320): 74 no category lit, 75 to 78 category k lit. Its opening and
    // closing are the in-game options' animations 15 and 16.
    const int category[4][4] = {{1, 67, 158, 98}, {1, 102, 152, 132}, {1, 136, 149, 164}, {1, 170, 143, 201}};
    for (int frame = 74; frame <= 78; ++frame)
    {
        bank.add(frame, 0, 320, 0, 60, 162, 206, CDemoMenus::KEY_PLAYLIST_COLUMN);
        if (frame >= 75 && frame <= 78)
        {
            const int* r = category[frame - 75];
            bank.add(frame, 0, 320, r[0], r[1], r[2], r[3], CDemoMenus::KEY_PLAYLIST_LIT);
        }
        bank.button(frame, 0, 320, 166, 58, 360, 180, BUTTON, CDemoMenus::KEY_PLAYLIST_LIST);
    }
    // The achievements' frame: the panel and the two arrows at rest, each a light arrow on a button; 129 the pressed
    // arrows' mark, a dark arrow pointing up on the pressed face, which the screen turns into each arrow (a quarter
    // clockwise for the right one, the other way for the left one) over the arrow at rest.
    bank.button(91, 0, 320, 96, 56, 474, 330, BUTTON, CDemoMenus::KEY_ACHIEVEMENT_FRAME);
    bank.add(91, 0, 320, 130, 132, 190, 164, BUTTON);
    bank.picture(91, 0, 320, 149, 132,
                 CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_LEFT, 30, CDemoMenuArt::LOOK_LIGHT));
    bank.add(91, 0, 320, 389, 132, 450, 168, BUTTON);
    bank.picture(91, 0, 320, 407, 136,
                 CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_RIGHT, 30, CDemoMenuArt::LOOK_LIGHT));
    bank.add(129, 0, 0, 0, 0, 40, 40, CDemoMenus::KEY_ARROW_MARK);
    bank.picture(129, 0, 0, 2, 2, CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_UP, 36, CDemoMenuArt::LOOK_DARK));
    // The stage loading screen's frame, drawn at (0, 0) over the level's picture: a dark wooden rim round the picture
    // above the dark band, with a gold line inside it, clear of the level's title above and of the tip, the spinner
    // and the loading line in the band below.
    const auto ring = [&bank](int inset, int width, uint32_t argb)
    {
        const int l = inset, t = inset, r = 480 - inset, b = CDemoMenus::LOADING_FRAME_BOTTOM - inset;
        bank.add(CDemoMenus::LOADING_FRAME, 0, 0, l, t, r, t + width, argb);
        bank.add(CDemoMenus::LOADING_FRAME, 0, 0, l, b - width, r, b, argb);
        bank.add(CDemoMenus::LOADING_FRAME, 0, 0, l, t + width, l + width, b - width, argb);
        bank.add(CDemoMenus::LOADING_FRAME, 0, 0, r - width, t + width, r, b - width, argb);
    };
    ring(0, CDemoMenus::LOADING_RIM_WIDTH, CDemoMenus::LOADING_RIM);
    ring(CDemoMenus::LOADING_RIM_WIDTH, 1, CDemoMenus::LOADING_RIM_LINE);
    // The mini-game select's bar under a locked slide.
    bank.picture(128, 0, 320, 0, SELECT_BAR_TOP,
                 CDemoMenuArt::shelf(480, 360 - SELECT_BAR_TOP, CDemoMenus::KEY_LOCKED_BAR));
    // Animations: 0/1 the bar opening and closing with Continue, 3/4 without, 2 the click flash.
    const int bar = TITLE_BAR_FRAME;
    bank.anim({bar, bar, bar, bar}, 1, 8);
    bank.anim({bar, bar, bar, bar}, 1, -8);
    bank.anim({2, 2, 2}, 1);
    bank.anim({bar, bar, bar, bar}, 1, 8);
    bank.anim({bar, bar, bar, bar}, 1, -8);
    // The achievement pop-up's panel, open and opening.
    for (const CDemoHintBoxes::SRect& r : CDemoAchievementBox::rects(3))
        bank.add(CDemoAchievementBox::PANEL_FRAME, CDemoAchievementBox::PANEL_X, CDemoAchievementBox::PANEL_Y, r.l,
                 r.t, r.r, r.b, r.argb);
    for (int k = 0; k < CDemoAchievementBox::FRAME_COUNT; ++k)
        for (const CDemoHintBoxes::SRect& r : CDemoAchievementBox::rects(k + 1))
            bank.add(CDemoAchievementBox::FIRST_FRAME + k, CDemoAchievementBox::ANIM_X, CDemoAchievementBox::ANIM_Y,
                     r.l, r.t, r.r, r.b, r.argb);
    // The HUD shares this bank (its hint boxes and the achievement pop-up): its squares fill the frames the menus
    // leave empty, and its animations take the indices the menus do not use.
    const int hud = HUD_MENU_ROW;
    for (int frame = 0; frame < bank.frameCount(); ++frame)
    {
        const uint32_t colour = CDemoHud::frameColour(hud, frame);
        if (colour != 0 && bank.isEmpty(frame))
            bank.add(frame, 0, 0, 0, 0, CDemoHud::SQUARE, CDemoHud::SQUARE, colour);
    }
    // The hint boxes have frames of their own, after the front end's: the frames the HUD's numbering gives their
    // animations are partly the menus' own (the second style's small box would show the share button, frame 102).
    for (int frame = CDemoHintBoxes::FIRST_FRAME; frame < bank.frameCount(); ++frame)
    {
        for (const CDemoHintBoxes::SRect& r : CDemoHintBoxes::rects(frame))
            bank.add(frame, CDemoHintBoxes::DRAW_X, CDemoHintBoxes::DRAW_Y, r.l, r.t, r.r, r.b, r.argb);
        CDemoHintBoxes::SIcon icon;
        if (CDemoHintBoxes::icon(frame, icon))
            bank.picture(frame, CDemoHintBoxes::DRAW_X, CDemoHintBoxes::DRAW_Y, icon.x, icon.y,
                         std::move(icon.picture));
    }
    auto hudAnim = [&bank, hud](int a) {
        const std::vector<int> achievement = CDemoAchievementBox::animFrames(a);
        if (achievement.size() == 2)
            bank.anim({achievement[0], achievement[1]}, CDemoHud::ANIM_FRAME_TIME);
        else if (CDemoHintBoxes::isBoxAnim(a)) // one frame for one game frame: over at the HUD's first update
            bank.anim({CDemoHintBoxes::frame(a)}, 1);
        else
            bank.anim({CDemoHud::animFrame(hud, a, 0), CDemoHud::animFrame(hud, a, 1)}, CDemoHud::ANIM_FRAME_TIME);
    };
    static_assert(CDemoHud::ANIM_FRAMES == 2, "the HUD's animations are two frames long");
    // 5..8 the HUD's; 9/10 the pause panel opening and closing in play, 17/18 in a mini-game; the rest the HUD's.
    for (int a = 5; a <= 8; ++a)
        hudAnim(a);
    bank.anim({37, 37, 37}, 1, -10);
    bank.anim({37, 37, 37}, 1, 10);
    for (int a = 11; a <= 14; ++a)
        hudAnim(a);
    // 15/16 the in-game options' panel opening and closing in play, 28/29 in a mini-game.
    bank.anim({83, 83, 83}, 1, -10);
    bank.anim({83, 83, 83}, 1, 10);
    bank.anim({83, 83, 83}, 1, -10);
    bank.anim({83, 83, 83}, 1, 10);
    int next = 19;
    for (; CDemoHud::animFrame(hud, next, 0) >= 0; ++next)
        hudAnim(next);
    for (; next < 28; ++next) // unused numbers before the mini-game's pair
        bank.anim({112}, 1);
    bank.anim({112, 112, 112}, 1, -10);
    bank.anim({112, 112, 112}, 1, 10);
    return bank;
}

//! Bank 9, "moregame": the corner picture of each language. The bank keeps its size and offsets in screen pixels:
//! the picture's right edge lies near the screen's, its top 8 pixels down.
CRectBank moreGameBank()
{
    CRectBank bank(8);
    for (int language = 0; language < 8; ++language)
        bank.picture(language, 0, 0, -CDemoMenuArt::CORNER_WIDTH, 8, CDemoMenuArt::corner(language));
    return bank;
}

//! Bank 6, "language": the flags with their languages' names (frames 0..7; modules 0..7 the same pictures in the
//! order of the front end's list) and the help pages' arrows (8 left, 10 right; 9 and 11 pressed), placed to cover
//! the arrows' touch rectangles on both the help and about screen and the pause menu.
CRectBank arrowBank()
{
    CRectBank bank(12);
    // Per language: its module (the front end's list draws modules).
    const int moduleOf[8] = {4, 3, 2, 1, 0, 6, 5, 7};
    for (int module = 0; module < 8; ++module) // module index = add order
        for (int language = 0; language < 8; ++language)
            if (moduleOf[language] == module)
                bank.picture(menu_common::FLAG_FRAME[language], 0, 0, 0, 0, CDemoMenuArt::flag(language));
    for (int frame : {8, 9})
    {
        bank.add(frame, 0, 0, -3, -12, 50, 48, frame == 8 ? BUTTON : PRESSED);
        bank.picture(frame, 0, 0, 5, -4,
                     CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_LEFT, 36,
                                          frame == 8 ? CDemoMenuArt::LOOK_LIGHT : CDemoMenuArt::LOOK_DARK));
    }
    for (int frame : {10, 11})
    {
        // 6 units short of the pause menu's touch rectangle, which reaches the screen's right edge.
        bank.add(frame, 0, 0, -18, -12, 34, 48, frame == 10 ? BUTTON : PRESSED);
        bank.picture(frame, 0, 0, -10, -4,
                     CDemoMenuArt::symbol(CShapeField::SYMBOL_ARROW_RIGHT, 36,
                                          frame == 10 ? CDemoMenuArt::LOOK_LIGHT : CDemoMenuArt::LOOK_DARK));
    }
    return bank;
}

//! The iris mask: white, with a round hole that lets the picture through.
std::vector<uint8_t> irisMask()
{
    const uint32_t size = 64;
    SPixelImage image(size, size, 0u);
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
        {
            const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
            image.at(x, y) = dx * dx + dy * dy < (size / 2.0) * (size / 2.0) ? 0x00FFFFFFu : 0xFF000000u;
        }
    std::vector<uint8_t> bytes;
    CTgaWriter::write(image, STgaOptions(), bytes);
    return bytes;
}
} // namespace

std::vector<CDemoBundle::SEntry> CDemoMenus::getEntries()
{
    std::vector<CDemoBundle::SEntry> out;
    // The banks drawn scaled carry a double-size "_x2" texture for large screens; the more-games bank is drawn in
    // pixels, its "_x2" texture the same picture.
    CRectBank menu = menuBank(), moreGame = moreGameBank(), language = arrowBank();
    out.push_back({"Sprites/menu1.bsprite", menu.write()});
    out.push_back({"Sprites/menu1.tga", menu.texture(1)});
    out.push_back({"Sprites/menu1_x2.tga", menu.texture(2)});
    out.push_back({"Sprites/moregame.bsprite", moreGame.write()});
    CDemoBundle::addPixelBankTexture(out, "Sprites/moregame.tga", moreGame.texture(1));
    out.push_back({"Sprites/language.bsprite", language.write()});
    out.push_back({"Sprites/language.tga", language.texture(1)});
    out.push_back({"Sprites/language_x2.tga", language.texture(2)});
    for (CDemoBundle::SEntry& entry : CLevelSlides::getEntries())
        out.push_back(std::move(entry));
    out.push_back({"Sprites/s.tga", irisMask()});
    return out;
}

std::vector<std::pair<int, std::string>> CDemoMenus::getTexts(int language)
{
    // English, French, German, Italian, Spanish, Korean, Japanese, Chinese. The Asian texts use only characters of
    // the character maps of the font slots that draw them; the Japanese pages leave a blank between phrases, the
    // only places where their lines may break.
    struct SText
    {
        int id;
        const char* text[8];
    };
    static const SText texts[] = {
        {1032, {"Continue", "Continuer", "Weiter", "Continua", "Continuar", "이어하기", "つづきから", "继续游戏"}},
        {1033,
         {"New game", "Nouvelle partie", "Neues Spiel", "Nuova partita", "Nueva partida", "새 게임", "はじめから",
          "新游戏"}},
        {1034,
         {"Select level", "Choisir le niveau", "Level w\xC3\xA4hlen", "Scegli livello", "Elegir nivel", "스테이지 선택",
          "ステージ選択", "选择关卡"}},
        {1035, {"Options", "Options", "Optionen", "Opzioni", "Opciones", "옵션", "オプション", "选项"}},
        {1036, {"Online", "En ligne", "Online", "Online", "En l\xC3\xADnea", "온라인", "オンライン", "在线"}},
        {1148, {"Help", "Aide", "Hilfe", "Aiuto", "Ayuda", "도움말", "ヘルプ", "帮助"}},
        {1064,
         {"Easy", "Facile", "Leicht", "Facile",
          "F\xC3\xA1"
          "cil",
          "쉬움", "かんたん", "简单"}},
        {1065, {"Normal", "Normal", "Normal", "Normale", "Normal", "보통", "ふつう", "普通"}},
        {1066,
         {"Hard", "Difficile", "Schwer", "Difficile",
          "Dif\xC3\xAD"
          "cil",
          "어려움", "むずかしい", "困难"}},
        {1071,
         {"Choose the difficulty", "Choisissez la difficult\xC3\xA9", "W\xC3\xA4hle den Schwierigkeitsgrad",
          "Scegli la difficolt\xC3\xA0", "Elige la dificultad", "난이도를 선택하세요", "むずかしさを選んでください",
          "请选择难度"}},
        {1085, {"Play", "Jouer", "Spielen", "Gioca", "Jugar", "플레이", "プレイ", "开始"}},
        {1116, {"Yes", "Oui", "Ja", "S\xC3\xAC", "S\xC3\xAD", "예", "はい", "是"}},
        {1117, {"No", "Non", "Nein", "No", "No", "아니요", "いいえ", "否"}},
        {1125,
         {"Start a new game? The saved game will be lost.", "Nouvelle partie ? La sauvegarde sera perdue.",
          "Neues Spiel? Der Spielstand geht verloren.", "Nuova partita? Il salvataggio andr\xC3\xA0 perso.",
          "\xC2\xBFNueva partida? Se perder\xC3\xA1 la partida guardada.",
          "새 게임을 시작할까요? 저장된 게임은 사라집니다.", "新しいゲームを始めますか？セーブデータは消えます。",
          "开始新游戏？存档将会丢失。"}},
        {1031,
         {"Skip", "Passer",
          "\xC3\x9C"
          "berspringen",
          "Salta", "Saltar", "건너뛰기", "スキップ", "跳过"}},
        // The loading screen's six tips, one drawn on every level: what a new player needs most, each move with
        // when it works.
        {1107,
         {"Tip: when a farmer comes near, the roar button shows: roar and he runs away.",
          "Astuce : quand un fermier approche, le bouton rugir appara\xC3\xAEt : rugissez et il s'enfuit.",
          "Tipp: Kommt ein Bauer nahe, erscheint die Br\xC3\xBCll-Taste: Br\xC3\xBClle, und er l\xC3\xA4uft weg.",
          "Consiglio: se un contadino si avvicina, appare il tasto ruggito: ruggisci e scappa.",
          "Consejo: si un granjero se acerca, aparece el bot\xC3\xB3n de rugir: ruge y huir\xC3\xA1.",
          "팁: 농부가 다가오면 포효 버튼이 나타납니다. 포효하면 농부가 달아납니다.",
          "ヒント: のうふが ちかづくと ほえる ボタンが でます。ほえると のうふは にげだします。",
          "提示：农夫靠近时会出现吼叫按钮，吼叫可以吓跑农夫。"}},
        {1108,
         {"Tip: roar when the porcupine stands up after a roll, then run at it and punch.",
          "Astuce : rugissez quand le porc-\xC3\xA9pic se rel\xC3\xA8ve apr\xC3\xA8s une roulade, puis foncez sur lui et "
          "frappez.",
          "Tipp: Br\xC3\xBClle, wenn das Stachelschwein nach dem Rollen aufsteht, dann lauf hin und schlag zu.",
          "Consiglio: ruggisci quando il porcospino si rialza dopo una rotolata, poi corrigli contro e colpisci.",
          "Consejo: ruge cuando el puercoesp\xC3\xADn se levante tras rodar, luego corre hacia \xC3\xA9l y golpea.",
          "팁: 고슴도치가 구른 뒤 일어서면 포효하고, 달려가서 치세요.",
          "ヒント: ヤマアラシが ころがった あと たちあがったら ほえて、はしって いって パンチしよう。",
          "提示：豪猪滚完站起来时吼叫，再跑过去出拳打它。"}},
        {1109,
         {"Tip: hold jump right under the hovering witch.",
          "Astuce : maintenez le saut juste sous la sorci\xC3\xA8re en l'air.",
          "Tipp: Halte Springen direkt unter der schwebenden Hexe.",
          "Consiglio: tieni premuto il salto proprio sotto la strega sospesa.",
          "Consejo: mant\xC3\xA9n el salto justo debajo de la bruja en el aire.",
          "팁: 떠 있는 마녀 바로 아래에서 점프를 길게 터치하세요.",
          "ヒント: うかんでいる まじょの ましたで ジャンプを ながおし。", "提示：在空中女巫的正下方按住跳跃。"}},
        {1144,
         {"Tip: some enemies dodge every punch. Stop by a stone to pick it up, then punch to throw it.",
          "Astuce : certains ennemis esquivent vos coups. Arr\xC3\xAAtez-vous pr\xC3\xA8s d'une pierre pour la "
          "prendre, puis frappez pour la lancer.",
          "Tipp: Manche Gegner weichen jedem Schlag aus. Bleib bei einem Stein stehen und schlag, um ihn zu werfen.",
          "Consiglio: alcuni nemici schivano ogni pugno. Fermati vicino a una pietra per prenderla, poi colpisci per "
          "lanciarla.",
          "Consejo: algunos enemigos esquivan cada golpe. Detente junto a una piedra para cogerla y golpea para "
          "lanzarla.",
          "팁: 주먹을 피하는 적도 있습니다. 돌 옆에 멈춰 서서 집은 다음 펀치로 던지세요.",
          "ヒント: パンチを よける てきも います。いしの そばで とまって ひろい、パンチで なげよう。",
          "提示：有些敌人会躲开拳头。停在石头旁边捡起它，再出拳把它扔出去。"}},
        {1145,
         {"Tip: keep out of a boss's charge, and strike it while it rests dizzy.",
          "Astuce : \xC3\xA9vitez la charge d'un boss et frappez-le quand il se repose, \xC3\xA9tourdi.",
          "Tipp: Weich dem Ansturm eines Bosses aus und schlag zu, wenn er benommen rastet.",
          "Consiglio: evita la carica del boss e colpiscilo quando riposa stordito.",
          "Consejo: esquiva la carga del jefe y golp\xC3\xA9"
          "alo cuando descansa mareado.",
          "팁: 보스의 돌진을 피하고, 어지러워 쉴 때 공격하세요.",
          "ヒント: ボスの とっしんを よけて、ふらふらで やすんでいる ときに こうげきしよう。",
          "提示：躲开头目的冲撞，趁它头晕休息时攻击它。"}},
        {1146,
         {"Tip: hearts heal you, coins earn lives, and checkpoints save your progress.",
          "Astuce : les coeurs soignent, les pi\xC3\xA8"
          "ces donnent des vies et les points de contr\xC3\xB4le sauvegardent.",
          "Tipp: Herzen heilen, M\xC3\xBCnzen bringen Leben, Kontrollpunkte speichern.",
          "Consiglio: i cuori curano, le monete danno vite e i checkpoint salvano.",
          "Consejo: los corazones curan, las monedas dan vidas y los puntos de control guardan.",
          "팁: 하트는 체력을, 코인은 목숨을 늘려 주고 체크포인트는 진행 상황을 저장합니다.",
          "ヒント: ハートで 体力が 回復し、コインで 残り人数が 増え、チェックポイントで 記録されます。",
          "提示：红心恢复体力，金币增加生命，检查点保存进度。"}},
        {4122,
         {"Loading...", "Chargement...", "Laden...", "Caricamento...", "Cargando...", "불러오는 중...", "読み込み中...",
          "加载中..."}},
        {1135,
         {"Select level", "Choisir le niveau", "Level w\xC3\xA4hlen", "Scegli livello", "Elegir nivel", "스테이지 선택",
          "ステージ選択", "选择关卡"}},
    };
    const int language8 = language >= 0 && language < 8 ? language : 0;
    std::vector<std::pair<int, std::string>> out;
    for (const SText& t : texts)
        out.emplace_back(t.id, t.text[language8] ? t.text[language8] : t.text[0]);
    // The levels' names: the words before and after the level's number, then the place.
    static const char* const numberWords[8][2] = {{"Level ", ": "},   {"Niveau ", " : "}, {"Level ", ": "},
                                                  {"Livello ", ": "}, {"Nivel ", ": "},   {"레벨 ", ": "},
                                                  {"レベル", ": "},   {"第", "关："}};
    static const char* const places[8][11] = {
        {"Village", "Forest", "River", "Castle", "Mill", "Mountain", "Caves", "Old tower of the long winter night",
         "Marsh", "Bridge", "Keep"},
        {"Village", "Forêt", "Rivière", "Château", "Moulin", "Montagne", "Grottes",
         "Vieille tour de la longue nuit d'hiver", "Marais", "Pont", "Donjon"},
        {"Dorf", "Wald", "Fluss", "Burg", "Mühle", "Berg", "Höhlen", "Alter Turm der langen Winternacht", "Sumpf",
         "Brücke", "Bergfried"},
        {"Villaggio", "Foresta", "Fiume", "Castello", "Mulino", "Montagna", "Grotte",
         "Vecchia torre della lunga notte d'inverno", "Palude", "Ponte", "Mastio"},
        {"Aldea", "Bosque", "Río", "Castillo", "Molino", "Montaña", "Cuevas",
         "Vieja torre de la larga noche de invierno", "Pantano", "Puente", "Torreón"},
        {"마을", "숲", "강", "성", "방앗간", "산", "동굴", "기나긴 겨울밤의 낡은 탑", "늪", "다리", "성채"},
        {"村", "森", "川", "城", "水車小屋", "山", "洞窟", "長い冬の夜の 古い塔", "沼地", "橋", "天守"},
        {"村庄", "森林", "河流", "城堡", "磨坊", "高山", "洞穴", "漫长冬夜的古塔", "沼泽", "桥梁", "主堡"},
    };
    for (int i = 0; i < 11; ++i)
        out.emplace_back(1042 + i, numberWords[language8][0] + std::to_string(i + 1) + numberWords[language8][1] +
                                       places[language8][i]);
    return out;
}

} // namespace content
