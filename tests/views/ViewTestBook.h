// Small books for the entry-list and detail-text tests.
#pragma once

#include "data/AdrData.h"

#include <cstdint>
#include <initializer_list>

// The member is a local, so the pointer passed to SetAioFaxMember points at a live object only for
// the length of that call; the fax number defaults to "0123".
inline void AddFax(CAdrData& d, WORD id, const wxString& name, const wxString& number = "0123")
{
    CAdrMemberAioFax e;
    e.SetId(id);
    e.SetName(name);
    e.m_strFaxNumber = number;
    d.SetAioFaxMember(&e);
}

inline void AddEmail(CAdrData& d, WORD id, const wxString& name,
                     const wxString& address = "x@example.com")
{
    CAdrMemberAioEmail e;
    e.SetId(id);
    e.SetName(name);
    e.m_strEmailAddress = address;
    d.SetAioEmailMember(&e);
}

// Only name, type and port vary; every other server field is set to the same fixed values for each
// server this adds, and the second argument of SetAioServer is always nullptr here.
inline void AddServer(CAdrData& d, WORD id, const wxString& name, WORD type = SERVER_TYPE_SMB,
                      WORD port = 0)
{
    CAdrMemberAioServer e;
    e.SetId(id);
    e.SetName(name);
    e.m_wType = type;
    e.m_strServerName = "files.local";
    e.m_strShareName = "scans";
    e.m_strPath = "in";
    e.m_strLoginName = "scanner";
    e.m_strPassword = "do-not-show";
    e.m_wPort = port;
    d.SetAioServer(&e, nullptr);
}

// updatedOn goes into m_tUpdatedOn and defaults to 0, as for AddPcFaxGroup.
inline void AddPcFax(CAdrData& d, WORD id, const wxString& name, const wxString& number = "555",
                     std::int64_t updatedOn = 0)
{
    CAdrMemberPcFax e;
    e.SetId(id);
    e.SetName(name);
    e.m_strFaxNumber = number;
    e.m_tUpdatedOn = updatedOn;
    d.SetPcFaxMember(&e);
}

// G must offer SetId, m_strName and AddMember; members are added in the order listed, and a
// repeated id is passed on as often as it appears.
template <class G> G Group(WORD id, const wxString& name, std::initializer_list<WORD> members)
{
    G g;
    g.SetId(id);
    g.m_strName = name;
    for (WORD m : members)
        g.AddMember(m);
    return g;
}

inline void AddFaxGroup(CAdrData& d, WORD id, const wxString& name,
                        std::initializer_list<WORD> members)
{
    auto g = Group<CAdrGroupAioFax>(id, name, members);
    d.SetAioFaxGroup(&g);
}

inline void AddEmailGroup(CAdrData& d, WORD id, const wxString& name,
                          std::initializer_list<WORD> members)
{
    auto g = Group<CAdrGroupAioEmail>(id, name, members);
    d.SetAioEmailGroup(&g);
}

// Of the three group helpers, only the PC-fax one sets an update time on the group.
inline void AddPcFaxGroup(CAdrData& d, WORD id, const wxString& name,
                          std::initializer_list<WORD> members, std::int64_t updatedOn = 0)
{
    auto g = Group<CAdrGroupPcFax>(id, name, members);
    g.m_tUpdatedOn = updatedOn;
    d.SetPcFaxGroup(&g);
}
