// Import, CSV export, backup and restore: the library reads and writes the
// files; this side chooses what goes in and takes what comes out.
#include "data/AdrInputOutput.h"

#include "data/DlnkHandle.h"
#include "data/Utf16.h"

#include <exception>

namespace
{
// Passed unchanged to the library calls below. Restore reads with BACKUP_OPTIONS too, so changing
// it changes what backup writes and what restore expects alike.
constexpr uint32_t IMPORT_KINDS = 14;
constexpr uint32_t IMPORT_MAX_ROWS = 512;
constexpr uint32_t EXPORT_OPTIONS = 0;
constexpr uint32_t BACKUP_OPTIONS = 23;

// Paths go to the library whole: a cut path would name another file.
std::u16string PathText(const wxString& path)
{
    return ToUtf16(path);
}
} // namespace

AdrIoResult CAdrInputOutput::Import(CAdrData& data, WORD idMode, int pcFaxLimit, int faxLimit,
                                    int emailLimit, int& importedKind)
{
    // Import is ImportFile with an empty path; the library decides what an empty path means.
    return ImportFile(data, idMode, pcFaxLimit, faxLimit, emailLimit, importedKind, wxString());
}

AdrIoResult CAdrInputOutput::ImportFile(CAdrData& data, WORD idMode, int pcFaxLimit, int faxLimit,
                                        int emailLimit, int& importedKind, const wxString& path)
{
    try
    {
        // The three limits go onto the handle before Dlnk_Import fills it, so the import runs
        // under them.
        CDlnkHandle h(m_api);
        m_api.DLNKData_SetLimit_MyFax(h.Get(), pcFaxLimit);
        m_api.DLNKData_SetLimit_Fax(h.Get(), faxLimit);
        m_api.DLNKData_SetLimit_EMail(h.Get(), emailLimit);

        std::u16string file = PathText(path);
        DLNKRESULT r =
            m_api.Dlnk_Import(nullptr, file.c_str(), IMPORT_KINDS, h.Get(), IMPORT_MAX_ROWS);
        // Cancel is reported apart from failure; on either, `data` has not been touched yet.
        if (r != DLNK_OK)
            return r == DLNK_E_CANCEL ? ADRIO_CANCELLED : ADRIO_IMPORT_FAILED;

        // Fax records are read before e-mail ones. When both are present, importedKind ends as the
        // e-mail value; when neither is, it keeps the caller's value.
        if (m_api.DLNKData_GetCount_Fax(h.Get()) > 0)
        {
            // A failed fax read returns at once, so no e-mail records are read.
            if (AdrIoResult f = ReadAioFaxRecords(data, h.Get(), TRUE, idMode); f != ADRIO_OK)
                return f;
            importedKind = ADRIO_IMPORTED_FAX;
        }
        if (m_api.DLNKData_GetCount_EMail(h.Get()) > 0)
        {
            if (AdrIoResult e = ReadAioEmailRecords(data, h.Get(), TRUE, idMode); e != ADRIO_OK)
                return e;
            importedKind = ADRIO_IMPORTED_EMAIL;
        }
        return ADRIO_OK;
    }
    catch (const std::exception&)
    {
        return ADRIO_IMPORT_FAILED;
    }
}

AdrIoResult CAdrInputOutput::Export(const CAdrData& data, BOOL bDeviceBooks, IExportChoice& choice)
{
    try
    {
        CDlnkHandle h(m_api);
        ExportChoice chosen;
        // Refusing the choice is a cancel, and nothing has been written to the handle by then.
        if (!choice.ChooseExport(bDeviceBooks != 0, chosen))
            return ADRIO_CANCELLED;

        AdrIoResult w = ADRIO_OK;
        uint32_t kind = 0;
        // Each source pairs one writer with its matching library kind. An unknown source fails
        // before anything is written.
        switch (chosen.nSource)
        {
        case EXPORT_SOURCE_PCFAX:
            w = WritePcFaxRecords(h.Get(), data);
            kind = DLNK_KIND_MYFAX;
            break;
        case EXPORT_SOURCE_FAX:
            w = WriteAioFaxRecords(h.Get(), data);
            kind = DLNK_KIND_FAX;
            break;
        case EXPORT_SOURCE_EMAIL:
            w = WriteAioEmailRecords(h.Get(), data);
            kind = DLNK_KIND_EMAIL;
            break;
        default:
            return ADRIO_EXPORT_FAILED;
        }
        // A failing writer's own result is returned, not ADRIO_EXPORT_FAILED.
        if (w != ADRIO_OK)
            return w;

        // A book without entries still goes out, as a file with no rows.
        std::u16string file = PathText(chosen.strPath);
        DLNKRESULT r = m_api.Dlnk_Export(file.c_str(), kind, h.Get(), EXPORT_OPTIONS);
        return r == DLNK_OK ? ADRIO_OK : ADRIO_EXPORT_FAILED;
    }
    catch (const std::exception&)
    {
        return ADRIO_EXPORT_FAILED;
    }
}

AdrIoResult CAdrInputOutput::Backup(const CAdrData& data, IAdrFileChooser& chooser)
{
    try
    {
        wxString path;
        // The path is chosen before any record is written, so a cancel does no work.
        if (!chooser.ChooseBackupPath(path))
            return ADRIO_CANCELLED;

        CDlnkHandle h(m_api);
        // All four record sets go into the one handle in this order. The first failing writer ends
        // the backup with its own result, and no file is written.
        for (auto write :
             {&CAdrInputOutput::WriteAioFaxRecords, &CAdrInputOutput::WriteAioFaxGroupRecords,
              &CAdrInputOutput::WriteAioEmailRecords, &CAdrInputOutput::WriteAioServerRecords})
        {
            if (AdrIoResult w = (this->*write)(h.Get(), data); w != ADRIO_OK)
                return w;
        }
        std::u16string file = PathText(path);
        DLNKRESULT r = m_api.Dlnk_PabBackup(file.c_str(), h.Get(), BACKUP_OPTIONS);
        if (r == DLNK_OK)
            return ADRIO_OK;
        // A cancel raised inside the library is reported as a cancel, not as a write failure.
        return r == DLNK_E_CANCEL ? ADRIO_CANCELLED : ADRIO_WRITE_FAILED;
    }
    catch (const std::exception&)
    {
        return ADRIO_WRITE_FAILED;
    }
}

AdrIoResult CAdrInputOutput::Restore(CAdrData& data, IAdrFileChooser& chooser)
{
    try
    {
        wxString path;
        if (!chooser.ChooseRestorePath(path))
            return ADRIO_CANCELLED;

        CDlnkHandle h(m_api);
        std::u16string file = PathText(path);
        DLNKRESULT r = m_api.Dlnk_PabRestore(file.c_str(), h.Get(), BACKUP_OPTIONS);
        if (r != DLNK_OK)
            return r == DLNK_E_CANCEL ? ADRIO_CANCELLED : ADRIO_READ_FAILED;

        // Device kinds are cleared only after the library has read the file, so a cancelled or
        // failed restore leaves `data` as it was. The conversion's result is Restore's result.
        ClearDeviceKinds(data);
        return ConvertFromDlnkData(h.Get(), data);
    }
    catch (const std::exception&)
    {
        return ADRIO_READ_FAILED;
    }
}
