// The whole program under test: started as scripts/run starts it (its own
// home, settings, runtime and data folders, a simulated device made by
// `vlrdevice create`), the application object's start-up road in this
// process, and driven by real key and mouse events. Each test runs in a
// process of its own (see E2eMain.cpp), since a program starts once.
#pragma once

#include "data/AdrNodeType.h"
#include "data/AdrTypes.h"
#include "app/core/ColumnTable.h"
#include "views/MainFrame.h"
#include "app/shell/VelloranDoc.h"
#include "views/VlrListView.h"
#include "views/VlrTreeView.h"
#include "ModalScript.h"
#include "MsgRecorder.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <wx/string.h>

class wxConfigBase;
class wxDialog;

#include <memory>
#include <optional>
#include <string>
#include <vector>

// True in the process that runs a single test; the first process only
// starts one such process per test and reports its result.
bool VlrE2eInChild();
// In the first process: runs the current test in a process of its own and
// answers true (the test body then returns at once). In that process: false.
bool RanInOwnProcess();

// Runs `body` over the program's settings file as the environment's HOME
// and XDG_CONFIG_HOME name it, before (or without) a start in this process.
void WithProgramSettings(const std::function<void(wxConfigBase&)>& body);

// The device-link library's password dialog.
bool HasPasswordField(wxDialog& dlg);

class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // ---- the simulated device, from outside, as a user changes it ----
    // Runs vlrdevice with the arguments (and `input` on its standard input);
    // its standard output. A failed run fails the test.
    std::string Device(const std::vector<std::string>& args, const std::string& input = "");
    std::string DeviceShow() { return Device({"show"}); }
    // The device lists a fax speed dial or e-mail address of that ID.
    bool DeviceHasId(WORD id);

    // ---- start and end ----
    // The application's start-up road; the texts of the message boxes shown
    // before the main window exists, answered OK, in `m_startupBoxes`. The
    // window is then given room on the screen, unless `bAsPlaced` leaves it
    // where and as large as the program placed it.
    bool Start(bool bAsPlaced = false);
    bool Running() const;
    // Closes the main window with the close box's request; true when it went.
    bool CloseWindow();
    // Ends the program as the end of its main loop does, once the window
    // has closed, with the message boxes still recorded.
    void Exit();
    // Another process asks the running program to close, as an installer
    // would; its answer: 1 closing, 0 refused, -1 none.
    int CloseRequestFromAnotherProcess();

    // ---- what the user sees ----
    CMainFrame& Frame() const { return *m_pFrame; }
    CVlrListView& List() const;
    CVlrTreeView& Tree() const;
    CVelloranDoc& Doc() const;
    // The list's texts in the column, row by row.
    std::vector<wxString> Column(WORD columnKey) const;
    // The row showing the entry of `kindHigh` (key's high word) and `id`; -1 when none.
    int RowOf(WORD kindHigh, WORD id) const;
    // The name column's text of that row ("" when none).
    wxString NameOf(WORD kindHigh, WORD id) const;
    bool IsHighlighted(WORD kindHigh, WORD id) const;
    wxString StatusText() const;

    // ---- real input ----
    void Key(int key, int modifiers = 0);
    void Type(const wxString& text);
    // Opens the menu bar's menu by its mnemonic and picks the items by theirs.
    void MenuPath(char menu, const std::string& items);
    void ClickRow(int row);
    void ClickNode(WORD nodeType);
    // File > Save by its key.
    void Save() { Key('s', wxMOD_CONTROL); }
    // File > Check for Updated Information, answering Yes to giving up changes.
    void ReRead();
    // Deletes the entry with the Delete key in the node's list, answering
    // the question; forgets the boxes shown.
    void DeleteRow(WORD nodeType, WORD kindHigh, WORD id);
    // Pumps events until `cond` holds (PumpUntil), or the modal script has
    // given up; answers `cond`.
    bool Until(const std::function<bool()>& cond);
    // Focuses the main window as a window manager would, then the list.
    void FocusList();

    TestFolder m_dir;
    std::string m_store;
    std::vector<wxString> m_startupBoxes;
    std::optional<MsgRecorder> m_boxes; // every message box after start-up
    CModalScript m_script;              // modal dialogs, driven from their own loops

private:
    CMainFrame* m_pFrame = nullptr;
    bool m_bWxStarted = false;
    bool m_bExited = false;
    std::vector<std::unique_ptr<ScopedEnv>> m_env;
};
