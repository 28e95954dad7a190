// The catalog object: its start-up, state machine, configuration, lists and closing.
#include "catalog/ZOR.h"

#include "catalog/CatalogViewController.h"
#include "catalog/ReviewWriteViewController.h"
#include "catalog/WhatsNewViewController.h"

#include "catalog/ZORConfig.h"
#include "catalog/ZORCountryList.h"
#include "catalog/ZORData.h"
#include "catalog/ZORFiles.h"
#include "catalog/ZORLinkGrabber.h"
#include "catalog/ZORLog.h"
#include "catalog/ZORPackReader.h"
#include "catalog/ZORTexture.h"
#include "catalog/ZORUpdater.h"
#include "catalog/ZORcStr.h"
#include "platform/CGLStateSnapshot.h"
#include "platform/IClock.h"
#include "platform/views/CAlertView.h"
#include "platform/views/CGLHostView.h"
#include "platform/views/CViewApplication.h"
#include "platform/views/CViewWindow.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Set by the constructor and cleared by the destructor. The pages reach the catalog through it and
// have to test it for null.
ZOR* ZOR::s_zorInstance = nullptr;
// Each size includes the terminating zero, so the game holds 5 characters, the version 6, and
// language and locale 2 each. InitZORData() fills them.
char ZOR::s_zorDataGame[6] = {};
char ZOR::s_zorDataVersion[7] = {};
char ZOR::s_zorDataLang[3] = {};
char ZOR::s_zorDataLocale[3] = {};
int ZOR::s_zorDataLangs = 0;
const char* ZOR::s_mainGameShortTitle = "";
// Filled by loadWindow() from the art pack and released by the destructor. Pages copy these
// pointers when they are built, so the pack has to be read before InitTabs().
std::shared_ptr<platform::CImage> ZOR::m_arrowUpImage, ZOR::m_buyButtonImage, ZOR::m_backButtonImage,
    ZOR::m_videoButtonImage, ZOR::m_bgImage, ZOR::m_bsTabIcon, ZOR::m_wnTabIcon, ZOR::m_catalogTabIcon,
    ZOR::m_feedbackTabIcon, ZOR::m_screenshotBackgroundImage, ZOR::m_line, ZOR::m_star, ZOR::m_header,
    ZOR::m_OkButtonImage, ZOR::m_fyTabIcon, ZOR::m_ratingStar[3], ZOR::m_iconHolderImage, ZOR::m_selectionImage,
    ZOR::m_screenshotBackgroundImageP, ZOR::m_newIcon, ZOR::m_catalogSelect, ZOR::m_catalogBuy;

namespace
{
// strncpy adds no terminator when the text is cut, so the buffer is cleared first and its last
// byte left alone: "eng" into 3 bytes gives "en". The size must be at least 1.
void copyText(char* out, size_t size, const std::string& text)
{
    std::memset(out, 0, size);
    std::strncpy(out, text.c_str(), size - 1);
}

// With language "en" and locale "US" this gives "ZORCFG_en_US". It is meaningful only after
// InitZORData() has filled both codes.
std::string configName()
{
    return std::string("ZORCFG_") + ZOR::s_zorDataLang + "_" + ZOR::s_zorDataLocale;
}

//! The GL state the catalog's drawing changes, put back afterwards so that the engine's view of GL stays true.
struct SGLStateSave
{
    GLboolean enabled[4] = {};
    GLboolean arrays[4] = {};
    GLint blendSrc = GL_ONE, blendDst = GL_ZERO, texture = 0, viewport[4] = {};
    GLfloat projection[16] = {}, modelview[16] = {};
    // The position in each table is also the index into enabled or arrays, and the loops run to 4,
    // so a new entry needs all of them changed.
    static constexpr GLenum kCaps[4] = {GL_BLEND, GL_DEPTH_TEST, GL_LIGHTING, GL_TEXTURE_2D};
    static constexpr GLenum kArrays[4] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};

    // Just what is listed here comes back after painting. Any further GL state the catalog changes
    // has to be added to both functions.
    void save()
    {
        for (int i = 0; i < 4; ++i)
        {
            enabled[i] = glIsEnabled(kCaps[i]);
            arrays[i] = glIsEnabled(kArrays[i]);
        }
        glGetIntegerv(GL_BLEND_SRC, &blendSrc);
        glGetIntegerv(GL_BLEND_DST, &blendDst);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    }
    // Both matrices are reloaded through their own mode, which leaves GL_MODELVIEW as the current
    // matrix mode for the host.
    void restore() const
    {
        for (int i = 0; i < 4; ++i)
        {
            enabled[i] ? glEnable(kCaps[i]) : glDisable(kCaps[i]);
            arrays[i] ? glEnableClientState(kArrays[i]) : glDisableClientState(kArrays[i]);
        }
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview);
    }
};

// Reads the same price list that ReadConfig() uses for m_price, so an old record and a current
// game compare like with like.
std::string fullPrice(const ZORConfigRecord& r, bool& found)
{
    std::string value;
    found = ZORCountryList::find(r.lists[5].data(), r.lists[5].size(), ZOR::s_zorDataLocale, value);
    return value;
}
} // namespace

namespace
{
//! The art pack's records 1 to 25 that become pictures (11 is the background texture).
std::shared_ptr<platform::CImage>* artImage(int record)
{
    static std::shared_ptr<platform::CImage>* const kImages[26] = {
        nullptr,
        &ZOR::m_arrowUpImage,
        &ZOR::m_buyButtonImage,
        &ZOR::m_backButtonImage,
        &ZOR::m_videoButtonImage,
        &ZOR::m_bgImage,
        &ZOR::m_bsTabIcon,
        &ZOR::m_wnTabIcon,
        &ZOR::m_catalogTabIcon,
        &ZOR::m_feedbackTabIcon,
        &ZOR::m_screenshotBackgroundImage,
        nullptr,
        &ZOR::m_line,
        &ZOR::m_star,
        &ZOR::m_header,
        &ZOR::m_OkButtonImage,
        &ZOR::m_fyTabIcon,
        &ZOR::m_ratingStar[0],
        &ZOR::m_ratingStar[1],
        &ZOR::m_ratingStar[2],
        &ZOR::m_iconHolderImage,
        &ZOR::m_selectionImage,
        &ZOR::m_screenshotBackgroundImageP,
        &ZOR::m_newIcon,
        &ZOR::m_catalogSelect,
        &ZOR::m_catalogBuy,
    };
    // loadWindow() also asks for record numbers above 25, the language textures; the range test
    // keeps those from reading past the table.
    return record >= 1 && record <= 25 ? kImages[record] : nullptr;
}
} // namespace

// The instance pointer is set before anything else. A given glView must already be owned by a
// shared_ptr, as shared_from_this() requires; without one the catalog makes its own view.
ZOR::ZOR(platform::CViewApplication* application, platform::CViewWindow* window, platform::CView* glView, int language)
    : m_application(application), m_window(window), m_language(language)
{
    s_zorInstance = this;
    if (glView)
        m_glView = glView->shared_from_this();
    else
        m_glView = std::make_shared<platform::CGLHostView>();
    if (documentExists("dateI"))
        setState(ZOR_STATE_STARTING);
    else
    {
        std::printf("ERROR: Make sure you have called 'ZORSendGameInfo' from a ZORSendInfo object\n");
        // Without the install date the catalog can never start: it closes on its first frame.
        m_closeAtOnce = true;
    }
}

ZOR::~ZOR()
{
    std::printf("ZOR Destructor!\n");
    // The worker uses the games and fields of this object, so it has to end before anything is
    // freed. Destroying a thread that is still joinable would also terminate the program.
    if (m_screenshotWorker.joinable())
        m_screenshotWorker.join();
    m_blackView.reset();
    // The window shows nothing of the catalog any more: pages, black view and alerts go.
    if (m_window)
        m_window->reset();
    // Zero means that no orientation was saved, as when closing came before the second start-up
    // step.
    if (m_application && m_savedOrientation)
        m_application->setStatusBarOrientation(m_savedOrientation);
    if (m_tabBarController)
        m_tabBarController->setViewControllers({});
    // The GL view leaves the pages and shows its whole picture again.
    m_glView->removeFromSuperview();
    if (m_activityView)
        m_activityView->removeFromSuperview();
    m_activityView.reset();
    m_catalogView.reset();
    m_feedbackView.reset();
    m_wnView.reset();
    m_bsView.reset();
    m_fyView.reset();
    m_tabBarController.reset();
    // Both are plain pointers to pages released just above and must not outlive them.
    m_lastCoverView = nullptr;
    m_currentView = nullptr;
    // Done after the pages have been released, because their destructors put the saved host frame
    // back and would overwrite this one.
    m_glView->setFrame({0, 0, 768, 1024});
    for (int r = 1; r <= 25; ++r)
        if (std::shared_ptr<platform::CImage>* image = artImage(r))
            image->reset();
    // The updater is handed raw game pointers for its downloads, so it goes before the games are
    // deleted.
    m_updater.reset();
    m_linkGrabber.reset();
    ZORGame::FreePackIndex();
    for (ZORGame*& game : m_games)
    {
        delete game;
        game = nullptr;
    }
    delete m_background;
    delete m_langTextures[0];
    delete m_langTextures[1];
    ZORcStr::Free();
    // A newer catalog may already have registered itself; its pointer must survive the end of this
    // one.
    if (s_zorInstance == this)
        s_zorInstance = nullptr;
}

unsigned ZOR::nowMs() const
{
    return platform::getSystemClock().nowMs();
}

// Every change restarts the state's clock and its sub-steps, even a change to the same state.
// Entering idle also unlocks the tabs and the back button. A step that calls this must not
// increase m_subState afterwards, or the new state would miss its first step.
void ZOR::setState(ZORState state)
{
    if (state == ZOR_STATE_IDLE)
    {
        setTabItemsEnabled(true);
        if (m_bsView)
            m_bsView->enableBackButton();
        if (m_fyView)
            m_fyView->enableBackButton();
    }
    m_stateTime = nowMs();
    m_state = state;
    m_subState = 0;
}

// May be called before the pages or the bar exist; those still null are skipped.
void ZOR::setTabItemsEnabled(bool enabled)
{
    for (platform::CViewController* page : std::initializer_list<platform::CViewController*>{
             m_wnView.get(), m_bsView.get(), m_fyView.get(), m_catalogView.get(), m_feedbackView.get()})
        if (page)
            page->tabBarItem().enabled = enabled;
    if (m_tabBarController)
        m_tabBarController->refreshBar();
}

// The cases are the view ids given to the pages in InitTabs(): 1, 0 and 4. On the other tabs there
// is no cover page and the result is null.
WhatsNewViewController* ZOR::visibleCoverView() const
{
    switch (m_tabIndex)
    {
    case 1:
        return m_wnView.get();
    case 0:
        return m_bsView.get();
    case 4:
        return m_fyView.get();
    default:
        return nullptr;
    }
}

// PaintZOR() also advances the state machine, so this must be true whenever work is pending: while
// a link resolves, while closing, and during start-up before the pages exist. Afterwards it
// follows the visible cover page, and covers hidden by another page cost nothing.
bool ZOR::MustRender() const
{
    if (m_state == ZOR_STATE_RESOLVING_LINK || m_state == ZOR_STATE_CLOSING)
        return true;
    if (!m_tabBarController || !m_wnView || !m_bsView || !m_fyView)
        return true;
    const WhatsNewViewController* cover = visibleCoverView();
    return cover && cover->shouldRender();
}

// Before the catalog page exists the left choice, full games, counts as selected.
bool ZOR::showsFullGames() const
{
    return !m_catalogView || m_catalogView->tableViewController()->leftSelected();
}

// Goes by the page selected in the tab bar, not by m_tabIndex. The extra test of current matters:
// a failed cast gives null, which would equal a page that does not exist yet. Pages without covers
// give 0.
int ZOR::GetGameIndex() const
{
    const WhatsNewViewController* current = dynamic_cast<WhatsNewViewController*>(m_currentView);
    if (current == m_wnView.get() && current)
        return m_coverIndex[0];
    if (current == m_bsView.get() && current)
        return m_coverIndex[1];
    if (current == m_fyView.get() && current)
        return m_coverIndex[2];
    return 0;
}

// The counterpart of GetGameIndex(), so the two fit together on cover pages. The catalog page has
// a list of its own; anything else gets the list sorted by name.
ZORGameList& ZOR::GetGameList()
{
    const platform::CViewController* current = m_currentView;
    if (current && current == m_wnView.get())
        return m_wnList;
    if (current && current == m_bsView.get())
        return m_bsList;
    if (current && current == m_fyView.get())
        return m_fyList;
    if (current && current == m_catalogView.get())
        return m_catalogList;
    return m_allList;
}

// Each cover page takes the GL view from the one built before it. The m_bsView page is therefore
// built last: it stands first in the bar and so starts with the view in place. m_fyView is built
// and kept but not put into the bar.
void ZOR::InitTabs()
{
    m_wnView = std::make_shared<WhatsNewViewController>(m_glView, 0, 1);
    m_fyView = std::make_shared<WhatsNewViewController>(m_glView, 2, 4);
    m_bsView = std::make_shared<WhatsNewViewController>(m_glView, 1, 0);
    m_feedbackView = std::make_shared<ReviewWriteViewController>(m_bgImage);
    m_catalogView = std::make_shared<CatalogViewController>(m_bgImage);
    m_tabBarController = std::make_shared<platform::CTabBarController>();
    WhatsNewViewController* wn = m_wnView.get();
    m_tabBarController->didSelectViewController = [wn](platform::CTabBarController& c, platform::CViewController* p)
    { wn->tabBarControllerDidSelect(c, p); };
    setTabItemsEnabled(false);
    if (m_window)
        m_window->addRoot(m_tabBarController->view());
    m_tabBarController->setViewControllers({m_bsView, m_wnView, m_feedbackView, m_catalogView});
    // The first call came before the bar had its pages; this one refreshes it with them in. The
    // tabs stay locked until setState() reaches idle.
    setTabItemsEnabled(false);
}

// One frame of the catalog: advance the state, paint, and put the host's GL state back. The result
// is true when the catalog has finished closing and can be deleted, otherwise false.
bool ZOR::PaintZOR()
{
    if (m_closeAtOnce)
        return true;
    if (m_state != ZOR_STATE_RESOLVING_LINK && m_state != ZOR_STATE_CLOSING && !MustRender())
        return false;
    // Refreshed before update(), because the screenshot step and the list lookups depend on which
    // page is selected now.
    if (m_state != ZOR_STATE_STARTING && m_tabBarController)
        m_currentView = m_tabBarController->selectedViewController();
    // Without GL the state machine still runs; just the painting and the saving of GL state are
    // left out.
    const bool gl = ZORTexture::glAvailable();
    SGLStateSave saved;
    if (gl)
    {
        saved.save();
        // A light-mapped scene drawn last leaves its second texture unit selected and on.
        platform::CGLStateSnapshot::useFirstTextureUnitOnly();
        glEnable(GL_TEXTURE_2D);
        setOrientation();
    }
    update();
    if (gl)
    {
        setOrientationOrtho();
        drawCovers();
        saved.restore();
    }
    if (m_state != ZOR_STATE_CLOSING)
        return false;
    // Closing takes three frames: the first runs closeStep(), the second only counts, and the
    // third brings m_subState to 3 and returns true. The catalog is thus not deleted in the frame
    // that takes its views down.
    if (m_subState == 0)
    {
        closeStep();
        m_subState += 1;
        return false;
    }
    m_subState += 1;
    return m_subState == 3;
}

// Takes the visible parts down while all objects still exist; the destructor frees them later. The
// connection is cancelled and the worker joined before the pages are touched, so neither is still
// running when the views are emptied.
void ZOR::closeStep()
{
    m_blackView = std::make_shared<platform::CView>(platform::SRect{0, 0, 768, 1024});
    m_blackView->setBackgroundColour({0, 0, 0, 1});
    if (m_activityView)
        m_activityView->removeFromSuperview();
    if (m_updater)
        m_updater->CancelConnection();
    if (m_screenshotWorker.joinable())
        m_screenshotWorker.join();
    for (WhatsNewViewController* cover : {m_wnView.get(), m_bsView.get(), m_fyView.get()})
        if (cover)
            cover->killTimer();
    if (m_catalogView)
        m_catalogView->removeViews();
    if (m_feedbackView)
        m_feedbackView->removeViews();
    if (m_tabBarController)
    {
        m_tabBarController->view()->setAlpha(0);
        setTabItemsEnabled(false);
        for (platform::CViewController* page : std::initializer_list<platform::CViewController*>{
                 m_wnView.get(), m_bsView.get(), m_fyView.get(), m_catalogView.get(), m_feedbackView.get()})
            if (page)
                page->tabBarItem().title = " ";
        // The black view covers the gap between the vanished pages and the end of the catalog.
        if (m_window)
            m_window->addRoot(m_blackView);
    }
}

// The background is painted during loading and normal use, the covers just in the idle, moving and
// link states. It expects the orthographic projection and switches to perspective itself before
// the first cover.
void ZOR::drawCovers()
{
    switch (m_state)
    {
    case ZOR_STATE_LOADING:
    case ZOR_STATE_REBUILDING:
    case ZOR_STATE_PROBING:
    case ZOR_STATE_DOWNLOADING_CONFIG:
    case ZOR_STATE_IDLE:
    case ZOR_STATE_MOVING:
    case ZOR_STATE_RESOLVING_LINK:
        break;
    default:
        return;
    }
    // Covers go over whatever the host left: no depth test or lighting, alpha blending for the fades.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (m_background)
        m_background->paint(0, 25, 0, 1, 0, 1, 1, false);
    if (m_state != ZOR_STATE_IDLE && m_state != ZOR_STATE_MOVING && m_state != ZOR_STATE_RESOLVING_LINK)
        return;
    // On a tab without covers the background alone is painted.
    if (m_tabBarController && !visibleCoverView())
        return;
    const ZORGameList& list = currentList();
    if (list.count == 0)
        return;
    setOrientation();
    // Keeps the index inside the list: selection 5 in a list of 3 becomes 2. The empty list has
    // already returned, so the upper limit is never -1.
    const int selection = std::min(std::max(currentSelection(), 0), list.count - 1);
    // With the depth test off the order decides what lies on top, so both sides are painted from
    // the outside inwards and the selected cover last. With 5 covers and selection 2 the order is
    // 0, 1, 4, 3, 2.
    for (int i = 0; i < selection; ++i)
        paintCover(i);
    for (int i = list.count - 1; i > selection; --i)
        paintCover(i);
    paintCover(selection);
}

// Perspective for the covers. Bottom and top are given swapped, 512 and -512, so y grows downwards
// as in touch coordinates. The translation comes before the frustum and therefore shifts the
// finished picture: 0.55 of the half height 512 is about 282 pixels down.
void ZOR::setOrientation()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glScalef(1, 1, 1);
    glTranslatef(0, -0.55f, 0);
    glFrustumf(-384, 384, 512, -512, 410, 620);
    glViewport(0, 0, 768, 1024);
    glMatrixMode(GL_MODELVIEW);
}

// The flat projection for the background, again with y growing downwards and the same near and far
// planes as the perspective.
void ZOR::setOrientationOrtho()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, 768, 1024);
    glMatrixMode(GL_PROJECTION);
    glOrthof(-384, 384, 512, -487, 410, 620);
    glMatrixMode(GL_MODELVIEW);
}

// Goes by m_tabIndex, which a cover page sets when it has appeared, and so always matches
// currentSelection(). GetGameList() goes by the selected page instead.
ZORGameList& ZOR::currentList()
{
    switch (m_tabIndex)
    {
    case 1:
        return m_wnList;
    case 0:
        return m_bsList;
    case 4:
        return m_fyList;
    case 2:
        return m_catalogList;
    default:
        return m_allList;
    }
}

// Returns a reference so that handleTouch() can move the selection in place. Tabs without covers
// share a dummy that is set to 0 on each call, so a write to it does not last.
int& ZOR::currentSelection()
{
    static int none = 0;
    none = 0;
    switch (m_tabIndex)
    {
    case 1:
        return m_coverIndex[0];
    case 0:
        return m_coverIndex[1];
    case 4:
        return m_coverIndex[2];
    default:
        return none;
    }
}

// Puts the covers straight into their resting places, without motion. The neighbours stand 120
// units from the centre and each further one 50 more: distances 1, 2 and 3 give 120, 170 and 220,
// negative on the left. stepCoverMotion() computes the same layout, so the two formulas must stay
// alike or the covers would drift after each start.
void ZOR::InitCoverStartPositions()
{
    const ZORGameList& list = currentList();
    const int s = currentSelection();
    for (int i = 0; i < list.count; ++i)
    {
        const int d = i - s;
        const int ad = std::abs(d);
        const float x = d == 0 ? 0.0f : ad == 1 ? d * 120.0f : (d > 0 ? 1 : -1) * (120.0f + 50.0f * (ad - 1));
        m_coverPos[2 * i] = x;
        m_coverPos[2 * i + 1] = 0;
        m_coverScale[i] = d == 0 ? 1.3f : 1.0f;
        m_coverAngle[i] = d == 0 ? 0.0f : d < 0 ? 55.0f : -55.0f;
        m_coverShade[i] = parabolic(static_cast<float>(static_cast<int>(std::fabs(x))), 1024, 1, 0);
    }
}

void ZOR::loadData()
{
    trace(8, "Calculating cover startup positions\n");
    InitCoverStartPositions();
    trace(8, "Finished loading\n");
}

// Indexes outside the list, empty places and games without a splash texture are passed over, so a
// missing picture leaves a gap and stops nothing.
void ZOR::paintCover(int i)
{
    ZORGameList& list = currentList();
    if (i < 0 || i >= list.count || !list.games[i])
        return;
    if (ZORTexture* splash = list.games[i]->GetSplash())
        splash->paint(m_coverPos[2 * i], m_coverPos[2 * i + 1], 1, m_coverScale[i], m_coverAngle[i],
                      lineal(m_coverShade[i], 1, 0.8f, 1), m_coverShade[i], true);
}

// The pack is a row of records, each a 32-bit length followed by picture data: 25 shared ones,
// then two for each language. s_zorDataLangs must be known by now, as it decides how many are
// read. A broken record ends the reading and keeps what has been loaded.
void ZOR::loadWindow()
{
    std::vector<unsigned char> file;
    if (!readWholeFile("window", file, ~size_t(0) >> 1))
        return;
    const bool gl = ZORTexture::glAvailable();
    ZORPackReader in(file.data(), file.size(), 0);
    const int records = 25 + 2 * std::max(s_zorDataLangs, 0);
    for (int r = 1; r <= records; ++r)
    {
        const size_t at = in.position();
        unsigned int length = 0;
        // The length is compared with the bytes left and not added to the position, so a huge
        // value cannot overflow the sum.
        if (!in.readU32(length) || length > ZOR_BUFFER_SIZE || file.size() - in.position() < length)
        {
            trace(32, "window: record %d outside the file (offset %zu), reading stops\n", r, at);
            return;
        }
        const unsigned char* bytes = file.data() + in.position();
        // Records 26 and 27 belong to language 0, 28 and 29 to language 1. The remainder in the
        // texture index below picks the first or second of the pair.
        const int lang = r > 25 ? (r - 26) / 2 : -1;
        if (std::shared_ptr<platform::CImage>* image = artImage(r))
            *image = platform::CImage::fromPng(bytes, length);
        if (r == 11 && gl)
            m_background = new ZORTexture(bytes, length, false, 0);
        else if (lang == m_language && gl)
            m_langTextures[(r - 26) % 2] = new ZORTexture(bytes, length, false, 0);
        in = ZORPackReader(file.data(), file.size(), in.position() + length);
    }
}

// A second call must not set the state again: that would restart the sub-steps and with them the
// closing sequence.
void ZOR::quit()
{
    if (m_state != ZOR_STATE_CLOSING)
        setState(ZOR_STATE_CLOSING);
}

// Phase 0 starts a touch, 1 drags, 3 releases and 4 drops it. A drag moves the selection, a tap on
// a side cover selects it, and a tap on the selected one opens its information page. The tap
// sequence is followed in every state, while the covers react just when idle or moving.
void ZOR::handleTouch(Touch t)
{
    static const char kSequence[] = "22212222";
    if (t.phase == 0)
    {
        const int a = static_cast<int>(t.y - 350);
        const int b = static_cast<int>(t.x - 50);
        // The screen is split into three zones. A tap at (20, 360) gives a = 10 and b = -30, so
        // '1'; at (300, 410) a is 60 and x lies beyond 270, so '2'; everything else is '3'.
        const char digit = (a >= 0 && b <= 0) ? '1' : (static_cast<int>(t.x - 270) >= 0 && a > 49) ? '2' : '3';
        // After a full sequence the index rests at 8, the string's terminator, so it has to return
        // to 0 before the next comparison.
        if (m_tapIndex == 8)
            m_tapIndex = 0;
        if (digit == kSequence[m_tapIndex])
        {
            if (++m_tapIndex == 8)
            {
                m_linkTestMode = !m_linkTestMode;
                showAlert("Cheat enabled", "Hold the buy button for 3 seconds before releasing to check links");
            }
        }
        else
            m_tapIndex = 0;
    }
    if (m_state != ZOR_STATE_IDLE && m_state != ZOR_STATE_MOVING)
        return;
    ZORGameList& list = currentList();
    int& selection = currentSelection();
    switch (t.phase)
    {
    case 0:
        // Drags that begin in the top 240 units do not push the covers.
        if (t.prevY >= 240)
            m_fingerDown = true;
        break;
    case 1:
        if (m_state != ZOR_STATE_MOVING)
            setState(ZOR_STATE_MOVING);
        // Moving left raises the value and moving right lowers it; one event counts for 50 at
        // most. Three events of 10 units to the left add up to 30, which passes 24, selects the
        // next cover and leaves 5.
        if (m_fingerDown)
            m_dragVelocity = static_cast<int>(m_dragVelocity - std::min(std::max(t.x - t.prevX, -50.0f), 50.0f));
        if (std::abs(m_dragVelocity) > 24)
        {
            if (m_dragVelocity > 0 && selection < list.count - 1)
            {
                selection += 1;
                m_dragVelocity -= 25;
            }
            else if (m_dragVelocity < 0 && selection > 0)
            {
                selection -= 1;
                m_dragVelocity += 50;
            }
            else
                m_dragVelocity = 0;
        }
        break;
    case 3:
    {
        m_fingerDown = false;
        const int moved = static_cast<int>(t.prevX - t.x);
        if (list.count == 0 || selection < 0 || selection >= list.count)
            return;
        // A release counts as a tap only if no drag has left the idle state and the last step was
        // at most 14 units. Otherwise the push is dropped and the covers settle on the selection.
        if (m_state != ZOR_STATE_IDLE || moved < -14 || moved > 14)
        {
            m_dragVelocity = 0;
            return;
        }
        auto hit = [&](int i)
        {
            ZORTexture* splash = list.games[i] ? list.games[i]->GetSplash() : nullptr;
            return splash && splash->pointInRect(t.x, t.y);
        };
        int found = -1;
        // Looks at the right side, then the selected cover, then the left side, each side from the
        // centre outwards because nearer covers are painted over farther ones. With selection 2 of
        // 5 the order is 3, 4, 2, 1, 0.
        for (int i = selection + 1; i < list.count && found < 0; ++i)
            if (hit(i))
                found = i;
        if (found < 0 && hit(selection))
            found = selection;
        for (int i = selection - 1; i >= 0 && found < 0; --i)
            if (hit(i))
                found = i;
        if (found < 0)
            m_dragVelocity = 0;
        else if (found != selection)
        {
            selection = found;
            setState(ZOR_STATE_MOVING);
        }
        else if (t.tapCount == 1)
        {
            // The page whose screenshots were loaded last is preferred, since its current game is
            // the one on display.
            WhatsNewViewController* cover = m_lastCoverView ? m_lastCoverView : visibleCoverView();
            if (cover)
                cover->openGameInformation();
        }
        break;
    }
    case 4:
        m_dragVelocity = 0;
        m_fingerDown = false;
        break;
    default:
        break;
    }
}

// One step of the state machine per frame. Start-up goes from STARTING through PROBING,
// DOWNLOADING_CONFIG and LOADING to IDLE; use then alternates between IDLE and MOVING. REBUILDING
// returns to IDLE, and RESOLVING_LINK to the state it came from.
void ZOR::update()
{
    switch (m_state)
    {
    case ZOR_STATE_STARTING:
        // The start is spread over four frames, so the activity indicator is already in the view
        // before the slow pack loading begins.
        if (m_subState == 0)
        {
            m_activityView = std::make_shared<platform::CActivityIndicatorView>(platform::SRect{372, 624, 48, 48});
            m_activityView->startAnimating();
            m_activityView->setAlpha(1);
            m_glView->addSubview(m_activityView);
        }
        else if (m_subState == 1)
        {
            if (m_application)
            {
                m_application->setStatusBarHidden(true);
                // The orientation is saved before it is changed; the destructor puts it back.
                m_savedOrientation = m_application->statusBarOrientation();
                // The pages stand upright.
                m_application->setStatusBarOrientation(1);
            }
            m_dragVelocity = 0;
            m_fingerDown = false;
            m_updater.reset(new ZORUpdater());
            m_linkGrabber.reset(new ZORLinkGrabber());
        }
        else if (m_subState == 2)
            InitZORData(m_language);
        else if (m_subState == 3)
        {
            // The order matters: the pages built by InitTabs() take pictures from the pack and
            // titles from the texts in their constructors, so both must be loaded first.
            loadWindow();
            for (ZORGame*& game : m_games)
                if (!game)
                    game = new ZORGame();
            ZORcStr::AllocStringBuffers();
            ZORcStr::LoadTexts(m_language);
            InitTabs();
            // Touches stay blocked until the games are loaded and LOADING ends.
            if (m_window)
                m_window->setUserInteractionEnabled(false);
            m_linkGrabber->pokeConnectivity();
            setState(ZOR_STATE_PROBING);
            // Leaves before the increment below, which would otherwise push the new state past its
            // first sub-step.
            return;
        }
        m_subState += 1;
        break;
    case ZOR_STATE_PROBING:
        // Any result will do, also a failed probe; the next state copes with a download that does
        // not work.
        if (m_linkGrabber->currentStatus() != ZORLinkGrabber::PROBING)
        {
            m_updater->initAndDownloadConfig();
            setState(ZOR_STATE_DOWNLOADING_CONFIG);
        }
        break;
    case ZOR_STATE_DOWNLOADING_CONFIG:
    {
        const int state = m_updater->getState();
        // Success, failure and the time limit all lead on, because ReadConfig() falls back to the
        // configuration shipped with the program. The unsigned difference stays right when the
        // millisecond clock wraps.
        if (state == ZORUpdater::FAILED || state == ZORUpdater::READY || nowMs() - m_stateTime > kConfigTimeLimitMs)
            setState(ZOR_STATE_LOADING);
        break;
    }
    case ZOR_STATE_LOADING:
        // One frame passes first, so the background is painted before the loading below holds up
        // the thread.
        if (m_subState == 0)
        {
            m_subState += 1;
            break;
        }
        loadGames();
        giveListsToPages();
        // The start positions depend on the finished lists and selections, so they come after
        // loadGames().
        loadData();
        setState(ZOR_STATE_IDLE);
        if (m_window)
            m_window->setUserInteractionEnabled(true);
        if (m_bsView)
            m_bsView->show();
        if (m_fyView)
            m_fyView->show();
        if (m_activityView)
            m_activityView->setAlpha(0);
        break;
    case ZOR_STATE_REBUILDING:
        rebuild();
        InitCoverStartPositions();
        giveListsToPages();
        setState(ZOR_STATE_IDLE);
        // No selection equals -1, so the next idle frame reloads the screenshots even if the
        // selected index has stayed the same.
        m_loadedScreenshotIndex = -1;
        if (m_activityView)
            m_activityView->setAlpha(0);
        break;
    case ZOR_STATE_IDLE:
    case ZOR_STATE_MOVING:
        stepCoverFlow();
        break;
    case ZOR_STATE_RESOLVING_LINK:
    {
        const int status = m_linkGrabber->currentStatus();
        if (!m_linkTestMode && m_activityView)
            m_activityView->setAlpha(1);
        // An idle grabber means that the request is no longer running and is treated as a failure;
        // otherwise the catalog would wait here with touches blocked.
        if (status == ZORLinkGrabber::FAILED || status == ZORLinkGrabber::IDLE)
        {
            setState(m_prevState);
            showAlert("", ZORcStr::GetString(m_errorTextId));
            stopLinkAnimations();
            m_urlAllowed = true;
        }
        else if (status == ZORLinkGrabber::RESOLVED && !m_linkOpened)
        {
            // The system takes the link; the catalog keeps running, so it goes back to where it was.
            const std::string link = m_linkGrabber->getFinalLink();
            (m_application ? *m_application : platform::CViewApplication::shared()).openURL(link);
            m_linkOpened = true;
            setState(m_prevState);
            stopLinkAnimations();
            m_urlAllowed = true;
        }
        break;
    }
    default:
        break;
    }
}

// The first loading, in a fixed order: prices can be compared only after ReadConfig() has set
// them, the flags are saved once they are known, and the demo files are unpacked before each game
// checks its status and loads.
void ZOR::loadGames()
{
    ReadConfig();
    setPriceUpdatedValues();
    savePricesStates();
    ZORGame::ReadPackIndex();
    UnpackDemoFiles();
    for (int i = 0; i < m_gameCount; ++i)
    {
        m_games[i]->CheckForStatus();
        m_games[i]->LoadRes();
    }
    s_mainGameShortTitle = "topdeals";
    sortByName(m_games, m_gameCount);
    buildLists();
}

// Used after new packs arrive. The configuration and prices are kept; just the games' status,
// resources and lists are renewed, which also puts the selections back to their starting places.
void ZOR::rebuild()
{
    for (int i = 0; i < m_gameCount; ++i)
    {
        m_games[i]->CheckForStatus();
        m_games[i]->LoadRes();
    }
    buildLists();
    savePricesStates();
}

// The work of an idle or moving frame: take finished downloads, start at most one new one, then
// care for screenshots and motion. Results are collected here on the main thread and not in the
// updater, so lists and games change between frames.
void ZOR::stepCoverFlow()
{
    if (ZORGame* game = m_updater->takeUpdatedGame())
        applyDownloadedPack(game);
    ZORUpdater::SDemoOutcome demo;
    if (m_updater->takeDemoOutcome(demo))
    {
        m_demoDownloading = false;
        if (demo.checked)
        {
            if (demo.fetched[0])
                demo.game->m_demoIcon = demo.data[0];
            if (demo.fetched[1])
                demo.game->m_demoName = utf8Text(demo.data[1]);
            if (demo.fetched[2])
                demo.game->m_demoDescription = utf8Text(demo.data[2]);
            // The description alone decides: with it the demo is ready (1), without it the state
            // is 3, even if icon or name arrived.
            demo.game->m_demoState = demo.fetched[2] ? 1 : 3;
        }
    }
    // Phases 1 and 4 mark the end of a download round. Changes still waiting are shown by one
    // rebuild, and -1 then stops the phase from being looked at again.
    if (m_downloadPhase == 1 || m_downloadPhase == 4)
    {
        if (m_reloadCount > 0)
        {
            m_reloadCount = 0;
            setState(ZOR_STATE_REBUILDING);
        }
        m_downloadPhase = -1;
        return;
    }
    if (m_updater->getState() == ZORUpdater::READY && (m_updater->iswifiAvailable() || m_updater->isEDGEAvailable()))
    {
        // Missing game packs come before demo files, and one request is made per pass. The return
        // leaves the rest to later frames.
        for (int i = 0; i < m_gameCount; ++i)
            if (!m_games[i]->m_isAvailable)
            {
                m_updater->UpdateGame(m_games[i]);
                return;
            }
        if (!m_demoDownloading)
            for (int i = 0; i < m_gameCount; ++i)
            {
                ZORGame& game = *m_games[i];
                if (game.hasDemo() && game.m_demoState == 2)
                {
                    // Marked as tried before the request starts, so a failed download is not asked
                    // for again on every frame.
                    game.m_demoState = 3;
                    m_demoDownloading = true;
                    m_updater->DownloadDemoFiles(&game);
                    return;
                }
            }
        if (m_downloadPhase == 0)
            m_downloadPhase = m_reloadCount > 0 ? 1 : 4;
        else if (m_downloadPhase == 3)
            m_downloadPhase = 4;
    }
    stepScreenshots();
    stepCoverMotion();
}

// Starts a load when the cover page or the selection has changed, and hands over the result of a
// finished one. While a load runs no second one starts; a selection changed meanwhile is noticed
// when it ends.
void ZOR::stepScreenshots()
{
    WhatsNewViewController* current = dynamic_cast<WhatsNewViewController*>(m_currentView);
    if (current && current != m_lastCoverView && !m_screenshotsLoading)
    {
        m_lastCoverView = current;
        InitCoverStartPositions();
        startScreenshotLoad();
    }
    if (!m_screenshotsLoading && currentSelection() != m_loadedScreenshotIndex)
        startScreenshotLoad();
    if (m_screenshotsReady)
    {
        const ZORGameList& list = currentList();
        ZORGame* game =
            m_screenshotIndex >= 0 && m_screenshotIndex < list.count ? list.games[m_screenshotIndex] : nullptr;
        // Every cover page gets the game, because the visible overlay belongs to one page and is
        // seen on the others as well.
        for (WhatsNewViewController* cover : {m_wnView.get(), m_bsView.get(), m_fyView.get()})
            if (cover)
                cover->setGame(game);
        m_screenshotsReady = false;
    }
}

void ZOR::startScreenshotLoad()
{
    // The previous load has ended, but its thread must still be joined: assigning to a joinable
    // std::thread terminates the program.
    if (m_screenshotWorker.joinable())
        m_screenshotWorker.join();
    const ZORGameList& list = currentList();
    m_screenshotIndex = currentSelection();
    // What the worker loads and keeps is decided here, on the main thread: the worker touches no list.
    m_loadGame = m_screenshotIndex >= 0 && m_screenshotIndex < list.count ? list.games[m_screenshotIndex] : nullptr;
    m_loadKeep = selectedGames();
    m_loadGames.assign(m_games, m_games + m_gameCount);
    m_loadIndex = m_screenshotIndex;
    m_screenshotsLoading = true;
    // The pages let go of their pictures before the worker starts, since it may release the
    // screenshots behind them.
    for (WhatsNewViewController* cover : {m_wnView.get(), m_bsView.get(), m_fyView.get()})
        if (cover)
            cover->grayScreen();
    m_screenshotWorker = std::thread([this] { LoadScreenshots(); });
}

// Runs on the worker thread and uses the copies made by startScreenshotLoad(). Loading comes
// before releasing, and games selected on any cover page keep their pictures.
void ZOR::LoadScreenshots()
{
    if (m_loadGame)
    {
        m_loadGame->LoadScreenshots();
        m_loadedScreenshotIndex = m_loadIndex;
        releaseScreenshotsBut(m_loadGames, m_loadKeep);
    }
    else
        m_loadedScreenshotIndex = m_loadIndex;
    // Ready only once loaded: the frame step hands the pictures to the pages when it sees the flag.
    m_screenshotsReady = true;
    m_screenshotsLoading = false;
}

// At most three games, one per cover list, and one game may appear more than once. A selection
// outside its list, as in an empty one, adds nothing.
std::vector<ZORGame*> ZOR::selectedGames() const
{
    std::vector<ZORGame*> selected;
    const ZORGameList* lists[3] = {&m_wnList, &m_bsList, &m_fyList};
    for (int i = 0; i < 3; ++i)
        if (m_coverIndex[i] >= 0 && m_coverIndex[i] < lists[i]->count)
            selected.push_back(lists[i]->games[m_coverIndex[i]]);
    return selected;
}

void ZOR::releaseScreenshotsBut(const std::vector<ZORGame*>& games, const std::vector<ZORGame*>& keep)
{
    for (ZORGame* g : games)
        if (std::find(keep.begin(), keep.end(), g) == keep.end())
            g->ReleaseScreenshots();
}

// Works on the present lists and selections, so it belongs on the main thread, unlike the release
// inside the worker, which uses copies.
void ZOR::FreeScreenshots()
{
    releaseScreenshotsBut(std::vector<ZORGame*>(m_games, m_games + m_gameCount), selectedGames());
}

// Moves every cover a part of the way to its target each frame, blendDif giving the step.
// Position, angle and size thus glide after the selection, which itself changes at once.
void ZOR::stepCoverMotion()
{
    if (!m_fingerDown)
        m_dragVelocity = static_cast<int>(blendDif(static_cast<float>(m_dragVelocity), 0));
    const ZORGameList& list = currentList();
    const int s = currentSelection();
    // The motion is over when the finger is up and the selected cover is within about 9 units of
    // the centre. The rest of the way is covered while idle, when taps are accepted again.
    if (m_state == ZOR_STATE_MOVING && s >= 0 && s < list.count && std::abs(static_cast<int>(m_coverPos[2 * s])) <= 9 &&
        !m_fingerDown)
    {
        m_dragVelocity = 0;
        setState(ZOR_STATE_IDLE);
    }
    for (int i = 0; i < list.count; ++i)
    {
        const int d = i - s;
        const int ad = std::abs(d);
        const float layout = d == 0 ? 0.0f : ad == 1 ? d * 120.0f : (d > 0 ? 1 : -1) * (120.0f + 50.0f * (ad - 1));
        const float k = i == s ? 120.0f : 50.0f;
        // The push shifts the covers a little before the selection changes. At a velocity of 25
        // the selected cover aims at -120 * 25 / 250 = -12 and its right neighbour at 120 - 5 =
        // 115.
        const float target = layout - k * m_dragVelocity / 250.0f;
        float& x = m_coverPos[2 * i];
        x = x - blendDif(x, target);
        m_coverPos[2 * i + 1] = 0;
        m_coverShade[i] = parabolic(static_cast<float>(static_cast<int>(std::fabs(x)) - 60), 1024, 1, 0);
        const float angle = i > s ? -55.0f : i == s ? 0.0f : 55.0f;
        m_coverAngle[i] = m_coverAngle[i] - blendDif(m_coverAngle[i], angle);
        m_coverScale[i] = m_coverScale[i] - blendDif(m_coverScale[i], i == s ? 1.3f : 1.0f);
    }
}

// Marks the game as available and in need of loading, then decides whether to rebuild now or
// gather more packs first, since a rebuild resets the selections.
void ZOR::applyDownloadedPack(ZORGame* game)
{
    if (!game->m_isAvailable)
    {
        // Counted once per game: a pack that replaces one already available does not raise the
        // session count.
        game->m_isAvailable = true;
        ZORUpdater::s_gamesUpdatedInThisSession += 1;
    }
    game->m_isUpdated = true;
    game->m_isLoaded = false;
    Reinit();
    const bool inCoverList = game->m_priority[1] != 0 || game->m_priority[2] != 0 || game->m_priority[3] != 0;
    // Rebuilds at once for a game with a place in a cover list, after more than 4 waiting reloads,
    // or near the end. With 20 games and 3 waiting, 12 updates give 12 + 5 + 3 = 20 and rebuild,
    // while 11 do not.
    if (inCoverList || m_reloadCount > 4 || ZORUpdater::s_gamesUpdatedInThisSession + 5 + m_reloadCount >= m_gameCount)
    {
        m_reloadCount = 0;
        setState(ZOR_STATE_REBUILDING);
    }
    m_downloadPhase = -1;
}

// One link at a time: m_urlAllowed stays false until update() sees the result, and calls in
// between are dropped. In test mode a link marked showOnly is displayed instead of opened, and the
// lock is released at once.
void ZOR::openUrl(const std::string& link, bool showOnly, int errorTextId)
{
    if (!m_urlAllowed)
        return;
    m_urlAllowed = false;
    m_linkOpened = false;
    if (m_linkTestMode && showOnly)
    {
        showAlert(s_zorDataVersion, link);
        m_urlAllowed = true;
        return;
    }
    // Must be saved before setState() replaces it, as update() returns to this state after success
    // and failure alike.
    m_prevState = m_state;
    setState(ZOR_STATE_RESOLVING_LINK);
    m_errorTextId = errorTextId;
    if (m_window)
        m_window->setUserInteractionEnabled(false);
    m_linkGrabber->getRedirectLink(link);
}

// Each message is also kept in m_alerts. Without a window the text goes to the standard output, so
// it is not lost.
void ZOR::showAlert(const std::string& title, const std::string& message)
{
    m_alerts.push_back(message);
    auto alert = std::make_shared<platform::CAlertView>(title, message, ZORcStr::GetString(19));
    if (m_window)
        alert->show();
    else
        std::printf("Alert: %s%s%s [%s]\n", title.c_str(), title.empty() ? "" : ": ", message.c_str(),
                    ZORcStr::GetString(19).c_str());
}

// Undoes what openUrl() and the waiting state switched on; leaving it out after a link would keep
// the window deaf to touches.
void ZOR::stopLinkAnimations()
{
    if (m_activityView)
        m_activityView->setAlpha(0);
    if (m_catalogView)
    {
        m_catalogView->infoViewController()->stopLoadingAnimation();
        m_catalogView->tableViewController()->stopLoadingAnimation();
    }
    if (m_window)
        m_window->setUserInteractionEnabled(true);
}

void ZOR::giveListsToPages()
{
    if (m_catalogView)
        m_catalogView->setGameList();
    if (m_feedbackView)
        m_feedbackView->setGameList(m_catalogList.games, m_catalogList.count);
}

// Has to run before the pack and the configuration are read: the language count sets the size of
// the pack, and both codes go into the configuration's file name. The country comes from the
// device, not from the data.
void ZOR::InitZORData(int language)
{
    ZORData data;
    data.load();
    copyText(s_zorDataGame, sizeof(s_zorDataGame), data.game);
    copyText(s_zorDataVersion, sizeof(s_zorDataVersion), data.version);
    s_zorDataLangs = data.langCount;
    copyText(s_zorDataLang, sizeof(s_zorDataLang), data.langCode(language, true));
    copyText(s_zorDataLocale, sizeof(s_zorDataLocale), DeviceCountryCode());
}

// Prefers the configuration for this language and country and otherwise takes "ZORConfig". If the
// chosen file cannot be read or parsed, the game count stays 0 and the lists come out empty.
// Existing game objects are filled again, so every field set here must also cover the case of no
// value.
void ZOR::ReadConfig()
{
    std::string name = configName();
    m_usingFallbackConfig = false;
    if (!fileExists(name))
    {
        name = "ZORConfig";
        m_usingFallbackConfig = true;
    }
    trace(32, "Opened pack: %s\n", name.c_str());
    m_gameCount = 0;
    std::vector<unsigned char> bytes;
    std::vector<ZORConfigRecord> records;
    if (!readWholeFile(name, bytes) || !ZORConfig::parse(bytes.data(), bytes.size(), name.c_str(), records))
        return;
    m_gameCount = static_cast<int>(records.size());
    trace(32, "Loading %d games from %s\n", m_gameCount, name.c_str());
    for (int i = 0; i < m_gameCount; ++i)
    {
        const ZORConfigRecord& r = records[static_cast<size_t>(i)];
        if (!m_games[i])
            m_games[i] = new ZORGame();
        ZORGame& g = *m_games[i];
        copyText(g.m_code, sizeof(g.m_code), r.code);
        trace(32, "GameCode:%s\n", g.m_code);
        copyText(g.m_demoCode, sizeof(g.m_demoCode), r.demoCode);
        for (int p = 0; p < 4; ++p)
            g.m_priority[p] = r.priority[p];
        // Ratings are hidden with the fallback file and when all four review and rating lists are
        // empty.
        g.m_hideRating =
            m_usingFallbackConfig || (r.lengths[0] == 0 && r.lengths[1] == 0 && r.lengths[2] == 0 && r.lengths[3] == 0);
        // The order must match the record's lists 0 to 3; the prices follow as lists 4 and 5.
        int* const values[4] = {&g.m_reviews, &g.m_rating, &g.m_demoReviews, &g.m_demoRating};
        for (int l = 0; l < 4; ++l)
            *values[l] = ZORCountryList::findInt(r.lists[l].data(), r.lists[l].size(), s_zorDataLocale);
        g.m_hasDemoPrice = ZORCountryList::find(r.lists[4].data(), r.lists[4].size(), s_zorDataLocale, g.m_demoPrice);
        g.m_hasPrice = ZORCountryList::find(r.lists[5].data(), r.lists[5].size(), s_zorDataLocale, g.m_price);
        // The object may still hold a price from an earlier reading, so a missing one is cleared
        // explicitly.
        if (!g.m_hasDemoPrice)
            g.m_demoPrice.clear();
        if (!g.m_hasPrice)
            g.m_price.clear();
        g.m_isNewPrice = false;
        copyText(g.m_md5, sizeof(g.m_md5), r.md5);
        trace(32, "MD5:%s\n", g.m_md5);
        copyText(g.m_url, sizeof(g.m_url), r.url);
        trace(32, "URL:%s\n", g.m_url);
        copyText(g.m_fileName, sizeof(g.m_fileName), r.fileName);
        trace(32, "fileName:%s\n", g.m_fileName);
        g.m_isAvailable = g.m_isUpdated = g.m_isLoaded = false;
    }
}

// Compares the prices just read with those of the previous configuration, or with "ZORConfig" if
// no old file exists. ReadConfig() has set the flags to false, so a game missing from the old
// file, or without any price there, does not count as changed.
void ZOR::setPriceUpdatedValues()
{
    std::string name = configName() + "_old";
    if (!fileExists(name))
        name = "ZORConfig";
    std::vector<unsigned char> bytes;
    std::vector<ZORConfigRecord> records;
    if (!readWholeFile(name, bytes) || !ZORConfig::parse(bytes.data(), bytes.size(), name.c_str(), records))
        return;
    for (const ZORConfigRecord& old : records)
    {
        if (!ZORCountryList::hasPair(old.lists[5].data(), old.lists[5].size()))
            continue;
        for (int i = 0; i < m_gameCount; ++i)
        {
            ZORGame& g = *m_games[i];
            if (old.code != g.m_code)
                continue;
            // A price that appears or disappears for this country counts as a change, as does a
            // different text.
            bool oldFound = false;
            const std::string oldPrice = fullPrice(old, oldFound);
            // A new price: the previous full price for this country differs from the current one.
            g.m_isNewPrice = oldFound != g.m_hasPrice || oldPrice != g.m_price;
        }
    }
}

// Writes each code followed by 1 or 0, without separators: "AB12" with a new price becomes
// "AB121". It then reads the package markers again, so callers that remove a marker must do so
// first.
void ZOR::savePricesStates()
{
    std::string text;
    for (int i = 0; i < m_gameCount; ++i)
        text += std::string(m_games[i]->m_code) + std::to_string(m_games[i]->m_isNewPrice ? 1 : 0);
    writeDocument(std::string("priceUpdate_") + s_zorDataLang + "_" + s_zorDataLocale, text.data(), text.size());
    for (int i = 0; i < m_gameCount; ++i)
        m_games[i]->m_isNewPackage = documentExists(std::string(m_games[i]->m_code) + "_" + s_zorDataLang + "_save");
}

// Runs once per installation. The marker is written at the end even if the pack is missing or
// breaks off, so a bad pack is not tried again on the next start.
void ZOR::UnpackDemoFiles()
{
    if (documentExists("first_run"))
        return;
    std::vector<unsigned char> bytes;
    if (readWholeFile("demodata", bytes, ~size_t(0) >> 1))
    {
        ZORPackReader in(bytes.data(), bytes.size(), 0);
        unsigned int games = 0;
        in.readU32(games);
        // One entry per game plus two for each language: 4 games and 5 languages make 4 * 11 = 44.
        // The product is formed in 64 bits because the game count comes straight from the file.
        const unsigned long long entries = static_cast<unsigned long long>(games) *
                                           (1 + 2 * static_cast<unsigned>(s_zorDataLangs > 0 ? s_zorDataLangs : 0));
        for (unsigned long long e = 0; e < entries && !in.failed(); ++e)
        {
            unsigned int nameLength = 0, dataLength = 0;
            const size_t at = in.position();
            // Names have 1 to 48 bytes and must lie wholly inside the file. Once a length is wrong
            // the following entries cannot be found, so the loop ends instead of skipping one.
            if (!in.readU32(nameLength) || nameLength < 1 || nameLength > 48 ||
                bytes.size() - in.position() < nameLength)
            {
                trace(32, "demodata: bad file name at offset %zu, unpacking stops\n", at);
                break;
            }
            const std::string name(reinterpret_cast<const char*>(bytes.data() + in.position()), nameLength);
            ZORPackReader rest(bytes.data(), bytes.size(), in.position() + nameLength);
            // The name is checked before it is used to write a document. The tests run from left
            // to right, so dataLength is compared only after it has been read.
            if (!isSafeFileName(name.data(), name.size()) || !rest.readU32(dataLength) ||
                dataLength > ZOR_BUFFER_SIZE || bytes.size() - rest.position() < dataLength)
            {
                trace(32, "demodata: bad entry %s at offset %zu, unpacking stops\n", name.c_str(), at);
                break;
            }
            writeDocument(name, bytes.data() + rest.position(), dataLength);
            in = ZORPackReader(bytes.data(), bytes.size(), rest.position() + dataLength);
        }
    }
    writeDocument("first_run", "peace", 5);
}

// Takes the games whose priority p is above 0 and places them with the lowest number first; equal
// numbers keep their order in src. dst needs room for n entries and is cleared first, so no old
// pointers remain behind the new end.
void ZOR::MakeListOfGamesAccordingToPrio(ZORGame** src, int n, ZORGame** dst, int& count, int p, bool centred, int slot)
{
    count = 0;
    for (int i = 0; i < n; ++i)
        dst[i] = nullptr;
    std::vector<ZORGame*> candidates;
    for (int i = 0; i < n; ++i)
        if (src[i] && src[i]->GetPriority(p) > 0)
            candidates.push_back(src[i]);
    count = static_cast<int>(candidates.size());
    for (int k = 0; k < count; ++k)
    {
        size_t best = 0;
        for (size_t c = 1; c < candidates.size(); ++c)
            if (candidates[c]->GetPriority(p) < candidates[best]->GetPriority(p))
                best = c;
        const int s = k % 2 == 0 ? 1 : -1;
        // Centred lists put the best game in the middle and the next ones alternately left and
        // right. For 5 games the places are 2, 1, 3, 0, 4; for 4 games 2, 1, 3, 0. This relies on
        // integer division rounding towards zero.
        const int position = centred ? count / 2 + (s * (k + 1)) / 2 : k;
        dst[position] = candidates[best];
        candidates.erase(candidates.begin() + static_cast<long>(best));
    }
    // The starting selection is the best game: place 0 in the list of slot 1, which is not
    // centred, and the middle in the others. Slot -1 is for lists without a selection.
    if (slot != -1)
        m_coverIndex[slot] = slot == 1 ? 0 : count / 2;
}

// Priorities 1, 2 and 3 feed the cover lists, while 0 feeds both the catalog list and the full
// list. The latter is then sorted by name, so its priority serves only to leave games out.
void ZOR::buildLists()
{
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_wnList.games, m_wnList.count, 1, true, 0);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_bsList.games, m_bsList.count, 2, false, 1);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_fyList.games, m_fyList.count, 3, true, 2);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_catalogList.games, m_catalogList.count, 0, false, -1);
    MakeListOfGamesAccordingToPrio(m_games, m_gameCount, m_allList.games, m_allList.count, 0, false, -1);
    sortByName(m_allList.games, m_allList.count);
}

// After each outer pass the first i + 1 entries are in order: A, C, B becomes A, B, C when B is
// swapped with C. Entries below count must not be null, and games with equal names may change
// places.
void ZOR::sortByName(ZORGame** games, int count)
{
    for (int i = 1; i < count; ++i)
        for (int j = 0; j < i; ++j)
            if (games[i]->GetName() < games[j]->GetName())
                std::swap(games[i], games[j]);
}

// Turns downloaded bytes into valid UTF-8. Each byte that starts no valid sequence becomes one
// replacement character and reading goes on with the next byte, so one damaged letter does not
// spoil the rest.
std::string ZOR::utf8Text(const std::vector<unsigned char>& bytes)
{
    std::string out;
    size_t i = 0;
    while (i < bytes.size())
    {
        const unsigned char c = bytes[i];
        const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the data fails here, before the loop could read past
        // it.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < bytes.size();
        // The masks keep the payload bits of the first byte. For C3 A9 that is 3, and the loop
        // makes it (3 << 6) | 0x29 = 0xE9.
        unsigned int code = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        for (int k = 1; ok && k <= extra; ++k)
        {
            ok = (bytes[i + k] & 0xC0) == 0x80;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        static const unsigned int minimum[4] = {0, 0x80, 0x800, 0x10000};
        // Refuses values written with more bytes than needed, values above the Unicode range and
        // surrogates. C0 80 decodes to 0, below the minimum 0x80, and ends up as two replacement
        // characters.
        if (ok && extra > 0 && (code < minimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)))
            ok = false;
        if (!ok)
        {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        out.append(reinterpret_cast<const char*>(&bytes[i]), static_cast<size_t>(extra) + 1);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}
