/*
 * Runs one request and answer over a single non-blocking UDP socket. RunUdpExchange sends the
 * request to every target, resends it every resendEvery when that is positive, and polls until the
 * deadline, a cancel, or a handler that returns true. Each datagram read passes Accepts before it
 * reaches the handler. Socket closes the descriptor on every return path.
 */
#include "NdxUdp.h"

#include "VlrNdx.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ndx
{
namespace
{
class Socket
{
public:
    // Non-blocking, so the drain loop reads until recvfrom fails with nothing left. Close-on-exec
    // keeps the descriptor out of child processes.
    explicit Socket(int family) : m_fd(socket(family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0))
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    int Fd() const { return m_fd; }

private:
    int m_fd;
};

bool IsUnavailable(int error)
{
    // These errors mean the family cannot be used on this system, and they become
    // NDX_ERR_UNAVAILABLE instead of NDX_ERR_NETWORK.
    return error == EAFNOSUPPORT || error == EPROTONOSUPPORT || error == EADDRNOTAVAIL;
}

// True when at least one target took the request.
bool SendToAll(int fd, const UdpExchange& exchange)
{
    bool sent = false;
    for (const Endpoint& target : exchange.targets.endpoints)
    {
        const ssize_t n = sendto(fd, exchange.request.data(), exchange.request.size(), MSG_NOSIGNAL,
                                 reinterpret_cast<const sockaddr*>(&target.addr), target.len);
        // A failed or short send to one target is skipped; one full send is enough.
        sent = sent || n == static_cast<ssize_t>(exchange.request.size());
    }
    return sent;
}

// How long one wait for datagrams lasts at most, so that a cancel is seen
// soon, whatever the search time.
constexpr std::chrono::milliseconds kCancelCheck{20};

bool IsCancelled(const UdpExchange& exchange)
{
    return exchange.cancelled && exchange.cancelled->load();
}

bool Accepts(const UdpExchange& exchange, const Endpoint& from)
{
    // A reply must come from the port of some target. For a broadcast any host may send it;
    // otherwise it must be that target's host.
    for (const Endpoint& target : exchange.targets.endpoints)
        if (PortOf(from) == PortOf(target) && (exchange.targets.broadcast || from.SameHost(target)))
            return true;
    return false;
}
} // namespace

int RunUdpExchange(const UdpExchange& exchange, const DatagramHandler& handler)
{
    if (IsCancelled(exchange))
        return NDX_ERR_CANCELLED;
    Socket sock(exchange.family);
    if (sock.Fd() < 0)
        return IsUnavailable(errno) ? NDX_ERR_UNAVAILABLE : NDX_ERR_NETWORK;
    const int on = 1;
    if (exchange.family == AF_INET6)
        setsockopt(sock.Fd(), IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    if (exchange.targets.broadcast && exchange.family == AF_INET)
        setsockopt(sock.Fd(), SOL_SOCKET, SO_BROADCAST, &on, sizeof on);

    // Only the first send can fail the exchange; the result of each resend is ignored.
    if (!SendToAll(sock.Fd(), exchange))
        return NDX_ERR_NETWORK;
    // Without a positive resendEvery, nextSend is time_point::max, so no resend ever comes.
    Clock::time_point nextSend = exchange.resendEvery > Clock::duration::zero()
                                     ? Clock::now() + exchange.resendEvery
                                     : Clock::time_point::max();

    // 65536 bytes hold any UDP datagram without truncation.
    std::vector<std::uint8_t> buffer(65536);
    for (;;)
    {
        if (IsCancelled(exchange))
            return NDX_ERR_CANCELLED;
        const Clock::time_point now = Clock::now();
        if (now >= exchange.deadline)
            return NDX_OK;
        if (now >= nextSend)
        {
            SendToAll(sock.Fd(), exchange);
            nextSend = now + exchange.resendEvery;
        }
        const Clock::time_point wakeAt = std::min(exchange.deadline, nextSend);
        // ceil turns a wait of less than a millisecond into 1 instead of 0. The cap makes poll
        // return at least every 20 ms, so with 2 seconds left the cancel flag is still checked
        // about every 20 ms.
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wakeAt - now).count();
        pollfd pfd{sock.Fd(), POLLIN, 0};
        const int ready =
            poll(&pfd, 1, static_cast<int>(std::min<long long>(waitMs, kCancelCheck.count())));
        if (ready < 0 && errno != EINTR)
            return NDX_ERR_NETWORK;
        // A poll timeout or an interrupted poll loops back to the cancel, deadline and resend
        // checks.
        if (ready <= 0)
            continue;

        // Drain what has arrived; the socket does not block, and a flood of
        // datagrams does not stretch the deadline.
        while (Clock::now() < exchange.deadline && !IsCancelled(exchange))
        {
            Endpoint from;
            // Reset on each read, since recvfrom overwrites it with the sender's address length.
            from.len = sizeof from.addr;
            const ssize_t n = recvfrom(sock.Fd(), buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&from.addr), &from.len);
            if (n < 0)
                break; // EAGAIN, or an ICMP error of one target: keep listening
            // Datagrams from other sources are dropped and reading goes on. A handler that returns
            // true ends the exchange with NDX_OK.
            if (Accepts(exchange, from) &&
                handler(from, buffer.data(), static_cast<std::size_t>(n)))
                return NDX_OK;
        }
    }
}
} // namespace ndx
