#include "desktop/WindowPlace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "style/Sizes.h"

namespace {

std::string ToText(const ScreenRect& r)
{
    return std::to_string(r.m_iX) + "," + std::to_string(r.m_iY) + " " + std::to_string(r.m_iWidth) + "x" +
           std::to_string(r.m_iHeight);
}

struct PlaceRow
{
    ScreenRect rWanted;
    ScreenRect rPlace;
};

void CheckRows(const std::vector<ScreenRect>& vAreas, const std::vector<PlaceRow>& vRows)
{
    for (const PlaceRow& row : vRows) {
        SCOPED_TRACE(ToText(row.rWanted));
        EXPECT_EQ(ToText(FitWindowPlace(row.rWanted, vAreas, g_iMinWidth, g_iMinHeight)), ToText(row.rPlace));
    }
}

}  // namespace

// One display of 1280 x 1024: a window that fits stays; one that does not is
// made smaller and moved onto it, never made larger.
TEST(WindowPlace, OneDisplay)
{
    CheckRows({{0, 0, 1280, 1024}},
              {
                  {{50, 50, 350, 250}, {50, 50, 350, 250}},
                  {{300, 250, 350, 250}, {300, 250, 350, 250}},
                  {{0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
                  {{50, 50, 2500, 1400}, {0, 0, 1280, 1024}},
                  {{50, 50, 2500, 400}, {0, 50, 1280, 400}},
                  {{1100, 50, 350, 250}, {1280 - 350, 50, 350, 250}},            // over the right edge
                  {{5000, 5000, 350, 250}, {1280 - 350, 1024 - 250, 350, 250}},  // off every screen
                  {{-1200, 40, 350, 250}, {0, 40, 350, 250}},                    // no display on the left
                  {{40, -300, 350, 250}, {40, 0, 350, 250}},
                  {{100, 100, 10, 0}, {100, 100, 250, 150}},                    // the window's smallest size
                  {{1270, 1000, 0, 0}, {1280 - 250, 1024 - 150, 250, 150}},
              });
}

// A desktop panel leaves a smaller client area, which is what counts.
TEST(WindowPlace, ClientAreaBesideAPanel)
{
    CheckRows({{0, 32, 1280, 992}},
              {
                  {{50, 50, 350, 250}, {50, 50, 350, 250}},
                  {{50, 10, 350, 250}, {50, 32, 350, 250}},
                  {{0, 0, 1280, 1024}, {0, 32, 1280, 992}},
              });
}

// Displays left of and above the primary one have negative coordinates; a
// window goes to the display it overlaps most, or the nearest one.
TEST(WindowPlace, SeveralDisplays)
{
    const ScreenRect primary = {0, 0, 1920, 1080};
    const ScreenRect left = {-1280, 0, 1280, 1024};
    const ScreenRect above = {0, -1080, 1920, 1080};
    CheckRows({primary, left, above},
              {
                  {{-1200, 40, 350, 250}, {-1200, 40, 350, 250}},              // on the left display
                  {{100, -500, 350, 250}, {100, -500, 350, 250}},              // on the one above
                  {{-100, 100, 350, 250}, {0, 100, 350, 250}},                 // more on the primary
                  {{-300, 100, 350, 250}, {0 - 350, 100, 350, 250}},                // more on the left one
                  {{-1280, 0, 2000, 1200}, {-1280, 0, 1280, 1024}},            // most on the left one
                  {{-3000, 100, 350, 250}, {-1280, 100, 350, 250}},            // nearest: the left one
                  {{100, 3000, 350, 250}, {100, 1080 - 250, 350, 250}},        // nearest: the primary
                  {{-1280, 1050, 350, 250}, {-1280, 1024 - 250, 350, 250}},    // below the left one only
              });
    // as near to two displays as to each other: the one listed first
    const ScreenRect a = {0, 0, 1000, 1000};
    const ScreenRect b = {1000, 0, 1000, 1000};
    CheckRows({a, b}, {{{825, 5000, 350, 250}, {1000 - 350, 1000 - 250, 350, 250}}});
    CheckRows({b, a}, {{{825, 5000, 350, 250}, {1000, 1000 - 250, 350, 250}}});
}

TEST(WindowPlace, NoDisplays)
{
    CheckRows({}, {{{5000, 5000, 10, 10}, {5000, 5000, 10, 10}}});
    CheckRows({{0, 0, 0, 0}}, {{{5000, 5000, 10, 10}, {5000, 5000, 10, 10}}});
}
