// A small SNMP agent for the tests, on 127.0.0.1 or ::1 only. It answers
// GetRequests for sysDescr, sysName and sysLocation and records what it was
// asked; it can also stay silent or send junk before its answer.
#pragma once

#include "SnmpCodec.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SnmpResponder
{
public:
    struct Behaviour
    {
        std::string descr = "Plentora 7312";
        std::string name = "front-desk";
        std::string location = "Room 4";
        bool silent = false;
        int answers = -1; // answers only this many requests; -1: every one
        // Before the answer: a datagram that is no SNMP message, a truncated
        // answer and an answer to another request.
        bool junkFirst = false;
    };

    struct Request
    {
        std::string community;
        std::vector<ndx::Oid> oids;
    };

    // `family` AF_INET or AF_INET6; `port` 0 picks a free one.
    SnmpResponder(int family, std::uint16_t port = 0);
    ~SnmpResponder();
    SnmpResponder(const SnmpResponder&) = delete;
    SnmpResponder& operator=(const SnmpResponder&) = delete;

    bool IsListening() const { return m_fd >= 0; }
    std::uint16_t Port() const { return m_port; }

    void SetBehaviour(const Behaviour& behaviour);
    std::vector<Request> Requests();
    // Waits until `count` requests have come; false after `timeout`.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout);

private:
    void Run();
    void Answer(const std::uint8_t* data, std::size_t size, const void* from, unsigned fromLen);

    int m_fd = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    Behaviour m_behaviour;
    std::vector<Request> m_requests;
    std::thread m_thread;
};
