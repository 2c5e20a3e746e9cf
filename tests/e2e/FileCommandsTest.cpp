// Whole books moved by the file commands and the re-read: a change made on
// the device from outside, backup and restore, export and import, each
// through its dialogs and checked on the device after a save.
#include "ProgramRun.h"

#include "GuiTestUtil.h"
#include "res/StringIds.h"
#include "res/gui/VlrFileDialog.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>

#include <filesystem>
#include <fstream>

namespace
{
constexpr WORD FAX = 0x0001, EMAIL = 0x0002;

} // namespace

using FileCommandsRun = ProgramRun;

// Another user empties the device; Check for Updated Information asks before
// it gives up the unsaved edit, and then shows the device's book.
TEST_F(FileCommandsRun, CheckForUpdatedInformationTakesTheDeviceBook)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    DeleteRow(NODE_EMAIL, EMAIL, 7);
    Device({"create", "--empty", "--force"});

    m_boxes->Answer(wxID_NO);
    MenuPath('f', "c");
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_RETRIEVE_AGAIN});
    EXPECT_GE(RowOf(EMAIL, 1), 0) << "No changes nothing";
    EXPECT_TRUE(Doc().IsDeviceDataModified());

    m_boxes->Clear();
    ReRead();
    ASSERT_TRUE(Until([&] { return RowOf(EMAIL, 1) < 0; }));
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_RETRIEVE_AGAIN});
    ClickNode(NODE_ROOT);
    EXPECT_EQ(RowOf(FAX, 1), -1);
    EXPECT_FALSE(Doc().IsDeviceDataModified());
    // Undo cannot bring back what the device no longer holds.
    Key('z', wxMOD_CONTROL);
    PumpEvents();
    EXPECT_EQ(RowOf(FAX, 1), -1);
    EXPECT_EQ(RowOf(EMAIL, 1), -1);
}

// A backup taken through the file dialog; entries deleted and saved; the
// restore brings them back into the editor, marked, and the save onto the
// device.
TEST_F(FileCommandsRun, BackupRestoreAndSaveBringTheBookBack)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const std::string backup = m_dir / "home/book.vrb";
    // GTK's file chooser never takes the keyboard focus on a display without
    // a window manager: it is answered in its place, with the path a user
    // would type (the platform file dialog only).
    std::vector<long> styles;
    VlrSetFileDialogHandler(
        [&](const VlrFileRequest& request, wxString& path)
        {
            styles.push_back(request.nStyle);
            path = wxString::FromUTF8(backup);
            return int(wxID_OK);
        });

    MenuPath('f', "b");
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_BACKUP_DONE});
    ASSERT_TRUE(std::filesystem::exists(backup));

    DeleteRow(NODE_EMAIL, EMAIL, 7);
    DeleteRow(NODE_FAX, FAX, 5);
    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    ASSERT_FALSE(DeviceHasId(5));

    m_boxes->Clear();
    MenuPath('f', "t");
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_RESTORE_DONE});
    ClickNode(NODE_ROOT);
    EXPECT_TRUE(IsHighlighted(FAX, 5));
    EXPECT_TRUE(IsHighlighted(EMAIL, 7));
    EXPECT_FALSE(IsHighlighted(FAX, 1));
    EXPECT_TRUE(Doc().IsDeviceDataModified());
    EXPECT_FALSE(DeviceHasId(5)) << "nothing reaches the device before the save";

    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    EXPECT_TRUE(DeviceHasId(5));
    EXPECT_TRUE(DeviceHasId(7));
    EXPECT_EQ(styles, (std::vector<long>{wxFD_SAVE, wxFD_OPEN | wxFD_FILE_MUST_EXIST}));
    VlrSetFileDialogHandler(nullptr);
}

// The fax speed dials exported to CSV come back by import into a book the
// device has emptied, and reach the device with the next save.
TEST_F(FileCommandsRun, ExportedFaxNumbersImportIntoAnEmptiedBook)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const std::string csv = m_dir / "home/fax.csv";

    m_script.WaitForDialog("export choice", [](wxDialog& d) { return d.FindWindow(1103); });
    m_script.Click(1100); // the device's fax speed dials
    m_script.TypeInto(1103, csv);
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    MenuPath('f', "e");
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_EXPORT_DONE});
    ASSERT_TRUE(std::filesystem::exists(csv));

    Device({"create", "--empty", "--force"});
    ReRead();
    ASSERT_TRUE(Until([&] { return RowOf(FAX, 1) < 0; }));

    m_boxes->Clear();
    m_script.WaitForDialog("import file", [](wxDialog& d) { return d.FindWindow("file"); });
    m_script.TypeInto(wxID_ANY, csv);
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    MenuPath('f', "i");
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_IMPORT_DONE});
    ClickNode(NODE_FAX);
    EXPECT_EQ(Column(COLKEY_NAME).size(), 6u);
    EXPECT_TRUE(Doc().IsDeviceDataModified());

    Save();
    ASSERT_TRUE(Until([&] { return !Doc().IsDeviceDataModified(); }));
    const std::string device = DeviceShow();
    for (const char* name : {"Head Office", "Legal Counsel", "9#0207-555-0166"})
        EXPECT_NE(device.find(name), std::string::npos) << name << "\n" << device;
}

// With 93 free speed-dial numbers, a file of 120 brings 93 in and says that
// the other rows did not fit.
TEST_F(FileCommandsRun, AnImportThatOnlyPartlyFitsSaysSo)
{
    if (RanInOwnProcess())
        return;
    ASSERT_TRUE(Start());
    const std::string path = m_dir / "home/many.csv";
    {
        std::ofstream csv(path, std::ios::binary);
        csv << "Name,Fax Number\r\n";
        for (int i = 1; i <= 120; ++i)
            csv << "Imported " << i << "," << 5550000 + i << "\r\n";
    }

    m_script.WaitForDialog("import file", [](wxDialog& d) { return d.FindWindow("file"); });
    m_script.TypeInto(wxID_ANY, path);
    m_script.Click(wxID_OK);
    m_script.WaitClosed();
    MenuPath('f', "i");
    ASSERT_TRUE(Until([&] { return m_script.Done() && !m_boxes->Shown().empty(); }))
        << m_script.Failure();
    EXPECT_EQ(m_boxes->Ids(), std::vector<unsigned>{IDS_IMPORT_PARTIAL});
    EXPECT_TRUE(
        m_boxes->Shown()[0].text.StartsWith("The address book had room for only 93 entries"))
        << m_boxes->Shown()[0].text;
    ClickNode(NODE_FAX);
    // 99 speed dials and the two groups.
    EXPECT_EQ(Column(COLKEY_NAME).size(), 101u);
    EXPECT_EQ(NameOf(FAX, 99), "Imported 93");
}
