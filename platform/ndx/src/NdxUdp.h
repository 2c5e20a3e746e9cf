// One request sent over UDP and the datagrams that answer it, within a
// deadline.
#pragma once

#include "NdxAddress.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ndx
{
using Clock = std::chrono::steady_clock;

// Takes one datagram from `from`; answers true when nothing more is wanted.
using DatagramHandler =
    std::function<bool(const Endpoint& from, const std::uint8_t* data, std::size_t size)>;

struct UdpExchange
{
    int family = 0; // AF_INET or AF_INET6
    SearchTargets targets;
    std::vector<std::uint8_t> request;
    Clock::time_point deadline;
    Clock::duration resendEvery{}; // zero: the request goes out once
    // Looked at between receives; once set, the exchange ends.
    const std::atomic<bool>* cancelled = nullptr;
};

// Sends the request to every target (again after each resend interval) and
// hands the handler each datagram that comes from a target's port (from a
// target itself unless the targets are broadcast ones) until the deadline or
// until the handler has had enough. NDX_OK, NDX_ERR_UNAVAILABLE when the
// family cannot be used here, NDX_ERR_NETWORK when no request went out, or
// NDX_ERR_CANCELLED once the cancel flag is set.
int RunUdpExchange(const UdpExchange& exchange, const DatagramHandler& handler);
} // namespace ndx
