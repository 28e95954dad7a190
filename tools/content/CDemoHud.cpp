// The demo HUD banks: one module per frame, each a small picture drawn from distance fields (a filled shape in the
// frame's own colour, a dark outline and a soft edge), and short animations over frames of their own. The pictures
// are drawn at two sizes: the plain texture and the "_x2" one that large screens load.
#include "tools/content/CDemoHud.h"

#include "tools/content/CBspriteWriter.h"
#include "tools/content/CPictureSheet.h"
#include "tools/content/CShapeField.h"
#include "tools/content/CStageTextures.h"
#include "tools/content/CTgaWriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace content
{
namespace
{
//! One HUD bank: its sprite-table row, file, the frames the HUD draws (0 .. frames - 1) and its animations.
struct SHudBank
{
    int row;
    const char* name;
    int frames;
    int anims;
    int colourBase; //!< first colour index, so that no two banks share a colour
    //! 0: a bank the game scales from the layout (a plain and an "_x2" texture). Else the game draws it unscaled in
    //! screen pixels: its texture, modules and offsets are drawn at this many pixels a layout unit (the demo's
    //! 1024 x 768 screen); its "_x2" texture, which such a bank addresses in the same pixels, is the same picture.
    int pixels = 0;
};

// HUD2 also holds the result screens' frames: the growing title (40 to 43) and the level report's icons of the lives
// (27), the enemies (48) and the letters (55).
const SHudBank BANKS[] = {
    {0, "Sprites/hint", 40, 17, 0},     {1, "Sprites/menu1", 52, 26, 56}, {2, "Sprites/qte", 54, 18, 160},
    {4, "Sprites/HUD1", 152, 27, 200}, {5, "Sprites/HUD2", 56, 1, 406},  {8, "Sprites/achievement", 32, 0, 464},
    {10, "Sprites/helix", 2, 0, 496},
    // The mini-games' bank: the select screen's slides and lock, frame 5 the level caption's plate.
    {7, "Sprites/minigame", 8, 0, 498, 2},
    // The mini-game intro's curtain: one animation of two full-width frames, the curtain closed then parting.
    {3, "Sprites/curtain", 0, 1, 530},
};
constexpr int COLUMNS = 16;
constexpr int HINT_ROW = 0;
constexpr int RODEO_BAR_FRAME = 25;
constexpr int RODEO_MARKER_FRAME = 27;
constexpr int MENU_ROW = 1;
constexpr int HUD1_ROW = 4;
constexpr int HUD2_ROW = 5;
//! HUD2's frame that every loading screen turns as its spinner.
constexpr int LOADING_SPINNER = 38;
constexpr int ACHIEVEMENT_ROW = 8;
//! The mini-game select's slides (frames 0 to 2) and lock (3), drawn with flat rectangles: a rectangle keeps its
//! layout size on every screen, and a slide spans the screen above the bottom bar.
constexpr int SLIDE_FRAMES = 3;
constexpr int LOCK_FRAME = 3;
//! The slides are drawn 768 below the layout (the screen asks for y 768): their rectangles sit 768 above.
constexpr int SLIDE_Y = -768;
//! The achievements' pictures (0 to 13 earned, 14 not yet), and the side of each.
constexpr int ACHIEVEMENT_PICTURES = 15;
constexpr int ACHIEVEMENT_SIDE = 52;
constexpr int QTE_ROW = 2;
//! The ball game's hint under the ball: a ball and an arrow up, flick it. Its colour lies off the palette below.
constexpr int QTE_FLICK_HINT = 53;
constexpr uint32_t FLICK_HINT_FILL = 0xFFF08A24u;
constexpr int MINIGAME_ROW = 7;
constexpr uint32_t CAPTION_PLATE_FILL = 0xFF21344Au;
constexpr int CURTAIN_ROW = 3;
//! The hint bank's frames that have colours of their own below the menu bank's; its later animations (the mini-game
//! descriptions) take colours from the second palette.
constexpr int HINT_OWN_COLOURS = 56;
constexpr int SECOND_PALETTE = 512;
constexpr uint32_t OUTLINE_COLOUR = 0xFF1E120Au;
constexpr double OUTLINE_WIDTH = 0.9;
//! The pad's buttons carry their symbols light in a dark rim, which reads on any button colour; the disabled attack
//! button's symbol is greyed.
constexpr uint32_t PAD_SYMBOL_FACE = 0xFFFFF6E4u;
constexpr uint32_t PAD_SYMBOL_DISABLED = 0xFF9C948Cu;
constexpr double PAD_SYMBOL_RIM = 1.4;
constexpr double PAD_SYMBOL_SIZE = 34;
//! The prompts that call for a pad button (HUD1 animation 19 for button 3, 20 for button 1) are drawn at the
//! button's own drawing point: a ring round the button, clear of its face, that widens on the second frame, so that
//! the looping animation pulses. The ring's middle radius on each frame, its half width, and the side of its square.
constexpr int BUTTON3_PROMPT_ANIM = 19;
constexpr int BUTTON1_PROMPT_ANIM = 20;
const double PROMPT_RING_RADIUS[CDemoHud::ANIM_FRAMES] = {31.5, 34};
constexpr double PROMPT_RING_HALF_WIDTH = 1.5;
constexpr int PROMPT_SIDE = 76;
//! The level report's icons: the lives, the gifts (HUD1, which the HUD's gift counter shares), the enemies and the
//! letters, each a square of this side, the gift's larger since the report draws it smaller.
constexpr int REPORT_ICON = 16;
constexpr int REPORT_GIFT_SIDE = 20;
constexpr int REPORT_LIVES = 27;
constexpr int REPORT_GIFTS = 41;
constexpr int REPORT_ENEMIES = 48;
constexpr int REPORT_LETTERS = 55;
//! The life screen's picture of the hero: a square of this side, this far left of the lives' times sign.
constexpr int LIFE_BADGE_SIDE = 24;
constexpr int LIFE_BADGE_GAP = 2;
//! The report draws its icons well below and left of their rows' counts (at 90 %, scaled about their middles): the
//! pictures lie up and to the right of the drawing point, so that each stands just left of its count's sign with its
//! middle on the count's line.
constexpr int REPORT_ICON_X = 37;
constexpr int REPORT_ICON_Y = -33;
constexpr int REPORT_LETTER_Y = 7;
//! The gift (HUD1 frame 41) is drawn twice over: plainly by the HUD's pop-up in play, 46 left of and 10 below its
//! digit, and at 80 % about its module's middle by the report, 58 left of and 34 below its count's sign. So the gift
//! fills the bottom left corner of a larger module that is clear elsewhere: the HUD's plain draw leaves it just left
//! of its digit with its middle on the digit's, while the report's scaling carries that corner up and right, just
//! left of its count's sign with its middle on the count's line.
constexpr int HUD_GIFT_X = 24; //!< the gift's top left corner from the HUD's drawing point
constexpr int HUD_GIFT_Y = -14;
constexpr int GIFT_MODULE_W = 140;
constexpr int GIFT_MODULE_H = 270;
constexpr int GIFT_CORNER_Y = GIFT_MODULE_H - REPORT_GIFT_SIDE; //!< the gift's top in its module
//! The HUD's coin (HUD1 frame 10) is the report's coin icon too. The HUD draws it 35 left of its "x" on the count's
//! line; the report draws it at 120 %, scaled about its module's middle, 42 left of and 20 below its count's sign. So
//! the coin fills the top right corner of a larger module that is clear elsewhere: the report's scaling carries that
//! corner up and right onto its count's line, while the HUD's plain draw leaves it beside its "x". The coin's
//! sparkle and the extra life play over it, shifted as far.
constexpr int COIN_MODULE_W = 140;
constexpr int COIN_MODULE_H = 200;
constexpr int COIN_SHIFT_X = 12; //!< the coin right of the HUD's drawing point, a little nearer its "x"
constexpr int HUD_COIN = 10;
constexpr int COIN_SPARKLE_ANIM = 5;
constexpr int EXTRA_LIFE_ANIM = 25;
//! A spot of the gift's box, beside its ribbon, where the frame shows its own colour.
constexpr SFieldPoint GIFT_FACE_SPOT = {5.6, 14.4};
constexpr uint32_t GIFT_RIBBON = 0xFFF2C230u; // gold: no red an enemy is told apart by
//! The extra life is a green bottle with a cork in the stages: its icon is that bottle.
constexpr uint32_t LIFE_BOTTLE_FILL = 0xFF3CC850u;
constexpr uint32_t LIFE_BOTTLE_CORK = 0xFFC89050u;
//! The eight-way stick (HUD1 frame 52) seen from above on its 90-unit square: a round plate round an octagonal gate
//! (its eight ways), the stick's ball top standing up in the middle. The held direction (frames 53 to 60: up, then
//! each eighth of a turn clockwise) draws the whole stick again over it, tilted that way: the ball, lit in one warm
//! yellow (each frame a step apart so that a probe tells them apart), leans out along its shaft.
constexpr double STICK_MIDDLE = 45, STICK_PLATE = 42, STICK_GATE = 34, STICK_BALL = 14, STICK_TILT = 15;
constexpr double STICK_SHAFT = 5;
constexpr uint32_t STICK_BALL_FILL = 0xFFE04848u;
constexpr uint32_t STICK_SHINE = 0xFFFFF6E4u;
constexpr int STICK_FRAME = 52;
constexpr int PAD_HELD_FIRST = 53;
constexpr int PAD_HELD_COUNT = 8;
constexpr int PAD_HELD_DIRECTION[PAD_HELD_COUNT][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                       {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
//! The direction pad (HUD1 frame 0): a round pad, see-through inside its rim, with an arrow at each of its four
//! ways; its thumb (frame 1) slides over it, ringed by a glow (frame 69) while a finger is on it.
constexpr double DPAD_MIDDLE = 45, DPAD_RIM = 40, DPAD_RIM_HALF_WIDTH = 3.5, DPAD_ARROW_TIP = 35,
                 DPAD_ARROW_BASE = 25, DPAD_ARROW_HALF_WIDTH = 7;
constexpr double THUMB_GLOW_RADIUS = 21, THUMB_GLOW_HALF_WIDTH = 2.5;
//! The start sign the ride and the mini-games bob after their 3-2-1 (HUD1 frame 118, drawn unscaled at (190, 127)
//! and (190, 133)): "GO!" in light letters on a dark green board in a rim of the frame's own colour, its middle
//! under the countdown's digits (drawn at (240, 140), their middle at (246, 146)).
constexpr int START_SIGN_X = 8, START_SIGN_Y = -8, START_SIGN_W = 96, START_SIGN_H = 44;
constexpr double START_SIGN_ROUND = 9, START_SIGN_RIM = 3, START_SIGN_LETTER_OUTLINE = 1.2;
constexpr double START_SIGN_MIDDLE_Y = 22, START_SIGN_LETTER_RX = 9.5, START_SIGN_LETTER_RY = 11;
constexpr double START_SIGN_STROKE = 3;
constexpr double START_SIGN_G_X = 26, START_SIGN_O_X = 56, START_SIGN_MARK_X = 80;
//! The clocks' colon (HUD1 frame 76), drawn at 80 % about its module's middle 2 right of the minutes' last digit's
//! advance and 4 below the digits' line: two dots in a module 8 wide whose middle lands in the middle of the gap
//! between the digits' pictures, and 4 higher than its drawing point, so that the dots straddle the digits' middle.
constexpr int COLON_X = 0, COLON_Y = -4, COLON_W = 8, COLON_H = 12;
constexpr double COLON_DOT_RADIUS = 1.5, COLON_DOT_SPREAD = 3.1;

const SHudBank* Find(int row)
{
    for (const SHudBank& bank : BANKS)
        if (bank.row == row)
            return &bank;
    return nullptr;
}

int TotalFrames(const SHudBank& bank)
{
    return bank.frames + bank.anims * CDemoHud::ANIM_FRAMES;
}

//! Eight levels a channel, none near black, so that a drawn picture never matches a cleared screen; indexes from 512
//! on take a second palette of levels between the first one's.
uint32_t Colour(int index)
{
    const uint32_t base = index >= SECOND_PALETTE ? 0x3E : 0x30;
    auto level = [base](int k) { return static_cast<uint32_t>(base + 0x1C * (k & 7)); };
    return SPixelImage::argb(255, level(index), level(index >> 3), level(index >> 6));
}

int ColourIndex(int row, int frame, int colourBase)
{
    if (row == 0 && frame >= HINT_OWN_COLOURS)
        return SECOND_PALETTE + (frame - HINT_OWN_COLOURS);
    return colourBase + frame;
}

//! A heart filling a 12 x 12 box: two lobes over a point.
double Heart(SFieldPoint p)
{
    const double lobes = std::min(CShapeField::circle(p, 3.6, 4.3, 2.9), CShapeField::circle(p, 8.4, 4.3, 2.9));
    // The point: a triangle under the lobes, as the largest distance to its three sides.
    const double left = (p.x - 0.9) * -0.772 + (p.y - 5.0) * 0.635;
    const double right = (p.x - 11.1) * 0.772 + (p.y - 5.0) * 0.635;
    return std::min(lobes, std::max({left, right, 4.6 - p.y}));
}

//! Strokes of the digits 0 to 9 in a 12 x 12 box; every one crosses the box's middle.
std::vector<std::vector<SFieldPoint>> DigitStrokes(int digit)
{
    std::vector<std::vector<SFieldPoint>> s;
    auto ellipse = [](double cx, double cy, double rx, double ry)
    {
        std::vector<SFieldPoint> e;
        for (int k = 0; k <= 24; ++k)
            e.push_back({cx + rx * std::cos(k * M_PI / 12), cy + ry * std::sin(k * M_PI / 12)});
        return e;
    };
    switch (digit)
    {
    case 0: s = {ellipse(6, 6, 3.2, 4.4), {{4.6, 8.4}, {7.4, 3.6}}}; break; // slashed, so it is no letter O
    case 1: s = {{{4, 3.6}, {6, 1.8}, {6, 10.2}}, {{4, 10.2}, {8, 10.2}}}; break;
    case 2: s = {{{3.4, 3.6}, {4.8, 1.9}, {7.2, 1.9}, {8.5, 3.6}, {8.2, 4.9}, {6, 6.6}, {3.4, 10.2}, {8.7, 10.2}}}; break;
    case 3: s = {{{3.4, 1.9}, {8.4, 1.9}, {5.4, 5.9}, {7, 5.9}, {8.6, 7.6}, {8, 9.6}, {6, 10.3}, {3.4, 9.6}}}; break;
    case 4: s = {{{6.6, 10.3}, {6.6, 1.8}, {3, 7.6}, {9, 7.6}}}; break;
    case 5: s = {{{8.5, 1.9}, {4, 1.9}, {3.7, 5.6}, {6, 5.4}, {8, 6.1}, {8.7, 8}, {7.5, 10}, {5, 10.3}, {3.3, 9.4}}}; break;
    case 6:
        s = {{{8, 2.4}, {6, 1.8}, {4, 3.4}, {3.3, 7}, {4, 9.5}, {6, 10.3}, {8, 9.5}, {8.7, 7.8}, {8, 6.1}, {6, 5.6},
              {4, 6.3}, {3.4, 7.5}}};
        break;
    case 7: s = {{{3.4, 1.9}, {8.6, 1.9}, {3.9, 10.3}}}; break;
    case 8: s = {ellipse(6, 3.95, 2.5, 2.05), ellipse(6, 8.2, 2.9, 2.2)}; break;
    default:
        s = {{{4, 9.6}, {6, 10.2}, {8, 8.6}, {8.7, 5}, {8, 2.5}, {6, 1.7}, {4, 2.5}, {3.3, 4.2}, {4, 5.9}, {6, 6.4},
              {8, 5.7}, {8.6, 4.5}}};
        break;
    }
    return s;
}

double Digit(SFieldPoint p, int digit)
{
    double d = 1e9;
    for (const std::vector<SFieldPoint>& stroke : DigitStrokes(digit))
        d = std::min(d, CShapeField::polyline(p, stroke, 1.45));
    return d;
}

//! A picture: the colour at a layout point of its module, from the frame's own colour.
using Picture = std::function<uint32_t(SFieldPoint)>;

//! A shape of distance d: fill inside, the dark outline around it, then a soft edge to clear.
uint32_t Shade(double d, uint32_t fill)
{
    return CShapeField::shade(d, fill, OUTLINE_COLOUR, OUTLINE_WIDTH);
}

//! Where a frame sits relative to its drawing point and how big it is (layout units).
struct SLayout
{
    int x = 0, y = 0, w = CDemoHud::SQUARE, h = CDemoHud::SQUARE;
};

//! The music player's controls on HUD1, drawn at (10, 88) and (0, 88): the button that opens the panel, and the
//! panel in one frame for each button held and player state, its keys in the lower part of their touch areas
//! (below the lives, which the HUD draws over the panel): previous (52, 55)-(92, 108), play or pause (92, 55)-(128,
//! 110), next (127, 53)-(164, 108) and the song list (163, 55)-(214, 109). The panel's opening and closing
//! (animations 22 and 23) show it partly slid out.
constexpr int MUSIC_BUTTON = 86;
constexpr int MUSIC_BUTTON_HELD = 87;
enum EMusicKey
{
    MUSIC_KEY_NONE = -1,
    MUSIC_KEY_PREVIOUS,
    MUSIC_KEY_PLAY,
    MUSIC_KEY_NEXT,
    MUSIC_KEY_LIST
};
struct SMusicPanelFrame
{
    int frame;
    EMusicKey held;
    bool playing;
};
const SMusicPanelFrame MUSIC_PANEL_FRAMES[] = {
    {88, MUSIC_KEY_NONE, false},    {92, MUSIC_KEY_PREVIOUS, false}, {91, MUSIC_KEY_PLAY, false},
    {90, MUSIC_KEY_NEXT, false},    {89, MUSIC_KEY_LIST, false},     {104, MUSIC_KEY_NONE, true},
    {141, MUSIC_KEY_PREVIOUS, true}, {105, MUSIC_KEY_PLAY, true},     {140, MUSIC_KEY_NEXT, true},
    {139, MUSIC_KEY_LIST, true}};
constexpr int MUSIC_PANEL_FRAME_COUNT = sizeof(MUSIC_PANEL_FRAMES) / sizeof(MUSIC_PANEL_FRAMES[0]);
constexpr int PANEL_OPENING_ANIM = 22; //!< and 23 closing
//! The panel's box from its drawing point, and its keys' middles and radius inside the box.
struct SMusicPanelBox
{
    int x, y, w, h;
};
constexpr SMusicPanelBox MUSIC_PANEL = {48, -5, 170, 30};
const double MUSIC_KEY_X[4] = {24, 62, 97.5, 140.5};
constexpr double MUSIC_KEY_Y = 15;
constexpr double MUSIC_KEY_RADIUS = 13;
//! A spot of the panel's face left of its keys, and one of the button's face beside its note (from the box).
constexpr SFieldPoint PANEL_FACE_SPOT = {6, 15};
constexpr SFieldPoint BUTTON_FACE_SPOT = {8, 21.5};
constexpr uint32_t MUSIC_KEY_FACE = 0xFFF2EAD8u;
constexpr uint32_t MUSIC_KEY_HELD = 0xFFF0C838u;

//! The panel frames 0 .. MUSIC_PANEL_FRAME_COUNT - 1 and the slide frames after them; -1 for any other frame.
int MusicPanelIndex(int frame)
{
    for (int i = 0; i < MUSIC_PANEL_FRAME_COUNT; ++i)
        if (MUSIC_PANEL_FRAMES[i].frame == frame)
            return i;
    const int slide = frame - CDemoHud::animFrame(HUD1_ROW, PANEL_OPENING_ANIM, 0);
    return slide >= 0 && slide < 2 * CDemoHud::ANIM_FRAMES ? MUSIC_PANEL_FRAME_COUNT + slide : -1;
}

//! How much of the panel a slide frame shows (a third, then two thirds while opening; the reverse while closing); 0
//! for a frame that is no slide frame.
int PanelSlideWidth(int frame)
{
    const int slide = MusicPanelIndex(frame) - MUSIC_PANEL_FRAME_COUNT;
    if (slide < 0)
        return 0;
    const int thirds = slide < CDemoHud::ANIM_FRAMES ? slide + 1 : 2 * CDemoHud::ANIM_FRAMES - slide;
    return MUSIC_PANEL.w * thirds / 3;
}

//! A button prompt's frame of HUD1: its animation frame and the pad frame of the button it calls for.
struct SButtonPrompt
{
    int k = -1; //!< -1 for a frame that is no prompt's
    int button = -1;
};

SButtonPrompt ButtonPromptOf(int frame)
{
    for (int k = 0; k < CDemoHud::ANIM_FRAMES; ++k)
    {
        if (frame == CDemoHud::animFrame(HUD1_ROW, BUTTON3_PROMPT_ANIM, k))
            return {k, 6};
        if (frame == CDemoHud::animFrame(HUD1_ROW, BUTTON1_PROMPT_ANIM, k))
            return {k, 2};
    }
    return {};
}

//! The hero's badge in play, one frame per hero and with or without the music controls: the HUD draws it at the
//! status panel's point (10, 88), which the music button covers, and it stands just left of the lives' "x" (HUD1
//! frame 20 at (90, 72)) as the picture of what the lives count.
bool IsPlayBadge(int frame)
{
    return frame == 8 || frame == 85 || frame == 120 || frame == 146 || frame == 149 || frame == 151;
}
constexpr int PLAY_BADGE_X = 90 - 2 - CDemoHud::SQUARE - 10;
constexpr int PLAY_BADGE_Y = 72 - 88;

//! Touch controls are drawn around the centres of their touch areas, which lie away from the drawing points;
//! everything else fills its square.
SLayout LayoutOf(int row, int frame)
{
    if (row == ACHIEVEMENT_ROW && frame < ACHIEVEMENT_PICTURES)
        return {0, 0, ACHIEVEMENT_SIDE, ACHIEVEMENT_SIDE};
    if (row == CURTAIN_ROW)
        return {0, -300, 480, 300}; // drawn from the bottom-left corner of the play area
    if (row == QTE_ROW && frame == QTE_FLICK_HINT)
        return {0, 0, 40, 22};
    // The minigame bank is drawn in screen pixels (offsets here in half pixels): the level caption's plate, drawn
    // at (360, 10) stretched by 120 % x 200 % about its middle, lands at layout (350, 26) to (470, 53), behind the
    // caption's text.
    if (row == MINIGAME_ROW && frame == 5)
        return {204, 30, 107, 15};
    // The rodeo's balance bar and its marker are placed from x 377 onwards: their pictures lie 300 to the left, so
    // that the whole bar shows on the 480-wide layout.
    if (row == HINT_ROW && frame == RODEO_BAR_FRAME)
        return {-300, 0, 330, 14};
    if (row == HINT_ROW && frame == RODEO_MARKER_FRAME)
        return {-300, 0, 10, 12};
    if (row == HINT_ROW && frame == 1) // the dancing game's score icon
        return {0, 0, 24, 24};
    if (row == HINT_ROW && frame >= 28 && frame <= 35) // the dancing game's instrument buttons, as big as their areas
        return {0, 0, 60, 60};
    if (row == HUD2_ROW && (frame == REPORT_LIVES || frame == REPORT_ENEMIES))
        return {REPORT_ICON_X, REPORT_ICON_Y, REPORT_ICON, REPORT_ICON};
    if (row == HUD2_ROW && frame == REPORT_LETTERS)
        return {REPORT_ICON_X, REPORT_LETTER_Y, REPORT_ICON, REPORT_ICON};
    if (row != HUD1_ROW)
        return {};
    if (frame == HUD_COIN)
        return {COIN_SHIFT_X + CDemoHud::SQUARE - COIN_MODULE_W, 0, COIN_MODULE_W, COIN_MODULE_H};
    for (int anim : {COIN_SPARKLE_ANIM, EXTRA_LIFE_ANIM})
    {
        const int first = CDemoHud::animFrame(HUD1_ROW, anim, 0);
        if (frame >= first && frame < first + CDemoHud::ANIM_FRAMES)
            return {COIN_SHIFT_X, 0, CDemoHud::SQUARE, CDemoHud::SQUARE};
    }
    if (IsPlayBadge(frame))
        return {PLAY_BADGE_X, PLAY_BADGE_Y, CDemoHud::SQUARE, CDemoHud::SQUARE};
    if (const SButtonPrompt prompt = ButtonPromptOf(frame); prompt.k >= 0) // centred on its button
    {
        const SLayout b = LayoutOf(HUD1_ROW, prompt.button);
        return {b.x + (b.w - PROMPT_SIDE) / 2, b.y + (b.h - PROMPT_SIDE) / 2, PROMPT_SIDE, PROMPT_SIDE};
    }
    switch (frame)
    {
    case 0: return {13, -115, 90, 90};                                      // direction pad, round (58, -70)
    case 1: return {20, -60, 36, 36};                                       // its thumb, round (38, -42)
    case 69: return {14, -66, 48, 48};                                      // the thumb's glow, round it
    case 52: return {3, -87, 90, 90};                                       // eight-way stick, round (48, -42)
    case 53: case 54: case 55: case 56: case 57: case 58: case 59: case 60: return {3, -87, 90, 90}; // it tilted
    case 2: case 3: case 72: case 73: case 74: return {-5, -59, 56, 56};   // button 1, round (23, -31)
    case 4: case 5: return {1, -56, 56, 56};                                // button 2, round (29, -28)
    case 6: case 7: return {-4, -63, 56, 56};                               // button 3, round (24, -35)
    case 93: return {17, 26, 69, 46};                                       // the menus' flag highlight, a ring
    case CDemoHud::START_SIGN_FRAME: return {START_SIGN_X, START_SIGN_Y, START_SIGN_W, START_SIGN_H};
    case CDemoHud::CLOCK_COLON_FRAME: return {COLON_X, COLON_Y, COLON_W, COLON_H};
    // The life screen's hero, drawn at (170, 204): just left of the lives' times sign at (250, 190), its middle on
    // the sign's and the count's.
    case 142: case 143: case 144:
        return {250 - LIFE_BADGE_GAP - LIFE_BADGE_SIDE - 170, 190 + CDemoHud::SQUARE / 2 - LIFE_BADGE_SIDE / 2 - 204,
                LIFE_BADGE_SIDE, LIFE_BADGE_SIDE};
    case 71: return {0, 0, 20, 30};                                         // a dance prompt's rising tail
    case REPORT_GIFTS: return {HUD_GIFT_X, HUD_GIFT_Y - GIFT_CORNER_Y, GIFT_MODULE_W, GIFT_MODULE_H};
    case MUSIC_BUTTON: case MUSIC_BUTTON_HELD: return {-8, -32, 43, 43};     // round the toggle's area (1, 55)-(46, 100)
    default: break;
    }
    if (MusicPanelIndex(frame) >= 0)
        return {MUSIC_PANEL.x, MUSIC_PANEL.y, PanelSlideWidth(frame) > 0 ? PanelSlideWidth(frame) : MUSIC_PANEL.w,
                MUSIC_PANEL.h};
    return {};
}

//! The start sign: the board and its rim, then "GO!" over it, each letter a stroke in a dark outline.
Picture StartSignPicture(uint32_t fill)
{
    const double cy = START_SIGN_MIDDLE_Y, rx = START_SIGN_LETTER_RX, ry = START_SIGN_LETTER_RY;
    // The G: round from its upper right over the top, down the left and along the bottom to the right's middle,
    // then its bar in to the middle.
    std::vector<SFieldPoint> g;
    for (int deg = -65; deg >= -360; deg -= 5)
        g.push_back({START_SIGN_G_X + rx * std::cos(deg * M_PI / 180), cy + ry * std::sin(deg * M_PI / 180)});
    g.push_back({START_SIGN_G_X + 1.5, cy});
    std::vector<SFieldPoint> o;
    for (int deg = 0; deg <= 360; deg += 5)
        o.push_back({START_SIGN_O_X + rx * std::cos(deg * M_PI / 180), cy + ry * std::sin(deg * M_PI / 180)});
    return [=](SFieldPoint p)
    {
        const double mark = std::min(CShapeField::segment(p, {START_SIGN_MARK_X, cy - ry + 0.5},
                                                          {START_SIGN_MARK_X, cy}, START_SIGN_STROKE - 0.2),
                                     CShapeField::circle(p, START_SIGN_MARK_X, cy + ry - 2, START_SIGN_STROKE - 0.2));
        const double letters = std::min(
            {CShapeField::polyline(p, g, START_SIGN_STROKE), CShapeField::polyline(p, o, START_SIGN_STROKE), mark});
        if (letters <= 0)
            return CDemoHud::START_SIGN_LETTERS;
        if (letters <= START_SIGN_LETTER_OUTLINE)
            return OUTLINE_COLOUR;
        const double board = CShapeField::roundedBox(p, 1, 1, START_SIGN_W - 1, START_SIGN_H - 1, START_SIGN_ROUND);
        return board <= -START_SIGN_RIM ? CDemoHud::START_SIGN_BOARD : Shade(board, fill);
    };
}

//! Round button of radius r in a box of side s with a symbol (a distance field) in dark on it.
uint32_t Button(SFieldPoint p, double s, uint32_t fill, double symbol)
{
    const double r = s / 2 - 1.5;
    const double d = CShapeField::circle(p, s / 2, s / 2, r);
    if (d <= 0)
    {
        if (symbol <= 0)
            return OUTLINE_COLOUR;
        // A lighter rim inside the outline gives the button some depth.
        return d > -2.0 ? CShapeField::scale(fill, 1.2) : fill;
    }
    return Shade(d, fill);
}

//! A pad button: a round key of its frame's colour with its symbol (centred on the key) light in a dark rim.
uint32_t PadButton(SFieldPoint p, double s, uint32_t fill, CShapeField::ESymbol symbol, uint32_t face)
{
    const double d = CShapeField::circle(p, s / 2, s / 2, s / 2 - 1.5);
    if (d > 0)
        return Shade(d, fill);
    const double mark = CShapeField::symbol(symbol, p, s / 2, s / 2, PAD_SYMBOL_SIZE);
    if (mark <= 0)
        return face;
    if (mark <= PAD_SYMBOL_RIM)
        return OUTLINE_COLOUR;
    return d > -2.0 ? CShapeField::scale(fill, 1.2) : fill;
}

//! The level report's icons, each what its row counts: the extra lives as the bottle the stages hold, the gifts as a
//! wrapped present, the enemies as a horned head knocked out, the letters as the letter e of the three to find. Each
//! is drawn on a 16-unit square.
Picture ReportIconPicture(int row, int frame, uint32_t fill)
{
    if (row == HUD1_ROW) // the gift: a box under its lid, a ribbon down the middle and a bow on top
        return [=](SFieldPoint at)
        {
            const double k = static_cast<double>(REPORT_ICON) / REPORT_GIFT_SIDE;
            const SFieldPoint p{at.x * k, at.y * k};
            const double box = CShapeField::roundedBox(p, 2, 7, 14, 15.2, 1);
            const double lid = CShapeField::roundedBox(p, 1, 4.6, 15, 7.6, 0.8);
            const double bow = std::min(std::fabs(CShapeField::circle(p, 5.6, 2.8, 1.8)) - 0.7,
                                        std::fabs(CShapeField::circle(p, 10.4, 2.8, 1.8)) - 0.7);
            const double d = std::min({box, lid, bow});
            if (d > 0)
                return Shade(d, fill);
            if (bow <= 0 || std::fabs(p.x - 8) <= 1.3)
                return GIFT_RIBBON;
            if (std::fabs(p.y - 7.3) <= 0.4)
                return OUTLINE_COLOUR;
            return lid <= 0 ? CShapeField::scale(fill, 1.15) : fill;
        };
    if (frame == REPORT_LIVES) // the bottle: a round-shouldered body with a light stripe, its neck and its cork
        return [=](SFieldPoint p)
        {
            const double body = CShapeField::roundedBox(p, 3.2, 6.4, 12.8, 15.2, 2.8);
            const double neck = CShapeField::roundedBox(p, 6.3, 2.6, 9.7, 7.5, 0.6);
            const double cork = CShapeField::roundedBox(p, 5.8, 0.8, 10.2, 3.6, 0.8);
            const double d = std::min({body, neck, cork});
            if (d > 0)
                return Shade(d, fill);
            if (cork <= 0)
                return LIFE_BOTTLE_CORK;
            if (std::fabs(cork) <= 0.45)
                return OUTLINE_COLOUR;
            return CShapeField::roundedBox(p, 4.8, 8.4, 6.4, 13.6, 0.7) <= 0 ? CShapeField::scale(fill, 1.45) : fill;
        };
    if (frame == REPORT_ENEMIES) // a horned head with crossed-out eyes and a jagged mouth
        return [=](SFieldPoint p)
        {
            const double head = CShapeField::circle(p, 8, 9.4, 5.9);
            const double horns = std::min(CShapeField::polygon(p, {{2.6, 7.4}, {1.6, 0.9}, {6.4, 4.4}}),
                                          CShapeField::polygon(p, {{13.4, 7.4}, {14.4, 0.9}, {9.6, 4.4}}));
            double marks = CShapeField::polyline(p, {{4.6, 12.4}, {6.1, 11.4}, {7.3, 12.6}, {8.7, 11.4}, {9.9, 12.6},
                                                     {11.4, 11.4}},
                                                 0.5);
            for (double x : {5.7, 10.3})
                marks = std::min({marks, CShapeField::segment(p, {x - 1.3, 7.1}, {x + 1.3, 9.7}, 0.5),
                                  CShapeField::segment(p, {x - 1.3, 9.7}, {x + 1.3, 7.1}, 0.5)});
            const double d = std::min(head, horns);
            if (d <= 0 && marks <= 0)
                return OUTLINE_COLOUR;
            return Shade(d, fill);
        };
    return [=](SFieldPoint p) // the letter e: its bar and its open ring, one stroke
    {
        std::vector<SFieldPoint> e = {{3.6, 8.6}, {12.4, 8.6}};
        for (int k = 1; k <= 24; ++k)
        {
            const double a = -(2 * M_PI - 0.8) * k / 24;
            e.push_back({8 + 4.4 * std::cos(a), 8.6 + 4.4 * std::sin(a)});
        }
        return Shade(CShapeField::polyline(p, e, 1.5), fill);
    };
}

//! The dancing game's pictures: the score icon (a note) and the instrument buttons, idle (even frames) and pressed
//! (odd frames, lit at the rim): 28/29 the bray (a mule's head), 30/31 the burp (rising bubbles), 32/33 the laugh
//! (a laughing face), 34/35 the fart (a puff with speed lines). Each symbol keeps off the button's left part.
Picture DancePicture(int frame, uint32_t fill)
{
    if (frame == 1) // a dark note on a disc of the frame's colour, which keeps its colour where probes look
        return [=](SFieldPoint p)
        {
            const double note =
                std::min({CShapeField::circle(p, 10.5, 16.5, 3.5), CShapeField::segment(p, {13.5, 16}, {13.5, 6}, 1.3),
                          CShapeField::segment(p, {13.5, 6}, {18.5, 9.5}, 1.3)});
            const double disc = CShapeField::circle(p, 12, 12, 11);
            return disc <= 0 && note <= 0 ? OUTLINE_COLOUR : Shade(disc, fill);
        };
    std::function<double(SFieldPoint)> symbol;
    switch ((frame - 28) / 2)
    {
    case 0:
        symbol = [](SFieldPoint p)
        {
            const double face = CShapeField::roundedBox(p, 23, 22, 39, 48, 7);
            const double ears = std::min(CShapeField::segment(p, {26, 24}, {21, 9}, 3.5),
                                         CShapeField::segment(p, {36, 24}, {41, 9}, 3.5));
            const double nostrils =
                std::min(CShapeField::circle(p, 27.5, 42, 1.6), CShapeField::circle(p, 34.5, 42, 1.6));
            return nostrils <= 0 ? 1.0 : std::min(face, ears);
        };
        break;
    case 1:
        symbol = [](SFieldPoint p)
        {
            return std::min({std::fabs(CShapeField::circle(p, 30, 40, 8)) - 2.2,
                             std::fabs(CShapeField::circle(p, 40, 25, 5.5)) - 2.0,
                             std::fabs(CShapeField::circle(p, 33, 14, 3.5)) - 1.8});
        };
        break;
    case 2:
        symbol = [](SFieldPoint p)
        {
            const double ring = std::fabs(CShapeField::circle(p, 32, 30, 15)) - 2.2;
            const double eyes = std::min(CShapeField::polyline(p, {{24, 26}, {27, 22}, {30, 26}}, 1.5),
                                         CShapeField::polyline(p, {{34, 26}, {37, 22}, {40, 26}}, 1.5));
            const double mouth = std::max(CShapeField::circle(p, 32, 32, 9), 32 - p.y);
            return std::min({ring, eyes, mouth});
        };
        break;
    default:
        symbol = [](SFieldPoint p)
        {
            const double puff = std::min({CShapeField::circle(p, 28, 36, 7), CShapeField::circle(p, 36, 32, 8),
                                          CShapeField::circle(p, 42, 38, 6)});
            const double lines = std::min({CShapeField::segment(p, {26, 20}, {44, 20}, 1.5),
                                           CShapeField::segment(p, {30, 25}, {48, 25}, 1.5),
                                           CShapeField::segment(p, {34, 46}, {48, 46}, 1.5)});
            return std::min(puff, lines);
        };
        break;
    }
    const bool pressed = (frame - 28) % 2 == 1;
    return [=](SFieldPoint p)
    {
        if (pressed && CShapeField::circle(p, 30, 30, 28.5) <= 0 && CShapeField::circle(p, 30, 30, 28.5) > -4.0)
            return 0xFFFFF4C0u; // the pressed button's glowing rim
        return Button(p, 60, fill, symbol(p));
    };
}

//! An achievement's picture: a medal in the frame's colour with a star of its own number of points (3 to 16); the
//! last picture, not yet earned, a grey medal with a question mark.
Picture AchievementPicture(int frame, uint32_t fill)
{
    if (frame == ACHIEVEMENT_PICTURES - 1)
        return [](SFieldPoint p) -> uint32_t
        {
            const double mark =
                std::min(CShapeField::polyline(
                             p, {{19, 19}, {21, 14}, {26, 12}, {31, 14}, {33, 19}, {31, 23}, {26, 26}, {26, 31}}, 2.4),
                         CShapeField::circle(p, 26, 38, 2.6));
            const double disc = CShapeField::circle(p, 26, 26, 23);
            if (disc <= 0 && mark <= 0)
                return OUTLINE_COLOUR;
            return Shade(disc, 0xFF8C8C8Cu);
        };
    const int points = 3 + frame;
    return [=](SFieldPoint p) -> uint32_t
    {
        const double disc = CShapeField::circle(p, 26, 26, 23);
        const double a = std::atan2(p.y - 26, p.x - 26) + 1.5708;
        const double star = std::hypot(p.x - 26, p.y - 26) - (12 + 5 * std::cos(points * a));
        if (disc <= 0 && star <= 0)
            return 0xFFFFF4C0u;
        if (disc <= 0 && star <= OUTLINE_WIDTH)
            return OUTLINE_COLOUR;
        return disc > -2.0 && disc <= 0 ? CShapeField::scale(fill, 0.6) : Shade(disc, fill);
    };
}

//! The music button: a round key in the frame's own colour with a note on it. The panel: a face in the frame's own
//! colour with its four round keys, light at rest and golden while held: previous, play (pause while the player
//! plays), next and the song list.
Picture MusicPicture(int frame, uint32_t fill)
{
    if (frame == MUSIC_BUTTON || frame == MUSIC_BUTTON_HELD)
        return [=](SFieldPoint p)
        {
            const double s = LayoutOf(HUD1_ROW, frame).w;
            return Button(p, s, fill, CShapeField::symbol(CShapeField::SYMBOL_NOTE, p, s / 2, s / 2, 24));
        };
    const int index = MusicPanelIndex(frame);
    const SMusicPanelFrame state =
        index < MUSIC_PANEL_FRAME_COUNT ? MUSIC_PANEL_FRAMES[index] : SMusicPanelFrame{frame, MUSIC_KEY_NONE, false};
    const CShapeField::ESymbol symbols[4] = {CShapeField::SYMBOL_PREVIOUS,
                                             state.playing ? CShapeField::SYMBOL_PAUSE : CShapeField::SYMBOL_PLAY,
                                             CShapeField::SYMBOL_NEXT, CShapeField::SYMBOL_LIST};
    return [=](SFieldPoint p)
    {
        int k = 0;
        for (int i = 1; i < 4; ++i)
            if (std::fabs(p.x - MUSIC_KEY_X[i]) < std::fabs(p.x - MUSIC_KEY_X[k]))
                k = i;
        const double key = CShapeField::circle(p, MUSIC_KEY_X[k], MUSIC_KEY_Y, MUSIC_KEY_RADIUS);
        if (key <= 0)
        {
            if (CShapeField::symbol(symbols[k], p, MUSIC_KEY_X[k], MUSIC_KEY_Y, 15) <= 0)
                return OUTLINE_COLOUR;
            return k == state.held ? MUSIC_KEY_HELD : MUSIC_KEY_FACE;
        }
        if (key <= OUTLINE_WIDTH)
            return OUTLINE_COLOUR;
        return Shade(CShapeField::roundedBox(p, 1, 1, MUSIC_PANEL.w - 1, MUSIC_PANEL.h - 1, 12), fill);
    };
}

//! A frame's fill: its own colour of the palette, or one set apart for it.
uint32_t FrameFill(int row, int frame, int colourBase)
{
    if (row == MINIGAME_ROW && frame == 5)
        return CAPTION_PLATE_FILL; // dark, so that the caption's light text reads on it
    // The music panel's frames share one dark blue, each a few steps apart, so that the panel keeps its colour
    // whichever key is held and a probe still tells the frames apart.
    if (row == HUD1_ROW && MusicPanelIndex(frame) >= 0)
        return SPixelImage::argb(255, 0x20 + 8 * (MusicPanelIndex(frame) % 4), 0x32,
                                 0x48 + 8 * (MusicPanelIndex(frame) / 4));
    if (row == HUD2_ROW && frame == REPORT_LIVES)
        return LIFE_BOTTLE_FILL;
    if (row == HUD1_ROW && frame >= PAD_HELD_FIRST && frame < PAD_HELD_FIRST + PAD_HELD_COUNT)
        return SPixelImage::argb(255, 0xFF, 0xD8 - 4 * (frame - PAD_HELD_FIRST), 0x40);
    return row == QTE_ROW && frame == QTE_FLICK_HINT ? FLICK_HINT_FILL : Colour(ColourIndex(row, frame, colourBase));
}

Picture PictureOf(int row, int frame, int colourBase)
{
    const uint32_t fill = FrameFill(row, frame, colourBase);
    const SLayout l = LayoutOf(row, frame);
    const double s = l.w;
    if (row == ACHIEVEMENT_ROW && frame < ACHIEVEMENT_PICTURES)
        return AchievementPicture(frame, fill);
    if (row == HUD1_ROW && (frame == MUSIC_BUTTON || frame == MUSIC_BUTTON_HELD || MusicPanelIndex(frame) >= 0))
        return MusicPicture(frame, fill);
    if (row == CURTAIN_ROW) // velvet panels with folds and a gold fringe, parting on the second frame
        return [=](SFieldPoint p)
        {
            const double panel = frame % 2 == 0 ? 200.0 : 90.0;
            const double inner = std::min(p.x, 480.0 - p.x);
            if (p.y < 34.0) // the valance across the top
                return p.y > 28.0 ? 0xFFF0C830u : CShapeField::scale(fill, 0.85 + 0.15 * std::cos(p.x / 6.0));
            if (inner > panel)
                return 0u;
            if (inner > panel - 5.0)
                return 0xFFF0C830u;
            return CShapeField::scale(fill, 0.75 + 0.25 * std::cos(inner / 7.0));
        };
    if (row == HINT_ROW && frame == RODEO_BAR_FRAME) // red at both ends, through yellow to green where the seat's
                                                     // middle lies (x 176)
        return [=](SFieldPoint p)
        {
            const double d = CShapeField::roundedBox(p, 1, 1, l.w - 1, l.h - 1, 5);
            if (d > 0)
                return Shade(d, fill);
            if (d > -2.0) // a rim in the frame's own colour
                return fill;
            const double off = std::min(1.0, std::fabs(p.x - 176.0) / 150.0);
            const uint32_t r = static_cast<uint32_t>(std::min(1.0, 2.0 * off) * 220 + 20);
            const uint32_t g = static_cast<uint32_t>(std::min(1.0, 2.0 * (1.0 - off)) * 190 + 20);
            return SPixelImage::argb(255, r, g, 40);
        };
    if (row == HINT_ROW && frame == RODEO_MARKER_FRAME) // a pointer up at the bar
        return [=](SFieldPoint p)
        {
            const double up = std::max({(p.x - 5) * 0.9 - (p.y - 1) * 0.45, -(p.x - 5) * 0.9 - (p.y - 1) * 0.45,
                                        p.y - 11.0});
            return Shade(up, fill);
        };
    // The mini-games' score icons: the archery target's rings and the basketball with its seams, each centred on
    // the frame's own colour.
    if (row == HINT_ROW && frame == 15)
        return [=](SFieldPoint p)
        {
            const double d = CShapeField::circle(p, 6, 6, 5.4);
            const double r = std::hypot(p.x - 6, p.y - 6);
            if (d <= 0 && r > 2.2 && r < 3.6)
                return 0xFFF8F4ECu;
            return Shade(d, fill);
        };
    if (row == HINT_ROW && frame == 16)
        return [=](SFieldPoint p)
        {
            const double seams = std::min(
                {std::fabs(CShapeField::circle(p, -3.5, 6, 7.2)), std::fabs(CShapeField::circle(p, 15.5, 6, 7.2)),
                 CShapeField::segment(p, {6, 0.8}, {6, 3.6}, 0.0), CShapeField::segment(p, {6, 8.4}, {6, 11.2}, 0.0)});
            const double d = CShapeField::circle(p, 6, 6, 5.4);
            if (d <= 0 && seams <= 0.45)
                return OUTLINE_COLOUR;
            return Shade(d, fill);
        };
    if (row == HUD2_ROW && frame == LOADING_SPINNER)
        // The loading spinner, which the screens turn about its middle: eight dots round a small hub, the first in
        // the frame's colour and each after it dimmer, so the bright head is seen running round. The hub keeps the
        // frame's own colour at its middle, as every HUD square does.
        return [=](SFieldPoint p)
        {
            const double c = s / 2, ring = s / 2 - 1.8;
            double nearest = CShapeField::circle(p, c, c, 1.1);
            int dot = 0;
            for (int k = 0; k < 8; ++k)
            {
                const double a = k * 3.141592653589793 / 4;
                const double d = CShapeField::circle(p, c + ring * std::cos(a), c + ring * std::sin(a), 1.5 - 0.08 * k);
                if (d < nearest)
                {
                    nearest = d;
                    dot = k;
                }
            }
            return Shade(nearest, CStageTextures::scale(fill, 1.0f - 0.1f * dot));
        };
    if (row == HUD2_ROW && frame == 39) // the clock: a face with a rim and two hands that leave its middle
        return [=](SFieldPoint p)
        {
            const double d = CShapeField::circle(p, 6, 6, 5.4);
            const double hands = std::min(CShapeField::segment(p, {6, 4.4}, {6, 2.0}, 0.45),
                                          CShapeField::segment(p, {7.6, 6}, {9.4, 6}, 0.45));
            if (d <= 0 && (d > -0.9 || hands <= 0))
                return OUTLINE_COLOUR;
            return Shade(d, fill);
        };
    if (row == HUD1_ROW)
    {
        for (int k = 0; k < CDemoHud::ANIM_FRAMES; ++k)
        {
            // The coin's sparkle: a four-pointed glint over the coin, growing.
            if (frame == CDemoHud::animFrame(HUD1_ROW, COIN_SPARKLE_ANIM, k))
                return [=](SFieldPoint p)
                {
                    const double r = k == 0 ? 4.2 : 5.6, w = k == 0 ? 0.9 : 1.2;
                    return Shade(CShapeField::polygon(p, {{6, 6 - r}, {6 + w, 6 - w}, {6 + r, 6}, {6 + w, 6 + w},
                                                          {6, 6 + r}, {6 - w, 6 + w}, {6 - r, 6}, {6 - w, 6 - w}}),
                                 fill);
                };
            // The extra life the hundredth coin buys: a heart in the coin's place.
            if (frame == CDemoHud::animFrame(HUD1_ROW, EXTRA_LIFE_ANIM, k))
                return [=](SFieldPoint p) { return Shade(Heart(p), fill); };
        }
        if (frame == 13 || frame == 16) // full and half heart
            return [=](SFieldPoint p)
            {
                const double d = Heart(p);
                if (frame == 16 && d <= 0 && p.x > 7.6)
                    return 0xFF5A4A46u; // the lost half, greyed
                return Shade(d, fill);
            };
        if (frame == HUD_COIN) // coin: a gold disc with a raised rim and a stamp in the frame's colour
            return [=](SFieldPoint at)
            {
                const SFieldPoint p{at.x - (COIN_MODULE_W - CDemoHud::SQUARE), at.y};
                const double d = CShapeField::circle(p, 6, 6, 5.2);
                if (d > 0)
                    return Shade(d, fill);
                if (CShapeField::circle(p, 6, 6, 2.2) <= 0)
                    return fill;
                return d > -1.0 ? 0xFFB08010u : 0xFFF0C830u;
            };
        if (frame == 20) // times sign
            return [=](SFieldPoint p)
            {
                return Shade(std::min(CShapeField::segment(p, {3, 3}, {9, 9}, 1.4),
                                      CShapeField::segment(p, {9, 3}, {3, 9}, 1.4)),
                             fill);
            };
        if (frame == 21 || frame == 138) // separator
            return [=](SFieldPoint p) { return Shade(CShapeField::segment(p, {8.6, 1.8}, {3.4, 10.2}, 1.45), fill); };
        if ((frame >= 22 && frame <= 31) || (frame >= 94 && frame <= 103)) // digits
        {
            const int digit = frame >= 94 ? frame - 94 : frame - 22;
            return [=](SFieldPoint p) { return Shade(Digit(p, digit), fill); };
        }
        if (frame == CDemoHud::START_SIGN_FRAME)
            return StartSignPicture(fill);
        if (frame == CDemoHud::CLOCK_COLON_FRAME) // two dots, one above the other
            return [=](SFieldPoint p)
            {
                const double y = COLON_H / 2.0;
                return Shade(std::min(CShapeField::circle(p, COLON_W / 2.0, y - COLON_DOT_SPREAD, COLON_DOT_RADIUS),
                                      CShapeField::circle(p, COLON_W / 2.0, y + COLON_DOT_SPREAD, COLON_DOT_RADIUS)),
                             fill);
            };
        if (frame == 46 || frame == 47) // pause: two bars on a round button
            return [=](SFieldPoint p)
            {
                const double bars = std::min(CShapeField::roundedBox(p, 3.2, 3.4, 4.7, 8.6, 0.3),
                                             CShapeField::roundedBox(p, 7.3, 3.4, 8.8, 8.6, 0.3));
                const double d = CShapeField::circle(p, 6, 6, 5.3);
                if (d <= 0 && bars <= 0)
                    return OUTLINE_COLOUR;
                return Shade(d, fill);
            };
        if (frame == 8 || frame == 85 || frame == 120 || frame == 146 || frame == 149 || frame == 151 ||
            (frame >= 142 && frame <= 144)) // the hero's badge: a face in a rounded frame
            return [=](SFieldPoint at)
            {
                const SFieldPoint p{at.x * CDemoHud::SQUARE / s, at.y * CDemoHud::SQUARE / s};
                const double face = CShapeField::roundedBox(p, 0.8, 0.8, 11.2, 11.2, 4);
                const double eyes =
                    std::min(CShapeField::circle(p, 4.2, 4.0, 0.8), CShapeField::circle(p, 7.8, 4.0, 0.8));
                const double mouth = CShapeField::segment(p, {4, 8.6}, {8, 8.6}, 0.55);
                if (face <= 0 && (eyes <= 0 || mouth <= 0))
                    return OUTLINE_COLOUR;
                return Shade(face, fill);
            };
        if (frame == 0) // the direction pad: a rim, an arrow at each way, a veil inside
            return [=](SFieldPoint p)
            {
                const double rim =
                    std::fabs(CShapeField::circle(p, DPAD_MIDDLE, DPAD_MIDDLE, DPAD_RIM)) - DPAD_RIM_HALF_WIDTH;
                double arrows = 1e9;
                for (const auto& way : PAD_HELD_DIRECTION)
                    if (way[0] == 0 || way[1] == 0)
                    {
                        const auto at = [&](double along, double across)
                        {
                            return SFieldPoint{DPAD_MIDDLE + way[0] * along - way[1] * across,
                                               DPAD_MIDDLE + way[1] * along + way[0] * across};
                        };
                        arrows = std::min(arrows, CShapeField::polygon(p, {at(DPAD_ARROW_TIP, 0),
                                                                          at(DPAD_ARROW_BASE, DPAD_ARROW_HALF_WIDTH),
                                                                          at(DPAD_ARROW_BASE, -DPAD_ARROW_HALF_WIDTH)}));
                    }
                const double d = std::min(rim, arrows);
                if (d <= OUTLINE_WIDTH || CShapeField::circle(p, DPAD_MIDDLE, DPAD_MIDDLE, DPAD_RIM) > 0)
                    return Shade(d, fill);
                return (0x50u << 24) | (fill & 0xFFFFFFu); // a veil inside, the world shows through
            };
        if (frame == 1) // the thumb: a round cap with a grip ring
            return [=](SFieldPoint p)
            {
                const double grip = std::fabs(CShapeField::circle(p, s / 2, s / 2, 8)) - 1.2;
                return grip <= 0 ? CShapeField::scale(fill, 0.75) : Button(p, s, fill, 1.0);
            };
        if (frame == 69) // the glow round the thumb while a finger is on it
            return [=](SFieldPoint p)
            {
                return Shade(std::fabs(CShapeField::circle(p, s / 2, s / 2, THUMB_GLOW_RADIUS)) - THUMB_GLOW_HALF_WIDTH,
                             fill);
            };
        if (frame == STICK_FRAME || (frame >= PAD_HELD_FIRST && frame < PAD_HELD_FIRST + PAD_HELD_COUNT))
        {
            // The stick upright, or tilted toward the held direction with its ball lit.
            const bool held = frame != STICK_FRAME;
            const double dx = held ? PAD_HELD_DIRECTION[frame - PAD_HELD_FIRST][0] : 0;
            const double dy = held ? PAD_HELD_DIRECTION[frame - PAD_HELD_FIRST][1] : 0;
            const double n = std::hypot(dx, dy) > 0 ? std::hypot(dx, dy) : 1;
            const SFieldPoint middle = {STICK_MIDDLE, STICK_MIDDLE};
            const SFieldPoint ball = {STICK_MIDDLE + STICK_TILT * dx / n, STICK_MIDDLE + STICK_TILT * dy / n};
            const uint32_t plateFill = FrameFill(row, STICK_FRAME, colourBase);
            const uint32_t ballFill = held ? fill : STICK_BALL_FILL;
            std::vector<SFieldPoint> gate;
            for (int k = 0; k < 8; ++k)
            {
                const double a = (k + 0.5) * M_PI / 4;
                gate.push_back({STICK_MIDDLE + STICK_GATE * std::cos(a), STICK_MIDDLE + STICK_GATE * std::sin(a)});
            }
            return [=](SFieldPoint p)
            {
                const double plate = CShapeField::circle(p, STICK_MIDDLE, STICK_MIDDLE, STICK_PLATE);
                const double top = CShapeField::circle(p, ball.x, ball.y, STICK_BALL);
                const double shaft = held ? CShapeField::segment(p, middle, ball, STICK_SHAFT) : 1e9;
                if (top <= 0)
                    return CShapeField::circle(p, ball.x - 4, ball.y - 4, 3.5) <= 0 ? STICK_SHINE : ballFill;
                if (top <= OUTLINE_WIDTH)
                    return OUTLINE_COLOUR;
                if (shaft <= 0)
                    return CShapeField::scale(plateFill, 0.7);
                if (shaft <= OUTLINE_WIDTH)
                    return OUTLINE_COLOUR;
                const double well = CShapeField::polygon(p, gate);
                if (well <= 0)
                    return CShapeField::scale(plateFill, 0.4);
                if (well <= OUTLINE_WIDTH)
                    return OUTLINE_COLOUR;
                return Shade(plate, plateFill);
            };
        }
        if (frame >= 2 && frame <= 7) // the action buttons: 1 attacks, 2 jumps, 3 roars (up and held alike)
        {
            const CShapeField::ESymbol symbol = frame < 4   ? CShapeField::SYMBOL_PUNCH
                                                : frame < 6 ? CShapeField::SYMBOL_JUMP
                                                            : CShapeField::SYMBOL_ROAR;
            return [=](SFieldPoint p) { return PadButton(p, s, fill, symbol, PAD_SYMBOL_FACE); };
        }
        if (frame == 74) // the attack button while it is taken away: its fist greyed
            return [=](SFieldPoint p)
            { return PadButton(p, s, fill, CShapeField::SYMBOL_PUNCH, PAD_SYMBOL_DISABLED); };
        if (frame == 72 || frame == 73) // the ridden hero's button 1, which ends its slide
            return [=](SFieldPoint p) { return PadButton(p, s, fill, CShapeField::SYMBOL_STOP, PAD_SYMBOL_FACE); };
        if (const SButtonPrompt prompt = ButtonPromptOf(frame); prompt.k >= 0) // the ring round the called button
        {
            const double r = PROMPT_RING_RADIUS[prompt.k];
            return [=](SFieldPoint p)
            { return Shade(std::fabs(CShapeField::circle(p, s / 2, s / 2, r)) - PROMPT_RING_HALF_WIDTH, fill); };
        }
        if (frame == 93) // the flag highlight of the language choices: a hollow rounded frame round the flag
            return [=](SFieldPoint p)
            { return Shade(std::fabs(CShapeField::roundedBox(p, 3, 3, s - 3, l.h - 3, 6)) - 2.2, fill); };
        if (frame == REPORT_GIFTS) // the gift in its module's bottom left corner
        {
            const Picture gift = ReportIconPicture(row, frame, fill);
            return [=](SFieldPoint at) { return gift({at.x, at.y - GIFT_CORNER_Y}); };
        }
        const SHudBank* bank = Find(row);
        if (bank && frame >= bank->frames) // a heart's transition frames keep the heart's shape
        {
            const int anim = (frame - bank->frames) / CDemoHud::ANIM_FRAMES;
            if (anim == 2 || anim == 3 || anim == 26)
                return [=](SFieldPoint p) { return Shade(Heart(p), fill); };
        }
    }
    if (row == HINT_ROW && (frame == 1 || (frame >= 28 && frame <= 35)))
        return DancePicture(frame, fill);
    if (row == HUD1_ROW && frame == 71) // a spark with a tapering tail below it
        return [=](SFieldPoint p)
        {
            return Shade(std::min(CShapeField::circle(p, 10, 7, 5.5),
                                  CShapeField::segment(p, {10, 7}, {10, 28}, 1.2 + 0.1 * (28 - p.y))),
                         fill);
        };
    if (row == QTE_ROW && frame == QTE_FLICK_HINT)
        return [=](SFieldPoint p)
        {
            const double ball = CShapeField::circle(p, 11, 12, 8);
            const double arrow = std::min(CShapeField::segment(p, {29, 19}, {29, 4}, 1.6),
                                          CShapeField::polyline(p, {{23, 9}, {29, 3}, {35, 9}}, 1.6));
            if (ball <= 0 && (CShapeField::segment(p, {3, 12}, {19, 12}, 0.5) <= 0 ||
                              CShapeField::segment(p, {11, 4}, {11, 20}, 0.5) <= 0))
                return OUTLINE_COLOUR; // the ball's seams
            return Shade(std::min(ball, arrow), fill);
        };
    if (row == HUD2_ROW && (frame == REPORT_LIVES || frame == REPORT_ENEMIES || frame == REPORT_LETTERS))
        return ReportIconPicture(row, frame, fill);
    if (row == HUD2_ROW && frame >= 40 && frame <= 43) // the result screens' growing title: a five-pointed star
        return [=](SFieldPoint p)
        {
            const double a = std::atan2(p.y - 6, p.x - 6) + 1.5708;
            return Shade(std::hypot(p.x - 6, p.y - 6) - (3.4 + 1.9 * std::cos(5 * a)), fill);
        };
    // Any other frame: a rounded tile.
    return [=](SFieldPoint p) { return Shade(CShapeField::roundedBox(p, 1, 1, s - 1, l.h - 1, 2.5), fill); };
}

//! A flat rectangle of a frame, in layout units from the frame's drawing point.
struct SRect
{
    int l, t, r, b;
    uint32_t argb;
};

//! A disc of flat strips, 6 units high.
void Disc(std::vector<SRect>& out, int cx, int cy, int radius, uint32_t argb)
{
    for (int y = -radius; y < radius; y += 6)
    {
        const double mid = y + 3.0;
        const int half = static_cast<int>(std::sqrt(std::max(0.0, radius * radius - mid * mid)));
        if (half > 0)
            out.push_back({cx - half, cy + y, cx + half, cy + y + 6, argb});
    }
}

//! An arrow pointing along (dx, dy) (one of the four directions) centred on (cx, cy): a shaft and a stepped head.
void Arrow(std::vector<SRect>& out, int cx, int cy, int dx, int dy, uint32_t argb)
{
    auto put = [&](int along0, int along1, int across)
    {
        // along runs in the arrow's direction, across to both sides
        if (dx != 0)
        {
            const int a = cx + dx * along0, b = cx + dx * along1;
            out.push_back({std::min(a, b), cy - across, std::max(a, b), cy + across, argb});
        }
        else
        {
            const int a = cy + dy * along0, b = cy + dy * along1;
            out.push_back({cx - across, std::min(a, b), cx + across, std::max(a, b), argb});
        }
    };
    put(-24, 4, 6);
    for (int k = 0; k < 4; ++k)
        put(4 + 5 * k, 9 + 5 * k, 20 - 5 * k);
}

//! The mini-game select's pictures as rectangles: Basketball's hoop and ball, Dancing's floor and arrows,
//! Archery's target and arrow, and the lock; empty for every other frame, which keeps its picture.
std::vector<SRect> RectPicture(int row, int frame, uint32_t fill)
{
    std::vector<SRect> out;
    if (row != MINIGAME_ROW || frame > LOCK_FRAME)
        return out;
    const int y = SLIDE_Y;
    switch (frame)
    {
    case 0: // a wall, the court, the board with its square, the rim and net, the pole, a ball with seams
        // The basket stands right of the name's box (which ends at x 340), above and left of the right arrow's
        // button (from (419, 117)) and its pole's foot above Play's button (from y 264), clear of all three.
        out = {{0, y, 480, y + 320, fill},
               {0, y + 250, 480, y + 320, 0xFFC8904Cu},
               {0, y + 246, 480, y + 250, 0xFFF4F4F0u},
               {387, y + 96, 397, y + 256, 0xFF505860u},
               {379, y + 254, 405, y + 260, 0xFF505860u},
               {347, y + 12, 437, y + 96, 0xFF1E120Au},
               {351, y + 16, 433, y + 92, 0xFFF4F4F0u},
               {372, y + 50, 412, y + 92, 0xFFE04020u},
               {376, y + 54, 408, y + 92, 0xFFF4F4F0u},
               {364, y + 92, 420, y + 100, 0xFFE04020u}};
        for (int k = 0; k < 5; ++k)
            out.push_back({369 + 11 * k, y + 100, 372 + 11 * k, y + 134, 0xFFF4F4F0u});
        out.push_back({369, y + 132, 416, y + 135, 0xFFF4F4F0u});
        Disc(out, 150, y + 200, 44, 0xFF1E120Au);
        Disc(out, 150, y + 200, 40, 0xFFE8782Au);
        out.push_back({108, y + 198, 192, y + 202, 0xFF1E120Au});
        out.push_back({148, y + 158, 152, y + 242, 0xFF1E120Au});
        break;
    case 1: // the dark hall, a lit floor of tiles, four arrows in their colours
        out = {{0, y, 480, y + 320, fill}};
        for (int row6 = 0; row6 < 3; ++row6)
            for (int col = 0; col < 8; ++col)
                out.push_back({col * 60, y + 248 + row6 * 24, col * 60 + 60, y + 272 + row6 * 24,
                               ((row6 + col) & 1) ? 0xFF30D0C0u : 0xFFD040C0u});
        Arrow(out, 90, y + 150, -1, 0, 0xFFF04080u);
        Arrow(out, 190, y + 150, 0, 1, 0xFF40C0F0u);
        Arrow(out, 290, y + 150, 0, -1, 0xFF60E060u);
        Arrow(out, 390, y + 150, 1, 0, 0xFFF0D040u);
        break;
    case 2: // the sky, the grass, a stand, the target's rings and an arrow in flight
        // As the basket does, the target keeps clear of the name's box (down to y 102) and of the arrows' buttons
        // (the left one up to x 62): it stands below the box between them, the arrow flying in from the left.
        out = {{0, y, 480, y + 320, fill}, {0, y + 236, 480, y + 320, 0xFF4A9A3Au}, {232, y + 200, 248, y + 290,
                                                                                  0xFF6A4020u}};
        Disc(out, 240, y + 172, 62, 0xFFF4F4F4u);
        Disc(out, 240, y + 172, 50, 0xFF202020u);
        Disc(out, 240, y + 172, 38, 0xFF3060E0u);
        Disc(out, 240, y + 172, 26, 0xFFE03030u);
        Disc(out, 240, y + 172, 14, 0xFFF0D020u);
        for (int k = 0; k < 6; ++k)
            out.push_back({80 + 14 * k, y + 204 - 6 * k, 96 + 14 * k, y + 208 - 6 * k, 0xFF5A3A1Au});
        out.push_back({164, y + 168, 176, y + 182, 0xFFB8B8C0u});
        break;
    default: // the lock, drawn at its top-left corner: a shackle over a body with a keyhole
        out = {{10, 2, 38, 8, 0xFF1E120Au},  {10, 2, 17, 24, 0xFF1E120Au}, {31, 2, 38, 24, 0xFF1E120Au},
               {12, 4, 36, 7, 0xFFB8B8C0u},  {12, 4, 15, 22, 0xFFB8B8C0u}, {33, 4, 36, 22, 0xFFB8B8C0u},
               {6, 20, 42, 48, 0xFF1E120Au}, {8, 22, 40, 46, fill},        {22, 28, 26, 40, 0xFF1E120Au}};
        break;
    }
    return out;
}

//! Draws every frame of a bank at a texture scale (1 or 2): the square frames on a grid, the larger ones in rows
//! below it, a clear unit between any two, so that a picture drawn scaled (filtered) never shows a line of its
//! neighbour's edge along its own. Fills modules (in layout units) when asked.
SPixelImage DrawBank(const SHudBank& b, int scale, std::vector<SBspriteModule>* modules)
{
    const int total = TotalFrames(b);
    const int q = CDemoHud::SQUARE;
    constexpr int gap = 1;
    // Rows as wide as the grid or the widest frame: the squares first, then the larger frames.
    int width = COLUMNS * (q + gap);
    for (int f = 0; f < total; ++f)
        width = std::max(width, LayoutOf(b.row, f).w);
    CPictureSheet sheet(gap, width);
    std::vector<SBspriteModule> placed(static_cast<size_t>(total));
    for (bool squares : {true, false})
        for (int f = 0; f < total; ++f)
        {
            const SLayout l = LayoutOf(b.row, f);
            if ((l.w == q && l.h == q) == squares)
                placed[static_cast<size_t>(f)] =
                    sheet.add({l.w, l.h, [row = b.row, f](int s) { return CDemoHud::picture(row, f, s); }});
        }
    if (modules)
        *modules = placed;
    return sheet.texture(scale);
}

void WriteBank(const SHudBank& b, std::vector<CDemoBundle::SEntry>& out)
{
    std::vector<SBspriteModule> modules;
    const int k = b.pixels > 0 ? b.pixels : 1;
    const SPixelImage plain = DrawBank(b, k, &modules);
    for (SBspriteModule& m : modules)
    {
        m.X = static_cast<int16_t>(m.X * k);
        m.Y = static_cast<int16_t>(m.Y * k);
        m.Width = static_cast<int16_t>(m.Width * k);
        m.Height = static_cast<int16_t>(m.Height * k);
    }
    SBspriteBank bank = CBspriteWriter::moduleBank(modules);
    for (size_t f = 0; f < modules.size(); ++f)
    {
        const SLayout l = LayoutOf(b.row, static_cast<int>(f));
        bank.FModules[f].X = static_cast<int16_t>(l.x * k);
        bank.FModules[f].Y = static_cast<int16_t>(l.y * k);
    }
    // Frames drawn with rectangles: their own modules and frame modules, after the pictures'.
    for (int f = 0; f < static_cast<int>(bank.Frames.size()); ++f)
    {
        const std::vector<SRect> rects = RectPicture(b.row, f, FrameFill(b.row, f, b.colourBase));
        if (rects.empty())
            continue;
        bank.Frames[static_cast<size_t>(f)].FirstModule = static_cast<uint16_t>(bank.FModules.size());
        bank.Frames[static_cast<size_t>(f)].ModuleCount = static_cast<uint16_t>(rects.size());
        for (const SRect& r : rects)
        {
            SBspriteModule m;
            m.Kind = 0xFE;
            m.Width = static_cast<int16_t>(r.r - r.l);
            m.Height = static_cast<int16_t>(r.b - r.t);
            m.Colour = ((r.argb >> 16) & 0xFF) | (r.argb & 0xFF00) | ((r.argb & 0xFF) << 16);
            SBspriteFModule fm;
            fm.Index = static_cast<uint16_t>(bank.Modules.size());
            fm.X = static_cast<int16_t>(r.l);
            fm.Y = static_cast<int16_t>(r.t);
            bank.Modules.push_back(m);
            bank.FModules.push_back(fm);
        }
    }
    for (int a = 0; a < b.anims; ++a)
    {
        SBspriteAnim anim;
        anim.FirstFrame = static_cast<uint16_t>(bank.AFrames.size());
        anim.FrameCount = CDemoHud::ANIM_FRAMES;
        for (int k = 0; k < CDemoHud::ANIM_FRAMES; ++k)
        {
            SBspriteAFrame af;
            af.Frame = static_cast<uint16_t>(CDemoHud::animFrame(b.row, a, k));
            af.Time = CDemoHud::ANIM_FRAME_TIME;
            bank.AFrames.push_back(af);
        }
        bank.Anims.push_back(anim);
    }
    out.push_back({std::string(b.name) + ".bsprite", CBspriteWriter::write(bank)});
    if (b.pixels == 0)
    {
        out.push_back({std::string(b.name) + ".tga", CTgaWriter::rleBytes(plain)});
        out.push_back({std::string(b.name) + "_x2.tga", CTgaWriter::rleBytes(DrawBank(b, 2, nullptr))});
    }
    else
        CDemoBundle::addPixelBankTexture(out, std::string(b.name) + ".tga", CTgaWriter::rleBytes(plain));
}
} // namespace

std::vector<CDemoBundle::SEntry> CDemoHud::getEntries()
{
    std::vector<CDemoBundle::SEntry> entries;
    for (const SHudBank& bank : BANKS)
        if (bank.row != MENU_ROW) // the menu bank is the front end's, which adds these frames and animations
            WriteBank(bank, entries);
    return entries;
}

uint32_t CDemoHud::frameColour(int row, int frame)
{
    const SHudBank* bank = Find(row);
    if (!bank || frame < 0 || frame >= TotalFrames(*bank))
        return 0;
    return FrameFill(row, frame, bank->colourBase);
}

int CDemoHud::animFrame(int row, int anim, int k)
{
    const SHudBank* bank = Find(row);
    if (!bank || anim < 0 || anim >= bank->anims || k < 0 || k >= ANIM_FRAMES)
        return -1;
    return bank->frames + anim * ANIM_FRAMES + k;
}

SFieldPoint CDemoHud::probe(int row, int frame)
{
    const SLayout l = LayoutOf(row, frame);
    if (row == HUD1_ROW && (frame == MUSIC_BUTTON || frame == MUSIC_BUTTON_HELD))
        return {l.x + BUTTON_FACE_SPOT.x, l.y + BUTTON_FACE_SPOT.y};
    if (row == HUD1_ROW && MusicPanelIndex(frame) >= 0)
        return {l.x + PANEL_FACE_SPOT.x, l.y + PANEL_FACE_SPOT.y};
    if (row == HUD1_ROW && frame == REPORT_GIFTS)
        return {l.x + GIFT_FACE_SPOT.x, l.y + GIFT_CORNER_Y + GIFT_FACE_SPOT.y};
    if (row == HUD1_ROW && frame == HUD_COIN) // the coin's stamp, in its corner
        return {l.x + l.w - CDemoHud::SQUARE / 2.0, l.y + CDemoHud::SQUARE / 2.0};
    if (const SButtonPrompt prompt = ButtonPromptOf(frame); row == HUD1_ROW && prompt.k >= 0) // the ring's top
        return {l.x + l.w / 2.0, l.y + l.h / 2.0 - PROMPT_RING_RADIUS[prompt.k]};
    return {l.x + l.w / 2.0, l.y + l.h / 2.0};
}

SPixelImage CDemoHud::picture(int row, int frame, int scale)
{
    const SHudBank* bank = Find(row);
    if (!bank || frame < 0 || frame >= TotalFrames(*bank) || scale < 1)
        return {};
    const SLayout l = LayoutOf(row, frame);
    SPixelImage image(static_cast<uint32_t>(l.w * scale), static_cast<uint32_t>(l.h * scale), 0u);
    const Picture draw = PictureOf(row, frame, bank->colourBase);
    for (uint32_t y = 0; y < image.Height; ++y)
        for (uint32_t x = 0; x < image.Width; ++x)
            image.at(x, y) = draw({(x + 0.5) / scale, (y + 0.5) / scale});
    return image;
}

} // namespace content
