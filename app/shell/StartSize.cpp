#include "shell/StartSize.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <QWindow>

#ifdef QUINDEL_XCB
#include <QElapsedTimer>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace {

#ifdef QUINDEL_XCB

// How long the window manager may take to answer. It answers within a few
// milliseconds; one that claims the request and stays silent costs this
// once, and the window then takes its zoom from its real size.
constexpr int FrameAnswerMs = 50;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// The atoms of the names, in one round trip to the X server: every request
// goes out before the first reply is read.
template <size_t N>
std::array<xcb_atom_t, N> Atoms(xcb_connection_t* c, const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> asked{};
    for (size_t i = 0; i < N; ++i)
        asked[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms{};
    for (size_t i = 0; i < N; ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, asked[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return atoms;
}

// The 32-bit values of a window's property, none when it is not set.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type, uint32_t longest) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, property, type, 0, longest), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// The frame, in the screen's device pixels, that the window manager will put
// around the window when it maximizes it: the window is marked maximized (Qt
// marks it so again when it shows it) and the window manager asked to set the
// frame it would give, which an unmapped window may ask for.
std::optional<QMargins> MaximizedFrameOnX11(QWidget& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const auto w = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto [supportedAtom, request, extents, state, maximizedVert, maximizedHorz] = Atoms<6>(
        c, {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_WM_STATE",
            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    const std::vector<uint32_t> supported = Property(c, root, supportedAtom, XCB_ATOM_ATOM, 1024);
    if (request == XCB_ATOM_NONE ||
        std::find(supported.begin(), supported.end(), request) == supported.end())
        return std::nullopt; // no window manager, or one that cannot tell

    const uint32_t maximized[] = {maximizedVert, maximizedHorz};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32, 2, maximized);
    xcb_delete_property(c, w, extents);
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = w;
    ask.type = request;
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < FrameAnswerMs) {
        // left, right, top, bottom
        const std::vector<uint32_t> frame = Property(c, w, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            // The answer is gone before Qt reads the frame of the shown
            // window: Qt keeps what it reads until the window next moves.
            xcb_delete_property(c, w, extents);
            xcb_flush(c);
            return QMargins(int(frame[0]), int(frame[2]), int(frame[1]), int(frame[3]));
        }
        QThread::usleep(200);
    }
    return std::nullopt;
}

#endif

QSize MaximizedClientSize(QWidget& window, const QRect& freeArea) {
#ifdef QUINDEL_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const std::optional<QMargins> frame = MaximizedFrameOnX11(window);
        if (!frame)
            return {};
        // The window manager gives the client area in device pixels; Qt
        // rounds it to logical ones.
        const qreal ratio = window.devicePixelRatioF();
        const QSize device = (QSizeF(freeArea.size()) * ratio).toSize();
        const QSize client =
            device - QSize(frame->left() + frame->right(), frame->top() + frame->bottom());
        return (QSizeF(client) / ratio).toSize();
    }
#endif
    window.winId();
    const QMargins frame = window.windowHandle()->frameMargins();
#ifdef Q_OS_WIN
    // Windows lays a maximized window's borders beyond the screen's free
    // area: only the caption, the frame's top less its bottom, takes room.
    return freeArea.size() - QSize(0, frame.top() - frame.bottom());
#else
    return freeArea.marginsRemoved(frame).size();
#endif
}

} // namespace

QSize ExpectedClientSize(QWidget& window, bool fullScreen) {
    QScreen* screen = window.screen();
    if (!screen)
        return {};
    if (fullScreen)
        return screen->geometry().size();
    return MaximizedClientSize(window, screen->availableGeometry());
}
