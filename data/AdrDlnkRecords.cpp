// The records that carry entries across the device-link library, and the
// writers and readers that move one whole kind between a book and a
// container.
//
// Record fields may sit at odd addresses (packed records), so texts and
// member arrays are copied with memcpy and never read through a typed
// pointer into the record.
#include "data/AdrInputOutput.h"

#include "data/Utf16.h"

#include <algorithm>
#include <cstring>
#include <string.h>
#include <vector>

namespace
{
// Stores the text cut to width - 1 units (a surrogate pair is never split),
// NUL and zeros after it.
void PutText(void* field, std::size_t width, const wxString& text)
{
    // The text is cut to one unit less than the field so a terminator always fits, and the whole
    // field is zeroed before the copy; e.g. width 4 and "abcdef" store "abc" followed by a NUL.
    std::u16string units = ToUtf16(TruncateUtf16(text, width - 1));
    std::memset(field, 0, width * sizeof(DLNKWCHAR));
    std::memcpy(field, units.data(), units.size() * sizeof(DLNKWCHAR));
}

// The text up to its NUL, never past the field.
wxString GetText(const void* field, std::size_t width)
{
    // The field is copied into an aligned buffer first because the record field may sit at an odd
    // address.
    std::vector<char16_t> units(width);
    std::memcpy(units.data(), field, width * sizeof(DLNKWCHAR));
    return FromUtf16(units.data(), width);
}

// sizeof(field) only measures a field that is an array, so these macros work on record arrays and
// never on pointers; the result is a count of UTF-16 units.
#define PUT_TEXT(field, text) PutText((field), sizeof(field) / sizeof(DLNKWCHAR), (text))
#define GET_TEXT(field) GetText((field), sizeof(field) / sizeof(DLNKWCHAR))

// Server records hold login passwords; record buffers are wiped before they
// are given back.
template <class R> void Wipe(R* records, std::size_t count)
{
    if (count != 0)
        explicit_bzero(records, count * sizeof(R));
}

template <class R> class RecordBuffer
{
public:
    explicit RecordBuffer(std::size_t count) : m_records(count) {}
    // Wiping in the destructor covers every return path, including the early failure returns of
    // the writers and readers.
    ~RecordBuffer() { Wipe(m_records.data(), m_records.size()); }
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;
    R* Data() { return m_records.data(); }
    std::size_t Size() const { return m_records.size(); }
    R& operator[](std::size_t i) { return m_records[i]; }

private:
    std::vector<R> m_records;
};

// Member IDs of a group (ascending) into a record's member slots; as many as
// there are slots. Returns the number written.
template <std::size_t N> WORD PutMembers(void* slots, const CAdrMemberSet& members)
{
    // Unused slots stay zero. With 12 members and 10 slots, the first 10 in the set's order are
    // written and 10 is returned.
    WORD ids[N] = {};
    WORD n = 0;
    for (WORD id : members)
    {
        if (n == N)
            break;
        ids[n++] = id;
    }
    std::memcpy(slots, ids, sizeof ids);
    return n;
}

// Entries of one kind under IDs of its range, ascending.
template <class T> std::vector<const T*> EntriesOf(const CAdrMap<T>& map)
{
    std::vector<const T*> out;
    // Uses the same range as the book's own walks: ID 0 and IDs above MAX_ID are left out, as are
    // null values.
    for (auto it = map.lower_bound(1); it != map.end() && it->first <= T::MAX_ID; ++it)
        if (it->second)
            out.push_back(it->second.get());
    return out;
}

template <class R, class T, class Convert>
AdrIoResult WriteKind(HDLNKDATA h, const CAdrMap<T>& map, Convert convert,
                      DLNKRESULT (*add)(HDLNKDATA, int, const R*))
{
    std::vector<const T*> entries = EntriesOf(map);
    // An empty kind makes no call to the library at all.
    if (entries.empty())
        return ADRIO_OK;
    RecordBuffer<R> records(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        if (!convert(&records[i], entries[i]))
            return ADRIO_CONVERT_FAILED;
    }
    // All records of the kind are handed over in a single call.
    if (add(h, static_cast<int>(records.Size()), records.Data()) != DLNK_OK)
        return ADRIO_CONVERT_FAILED;
    return ADRIO_OK;
}

// The library hands out records by index; the count is asked again before
// every index. `prepare` may change the record (a new ID) or end the read;
// `store` converts and stores it.
template <class R, class Prepare, class Store>
AdrIoResult ReadKind(HDLNKDATA h, int (*count)(HDLNKDATA), DLNKRESULT (*getAt)(HDLNKDATA, int, R*),
                     bool bSkipUnreadable, Prepare prepare, Store store)
{
    for (int i = 0; i < count(h); ++i)
    {
        // A fresh one-record buffer per index, wiped at the end of each pass.
        RecordBuffer<R> record(1);
        if (getAt(h, i, record.Data()) != DLNK_OK)
        {
            // The readers pass their bNewIds value here, so unreadable records are skipped only
            // when records get new IDs; otherwise one unreadable record ends the read.
            if (bSkipUnreadable)
                continue;
            return ADRIO_CONVERT_FAILED;
        }
        // prepare runs before store so a new ID is in the record before it is converted.
        if (AdrIoResult r = prepare(record[0]); r != ADRIO_OK)
            return r;
        if (AdrIoResult r = store(record[0]); r != ADRIO_OK)
            return r;
    }
    return ADRIO_OK;
}

template <class T, class R, class Set>
AdrIoResult ConvertAndStore(const R& record, int (*from)(const R*, T*), Set set)
{
    T entry;
    if (!from(&record, &entry))
        return ADRIO_CONVERT_FAILED;
    try
    {
        set(&entry);
    }
    catch (int&)
    {
        return ADRIO_CONVERT_FAILED;
    }
    return ADRIO_OK;
}

// With new IDs each record takes the next free ID of its kind in `data`.
template <class R> auto NewIdFor(const CAdrData& data, bool bNewIds, WORD idMode, WORD kind)
{
    // The free ID is asked again for every record, after the previous one was stored, so records
    // get successive IDs; e.g. lowest-free with IDs 1 and 3 held gives 2, then 4.
    return [&data, bNewIds, idMode, kind](R& record)
    {
        if (!bNewIds)
            return ADRIO_OK;
        int id = CAdrData::GetFreeId(idMode, &data, kind);
        // Also catches -1, the answer when the kind has no room left.
        if (id < 1)
            return ADRIO_NO_FREE_ID;
        record.wId = static_cast<WORD>(id);
        return ADRIO_OK;
    };
}
} // namespace

// ---- entry to record ----

int CAdrInputOutput::ToDlnkFax(DLNK_FAX* pRecord, const CAdrMemberAioFax* pEntry)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrMemberAioFax e;
        // The entry is copied into a local first; a refused copy throws before the record is
        // cleared, so the record is left untouched on failure.
        e.Copy(pEntry);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = e.m_wId;
        PUT_TEXT(pRecord->szName, e.m_strName);
        PUT_TEXT(pRecord->szFaxNumber, e.m_strFaxNumber);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkFax(DLNK_EMAIL* pRecord, const CAdrMemberAioEmail* pEntry)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrMemberAioEmail e;
        e.Copy(pEntry);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = e.m_wId;
        PUT_TEXT(pRecord->szName, e.m_strName);
        PUT_TEXT(pRecord->szAddress, e.m_strEmailAddress);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkFaxGroup(const CAdrGroupAioFax* pGroup, DLNK_FAXGROUP* pRecord)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrGroupAioFax g;
        g.Copy(pGroup);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = g.m_wId;
        PUT_TEXT(pRecord->szName, g.m_strName);
        // The count written is that of the slots filled, never the group's full member count.
        pRecord->wMemberCount =
            PutMembers<DLNK_FAXGROUP_MEMBERS>(pRecord->awMembers, g.m_mapMembers);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkEmailGroup(const CAdrGroupAioEmail* pGroup, DLNK_EMAILGROUP* pRecord)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrGroupAioEmail g;
        g.Copy(pGroup);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = g.m_wId;
        // A copied group may hold more members than the device's group takes
        // (the copy does not test the capacity); the record takes the first
        // ten and never more.
        pRecord->wMemberCount =
            PutMembers<DLNK_EMAILGROUP_MEMBERS>(pRecord->awMembers, g.m_mapMembers);
        PUT_TEXT(pRecord->szName, g.m_strName);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkServerAddress(DLNK_SERVERADDRESS* pRecord,
                                         const CAdrMemberAioServer* pEntry)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrMemberAioServer e;
        e.Copy(pEntry);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = e.m_wId;
        // The type is cut to its low byte to fit the record's field.
        pRecord->byType = static_cast<BYTE>(e.m_wType);
        PUT_TEXT(pRecord->szName, e.m_strName);
        PUT_TEXT(pRecord->szServer, e.m_strServerName);
        pRecord->wPort = e.m_wPort;
        PUT_TEXT(pRecord->szLoginName, e.m_strLoginName);
        // The password enters the record as plain text; the buffers holding such records are wiped
        // when released.
        PUT_TEXT(pRecord->szLoginPassword, e.m_strPassword);
        PUT_TEXT(pRecord->szPath, e.m_strPath);
        PUT_TEXT(pRecord->szShareName, e.m_strShareName);
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkMyFax(DLNK_MYFAX* pRecord, const CAdrMemberPcFax* pEntry)
{
    if (!pRecord)
        return 0;
    try
    {
        CAdrMemberPcFax e;
        e.Copy(pEntry);
        std::memset(pRecord, 0, sizeof *pRecord);
        pRecord->wId = e.m_wId;
        PUT_TEXT(pRecord->szName, e.m_strName);
        PUT_TEXT(pRecord->szFaxNumber, e.m_strFaxNumber);
        PUT_TEXT(pRecord->szExtra1, e.m_strExtraText1);
        PUT_TEXT(pRecord->szExtra2, e.m_strExtraText2);
        // The communication mode keeps only its low byte.
        pRecord->byMode = static_cast<BYTE>(e.m_wCommMode & 0xFF);
        pRecord->tUpdated = e.m_tUpdatedOn;
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::ToDlnkSubComm(const CAdrSubComm* pSubComm, DLNKWCHAR* pSubject,
                                   DLNKWCHAR* pBody)
{
    if (!pSubComm || !pSubject || !pBody)
        return 0;
    // The two buffers must hold DLNK_SUBJECT_LEN and DLNK_BODY_LEN units; each is zeroed and
    // filled with the cut text.
    PutText(pSubject, DLNK_SUBJECT_LEN, pSubComm->GetSubject());
    PutText(pBody, DLNK_BODY_LEN, pSubComm->GetBody());
    return 1;
}

// ---- record to entry ----

int CAdrInputOutput::FromDlnkFax(const DLNK_FAX* pRecord, CAdrMemberAioFax* pEntry)
{
    if (!pRecord || !pEntry)
        return 0;
    try
    {
        CAdrMemberAioFax e;
        // Each field is set on a local entry and copied to `pEntry` only at the end, so a refused
        // ID or name leaves `pEntry` as it was.
        e.SetId(pRecord->wId);
        e.SetName(GET_TEXT(pRecord->szName));
        e.m_strFaxNumber = GET_TEXT(pRecord->szFaxNumber);
        *pEntry = e;
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::FromDlnkFax(const DLNK_EMAIL* pRecord, CAdrMemberAioEmail* pEntry)
{
    if (!pRecord || !pEntry)
        return 0;
    try
    {
        CAdrMemberAioEmail e;
        e.SetId(pRecord->wId);
        e.SetName(GET_TEXT(pRecord->szName));
        e.m_strEmailAddress = GET_TEXT(pRecord->szAddress);
        *pEntry = e;
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::FromDlnkFaxGroup(const DLNK_FAXGROUP* pRecord, CAdrGroupAioFax* pGroup)
{
    if (!pRecord || !pGroup)
        return 0;
    try
    {
        CAdrGroupAioFax g;
        g.SetId(pRecord->wId);
        g.m_strName = GET_TEXT(pRecord->szName);
        WORD ids[DLNK_FAXGROUP_MEMBERS];
        std::memcpy(ids, pRecord->awMembers, sizeof ids);
        // A record claiming more members than it has slots yields only the slots' IDs.
        WORD count = std::min<WORD>(pRecord->wMemberCount, DLNK_FAXGROUP_MEMBERS);
        for (WORD i = 0; i < count; ++i)
            g.AddMember(ids[i]);
        *pGroup = g;
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

int CAdrInputOutput::FromDlnkServerAddress(const DLNK_SERVERADDRESS* pRecord,
                                           CAdrMemberAioServer* pEntry)
{
    if (!pRecord || !pEntry)
        return 0;
    try
    {
        CAdrMemberAioServer e;
        e.SetId(pRecord->wId);
        e.SetName(GET_TEXT(pRecord->szName));
        // Only FTP and SMB types are accepted; any other value fails the conversion.
        if (pRecord->byType != SERVER_TYPE_FTP && pRecord->byType != SERVER_TYPE_SMB)
            throw ADR_THROW_INVALID;
        e.m_wType = pRecord->byType;
        e.m_strServerName = GET_TEXT(pRecord->szServer);
        e.m_wPort = pRecord->wPort;
        e.m_strLoginName = GET_TEXT(pRecord->szLoginName);
        e.m_strPassword = GET_TEXT(pRecord->szLoginPassword);
        e.m_strPath = GET_TEXT(pRecord->szPath);
        e.m_strShareName = GET_TEXT(pRecord->szShareName);
        *pEntry = e;
    }
    catch (int&)
    {
        return 0;
    }
    return 1;
}

// ---- writers ----

AdrIoResult CAdrInputOutput::WritePcFaxRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_MYFAX>(
        h, data.m_mapPcFax,
        [](DLNK_MYFAX* r, const CAdrMemberPcFax* e) { return ToDlnkMyFax(r, e); },
        m_api.DLNKData_Add_MyFax);
}

AdrIoResult CAdrInputOutput::WriteAioFaxRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_FAX>(
        h, data.m_mapAioFax, [](DLNK_FAX* r, const CAdrMemberAioFax* e) { return ToDlnkFax(r, e); },
        m_api.DLNKData_Add_Fax);
}

AdrIoResult CAdrInputOutput::WriteAioFaxGroupRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_FAXGROUP>(
        h, data.m_mapAioFaxGroup,
        [](DLNK_FAXGROUP* r, const CAdrGroupAioFax* g) { return ToDlnkFaxGroup(g, r); },
        m_api.DLNKData_Add_FaxGroup);
}

AdrIoResult CAdrInputOutput::WriteAioEmailRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_EMAIL>(
        h, data.m_mapAioEmail,
        [](DLNK_EMAIL* r, const CAdrMemberAioEmail* e) { return ToDlnkFax(r, e); },
        m_api.DLNKData_Add_EMail);
}

AdrIoResult CAdrInputOutput::WriteAioEmailGroupRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_EMAILGROUP>(
        h, data.m_mapAioEmailGroup,
        [](DLNK_EMAILGROUP* r, const CAdrGroupAioEmail* g) { return ToDlnkEmailGroup(g, r); },
        m_api.DLNKData_Add_EMailGroup);
}

AdrIoResult CAdrInputOutput::WriteAioServerRecords(HDLNKDATA h, const CAdrData& data)
{
    return WriteKind<DLNK_SERVERADDRESS>(
        h, data.m_mapAioServer,
        [](DLNK_SERVERADDRESS* r, const CAdrMemberAioServer* e)
        { return ToDlnkServerAddress(r, e); },
        m_api.DLNKData_Add_ServerAddress);
}

AdrIoResult CAdrInputOutput::WriteSubComm(HDLNKDATA h, const CAdrData& data)
{
    // Zeroed buffers, so the text fields end in zeros even before PutText fills them.
    DLNKWCHAR subject[DLNK_SUBJECT_LEN] = {};
    DLNKWCHAR body[DLNK_BODY_LEN] = {};
    CAdrSubComm subComm;
    data.GetSubComm(&subComm);
    if (!ToDlnkSubComm(&subComm, subject, body))
        return ADRIO_CONVERT_FAILED;
    // Subject and body are each added as a single record.
    if (m_api.DLNKData_Add_EMailSubject(h, 1, subject) != DLNK_OK)
        return ADRIO_CONVERT_FAILED;
    if (m_api.DLNKData_Add_EMailBody(h, 1, body) != DLNK_OK)
        return ADRIO_CONVERT_FAILED;
    return ADRIO_OK;
}

// ---- readers ----

AdrIoResult CAdrInputOutput::ReadAioFaxRecords(CAdrData& data, HDLNKDATA h, BOOL bNewIds,
                                               WORD idMode)
{
    return ReadKind<DLNK_FAX>(
        h, m_api.DLNKData_GetCount_Fax, m_api.DLNKData_GetAt_Fax, bNewIds != 0,
        NewIdFor<DLNK_FAX>(data, bNewIds != 0, idMode, ADRK_AIOFAX),
        [&data](const DLNK_FAX& r)
        {
            return ConvertAndStore<CAdrMemberAioFax>(r, &CAdrInputOutput::FromDlnkFax,
                                                     [&data](const CAdrMemberAioFax* e)
                                                     { data.SetAioFaxMember(e); });
        });
}

AdrIoResult CAdrInputOutput::ReadAioEmailRecords(CAdrData& data, HDLNKDATA h, BOOL bNewIds,
                                                 WORD idMode)
{
    return ReadKind<DLNK_EMAIL>(
        h, m_api.DLNKData_GetCount_EMail, m_api.DLNKData_GetAt_EMail, bNewIds != 0,
        NewIdFor<DLNK_EMAIL>(data, bNewIds != 0, idMode, ADRK_AIOEMAIL),
        [&data](const DLNK_EMAIL& r)
        {
            return ConvertAndStore<CAdrMemberAioEmail>(r, &CAdrInputOutput::FromDlnkFax,
                                                       [&data](const CAdrMemberAioEmail* e)
                                                       { data.SetAioEmailMember(e); });
        });
}

AdrIoResult CAdrInputOutput::ReadAioFaxGroupRecords(CAdrData& data, HDLNKDATA h)
{
    return ReadKind<DLNK_FAXGROUP>(
        h, m_api.DLNKData_GetCount_FaxGroup, m_api.DLNKData_GetAt_FaxGroup, false,
        [](DLNK_FAXGROUP&) { return ADRIO_OK; },
        [&data](const DLNK_FAXGROUP& r)
        {
            return ConvertAndStore<CAdrGroupAioFax>(r, &CAdrInputOutput::FromDlnkFaxGroup,
                                                    [&data](const CAdrGroupAioFax* g)
                                                    { data.SetAioFaxGroup(g); });
        });
}

AdrIoResult CAdrInputOutput::ReadAioServerRecords(CAdrData& data, HDLNKDATA h)
{
    return ReadKind<DLNK_SERVERADDRESS>(
        h, m_api.DLNKData_GetCount_ServerAddress, m_api.DLNKData_GetAt_ServerAddress, false,
        [](DLNK_SERVERADDRESS&) { return ADRIO_OK; },
        [&data](const DLNK_SERVERADDRESS& r)
        {
            return ConvertAndStore<CAdrMemberAioServer>(r, &CAdrInputOutput::FromDlnkServerAddress,
                                                        [&data](const CAdrMemberAioServer* e)
                                                        { data.SetAioServer(e, nullptr); });
        });
}
