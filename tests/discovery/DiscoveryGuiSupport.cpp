/*
 * Test helpers for the IP address dialog: a settings profile in a temporary folder, a scope that
 * points the dialog's library loader at the FakeNdx functions, a check-box click, and a thread
 * that opens FakeNdx's gate once the run is cancelled. The scoped loader records the CFerrow it
 * binds and wraps its uninit function, so the pointer is cleared under g_ferrowLock before the
 * session closes. IsLastRunCancelled reads the pointer under the same lock. Outside any scope, a
 * loader installed at static initialisation refuses every load.
 */
#include "DiscoveryGuiSupport.h"

#include "GuiTestUtil.h"
#include "app/core/ProfileConfig.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include <filesystem>
#include <mutex>
#include <stdlib.h>
#include <thread>

namespace
{
// The binding object of the latest run; forgotten when it closes its
// session, before it is freed.
std::mutex g_ferrowLock;
// Read and written only while g_ferrowLock is held.
CFerrow* g_pLastFerrow = nullptr;
// The fake's own UnInit, saved on each bind so that UnInitAndForget can pass the call on after
// clearing the pointer.
PFN_NDXUnInit g_pFakeUnInit = nullptr;

// Clears the pointer before the session closes, so IsLastRunCancelled stops reading the object
// before it can be freed.
void UnInitAndForget(int nHandle)
{
    {
        std::lock_guard<std::mutex> guard(g_ferrowLock);
        g_pLastFerrow = nullptr;
    }
    g_pFakeUnInit(nHandle);
}

void SetLastFerrow(CFerrow* pFerrow)
{
    std::lock_guard<std::mutex> guard(g_ferrowLock);
    g_pLastFerrow = pFerrow;
}

// No test of this program ever reaches a real library: a test that forgets
// its scope gets a search that finds nothing and sends nothing.
const bool g_bNoRealLibrary = []
{
    CIPAddrDlg::SetLibraryLoader([](CFerrow&) { return false; });
    return true;
}();
} // namespace

ScopedProfile::ScopedProfile()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "vlrdisc-XXXXXX").string();
    // mkdtemp fills in the X's of the buffer in place; m_folder is set only when it succeeds.
    if (mkdtemp(pattern.data()))
        m_folder = pattern;
    // Set returns the config it replaces, which is deleted here.
    delete wxConfigBase::Set(new CProfileConfig(wxString::FromUTF8(m_folder + "/Velloran.conf")));
}

ScopedProfile::~ScopedProfile()
{
    // The profile config is removed and deleted before its folder is, so nothing is left pointing
    // into the folder.
    delete wxConfigBase::Set(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

FakeLibraryScope::FakeLibraryScope(bool bLoads)
{
    FakeNdx::Get().Reset();
    SetLastFerrow(nullptr);
    // Keeps the loader in use before this scope so the destructor can put it back.
    m_previous = CIPAddrDlg::SetLibraryLoader(
        [bLoads](CFerrow& ferrow)
        {
            // With bLoads false the loader reports failure and binds nothing, so no CFerrow is
            // recorded.
            if (!bLoads)
                return false;
            NdxFunctions fn = FakeNdx::Get().Functions();
            g_pFakeUnInit = fn.pNDXUnInit;
            // The search sees the wrapper in place of the fake's UnInit, so closing its session
            // clears g_pLastFerrow first.
            fn.pNDXUnInit = UnInitAndForget;
            SetLastFerrow(&ferrow);
            return ferrow.UseFunctions(fn);
        });
}

FakeLibraryScope::~FakeLibraryScope()
{
    CIPAddrDlg::SetLibraryLoader(m_previous);
    SetLastFerrow(nullptr);
}

bool FakeLibraryScope::IsLastRunCancelled()
{
    std::lock_guard<std::mutex> guard(g_ferrowLock);
    return g_pLastFerrow && g_pLastFerrow->IsCancelled();
}

void ClickCheck(CVlrDialog& dlg, int nCtrlId, bool bChecked)
{
    auto* pCheck = dlg.GetCtrlAs<wxCheckBox>(nCtrlId);
    ASSERT_NE(pCheck, nullptr) << nCtrlId;
    pCheck->SetValue(bChecked);
    wxCommandEvent event(wxEVT_CHECKBOX, pCheck->GetId());
    event.SetEventObject(pCheck);
    event.SetInt(bChecked);
    pCheck->GetEventHandler()->ProcessEvent(event);
    PumpEvents();
}

ReleaseOnCancel::ReleaseOnCancel()
{
    m_thread = std::make_unique<std::thread>(
        [this]
        {
            // Polling is bounded by kGuiWaitLimit. Each round sleeps until the next fake call or
            // for at most 5 ms.
            const auto deadline = std::chrono::steady_clock::now() + kGuiWaitLimit;
            while (std::chrono::steady_clock::now() < deadline)
            {
                if (FakeLibraryScope::IsLastRunCancelled())
                {
                    m_bSawCancel = true;
                    break;
                }
                FakeNdx::Get().WaitForCall(std::chrono::milliseconds(5));
            }
            // Opens the gate both when the cancel was seen and when the deadline ran out, so the
            // gated call never waits on this thread.
            FakeNdx::Get().ReleaseGate();
        });
}

ReleaseOnCancel::~ReleaseOnCancel()
{
    // Opening the gate here as well ends any gated call that is still waiting, so the join below
    // can complete.
    FakeNdx::Get().ReleaseGate();
    m_thread->join();
}
