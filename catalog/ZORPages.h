// What the catalog's pages share: their colours, the header title, rating stars, review and price texts, the
// new-package marker and the quit steps.
#pragma once

#include "platform/views/CImageView.h"
#include "platform/views/CLabel.h"

#include <memory>
#include <string>

class ZORGame;

namespace ZORPages
{
extern const platform::SColour kDarkRed;
extern const platform::SColour kHighlight;
extern const platform::SColour kTitleGrey;
extern const platform::SColour kClear;
extern const platform::SColour kWhite;

//! The header title at (132, 21.6, 552, 60): bold 44, or 40 when the text is longer than 18 characters.
std::shared_ptr<platform::CLabel> showTitleOneLine(const std::string& text);
//! A label with a clear background.
std::shared_ptr<platform::CLabel> label(platform::SRect frame, platform::SFont font, platform::SColour colour,
                                        int alignment, const std::string& text = "");
//! The picture of star i (0 to 4) for a rating from 0 to 10: full, half or empty.
std::shared_ptr<platform::CImage> starImage(int rating, int i);
//! "%d %@": the count, then text 48 for one review, else text 47.
std::string reviewText(int count);
//! The price text, or text 14 when there is none.
std::string priceText(const std::string& price, bool hasPrice);
//! Removes the game's new-package marker "%s_%s_save" from the Documents folder when it is there.
void removeNewPackageMarker(const ZORGame& game);
//! The pages' quit: tab 0 selected, the tab list emptied, the five tab items disabled, the catalog closing.
void quitCatalog();
} // namespace ZORPages
