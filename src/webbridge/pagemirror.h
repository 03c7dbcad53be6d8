// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace velkaro {

// One element of the page that mirrors the program's windows for assistive
// technology, the keyboard and touch, made from a control's accessible name,
// role and state.
struct MirrorNode
{
    enum class Kind {
        Window,    // a top-level window: its controls in focus order
        Dialog,    // a message box
        Button,
        Grid,      // the check boxes of a window, in rows by where they sit
        Row,
        CheckBox,
        TextField,
        Status,    // a group of captions, read as one text
        Text,
    };

    Kind kind = Kind::Text;
    QAccessible::Id id = 0; // 0 for a grid and its rows, which no control stands for
    QString name;
    QString description;    // what a screen reader tells after the name, such as a control's keys
    QRect place;            // from the screen's top left, which in a browser is the canvas's
    bool checked = false;
    QString value;          // a text field's text, a status group's captions
    int selectionStart = 0; // a text field's selection, or its cursor where both are the same
    int selectionEnd = 0;
    std::vector<MirrorNode> children;
};

// The name the page's script knows a kind by (mirror-elements.json).
const char *kindName(MirrorNode::Kind kind);

// The page's side of the mirror.
class MirrorPage
{
public:
    virtual ~MirrorPage() = default;

    // Replaces every element with these windows' elements.
    virtual void build(const std::vector<MirrorNode> &windows) = 0;
    // A check box's checked state, a text field's value or a status group's text changed.
    virtual void update(const MirrorNode &node) = 0;
    virtual void focus(QAccessible::Id id) = 0;
    // A sentence for a screen reader to speak once, in the order they came.
    virtual void announce(const QString &text) = 0;
    // Asks for PageMirror::flush() at the display's next frame.
    virtual void requestFlush() = 0;
};

// Keeps a MirrorPage in step with the application's windows through Qt's
// accessibility events, and brings what the user does to the page's elements
// back through the controls' own accessible actions, as a screen reader does.
// Changes are written to the page at most once per frame; a change of focus at
// once, so that a tap that focuses the trial-count box still counts as the
// user's gesture when the page focuses its text field.
class PageMirror
{
public:
    // Turns the toolkit's accessibility on for the application, until the mirror
    // goes; only one mirror at a time.
    explicit PageMirror(MirrorPage &page);
    ~PageMirror();
    PageMirror(const PageMirror &) = delete;
    PageMirror &operator=(const PageMirror &) = delete;

    void flush();

    // What the user did to an element of the page.
    void activate(QAccessible::Id id);
    // A text field's text and selection, as the user left them.
    void edit(QAccessible::Id id, const QString &text, int selectionStart, int selectionEnd);
    void focus(QAccessible::Id id);
    // A key typed on a control's element, given to the control as typed on it;
    // whether the control took it (if not, the page keeps the key's own meaning).
    bool typeKey(QAccessible::Id id, const QString &key);

private:
    static void handleEvent(QAccessibleEvent *event);
    void handle(QAccessibleEvent *event);
    std::vector<MirrorNode> mirrorWindows();
    MirrorNode mirrorWindow(QAccessibleInterface *window);
    void mirrorChildren(QAccessibleInterface *parent, std::vector<MirrorNode> &controls,
                        std::vector<MirrorNode> &checkBoxes);
    MirrorNode mirrorControl(QAccessibleInterface *control, MirrorNode::Kind kind);
    MirrorNode mirrorStatus(QAccessibleInterface *group);

    MirrorPage &m_page;
    QAccessible::UpdateHandler m_previousHandler = nullptr;
    bool m_wasActive = false;
    bool m_flushRequested = false;
    bool m_rebuild = true;
    QHash<QAccessible::Id, MirrorNode::Kind> m_kinds;
    // Which element a control's change updates: its own, or its status group's.
    QHash<QAccessible::Id, QAccessible::Id> m_updated;
    QList<QAccessible::Id> m_changed;
    QStringList m_announcements;
    QAccessible::Id m_focus = 0;
    bool m_focusPending = false;
};

} // namespace velkaro
