// A game in the front end, with helpers that touch the screen at layout positions and run game frames.
#pragma once

#include "tests/game/flow/GameFixture.h"

#include "game/flow/CGameSelect.h"
#include "game/input/CMouseEventManager.h"
#include "game/menu/CGameMenuBase.h"

#include <fstream>
#include <vector>

//! Layout points of the front end that several screens' tests tap: the difficulty box's Hard, the back corner.
inline constexpr int MENU_HARD[2] = {380, 180};
inline constexpr int MENU_BACK[2] = {30, 290};

class MenuFixture : public GameFixture
{
protected:
    //! Starts the game and enters the front end with its screen opened by the first loading step.
    CGameSelect* enterFrontEnd()
    {
        startGame();
        finishLoading();
        m_game->EnterState(GAMESTATE_FRONTEND, 0, 0);
        finishLoading();
        return frontEnd();
    }
    CGameSelect* frontEnd() { return static_cast<CGameSelect*>(m_game->GetSession(GAMESTATE_FRONTEND)); }
    CGameMenuBase* screen()
    {
        CGameSelect* session = frontEnd();
        return session ? session->GetMenuScreen() : nullptr;
    }

    //! Screen pixels of a layout position (the queue scales by the larger factor, 480 / 1024 here).
    static int px(int layout) { return (layout * 1024 + 479) / 480; }

    void down(int x, int y, void* touch = kFinger) { events()->PadTouchEvent(px(x), px(y), touch); }
    void move(int x, int y, void* touch = kFinger) { events()->PadMoveEvent(px(x), px(y), touch); }
    void up(int x, int y, void* touch = kFinger) { events()->PadUntouchEvent(px(x), px(y), touch); }

    //! One game frame.
    void frame() { m_game->OnMainLoop(); }
    void frames(int n)
    {
        for (int i = 0; i < n && m_game->GetState() == GAMESTATE_FRONTEND; ++i)
            frame();
    }
    //! A tap: down in one frame, up in the next.
    void tap(int x, int y)
    {
        down(x, y);
        frame();
        up(x, y);
        frame();
    }

    void writeCheckpoint(const std::vector<unsigned char>& bytes)
    {
        std::ofstream out(documents() / "garvo4status.sav", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<unsigned char> readFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    CMouseEventManager* events() { return m_game->GetMouseEventManager(); }

    static inline int s_finger = 0;
    static inline void* const kFinger = &s_finger;
};
