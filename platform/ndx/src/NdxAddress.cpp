/*
 * Turns numeric address text into socket endpoints and back, and chooses where a search sends its
 * request. ParseAddress checks the text with ParseIPv4 or ParseIPv6 and packs the result with
 * Make4 or Make6, while AddressText and PortOf read an Endpoint back by its family.
 * MakeSearchTargets parses a given address, or without one uses the IPv4 broadcast address,
 * ff02::1, or per-interface targets from InterfaceTargets, and marks whether any host may answer.
 */
#include "NdxAddress.h"

#include "VlrNdx.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <set>

namespace ndx
{
namespace
{
// Accepts exactly four dot-separated decimal parts of one to three digits each, with nothing after
// them, so shorthand such as "10.1" or a trailing space fails.
bool ParseIPv4(const char* text, in_addr& out)
{
    std::uint32_t value = 0;
    for (int part = 0; part < 4; ++part)
    {
        if (part > 0 && *text++ != '.')
            return false;
        unsigned number = 0;
        int digits = 0;
        for (; *text >= '0' && *text <= '9'; ++text)
        {
            // The digit limit rejects "0001", while "010" is read as ten.
            if (++digits > 3)
                return false;
            number = number * 10 + static_cast<unsigned>(*text - '0');
        }
        if (digits == 0 || number > 255)
            return false;
        value = (value << 8) | number;
    }
    if (*text != '\0')
        return false;
    out.s_addr = htonl(value);
    return true;
}

// Splits an optional zone off at the first '%' and lets inet_pton check the rest. The zone is then
// read as an interface number when it is all digits, else as an interface name.
bool ParseIPv6(const char* text, in6_addr& out, std::uint32_t& scope)
{
    std::string address(text);
    std::string zone;
    if (const auto percent = address.find('%'); percent != std::string::npos)
    {
        zone = address.substr(percent + 1);
        address.resize(percent);
    }
    if (inet_pton(AF_INET6, address.c_str(), &out) != 1)
        return false;
    scope = 0;
    if (zone.empty())
        return true;
    if (zone.find_first_not_of("0123456789") == std::string::npos)
    {
        // Ten digits always fit in unsigned long long, so stoull cannot overflow here, and the
        // next check keeps the value within 32 bits: "4294967296" fails.
        if (zone.size() > 10)
            return false;
        const unsigned long long number = std::stoull(zone);
        if (number > 0xFFFFFFFFull)
            return false;
        scope = static_cast<std::uint32_t>(number);
        return true;
    }
    // An unknown interface name gives 0 and so fails the parse.
    scope = if_nametoindex(zone.c_str());
    return scope != 0;
}

Endpoint Make4(in_addr address, std::uint16_t port)
{
    Endpoint e;
    auto* sin = reinterpret_cast<sockaddr_in*>(&e.addr);
    sin->sin_family = AF_INET;
    sin->sin_port = htons(port);
    sin->sin_addr = address;
    e.len = sizeof(sockaddr_in);
    return e;
}

Endpoint Make6(const in6_addr& address, std::uint32_t scope, std::uint16_t port)
{
    Endpoint e;
    auto* sin6 = reinterpret_cast<sockaddr_in6*>(&e.addr);
    sin6->sin6_family = AF_INET6;
    sin6->sin6_port = htons(port);
    sin6->sin6_addr = address;
    sin6->sin6_scope_id = scope;
    e.len = sizeof(sockaddr_in6);
    return e;
}

// Appends a target for each interface that is up, not loopback and has an address of family. For
// IPv4 this is that address's broadcast address; for IPv6 with multicast it is ff02::1 scoped to
// the interface. If getifaddrs fails nothing is appended, and Session::Find then succeeds with no
// results.
void InterfaceTargets(int family, std::uint16_t port, std::vector<Endpoint>& out)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return;
    // getifaddrs lists an interface once per address, so this set keeps an interface with several
    // IPv6 addresses to one target; IPv4 broadcast targets are not deduplicated.
    std::set<unsigned> seen;
    in6_addr allNodes{};
    inet_pton(AF_INET6, "ff02::1", &allNodes);
    for (const ifaddrs* ifa = list; ifa; ifa = ifa->ifa_next)
    {
        if (!ifa->ifa_addr || ifa->ifa_addr->sa_family != family || !(ifa->ifa_flags & IFF_UP) ||
            (ifa->ifa_flags & IFF_LOOPBACK))
            continue;
        if (family == AF_INET)
        {
            if ((ifa->ifa_flags & IFF_BROADCAST) && ifa->ifa_broadaddr &&
                ifa->ifa_broadaddr->sa_family == AF_INET)
                out.push_back(Make4(
                    reinterpret_cast<const sockaddr_in*>(ifa->ifa_broadaddr)->sin_addr, port));
        }
        else if (ifa->ifa_flags & IFF_MULTICAST)
        {
            const unsigned index = if_nametoindex(ifa->ifa_name);
            if (index != 0 && seen.insert(index).second)
                out.push_back(Make6(allNodes, index, port));
        }
    }
    freeifaddrs(list);
}
} // namespace

bool Endpoint::SameHost(const Endpoint& other) const
{
    if (Family() != other.Family())
        return false;
    if (Family() == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(&addr)->sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(&other.addr)->sin_addr.s_addr;
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    const auto* b = reinterpret_cast<const sockaddr_in6*>(&other.addr);
    // A scope of 0 on either side matches any scope, so a target parsed without "%" still matches
    // a reply whose address carries an interface index.
    return std::memcmp(&a->sin6_addr, &b->sin6_addr, sizeof(in6_addr)) == 0 &&
           (a->sin6_scope_id == 0 || b->sin6_scope_id == 0 || a->sin6_scope_id == b->sin6_scope_id);
}

bool ParseAddress(const char* text, int family, std::uint16_t port, Endpoint& out)
{
    if (!text)
        return false;
    if (family == AF_INET)
    {
        in_addr address{};
        if (!ParseIPv4(text, address))
            return false;
        out = Make4(address, port);
        return true;
    }
    if (family == AF_INET6)
    {
        in6_addr address{};
        std::uint32_t scope = 0;
        if (!ParseIPv6(text, address, scope))
            return false;
        out = Make6(address, scope, port);
        return true;
    }
    return false;
}

std::string AddressText(const Endpoint& endpoint)
{
    char text[INET6_ADDRSTRLEN + 16] = {};
    if (endpoint.Family() == AF_INET)
    {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&endpoint.addr)->sin_addr, text,
                  sizeof text);
        return text;
    }
    if (endpoint.Family() != AF_INET6)
        return std::string();
    const auto* sin6 = reinterpret_cast<const sockaddr_in6*>(&endpoint.addr);
    inet_ntop(AF_INET6, &sin6->sin6_addr, text, sizeof text);
    std::string result(text);
    // The scope is written as its number, which ParseIPv6 reads back to the same scope.
    if (sin6->sin6_scope_id != 0)
        result += "%" + std::to_string(sin6->sin6_scope_id);
    return result;
}

std::uint16_t PortOf(const Endpoint& endpoint)
{
    if (endpoint.Family() == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&endpoint.addr)->sin_port);
    if (endpoint.Family() == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&endpoint.addr)->sin6_port);
    return 0;
}

bool MakeSearchTargets(const char* address, int family, int variant, std::uint16_t port,
                       SearchTargets& out)
{
    // Reset first, so a failed parse leaves no endpoints and broadcast false.
    out = SearchTargets();
    if (address)
    {
        Endpoint target;
        if (!ParseAddress(address, family, port, target))
            return false;
        if (family == AF_INET)
        {
            auto* sin = reinterpret_cast<sockaddr_in*>(&target.addr);
            const std::uint32_t host = ntohl(sin->sin_addr.s_addr);
            if ((host & 0xFF) == 0)
            {
                sin->sin_addr.s_addr = htonl(host | 0xFF);
                out.broadcast = true;
            }
            else if (host == 0xFFFFFFFFu)
            {
                out.broadcast = true;
            }
        }
        else
        {
            out.broadcast =
                IN6_IS_ADDR_MULTICAST(&reinterpret_cast<sockaddr_in6*>(&target.addr)->sin6_addr);
        }
        out.endpoints.push_back(target);
        return true;
    }

    out.broadcast = true;
    if (variant == NDX_VARIANT_INTERFACE)
    {
        InterfaceTargets(family, port, out.endpoints);
    }
    else if (family == AF_INET)
    {
        in_addr all{};
        all.s_addr = htonl(INADDR_BROADCAST);
        out.endpoints.push_back(Make4(all, port));
    }
    else
    {
        in6_addr allNodes{};
        inet_pton(AF_INET6, "ff02::1", &allNodes);
        out.endpoints.push_back(Make6(allNodes, 0, port));
    }
    return true;
}
} // namespace ndx
