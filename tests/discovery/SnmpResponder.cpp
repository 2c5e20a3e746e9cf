#include "SnmpResponder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using namespace ndx;

SnmpResponder::SnmpResponder(int family, std::uint16_t port)
{
    // On any setup failure the constructor returns with m_fd still -1 and no thread, which
    // IsListening reports.
    if (pipe(m_stop) != 0)
        return;
    const int fd = socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_storage addr{};
    socklen_t len = 0;
    if (family == AF_INET)
    {
        auto* sin = reinterpret_cast<sockaddr_in*>(&addr);
        sin->sin_family = AF_INET;
        sin->sin_port = htons(port);
        sin->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        len = sizeof *sin;
    }
    else
    {
        auto* sin6 = reinterpret_cast<sockaddr_in6*>(&addr);
        sin6->sin6_family = AF_INET6;
        sin6->sin6_port = htons(port);
        sin6->sin6_addr = in6addr_loopback;
        len = sizeof *sin6;
    }
    // getsockname reads back the bound address, so a requested port of 0 yields the port actually
    // chosen.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    {
        close(fd);
        return;
    }
    m_port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&addr)->sin_port
                                     : reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    m_fd = fd;
    // The thread starts last, after m_fd and m_port are set, because Run reads m_fd.
    m_thread = std::thread([this] { Run(); });
}

SnmpResponder::~SnmpResponder()
{
    // The written byte makes the pipe readable, which ends Run's poll; the join comes before the
    // closes, so Run never uses a closed descriptor.
    if (m_thread.joinable())
    {
        const char stop = 1;
        (void)!write(m_stop[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_fd, m_stop[0], m_stop[1]})
        if (fd >= 0)
            close(fd);
}

void SnmpResponder::SetBehaviour(const Behaviour& behaviour)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_behaviour = behaviour;
}

std::vector<SnmpResponder::Request> SnmpResponder::Requests()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_requests;
}

bool SnmpResponder::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // With a predicate, wait_for returns its final value: true even when the count was already
    // reached before the call.
    return m_arrived.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void SnmpResponder::Run()
{
    // 65536 bytes holds any UDP datagram.
    std::vector<std::uint8_t> buffer(65536);
    for (;;)
    {
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        // A poll error or a stop byte ends the loop, even when a datagram is waiting at the same
        // time.
        if (poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        sockaddr_storage from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = recvfrom(m_fd, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n > 0)
            Answer(buffer.data(), static_cast<std::size_t>(n), &from, fromLen);
    }
}

void SnmpResponder::Answer(const std::uint8_t* data, std::size_t size, const void* from,
                           unsigned fromLen)
{
    SnmpMessage request;
    // Data that does not decode, and any PDU other than GetRequest, is neither recorded nor
    // answered.
    if (!DecodeSnmpMessage(data, size, request) || request.pduType != kPduGetRequest)
        return;
    Behaviour behaviour;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Request seen{std::string(request.community.begin(), request.community.end()), {}};
        for (const SnmpVarBind& bind : request.bindings)
            seen.oids.push_back(bind.oid);
        m_requests.push_back(seen);
        m_arrived.notify_all();
        behaviour = m_behaviour;
        // Requests are counted including this one, so with answers = 1 the first request is
        // answered and every later one is met with silence.
        if (behaviour.answers >= 0 && m_requests.size() > std::size_t(behaviour.answers))
            behaviour.silent = true;
    }
    if (behaviour.silent)
        return;

    // The response keeps the request's id, community and bindings; bindings for other OIDs go back
    // with their request values unchanged.
    SnmpMessage response = request;
    response.pduType = kPduGetResponse;
    for (SnmpVarBind& bind : response.bindings)
    {
        const std::string* value = bind.oid == kOidSysDescr      ? &behaviour.descr
                                   : bind.oid == kOidSysName     ? &behaviour.name
                                   : bind.oid == kOidSysLocation ? &behaviour.location
                                                                 : nullptr;
        if (value)
        {
            bind.valueTag = kTagOctetString;
            bind.value.assign(value->begin(), value->end());
        }
    }
    const Bytes answer = EncodeSnmpMessage(response);
    auto send = [&](const Bytes& bytes)
    { sendto(m_fd, bytes.data(), bytes.size(), 0, static_cast<const sockaddr*>(from), fromLen); };
    // In order: "hello", which is no SNMP message; the answer missing its last 3 bytes; a response
    // whose request-id is XORed with 0x5A5A and whose first value is "x"; and finally the real
    // answer.
    if (behaviour.junkFirst)
    {
        send(Bytes{'h', 'e', 'l', 'l', 'o'});
        send(Bytes(answer.begin(), answer.end() - 3));
        SnmpMessage other = response;
        other.requestId ^= 0x5A5A;
        other.bindings[0].value.assign({'x'});
        send(EncodeSnmpMessage(other));
    }
    send(answer);
}
