/*
 * Fake versions of the discovery library's functions that all work on the one FakeNdx instance:
 * each records a FakeCall, then answers from the scripted Session under the shared mutex. A search
 * loads the scripted device list for its (protocol, variant) into current, and GetDeviceNext walks
 * that list. InitDeviceEx picks the opened device, RefreshOptions copies it into options, and
 * GetOptionValueString reads the name or location from there. Every Record wakes the condition
 * variable, so the waits for calls and for the gate see each call.
 */
#include "FakeNdx.h"

#include <cstring>

namespace
{
FakeCall Call(const char* function)
{
    FakeCall call;
    call.function = function;
    return call;
}

// The raw bytes of the block are kept so tests can compare what the program passed byte for byte.
std::vector<unsigned char> Bytes(const NDXSEARCHPARAMS& params)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&params);
    return std::vector<unsigned char>(p, p + sizeof params);
}

// strncpy does not terminate text that is too long, so the last byte is always set to '\0'. For
// example, with size 4, "abcdef" becomes "abc". size must be at least 1.
void Copy(const std::string& text, char* buffer, std::size_t size)
{
    std::strncpy(buffer, text.c_str(), size - 1);
    buffer[size - 1] = '\0';
}

int FakeInit(int* pHandle)
{
    FakeNdx& fake = FakeNdx::Get();
    // Record takes m_lock itself and std::mutex is not recursive, so each fake records its call
    // before it locks the shared state.
    fake.Record(Call("NDXInit"));
    std::lock_guard<std::mutex> guard(fake.Lock());
    if (fake.State().initResult != NDX_OK)
        return fake.State().initResult;
    *pHandle = ++fake.State().handles;
    return NDX_OK;
}

void FakeUnInit(int)
{
    FakeNdx::Get().Record(Call("NDXUnInit"));
}

int FakeCommandString(int, const char* command, const char* argument, int* pOut)
{
    FakeCall call = Call("NDXCommandString");
    call.command = command;
    call.address = argument;
    if (pOut)
        call.seconds = *pOut; // the program clears it before the call
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(call);
    std::lock_guard<std::mutex> guard(fake.Lock());
    return fake.State().commandResult;
}

int FakeFindDeviceSNMP(int, const char*, int, unsigned, int*)
{
    FakeNdx::Get().Record(Call("NDXFindDeviceSNMP"));
    // Only the Ex search is scripted; this one always answers NDX_ERR_ARGUMENT.
    return NDX_ERR_ARGUMENT;
}

int FakeFindDeviceSNMPEx(int, const char* address, int protocol, int variant,
                         NDXSEARCHPARAMS params, unsigned timeoutMs, int, int* pCount)
{
    FakeCall call = Call("NDXFindDeviceSNMPEx");
    call.nullAddress = address == nullptr;
    call.address = address ? address : "";
    call.protocol = protocol;
    call.variant = variant;
    call.timeoutMs = timeoutMs;
    call.params = Bytes(params);
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(call);
    std::lock_guard<std::mutex> guard(fake.Lock());
    FakeNdx::Session& s = fake.State();
    const auto key = std::make_pair(protocol, variant);
    // Current and next are cleared before the result check, so a scripted failure leaves nothing
    // for GetDeviceNext to return.
    s.current.clear();
    s.next = 0;
    // A scripted result takes precedence over any scripted devices, and *pCount is then left
    // unwritten.
    if (const auto it = s.findResults.find(key); it != s.findResults.end())
        return it->second;
    if (const auto it = s.found.find(key); it != s.found.end())
        s.current = it->second;
    *pCount = static_cast<int>(s.current.size());
    return NDX_OK;
}

int FakeFindResetPosition(int)
{
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(Call("NDXFindResetPosition"));
    std::lock_guard<std::mutex> guard(fake.Lock());
    fake.State().next = 0;
    return NDX_OK;
}

int FakeGetDeviceNext(int, char* address, char* text, char*, char*)
{
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(Call("NDXGetDeviceNext"));
    std::lock_guard<std::mutex> guard(fake.Lock());
    FakeNdx::Session& s = fake.State();
    // Once the list is used up the call gives NDX_ERR_NO_MORE. FakeFindResetPosition sets next
    // back to 0 so the list can be walked again.
    if (s.next >= s.current.size())
        return NDX_ERR_NO_MORE;
    const FakeDevice& device = s.current[s.next++];
    Copy(device.address, address, NDX_RESULT_CHARS);
    Copy(device.text, text, NDX_RESULT_CHARS);
    return NDX_OK;
}

int FakeInitDeviceEx(int, const char* address, int protocol, int variant, NDXSEARCHPARAMS params,
                     int seconds, int)
{
    FakeCall call = Call("NDXInitDeviceEx");
    call.address = address;
    call.protocol = protocol;
    call.variant = variant;
    call.seconds = seconds;
    call.params = Bytes(params);
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(call);
    // The gate is passed before the lock is taken, since PassGate holds the same mutex while it
    // waits.
    fake.PassGate(address);
    std::lock_guard<std::mutex> guard(fake.Lock());
    FakeNdx::Session& s = fake.State();
    s.opened = FakeDevice();
    // The first match by address and protocol is taken, from any variant. Map order makes the
    // lowest variant win.
    for (const auto& [key, devices] : s.found)
        for (const FakeDevice& device : devices)
            if (device.address == address && key.first == protocol && s.opened.address.empty())
                s.opened = device;
    // A device found with opens false still becomes opened but gives NDX_ERR_NO_ANSWER. A
    // following RefreshOptions would still copy it.
    return s.opened.opens && !s.opened.address.empty() ? NDX_OK : NDX_ERR_NO_ANSWER;
}

int FakeRefreshOptions(int)
{
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(Call("NDXRefreshOptions"));
    std::lock_guard<std::mutex> guard(fake.Lock());
    fake.State().options = fake.State().opened;
    return NDX_OK;
}

int FakeGetOptionValueString(int, const char* option, int, char* value)
{
    FakeCall call = Call("NDXGetOptionValueString");
    call.command = option;
    FakeNdx& fake = FakeNdx::Get();
    fake.Record(call);
    std::lock_guard<std::mutex> guard(fake.Lock());
    const FakeDevice& device = fake.State().options;
    // The name option reads name; every other option reads location.
    Copy(std::strcmp(option, NDX_OPTION_NAME) == 0 ? device.name : device.location, value,
         NDX_OPTION_CHARS);
    return NDX_OK;
}
} // namespace

FakeNdx& FakeNdx::Get()
{
    // Function-local static: the single instance for the whole test program, built on first use.
    static FakeNdx fake;
    return fake;
}

void FakeNdx::Reset()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // m_callCount is not reset, so a WaitForCall that is under way still wakes only on new calls.
    m_session = Session();
    m_calls.clear();
    m_gate.clear();
    m_gateEntered = m_gateOpen = false;
}

void FakeNdx::SetFound(int protocol, int variant, std::vector<FakeDevice> devices)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_session.found[{protocol, variant}] = std::move(devices);
}

void FakeNdx::SetFindResult(int protocol, int variant, int result)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_session.findResults[{protocol, variant}] = result;
}

void FakeNdx::SetCommandResult(int result)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_session.commandResult = result;
}

void FakeNdx::SetInitResult(int result)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_session.initResult = result;
}

void FakeNdx::SetGate(const std::string& address)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_gate = address;
    m_gateEntered = m_gateOpen = false;
}

std::vector<FakeCall> FakeNdx::Calls()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_calls;
}

std::vector<FakeCall> FakeNdx::Calls(const std::string& function)
{
    std::vector<FakeCall> calls;
    for (FakeCall& call : Calls())
        if (call.function == function)
            calls.push_back(std::move(call));
    return calls;
}

bool FakeNdx::WaitGateEntered(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // With a predicate, wait_for returns the flag's value, which is false only when the timeout
    // ran out.
    return m_changed.wait_for(lock, timeout, [this] { return m_gateEntered; });
}

void FakeNdx::ReleaseGate()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_gateOpen = true;
    m_changed.notify_all();
}

NdxFunctions FakeNdx::Functions() const
{
    NdxFunctions fn;
    fn.pNDXInit = FakeInit;
    fn.pNDXUnInit = FakeUnInit;
    fn.pNDXCommandString = FakeCommandString;
    fn.pNDXFindDeviceSNMP = FakeFindDeviceSNMP;
    fn.pNDXFindDeviceSNMPEx = FakeFindDeviceSNMPEx;
    fn.pNDXFindResetPosition = FakeFindResetPosition;
    fn.pNDXGetDeviceNext = FakeGetDeviceNext;
    fn.pNDXRefreshOptions = FakeRefreshOptions;
    fn.pNDXGetOptionValueString = FakeGetOptionValueString;
    fn.pNDXInitDeviceEx = FakeInitDeviceEx;
    return fn;
}

FakeNdx::Session& FakeNdx::State()
{
    // No lock is taken here, so callers must hold Lock() for as long as they use the returned
    // state.
    return m_session;
}

void FakeNdx::WaitForCall(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const std::size_t seen = m_callCount;
    // A count is compared rather than m_calls.size(), because Reset empties m_calls.
    m_changed.wait_for(lock, timeout, [&] { return m_callCount != seen; });
}

void FakeNdx::Record(FakeCall call)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_calls.push_back(std::move(call));
    ++m_callCount;
    m_changed.notify_all();
}

void FakeNdx::PassGate(const std::string& address)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // Only InitDeviceEx for the gated address waits. An empty gate lets every call through.
    if (m_gate.empty() || address != m_gate)
        return;
    m_gateEntered = true;
    m_changed.notify_all();
    // Open long after any wait of the test that holds the gate has run out,
    // so that the run ends even when the test forgets to open it.
    m_changed.wait_for(lock, std::chrono::seconds(90), [this] { return m_gateOpen; });
}
