// A virtual display of a test's own, with or without a real window manager
// (openbox) on it, and what a desktop does to a program's window from
// outside: where the manager placed it, and the close, move, resize and
// maximise requests that a user's clicks on its frame send. Nothing here
// touches the display the test binary was started on.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wmdisplay
{
using Clock = std::chrono::steady_clock;

// Far beyond what a start of Xvfb or openbox takes on a loaded machine.
inline constexpr std::chrono::seconds kStartLimit{30};

inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   int keepFd = -1)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e)
    {
        const std::string var = *e;
        bool replaced = false;
        for (const auto& mine : env)
            replaced |= var.compare(0, var.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        if (!replaced)
            all.push_back(var);
    }
    std::vector<char*> envp;
    for (auto& e : all)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devnull, 0);
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    if (keepFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, keepFd, keepFd);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(devnull);
    return rc == 0 ? pid : -1;
}

// Waits for `cond` while `display`'s events arrive (the caller selects the
// ones that change it), up to `limit`; answers `cond`.
inline bool WaitForX(Display* display, const std::function<bool()>& cond,
                     std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!cond())
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return cond();
        if (XPending(display) == 0)
        {
            pollfd p{ConnectionNumber(display), POLLIN, 0};
            poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
        }
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return true;
}

inline long Cardinal(Display* d, Window w, const char* name, std::vector<long>* pAll = nullptr)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long first = -1;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 64, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32 && count > 0)
    {
        const long* values = reinterpret_cast<const long*>(data);
        first = values[0];
        if (pAll)
            pAll->assign(values, values + count);
    }
    if (data)
        XFree(data);
    return first;
}

// Xvfb on a free display number, and openbox on it when asked.
class CPrivateDisplay
{
public:
    CPrivateDisplay() = default;
    CPrivateDisplay(const CPrivateDisplay&) = delete;
    CPrivateDisplay& operator=(const CPrivateDisplay&) = delete;
    ~CPrivateDisplay() { Stop(); }

    bool Start(bool bWindowManager)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return false;
        m_xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                        "1280x1024x24", "-nolisten", "tcp", "-auth", "/dev/null"},
                       {}, fds[1]);
        close(fds[1]);
        std::string number;
        const auto deadline = Clock::now() + kStartLimit;
        while (m_xvfb > 0 && Clock::now() < deadline && number.find('\n') == std::string::npos)
        {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0)
                continue;
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos)
            return false;
        m_name = ":" + number.substr(0, number.find('\n'));
        m_display = XOpenDisplay(m_name.c_str());
        if (!m_display)
            return false;
        m_bWm = bWindowManager;
        if (!bWindowManager)
            return true;

        const Window root = DefaultRootWindow(m_display);
        XSelectInput(m_display, root, PropertyChangeMask);
        m_wm = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + m_name});
        // The manager is ready once it announces itself on the root window.
        return m_wm > 0 &&
               WaitForX(
                   m_display,
                   [&] { return Cardinal(m_display, root, "_NET_SUPPORTING_WM_CHECK") > 0; },
                   kStartLimit);
    }

    // A connection of its own to a display that runs already, as a process
    // forked from the one that started it needs; it stops nothing.
    bool Attach(const std::string& name, bool bWindowManager)
    {
        m_name = name;
        m_bWm = bWindowManager;
        m_display = XOpenDisplay(m_name.c_str());
        return m_display != nullptr;
    }

    void Stop()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
        for (pid_t* p : {&m_wm, &m_xvfb})
        {
            if (*p > 0)
            {
                kill(*p, SIGTERM);
                int status = 0;
                waitpid(*p, &status, 0);
            }
            *p = -1;
        }
    }

    const std::string& Name() const { return m_name; }
    Display* X() const { return m_display; }

    // The top-level window the process `pid` shows (its _NET_WM_PID), found
    // below the manager's frames too; 0 while there is none.
    Window FindWindowOf(pid_t pid) const
    {
        XSync(m_display, False);
        return FindBelow(DefaultRootWindow(m_display), pid);
    }

    // The window as the desktop shows it: its frame's outer rectangle in
    // root coordinates (the window itself where nothing frames it).
    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Rect& r)
        {
            return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
        }
    };
    Rect OuterRect(Window w) const
    {
        XSync(m_display, False);
        Rect r;
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(m_display, w, &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(m_display, w, root, 0, 0, &r.x, &r.y, &child);
        std::vector<long> extents; // left, right, top, bottom
        if (Cardinal(m_display, w, "_NET_FRAME_EXTENTS", &extents) < 0 || extents.size() != 4)
            extents = {0, 0, 0, 0};
        r.x -= static_cast<int>(extents[0]);
        r.y -= static_cast<int>(extents[2]);
        r.width = static_cast<int>(width + extents[0] + extents[1]);
        r.height = static_cast<int>(height + extents[2] + extents[3]);
        return r;
    }

    bool IsMaximized(Window w) const
    {
        std::vector<long> state;
        Cardinal(m_display, w, "_NET_WM_STATE", &state);
        const long vert =
            static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        const long horz =
            static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        bool v = false, h = false;
        for (long s : state)
        {
            v |= s == vert;
            h |= s == horz;
        }
        return v && h;
    }

    // The close box: the manager turns this into WM_DELETE_WINDOW; without
    // one, that message goes to the window as a manager would send it.
    void RequestClose(Window w) const
    {
        if (m_bWm)
        {
            SendToRoot(w, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
            return;
        }
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, w, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // The manager has framed the window (always true without a manager).
    bool IsFramed(Window w) const
    {
        return !m_bWm || Cardinal(m_display, w, "_NET_FRAME_EXTENTS") >= 0;
    }

    void RequestMaximize(Window w, bool bOn) const
    {
        SendToRoot(
            w, "_NET_WM_STATE",
            {bOn ? 1 : 0,
             static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
             static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
    }

    // A drag of the frame's corner: the manager gives the window this
    // size (without its frame), or what it allows of it.
    void RequestResize(Window w, int width, int height) const
    {
        // Width and height given; the request comes from the user's side.
        constexpr long kWidthHeightFromUser = (1L << 10) | (1L << 11) | (2L << 12);
        SendToRoot(w, "_NET_MOVERESIZE_WINDOW", {kWidthHeightFromUser, 0, 0, width, height});
    }

    // Waits for `cond` on this display's clock of events, up to kStartLimit.
    bool Until(const std::function<bool()>& cond) const
    {
        return WaitForX(m_display, cond, kStartLimit);
    }

private:
    void SendToRoot(Window w, const char* message, const std::vector<long>& data) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w;
        event.xclient.message_type = XInternAtom(m_display, message, False);
        event.xclient.format = 32;
        for (size_t i = 0; i < data.size() && i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent(m_display, DefaultRootWindow(m_display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(m_display);
    }

    Window FindBelow(Window parent, pid_t pid) const
    {
        Window root = 0, up = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, parent, &root, &up, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable &&
                Cardinal(m_display, children[i], "_NET_WM_PID") == pid)
                found = children[i];
            else if (parent == DefaultRootWindow(m_display))
                found = FindBelow(children[i], pid);
        }
        if (children)
            XFree(children);
        return found;
    }

    std::string m_name;
    Display* m_display = nullptr;
    pid_t m_xvfb = -1;
    pid_t m_wm = -1;
    bool m_bWm = false;
};
} // namespace wmdisplay
