// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "textboxaccessible.h"

#include <QAccessibleWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace velkaro {

namespace {

// Where a text divides into the pieces a boundary type reads it by, from 0 to
// its length. A word runs from its start to the next word's start, as screen
// readers move by words; a line edit's line and paragraph are its whole text.
std::vector<int> divisions(const QString &text, QAccessible::TextBoundaryType boundary)
{
    std::vector<int> at{0};
    const auto addBoundaries = [&](QTextBoundaryFinder::BoundaryType type, bool wordStartsOnly) {
        QTextBoundaryFinder finder(type, text);
        for (qsizetype position = finder.toNextBoundary(); position > 0; position = finder.toNextBoundary()) {
            if (!wordStartsOnly || finder.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
                at.push_back(int(position));
        }
    };
    switch (boundary) {
    case QAccessible::CharBoundary: addBoundaries(QTextBoundaryFinder::Grapheme, false); break;
    case QAccessible::WordBoundary: addBoundaries(QTextBoundaryFinder::Word, true); break;
    case QAccessible::SentenceBoundary: addBoundaries(QTextBoundaryFinder::Sentence, false); break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary: break;
    }
    if (at.back() != text.size())
        at.push_back(int(text.size()));
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

class TextBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(QLineEdit *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && box()->hasSelectedText()) {
            *startOffset = box()->selectionStart();
            *endOffset = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = box()->text();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                             int *endOffset) const override
    {
        return piece(offset, boundary, -1, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                         int *endOffset) const override
    {
        return piece(offset, boundary, 0, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *startOffset,
                            int *endOffset) const override
    {
        return piece(offset, boundary, 1, startOffset, endOffset);
    }

    // One run of the box's own attributes over the whole text.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        const int length = characterCount();
        if (offset < 0 || offset > length) {
            *startOffset = *endOffset = -1;
            return {};
        }
        *startOffset = 0;
        *endOffset = length;
        return {};
    }

    QRect characterRect(int offset) const override
    {
        const QString all = box()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect contents = textArea();
        const int left = contents.left() + metrics.horizontalAdvance(all.left(offset));
        const QRect character(left, contents.top(), metrics.horizontalAdvance(all.at(offset)), contents.height());
        return QRect(box()->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QString all = box()->text();
        for (int offset = 0; offset < all.size(); ++offset) {
            if (characterRect(offset).contains(point))
                return offset;
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString all = box()->text();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = std::clamp(endOffset, startOffset, int(all.size()));
        box()->setText(all.replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

    // The piece of the text at offset, or the one before or after it. At the
    // end of the text there is no character, but the last word, sentence or
    // line is still the one the caret stands at.
    QString piece(int offset, QAccessible::TextBoundaryType boundary, int step, int *startOffset,
                  int *endOffset) const
    {
        const QString all = box()->text();
        *startOffset = *endOffset = -1;
        if (offset < 0 || offset > all.size())
            return {};
        const std::vector<int> at = divisions(all, boundary);
        const int pieces = int(at.size()) - 1;
        int index = int(std::upper_bound(at.begin(), at.end(), offset) - at.begin()) - 1;
        if (offset == all.size())
            index = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;
        index += step;
        if (index < 0 || index >= pieces) {
            if (step == 0) // the end of the text, or an empty one
                *startOffset = *endOffset = int(all.size());
            return {};
        }
        *startOffset = at[index];
        *endOffset = at[index + 1];
        return all.mid(*startOffset, *endOffset - *startOffset);
    }

    // Where the box draws its text, in its own coordinates.
    QRect textArea() const
    {
        QStyleOptionFrame option;
        option.initFrom(box());
        option.lineWidth = box()->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box());
        const QMargins margins = box()->textMargins();
        // A line edit pads its text by two pixels inside its contents.
        constexpr int Padding = 2;
        return box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, box())
            .marginsRemoved(margins)
            .adjusted(Padding, 0, -Padding, 0);
    }
};

QAccessibleInterface *textBoxAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(QLineEdit::staticMetaObject.className()))
        return new TextBoxAccessible(static_cast<QLineEdit *>(object));
    return nullptr;
}

} // namespace

void installTextBoxAccessibility()
{
    // The toolkit keeps a factory once, however often it is installed.
    QAccessible::installFactory(textBoxAccessible);
}

} // namespace velkaro
