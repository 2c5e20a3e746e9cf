// The exported C functions: argument checks, then the work in C++. No C++
// exception leaves the library.
#include "DlnkBackup.h"
#include "DlnkContainer.h"
#include "DlnkCrypto.h"
#include "DlnkCsv.h"
#include "DlnkDevice.h"
#include "DlnkFile.h"
#include "DlnkPrompt.h"
#include "DlnkRecordFile.h"
#include "DlnkStore.h"
#include "DlnkText.h"
#include "FileReplace.h"
#include "TqDevLnkTest.h"

#include <climits>
#include <new>
#include <string.h>

using namespace dlnk;

namespace
{
// The password buffer less its NUL: at most 260 units of text, the cap used both for reading a
// password and for asking for one.
constexpr std::size_t kMaxPasswordUnits = DLNK_PASSWORD_BUFFER_LEN - 1;

// The dialogs speak English only; the language the program runs in is kept
// for when they speak more.
uint32_t g_languageId = 1033;

// Buffers that held server logins or a caller's plain bytes.
void Wipe(std::vector<uint8_t>& bytes)
{
    // explicit_bzero, unlike memset, is not removed as a dead store before the vector frees its
    // memory; an empty vector has nothing to clear.
    if (!bytes.empty())
        explicit_bzero(bytes.data(), bytes.size());
}

// Maps any exception from f to a result code, bad_alloc to DLNK_E_NO_MEMORY and anything else to
// DLNK_E_FAILED, so the exported functions that wrap their work in it never throw to their C
// callers.
template <class F> DLNKRESULT Guarded(F&& f)
{
    try
    {
        return f();
    }
    catch (const std::bad_alloc&)
    {
        return DLNK_E_NO_MEMORY;
    }
    catch (...)
    {
        return DLNK_E_FAILED;
    }
}

// Copies and normalises the caller's records before the book's vector is touched, so a throw while
// copying or normalising leaves the container as it was. A count of 0 with null records passes and
// appends nothing. With 3 records on the handle and count 2, the book ends with 5, the new ones
// last.
template <class R>
DLNKRESULT AddRecords(HDLNKDATA h, int count, const R* records,
                      std::vector<R>& (*kind)(dlnk::Book&))
{
    if (!h || count < 0 || (count > 0 && !records))
        return DLNK_E_INVALID_ARG;
    return Guarded(
        [&]
        {
            std::vector<R>& to = kind(h->book);
            std::vector<R> add(records, records + count);
            for (R& r : add)
                Normalize(r);
            to.insert(to.end(), add.begin(), add.end());
            return DLNK_OK;
        });
}

// The member pointer picks the vector; sizes above INT_MAX are reported as INT_MAX because the
// interface counts in int.
template <class R> int CountOf(HDLNKDATA h, const std::vector<R> dlnk::Book::*kind)
{
    if (!h)
        return -1;
    const std::vector<R>& v = h->book.*kind;
    return v.size() > std::size_t(INT_MAX) ? INT_MAX : int(v.size());
}

// The index must lie in the chosen vector, so with two fax records index 2 gives
// DLNK_E_INVALID_ARG. The whole packed record is copied bytewise, so odd-offset texts need no
// aligned access.
template <class R>
DLNKRESULT GetRecord(HDLNKDATA h, int index, R* record, const std::vector<R> dlnk::Book::*kind)
{
    if (!h || !record || index < 0 || std::size_t(index) >= (h->book.*kind).size())
        return DLNK_E_INVALID_ARG;
    std::memcpy(record, &(h->book.*kind)[std::size_t(index)], sizeof(R));
    return DLNK_OK;
}

// GetField reads at most N units and SetField fills the N-unit field; has is set only after both
// succeed, so a throw leaves the flag unchanged.
template <std::size_t N>
DLNKRESULT SetText(HDLNKDATA h, int count, const DLNKWCHAR* text, bool& has, DLNKWCHAR (&field)[N])
{
    if (!h || count != 1 || !text)
        return DLNK_E_INVALID_ARG;
    return Guarded(
        [&]
        {
            SetField(field, N, GetField(text, N));
            has = true;
            return DLNK_OK;
        });
}

// The device behind an identifier: the empty identifier names the
// configured store; the library knows no other devices.
bool StoreFor(const DLNKWCHAR* deviceId, std::string& path)
{
    // Any non-empty identifier is unknown, and an empty configured path also counts as no device;
    // callers turn false into DLNK_E_NO_DEVICE.
    if (deviceId && deviceId[0] != 0)
        return false;
    path = DefaultStorePath();
    return !path.empty();
}

bool PasswordArg(const DLNKWCHAR* password, std::u16string& out)
{
    out.reserve(DLNK_PASSWORD_BUFFER_LEN); // no reallocation leaves a copy behind
    // A text that ReadTextArg refuses under the 260-unit cap gives false, which the callers answer
    // with DLNK_E_INVALID_ARG.
    return ReadTextArg(password, kMaxPasswordUnits, out);
}

// An over-size file reads as damaged or foreign data rather than as a file error; Missing, Failed
// and any value outside the switch give DLNK_E_FILE.
DLNKRESULT FileResult(FileRead r)
{
    switch (r)
    {
    case FileRead::Ok:
        return DLNK_OK;
    case FileRead::TooLarge:
        return DLNK_E_BAD_DATA;
    case FileRead::Missing:
    case FileRead::Failed:
        break;
    }
    return DLNK_E_FILE;
}

// These accessors are the function pointers that AddRecords takes to reach one vector of the Book.
std::vector<DLNK_FAX>& FaxOf(dlnk::Book& b)
{
    return b.fax;
}
std::vector<DLNK_EMAIL>& EmailOf(dlnk::Book& b)
{
    return b.email;
}
std::vector<DLNK_FAXGROUP>& FaxGroupsOf(dlnk::Book& b)
{
    return b.faxGroups;
}
std::vector<DLNK_EMAILGROUP>& EmailGroupsOf(dlnk::Book& b)
{
    return b.emailGroups;
}
std::vector<DLNK_SERVERADDRESS>& ServersOf(dlnk::Book& b)
{
    return b.servers;
}
std::vector<DLNK_MYFAX>& MyFaxOf(dlnk::Book& b)
{
    return b.myFax;
}

// A null key is allowed only with keyLength 0, and null buffers only with length 0. The INT_MAX -
// 7 cap keeps the rounded length in int: 2147483640 is already a multiple of 8, while INT_MAX - 6
// would round up to 2^31.
bool CipherArgs(const char* key, int keyLength, void* output, const void* input, int length)
{
    return keyLength >= 0 && (key || keyLength == 0) && length >= 0 && length <= INT_MAX - 7 &&
           (length == 0 || (output && input));
}
} // namespace

extern "C"
{

    DLNKRESULT Dlnk_Initialize(uint32_t languageId)
    {
        // The identifier is only stored; the call always succeeds.
        g_languageId = languageId;
        return DLNK_OK;
    }

    DLNKRESULT Dlnk_SetHelpFileName(const DLNKWCHAR* path)
    {
        return Guarded(
            [&]
            {
                std::u16string text;
                // A path that ReadTextArg refuses under its 4096-unit cap answers
                // DLNK_E_INVALID_ARG, and the help file already set stays as it is.
                if (!ReadTextArg(path, 4096, text))
                    return DLNK_E_INVALID_ARG;
                SetHelpFile(text);
                return DLNK_OK;
            });
    }

    HDLNKDATA DLNKData_Create(void)
    {
        // The nothrow form of new answers null when allocation fails instead of throwing out of a
        // C function.
        return new (std::nothrow) DlnkData();
    }

    void DLNKData_Delete(HDLNKDATA h)
    {
        // A null handle is ignored. Server records are cleared in place before delete frees their
        // storage.
        if (h)
        {
            // Server records carry login passwords.
            for (DLNK_SERVERADDRESS& r : h->book.servers)
                explicit_bzero(&r, sizeof r);
            delete h;
        }
    }

    DLNKRESULT DLNKData_Add_Fax(HDLNKDATA h, int count, const DLNK_FAX* records)
    {
        return AddRecords(h, count, records, FaxOf);
    }

    DLNKRESULT DLNKData_Add_EMail(HDLNKDATA h, int count, const DLNK_EMAIL* records)
    {
        return AddRecords(h, count, records, EmailOf);
    }

    DLNKRESULT DLNKData_Add_FaxGroup(HDLNKDATA h, int count, const DLNK_FAXGROUP* records)
    {
        return AddRecords(h, count, records, FaxGroupsOf);
    }

    DLNKRESULT DLNKData_Add_EMailGroup(HDLNKDATA h, int count, const DLNK_EMAILGROUP* records)
    {
        return AddRecords(h, count, records, EmailGroupsOf);
    }

    DLNKRESULT DLNKData_Add_ServerAddress(HDLNKDATA h, int count, const DLNK_SERVERADDRESS* records)
    {
        return AddRecords(h, count, records, ServersOf);
    }

    DLNKRESULT DLNKData_Add_MyFax(HDLNKDATA h, int count, const DLNK_MYFAX* records)
    {
        return AddRecords(h, count, records, MyFaxOf);
    }

    DLNKRESULT DLNKData_Add_EMailSubject(HDLNKDATA h, int count, const DLNKWCHAR* text)
    {
        // h is checked here rather than in SetText, because the arguments already name fields of
        // h->book.
        return h ? SetText(h, count, text, h->book.hasSubject, h->book.subject)
                 : DLNK_E_INVALID_ARG;
    }

    DLNKRESULT DLNKData_Add_EMailBody(HDLNKDATA h, int count, const DLNKWCHAR* text)
    {
        return h ? SetText(h, count, text, h->book.hasBody, h->book.body) : DLNK_E_INVALID_ARG;
    }

    int DLNKData_GetCount_Fax(HDLNKDATA h)
    {
        return CountOf(h, &dlnk::Book::fax);
    }
    int DLNKData_GetCount_EMail(HDLNKDATA h)
    {
        return CountOf(h, &dlnk::Book::email);
    }
    int DLNKData_GetCount_FaxGroup(HDLNKDATA h)
    {
        return CountOf(h, &dlnk::Book::faxGroups);
    }
    int DLNKData_GetCount_ServerAddress(HDLNKDATA h)
    {
        return CountOf(h, &dlnk::Book::servers);
    }

    DLNKRESULT DLNKData_GetAt_Fax(HDLNKDATA h, int index, DLNK_FAX* record)
    {
        return GetRecord(h, index, record, &dlnk::Book::fax);
    }

    DLNKRESULT DLNKData_GetAt_EMail(HDLNKDATA h, int index, DLNK_EMAIL* record)
    {
        return GetRecord(h, index, record, &dlnk::Book::email);
    }

    DLNKRESULT DLNKData_GetAt_FaxGroup(HDLNKDATA h, int index, DLNK_FAXGROUP* record)
    {
        return GetRecord(h, index, record, &dlnk::Book::faxGroups);
    }

    DLNKRESULT DLNKData_GetAt_ServerAddress(HDLNKDATA h, int index, DLNK_SERVERADDRESS* record)
    {
        return GetRecord(h, index, record, &dlnk::Book::servers);
    }

    DLNKRESULT DLNKData_SetLimit_MyFax(HDLNKDATA h, int n)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        // Dlnk_Import copies these limits into its CsvLimits; setting a limit does not touch
        // records already in the book.
        h->nLimitMyFax = n < 0 ? 0 : n;
        return DLNK_OK;
    }

    DLNKRESULT DLNKData_SetLimit_Fax(HDLNKDATA h, int n)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        h->nLimitFax = n < 0 ? 0 : n;
        return DLNK_OK;
    }

    DLNKRESULT DLNKData_SetLimit_EMail(HDLNKDATA h, int n)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        h->nLimitEmail = n < 0 ? 0 : n;
        return DLNK_OK;
    }

    uint32_t DlnkDevice_GetStatus(const DLNKWCHAR* deviceId, uint32_t)
    {
        // Guarded's codes pass through as the status. DLNK_E_NO_DEVICE for a named device has 0x20
        // in bits 24 to 31, not DLNK_STATUS_READY 0x21, so it reads as not ready.
        return Guarded(
            [&]
            {
                std::string store;
                if (!StoreFor(deviceId, store))
                    return DLNK_E_NO_DEVICE;
                return DeviceStatus(store);
            });
    }

    DLNKRESULT DlnkDevice_ReadData(const DLNKWCHAR* deviceId, HDLNKDATA h, uint32_t,
                                   const DLNKWCHAR* password)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        // pw lives outside the lambda so that WipeText clears it whether the work returns or
        // throws.
        std::u16string pw;
        DLNKRESULT result = Guarded(
            [&]
            {
                std::string store;
                if (!StoreFor(deviceId, store))
                    return DLNK_E_NO_DEVICE;
                if (!PasswordArg(password, pw))
                    return DLNK_E_INVALID_ARG;
                // The read goes into a local book. h's book is replaced whole, not appended to,
                // and only on success or on a read missing one section, so other failures leave h
                // as it was.
                dlnk::Book book;
                DLNKRESULT r = DeviceRead(store, pw, book);
                if (r == DLNK_OK || r == DLNK_E_NO_FAX_SECTION || r == DLNK_E_NO_EMAIL_SECTION)
                    h->book = std::move(book);
                return r;
            });
        WipeText(pw);
        return result;
    }

    DLNKRESULT DlnkDevice_UpdateData(const DLNKWCHAR* deviceId, HDLNKDATA hLast, HDLNKDATA hNew,
                                     HDLNKDATA hResult, uint32_t, const DLNKWCHAR* password)
    {
        if (!hLast || !hNew || !hResult)
            return DLNK_E_INVALID_ARG;
        std::u16string pw;
        DLNKRESULT result = Guarded(
            [&]
            {
                std::string store;
                if (!StoreFor(deviceId, store))
                    return DLNK_E_NO_DEVICE;
                if (!PasswordArg(password, pw))
                    return DLNK_E_INVALID_ARG;
                // hResult is replaced only when DeviceUpdate hands back a book; otherwise it keeps
                // its contents, whatever r is.
                std::optional<dlnk::Book> answer;
                DLNKRESULT r = DeviceUpdate(store, hLast->book, hNew->book, pw, answer);
                if (answer)
                    hResult->book = std::move(*answer);
                return r;
            });
        WipeText(pw);
        return result;
    }

    DLNKRESULT DlnkDevice_CertificationPassword(const DLNKWCHAR* deviceId, int maxLength,
                                                DLNKWCHAR* password)
    {
        (void)deviceId;
        if (!password)
            return DLNK_E_INVALID_ARG;
        // A maxLength at or below 0, or above 260, falls back to 260: 8 stays 8, while 0 and 1000
        // become 260.
        std::size_t max = maxLength <= 0 || std::size_t(maxLength) > kMaxPasswordUnits
                              ? kMaxPasswordUnits
                              : std::size_t(maxLength);
        std::u16string answer;
        answer.reserve(DLNK_PASSWORD_BUFFER_LEN);
        DLNKRESULT result = Guarded(
            [&]
            {
                // The buffer holds the last password entered; the device asks again
                // only when it refused that one.
                bool again = password[0] != 0;
                DLNKRESULT r = AskPassword(max, again, answer);
                // A cancel or failure returns before the buffer is touched, so the buffer keeps
                // the last password.
                if (r != DLNK_OK)
                    return r;
                std::u16string_view cut = CutUtf16(answer, max);
                // The whole 261-unit buffer is cleared before the cut answer is copied in, so
                // nothing of an older, longer password remains past the new one.
                std::memset(password, 0, DLNK_PASSWORD_BUFFER_LEN * sizeof(DLNKWCHAR));
                std::memcpy(password, cut.data(), cut.size() * sizeof(DLNKWCHAR));
                return DLNK_OK;
            });
        WipeText(answer);
        return result;
    }

    DLNKRESULT Dlnk_Import(void*, const DLNKWCHAR* path, uint32_t, HDLNKDATA h, uint32_t maxRows)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        return Guarded(
            [&]
            {
                std::u16string chosen;
                if (!ReadTextArg(path, 4096, chosen))
                    return DLNK_E_INVALID_ARG;
                // An empty path asks the user for the file; a cancelled or failed choice returns
                // its code without reading anything.
                if (chosen.empty())
                    if (DLNKRESULT r = AskImportFile(chosen); r != DLNK_OK)
                        return r;
                std::string file;
                if (!PathArg(chosen.c_str(), file))
                    return DLNK_E_INVALID_ARG;
                std::vector<uint8_t> bytes;
                // The file is read whole under kMaxCsvFileSize; a larger file answers
                // DLNK_E_BAD_DATA through FileResult.
                if (DLNKRESULT r = FileResult(ReadWholeFile(file, kMaxCsvFileSize, bytes));
                    r != DLNK_OK)
                    return r;
                // The handle's per-kind limits and the caller's maxRows go together to ImportCsv,
                // which appends to h's book.
                CsvLimits limits;
                limits.nMyFax = h->nLimitMyFax;
                limits.nFax = h->nLimitFax;
                limits.nEmail = h->nLimitEmail;
                limits.dwMaxRows = maxRows;
                return ImportCsv(
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                    limits, h->book);
            });
    }

    DLNKRESULT Dlnk_Export(const DLNKWCHAR* path, uint32_t kind, HDLNKDATA h, uint32_t)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        return Guarded(
            [&]
            {
                std::string file;
                // Unlike Dlnk_Import, an empty path is refused here instead of asking the user for
                // a file.
                if (!PathArg(path, file) || file.empty())
                    return DLNK_E_INVALID_ARG;
                std::string csv;
                // The CSV is built in memory first, so a failed export leaves any existing file
                // untouched.
                if (DLNKRESULT r = ExportCsv(h->book, kind, csv); r != DLNK_OK)
                    return r;
                // Mode 0666 here, against 0600 for the backup, whose server entries hold login
                // passwords.
                return VlrReplaceFile(file, csv.data(), csv.size(), 0666) ? DLNK_OK : DLNK_E_FILE;
            });
    }

    DLNKRESULT Dlnk_PabBackup(const DLNKWCHAR* path, HDLNKDATA h, uint32_t)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        return Guarded(
            [&]
            {
                std::string file;
                if (!PathArg(path, file) || file.empty())
                    return DLNK_E_INVALID_ARG;
                std::vector<uint8_t> bytes;
                // A book that cannot be serialised answers DLNK_E_BAD_DATA before any file is
                // written.
                if (!SerializeBackup(h->book, bytes))
                    return DLNK_E_BAD_DATA;
                bool ok = VlrReplaceFile(file, bytes.data(), bytes.size(), 0600);
                // The serialised bytes are cleared after the write, whether or not it succeeded.
                Wipe(bytes);
                return ok ? DLNK_OK : DLNK_E_FILE;
            });
    }

    DLNKRESULT Dlnk_PabRestore(const DLNKWCHAR* path, HDLNKDATA h, uint32_t)
    {
        if (!h)
            return DLNK_E_INVALID_ARG;
        return Guarded(
            [&]
            {
                std::string file;
                if (!PathArg(path, file) || file.empty())
                    return DLNK_E_INVALID_ARG;
                std::vector<uint8_t> bytes;
                // Parsing runs only on a whole-file read within kMaxRecordFileSize; the bytes are
                // cleared after either outcome.
                DLNKRESULT r = FileResult(ReadWholeFile(file, kMaxRecordFileSize, bytes));
                if (r == DLNK_OK)
                    r = ParseBackup(bytes.data(), bytes.size(), h->book);
                Wipe(bytes);
                return r;
            });
    }

    int Dlnk_Encode(const char* key, int keyLength, void* output, const void* input, int length)
    {
        if (!CipherArgs(key, keyLength, output, input, length))
            return 0;
        // Rounds up to a multiple of 8: length 4 gives 8, 13 gives 16, and 0 gives 0.
        std::size_t padded = (std::size_t(length) + 7) & ~std::size_t(7);
        std::vector<uint8_t> plain(padded, 0), coded(padded, 0);
        // plain starts zero-filled, so the pad bytes past length are zeros.
        if (length > 0)
            std::memcpy(plain.data(), input, std::size_t(length));
        bool ok = EncodeBlocks(key, std::size_t(keyLength), coded.data(), plain.data(), padded);
        // The caller's output is written only on success, and then all padded bytes of it.
        if (ok && padded > 0)
            std::memcpy(output, coded.data(), padded);
        Wipe(plain);
        return ok ? int(padded) : 0;
    }

    int Dlnk_Decode(const char* key, int keyLength, void* output, const void* input, int length)
    {
        if (!CipherArgs(key, keyLength, output, input, length))
            return 0;
        std::size_t padded = (std::size_t(length) + 7) & ~std::size_t(7);
        std::vector<uint8_t> coded(padded, 0), plain(padded, 0);
        // The input must hold all padded bytes: for length 13, 16 bytes are read from input and 13
        // are written to output.
        if (padded > 0)
            std::memcpy(coded.data(), input, padded);
        bool ok = DecodeBlocks(key, std::size_t(keyLength), plain.data(), coded.data(), padded);
        if (ok && length > 0)
            std::memcpy(output, plain.data(), std::size_t(length));
        Wipe(plain);
        // A zero length returns 0, the same value as a failure.
        return ok ? length : 0;
    }

    void Dlnk_Test_SetPromptHook(DLNK_PROMPT_HOOK hook, void* context)
    {
        SetPromptHook(hook, context);
    }

} // extern "C"
