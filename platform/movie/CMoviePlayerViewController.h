// The full-screen movie page: it owns the movie player of one file and, while presented, its picture is what the
// host's view draws in place of the game's frames.
#pragma once

#include "platform/movie/CMoviePlayerController.h"
#include "platform/views/CViewController.h"

#include <memory>
#include <string>

namespace platform
{

class CMoviePlayerViewController : public CViewController
{
public:
    //! A page over the movie at path; moviePlayer() is null when the movie cannot be played.
    explicit CMoviePlayerViewController(const std::string& path);
    ~CMoviePlayerViewController() override;

    CMoviePlayerController* moviePlayer() const { return m_player.get(); }

    //! Shows the page full screen (one page at a time: presenting replaces the one shown).
    void present();
    void dismiss();
    bool isPresented() const { return presented() == this; }
    //! The page shown now, or null.
    static CMoviePlayerViewController* presented();

private:
    std::unique_ptr<CMoviePlayerController> m_player;
};

} // namespace platform
