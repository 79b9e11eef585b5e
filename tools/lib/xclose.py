#!/usr/bin/env python3
"""Close a window by its title, as a window manager's close button does.

    xclose.py TITLE

Sends the ICCCM WM_DELETE_WINDOW client message to every mapped window on $DISPLAY whose
_NET_WM_NAME or WM_NAME is exactly TITLE and which takes part in that protocol. The program
that owns the window then runs its normal close, as if the player had clicked the close box.
Works without a window manager (Xvfb). Exit status: 0 when a window was asked to close,
1 when no such window exists, 2 on a usage error or when the display cannot be opened.

Needs only python3 and libX11.so.6.
"""

import ctypes
import sys

Window = ctypes.c_ulong
Atom = ctypes.c_ulong
IS_VIEWABLE = 2
CLIENT_MESSAGE = 33
NO_EVENT_MASK = 0
ANY_PROPERTY_TYPE = 0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


def load_xlib():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = Window
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XInternAtom.restype = Atom
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                             ctypes.POINTER(Window), ctypes.POINTER(ctypes.POINTER(Window)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                       ctypes.POINTER(XWindowAttributes)]
    x.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long,
                                     ctypes.c_long, ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                     ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_ulong),
                                     ctypes.POINTER(ctypes.c_void_p)]
    x.XGetWMProtocols.argtypes = [ctypes.c_void_p, Window,
                                  ctypes.POINTER(ctypes.POINTER(Atom)),
                                  ctypes.POINTER(ctypes.c_int)]
    x.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                             ctypes.POINTER(XEvent)]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: xclose.py TITLE\n")
        return 2
    title = argv[1].encode("utf-8")
    x = load_xlib()

    # A window may vanish while the tree is read; such requests fail and are skipped.
    handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
    ignore_errors = handler_type(lambda display, error: 0)
    x.XSetErrorHandler(ignore_errors)

    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.stderr.write("xclose.py: cannot open the display\n")
        return 2
    wm_protocols = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    wm_delete = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    wm_name = x.XInternAtom(dpy, b"WM_NAME", 0)
    net_wm_name = x.XInternAtom(dpy, b"_NET_WM_NAME", 0)

    def prop_text(win, atom):
        kind, fmt = Atom(), ctypes.c_int()
        count, rest = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if x.XGetWindowProperty(dpy, win, atom, 0, 1024, 0, ANY_PROPERTY_TYPE,
                                ctypes.byref(kind), ctypes.byref(fmt), ctypes.byref(count),
                                ctypes.byref(rest), ctypes.byref(data)) != 0:
            return None
        if not data.value:
            return None
        text = ctypes.string_at(data.value, count.value) if fmt.value == 8 else None
        x.XFree(data)
        return text

    def takes_delete(win):
        protocols, count = ctypes.POINTER(Atom)(), ctypes.c_int()
        if not x.XGetWMProtocols(dpy, win, ctypes.byref(protocols), ctypes.byref(count)):
            return False
        found = any(protocols[i] == wm_delete for i in range(count.value))
        x.XFree(protocols)
        return found

    def viewable(win):
        attributes = XWindowAttributes()
        if not x.XGetWindowAttributes(dpy, win, ctypes.byref(attributes)):
            return False
        return attributes.map_state == IS_VIEWABLE

    def children(win):
        root, parent = Window(), Window()
        kids, count = ctypes.POINTER(Window)(), ctypes.c_uint()
        if not x.XQueryTree(dpy, win, ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(kids), ctypes.byref(count)):
            return []
        result = [kids[i] for i in range(count.value)]
        if kids:
            x.XFree(kids)
        return result

    closed = 0
    pending = children(x.XDefaultRootWindow(dpy))
    while pending:
        win = pending.pop()
        names = (prop_text(win, net_wm_name), prop_text(win, wm_name))
        if title in names and viewable(win) and takes_delete(win):
            event = XEvent()
            event.xclient.type = CLIENT_MESSAGE
            event.xclient.window = win
            event.xclient.message_type = wm_protocols
            event.xclient.format = 32
            event.xclient.data[0] = wm_delete
            event.xclient.data[1] = 0  # CurrentTime
            x.XSendEvent(dpy, win, 0, NO_EVENT_MASK, ctypes.byref(event))
            closed += 1
        else:
            # Under a window manager the client window sits inside its frame.
            pending.extend(children(win))
    x.XSync(dpy, 0)
    x.XCloseDisplay(dpy)
    if not closed:
        sys.stderr.write("xclose.py: no window named %r\n" % argv[1])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
