/*
 * Finds out whether an X11 window has a window manager by reading a property of the root window;
 * in other cases the default answer, true, stands.
 */
#include "engine/media/display_server.h"

#include <SDL_syswm.h>

#ifdef NINEFOLD_HAS_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {

#ifdef NINEFOLD_HAS_X11
// A window manager that follows the desktop conventions names its own window on the root.
bool has_window_manager(Display* display) {
    // True means look up without creating: None tells that no client has ever named this atom, so
    // the property cannot exist.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, XDefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &left, &data);
    const bool found = status == Success && type == XA_WINDOW && format == 32 && items == 1;
    // Xlib allocates the returned data, so it is freed here whether or not it matched.
    if (data) XFree(data);
    return found;
}
#endif

}  // namespace

DisplayServer DisplayServer::of(SDL_Window* window) {
    DisplayServer server;
#ifdef NINEFOLD_HAS_X11
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the call, which fails otherwise.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display) {
        server.window_manager = has_window_manager(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return server;
}

}  // namespace engine
