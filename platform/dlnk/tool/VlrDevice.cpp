// vlrdevice: creates the simulated device behind the device-link library,
// prints what it holds and sets its states and password.
#include "DlnkSample.h"
#include "DlnkStore.h"
#include "DlnkText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

using namespace dlnk;

namespace
{
// What the device's password request accepts.
constexpr std::size_t kMaxDevicePassword = 31;

// Printed by Usage for every malformed command line.
const char kUsage[] =
    "usage: vlrdevice [--store FILE] COMMAND\n"
    "\n"
    "  path                     print the device's store file\n"
    "  create [--empty] [--force]\n"
    "                           create the device with the sample address book\n"
    "                           (--empty: with none); --force replaces a device\n"
    "  show                     print the device's address book and states\n"
    "  set STATE on|off         switch a state: not-ready, scanner-busy,\n"
    "                           machine-busy, bad-data, no-fax-section,\n"
    "                           no-email-section, no-sections\n"
    "  password set             set the device password (read from standard\n"
    "                           input, at most 31 characters)\n"
    "  password clear           remove the device password\n"
    "  delayed [--fax IDS] [--group IDS]\n"
    "                           hold fax speed dials and fax groups for a delayed\n"
    "                           start (IDS like 1,3,7); without IDs none is held\n"
    "\n"
    "The store is $VELLORAN_DEVICE_STORE when set, else device.store in\n"
    "$XDG_DATA_HOME/velloran (~/.local/share/velloran).\n";

struct StateName
{
    const char* name;
    uint32_t flags;
};

// Names accepted by set and printed by show. no-sections combines two flags, so set switches both
// of them at once.
constexpr StateName kStates[] = {
    {"not-ready", DEVICE_NOT_READY},
    {"scanner-busy", DEVICE_SCANNER_BUSY},
    {"machine-busy", DEVICE_MACHINE_BUSY},
    {"bad-data", DEVICE_BAD_DATA},
    {"no-fax-section", DEVICE_NO_FAX_SECTION},
    {"no-email-section", DEVICE_NO_EMAIL_SECTION},
    {"no-sections", DEVICE_NO_FAX_SECTION | DEVICE_NO_EMAIL_SECTION},
};

// Exit status 2 marks a usage error, 1 (from Fail) a failed operation, and 0 success.
int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "vlrdevice: %s\n", message.c_str());
    return 1;
}

// Turns each load outcome into a message for Fail; only Ok returns true.
bool Load(const std::string& path, DeviceStore& store, std::string& error)
{
    switch (LoadStore(path, store))
    {
    case StoreLoad::Ok:
        return true;
    case StoreLoad::Missing:
        error = "no device at " + path + " (run 'vlrdevice create')";
        break;
    case StoreLoad::Damaged:
        error = "the device store " + path + " is damaged ('vlrdevice create --force' replaces it)";
        break;
    case StoreLoad::Failed:
        error = "cannot read " + path;
        break;
    }
    return false;
}

// Each use creates a temporary string whose c_str() stays valid until the end of the printf
// statement it appears in.
#define FIELD_UTF8(field) ToUtf8(DLNK_FIELD_TEXT(field))

// format is applied to each ID, so "%03u" prints 7 as 007. An empty list prints (none).
std::string IdList(const uint16_t* ids, std::size_t count, const char* format)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, format, ids[i]);
        out += (i ? ", " : "") + std::string(buf);
    }
    return out.empty() ? "(none)" : out;
}

void Show(const std::string& path, const DeviceStore& s)
{
    const Book& b = s.book;
    std::printf("Device store: %s\n", path.c_str());
    std::string states;
    // no-sections is skipped because its two flags are listed under their own names. With both
    // flags set, the line reads no-fax-section, no-email-section.
    for (const StateName& st : kStates)
        if (st.flags != (DEVICE_NO_FAX_SECTION | DEVICE_NO_EMAIL_SECTION) &&
            (s.state.dwFlags & st.flags))
            states += std::string(states.empty() ? "" : ", ") + st.name;
    std::printf("State: %s\n", states.empty() ? "ready" : states.c_str());
    std::printf("Password: %s\n", HasDevicePassword(s.state) ? "set" : "none");
    std::printf("Held for delayed start: fax speed dials %s; fax groups %s\n",
                IdList(s.state.heldFax.data(), s.state.heldFax.size(), "%03u").c_str(),
                IdList(s.state.heldFaxGroups.data(), s.state.heldFaxGroups.size(), "%u").c_str());

    std::printf("\nFax speed dials (%zu)\n", b.fax.size());
    for (const DLNK_FAX& r : b.fax)
        std::printf("  %03u  %-32s  %s\n", r.wId, FIELD_UTF8(r.szName).c_str(),
                    FIELD_UTF8(r.szFaxNumber).c_str());
    std::printf("\nFax groups (%zu)\n", b.faxGroups.size());
    for (const DLNK_FAXGROUP& r : b.faxGroups)
    {
        // Members are copied to an aligned array first, because the record's member array may be
        // unaligned.
        uint16_t ids[DLNK_FAXGROUP_MEMBERS];
        std::memcpy(ids, r.awMembers, sizeof ids);
        std::printf(
            "  %u  %-32s  members: %s\n", r.wId, FIELD_UTF8(r.szName).c_str(),
            IdList(ids, std::min<std::size_t>(r.wMemberCount, DLNK_FAXGROUP_MEMBERS), "%03u")
                .c_str());
    }
    std::printf("\nE-mail addresses (%zu)\n", b.email.size());
    for (const DLNK_EMAIL& r : b.email)
        std::printf("  %03u  %-32s  %s\n", r.wId, FIELD_UTF8(r.szName).c_str(),
                    FIELD_UTF8(r.szAddress).c_str());
    std::printf("\nE-mail groups (%zu)\n", b.emailGroups.size());
    for (const DLNK_EMAILGROUP& r : b.emailGroups)
    {
        uint16_t ids[DLNK_EMAILGROUP_MEMBERS];
        std::memcpy(ids, r.awMembers, sizeof ids);
        std::printf(
            "  %02u  %-32s  members: %s\n", r.wId, FIELD_UTF8(r.szName).c_str(),
            IdList(ids, std::min<std::size_t>(r.wMemberCount, DLNK_EMAILGROUP_MEMBERS), "%03u")
                .c_str());
    }
    std::printf("\nServer entries (%zu)\n", b.servers.size());
    for (const DLNK_SERVERADDRESS& r : b.servers)
    {
        std::printf("  %02u  %-32s  %s %s port %u\n", r.wId, FIELD_UTF8(r.szName).c_str(),
                    r.byType == DLNK_SERVER_SMB ? "SMB" : "FTP", FIELD_UTF8(r.szServer).c_str(),
                    r.wPort);
        std::printf("      share \"%s\"  path \"%s\"  login \"%s\"  password %s\n",
                    FIELD_UTF8(r.szShareName).c_str(), FIELD_UTF8(r.szPath).c_str(),
                    FIELD_UTF8(r.szLoginName).c_str(),
                    GetField(r.szLoginPassword, DLNK_LOGINPASSWORD_LEN).empty() ? "(none)"
                                                                                : "(set)");
    }
    std::printf("\nE-mail subject: %s\n", b.hasSubject ? FIELD_UTF8(b.subject).c_str() : "(none)");
    std::printf("E-mail body: %s\n", b.hasBody ? FIELD_UTF8(b.body).c_str() : "(none)");
}

// Accepts a comma-separated list of IDs of 1 to 3 digits, each in 1..maxId. Duplicates are
// dropped, so "3,1,3" gives 3, 1. An empty text or an empty part fails: for "1," the loop reaches
// pos 2 and reads an empty part.
bool ParseIds(const std::string& text, uint16_t maxId, std::vector<uint16_t>& out)
{
    out.clear();
    std::size_t pos = 0;
    while (pos <= text.size())
    {
        std::size_t comma = text.find(',', pos);
        std::string part =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        // Requiring a non-empty part of at most three digits keeps stoul from throwing or
        // overflowing.
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != part.npos)
            return false;
        unsigned long id = std::stoul(part);
        // 0 is refused because IDs are 1-based, as GetIds in the store also requires.
        if (id < 1 || id > maxId)
            return false;
        if (std::find(out.begin(), out.end(), uint16_t(id)) == out.end())
            out.push_back(uint16_t(id));
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return true;
}

bool ReadLine(const char* prompt, bool echoOff, std::string& line)
{
    // The prompt and echo control apply only to a terminal; piped input is read as one line
    // without a prompt.
    bool tty = ::isatty(STDIN_FILENO);
    struct termios saved;
    if (tty)
    {
        std::fputs(prompt, stderr);
        // If the terminal settings cannot be read, echo stays on and nothing is restored
        // afterwards.
        if (echoOff && ::tcgetattr(STDIN_FILENO, &saved) == 0)
        {
            struct termios quiet = saved;
            // Only ECHO is cleared, so line editing and Enter still work while the password is
            // typed.
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
        else
            echoOff = false;
    }
    bool ok = bool(std::getline(std::cin, line));
    // Restores the saved settings and ends the prompt line, since the typed newline was not
    // echoed.
    if (tty && echoOff)
    {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    // Drops a trailing carriage return, so input with CRLF line endings gives the same password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ok;
}

int SetPassword(DeviceStore& store)
{
    std::string first, second;
    if (!ReadLine("New device password: ", true, first))
        return Fail("no password given");
    // The repeat is asked only on a terminal; from a pipe, the single line is taken as it is.
    if (::isatty(STDIN_FILENO) &&
        (!ReadLine("Repeat the password: ", true, second) || second != first))
    {
        // Both plaintext copies are wiped on every path before returning.
        explicit_bzero(first.data(), first.size());
        explicit_bzero(second.data(), second.size());
        return Fail("the passwords differ; nothing changed");
    }
    explicit_bzero(second.data(), second.size());
    std::u16string password;
    bool utf8 = FromUtf8(first, password);
    explicit_bzero(first.data(), first.size());
    // A NUL ends the password at every caller, so one holding it could
    // never be entered.
    if (!utf8 || password.empty() || password.size() > kMaxDevicePassword ||
        password.find(u'\0') != std::u16string::npos)
    {
        WipeText(password);
        return Fail("the password must be 1 to 31 characters of UTF-8 text, without NUL");
    }
    // main saves the store only when this returns 0, so any failure leaves the stored password as
    // it was.
    bool ok = SetDevicePassword(store.state, password);
    WipeText(password);
    return ok ? 0 : Fail("cannot set the password");
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string path;
    // --store is recognised only as the very first argument; anywhere else it reaches the command
    // and ends in a usage error.
    if (args.size() >= 2 && args[0] == "--store")
    {
        path = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    else
        path = DefaultStorePath();
    if (args.empty() || args[0] == "--help" || args[0] == "-h")
        return Usage();
    // Checked after the help test, so help works even without a store path.
    if (path.empty())
        return Fail("no store: set VELLORAN_DEVICE_STORE or HOME");
    const std::string command = args[0];
    args.erase(args.begin());

    // path needs neither the lock nor the store file.
    if (command == "path" && args.empty())
    {
        std::printf("%s\n", path.c_str());
        return 0;
    }
    // Changes hold the store's lock from load to save, so that a program
    // updating the device meanwhile loses nothing.
    std::optional<CStoreLock> lock;
    // show takes no lock. Every other command, even one whose arguments turn out to be malformed,
    // takes the lock before they are checked.
    if (command != "show")
    {
        struct stat st;
        // Checking for the store first keeps the lock from creating the folder and the lock file
        // for a device that does not exist. create is exempt because it makes the store.
        if (command != "create" && ::stat(path.c_str(), &st) != 0)
            return Fail("no device at " + path + " (run 'vlrdevice create')");
        lock.emplace(path);
        if (!lock->Locked())
            return Fail("cannot lock " + path);
    }
    if (command == "create")
    {
        bool empty = false, force = false;
        for (const std::string& a : args)
        {
            if (a == "--empty")
                empty = true;
            else if (a == "--force")
                force = true;
            else
                return Usage();
        }
        DeviceStore existing;
        // Any outcome but Missing, including Damaged and Failed, counts as an existing device, so
        // replacing a damaged store needs --force.
        if (!force && LoadStore(path, existing) != StoreLoad::Missing)
            return Fail("a device already exists at " + path + " (--force replaces it)");
        // A fresh store has the default state: no flags, no password and nothing held.
        DeviceStore store;
        if (!empty)
            store.book = SampleBook();
        if (!SaveStore(path, store))
            return Fail("cannot write " + path);
        std::printf("Created %s device at %s\n", empty ? "an empty" : "a sample", path.c_str());
        return 0;
    }

    DeviceStore store;
    std::string error;
    // show with extra arguments falls through the chain below to the usage error.
    if (command == "show" && args.empty())
    {
        if (!Load(path, store, error))
            return Fail(error);
        Show(path, store);
        return 0;
    }
    if (command == "set" && args.size() == 2 && (args[1] == "on" || args[1] == "off"))
    {
        const StateName* state = nullptr;
        // Names are distinct, so at most one entry matches.
        for (const StateName& s : kStates)
            if (args[0] == s.name)
                state = &s;
        if (!state)
            return Usage();
        if (!Load(path, store, error))
            return Fail(error);
        // For no-sections, on sets both section flags and off clears both.
        if (args[1] == "on")
            store.state.dwFlags |= state->flags;
        else
            store.state.dwFlags &= ~state->flags;
    }
    else if (command == "password" && args.size() == 1 && args[0] == "clear")
    {
        if (!Load(path, store, error))
            return Fail(error);
        ClearDevicePassword(store.state);
    }
    else if (command == "password" && args.size() == 1 && args[0] == "set")
    {
        if (!Load(path, store, error))
            return Fail(error);
        if (int r = SetPassword(store); r != 0)
            return r;
    }
    else if (command == "delayed")
    {
        // Arguments come in option-value pairs. Repeating an option replaces its earlier list,
        // because ParseIds clears out.
        std::vector<uint16_t> fax, groups;
        for (std::size_t i = 0; i < args.size(); i += 2)
        {
            if (i + 1 >= args.size())
                return Usage();
            // In this tool, speed-dial IDs run from 1 to 99 and fax-group IDs from 1 to 6.
            bool ok = args[i] == "--fax"     ? ParseIds(args[i + 1], 99, fax)
                      : args[i] == "--group" ? ParseIds(args[i + 1], 6, groups)
                                             : false;
            if (!ok)
                return Usage();
        }
        // Every argument is checked before the store is loaded, so a usage error changes nothing.
        if (!Load(path, store, error))
            return Fail(error);
        // Both lists are replaced, so delayed with no options releases every hold.
        store.state.heldFax = fax;
        store.state.heldFaxGroups = groups;
    }
    else
        return Usage();

    // Every changing command ends here and saves while still holding the lock taken above. The
    // lock is released when it is destroyed on return.
    if (!SaveStore(path, store))
        return Fail("cannot write " + path);
    return 0;
}
