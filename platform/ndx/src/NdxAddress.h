// Numeric addresses: parsing what the program hands over, naming where a
// reply came from, and choosing where a search sends its request.
#pragma once

#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ndx
{
struct Endpoint
{
    sockaddr_storage addr{};
    socklen_t len = 0;

    int Family() const { return addr.ss_family; }
    bool SameHost(const Endpoint& other) const; // address (and IPv6 scope) alike, port aside
};

// A numeric address of `family` (AF_INET or AF_INET6) with `port`. IPv4 is
// four decimal parts of 0-255 (leading zeros are decimal, never octal); IPv6
// is the usual text with an optional "%" and an interface number or name.
// No name is ever looked up.
bool ParseAddress(const char* text, int family, std::uint16_t port, Endpoint& out);

// The address as the results show it; IPv6 with "%" and the interface
// number when it has a scope.
std::string AddressText(const Endpoint& endpoint);

// The UDP port of an endpoint.
std::uint16_t PortOf(const Endpoint& endpoint);

struct SearchTargets
{
    std::vector<Endpoint> endpoints;
    bool broadcast = false; // replies may come from any host
};

// Where a search of `family` with `variant` sends its request: see the
// variants in VlrNdx.h. False for an address that does not parse.
bool MakeSearchTargets(const char* address, int family, int variant, std::uint16_t port,
                       SearchTargets& out);
} // namespace ndx
