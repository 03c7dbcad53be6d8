// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cards.h"
#include "runtime/colour.h"
#include "twips.h"

#include <array>
#include <string>
#include <string_view>

namespace velkaro {

// The window's controls as its definition gives them, for every face of it: a row per control, and
// per control array, with its place in twips in its container (the window's
// client area, or Frame1 for the six labels inside it), its caption and the
// name assistive technology gives it. The window is built from these rows; the
// scripts that click a control find its place here too (script/lib/places.py
// reads this file), so a row keeps to one line. The page is built from it too.
namespace controls {

// The faces the controls' texts are drawn in: the window's own (9 points,
// for the captions, the box and the credit outside the frame) or a Gothic.
enum class Family { Window, Gothic };
struct Face
{
    Family family;
    double points;
    bool bold = false;
    bool italic = false;
};
inline constexpr Face WindowFace{Family::Window, 9};
inline constexpr Face CardFace{Family::Gothic, 18, true, true};
inline constexpr Face RunButtonFace{Family::Gothic, 9.74, true};
inline constexpr Face FrameCaptionFace{Family::Gothic, 12};
inline constexpr Face ResultFace{Family::Gothic, 14.25, true};

enum class Kind { Button, Caption, TextBox, Frame, Result, Card };
enum class Container { Window, Frame1 };

struct Row
{
    const char *name; // the control's objectName
    Kind kind;
    Container container;
    int x, y, width, height; // twips
    const char16_t *caption;
    const char16_t *accessibleName; // empty: the caption is the name
    Colour foreground; // Default: the platform's
    const Face *face; // null: the window's

    constexpr PixelRect geometry() const { return twipsRect(x, y, width, height); }
};

// An array's element i sits in column i % columns and row i / columns, one
// step further right per column and down per row. In the accessible name and
// description, %1 is the element's rank caption and %2 its suit's name.
struct Array
{
    const char *name; // an element's objectName is name(i)
    Kind kind;
    int count, columns;
    int x, y, width, height, columnStep, rowStep; // twips, the first element's place
    const char16_t *accessibleName;
    const char16_t *accessibleDescription; // empty: none
    const Face *face; // null: the window's

    constexpr PixelRect geometry(int i) const
    {
        return twipsRect(x + columnStep * (i % columns), y + rowStep * (i / columns), width, height);
    }
};

inline constexpr Colour Default{0xFFFFFFFF};
inline constexpr Colour Black{0x00000000};
inline constexpr Colour LightCyan{0x00FFFF80};
inline constexpr Colour LightOrange{0x0080C0FF};
inline constexpr Colour DarkBlue{0x00800000};

inline constexpr PixelRect Client = twipsRect(0, 0, 8910, 5025);

// clang-format off
//                               name          kind           container          x     y     width height caption                            accessible name      foreground   face
inline constexpr Row All        {"All",        Kind::Button,  Container::Window, 180,  120,  555,  555, u"",                                 u"すべての印を反転", Default,     nullptr};
inline constexpr Row Label1     {"Label1",     Kind::Caption, Container::Window, 780,  3360, 795,  195, u"試行回数",                         u"",                 Default,     nullptr};
inline constexpr Row Text1      {"Text1",      Kind::TextBox, Container::Window, 1680, 3300, 495,  315, u"100",                              u"試行回数",         Default,     nullptr};
inline constexpr Row SSCommand1 {"SSCommand1", Kind::Button,  Container::Window, 6060, 3300, 2535, 375, u"実　　　　　行",                   u"",                 Default,     &RunButtonFace};
inline constexpr Row Frame1     {"Frame1",     Kind::Frame,   Container::Window, 180,  3780, 8535, 855, u"",                                 u"",                 Default,     nullptr};
inline constexpr Row Label5     {"Label5",     Kind::Caption, Container::Frame1, 180,  360,  1095, 255, u"試行回数",                         u"",                 Default,     &FrameCaptionFace};
inline constexpr Row TrialLabel {"TrialLabel", Kind::Result,  Container::Frame1, 1320, 300,  1515, 315, u"0",                                u"",                 LightCyan,   &ResultFace};
inline constexpr Row Label2     {"Label2",     Kind::Caption, Container::Frame1, 3060, 360,  1095, 255, u"合致件数",                         u"",                 Default,     &FrameCaptionFace};
inline constexpr Row HitLabel   {"HitLabel",   Kind::Result,  Container::Frame1, 4200, 300,  1515, 315, u"0",                                u"",                 LightCyan,   &ResultFace};
inline constexpr Row Label4     {"Label4",     Kind::Caption, Container::Frame1, 6120, 360,  615,  255, u"確率",                             u"",                 Default,     &FrameCaptionFace};
inline constexpr Row ProbText   {"ProbText",   Kind::Result,  Container::Frame1, 6720, 300,  1515, 315, u"0.000",                            u"",                 LightOrange, &ResultFace};
inline constexpr Row Label3     {"Label3",     Kind::Caption, Container::Window, 6180, 4740, 2655, 255, u"Velkaro " VELKARO_DISPLAY_VERSION, u"",                 DarkBlue,    nullptr};

//                          name      kind          count columns   x    y width height column row  accessible name          accessible description: the keys of the row and column buttons (cardkeys.h); face
inline constexpr Array Number   {"Number", Kind::Button,  13,  13,    840, 120, 600, 600,  600,   0, u"%1 の列の印を反転", u"S、H、D、C のキーでそのスートの %1 の印を反転", nullptr};
inline constexpr Array Suit     {"Suit",   Kind::Button,   4,   1,    180, 720, 600, 600,    0, 600, u"%2の行の印を反転",  u"A、2～9、10 は 1 か 0、J、Q、K のキーで%2のその札の印を反転", nullptr};
inline constexpr Array Card     {"Card",   Kind::Card,    52,  13,    900, 840, 495, 375,  600, 600, u"%2の%1",            u"", &CardFace};
// clang-format on

// Every row and array of the table.
inline constexpr std::array<const Row *, 12> Rows = {&All,     &Label1, &Text1,    &SSCommand1, &Frame1, &Label5,
                                                     &TrialLabel, &Label2, &HitLabel, &Label4,     &ProbText, &Label3};
inline constexpr std::array<const Array *, 3> Arrays = {&Number, &Suit, &Card};

// Tab's stops in order, an array's elements one after another. The cards are
// one stop where a face makes them a grid (the page's), and none where they
// take no focus (the desktop's labels).
inline constexpr std::array<std::string_view, 6> FocusOrder = {"Suit", "Number", "All", "Card", "Text1", "SSCommand1"};
// The caption that names the count box, where it stands.
inline constexpr const Row &CountCaption = Label1;
// The result labels, in ResultLabel's order.
inline constexpr std::array<const Row *, 3> ResultRows = {&TrialLabel, &HitLabel, &ProbText};

// The pictures the buttons show, centred at 32 × 32: every rank's button the
// down arrow, each suit's its suit.
enum class Picture { DownArrow, Spade, Heart, Diamond, Club };
// Their files' names (src/resources/pictures/NAME32.xpm), by Picture.
inline constexpr std::array<std::string_view, 5> PictureNames = {"downarrow", "spade", "heart", "diamond", "club"};
inline constexpr Picture RankPicture = Picture::DownArrow;
inline constexpr std::array<Picture, SuitCount> SuitPictures = {Picture::Spade, Picture::Heart, Picture::Diamond,
                                                                Picture::Club};

// The suits' names, top row first, as %2 gives them.
inline constexpr std::array<std::u16string_view, SuitCount> SuitNames = {u"スペード", u"ハート", u"ダイヤ", u"クラブ"};

// An array element's accessible name or description: the pattern with %1 and %2 filled in.
std::u16string elementText(const Array &array, std::u16string_view pattern, int i);
// An element's objectName, such as "Card(25)".
std::string elementName(const Array &array, int i);

} // namespace controls

} // namespace velkaro
