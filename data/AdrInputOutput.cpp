// The device's book: read, update with the password request, and what the
// library's results mean.
#include "data/AdrInputOutput.h"

#include "data/DlnkHandle.h"

#include <exception>
#include <string.h>

namespace
{
// Option and length arguments the library expects.
constexpr uint32_t STATUS_RESERVED = 0;
constexpr uint32_t READ_OPTIONS = 8;
constexpr uint32_t UPDATE_OPTIONS = 40;
constexpr int PASSWORD_MAX_LENGTH = 31;
} // namespace

CAdrInputOutput::CAdrInputOutput(DWORD languageId, const DlnkApi& api) : m_api(api)
{
    m_api.Dlnk_Initialize(languageId);
}

CAdrInputOutput::~CAdrInputOutput()
{
    if (m_hDeviceData)
        m_api.DLNKData_Delete(m_hDeviceData);
    explicit_bzero(m_szPassword, sizeof m_szPassword);
}

AdrIoResult CAdrInputOutput::MapDlnkResult(WORD defaultStatus, DLNKRESULT result)
{
    switch (result)
    {
    case DLNK_E_PASSWORD:
        return ADRIO_PASSWORD_FAILED;
    case DLNK_E_CANCEL:
        return ADRIO_CANCELLED;
    case DLNK_E_SCANNER_BUSY:
        return ADRIO_SCANNER_BUSY;
    case DLNK_E_MACHINE_BUSY:
        return ADRIO_MACHINE_BUSY;
    case DLNK_E_BAD_DATA:
        return ADRIO_BAD_DATA;
    case DLNK_E_DELAYED_START:
        return ADRIO_DELAYED_START;
    case DLNK_E_NO_SECTIONS:
        return ADRIO_NO_SECTIONS;
    case DLNK_E_NO_FAX_SECTION:
        return ADRIO_NO_FAX_SECTION;
    case DLNK_E_NO_EMAIL_SECTION:
        return ADRIO_NO_EMAIL_SECTION;
    default:
        return static_cast<AdrIoResult>(defaultStatus);
    }
}

void CAdrInputOutput::ClearDeviceKinds(CAdrData& data)
{
    data.RemoveAll(ADRK_AIOFAX);
    data.RemoveAll(ADRK_AIOEMAIL);
    data.RemoveAll(ADRK_AIOSERVER);
    data.RemoveAll(ADRK_AIOFAXGROUP);
    data.RemoveAll(ADRK_AIOEMAILGROUP);
}

int CAdrInputOutput::CheckFaxGroupsHaveMembers(const CAdrData& data)
{
    for (WORD id = 1; id <= CAdrGroupAioFax::MAX_ID; ++id)
    {
        const CAdrGroupAioFax* pGroup = data.m_mapAioFaxGroup.Lookup(id);
        if (!pGroup)
            continue;
        const CAdrMemberSet& members = pGroup->m_mapMembers;
        if (members.lower_bound(1) == members.upper_bound(CAdrMemberAioFax::MAX_ID))
            return 0;
    }
    return 1;
}

AdrIoResult CAdrInputOutput::ConvertFromDlnkData(HDLNKDATA h, CAdrData& data)
{
    if (m_bFaxSection)
    {
        if (AdrIoResult r = ReadAioFaxRecords(data, h, FALSE, 0); r != ADRIO_OK)
            return r;
        if (AdrIoResult r = ReadAioFaxGroupRecords(data, h); r != ADRIO_OK)
            return r;
    }
    if (m_bEmailSection)
    {
        if (AdrIoResult r = ReadAioEmailRecords(data, h, FALSE, 0); r != ADRIO_OK)
            return r;
        if (AdrIoResult r = ReadAioServerRecords(data, h); r != ADRIO_OK)
            return r;
    }
    return ADRIO_OK;
}

namespace
{
// A write the device answers without a section counts as done only when the
// update had nothing to do there: neither the book sent nor the device's book
// it was sent against (`last`) holds entries of that section. Otherwise the
// device refused it, and taking its answer would drop the user's entries, or
// pass deletions the device never made as saved.
bool WriteTookEverything(DLNKRESULT r, const CAdrData& sent, const DlnkApi& api, HDLNKDATA last)
{
    switch (r)
    {
    case DLNK_OK:
    case DLNK_E_DELAYED_START:
        return true;
    case DLNK_E_NO_FAX_SECTION:
        return sent.m_mapAioFax.empty() && sent.m_mapAioFaxGroup.empty() &&
               api.DLNKData_GetCount_Fax(last) <= 0 && api.DLNKData_GetCount_FaxGroup(last) <= 0;
    case DLNK_E_NO_EMAIL_SECTION:
        return sent.m_mapAioEmail.empty() && sent.m_mapAioEmailGroup.empty() &&
               sent.m_mapAioServer.empty() && api.DLNKData_GetCount_EMail(last) <= 0 &&
               api.DLNKData_GetCount_ServerAddress(last) <= 0;
    default:
        return false;
    }
}
} // namespace

template <class Call>
DLNKRESULT CAdrInputOutput::WithPassword(Call call, DLNKRESULT& passwordFailure)
{
    passwordFailure = DLNK_OK;
    DLNKRESULT r = call();
    // As often as the device refuses: the user ends it by cancelling.
    while (r == DLNK_E_PASSWORD)
    {
        DLNKRESULT e =
            m_api.DlnkDevice_CertificationPassword(m_szDeviceId, PASSWORD_MAX_LENGTH, m_szPassword);
        if (e != DLNK_OK)
        {
            passwordFailure = e;
            break;
        }
        r = call();
    }
    return r;
}

AdrIoResult CAdrInputOutput::ReadDevice(CAdrData& data)
{
    try
    {
        uint32_t status = m_api.DlnkDevice_GetStatus(m_szDeviceId, STATUS_RESERVED);
        if (DLNK_STATUS_CODE(status) != DLNK_STATUS_READY)
            return MapDlnkResult(ADRIO_NOT_READY, status);

        CDlnkHandle h(m_api);
        DLNKRESULT passwordFailure = DLNK_OK;
        DLNKRESULT r = WithPassword(
            [&] {
                return m_api.DlnkDevice_ReadData(m_szDeviceId, h.Get(), READ_OPTIONS, m_szPassword);
            },
            passwordFailure);
        if (passwordFailure != DLNK_OK)
            return MapDlnkResult(ADRIO_PASSWORD_FAILED, passwordFailure);
        if (r != DLNK_OK && r != DLNK_E_NO_FAX_SECTION && r != DLNK_E_NO_EMAIL_SECTION)
            return MapDlnkResult(ADRIO_READ_FAILED, r);

        if (r == DLNK_E_NO_FAX_SECTION)
            m_bFaxSection = 0;
        if (r == DLNK_E_NO_EMAIL_SECTION)
            m_bEmailSection = 0;

        // E-mail groups, subject and body stay: the library hands none back.
        data.RemoveAll(ADRK_AIOFAX);
        data.RemoveAll(ADRK_AIOEMAIL);
        data.RemoveAll(ADRK_AIOSERVER);
        data.RemoveAll(ADRK_AIOFAXGROUP);
        if (AdrIoResult c = ConvertFromDlnkData(h.Get(), data); c != ADRIO_OK)
            return c;

        if (m_hDeviceData)
            m_api.DLNKData_Delete(m_hDeviceData);
        m_hDeviceData = h.Release();
        return r != DLNK_OK ? MapDlnkResult(ADRIO_READ_FAILED, r) : ADRIO_OK;
    }
    catch (const std::exception&)
    {
        return ADRIO_READ_FAILED;
    }
}

AdrIoResult CAdrInputOutput::WriteDevice(CAdrData& data)
{
    try
    {
        if (!CheckFaxGroupsHaveMembers(data))
            return ADRIO_EMPTY_GROUP;
        // The update is a difference against the device's book as last read
        // or written; without one there is nothing to send it against.
        if (!m_hDeviceData)
            return ADRIO_WRITE_FAILED;

        CDlnkHandle book(m_api);
        for (auto write :
             {&CAdrInputOutput::WriteAioFaxRecords, &CAdrInputOutput::WriteAioFaxGroupRecords,
              &CAdrInputOutput::WriteAioEmailRecords, &CAdrInputOutput::WriteAioEmailGroupRecords,
              &CAdrInputOutput::WriteAioServerRecords, &CAdrInputOutput::WriteSubComm})
        {
            if (AdrIoResult w = (this->*write)(book.Get(), data); w != ADRIO_OK)
                return w;
        }

        CDlnkHandle answer(m_api);
        DLNKRESULT passwordFailure = DLNK_OK;
        DLNKRESULT r = WithPassword(
            [&]
            {
                return m_api.DlnkDevice_UpdateData(m_szDeviceId, m_hDeviceData, book.Get(),
                                                   answer.Get(), UPDATE_OPTIONS, m_szPassword);
            },
            passwordFailure);
        if (passwordFailure != DLNK_OK)
            return MapDlnkResult(ADRIO_PASSWORD_FAILED, passwordFailure);
        if (!WriteTookEverything(r, data, m_api, m_hDeviceData))
            return MapDlnkResult(ADRIO_WRITE_FAILED, r);

        // The device holds the answer now, whatever becomes of its conversion.
        m_api.DLNKData_Delete(m_hDeviceData);
        m_hDeviceData = answer.Release();
        ClearDeviceKinds(data);
        // A book that could not be converted in full must not pass as the
        // saved one: it would become the book of the next save, whose update
        // would then delete what is missing from it on the device.
        if (AdrIoResult c = ConvertFromDlnkData(m_hDeviceData, data); c != ADRIO_OK)
            return c;
        return r == DLNK_E_DELAYED_START ? ADRIO_DELAYED_START : ADRIO_OK;
    }
    catch (const std::exception&)
    {
        return ADRIO_WRITE_FAILED;
    }
}
