// An smbd of a test's or benchmark's own, run inside namespaces of their own
// (OwnNamespaces.h) with a private configuration.
#pragma once

#include "OwnNamespaces.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

inline bool LoopbackAnswersOn445()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(445);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool open = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return open;
}

// smbd in the foreground with the private configuration; its log goes to a
// pipe that a thread drains, and "waiting for connections" there says it is
// ready. Samba's "net" asks the smbd on 127.0.0.1:445 to turn an account
// name into an ID when it adds a user share, so it must listen there; in the
// tests' own network namespace nothing else can.
class PrivateSmbd
{
public:
    bool Start(const std::string& config, std::string& why)
    {
        if (LoopbackAnswersOn445())
            return why = "something other than the test's smbd answers on 127.0.0.1:445", false;
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return why = "no pipe", false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, out[1], 2);
        // In a process group of its own, made here (smbd's own would fail on
        // a group leader): smbd ends by signalling its whole group.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        std::vector<std::string> args = {"/usr/sbin/smbd",     "--foreground",
                                         "--no-process-group", "--debug-stdout",
                                         "--debuglevel=3",     "--configfile=" + config};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int spawned = posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        close(out[1]);
        if (spawned != 0)
        {
            close(out[0]);
            m_pid = -1;
            return why = "smbd cannot be started (scripts/deps installs samba)", false;
        }
        m_reader = std::thread([this, fd = out[0]] { Drain(fd); });
        std::unique_lock lock(m_mutex);
        // A guard against a hang only: smbd says it is ready within moments.
        m_cv.wait_for(lock, std::chrono::seconds(60), [this] { return m_bReady || m_bEnded; });
        if (!m_bReady)
            why = "smbd did not start:\n" + m_strLog;
        return m_bReady;
    }

    ~PrivateSmbd()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
        // What smbd started for "net" (samba-dcerpcd, rpcd_*) outlives it.
        EndEveryOtherProcess();
        if (m_reader.joinable())
            m_reader.join();
    }

private:
    void Drain(int fd)
    {
        char buffer[4096];
        for (;;)
        {
            ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            std::lock_guard lock(m_mutex);
            if (n <= 0)
            {
                m_bEnded = true;
                m_cv.notify_all();
                break;
            }
            if (!m_bReady)
            {
                m_strLog.append(buffer, static_cast<std::size_t>(n));
                m_bReady = m_strLog.find("waiting for connections") != std::string::npos;
                if (m_bReady)
                    m_cv.notify_all();
            }
        }
        close(fd);
    }

    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bReady = false;
    bool m_bEnded = false;
    std::string m_strLog;
};
