/*
 * Writes the fax, fax-group, e-mail and server records of a book into a record file and reads them
 * back. The magic and version below mark the file as a backup. Serializing checks every kind
 * before anything is written. Parsing reads each section into a scratch book and copies into the
 * caller's book only once all sections have been read.
 */
#include "DlnkBackup.h"

#include "DlnkRecordFile.h"

#include <string_view>

namespace dlnk
{
namespace
{
constexpr std::string_view kBackupMagic{"VLRPAB\0\x1A", 8};
constexpr uint16_t kBackupVersion = 1;
} // namespace

bool SerializeBackup(const Book& book, std::vector<uint8_t>& out)
{
    if (!IsValidKind(book.fax) || !IsValidKind(book.faxGroups) || !IsValidKind(book.email) ||
        !IsValidKind(book.servers))
        return false;
    CRecordFileWriter w;
    w.AddRecords(TAG_FAX, book.fax);
    w.AddRecords(TAG_FAXGROUP, book.faxGroups);
    w.AddRecords(TAG_EMAIL, book.email);
    w.AddRecords(TAG_SERVER, book.servers);
    out = w.Finish(kBackupMagic, kBackupVersion);
    return true;
}

DLNKRESULT ParseBackup(const uint8_t* data, std::size_t size, Book& out)
{
    std::vector<Section> sections;
    if (!ParseRecordFile(data, size, kBackupMagic, kBackupVersion, sections))
        return DLNK_E_BAD_DATA;
    Book book;
    for (const Section& s : sections)
    {
        bool ok = false;
        switch (s.tag)
        {
        case TAG_FAX:
            ok = ReadRecords(s, book.fax);
            break;
        case TAG_FAXGROUP:
            ok = ReadRecords(s, book.faxGroups);
            break;
        case TAG_EMAIL:
            ok = ReadRecords(s, book.email);
            break;
        case TAG_SERVER:
            ok = ReadRecords(s, book.servers);
            break;
        // An unknown tag leaves ok false, so a section this code does not know fails the whole
        // file.
        default:
            break;
        }
        if (!ok)
            return DLNK_E_BAD_DATA;
    }
    // Only these four kinds are replaced; the other members of out keep their values.
    out.fax = std::move(book.fax);
    out.faxGroups = std::move(book.faxGroups);
    out.email = std::move(book.email);
    out.servers = std::move(book.servers);
    return DLNK_OK;
}

} // namespace dlnk
