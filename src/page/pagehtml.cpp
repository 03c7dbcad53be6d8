// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// Writes the page's window, from the table the desktop window is built from:
// its controls as elements in the window's focus order, each placed, captioned,
// coloured and named as there, and its style: its size, and a rule per face. The page shows it
// as it arrives, before its script and the core have loaded. Beside it, the
// characters each face shows there, which the page's fonts are cut to.
//
// And the window as data, for the page's build and its checks (window.json):
// its size, its controls' places and names, Tab's stops, its faces and pictures.
//
//     pagehtml DIRECTORY  ->  window.html, window.css, window.json,
//                             window-face.txt, gothic-face.txt, gothic-bold-face.txt
#include "cardgrid/cards.h"
#include "description/controltable.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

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

std::string pictureName(Picture picture)
{
    return std::string(PictureNames[std::size_t(picture)]);
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The style's class for each face of the description.
struct FaceClass
{
    std::string_view name;
    const Face *face;
};
constexpr std::array<FaceClass, 5> FaceClasses = {{{"face-window", &WindowFace},
                                                   {"face-card", &CardFace},
                                                   {"face-run", &RunButtonFace},
                                                   {"face-frame-caption", &FrameCaptionFace},
                                                   {"face-result", &ResultFace}}};

// The style's class of a face of the description; a control with none takes the window's.
std::string_view faceClass(const Face *face)
{
    for (const auto &[name, classFace] : FaceClasses) {
        if (classFace == (face ? face : &WindowFace))
            return name;
    }
    std::fprintf(stderr, "pagehtml: a face with no class\n");
    std::exit(1);
}

// The font file a face's class is drawn from, as the build cuts them; italics are slanted by the browser.
std::string fontOf(std::string_view faceClass)
{
    for (const auto &[name, face] : FaceClasses) {
        if (name == faceClass)
            return face->family == Family::Window ? "window" : face->bold ? "gothic-bold" : "gothic";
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
    std::vector<std::string> controls; // as window.json gives them
    std::vector<std::string> stops; // Tab's, in order
    PixelRect container; // the place of the frame whose controls are being written

    void show(std::string_view faceClass, std::u16string_view text) { shown[fontOf(faceClass)] += text; }

    // A control as the data gives it: its place in the window, and what a screen reader calls it.
    void record(const std::string &name, const PixelRect &rect, std::u16string_view accessibleName, bool stop)
    {
        controls.push_back(jsonString(name) + ":{\"rect\":[" + std::to_string(container.x + rect.x) + ","
                           + std::to_string(container.y + rect.y) + "," + std::to_string(rect.width) + ","
                           + std::to_string(rect.height) + "],\"name\":" + jsonString(utf8(accessibleName)) + "}");
        if (stop)
            stops.push_back(jsonString(name));
    }

    void elementButton(const Array &array, int i, Picture picture)
    {
        const std::string name = elementName(array, i);
        record(name, array.geometry(i), elementText(array, array.accessibleName, i), true);
        html += "<button type=\"button\" class=\"button picture " + pictureName(picture) + "\""
                + nameAttributes(name, elementText(array, array.accessibleName, i));
        if (*array.accessibleDescription) {
            html += " aria-describedby=\"keys-" + escaped(name) + "\"";
            descriptions += "<span id=\"keys-" + escaped(name) + "\">"
                            + escaped(elementText(array, array.accessibleDescription, i)) + "</span>";
        }
        html += placed(array.geometry(i)) + "></button>\n";
    }

    // A button with a caption draws it in its face; one without has none.
    void button(const Row &row)
    {
        record(row.name, row.geometry(), *row.accessibleName ? row.accessibleName : row.caption, true);
        const std::string face = *row.caption ? " " + std::string(faceClass(row.face)) : "";
        if (*row.caption)
            show(faceClass(row.face), row.caption);
        html += "<button type=\"button\" class=\"button" + face + "\""
                + nameAttributes(row.name, row.accessibleName) + placed(row.geometry()) + ">"
                + escaped(row.caption) + "</button>\n";
    }

    void caption(const Row &row)
    {
        record(row.name, row.geometry(), row.caption, false);
        const std::string_view face = faceClass(row.face);
        show(face, row.caption);
        // The count box is named by its caption's element, which a screen reader reads there.
        const std::string id = &row == &CountCaption ? " id=\"count-caption\"" : "";
        html += "<div" + id + " class=\"caption " + std::string(face) + "\"" + nameAttributes(row.name)
                + placed(row.geometry(), row.foreground) + ">" + escaped(row.caption) + "</div>\n";
    }

    // Read where it stands; a run's results are announced once it ends.
    void result(const Row &row)
    {
        record(row.name, row.geometry(), row.caption, false);
        const std::string_view face = faceClass(row.face);
        show(face, u"0123456789.-");
        html += "<div class=\"result " + std::string(face) + "\"" + nameAttributes(row.name)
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
                record(elementName(Card, card), Card.geometry(card), elementText(Card, Card.accessibleName, card),
                       card == 0);
                const std::string_view rankCaption = RankCaptions[rank];
                show(faceClass(Card.face), std::u16string(rankCaption.begin(), rankCaption.end()));
                html += "<div role=\"gridcell\"><div role=\"checkbox\" aria-checked=\"false\" tabindex=\""
                        + std::string(card == 0 ? "0" : "-1") + "\" class=\"card " + std::string(faceClass(Card.face))
                        + "\""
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
        record(row.name, row.geometry(), row.accessibleName, true);
        const std::string_view face = faceClass(row.face);
        show(face, u"0123456789０１２３４５６７８９");
        // As long as the desktop's box takes; digits, where a keyboard offers them.
        html += "<input type=\"text\" class=\"textbox " + std::string(face)
                + "\" inputmode=\"numeric\" autocomplete=\"off\""
                " spellcheck=\"false\" maxlength=\"32767\""
                + nameAttributes(row.name) + " aria-labelledby=\"count-caption\"" + placed(row.geometry()) + " value=\""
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
    for (std::string_view stop : FocusOrder) {
        if (stop == Suit.name) {
            for (int suit = 0; suit < SuitCount; ++suit)
                page.elementButton(Suit, suit, SuitPictures[suit]);
        } else if (stop == Number.name) {
            for (int rank = 0; rank < RankCount; ++rank)
                page.elementButton(Number, rank, RankPicture);
        } else if (stop == All.name) {
            page.button(All);
        } else if (stop == Card.name) {
            page.cards();
        } else if (stop == Text1.name) {
            page.caption(CountCaption);
            page.textBox(Text1);
        } else if (stop == SSCommand1.name) {
            page.button(SSCommand1);
        } else {
            std::fprintf(stderr, "pagehtml: no control %.*s to stop at\n", int(stop.size()), stop.data());
            return 1;
        }
    }
    page.record(Frame1.name, Frame1.geometry(), u"", false);
    page.html += "<div class=\"frame\"" + nameAttributes(Frame1.name) + placed(Frame1.geometry()) + ">\n";
    page.container = Frame1.geometry();
    page.caption(Label5);
    page.result(TrialLabel);
    page.caption(Label2);
    page.result(HitLabel);
    page.caption(Label4);
    page.result(ProbText);
    page.container = {};
    page.html += "</div>\n";
    page.caption(Label3);

    for (const auto &[font, characters] : page.shown) {
        std::ofstream text(directory + "/" + font + "-face.txt", std::ios::binary);
        text << utf8(characters) << '\n';
        if (!text)
            return 1;
    }
    std::ofstream style(directory + "/window.css", std::ios::binary);
    style << "#stage,#window{width:" << Client.width << "px;height:" << Client.height << "px}\n";
    for (const auto &[name, face] : FaceClasses)
        style << faceRule(name, *face);
    std::ofstream out(directory + "/window.html", std::ios::binary);
    out << "<div id=\"window\" class=\"window\">\n" << page.html << "<div hidden>" << page.descriptions
        << "</div>\n</div>\n";

    std::ofstream data(directory + "/window.json", std::ios::binary);
    auto list = [](const std::vector<std::string> &items) {
        std::string joined;
        for (const std::string &item : items)
            joined += (joined.empty() ? "" : ",") + item;
        return joined;
    };
    std::vector<std::string> faces, pictures, results;
    for (const auto &[name, face] : FaceClasses) {
        char pixels[32];
        std::snprintf(pixels, sizeof pixels, "%.2f", face->points * 96 / 72);
        faces.push_back(jsonString(name) + ":{\"pixels\":" + pixels + ",\"font\":" + jsonString(fontOf(name)) + "}");
    }
    for (std::string_view picture : PictureNames)
        pictures.push_back(jsonString(picture));
    for (const Row *result : ResultRows)
        results.push_back(jsonString(result->name));
    data << "{\"client\":[" << Client.width << "," << Client.height << "],\"suits\":" << SuitCount
         << ",\"ranks\":" << RankCount << ",\"results\":[" << list(results) << "],\"faces\":{" << list(faces)
         << "},\"pictures\":[" << list(pictures) << "],\"tab\":[" << list(page.stops) << "],\"controls\":{"
         << list(page.controls) << "}}\n";
    return out && style && data ? 0 : 1;
}
