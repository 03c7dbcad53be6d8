// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "lightface.h"

#include <QApplication>
#include <QPalette>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace velkaro {

namespace {

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// The face that Qt's Fusion style shows when no platform theme gives one.
QPalette lightPalette()
{
    const QColor ground(0xef, 0xef, 0xef);
    QPalette palette(Qt::black, ground, Qt::white, QColor(0x9f, 0x9f, 0x9f), QColor(0xb8, 0xb8, 0xb8), Qt::black,
                     Qt::white, Qt::white, ground);
    palette.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
    palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));
    const QColor disabledText(0xbe, 0xbe, 0xbe);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::Dark})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, ground);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xb1, 0xb1, 0xb1));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The role that Qt 6.6 added, which follows the highlight.
    palette.setColor(QPalette::Accent, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::Disabled, QPalette::Accent, palette.color(QPalette::Disabled, QPalette::Highlight));
#endif
    return palette;
}

// Every role of every group set, so that a later scheme, which Qt resolves the
// application's palette against, fills in none of them.
QPalette pinned(QPalette palette)
{
    for (QPalette::ColorGroup group : Groups)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            palette.setBrush(group, QPalette::ColorRole(role), palette.brush(group, QPalette::ColorRole(role)));
    return palette;
}

// Text needs 4.5 : 1 against its ground to be read (WCAG 2.1, 1.4.3).
constexpr double ReadableText = 4.5;

bool darkOnLight(const QPalette &palette, QPalette::ColorGroup group, QPalette::ColorRole ground,
                 QPalette::ColorRole text)
{
    const QColor groundColour = palette.color(group, ground);
    const QColor textColour = palette.color(group, text);
    return groundColour.lightnessF() > textColour.lightnessF()
        && contrastRatio(groundColour, textColour) >= ReadableText;
}

double relativeLuminance(const QColor &colour)
{
    const auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = relativeLuminance(first), b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isLightFace(const QPalette &palette)
{
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        if (!darkOnLight(palette, group, QPalette::Window, QPalette::WindowText)
            || !darkOnLight(palette, group, QPalette::Button, QPalette::ButtonText)
            || !darkOnLight(palette, group, QPalette::Base, QPalette::Text))
            return false;
    return true;
}

void keepLightFace()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Where the platform can give the application a scheme of its own
    // (Windows), it draws its light palette, title bar and dialogs.
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
    const QPalette platform = QGuiApplication::palette();
    QApplication::setPalette(pinned(isLightFace(platform) ? platform : lightPalette()));
}

} // namespace velkaro
