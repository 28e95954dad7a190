// A reference-counted sprite bank loaded from a ".bsprite" file: modules cut from textures, frames of placed
// modules and timed animation frames; also the glyph store of a bitmap font.
#pragma once

#include "engine/core/IReferenceCounted.h"
#include "engine/core/irrTypes.h"
#include "engine/core/vector3d.h"
#include "engine/video/EMaterialTypes.h"

#include <vector>

namespace irr::video
{
class ITexture;
class IVideoDriver;
class SMaterial;
struct S3DVertex;
} // namespace irr::video
namespace irr::scene
{
class ICameraSceneNode;
}

//! Optional extended drawing parameters.
struct EXT_DRAW_INFO
{
    int angle = 0;       //!< rotation of the drawn quad in degrees (2D); 0 = none
    float pivotX = 0.5f; //!< rotation centre as a fraction of the quad's width
    float pivotY = 0.5f;
    float offsetX = 0.f; //!< accumulated offsets of the animation frames drawn with these parameters
    float offsetY = 0.f;
    int count = 20;
    float factor = 1.f;
    irr::u8 switches[2] = {0, 0};
    irr::u8 colour[4] = {255, 255, 255, 255};
};

//! The creator holds the first reference and drops it to release the bank. Every count of the file is checked
//! against its size at load and every index against its table when drawing: a damaged bank loads empty and draws
//! nothing rather than reading outside its data.
class ASprite : public virtual irr::IReferenceCounted
{
public:
    //! Rows of the sprite table.
    static constexpr int SPRITE_TABLE_SIZE = 46;

    //! Module kinds.
    enum EModuleKind
    {
        MODULE_IMAGE = 0,
        MODULE_RECT = 2,
    };

    //! File flag bits.
    enum EFlags : irr::u32
    {
        BS_MODULES = 0x1,
        BS_MODULES_XY = 0x2,
        BS_MODULES_IMG = 0x4,
        BS_MODULES_WH_SHORT = 0x10,
        BS_MODULES_XY_SHORT = 0x20,
        BS_FRAMES = 0x100,
        BS_FM_OFF_SHORT = 0x400,
        BS_NFM_1_BYTE = 0x800,
        BS_SKIP_FRAME_RC = 0x1000,
        BS_FRAME_COLL_RC = 0x2000,
        BS_FRAME_EXTRA_BYTE = 0x8000,
        BS_ANIMS = 0x10000,
        BS_AF_OFF_SHORT = 0x40000,
        BS_NAF_1_BYTE = 0x80000,
        BS2_FM_EXTENDED = 0x1,
    };

    //! An empty bank that scales both position and size.
    ASprite();
    //! Sets the switches, then loads bank index of the sprite table.
    ASprite(int index, bool scaleAll, bool scalePosition);

    //! Loads a row of the sprite table (nothing for an index outside it), then updates m_minScreenScale.
    void LoadSprite(int index);
    //! Reads the bank file whole and parses it, then loads the ';'-separated textures. Nothing when either is null
    //! or the file does not open.
    void LoadSprite(const char* bankFile, const char* textureList);
    //! Parses a ".bsprite" image of size bytes. A block that reaches past the end leaves the bank empty.
    bool Load(const unsigned char* data, long size);
    //! Loads the ';'-separated textures with the double-size rule; returns how many were found.
    int LoadTextures(const char* textureList);

    //! The driver that draws the bank and owns its textures; the engine device's driver unless set (tools, tests).
    void SetVideoDriver(irr::video::IVideoDriver* driver) { m_pDriver = driver; }

    //! Switches the 2D material's type (additive for the HUD's helix bank).
    void SetMaterialType(irr::video::E_MATERIAL_TYPE type);
    //! Nearest-pixel sampling for the first texture.
    void NearestImage();

    //! Borrows a character map (not freed by the bank).
    void SetCharacterMap(const unsigned short* map);
    //! Gives a Latin font its own identity map of 256 entries (32 to 255 map to themselves); a borrowed map is
    //! left untouched.
    void LoadCharacterMap();
    //! Frees an owned map for Korean, Japanese and Chinese (5, 6, 7).
    void FreeMapChar(int language);
    const unsigned short* GetCharacterMap() const { return m_pMapChar; }

    //! Draws one module with its top-left corner at a layout position; scales in percent, alpha 0..255. The
    //! position may fall between layout units: a bank that scales positions only places its frame modules' pixel
    //! offsets there, so they land on whole screen pixels.
    virtual void PaintModule(int module, float x, float y, int flags, int reserved, int scaleX, int scaleY, int alpha,
                             EXT_DRAW_INFO* ext);
    //! The frame modules one paint call (of a frame module, a frame or an animation frame) may visit, drawn or
    //! followed: frames that nest frames fan out at every level, so a small bank could otherwise ask for billions of
    //! draws from one call.
    static constexpr int PAINT_BUDGET = 4096;
    //! Draws the index-th frame module of a frame with the frame's origin at (x, y).
    void PaintFModule(int frame, int index, int x, int y, int flags, int hotspotX = 0, int hotspotY = 0,
                      int alpha = 255, int reserved = 0, int scaleX = 100, int scaleY = 100,
                      EXT_DRAW_INFO* ext = nullptr);
    //! Draws animation frame aframe of animation anim with its hot spot on (x, y).
    void PaintAFrame(int anim, int aframe, int x, int y, int flags, int hotspotX = 0, int hotspotY = 0, int alpha = 255,
                     int reserved = 0, int scaleX = 100, int scaleY = 100, EXT_DRAW_INFO* ext = nullptr);
    //! Draws every frame module of a frame in turn.
    void PaintFrame(int frame, int x, int y, int flags = 0, int alpha = 255);

    // --- 3D: camera-facing quads centred at a world position; one sprite pixel is one world unit times the scale --

    //! Draws one module facing the camera (cameraView) or along the position's own direction from the origin.
    void PaintModule3D(int module, const irr::core::vector3df& position, int flags, bool cameraView, int offsetX,
                       int offsetY, float scaleX, float scaleY);
    void PaintFModule3D(int frame, int index, const irr::core::vector3df& position, int flags, bool cameraView,
                        int offsetX, int offsetY, float scaleX, float scaleY);
    void PaintAFrame3D(int anim, int aframe, const irr::core::vector3df& position, int flags, bool cameraView,
                       float scaleX, float scaleY);
    //! The camera the 3D quads face; the scene manager's active camera unless set (tools, tests).
    void SetCamera(irr::scene::ICameraSceneNode* camera) { m_pCamera = camera; }
    //! The last 3D quad drawn (four vertices), null before the first.
    const irr::video::S3DVertex* GetQuad3D() const { return m_pQuad3D; }

    int GetModuleCount() const { return m_nModules; }
    int GetFrameCount() const { return m_nFrames; }
    int GetAnimCount() const { return m_nAnims; }
    int GetFModuleRecordCount() const { return m_nFModules; }
    int GetAFrameRecordCount() const { return m_nAFrames; }
    //! Frame modules of a frame (low 8 bits, as the drawing paths use), 0 outside the table.
    int GetFModules(int frame) const;
    //! Animation frames of an animation (low 8 bits), 0 outside the table.
    int GetAFrames(int anim) const;
    //! Duration in game frames of an animation frame, 0 outside the tables.
    int GetAFrameTime(int anim, int aframe) const;
    int GetModuleWidth(int module) const;
    //! The width of a frame's rectangle as the bank records it (x, y, width, height, bytes or 16-bit values by the
    //! offsets flag); 0 outside the table or for a bank without rectangles.
    int GetFrameWidth(int frame) const;
    int GetModuleHeight(int module) const;
    int GetModuleX(int module) const;
    int GetModuleY(int module) const;
    int GetModuleKind(int module) const;
    int GetModuleImage(int module) const;
    irr::u32 GetModuleColor(int module) const;
    irr::u32 GetFlags() const { return m_flags; }
    irr::u32 GetFlags2() const { return m_flags2; }
    int GetTextureCount() const { return m_nTextures; }
    irr::video::ITexture* GetTexture(int index) const;
    int GetTextureScale() const { return m_nTextureScale; }
    int GetIndex() const { return m_nIndex; }
    bool GetOptionA() const { return m_bScaleAll; }
    bool GetOptionB() const { return m_bScalePosition; }

    //! Decoded frame-module record (any stored size).
    struct SFModule
    {
        int index;  //!< module or nested frame, 10 bits
        int ox, oy; //!< offsets
        int flags;  //!< record flags byte
        bool hasScale;
        int scaleX, scaleY; //!< percent, extended records only
    };
    //! Decoded animation-frame record.
    struct SAFrame
    {
        int frame; //!< 10 bits
        int time;
        int ox, oy;
        int flags;
    };
    //! The record of frame module index of a frame; false outside the tables.
    bool GetFModule(int frame, int index, SFModule& out) const;
    bool GetAFrame(int anim, int aframe, SAFrame& out) const;

    // --- Bitmap-font text: glyph g is frame module g of frame 0 ---------------------------------------------------

    //! Width in layout units of text[start, end) (start < 0: 0; end < 0: the text's end). With multiLine each '\n'
    //! keeps the widest line in _text_w and restarts. Returns the last line's width.
    int GetStringSize(const wchar_t* text, int start, int end, bool unused = false, bool multiLine = false);
    //! Measures the range of the statics into _text_w (widest line less the spacing) and _text_h; returns the last
    //! line's width.
    int UpdateStringSize(const wchar_t* text, bool unused = false);
    //! Chinese lines: the index before the first unit from start that no longer fits width, or the '\n' or end.
    int GetSubStringIndex(const wchar_t* text, int start, int width);
    //! Breaks the text in place for a width (Japanese: '\n' become '|' break points first when japaneseBreaks);
    //! returns the number of lines.
    int WrapText(wchar_t* text, int width, bool japaneseBreaks = true);
    //! Draws the range of the statics with the block's top-left at (x, y) as the alignment flags move it (0x01
    //! centre, 0x08 right, 0x02 middle, 0x20 bottom), turned by angle degrees about (x, y).
    void DrawString(const wchar_t* text, int x, int y, int flags, int p4 = 0, int alpha = 255, int p6 = 0, int p7 = 100,
                    int p8 = 100, bool p9 = false, bool p10 = false, int angle = 0);
    //! Wraps the text (in place) and draws lines firstLine to firstLine + lineCount - 1 when draw is set; returns
    //! the text's line count (at most MAX_PAGE_LINES).
    int DrawPage(wchar_t* text, int x, int y, int width, int firstLine, int lineCount, int p6, int flags, int p8,
                 bool p9, int p10, bool p11, bool draw, bool japaneseBreaks);
    static constexpr int MAX_PAGE_LINES = 100;

    //! Font kind switches and the glyph count of an Asian character map.
    void SetFontKind(bool korean, bool japanese, bool chinese, int glyphCount);
    void SetFrenchCapitals(bool on) { m_bFrenchCapitals = on; }
    bool IsAsianFont() const { return m_bKoreanFont || m_bJapaneseFont || m_bChineseFont; }
    //! Whether the game's language is Korean, Japanese or Chinese ('_' is then an ordinary character).
    static bool s_bAsianLanguage;

    //! Extra pixels between text lines when the bank is a font.
    int m_nLineSpacing = 12;

    //! min(screen width / 480, screen height / 360), set whenever a bank is loaded by table index.
    static float m_minScreenScale;
    //! The scale from the 480 x 360 layout to a screen of width x height: min(width / 480, height / 360).
    static float LayoutScale(int width, int height);
    //! Text range to measure or draw (-1 = whole text) and the last measured size, for bitmap-font text.
    static int _index1;
    static int _index2;
    static int _text_w;
    static int _text_h;

    //! Whether "_x2" textures are wanted on a screen of width x height.
    static bool WantsDoubleTextures(int width, int height);
    //! The double-size name: "_x2" before the last '.', or appended when there is none.
    static void DoubleName(const char* name, char* out, int outSize);

protected:
    ~ASprite() override;

private:
    void CreateMaterial();
    void Clear();
    //! Draws the frame modules of a frame, following nested frames to a bounded depth and within the call's budget.
    void PaintFModuleAt(int frame, int index, float x, float y, int flags, int hotspotX, int hotspotY, int alpha,
                        int reserved, int scaleX, int scaleY, EXT_DRAW_INFO* ext, int depth, int& budget);
    //! Takes one frame module from a paint call's budget; false once it is spent (logged the first time per bank).
    bool SpendPaintBudget(int& budget);
    int FModuleRecordSize() const;

    //! What one step through a text found.
    struct STextUnit
    {
        enum EKind
        {
            NOTHING,
            GLYPH,
            BLANK,
            NEWLINE,
            END,
        } kind;
        int glyph;
        bool last; //!< the unit ends the drawing
    };
    //! Reads the unit at i (before end) and returns the index after it.
    int NextUnit(const wchar_t* text, int i, int end, bool drawing, STextUnit& out) const;
    int GlyphOf(int code, bool drawing) const;
    int Spacing() const;
    int GlyphAdvance(int glyph) const;
    int BlankAdvance() const;
    int LineHeight0() const;
    static float Proportion();
    //! Units before the 0, counting no further than limit when it is not negative.
    static int TextLength(const wchar_t* text, int limit = -1);
    static bool IsNoBreakMark(wchar_t c);
    int AFrameRecordSize() const;

    int m_nIndex = -1;
    int m_nModules = 0;
    std::vector<irr::s16> m_modulesX, m_modulesY, m_modulesW, m_modulesH;
    std::vector<irr::u8> m_modulesImage;
    std::vector<irr::u32> m_modulesColor;
    std::vector<irr::u8> m_modulesKind;
    int m_nFrames = 0;
    std::vector<irr::u16> m_framesNFM, m_framesFM;
    std::vector<irr::u8> m_framesRect, m_framesRect2;
    int m_nFModules = 0;
    std::vector<irr::u8> m_fmodules;
    std::vector<irr::u16> m_animsNAF, m_animsAF;
    int m_nAFrames = 0;
    std::vector<irr::u8> m_aframes;
    int m_nAnims = 0;
    irr::u32 m_flags = 0;
    irr::u32 m_flags2 = 0;
    std::vector<irr::video::ITexture*> m_textures;
    int m_nTextures = 0;
    const unsigned short* m_pMapChar = nullptr;
    bool m_bScaleAll = true;
    bool m_bScalePosition = true;
    irr::video::SMaterial* m_pMaterial3D = nullptr;
    irr::video::SMaterial* m_pMaterial2D = nullptr;
    bool m_bOwnsMapChar = false;
    int m_nTextureScale = 1;
    bool m_bChineseFont = false;
    bool m_bJapaneseFont = false;
    bool m_bKoreanFont = false;
    bool m_bFrenchCapitals = false;
    int m_nGlyphCount = 0;
    irr::video::IVideoDriver* m_pDriver = nullptr;
    irr::scene::ICameraSceneNode* m_pCamera = nullptr;
    //! The 3D quad, kept in the bank between draws, and how far the next module of a frame lies nearer the camera.
    irr::video::S3DVertex* m_pQuad3D = nullptr;
    float m_fDepthStep = 0.f;
    void PaintFModule3DAt(int frame, int index, const irr::core::vector3df& position, int flags, bool cameraView,
                          int offsetX, int offsetY, float scaleX, float scaleY, int depth, int& budget);
    bool m_bPaintBudgetLogged = false;
};
