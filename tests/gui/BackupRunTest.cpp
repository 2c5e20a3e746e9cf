// Backup and restore as the program runs them: the file dialogs choose the
// file, the device-link library writes and reads it.
#include "MsgRecorder.h"
#include "data/AdrData.h"
#include "data/AdrInputOutput.h"
#include "dialogs/FileChooserByDialog.h"
#include "res/StringIds.h"
#include "res/gui/VlrFileDialog.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Each test gets its own temporary folder, and the file dialog is replaced by a handler that
// answers from m_answers in order and records every request's style; once m_answers is empty, each
// dialog counts as cancelled.
class BackupRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs out of each other's folders, and removing first
        // clears whatever an earlier run left there.
        m_dir = fs::temp_directory_path() / ("vlr-backuprun-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The style is recorded before the answer is chosen, so cancelled dialogs are counted in
        // m_styles too.
        m_previous = VlrSetFileDialogHandler([this](const VlrFileRequest& request, wxString& path) {
            m_styles.push_back(request.nStyle);
            if (m_answers.empty())
                return static_cast<int>(wxID_CANCEL);
            path = m_answers.front();
            m_answers.pop_front();
            return static_cast<int>(wxID_OK);
        });
    }
    void TearDown() override
    {
        // Puts the earlier handler back, so no later test reaches this lambda, which holds this
        // fixture's pointer.
        VlrSetFileDialogHandler(std::move(m_previous));
        fs::remove_all(m_dir);
    }
    // Gives the path in the form the dialog handler hands back.
    wxString PathOf(const std::string& name) const { return wxString((m_dir / name).string()); }

    fs::path m_dir;
    std::deque<wxString> m_answers;
    std::vector<long> m_styles;
    VlrFileDialogHandler m_previous;
};

// One fax entry and one server entry carrying a password, so the backup holds a secret whose file
// mode matters.
void FillSampleBook(CAdrData& data)
{
    CAdrMemberAioFax fax;
    fax.SetId(3);
    fax.SetName("Front Desk");
    fax.m_strFaxNumber = "0312-555-0100";
    data.SetAioFaxMember(&fax);
    CAdrMemberAioServer server;
    server.SetId(1);
    server.SetName("Scans");
    server.m_strServerName = "fileserver";
    server.m_strPassword = "s3cret";
    data.SetAioServer(&server, nullptr);
}
} // namespace

TEST_F(BackupRun, BackupThenRestoreBringsTheDeviceKindsBack)
{
    CAdrInputOutput io;
    CFileChooserByDialog chooser;
    CAdrData book;
    FillSampleBook(book);

    // No extension is typed, so the backup is expected to add ".vrb".
    m_answers.push_back(PathOf("book")); // typed without extension
    ASSERT_EQ(io.Backup(book, chooser), ADRIO_OK);
    ASSERT_TRUE(fs::exists(m_dir / "book.vrb"));
    struct stat st{};
    ASSERT_EQ(stat((m_dir / "book.vrb").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // it holds login passwords

    CAdrData restored;
    m_answers.push_back(PathOf("book.vrb"));
    ASSERT_EQ(io.Restore(restored, chooser), ADRIO_OK);
    CAdrMemberAioServer server;
    ASSERT_EQ(restored.GetAioServer(1, &server, nullptr), 0);
    EXPECT_EQ(server.m_strPassword, "s3cret");
    EXPECT_TRUE(CAdrData::IsEqualAioFax(&restored, &book));

    // So far one save dialog and one open dialog; the save dialog leaves the question about
    // replacing a file to the program.
    ASSERT_EQ(m_styles.size(), 2u);
    EXPECT_EQ(m_styles[0], wxFD_SAVE); // the program asks about replacing, not the dialog
    EXPECT_EQ(m_styles[1], wxFD_OPEN | wxFD_FILE_MUST_EXIST);

    // Cancelled dialogs: status 10, nothing shown.
    MsgRecorder boxes;
    // m_answers is empty here, so both dialogs are cancelled.
    EXPECT_EQ(io.Backup(book, chooser), ADRIO_CANCELLED);
    EXPECT_EQ(io.Restore(restored, chooser), ADRIO_CANCELLED);
    EXPECT_TRUE(boxes.Shown().empty());
}

// The save dialog asked about "book"; the file replaced would be "book.vrb".
TEST_F(BackupRun, AddedExtensionAsksBeforeReplacingAnotherFile)
{
    CAdrInputOutput io;
    CFileChooserByDialog chooser;
    CAdrData book;
    FillSampleBook(book);
    // A file with known text, which must survive a No.
    std::ofstream(m_dir / "book.vrb") << "keep me";

    // Every message box is answered No until Answer changes that.
    MsgRecorder boxes(wxID_NO);
    m_answers.push_back(PathOf("book"));
    EXPECT_EQ(io.Backup(book, chooser), ADRIO_CANCELLED);
    // Exactly one box was shown, the replace question, and the existing file still holds its text.
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_REPLACE_FILE});
    std::ifstream in(m_dir / "book.vrb");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");

    // With Yes as the answer, the same typed name now replaces book.vrb.
    boxes.Answer(wxID_YES);
    m_answers.push_back(PathOf("book"));
    EXPECT_EQ(io.Backup(book, chooser), ADRIO_OK);
}

// One question, and only about the file that will be written: a file of the
// name as typed is never the one replaced when the extension is added.
TEST_F(BackupRun, ReplacingIsAskedOnceAboutTheFileWritten)
{
    CAdrInputOutput io;
    CFileChooserByDialog chooser;
    CAdrData book;
    FillSampleBook(book);
    // "plain" exists, but the backup writes plain.vrb, so no question is due; old.vrb exists and
    // must be asked about once.
    std::ofstream(m_dir / "plain") << "untouched";
    std::ofstream(m_dir / "old.vrb") << "replaced";

    MsgRecorder boxes(wxID_YES);
    m_answers.push_back(PathOf("plain"));
    EXPECT_EQ(io.Backup(book, chooser), ADRIO_OK);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(fs::exists(m_dir / "plain.vrb"));

    m_answers.push_back(PathOf("old.vrb"));
    EXPECT_EQ(io.Backup(book, chooser), ADRIO_OK);
    ASSERT_EQ(boxes.Ids(), std::vector<unsigned>{IDS_REPLACE_FILE});
    EXPECT_TRUE(boxes.Shown()[0].text.Contains(PathOf("old.vrb")));
    // "replaced" is 8 bytes long, so any other size shows the file was written anew.
    EXPECT_NE(fs::file_size(m_dir / "old.vrb"), 8u);
    // No dialog was asked to prompt about replacing on its own.
    for (long style : m_styles)
        EXPECT_FALSE(style & wxFD_OVERWRITE_PROMPT);
}
