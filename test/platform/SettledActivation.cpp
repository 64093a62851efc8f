#include "SettledActivation.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;

template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> Owned(Reply* reply)
{
    return { reply, &std::free };
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto reply = Owned(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// What the window manager says it does (_NET_SUPPORTED); nothing without one.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t hint)
{
    auto reply = Owned(xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    auto* hints = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const auto* end = hints + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
    return std::find(hints, end, hint) != end;
}

bool HasDisplayKeyboard(xcb_connection_t* connection, const QWidget* window)
{
    auto reply = Owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    return reply && reply->focus == window->winId();
}

// A trip through the window manager's queue: it is asked for the frame
// of a window that is never shown, and answers by setting it on that
// window once it has handled everything sent to it before. The answer
// reaches Qt after all that the manager did on the way, and so is seen
// here after Qt has handled that.
class ManagerRoundTrip : public QAbstractNativeEventFilter {
  public:
    ManagerRoundTrip(xcb_connection_t* connection, xcb_window_t root)
        : connection_(connection)
        , root_(root)
        , marker_(xcb_generate_id(connection))
        , request_(Atom(connection, "_NET_REQUEST_FRAME_EXTENTS"))
        , answer_(Atom(connection, "_NET_FRAME_EXTENTS"))
    {
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, marker_, root_, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        qGuiApp->installNativeEventFilter(this);
    }

    ~ManagerRoundTrip() override
    {
        qGuiApp->removeNativeEventFilter(this);
        xcb_destroy_window(connection_, marker_);
        xcb_flush(connection_);
    }

    ManagerRoundTrip(const ManagerRoundTrip&) = delete;
    ManagerRoundTrip& operator=(const ManagerRoundTrip&) = delete;

    bool Answers() const { return ManagerSupports(connection_, root_, request_); }

    bool Run(const QDeadlineTimer& deadline)
    {
        const int before = answers_;
        xcb_client_message_event_t request {};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = marker_;
        request.type = request_;
        xcb_send_event(connection_, 0, root_,
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
        return QTest::qWaitFor([&] { return answers_ > before; }, int(deadline.remainingTime()));
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
            if (change->window == marker_ && change->atom == answer_)
                ++answers_;
        }
        return false;
    }

  private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_window_t marker_;
    xcb_atom_t request_;
    xcb_atom_t answer_;
    int answers_ = 0;
};

} // namespace

bool WaitForSettledActivation(QWidget* widget)
{
    // A window may close while it is waited for.
    const QPointer<QWidget> window = widget->window();
    const QDeadlineTimer deadline(kTimeoutMs);
    auto active = [&window] { return window && window->isActiveWindow(); };
    if (!QTest::qWaitFor(active, kTimeoutMs))
        return false;
    // Offscreen may offer the X11 interface too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return true;
    ManagerRoundTrip trip(connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root);
    if (!trip.Answers())
        return true;
    // Until a whole trip passes with nothing moving the activation.
    int moves = 0;
    const QMetaObject::Connection counting
        = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&moves] { ++moves; });
    bool settled = false;
    while (!settled && window && trip.Run(deadline)) {
        settled = moves == 0 && active() && HasDisplayKeyboard(connection, window.data());
        moves = 0;
    }
    QObject::disconnect(counting);
    return settled;
}
