// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "pagemirror.h"

#include "mirrorelements.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace velkaro {

namespace {

PageMirror *activeMirror = nullptr;

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

MirrorNode makeNode(MirrorNode::Kind kind, QAccessibleInterface *source = nullptr)
{
    MirrorNode node;
    node.kind = kind;
    if (source) {
        node.id = QAccessible::uniqueId(source);
        node.name = source->text(QAccessible::Name);
        node.description = source->text(QAccessible::Description);
        // The screen's own coordinates: in a browser, Qt puts the screen's origin
        // where the canvas sits in the page.
        node.place = source->rect();
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            node.place.translate(-screen->geometry().topLeft());
    }
    return node;
}

// The element a control of this role is mirrored as; none for a container.
std::optional<MirrorNode::Kind> controlKind(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton: return MirrorNode::Kind::Button;
    case QAccessible::CheckBox: return MirrorNode::Kind::CheckBox;
    case QAccessible::EditableText: return MirrorNode::Kind::TextField;
    case QAccessible::StaticText: return MirrorNode::Kind::Text;
    default: return std::nullopt;
    }
}

bool isStatusGroup(QAccessibleInterface *node)
{
    const int count = node->childCount();
    for (int i = 0; i < count; ++i) {
        if (node->child(i)->role() != QAccessible::StaticText)
            return false;
    }
    return count > 0;
}

// The controls of a window in its focus order (Tab's), by their accessible ids.
QHash<QAccessible::Id, int> focusOrder(QAccessibleInterface *window)
{
    QHash<QAccessible::Id, int> order;
    auto *widget = qobject_cast<QWidget *>(window->object());
    if (!widget)
        return order;
    for (QWidget *next = widget->nextInFocusChain(); next && next != widget; next = next->nextInFocusChain()) {
        if (QAccessibleInterface *control = QAccessible::queryAccessibleInterface(next))
            order.insert(QAccessible::uniqueId(control), int(order.size()));
    }
    return order;
}

} // namespace

const char *kindName(MirrorNode::Kind kind)
{
    static_assert(mirrorelements::Kinds.size() == std::size_t(MirrorNode::Kind::Text) + 1,
                  "mirror-elements.json names every kind of MirrorNode, in its order");
    return mirrorelements::Kinds[std::size_t(kind)];
}

PageMirror::PageMirror(MirrorPage &page) : m_page(page)
{
    Q_ASSERT(!activeMirror);
    activeMirror = this;
    m_previousHandler = QAccessible::installUpdateHandler(&PageMirror::handleEvent);
    // Qt sends its accessibility events only while a screen reader is said to
    // listen; the page is always listening.
    m_wasActive = QAccessible::isActive();
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(true);
    // The first flush builds the page and gives the focus widget's element the focus.
    m_flushRequested = true;
    m_page.requestFlush();
}

PageMirror::~PageMirror()
{
    if (QPlatformAccessibility *accessibility = platformAccessibility())
        accessibility->setActive(m_wasActive);
    QAccessible::installUpdateHandler(m_previousHandler);
    activeMirror = nullptr;
}

void PageMirror::handleEvent(QAccessibleEvent *event)
{
    if (activeMirror)
        activeMirror->handle(event);
}

void PageMirror::handle(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::Focus:
        // Qt also sends it for a control that loses the focus to none.
        if (QAccessibleInterface *control = event->accessibleInterface(); control && control->state().focused) {
            m_focus = QAccessible::uniqueId(control);
            m_focusPending = m_rebuild || !m_kinds.contains(m_focus);
            if (!m_focusPending) {
                m_page.focus(m_focus);
                return;
            }
        }
        break;
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
        // A notification that appears is news for a screen reader, not a control.
        if (QAccessibleInterface *object = event->accessibleInterface();
            object && object->role() == QAccessible::Notification) {
            if (event->type() == QAccessible::ObjectHide)
                return;
            m_announcements.append(object->text(QAccessible::Name));
        } else {
            m_rebuild = true;
        }
        break;
    case QAccessible::StateChanged:
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        if (QAccessibleInterface *control = event->accessibleInterface()) {
            const auto mirrored = m_updated.constFind(QAccessible::uniqueId(control));
            if (mirrored == m_updated.cend())
                return;
            if (!m_changed.contains(*mirrored))
                m_changed.append(*mirrored);
        }
        break;
    default:
        return;
    }
    if (!m_flushRequested) {
        m_flushRequested = true;
        m_page.requestFlush();
    }
}

void PageMirror::flush()
{
    m_flushRequested = false;
    if (m_rebuild) {
        m_rebuild = false;
        m_changed.clear();
        m_kinds.clear();
        m_updated.clear();
        m_page.build(mirrorWindows());
        // The element that had focus may be gone with its window, or not made yet.
        if (QWidget *focused = QApplication::focusWidget()) {
            m_focus = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(focused));
            m_focusPending = true;
        }
    }
    const QList<QAccessible::Id> changed = std::exchange(m_changed, {});
    for (QAccessible::Id id : changed) {
        QAccessibleInterface *node = QAccessible::accessibleInterface(id);
        if (!node)
            continue;
        const MirrorNode::Kind kind = m_kinds.value(id);
        m_page.update(kind == MirrorNode::Kind::Status ? mirrorStatus(node) : mirrorControl(node, kind));
    }
    if (m_focusPending && m_kinds.contains(m_focus)) {
        m_focusPending = false;
        m_page.focus(m_focus);
    }
    // After the changes, so that what is said is what the page shows.
    for (const QString &text : std::exchange(m_announcements, {}))
        m_page.announce(text);
}

void PageMirror::activate(QAccessible::Id id)
{
    QAccessibleInterface *control = QAccessible::accessibleInterface(id);
    QAccessibleActionInterface *actions = control ? control->actionInterface() : nullptr;
    if (!actions)
        return;
    const QStringList names = actions->actionNames();
    if (names.contains(QAccessibleActionInterface::toggleAction()))
        actions->doAction(QAccessibleActionInterface::toggleAction());
    else if (names.contains(QAccessibleActionInterface::pressAction()))
        actions->doAction(QAccessibleActionInterface::pressAction());
}

void PageMirror::edit(QAccessible::Id id, const QString &text, int selectionStart, int selectionEnd)
{
    QAccessibleInterface *control = QAccessible::accessibleInterface(id);
    QAccessibleTextInterface *textInterface = control ? control->textInterface() : nullptr;
    if (!textInterface || control->role() != QAccessible::EditableText)
        return;
    if (control->text(QAccessible::Value) != text)
        control->setText(QAccessible::Value, text);
    const int length = textInterface->characterCount();
    selectionStart = std::clamp(selectionStart, 0, length);
    selectionEnd = std::clamp(selectionEnd, selectionStart, length);
    if (selectionStart == selectionEnd)
        textInterface->setCursorPosition(selectionStart);
    else
        textInterface->setSelection(0, selectionStart, selectionEnd);
}

void PageMirror::focus(QAccessible::Id id)
{
    QAccessibleInterface *control = QAccessible::accessibleInterface(id);
    if (!control)
        return;
    QAccessibleActionInterface *actions = control->actionInterface();
    if (control->state().focusable && actions
        && actions->actionNames().contains(QAccessibleActionInterface::setFocusAction())) {
        actions->doAction(QAccessibleActionInterface::setFocusAction());
    } else if (QWidget *focused = QApplication::focusWidget()) {
        // A card takes no focus of its own: no control may look focused meanwhile.
        focused->clearFocus();
    }
}

bool PageMirror::typeKey(QAccessible::Id id, const QString &key)
{
    QAccessibleInterface *control = QAccessible::accessibleInterface(id);
    auto *widget = control ? qobject_cast<QWidget *>(control->object()) : nullptr;
    if (!widget || key.size() != 1)
        return false;
    // A character's key code is its capital's code point, as the toolkit's own keyboard gives it.
    const int code = key.toUpper().at(0).unicode();
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, key);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, key);
    QCoreApplication::sendEvent(widget, &release);
    return press.isAccepted();
}

std::vector<MirrorNode> PageMirror::mirrorWindows()
{
    std::vector<MirrorNode> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || (widget->windowType() != Qt::Window && widget->windowType() != Qt::Dialog))
            continue;
        if (QAccessibleInterface *window = QAccessible::queryAccessibleInterface(widget))
            windows.push_back(mirrorWindow(window));
    }
    return windows;
}

// A window's controls in its focus order, with its check boxes as one grid just
// before its first text field, where its marks come before what uses them; its
// status groups after them. A message box's captions are its message and come
// first; a window's name the controls they stand beside.
MirrorNode PageMirror::mirrorWindow(QAccessibleInterface *window)
{
    const bool dialog = window->role() == QAccessible::Dialog || window->role() == QAccessible::AlertMessage;
    MirrorNode node = makeNode(dialog ? MirrorNode::Kind::Dialog : MirrorNode::Kind::Window, window);
    std::vector<MirrorNode> controls;
    std::vector<MirrorNode> checkBoxes;
    mirrorChildren(window, controls, checkBoxes);

    const QHash<QAccessible::Id, int> order = focusOrder(window);
    auto rank = [&](const MirrorNode &control) {
        switch (control.kind) {
        case MirrorNode::Kind::Text: return -1;
        case MirrorNode::Kind::Status: return int(order.size()) + 1;
        default: return order.value(control.id, int(order.size()));
        }
    };
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const MirrorNode &a, const MirrorNode &b) { return rank(a) < rank(b); });
    if (!dialog)
        std::erase_if(controls, [](const MirrorNode &control) { return control.kind == MirrorNode::Kind::Text; });

    if (!checkBoxes.empty()) {
        std::stable_sort(checkBoxes.begin(), checkBoxes.end(), [](const MirrorNode &a, const MirrorNode &b) {
            return std::pair(a.place.top(), a.place.left()) < std::pair(b.place.top(), b.place.left());
        });
        MirrorNode grid = makeNode(MirrorNode::Kind::Grid);
        for (MirrorNode &checkBox : checkBoxes) {
            if (grid.children.empty() || grid.children.back().place.top() != checkBox.place.top())
                grid.children.push_back(makeNode(MirrorNode::Kind::Row));
            MirrorNode &row = grid.children.back();
            row.place |= checkBox.place;
            grid.place |= checkBox.place;
            row.children.push_back(std::move(checkBox));
        }
        const auto afterMarks = std::find_if(controls.begin(), controls.end(), [](const MirrorNode &control) {
            return control.kind == MirrorNode::Kind::TextField || control.kind == MirrorNode::Kind::Status;
        });
        controls.insert(afterMarks, std::move(grid));
    }
    node.children = std::move(controls);
    return node;
}

void PageMirror::mirrorChildren(QAccessibleInterface *parent, std::vector<MirrorNode> &controls,
                                std::vector<MirrorNode> &checkBoxes)
{
    const int count = parent->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = parent->child(i);
        if (!child || child->state().invisible)
            continue;
        if (const std::optional<MirrorNode::Kind> kind = controlKind(child->role())) {
            (*kind == MirrorNode::Kind::CheckBox ? checkBoxes : controls).push_back(mirrorControl(child, *kind));
        } else if (isStatusGroup(child)) {
            controls.push_back(mirrorStatus(child));
        } else {
            mirrorChildren(child, controls, checkBoxes);
        }
    }
}

MirrorNode PageMirror::mirrorControl(QAccessibleInterface *control, MirrorNode::Kind kind)
{
    MirrorNode node = makeNode(kind, control);
    node.checked = control->state().checked;
    if (QAccessibleTextInterface *text = control->textInterface(); text && kind == MirrorNode::Kind::TextField) {
        node.value = control->text(QAccessible::Value);
        if (text->selectionCount() > 0)
            text->selection(0, &node.selectionStart, &node.selectionEnd);
        else
            node.selectionStart = node.selectionEnd = text->cursorPosition();
    }
    m_kinds.insert(node.id, kind);
    m_updated.insert(node.id, node.id);
    return node;
}

// The group's captions, read as one line: "試行回数 100 合致件数 25 確率 0.250".
MirrorNode PageMirror::mirrorStatus(QAccessibleInterface *group)
{
    MirrorNode node = makeNode(MirrorNode::Kind::Status, group);
    QStringList captions;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface *caption = group->child(i);
        captions.append(caption->text(QAccessible::Name));
        m_updated.insert(QAccessible::uniqueId(caption), node.id);
    }
    node.value = captions.join(QLatin1Char(' '));
    m_kinds.insert(node.id, MirrorNode::Kind::Status);
    return node;
}

} // namespace velkaro
