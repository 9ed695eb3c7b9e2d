#!/usr/bin/env python3
"""The List Maker's controls as the accessibility bus shows them, one line each:
ROLE<TAB>NAME<TAB>DESCRIPTION<TAB>X Y WIDTH HEIGHT<TAB>SELECTED<TAB>FOCUSED, where
SELECTED lists the names of a list's selected entries (joined by "|") and FOCUSED reads
"focused" for the control with the keyboard. Waits up to 30 seconds for the window.
With --entries, the entries of the lists instead: LIST-NAME<TAB>ENTRY<TAB>X Y WIDTH HEIGHT.
Usage: controls.py [--entries] [WINDOW-TITLE]"""
import sys
import time

import pyatspi


def frame_of(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def walk(node, out):
    for child in node:
        if child is None:
            continue
        role = child.getRoleName()
        if role in ("filler", "panel") or child.name == "" and role == "scroll bar":
            walk(child, out)
            continue
        if role == "scroll bar":
            continue
        out.append(child)
        # A list's entries are its children, not controls of the window.
        if role not in ("list", "table", "tree", "tree table", "combo box"):
            walk(child, out)


def selected_names(control):
    names = []
    try:
        selection = control.querySelection()
        for i in range(selection.nSelectedChildren):
            names.append(selection.getSelectedChild(i).name)
        return names
    except NotImplementedError:
        pass
    for child in control:
        if child is not None and child.getState().contains(pyatspi.STATE_SELECTED):
            names.append(child.name)
    return names


def extents_of(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return "%d %d %d %d" % (extents.x, extents.y, extents.width, extents.height)


def main():
    args = sys.argv[1:]
    entries = "--entries" in args
    args = [arg for arg in args if arg != "--entries"]
    title = args[0] if args else "List Maker"
    deadline = time.time() + 30
    frame = frame_of(title)
    while frame is None and time.time() < deadline:
        time.sleep(0.2)
        frame = frame_of(title)
    if frame is None:
        print("no window " + title, file=sys.stderr)
        return 1
    controls = []
    walk(frame, controls)
    if entries:
        for control in controls:
            if control.getRoleName() in ("list", "table"):
                for child in control:
                    if child is not None and child.getRoleName() != "scroll bar":
                        print("\t".join([control.name, child.name, extents_of(child)]))
        return 0
    for control in controls:
        role = control.getRoleName()
        selected = ""
        if role in ("list", "table"):
            selected = "|".join(selected_names(control))
        focused = "focused" if control.getState().contains(pyatspi.STATE_FOCUSED) else ""
        print("\t".join([role, control.name, control.description,
                         extents_of(control), selected, focused]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
