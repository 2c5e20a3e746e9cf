// The type-ahead's timer on a wxTimer. The list owns one beside its
// CTypeAhead and hands it a callback that calls CTypeAhead::OnTimer.
#pragma once

#include "views/core/TypeAhead.h"

#include <wx/timer.h>

#include <functional>
#include <utility>

class CTypeAheadTimer : public ITypeAheadTimer
{
public:
    explicit CTypeAheadTimer(std::function<void()> onExpiry) : m_timer(std::move(onExpiry)) {}

    bool Start(int nMilliseconds) override { return m_timer.StartOnce(nMilliseconds); }
    void Stop() override { m_timer.Stop(); }

private:
    class Timer : public wxTimer
    {
    public:
        explicit Timer(std::function<void()> onExpiry) : m_onExpiry(std::move(onExpiry)) {}
        void Notify() override { m_onExpiry(); }

    private:
        std::function<void()> m_onExpiry;
    };
    Timer m_timer;
};
