// How long a stop takes to end a device search that waits on a device that
// never answers: from NDXSetCancel until the search call has returned. The
// "device" is a socket on 127.0.0.1 that reads the request and stays silent.
#include "VlrNdx.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace
{
void BM_CancelSearchUnderWay(benchmark::State& state)
{
    const int silent = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (silent < 0 || bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    {
        state.SkipWithError("no loopback socket");
        return;
    }
    NDXSEARCHPARAMS params;
    std::memset(&params, 0, sizeof params);
    params.nPort = ntohs(addr.sin_port);
    params.nRetries = -1;
    params.nMaxDevices = -1;

    for (auto _ : state)
    {
        int handle = 0;
        NDXInit(&handle);
        int result = 0;
        std::thread search(
            [&]
            {
                int count = 0;
                result = NDXFindDeviceSNMPEx(handle, "127.0.0.1", NDX_PROTOCOL_IPV4,
                                             NDX_VARIANT_LINK, params, 60000, 0, &count);
            });
        // The search waits once its request has arrived.
        char datagram[2048];
        pollfd pfd{silent, POLLIN, 0};
        if (poll(&pfd, 1, 10000) != 1 || recv(silent, datagram, sizeof datagram, 0) < 0)
            state.SkipWithError("the search sent nothing");
        const auto stop = std::chrono::steady_clock::now();
        NDXSetCancel(handle, 1);
        search.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count());
        NDXUnInit(handle);
        if (result != NDX_ERR_CANCELLED)
            state.SkipWithError("the search was not cancelled");
    }
    close(silent);
}
BENCHMARK(BM_CancelSearchUnderWay)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace
