// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// Writes the page's window, from the table the desktop window is built from:
// its controls as elements in the window's focus order, each placed, captioned,
// coloured and named as there, and a style rule per face. The page shows it
// as it arrives, before its script and the core have loaded. Beside it, the
// characters each face shows there, which the page's fonts are cut to.
//
//     pagehtml DIRECTORY  ->  window.html, window-face.txt, gothic-face.txt, gothic-bold-face.txt
#include "cardgrid/cards.h"
#include "description/controltable.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

using namespace velkaro;
using namespace velkaro::controls;

namespace {

std::string utf8(std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// Text and attribute values alike: the table's texts are shown, never read as markup.
std::string escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string escaped(std::u16string_view text)
{
    return escaped(utf8(text));
}

std::string cssColour(Colour colour)
{
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red(), colour.green(), colour.blue());
    return hex;
}

std::string placed(const PixelRect &rect, Colour foreground = Default)
{
    std::string style = "left:" + std::to_string(rect.x) + "px;top:" + std::to_string(rect.y)
                        + "px;width:" + std::to_string(rect.width) + "px;height:" + std::to_string(rect.height)
                        + "px;line-height:" + std::to_string(rect.height) + "px";
    if (foreground != Default)
        style += ";color:" + cssColour(foreground);
    return " style=\"" + style + "\"";
}

std::string nameAttributes(const std::string &name, std::u16string_view accessibleName = u"")
{
    std::string attributes = " data-name=\"" + escaped(name) + "\"";
    if (!accessibleName.empty())
        attributes += " aria-label=\"" + escaped(accessibleName) + "\"";
    return attributes;
}

const char *pictureName(Picture picture)
{
    switch (picture) {
    case Picture::DownArrow: return "downarrow";
    case Picture::Spade: return "spade";
    case Picture::Heart: return "heart";
    case Picture::Diamond: return "diamond";
    case Picture::Club: return "club";
    }
    return "";
}

// The style's class for each face of the description.
struct FaceClass
{
    std::string_view name;
    Face face;
};
constexpr std::array<FaceClass, 5> FaceClasses = {{{"face-window", WindowFace},
                                                   {"face-card", CardFace},
                                                   {"face-run", RunButtonFace},
                                                   {"face-frame-caption", FrameCaptionFace},
                                                   {"face-result", ResultFace}}};

// The font file a face's class is drawn from, as the build cuts them; italics are slanted by the browser.
std::string fontOf(std::string_view faceClass)
{
    for (const auto &[name, face] : FaceClasses) {
        if (name == faceClass)
            return face.family == Family::Window ? "window" : face.bold ? "gothic-bold" : "gothic";
    }
    std::fprintf(stderr, "pagehtml: no face of class %.*s\n", int(faceClass.size()), faceClass.data());
    std::exit(1);
}

class PageWriter
{
public:
    std::string html;
    std::string descriptions;
    std::map<std::string, std::u16string> shown; // by font: the characters drawn in it

    void show(std::string_view faceClass, std::u16string_view text) { shown[fontOf(faceClass)] += text; }

    void elementButton(const Array &array, int i, Picture picture)
    {
        const std::string name = elementName(array, i);
        html += "<button type=\"button\" class=\"button picture " + std::string(pictureName(picture)) + "\""
                + nameAttributes(name, elementText(array, array.accessibleName, i));
        if (*array.accessibleDescription) {
            html += " aria-describedby=\"keys-" + escaped(name) + "\"";
            descriptions += "<span id=\"keys-" + escaped(name) + "\">"
                            + escaped(elementText(array, array.accessibleDescription, i)) + "</span>";
        }
        html += placed(array.geometry(i)) + "></button>\n";
    }

    void button(const Row &row, const char *classes)
    {
        if (*classes)
            show(classes, row.caption);
        html += "<button type=\"button\" class=\"button " + std::string(classes) + "\""
                + nameAttributes(row.name, row.accessibleName) + placed(row.geometry()) + ">"
                + escaped(row.caption) + "</button>\n";
    }

    void caption(const Row &row, const char *face)
    {
        show(face, row.caption);
        html += "<div class=\"caption " + std::string(face) + "\"" + nameAttributes(row.name)
                + placed(row.geometry(), row.foreground) + ">" + escaped(row.caption) + "</div>\n";
    }

    // Read where it stands; a run's results are announced once it ends.
    void result(const Row &row)
    {
        show("face-result", u"0123456789.-");
        html += "<div class=\"result face-result\"" + nameAttributes(row.name)
                + placed(row.geometry(), row.foreground) + ">" + escaped(row.caption) + "</div>\n";
    }

    // One stop of Tab for the whole grid, on its first card; the arrow keys move inside it.
    void cards()
    {
        html += "<div role=\"grid\" aria-label=\"カード\" class=\"cards\">\n";
        for (int suit = 0; suit < SuitCount; ++suit) {
            html += "<div role=\"row\">";
            for (int rank = 0; rank < RankCount; ++rank) {
                const int card = cardAt(rank, suit);
                const std::string_view rankCaption = RankCaptions[rank];
                show("face-card", std::u16string(rankCaption.begin(), rankCaption.end()));
                html += "<div role=\"gridcell\"><div role=\"checkbox\" aria-checked=\"false\" tabindex=\""
                        + std::string(card == 0 ? "0" : "-1") + "\" class=\"card face-card\""
                        + nameAttributes(elementName(Card, card), elementText(Card, Card.accessibleName, card))
                        + placed(Card.geometry(card), UnmarkedColour) + ">" + escaped(RankCaptions[rank])
                        + "</div></div>";
            }
            html += "</div>\n";
        }
        html += "</div>\n";
    }

    // What a pupil types and the count shows; the rest of what may come comes
    // with the window's face in full, once needed.
    void textBox(const Row &row)
    {
        show("face-window", u"0123456789０１２３４５６７８９");
        // As long as the desktop's box takes; digits, where a keyboard offers them.
        html += "<input type=\"text\" class=\"textbox face-window\" inputmode=\"numeric\" autocomplete=\"off\""
                " spellcheck=\"false\" maxlength=\"32767\""
                + nameAttributes(row.name, row.accessibleName) + placed(row.geometry()) + " value=\""
                + escaped(row.caption) + "\">\n";
    }
};

std::string faceRule(std::string_view name, const Face &face)
{
    const double pixels = face.points * 96 / 72;
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx", pixels);
    return "." + std::string(name) + "{font:" + (face.italic ? "italic " : "") + (face.bold ? "bold " : "") + size
           + " " + (face.family == Family::Window ? "var(--window-face)" : "var(--gothic-face)") + "}\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: pagehtml DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    PageWriter page;
    for (int suit = 0; suit < SuitCount; ++suit)
        page.elementButton(Suit, suit, SuitPictures[suit]);
    for (int rank = 0; rank < RankCount; ++rank)
        page.elementButton(Number, rank, RankPicture);
    page.button(All, "");
    page.cards();
    page.caption(Label1, "face-window");
    page.textBox(Text1);
    page.button(SSCommand1, "face-run");
    page.html += "<div class=\"frame\"" + nameAttributes(Frame1.name) + placed(Frame1.geometry()) + ">\n";
    page.caption(Label5, "face-frame-caption");
    page.result(TrialLabel);
    page.caption(Label2, "face-frame-caption");
    page.result(HitLabel);
    page.caption(Label4, "face-frame-caption");
    page.result(ProbText);
    page.html += "</div>\n";
    page.caption(Label3, "face-window");

    for (const auto &[font, characters] : page.shown) {
        std::ofstream text(directory + "/" + font + "-face.txt", std::ios::binary);
        text << utf8(characters) << '\n';
        if (!text)
            return 1;
    }
    std::ofstream out(directory + "/window.html", std::ios::binary);
    out << "<style>\n#window{width:" << Client.width << "px;height:" << Client.height << "px}\n";
    for (const auto &[name, face] : FaceClasses)
        out << faceRule(name, face);
    out << "</style>\n"
        << "<div id=\"window\" class=\"window\">\n"
        << page.html << "<div hidden>" << page.descriptions << "</div>\n</div>\n";
    return out ? 0 : 1;
}
