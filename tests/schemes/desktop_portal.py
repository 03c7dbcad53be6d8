#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Velkaro developers
# SPDX-License-Identifier: MIT
"""Runs a program beside a desktop portal that tells it GNOME's dark style is on,
as a GNOME session's portal does: its settings say org.freedesktop.appearance
color-scheme 1 (prefer dark). Run inside a session bus of its own
(dbus-run-session); the program's exit status is this script's.

    desktop_portal.py PROGRAM [ARGUMENTS...]
"""
import os
import subprocess
import sys

from gi.repository import Gio, GLib

SETTINGS = {"org.freedesktop.appearance": {"color-scheme": GLib.Variant("u", 1)}}
INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def answer(connection, sender, path, interface, method, parameters, invocation):
    if method == "ReadAll":
        (namespaces,) = parameters.unpack()
        wanted = {space: keys for space, keys in SETTINGS.items()
                  if not namespaces or any(space.startswith(n.rstrip("*")) for n in namespaces)}
        invocation.return_value(GLib.Variant("(a{sa{sv}})", (wanted,)))
        return
    space, key = parameters.unpack()
    value = SETTINGS.get(space, {}).get(key)
    if value is None:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", f"no setting {space} {key}")
    elif method == "Read":  # the older call wraps the value once more
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
    else:
        invocation.return_value(GLib.Variant("(v)", (value,)))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    loop = GLib.MainLoop()
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    bus.register_object("/org/freedesktop/portal/desktop", node.interfaces[0], answer,
                        lambda *_: GLib.Variant("u", 2), None)
    status = {}

    def start(*_):
        program = subprocess.Popen(sys.argv[1:])
        GLib.child_watch_add(program.pid, lambda _pid, wait_status: (
            status.setdefault("code", os.waitstatus_to_exitcode(wait_status)), loop.quit()))

    Gio.bus_own_name_on_connection(bus, "org.freedesktop.portal.Desktop", Gio.BusNameOwnerFlags.NONE,
                                   start, lambda *_: loop.quit())
    loop.run()
    code = status.get("code", 1)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
