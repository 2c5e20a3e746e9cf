// A scripted discovery library inside the test program: the test says what
// each search finds and which devices answer, and reads back every call.
// One InitDeviceEx address may be gated: the call then waits until the test
// releases it (at most ten seconds).
#pragma once

#include "discovery/core/Ferrow.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct FakeDevice
{
    std::string address;
    std::string name;
    std::string location;
    std::string text;
    bool opens = true;
};

struct FakeCall
{
    std::string function;
    bool nullAddress = false;
    std::string address; // or the command's argument
    std::string command;
    int protocol = 0;
    int variant = 0;
    unsigned timeoutMs = 0;
    int seconds = 0;
    std::vector<unsigned char> params; // the parameter block as passed
};

class FakeNdx
{
public:
    static FakeNdx& Get();

    // Forgets the script and the calls.
    void Reset();

    // What a search of (protocol, variant) finds, or the non-zero result it
    // gives instead.
    void SetFound(int protocol, int variant, std::vector<FakeDevice> devices);
    void SetFindResult(int protocol, int variant, int result);
    void SetCommandResult(int result);
    void SetInitResult(int result);
    void SetGate(const std::string& address);

    std::vector<FakeCall> Calls();
    std::vector<FakeCall> Calls(const std::string& function);

    // Waits until the gated call has been reached; false after `timeout`.
    bool WaitGateEntered(std::chrono::milliseconds timeout);
    void ReleaseGate();
    // Waits at most `timeout` for the next call of any fake function.
    void WaitForCall(std::chrono::milliseconds timeout);

    NdxFunctions Functions() const;

    // Called by the fake functions.
    struct Session;
    Session& State();
    std::mutex& Lock() { return m_lock; }
    void Record(FakeCall call);
    void PassGate(const std::string& address);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<FakeCall> m_calls;
    std::size_t m_callCount = 0;
    bool m_gateEntered = false;
    bool m_gateOpen = false;
    std::string m_gate;

public:
    struct Session
    {
        std::map<std::pair<int, int>, std::vector<FakeDevice>> found;
        std::map<std::pair<int, int>, int> findResults;
        int commandResult = 0;
        int initResult = 0;
        std::vector<FakeDevice> current;
        std::size_t next = 0;
        FakeDevice opened;
        FakeDevice options;
        int handles = 0;
    };

private:
    Session m_session;
};
