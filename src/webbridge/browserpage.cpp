// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "browserpage.h"

#include "pagemirror.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace velkaro {

namespace {

using emscripten::val;

const char *kindName(MirrorNode::Kind kind)
{
    switch (kind) {
    case MirrorNode::Kind::Window: return "window";
    case MirrorNode::Kind::Dialog: return "dialog";
    case MirrorNode::Kind::Button: return "button";
    case MirrorNode::Kind::Grid: return "grid";
    case MirrorNode::Kind::Row: return "row";
    case MirrorNode::Kind::CheckBox: return "checkbox";
    case MirrorNode::Kind::TextField: return "textfield";
    case MirrorNode::Kind::Status: return "status";
    case MirrorNode::Kind::Text: return "text";
    }
    Q_UNREACHABLE();
}

val toScript(const MirrorNode &node)
{
    val object = val::object();
    object.set("kind", kindName(node.kind));
    object.set("id", node.id);
    object.set("name", node.name.toStdString());
    object.set("x", node.place.x());
    object.set("y", node.place.y());
    object.set("width", node.place.width());
    object.set("height", node.place.height());
    object.set("checked", node.checked);
    object.set("value", node.value.toStdString());
    object.set("selectionStart", node.selectionStart);
    object.set("selectionEnd", node.selectionEnd);
    val children = val::array();
    for (const MirrorNode &child : node.children)
        children.call<void>("push", toScript(child));
    object.set("children", children);
    return object;
}

// The page's script (mirror.js) makes and keeps the elements.
class BrowserPage final : public MirrorPage
{
public:
    BrowserPage() : m_script(val::global("velkaroMirror"))
    {
        val actions = val::object();
        for (const char *action : {"flush", "activate", "edit", "focus"})
            actions.set(action, val::module_property((std::string("velkaroMirror_") + action).c_str()));
        m_script.call<void>("connect", actions);
    }

    void build(const std::vector<MirrorNode> &windows) override
    {
        val nodes = val::array();
        for (const MirrorNode &window : windows)
            nodes.call<void>("push", toScript(window));
        m_script.call<void>("build", nodes);
    }
    void update(const MirrorNode &node) override { m_script.call<void>("update", toScript(node)); }
    void focus(QAccessible::Id id) override { m_script.call<void>("focus", id); }
    void requestFlush() override { m_script.call<void>("requestFlush"); }

private:
    val m_script;
};

PageMirror &pageMirror()
{
    static BrowserPage page;
    static PageMirror mirror(page);
    return mirror;
}

} // namespace

void mirrorIntoPage()
{
    if (!val::global("velkaroMirror").isUndefined())
        pageMirror();
}

} // namespace velkaro

EMSCRIPTEN_BINDINGS(velkaro_page_mirror)
{
    using velkaro::pageMirror;
    emscripten::function("velkaroMirror_flush", +[] { pageMirror().flush(); });
    emscripten::function("velkaroMirror_activate", +[](unsigned id) { pageMirror().activate(id); });
    emscripten::function("velkaroMirror_edit", +[](unsigned id, std::string text, int start, int end) {
        pageMirror().edit(id, QString::fromStdString(text), start, end);
    });
    emscripten::function("velkaroMirror_focus", +[](unsigned id) { pageMirror().focus(id); });
}
