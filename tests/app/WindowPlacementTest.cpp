// The first window: it fits the usable area with its frame, in portrait; a kept place is used
// while it lies on that area; a size asked for is centred.
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"

namespace upshot {
namespace {

using WindowPlacement::Desktop;
using WindowPlacement::FirstPlace;

bool FitsWithFrame(const Desktop& d, const SDL_Rect& r) {
    return r.x >= d.usable.x && r.y >= d.usable.y &&
           r.x + r.w + 2 * d.border <= d.usable.x + d.usable.w &&
           r.y + r.h + d.titleBar + d.border <= d.usable.y + d.usable.h;
}

TEST(WindowPlacementTest, TheFirstWindowFitsTheUsableAreaInPortrait) {
    struct Case {
        SDL_Rect usable;
        int expectedHeight;
    };
    const Case cases[] = {
        {{0, 0, 1366, 768}, 732},      // a laptop: 960 would leave the title bar off the top
        {{0, 0, 1920, 1080}, 960},     // room to spare: the default size
        {{0, 28, 1366, 712}, 676},     // a panel along the top
        {{1920, 0, 1280, 1024}, 960},  // a second display to the right
        {{0, 0, 400, 900}, 696},       // narrow: the width decides
    };
    for (const Case& c : cases) {
        const Desktop desktop{c.usable, 32, 4};
        const SDL_Rect place = FirstPlace(desktop, {0, 0}, {});
        SCOPED_TRACE(testing::Message() << c.usable.w << "x" << c.usable.h << " at " << c.usable.x
                                        << "," << c.usable.y);
        EXPECT_EQ(place.h, c.expectedHeight);
        EXPECT_NEAR(static_cast<double>(place.w) / place.h, 9.0 / 16.0, 0.01);
        EXPECT_TRUE(FitsWithFrame(desktop, place));
    }
}

TEST(WindowPlacementTest, AKeptPlaceIsUsedWhileItLiesOnTheUsableArea) {
    const Desktop desktop{{0, 0, 1366, 768}, 32, 4};
    const SDL_Rect kept = FirstPlace(desktop, {0, 0}, {100, 10, 360, 640});
    EXPECT_EQ(kept.x, 100);
    EXPECT_EQ(kept.y, 10);
    EXPECT_EQ(kept.w, 360);
    EXPECT_EQ(kept.h, 640);
    // Left on a display that is gone, or larger than this one: fitted afresh.
    for (const WindowPlace& away : {WindowPlace{2000, 10, 360, 640}, WindowPlace{0, 0, 540, 960}}) {
        const SDL_Rect place = FirstPlace(desktop, {0, 0}, away);
        EXPECT_EQ(place.h, 732);
        EXPECT_TRUE(FitsWithFrame(desktop, place));
    }
}

TEST(WindowPlacementTest, ASizeAskedForIsCentred) {
    const Desktop desktop{{0, 0, 1366, 768}, 32, 4};
    const SDL_Rect place = FirstPlace(desktop, {300, 500}, {100, 10, 360, 640});
    EXPECT_EQ(place.w, 300);
    EXPECT_EQ(place.h, 500);
    EXPECT_EQ(place.x, (1366 - 308) / 2);
    EXPECT_EQ(place.y, (768 - 536) / 2);
}

}  // namespace
}  // namespace upshot
