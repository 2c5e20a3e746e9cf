// The C boundary: handles to sessions. No exception crosses it.
#include "NdxSession.h"
#include "VlrNdx.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace
{
// g_lock guards g_sessions and g_lastHandle only; the sessions themselves are used outside it.
std::mutex g_lock;
std::map<int, std::shared_ptr<ndx::Session>> g_sessions;
int g_lastHandle = 0;

// The session stays alive while a call uses it, even if another thread
// closes its handle meanwhile.
std::shared_ptr<ndx::Session> Find(int handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_sessions.find(handle);
    return it == g_sessions.end() ? nullptr : it->second;
}

// Runs call on the session of handle, which a local shared_ptr keeps alive, and turns exceptions
// into codes: bad_alloc into NDX_ERR_MEMORY and any other into NDX_ERR_NETWORK. An unknown or
// closed handle gives NDX_ERR_HANDLE without running call.
template <class F> int Guarded(int handle, F&& call)
{
    try
    {
        const std::shared_ptr<ndx::Session> session = Find(handle);
        return session ? call(*session) : NDX_ERR_HANDLE;
    }
    catch (const std::bad_alloc&)
    {
        return NDX_ERR_MEMORY;
    }
    catch (...)
    {
        return NDX_ERR_NETWORK;
    }
}
} // namespace

// The header gives these functions C linkage.

NDXAPI int NDXInit(int* pHandle)
{
    if (!pHandle)
        return NDX_ERR_ARGUMENT;
    *pHandle = 0;
    try
    {
        // The session is made before the lock is taken, so a failed allocation returns
        // NDX_ERR_MEMORY with *pHandle still 0.
        auto session = std::make_shared<ndx::Session>();
        std::lock_guard<std::mutex> guard(g_lock);
        do // handles are never 0 and never one in use
        {
            // After 0x7FFFFFFF the counter wraps to 1, and the loop skips handles still open: with
            // 1 and 2 open after a wrap, the next handle is 3.
            g_lastHandle = g_lastHandle == 0x7FFFFFFF ? 1 : g_lastHandle + 1;
        } while (g_sessions.count(g_lastHandle) != 0);
        g_sessions.emplace(g_lastHandle, std::move(session));
        *pHandle = g_lastHandle;
        return NDX_OK;
    }
    catch (...)
    {
        return NDX_ERR_MEMORY;
    }
}

NDXAPI void NDXUnInit(int handle)
{
    // Declared before the guard, so it is destroyed after the guard. If this was the session's
    // last reference, it is destroyed with g_lock already released. A call still running on the
    // session keeps it alive through its own shared_ptr until that call returns.
    std::shared_ptr<ndx::Session> closing;
    std::lock_guard<std::mutex> guard(g_lock);
    const auto it = g_sessions.find(handle);
    if (it != g_sessions.end())
    {
        closing = std::move(it->second);
        g_sessions.erase(it);
    }
}

NDXAPI int NDXCommandString(int handle, const char* command, const char* argument, int* pOut)
{
    return Guarded(handle, [&](ndx::Session& s) { return s.Command(command, argument, pOut); });
}

NDXAPI int NDXFindDeviceSNMP(int handle, const char* address, int protocol, unsigned timeoutMs,
                             int* pCount)
{
    // -1 in each field selects the session's defaults: port 161, 3 retries and 1024 devices.
    NDXSEARCHPARAMS params{};
    params.nPort = params.nRetries = params.nMaxDevices = -1;
    return NDXFindDeviceSNMPEx(handle, address, protocol, NDX_VARIANT_LINK, params, timeoutMs, 0,
                               pCount);
}

NDXAPI int NDXFindDeviceSNMPEx(int handle, const char* address, int protocol, int variant,
                               NDXSEARCHPARAMS params, unsigned timeoutMs, int reserved,
                               int* pCount)
{
    // Checked before the handle, so a nonzero reserved gives NDX_ERR_ARGUMENT even for an unknown
    // handle.
    if (reserved != 0)
        return NDX_ERR_ARGUMENT;
    return Guarded(handle, [&](ndx::Session& s)
                   { return s.Find(address, protocol, variant, params, timeoutMs, pCount); });
}

NDXAPI int NDXFindResetPosition(int handle)
{
    return Guarded(handle,
                   [](ndx::Session& s)
                   {
                       s.ResetPosition();
                       return NDX_OK;
                   });
}

// Session::Next clears all four buffers and fills only address and text.
NDXAPI int NDXGetDeviceNext(int handle, char* address, char* text, char* extra1, char* extra2)
{
    return Guarded(handle, [&](ndx::Session& s) { return s.Next(address, text, extra1, extra2); });
}

NDXAPI int NDXInitDeviceEx(int handle, const char* address, int protocol, int variant,
                           NDXSEARCHPARAMS params, int seconds, int reserved)
{
    if (reserved != 0)
        return NDX_ERR_ARGUMENT;
    return Guarded(handle, [&](ndx::Session& s)
                   { return s.OpenDevice(address, protocol, variant, params, seconds); });
}

NDXAPI int NDXRefreshOptions(int handle)
{
    return Guarded(handle,
                   [](ndx::Session& s)
                   {
                       s.RefreshOptions();
                       return NDX_OK;
                   });
}

NDXAPI int NDXGetOptionValueString(int handle, const char* option, int index, char* value)
{
    // Cleared here as well, so the buffer is empty even when the handle is unknown.
    if (value)
        value[0] = '\0';
    return Guarded(handle, [&](ndx::Session& s) { return s.GetOption(option, index, value); });
}

// The flag stays set until it is set back to 0. Until then, every exchange this session starts
// ends with NDX_ERR_CANCELLED before sending.
NDXAPI int NDXSetCancel(int handle, int cancel)
{
    return Guarded(handle,
                   [cancel](ndx::Session& s)
                   {
                       s.SetCancel(cancel != 0);
                       return NDX_OK;
                   });
}
