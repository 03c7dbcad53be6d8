// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "browserpage.h"

#include "mirrorelements.h"
#include "pagemirror.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace velkaro {

namespace {

using emscripten::val;
namespace field = mirrorelements::field;

val toScript(const MirrorNode &node)
{
    val object = val::object();
    object.set(field::kind, kindName(node.kind));
    object.set(field::id, node.id);
    object.set(field::name, node.name.toStdString());
    object.set(field::description, node.description.toStdString());
    object.set(field::x, node.place.x());
    object.set(field::y, node.place.y());
    object.set(field::width, node.place.width());
    object.set(field::height, node.place.height());
    object.set(field::checked, node.checked);
    object.set(field::value, node.value.toStdString());
    object.set(field::selectionStart, node.selectionStart);
    object.set(field::selectionEnd, node.selectionEnd);
    val children = val::array();
    for (const MirrorNode &child : node.children)
        children.call<void>("push", toScript(child));
    object.set(field::children, children);
    return object;
}

// The page's script (mirror.js) makes and keeps the elements.
class BrowserPage final : public MirrorPage
{
public:
    BrowserPage() : m_script(val::global("velkaroMirror"))
    {
        val actions = val::object();
        for (const char *action : {"flush", "activate", "edit", "focus", "typeKey"})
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
    void announce(const QString &text) override { m_script.call<void>("announce", text.toStdString()); }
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
    emscripten::function("velkaroMirror_typeKey", +[](unsigned id, std::string key) {
        return pageMirror().typeKey(id, QString::fromStdString(key));
    });
}
