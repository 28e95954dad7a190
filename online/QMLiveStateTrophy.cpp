// The trophy screen.
#include "online/QMLiveStateTrophy.h"

#include "online/CGLImage.h"
#include "online/CQMLiveASprite.h"
#include "online/CQMLiveFont.h"
#include "online/CQMLiveGraphicsGL.h"
#include "online/CQMLiveMessageBox.h"
#include "online/QMLiveMenu.h"
#include "online/QMLiveMenuItem.h"
#include "online/QMLiveStateHandler.h"
#include "online/QMXPlayerPayload.h"
#include "online/QMXPlayerUser.h"
#include "online/XPAPI.h"

#include <GLES/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
using qmlive::kSh;
using qmlive::kSw;

// LoadGameIcon looks a picture up under this name and ReadGameIcon stores a downloaded one under
// it. If the two ever differed, a stored icon would be missed and requested again.
std::string gameIconFile(int gameId)
{
    char name[32];
    std::snprintf(name, sizeof name, "Game-%d.png", gameId);
    return name;
}

std::string trophyIconFile(int trophyId)
{
    char name[32];
    std::snprintf(name, sizeof name, "Trophy-%d.png", trophyId);
    return name;
}
} // namespace

// Takes the names, ids and scores from what m_gl_user already holds; icons and trophy lists follow
// through the request chain that UpdateAnimation starts. Without a user n is 0, so the lists stay
// empty and the loop that reads m_gl_user does not run.
QMLiveStateTrophy::QMLiveStateTrophy(QMLiveStateHandler* handler) : QMLiveState(handler, true)
{
    EnableGo(false);
    m_pStateMenu->GetItem(0)->SetTitle("");
    const int n = m_gl_user ? m_gl_user->getNumberUserGameList() : 0;
    m_gridScroll.assign(static_cast<size_t>(n), 0);
    // Index 0 preselects the first trophy of each game, so its details show as soon as the full
    // list arrives; -1 stands for no selection.
    m_selected.assign(static_cast<size_t>(n), 0);
    m_games = std::vector<QMLiveGameInfo>(static_cast<size_t>(n));
    m_fullLists = std::vector<QMLiveGameInfo>(static_cast<size_t>(n));
    if (!m_pMessageBox)
        m_pMessageBox = new CQMLiveMessageBox(nullptr, nullptr);
    for (int i = 0; i < n; ++i)
    {
        QMLiveGameInfo& game = m_games[static_cast<size_t>(i)];
        game.SetName(m_gl_user->getUserGameName(i));
        game.gameId = qmlive::XP_API_ATOI(m_gl_user->getUserGamePID(i));
        game.score = m_gl_user->getUserGameTrophy(i);
    }
}

// Records are split at "|" and their parts at "^": id, name, description, points and one extra
// text. "7^Ace^Win^50^x|8^Pro^Lose^20^y" holds one bar, so count is 2 and list[1].id is 8. A bar
// at the very end counts as one more record.
TrophyInfo* QMLiveStateTrophy::processTrophyList(const char* text, int length, int& count)
{
    count = 0;
    if (!text || !*text || length <= 0)
        return nullptr;
    count = 1;
    // Counting stops at a zero byte as well as at length, whichever comes first.
    for (int i = 0; i < length && text[i]; ++i)
        count += text[i] == '|';
    TrophyInfo* list = new TrophyInfo[static_cast<size_t>(count)];
    for (int i = 0; i < count; ++i)
    {
        char field[256];
        qmlive::getValue(text, field, sizeof field, i, '|');
        list[i].id = qmlive::PayloadInt(field, 0, '^');
        list[i].name = qmlive::PayloadField(field, 1, '^', 127);
        list[i].description = qmlive::PayloadField(field, 2, '^', 127);
        list[i].points = qmlive::PayloadInt(field, 3, '^');
        list[i].extra = qmlive::PayloadField(field, 4, '^', 127);
    }
    return list;
}

// The picture is sized by subtraction. In "0|PPPP|7|123" length is 12, field 3 starts at index 9
// and is 3 long, so count is 12 - 5 - 3 = 4, which is PPPP from index 2. The 5 covers three bars
// and one character each for fields 0 and 2.
bool QMLiveStateTrophy::GameIconRange(const char* reply, int length, int& start, int& count)
{
    start = 2;
    count = 0;
    if (!reply || length <= 0)
        return false;
    // Field 3 is measured in the reply itself, not in a cut copy.
    int field = 0;
    // With fewer than three bars the position stays at the end, so field 3 measures as empty.
    int at = length;
    for (int i = 0; i < length && field < 3; ++i)
        if (reply[i] == '|' && ++field == 3)
            at = i + 1;
    int fieldLength = 0;
    while (at + fieldLength < length && reply[at + fieldLength] != '|')
        ++fieldLength;
    count = length - 5 - fieldLength;
    // A reply too short to hold a picture gives a count of zero or less and is refused here.
    return count > 0 && start + count <= length;
}

qmlive::CGLImage* QMLiveStateTrophy::ReadGameIcon(const char* reply, int length, int gameId)
{
    int start = 0;
    int count = 0;
    if (!GameIconRange(reply, length, start, count))
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] game icon reply without a picture\n");
        return nullptr;
    }
    return PictureFromBase64(reply + start, count, gameIconFile(gameId).c_str());
}

qmlive::CGLImage* QMLiveStateTrophy::ReadTrophyIcon(const char* reply, int length, int trophyId)
{
    if (!reply || length <= 0)
        return nullptr;
    return PictureFromBase64(reply, length, trophyIconFile(trophyId).c_str());
}

// Integer division truncates toward zero, so negative positions are rounded as positive ones and
// negated: 60 gives 120, -60 gives -120, -59 gives 0. The limits follow GameAtCover: with 4 games
// the covers run from -2 (game 3) to 1 (game 2), so the result lies between -240 and 120.
int QMLiveStateTrophy::RestPosition(int position, int games)
{
    const int half = kCoverStep / 2;
    int rest =
        position >= 0 ? (position + half) / kCoverStep * kCoverStep : -((-position + half) / kCoverStep * kCoverStep);
    const int low = -(games / 2) * kCoverStep;
    const int high = ((games - 1) / 2) * kCoverStep;
    if (rest < low)
        rest = low;
    if (rest > high)
        rest = high;
    return rest;
}

int QMLiveStateTrophy::GetPageLines(int game) const
{
    // Adding 3 rounds up: 8 trophies take 2 rows, 9 take 3.
    return (m_fullLists[static_cast<size_t>(game)].trophyCount + 3) / 4;
}

bool QMLiveStateTrophy::HasTheTrophy(const TrophyInfo* list, int count, int id)
{
    for (int i = 0; list && i < count; ++i)
        if (list[i].id == id)
            return true;
    return false;
}

void QMLiveStateTrophy::UpdateAnimation()
{
    // The flag lets the chain start once, on the first update; after that each reply triggers the
    // next request. The test for an empty list matters because LoadGameIcon ends by indexing
    // m_games.
    if (!m_bLoadingStarted && !m_games.empty())
    {
        m_bLoadingStarted = true;
        LoadGameIcon();
    }
    QMLiveState::UpdateAnimation();
}

// Takes icons from local files until one is missing, asks for that one and returns; the reply or
// failure of request 90 advances m_iconGame and calls this again. Once the games are through, it
// moves on to the player's trophy lists.
void QMLiveStateTrophy::LoadGameIcon()
{
    const int n = GetGameCount();
    while (m_iconGame < n)
    {
        QMLiveGameInfo& game = m_games[static_cast<size_t>(m_iconGame)];
        qmlive::CGLImage* cached = LoadPictureFile(gameIconFile(game.gameId).c_str());
        if (!cached)
        {
            m_gl_user->sendGetGameIcon(game.gameId);
            return;
        }
        game.SetIcon(cached);
        ++m_iconGame;
    }
    // The cursor is reused by LoadCurTrophyIcon as its game index, so it has to start from 0
    // again.
    m_iconGame = 0;
    m_gl_user->sendGetUserGameTrophyList(m_games[static_cast<size_t>(m_listIndex)].gameId, m_gl_user->getUserName());
}

// Resumes at the pair m_iconGame and m_iconTrophy, stopping at the first icon without a local file
// until request 84 is answered. It walks the player's own trophies, not the full lists, so icons
// are fetched just for held ones. When both cursors run out, nothing further is sent and the chain
// ends.
void QMLiveStateTrophy::LoadCurTrophyIcon()
{
    const int n = GetGameCount();
    while (m_iconGame < n)
    {
        QMLiveGameInfo& game = m_games[static_cast<size_t>(m_iconGame)];
        while (m_iconTrophy < game.trophyCount)
        {
            TrophyInfo& trophy = game.trophies[m_iconTrophy];
            qmlive::CGLImage* cached = LoadPictureFile(trophyIconFile(trophy.id).c_str());
            if (!cached)
            {
                m_gl_user->sendGetTrophyIcon(trophy.id);
                return;
            }
            trophy.SetIcon(cached);
            ++m_iconTrophy;
        }
        ++m_iconGame;
        m_iconTrophy = 0;
    }
}

// Runs the chain with one request open at a time: game icons (90), the player's trophy list per
// game (87), the full list per game (86), then trophy icons (84). Each reply is matched to its
// game or trophy by the cursors alone, so they must not move while a request is pending.
void QMLiveStateTrophy::OnRequestSuccess(int request, char* data, int length)
{
    const int n = GetGameCount();
    switch (request)
    {
    case 90:
        if (m_iconGame < n)
        {
            QMLiveGameInfo& game = m_games[static_cast<size_t>(m_iconGame)];
            if (qmlive::CGLImage* icon = ReadGameIcon(data, length, game.gameId))
                game.SetIcon(icon);
            // Advances even when the picture could not be read; otherwise LoadGameIcon would find
            // no file and ask for the same icon again.
            ++m_iconGame;
        }
        return LoadGameIcon();
    case 87:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] Get user game trophy list OK!\n");
        if (m_listIndex >= n)
            return;
        int count = 0;
        TrophyInfo* list = processTrophyList(data, length, count);
        m_games[static_cast<size_t>(m_listIndex)].SetTrophies(list, count);
        if (++m_listIndex < n)
            return m_gl_user->sendGetUserGameTrophyList(m_games[static_cast<size_t>(m_listIndex)].gameId,
                                                        m_gl_user->getUserName());
        // The second pass over the games, for the full lists, starts from the first game.
        m_listIndex = 0;
        return m_gl_user->sendGetGameTrophyList(m_games[0].gameId);
    }
    case 86:
    {
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] Get game trophy list OK!\n");
        if (m_listIndex >= n)
            return;
        int count = 0;
        TrophyInfo* list = processTrophyList(data, length, count);
        m_fullLists[static_cast<size_t>(m_listIndex)].SetTrophies(list, count);
        // After the last full list m_listIndex stays at n, so a further 86 or 87 reply is dropped
        // by the range check above.
        if (++m_listIndex < n)
            return m_gl_user->sendGetGameTrophyList(m_games[static_cast<size_t>(m_listIndex)].gameId);
        return LoadCurTrophyIcon();
    }
    case 84:
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] Get trophy icon OK!\n");
        if (m_iconGame < n && m_iconTrophy < m_games[static_cast<size_t>(m_iconGame)].trophyCount)
        {
            TrophyInfo& trophy = m_games[static_cast<size_t>(m_iconGame)].trophies[m_iconTrophy];
            if (qmlive::CGLImage* icon = ReadTrophyIcon(data, length, trophy.id))
                trophy.SetIcon(icon);
            ++m_iconTrophy;
        }
        return LoadCurTrophyIcon();
    default:
        return QMLiveState::OnRequestSuccess(request, data, length);
    }
}

void QMLiveStateTrophy::OnRequestFailure(int request, int code)
{
    switch (request)
    {
    case 90:
        // A failed icon is skipped and the chain goes on; the cover keeps its animated
        // placeholder.
        ++m_iconGame;
        return LoadGameIcon();
    case 87:
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] Get user game trophy list fail!\n");
        // Returning without a new request ends the chain here, so neither the full lists nor the
        // trophy icons are asked for.
        m_bStopped = true;
        return;
    case 84:
        qmlive::XP_DEBUG_OUT("[QMLiveStateTrophy] Get trophy icon fail!\n");
        ++m_iconTrophy;
        return LoadCurTrophyIcon();
    default:
        return QMLiveState::OnRequestFailure(request, code);
    }
}

void QMLiveStateTrophy::Paint()
{
    m_pHandler->ClearScreen();
    if (CQMLiveASprite* sprite = m_pHandler->GetASprite(0))
        sprite->PaintFrame(m_pHandler->GetGraphics(), 0, 0, 0, 0, 0, 0);
    // Painted from the outside in, with the middle cover last, so that it lies over its
    // neighbours.
    for (int slot : {-3, 3, -2, 2, -1, 1, 0})
        PaintCover(slot);
    // PaintCover narrows the clip, so the whole screen is restored before the base class paints.
    m_pHandler->GetGraphics()->SetClip(0, 0, kSw, kSh);
    QMLiveState::Paint();
}

// Paints the cover that lies slot places from the one nearest the middle, including the offset of
// a drag still under way. Sprites and text use 480 x 320 layout units, while the icon textures and
// scaling centres need screen pixels, hence the kSw / 480 and kSh / 320 factors.
void QMLiveStateTrophy::PaintCover(int slot)
{
    qmlive::CQMLiveGraphicsGL* g = m_pHandler->GetGraphics();
    CQMLiveASprite* sprite = m_pHandler->GetASprite(0);
    const int n = GetGameCount();
    if (!g || !sprite || n == 0)
        return;
    const int p = m_coverPosition + m_dragOffset;
    // Splits the position into the nearest cover c and a remainder r between -60 and 60. Position
    // 100 becomes cover 1 with -20, and -70 becomes cover -1 with 50.
    int c = p / kCoverStep;
    int r = p % kCoverStep;
    if (r < -kCoverStep / 2)
    {
        --c;
        r += kCoverStep;
    }
    else if (r > kCoverStep / 2)
    {
        ++c;
        r -= kCoverStep;
    }
    const int game = GameAtCover(c + slot);
    if (game < 0 || game >= n)
        return;
    const QMLiveGameInfo& mine = m_games[static_cast<size_t>(game)];
    const QMLiveGameInfo& full = m_fullLists[static_cast<size_t>(game)];
    // Signed distance from the middle: 0 for a centred cover, -120 for slot 1 at rest. The x, y
    // and z shifts below are derived from it.
    const int d = r - kCoverStep * slot;
    CQMLiveFont* font1 = m_pHandler->GetFont(1);
    CQMLiveFont* font5 = m_pHandler->GetFont(5);
    CQMLiveFont* font13 = m_pHandler->GetFont(13);
    CQMLiveFont* font3 = m_pHandler->GetFont(3);

    g->BeginDraw3D();
    const float x0 = 163.0f * d / -400.0f - 163.0f;
    const int ad = std::abs(d);
    glTranslatef(1.5f * d - 0.5f, static_cast<float>(-334 - ad / 20), ad / 1.5f + 886.784f);
    g->SetClip(static_cast<int>(x0 - 350), 0, 1374, kSh);
    sprite->PaintFrame(g, 150, static_cast<int>(x0), 20, 0, 0, 0);

    if (!mine.icon)
    {
        g->BeginScaleIn3D(0.890625f, 0.890625f, static_cast<int>((x0 + 8) * kSw / 480), kSh * 30 / 320);
        sprite->PaintFrame(g, 235 + m_frameCount % 8, static_cast<int>(x0 + 8), 30, 0, 0, 0);
    }
    else
    {
        const float s = kSw / 480.0f;
        const int ix = static_cast<int>(kSw * (x0 + 8) / 480);
        const int iy = kSh * 28 / 320;
        g->BeginScaleIn3D(s, s, ix, iy);
        g->DrawRegion(mine.icon, 0, 0, 57, 57, 1, ix, iy, 0);
    }
    g->EndScaleIn3D();

    if (font1)
    {
        font1->UpdateStringSize(mine.name, false);
        if (font1->GetStringSize() <= 115)
            font1->DrawString(g, mine.name, static_cast<int>(x0 + 95), 35, 20);
        else
            font1->DrawScrollString(g, mine.name, static_cast<int>(x0 + 95), 35, 115);
    }
    const int xs = static_cast<int>(x0 + 298);
    if (font13)
    {
        font13->DrawNumber(g, 2000, xs, 37, 24);
        font13->UpdateStringSize(2000);
        // The score line is built from right to left: each piece ends where the one after it
        // begins. If "2000" is 40 wide and "/" is 5, the slash ends at xs - 40 and the score at xs
        // - 45.
        int left = xs - font13->GetStringSize();
        font13->DrawString(g, "/", left, 37, 24);
        font13->UpdateStringSize("/", false);
        left -= font13->GetStringSize();
        font13->DrawNumber(g, mine.score, left, 37, 24);
    }
    sprite->PaintFrame(g, 271, static_cast<int>(x0 + 301), 29, 0, 0, 0);

    const int rows = GetPageLines(game);
    const int scroll = m_gridScroll[static_cast<size_t>(game)];
    const int selected = m_selected[static_cast<size_t>(game)];
    // The selection indexes the full list, so details show for trophies not held too. The range
    // check also covers -1 and a tap on a grid cell beyond the last trophy.
    if (full.trophies && selected >= 0 && selected < full.trophyCount)
    {
        const TrophyInfo& trophy = full.trophies[selected];
        if (font5)
        {
            font5->UpdateStringSize(trophy.name.c_str(), false);
            if (font5->GetStringSize() <= 190)
                font5->DrawString(g, trophy.name.c_str(), static_cast<int>(x0 + 72), 65, 20);
            else
                font5->DrawScrollString(g, trophy.name.c_str(), static_cast<int>(x0 + 72), 65, 190);
        }
        if (font13)
            font13->DrawNumber(g, trophy.points, xs, 67, 24);
        sprite->PaintFrame(g, 271, static_cast<int>(x0 + 301), 59, 0, 0, 0);
        if (font3)
        {
            font3->InitPage(trophy.description.c_str(), 315);
            font3->DrawPage(g, trophy.description.c_str(), static_cast<int>(x0 + 10), 95, 6, 2);
        }
        g->SetClip(static_cast<int>(x0 - 170), 280, kSw, 310);
        // Selection 5 is column 1, row 1: the marker lands at x0 + 88 and scroll + 192.
        sprite->PaintFrame(g, 151, static_cast<int>(x0 + 8 + 74 * (selected % 4) + 6),
                           scroll + 118 + 74 * (selected / 4), 0, 0, 0);
    }

    // A side cover shows its grid once the icon cursor has passed its game; the middle cover does
    // not wait.
    if (slot == 0 || game < m_iconGame)
    {
        g->SetClip(static_cast<int>(x0 - 170), 280, kSw, 310);
        for (int t = 0; t < full.trophyCount; ++t)
        {
            const int column = t % 4;
            const int row = t / 4;
            const int id = full.trophies[t].id;
            const TrophyInfo* held = nullptr;
            // The full list sets the grid's order; the player's list is searched by id for the
            // held entry, which also carries the icon.
            for (int k = 0; k < mine.trophyCount && !held; ++k)
                if (mine.trophies[k].id == id)
                    held = &mine.trophies[k];
            if (!held)
            {
                sprite->PaintFrame(g, 261, static_cast<int>(x0 + 8 + 74 * column + 10), scroll + 123 + 74 * row, 0, 0,
                                   0);
                continue;
            }
            const float xt = x0 + 8 + 74 * column + 13;
            const int yt = scroll + 123 + 74 * row;
            const int cx = static_cast<int>(xt * kSw / 480);
            const int cy = kSh * yt / 320;
            if (!held->icon)
            {
                g->BeginScaleIn3D(0.75f, 0.75f, cx, cy);
                sprite->PaintFrame(g, 235 + m_frameCount % 8, static_cast<int>(xt), yt, 0, 0, 0);
            }
            else
            {
                const float s = kSw / 480.0f;
                g->BeginScaleIn3D(s, s, cx, cy);
                g->DrawRegion(held->icon, 0, 0, 48, 48, 1, cx, cy, 0);
            }
            g->EndScaleIn3D();
        }
        // More than 8 trophies means at least 3 rows, which keeps the divisor below positive. With
        // 3 rows the scroll runs from 0 to -74 and the thumb from 116 to 231.
        if (full.trophyCount > 8)
        {
            sprite->PaintFrame(g, 152, static_cast<int>(x0 + 308), 122, 0, 0, 0);
            sprite->PaintFrame(g, 99, static_cast<int>(x0 + 302),
                               static_cast<int>(scroll * -115 / (rows * 74 - 148)) + 116, 0, 0, 0);
        }
        g->ResetClip();
    }
    g->EndDraw3D();
}

bool QMLiveStateTrophy::HandleEvent(qmlive::_event event)
{
    HandleEventView(event);
    return true;
}

// Two rows of 74 are visible, so 5 rows allow 0 down to -222. Needs more than two rows, since with
// one the lower limit would be above 0; the drags that lead here start only in that case.
void QMLiveStateTrophy::ClampGridScroll(int rows)
{
    int& scroll = m_gridScroll[static_cast<size_t>(m_currentGame)];
    const int low = 148 - rows * 74;
    if (scroll > 0)
        scroll = 0;
    if (scroll < low)
        scroll = low;
}

// Types 1, 3 and 2 are handled as touch down, move and up. A touch begins as a possible tap and,
// after 3 units of movement, turns into at most one kind of drag: covers, scroll thumb or grid.
void QMLiveStateTrophy::HandleEventView(qmlive::_event event)
{
    const int x = LayoutX(event);
    const int y = LayoutY(event);
    const bool haveGame = m_currentGame >= 0 && m_currentGame < GetGameCount();
    const int rows = haveGame ? GetPageLines(m_currentGame) : 0;
    if (event.type == 1)
    {
        // Of a 1024 x 768 area the two rectangles leave out the 70 x 70 bottom left corner; a
        // touch there goes to the base class and starts no tap or drag.
        if (Inside(x, y, 0, 0, 1024, 698) || Inside(x, y, 70, 698, 954, 70))
        {
            m_touchX = x;
            m_touchY = y;
            m_bTapPending = true;
            return;
        }
        QMLiveState::HandleEvent(event);
        return;
    }
    if (event.type == 3)
    {
        if (m_bTapPending && (std::abs(x - m_touchX) >= 3 || std::abs(y - m_touchY) >= 3))
        {
            // Clearing the flag fixes the direction for the rest of the touch; a drag that begins
            // vertically does not turn the covers later.
            m_bTapPending = false;
            if (std::abs(x - m_touchX) > std::abs(y - m_touchY))
                m_bDraggingCovers = true;
            else if (haveGame && rows > 2)
            {
                const int scroll = m_gridScroll[static_cast<size_t>(m_currentGame)];
                // The drag is chosen by where the finger went down, not where it is now. The
                // thumb's rectangle is worked out in touch units, where it travels 134, not the
                // 115 used for painting.
                if (Inside(m_touchX, m_touchY, 375, static_cast<int>(scroll * -134 / (rows * 74 - 148)) + 121, 30, 30))
                    m_bDraggingThumb = true;
                else if (Inside(m_touchX, m_touchY, 80, 130, 300, 150))
                    m_bDraggingGrid = true;
            }
        }
        if (m_bDraggingCovers)
            m_dragOffset = x - m_touchX;
        else if (haveGame && (m_bDraggingThumb || m_bDraggingGrid))
        {
            int& scroll = m_gridScroll[static_cast<size_t>(m_currentGame)];
            if (m_bDraggingThumb)
                scroll = static_cast<int>((136 - y) * (rows * 74 - 148) / 134.0);
            else
            {
                scroll += y - m_touchY;
                // The step is relative to the last move, so the reference point has to follow or
                // earlier movement would be added again.
                m_touchY = y;
            }
            ClampGridScroll(rows);
        }
        QMLiveState::HandleEvent(event);
        return;
    }
    if (event.type == 2)
    {
        if (m_bTapPending)
        {
            m_bTapPending = false;
            if (haveGame)
            {
                const int scroll = m_gridScroll[static_cast<size_t>(m_currentGame)];
                // With scroll -74, a tap at (180, 220) gives row 164 / 74 = 2 and column 90 / 74 =
                // 1, so index 9. A tap outside the grid clears the selection.
                m_selected[static_cast<size_t>(m_currentGame)] =
                    (x > 90 && x < 400 && y > 130 && y < 280) ? ((y - scroll - 130) / 74) * 4 + (x - 90) / 74 : -1;
            }
        }
        else if (m_bDraggingGrid || m_bDraggingThumb)
        {
            m_bDraggingGrid = false;
            m_bDraggingThumb = false;
        }
        else if (m_bDraggingCovers)
        {
            m_bDraggingCovers = false;
            // Folds the drag into the position and snaps it: with 5 games, 70 from position 0
            // rests at 120, cover 1, game 2. The offset must then be zeroed, or PaintCover would
            // add it a second time.
            m_coverPosition = RestPosition(m_coverPosition + m_dragOffset, GetGameCount());
            m_dragOffset = 0;
            m_touchX = x;
            m_currentGame = GameAtCover(m_coverPosition / kCoverStep);
            return;
        }
    }
    QMLiveState::HandleEvent(event);
}
