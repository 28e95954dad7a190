#include "platform/movie/CMoviePlayerViewController.h"

namespace platform
{
namespace
{

CMoviePlayerViewController* g_presented = nullptr;

} // namespace

CMoviePlayerViewController::CMoviePlayerViewController(const std::string& path)
    : m_player(CMoviePlayerController::create(path))
{
}

CMoviePlayerViewController::~CMoviePlayerViewController()
{
    dismiss();
}

void CMoviePlayerViewController::present()
{
    g_presented = this;
}

void CMoviePlayerViewController::dismiss()
{
    if (g_presented == this)
        g_presented = nullptr;
}

CMoviePlayerViewController* CMoviePlayerViewController::presented()
{
    return g_presented;
}

} // namespace platform
