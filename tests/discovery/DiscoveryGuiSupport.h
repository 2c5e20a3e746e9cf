// Shared pieces of the discovery dialog tests: a settings profile of their
// own, the scripted library in the dialog's hands, and waiting for the
// searching thread without a sleep.
#pragma once

#include "FakeNdx.h"
#include "discovery/IPAddrDlg.h"

#include <atomic>
#include <memory>
#include <string>

class CProfileConfig;

// The program's settings in a temporary folder while it lives.
class ScopedProfile
{
public:
    ScopedProfile();
    ~ScopedProfile();
    ScopedProfile(const ScopedProfile&) = delete;
    ScopedProfile& operator=(const ScopedProfile&) = delete;

    const std::string& Folder() const { return m_folder; }

private:
    std::string m_folder;
};

// Makes the IP address dialog's searches run on the scripted library (reset
// here) while it lives; the CFerrow of the latest run is kept for the test.
class FakeLibraryScope
{
public:
    explicit FakeLibraryScope(bool bLoads = true);
    ~FakeLibraryScope();
    FakeLibraryScope(const FakeLibraryScope&) = delete;
    FakeLibraryScope& operator=(const FakeLibraryScope&) = delete;

    // Whether the stop of the run that bound last has been asked for (and
    // the run is still there).
    static bool IsLastRunCancelled();

private:
    NdxLoader m_previous;
};

// Sets check box `nCtrlId` as a click would and lets its handler run.
void ClickCheck(CVlrDialog& dlg, int nCtrlId, bool bChecked);

// Releases the gated library call from another thread as soon as the run's
// stop has been asked for, so that the dialog's wait can end.
class ReleaseOnCancel
{
public:
    ReleaseOnCancel();
    ~ReleaseOnCancel();
    ReleaseOnCancel(const ReleaseOnCancel&) = delete;
    ReleaseOnCancel& operator=(const ReleaseOnCancel&) = delete;

    bool SawCancel() const { return m_bSawCancel; }

private:
    std::unique_ptr<class std::thread> m_thread;
    std::atomic<bool> m_bSawCancel{false};
};
