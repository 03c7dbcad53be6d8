// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "immediaterepaint.h"

#include "controls/cardlabel.h"
#include "controls/numberlabel.h"
#include "displayconnection.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

namespace velkaro {

void ImmediateRepaint::paintChanges()
{
    QBackingStore *store = m_window.backingStore();
    // With no backing store or exposed window there is nothing to paint into, so the changes are
    // dropped; the writes have also marked the labels for Qt's ordinary repaint, which shows them
    // later.
    if (!store || !m_window.windowHandle() || !m_window.windowHandle()->isExposed()) {
        forgetChanges();
        return;
    }
    // The region is in window coordinates. Cards are children of the window, so their geometry
    // serves as it is; number labels sit inside a frame and need mapTo: an area starting at (8, 0)
    // in a label at (100, 200) lands at (108, 200).
    QRegion region;
    for (const CardLabel *card : m_changedCards)
        region += card->geometry();
    for (const auto &[label, area] : m_changedNumbers)
        region += area.translated(label->mapTo(&m_window, QPoint()));
    if (region.isEmpty())
        return;

    store->beginPaint(region);
    QPainter painter(store->paintDevice());
    for (CardLabel *card : m_changedCards) {
        painter.setTransform(QTransform::fromTranslate(card->x(), card->y()));
        card->paintContents(painter);
    }
    for (const auto &[label, area] : m_changedNumbers) {
        const QPoint origin = label->mapTo(&m_window, QPoint());
        painter.setTransform(QTransform::fromTranslate(origin.x(), origin.y()));
        // Set after the translation, so the clip is in the label's own coordinates, as area is.
        painter.setClipRect(area);
        label->paintArea(painter, area);
        painter.setClipping(false);
    }
    painter.end();
    store->endPaint();
    m_pacer.flush(*store, region);
    clearChanges();
}

// Qt's own update request paints everything the writes marked dirty, so what
// the lists of changes hold is on screen too.
void ImmediateRepaint::paintAllPending()
{
    // sendEvent delivers at once, without waiting for the event loop.
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&m_window, &paintNow);
    sendToDisplayServer();
    forgetChanges();
}

void ImmediateRepaint::forgetChanges()
{
    clearChanges();
    m_pacer.forget();
}

// Leaves the pacer alone, since paintChanges has just handed it a region to flush.
void ImmediateRepaint::clearChanges()
{
    m_changedCards.clear();
    m_changedNumbers.clear();
}

} // namespace velkaro
